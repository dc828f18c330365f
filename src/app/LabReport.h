#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tob {

// One run of the balance lab, as runs.csv holds it.
struct LabRun {
    int run = 0;
    unsigned long long seed = 0;
    std::string bot;
    std::string chef;
    int level = 0;
    int moves = 0;
    double minutes = 0;  // board time in the lab's fast frames, without a player's thinking time
    int guests = 0;
    int points = 0;
    int coins = 0;
    int pacingLevel = 0;
    bool died = false;
    int heartsFailedServe = 0;
    int heartsHazard = 0;
    int heartsExpiredGuest = 0;
};

std::string LabCsvHeader();
std::string LabCsvRow(const LabRun& run);
// Reads runs.csv; the error names the file and the line.
std::optional<std::vector<LabRun>> ReadLabCsv(const std::string& path, std::string& error);
std::optional<LabRun> ParseLabCsvRow(const std::string& line);

// Ticks for an axis from 0 past `top`: a round step (1, 2 or 5 times a power of ten) that needs
// at most `maxSteps` steps, and the axis end, a whole number of steps at or above `top`.
struct AxisTicks {
    double step = 1;
    double end = 1;
    int steps = 1;
};
AxisTicks NiceTicks(double top, int maxSteps);

struct LabSet {
    std::string name;  // what the page calls it ("this tuning", or the compared folder)
    std::vector<LabRun> runs;
};

// The self-contained report page: figures by chef and level, and SVG plots of run length,
// guests served, coins, the pacing level reached and the causes of each lost heart. With a
// second set, each figure and plot shows both side by side.
std::string LabReportHtml(const LabSet& main, const LabSet* compared, const std::string& note);

}  // namespace tob
