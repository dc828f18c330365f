/*
 * Stores balance-lab runs as CSV, reads them back, and turns one or two sets of them into an HTML
 * page with SVG plots. The header, the row writer and the row parser share one column order, so a
 * change to a column touches all three and kColumns. For the page, Column pulls one figure out of
 * the runs, Mean or Median condenses it, and Histogram, Bars and Cell turn it into markup. The
 * main set comes first throughout and the compared set, if given, second; colours and table rows
 * rely on that order.
 */
#include "app/LabReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace tob {

namespace {

// The number of names in LabCsvHeader. ParseLabCsvRow refuses another count before it reads cells
// 0 to 14 by index.
constexpr int kColumns = 15;
// At most this many steps up the share axis of a histogram.
constexpr int kMaxShareTicks = 5;

// Writes a fixed number of decimals, so 2.5 with two digits is `2.50`. The text is cut at 63
// characters, the room in the buffer.
std::string Fixed(double value, int digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    return buffer;
}

// Makes text fit for the inside of an element, where the results are used here. Attributes on the
// page are in single quotes, which pass through unchanged, so results do not belong in them.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Takes its own copy because sorting reorders it. An even count gives the mean of the middle two:
// 3, 1, 2, 10 sorts to 1, 2, 3, 10 and yields 2.5. No values give 0.
double Median(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The empty case is settled before the division, so no runs give 0 and not NaN.
double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) {
        sum += x;
    }
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

// Applies `field` to the runs in their order. The cast lets the callers' lambdas return whole
// numbers or doubles alike.
template <class F>
std::vector<double> Column(const std::vector<LabRun>& runs, F field) {
    std::vector<double> out;
    out.reserve(runs.size());
    for (const LabRun& r : runs) {
        out.push_back(static_cast<double>(field(r)));
    }
    return out;
}

// The first colour is the main set's and the second the compared set's, in the key as well as in
// the plots.
const char* kColors[] = {"#d9534f", "#3b7dd8"};

// One value per run, not yet counted into bins; Histogram does that.
struct Series {
    std::string name;
    std::vector<double> values;
};

constexpr int kPlotWidth = 560;
constexpr int kPlotHeight = 260;
constexpr int kLeft = 50;
constexpr int kBottom = 40;
constexpr int kTop = 30;
constexpr int kBins = 20;

// The area left for bars inside the margins: 560 - 50 - 10 = 500 wide and 260 - 40 - 30 = 190
// high. SVG's y grows downward, so the base line lies at 30 + 190 = 220 and a bar starts at 220
// minus its height.
constexpr int kPlotW = kPlotWidth - kLeft - 10;
constexpr int kPlotH = kPlotHeight - kBottom - kTop;

// The plot's element, its title and its base line.
void OpenPlot(std::ostringstream& svg, const std::string& title) {
    // The element is left open; Histogram and Bars add their marks and write the closing tag
    // themselves.
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kPlotWidth << "' height='" << kPlotHeight
        << "' role='img'><title>" << Escape(title) << "</title>";
    svg << "<text x='" << kLeft << "' y='18' class='t'>" << Escape(title) << "</text>";
    svg << "<line x1='" << kLeft << "' y1='" << kTop + kPlotH << "' x2='" << kLeft + kPlotW << "' y2='" << kTop + kPlotH
        << "' stroke='#444'/>";
}

// A histogram of each series as a share of its runs, side by side in each bin.
std::string Histogram(const std::string& title, const std::string& unit, const std::vector<Series>& series) {
    // The extremes start reversed so the first value replaces both. If there are no values low
    // stays above high, and the test below falls back to an axis from 0 to 1.
    double low = 1e300;
    double high = -1e300;
    for (const Series& s : series) {
        for (double v : s.values) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    if (low > high) {
        low = 0;
        high = 1;
    }
    low = std::floor(low);
    high = std::ceil(high);
    // One bin per whole step up to the limit: values from 3 to 7 give 5 bins, while 0 to 100 would
    // need 101 and gets 20.
    const int bins = std::max(1, std::min(kBins, static_cast<int>(high - low) + 1));
    // Looks at the values of all series together, because they share one set of bins.
    bool whole = true;
    for (const Series& s : series) {
        for (double v : s.values) {
            whole = whole && v == std::floor(v);
        }
    }
    // Whole-number figures get whole-number bins, so a bin's label is a count one can have.
    const double width = whole ? std::ceil((high - low + 1) / bins) : std::max(1e-9, (high - low) / bins);
    // Indexed by series, then bin. For whole values from 0 to 100 the width above is 101 / 20
    // rounded up to 6, so the 20 bins reach past the highest value and the last few stay empty.
    std::vector<std::vector<double>> shares(series.size(), std::vector<double>(static_cast<size_t>(bins), 0));
    double top = 0;
    for (size_t i = 0; i < series.size(); ++i) {
        for (double v : series[i].values) {
            // The clamp puts the highest value into the last bin. With fractional values between 0
            // and 3 there are 4 bins of 0.75, and 3.0 / 0.75 gives 4, one past the end, which
            // becomes 3.
            const int bin = std::clamp(static_cast<int>((v - low) / width), 0, bins - 1);
            // A run counts as one part of its own set, so in a set of 200 it adds 0.005. The bars
            // of a set add up to 1, which makes sets of different sizes comparable.
            shares[i][static_cast<size_t>(bin)] += 1.0 / static_cast<double>(series[i].values.size());
        }
        for (double s : shares[i]) {
            top = std::max(top, s);
        }
    }
    // The share axis ticks at round percentages; the bars are drawn against its end.
    const AxisTicks ticks = NiceTicks(top * 100, kMaxShareTicks);
    // Just enough decimals to show the step: 0.5 has a logarithm of about -0.3, floored to -1, so
    // one decimal; 20 needs none. The small addition keeps a step such as 0.1 from getting one
    // decimal too many through rounding.
    const int tickDigits = std::max(0, -static_cast<int>(std::floor(std::log10(ticks.step) + 1e-9)));
    // Back from percent to a share, now the end of the axis instead of the tallest bar. With a
    // tallest share of 0.37 the axis ends at 40 %, so that bar is 190 × 0.37 / 0.4, about 176
    // high, and agrees with the ticks.
    top = ticks.end / 100;
    std::ostringstream svg;
    OpenPlot(svg, title);
    svg << "<line x1='" << kLeft << "' y1='" << kTop << "' x2='" << kLeft << "' y2='" << kTop + kPlotH
        << "' stroke='#444'/>";
    // Runs up to and including the last step, so both 0 and the axis end get a label.
    for (int tick = 0; tick <= ticks.steps; ++tick) {
        const double y = kTop + kPlotH - kPlotH * tick / static_cast<double>(ticks.steps);
        svg << "<text x='" << kLeft - 4 << "' y='" << Fixed(y + 4, 1) << "' class='a' text-anchor='end'>"
            << Fixed(ticks.step * tick, tickDigits) << "%</text>";
    }
    const double binW = static_cast<double>(kPlotW) / bins;
    // Bars fill 85 % of a bin, with 7.5 % free on either side. For 20 bins and two series a bin is
    // 25 wide and a bar 10.625.
    const double barW = binW * 0.85 / static_cast<double>(std::max<size_t>(1, series.size()));
    for (int b = 0; b < bins; ++b) {
        for (size_t i = 0; i < series.size(); ++i) {
            const double h = kPlotH * shares[i][static_cast<size_t>(b)] / top;
            const double x = kLeft + binW * b + binW * 0.075 + barW * static_cast<double>(i);
            svg << "<rect x='" << Fixed(x, 1) << "' y='" << Fixed(kTop + kPlotH - h, 1) << "' width='" << Fixed(barW, 1)
                << "' height='" << Fixed(h, 1) << "' fill='" << kColors[i % 2] << "'><title>" << Escape(series[i].name)
                << ": " << Fixed(shares[i][static_cast<size_t>(b)] * 100, 1) << "% of runs from "
                << Fixed(low + width * b, 1) << "</title></rect>";
        }
        // Labels are thinned out to keep them apart: with 20 bins every fourth gets one. Below
        // five bins the division gives 0, so the lower limit of 1 is needed for the remainder and
        // labels each bin.
        if (b % std::max(1, bins / 5) == 0) {
            svg << "<text x='" << Fixed(kLeft + binW * b, 1) << "' y='" << kTop + kPlotH + 16 << "' class='a'>"
                << Fixed(low + width * b, whole ? 0 : 1) << "</text>";
        }
    }
    svg << "<text x='" << kLeft + kPlotW << "' y='" << kPlotHeight - 6 << "' class='a' text-anchor='end'>"
        << Escape(unit) << "</text></svg>";
    return svg.str();
}

// Bars of one value per category for each series.
std::string Bars(const std::string& title, const std::vector<std::string>& categories,
                 const std::vector<std::pair<std::string, std::vector<double>>>& series, int digits) {
    // Starts at 0, so the tallest bar sets the scale and the bars stand on a zero base line.
    double top = 0;
    for (const auto& s : series) {
        for (double v : s.second) {
            top = std::max(top, v);
        }
    }
    // When no value is above 0 the scale becomes 1, which avoids dividing by zero and draws flat
    // bars.
    top = top > 0 ? top : 1;
    std::ostringstream svg;
    OpenPlot(svg, title);
    const double groupW = static_cast<double>(kPlotW) / static_cast<double>(std::max<size_t>(1, categories.size()));
    // A category's bars share 70 % of its width, with 15 % free on either side: three categories
    // are about 167 wide each, and two sets get bars of about 58.
    const double barW = groupW * 0.7 / static_cast<double>(std::max<size_t>(1, series.size()));
    for (size_t c = 0; c < categories.size(); ++c) {
        for (size_t i = 0; i < series.size(); ++i) {
            // A series with fewer values than categories counts as 0 for the rest.
            const double v = c < series[i].second.size() ? series[i].second[c] : 0;
            const double h = kPlotH * v / top;
            const double x = kLeft + groupW * static_cast<double>(c) + groupW * 0.15 + barW * static_cast<double>(i);
            svg << "<rect x='" << Fixed(x, 1) << "' y='" << Fixed(kTop + kPlotH - h, 1) << "' width='" << Fixed(barW, 1)
                << "' height='" << Fixed(h, 1) << "' fill='" << kColors[i % 2] << "'><title>" << Escape(series[i].first)
                << ": " << Fixed(v, digits) << "</title></rect>";
            // There is no value axis here, so the figure itself is written 4 above the bar.
            svg << "<text x='" << Fixed(x + barW / 2, 1) << "' y='" << Fixed(kTop + kPlotH - h - 4, 1)
                << "' class='a' text-anchor='middle'>" << Fixed(v, digits) << "</text>";
        }
        svg << "<text x='" << Fixed(kLeft + groupW * (static_cast<double>(c) + 0.5), 1) << "' y='" << kTop + kPlotH + 16
            << "' class='a' text-anchor='middle'>" << Escape(categories[c]) << "</text>";
    }
    svg << "</svg>";
    return svg.str();
}

// Key for grouping runs. It orders by chef and then by level as a number, so level 2 comes before
// level 10 in the plots and the table.
struct Group {
    std::string chef;
    int level = 0;
    bool operator<(const Group& o) const {
        return std::tie(chef, level) < std::tie(o.chef, o.level);
    }
};

// Copies the runs into their groups, keeping their order within each. A pair of chef and level
// without runs has no entry, which callers comparing two sets have to allow for.
std::map<Group, std::vector<LabRun>> ByChefAndLevel(const std::vector<LabRun>& runs) {
    std::map<Group, std::vector<LabRun>> groups;
    for (const LabRun& r : runs) {
        groups[{r.chef, r.level}].push_back(r);
    }
    return groups;
}

// Shows a dash when there are no runs, so that a missing group is not mistaken for a true 0, which
// Mean and Median would return.
std::string Cell(const std::vector<LabRun>* runs, int digits, bool median, double (*field)(const LabRun&)) {
    if (!runs || runs->empty()) {
        return "–";
    }
    std::vector<double> v;
    for (const LabRun& r : *runs) {
        v.push_back(field(r));
    }
    return Fixed(median ? Median(v) : Mean(v), digits);
}

}  // namespace

AxisTicks NiceTicks(double top, int maxSteps) {
    AxisTicks ticks;
    maxSteps = std::max(1, maxSteps);
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    // These and infinity get the default ticks.
    if (!(top > 0) || !std::isfinite(top)) {
        return ticks;
    }
    // The smallest round step that reaches `top` within maxSteps steps. The small slack keeps a
    // top that is itself a round number (20 % as 0.2 × 100) from needing one more step.
    const double rough = top / maxSteps;
    // The largest power of ten not above the rough step. For a top of 37 and 5 steps the rough
    // step is 7.4 and the power 1: steps of 1, 2 and 5 would need 37, 19 and 8, so the power
    // becomes 10, where 4 steps reach 40.
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    // Ends in the second round at the latest, since ten times the starting power is larger than
    // the rough step and so fits within maxSteps.
    for (;; power *= 10) {
        for (double m : {1.0, 2.0, 5.0}) {
            const double step = m * power;
            const double steps = std::ceil(top / step - 1e-9);
            if (steps <= maxSteps) {
                ticks.step = step;
                ticks.steps = std::max(1, static_cast<int>(steps));
                ticks.end = step * ticks.steps;
                return ticks;
            }
        }
    }
}

// ReadLabCsv compares a file's first line with this text exactly, so after a change here files
// with the former header are refused.
std::string LabCsvHeader() {
    return "run,seed,bot,chef,level,moves,minutes,guests,points,coins,pacing_level,died,hearts_failed_serve,"
           "hearts_hazard,hearts_expired_guest";
}

// Cells follow the header's order. Bot and chef are written without quoting and the parser splits
// at each comma, so these names must not contain one. Minutes keep three decimals, so 12.34567 is
// read back as 12.346.
std::string LabCsvRow(const LabRun& r) {
    return std::to_string(r.run) + "," + std::to_string(r.seed) + "," + r.bot + "," + r.chef + "," +
           std::to_string(r.level) + "," + std::to_string(r.moves) + "," + Fixed(r.minutes, 3) + "," +
           std::to_string(r.guests) + "," + std::to_string(r.points) + "," + std::to_string(r.coins) + "," +
           std::to_string(r.pacingLevel) + "," + (r.died ? "1" : "0") + "," + std::to_string(r.heartsFailedServe) +
           "," + std::to_string(r.heartsHazard) + "," + std::to_string(r.heartsExpiredGuest);
}

std::optional<LabRun> ParseLabCsvRow(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    // A line that ends in a comma yields no empty last cell, so a row whose final figure is blank
    // has 14 cells and fails the count below.
    while (std::getline(in, cell, ',')) {
        cells.push_back(cell);
    }
    if (cells.size() != kColumns) {
        return std::nullopt;
    }
    LabRun r;
    try {
        size_t used = 0;
        // stoll stops at the first character that does not fit and reports how many it used. For
        // `12x` that is 2 of 3, so it is refused here; an empty or oversized number makes stoll
        // throw by itself. Either way the catch below turns it into an empty result.
        auto whole = [&](const std::string& text) {
            const long long v = std::stoll(text, &used);
            if (used != text.size()) {
                throw std::invalid_argument(text);
            }
            return v;
        };
        r.run = static_cast<int>(whole(cells[0]));
        r.seed = static_cast<unsigned long long>(whole(cells[1]));
        r.bot = cells[2];
        r.chef = cells[3];
        r.level = static_cast<int>(whole(cells[4]));
        r.moves = static_cast<int>(whole(cells[5]));
        r.minutes = std::stod(cells[6], &used);
        // Minutes are a decimal number and do not pass through `whole`, so the test for leftover
        // characters is made again here.
        if (used != cells[6].size()) {
            return std::nullopt;
        }
        r.guests = static_cast<int>(whole(cells[7]));
        r.points = static_cast<int>(whole(cells[8]));
        r.coins = static_cast<int>(whole(cells[9]));
        r.pacingLevel = static_cast<int>(whole(cells[10]));
        r.died = whole(cells[11]) != 0;
        r.heartsFailedServe = static_cast<int>(whole(cells[12]));
        r.heartsHazard = static_cast<int>(whole(cells[13]));
        r.heartsExpiredGuest = static_cast<int>(whole(cells[14]));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return r;
}

// Returns the runs of the whole file or none: the first bad row ends the reading, with its line
// number in `error`. A file holding just the header is valid and gives an empty list.
std::optional<std::vector<LabRun>> ReadLabCsv(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::vector<LabRun> runs;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts blank lines too, so the number in a message is the line's place in the file.
        ++number;
        // getline splits at the line feed alone, so a file with Windows line endings leaves a
        // carriage return here. Unless removed, it would make the header differ and spoil the last
        // cell.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (number == 1) {
            if (line != LabCsvHeader()) {
                error = path + ": line 1: not the balance lab's runs.csv (the header differs)";
                return std::nullopt;
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        std::optional<LabRun> run = ParseLabCsvRow(line);
        if (!run) {
            error = path + ": line " + std::to_string(number) + ": not " + std::to_string(kColumns) +
                    " comma-separated figures as the header names them";
            return std::nullopt;
        }
        runs.push_back(*run);
    }
    // Still 0 only if not a single line was read, which sets an empty file apart from one with a
    // header and no runs.
    if (number == 0) {
        error = path + ": the file is empty";
        return std::nullopt;
    }
    return runs;
}

std::string LabReportHtml(const LabSet& main, const LabSet* compared, const std::string& note) {
    // The main set is at index 0 and the compared one at index 1; the colours and the choice of
    // groups in the last table go by these positions.
    std::vector<const LabSet*> sets = {&main};
    if (compared) {
        sets.push_back(compared);
    }
    // Passes both sets to one Histogram call, so they share bins and axis and their bars can be
    // compared directly.
    auto histogram = [&](const std::string& title, const std::string& unit, auto field) {
        std::vector<Series> series;
        for (const LabSet* set : sets) {
            series.push_back({set->name, Column(set->runs, field)});
        }
        return Histogram(title, unit, series);
    };
    std::ostringstream html;
    html << "<!doctype html><html lang='en'><head><meta charset='utf-8'><title>Balance lab</title><style>"
            "body{font-family:sans-serif;margin:24px;color:#222;background:#fffdf8}h1{margin:0 0 4px}"
            "table{border-collapse:collapse;margin:12px 0}td,th{border:1px solid #ccc;padding:4px 8px;"
            "text-align:right}th{background:#f3ede0}td:first-child,th:first-child{text-align:left}"
            ".t{font-size:14px;font-weight:bold}.a{font-size:11px;fill:#444}.plots{display:flex;flex-wrap:wrap;"
            "gap:12px}.plots svg{background:#fff;border:1px solid #e4dccb}.key span{display:inline-block;"
            "width:12px;height:12px;margin:0 4px 0 12px;vertical-align:middle}</style></head><body>";
    html << "<h1>Balance lab</h1><p>" << Escape(note) << "</p><p class='key'>";
    for (size_t i = 0; i < sets.size(); ++i) {
        html << "<span style='background:" << kColors[i] << "'></span>" << Escape(sets[i]->name) << " ("
             << sets[i]->runs.size() << " runs)";
    }
    html << "</p>";

    // Totals.
    html << "<table><tr><th>figure</th>";
    for (const LabSet* set : sets) {
        html << "<th>" << Escape(set->name) << "</th>";
    }
    html << "</tr>";
    // Describes one figure: its label, whether it is condensed by median or mean, its decimals and
    // how to read it from a run. The field is a plain function pointer, so the lambdas below
    // cannot capture anything.
    struct Row {
        const char* name;
        bool median;
        int digits;
        double (*field)(const LabRun&);
    };
    // The order counts: the table by chef and level picks entries by index, so a row inserted or
    // moved here means changing that list as well.
    const Row rows[] = {
        {"median moves", true, 0, [](const LabRun& r) { return static_cast<double>(r.moves); }},
        {"median minutes of play", true, 2, [](const LabRun& r) { return r.minutes; }},
        {"mean guests served", false, 1, [](const LabRun& r) { return static_cast<double>(r.guests); }},
        {"mean points", false, 0, [](const LabRun& r) { return static_cast<double>(r.points); }},
        {"mean coins", false, 1, [](const LabRun& r) { return static_cast<double>(r.coins); }},
        {"mean pacing level reached", false, 2, [](const LabRun& r) { return static_cast<double>(r.pacingLevel); }},
        {"hearts lost to failed serves (mean)", false, 2,
         [](const LabRun& r) { return static_cast<double>(r.heartsFailedServe); }},
        {"hearts lost to hazards (mean)", false, 2,
         [](const LabRun& r) { return static_cast<double>(r.heartsHazard); }},
        {"hearts lost to expired guests (mean)", false, 2,
         [](const LabRun& r) { return static_cast<double>(r.heartsExpiredGuest); }},
        {"share of runs that ended", false, 2, [](const LabRun& r) { return r.died ? 1.0 : 0.0; }},
    };
    for (const Row& row : rows) {
        html << "<tr><td>" << row.name << "</td>";
        for (const LabSet* set : sets) {
            html << "<td>" << Cell(&set->runs, row.digits, row.median, row.field) << "</td>";
        }
        html << "</tr>";
    }
    html << "</table>";

    html << "<div class='plots'>";
    html << histogram("Run length in moves", "moves", [](const LabRun& r) { return r.moves; });
    html << histogram("Run length in minutes", "minutes of play", [](const LabRun& r) { return r.minutes; });
    html << histogram("Guests served", "guests", [](const LabRun& r) { return r.guests; });
    html << histogram("Coins per run", "coins", [](const LabRun& r) { return r.coins; });
    html << histogram("Pacing level reached", "level", [](const LabRun& r) { return r.pacingLevel; });
    {
        // One entry per set, holding three means in the order of the category names passed to Bars
        // below.
        std::vector<std::pair<std::string, std::vector<double>>> series;
        for (const LabSet* set : sets) {
            series.push_back({set->name,
                              {Mean(Column(set->runs, [](const LabRun& r) { return r.heartsFailedServe; })),
                               Mean(Column(set->runs, [](const LabRun& r) { return r.heartsHazard; })),
                               Mean(Column(set->runs, [](const LabRun& r) { return r.heartsExpiredGuest; }))}});
        }
        html << Bars("Hearts lost per run, by cause", {"failed serve", "hazard", "expired guest"}, series, 2);
    }
    {
        std::map<Group, std::vector<LabRun>> all = ByChefAndLevel(main.runs);
        if (compared) {
            for (auto& [group, runs] : ByChefAndLevel(compared->runs)) {
                // Looking up the key is enough to add it with no runs. `all` thus holds the chefs
                // and levels of both sets, and both are drawn over the same categories.
                all[group];
            }
        }
        std::vector<std::string> categories;
        for (const auto& [group, runs] : all) {
            categories.push_back(group.chef + " " + std::to_string(group.level));
        }
        std::vector<std::pair<std::string, std::vector<double>>> guests;
        std::vector<std::pair<std::string, std::vector<double>>> minutes;
        for (const LabSet* set : sets) {
            std::map<Group, std::vector<LabRun>> groups = ByChefAndLevel(set->runs);
            std::vector<double> g;
            std::vector<double> m;
            for (const auto& [group, unused] : all) {
                // Creates an empty group when this set lacks the pair, so its mean and median
                // become 0 and the later bars stay under their own categories.
                const std::vector<LabRun>& runs = groups[group];
                g.push_back(Mean(Column(runs, [](const LabRun& r) { return r.guests; })));
                m.push_back(Median(Column(runs, [](const LabRun& r) { return r.minutes; })));
            }
            guests.push_back({set->name, g});
            minutes.push_back({set->name, m});
        }
        html << Bars("Mean guests served, by chef and level", categories, guests, 1);
        html << Bars("Median minutes of play, by chef and level", categories, minutes, 1);
    }
    html << "</div>";

    // By chef and level.
    html << "<h2>By chef and level</h2><table><tr><th>chef, level</th><th>set</th><th>runs</th><th>median moves</th>"
            "<th>median minutes</th><th>mean guests</th><th>mean coins</th><th>mean pacing level</th>"
            "<th>hearts: failed serve</th><th>hazard</th><th>expired guest</th></tr>";
    std::map<Group, std::vector<LabRun>> mainGroups = ByChefAndLevel(main.runs);
    std::map<Group, std::vector<LabRun>> otherGroups =
        compared ? ByChefAndLevel(compared->runs) : std::map<Group, std::vector<LabRun>>{};
    // Used as a sorted union of the groups from both sets; the int values carry no meaning.
    std::map<Group, int> keys;
    for (const auto& [g, r] : mainGroups) {
        keys[g];
    }
    for (const auto& [g, r] : otherGroups) {
        keys[g];
    }
    for (const auto& [group, unused] : keys) {
        for (size_t i = 0; i < sets.size(); ++i) {
            std::map<Group, std::vector<LabRun>>& groups = i == 0 ? mainGroups : otherGroups;
            auto found = groups.find(group);
            // Null when the set has no runs for this chef and level, which gives a run count of 0
            // and dashes from Cell.
            const std::vector<LabRun>* runs = found == groups.end() ? nullptr : &found->second;
            html << "<tr><td>" << (i == 0 ? Escape(group.chef) + ", " + std::to_string(group.level) : "") << "</td><td>"
                 << Escape(sets[i]->name) << "</td><td>" << (runs ? runs->size() : 0) << "</td>";
            // Positions in `rows`, matching the column headings above. Left out are 3, the points,
            // and 9, the share of runs that ended.
            for (size_t k : {size_t{0}, size_t{1}, size_t{2}, size_t{4}, size_t{5}, size_t{6}, size_t{7}, size_t{8}}) {
                html << "<td>" << Cell(runs, rows[k].digits, rows[k].median, rows[k].field) << "</td>";
            }
            html << "</tr>";
        }
    }
    html << "</table><p>Minutes of play are board time (animations included, a player's thinking "
            "time not), stepped in frames of 4/60 s: each wait for the board ends up to 3/60 s late, so they "
            "read about a tenth longer than at 60 frames a second; every other figure is the same at both. The raw "
            "figures are in runs.csv beside this page.</p></body></html>\n";
    return html.str();
}

}  // namespace tob
