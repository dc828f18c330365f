// The balance lab report's share axis ticks at round percentages (1, 2 or 5 times a power of
// ten), and the histograms in the page label exactly those ticks.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "app/LabReport.h"

namespace tob {
namespace {

TEST(LabReportTest, TheShareAxisTicksAtRoundSteps) {
    struct Case {
        double top;
        double step;
        double end;
    };
    // 21.4 % with four steps used to tick at 5.35 %, 10.7 %, ...
    const Case cases[] = {
        {21.4, 5, 25},   {20, 5, 20}, {16.2, 5, 20}, {100, 20, 100}, {3.1, 1, 4},
        {0.4, 0.1, 0.4}, {7, 2, 8},   {55, 20, 60},  {1, 0.2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        const AxisTicks t = NiceTicks(c.top, 5);
        EXPECT_DOUBLE_EQ(t.step, c.step);
        EXPECT_NEAR(t.end, c.end, 1e-9);
        EXPECT_LE(t.steps, 5);
        EXPECT_GE(t.end, c.top - 1e-9);
    }
    // Nothing to show still gives an axis.
    EXPECT_GT(NiceTicks(0, 5).end, 0);
}

TEST(LabReportTest, TheHistogramsLabelRoundPercentages) {
    LabSet set{"this tuning", {}};
    // Seven runs spread so that the largest bin holds an uneven share (3 of 7, 42.9 %).
    const int moves[] = {10, 10, 10, 40, 70, 90, 120};
    for (int i = 0; i < 7; ++i) {
        LabRun r;
        r.run = i;
        r.seed = static_cast<unsigned long long>(i + 1);
        r.bot = "greedy";
        r.chef = "Pavok";
        r.moves = moves[i];
        r.minutes = moves[i] / 30.0;
        r.guests = i;
        r.died = true;
        set.runs.push_back(r);
    }
    const std::string page = LabReportHtml(set, nullptr, "note");
    // Each plot's ticks, in page order: they climb from 0 by one round step each.
    const std::regex tick("text-anchor='end'>([0-9.]+)%</text>");
    std::vector<double> values;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), tick); it != std::sregex_iterator(); ++it) {
        values.push_back(std::stod((*it)[1]));
    }
    ASSERT_GE(values.size(), 3u);
    int plots = 0;
    double step = 0;
    for (size_t k = 0; k < values.size(); ++k) {
        if (values[k] == 0) {
            ++plots;
            ASSERT_LT(k + 1, values.size());
            step = values[k + 1];
            const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
            EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
                << "step " << step;
            continue;
        }
        EXPECT_NEAR(values[k], values[k - 1] + step, 1e-9) << "tick " << k;
    }
    EXPECT_GE(plots, 3);
}

}  // namespace
}  // namespace tob
