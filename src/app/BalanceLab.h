#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Engine.h"

namespace tob {

struct LabOptions {
    int runs = 0;
    std::string bot = "greedy";
    float noviceErrorShare = 0.25f;
    std::string outDir = "balance-lab";
    std::optional<std::string> compareDir;
    uint64_t firstSeed = 1;
    int level = 0;
    // 0: one worker per core.
    int workers = 0;
    bool progress = true;
};

// The balance lab: plays opts.runs seeded runs with a bot on every chef in turn, in worker
// processes (one per core), and writes runs.csv and report.html into opts.outDir. The engine
// options give the assets (the tuning files the game reads). Returns the exit status.
int RunBalanceLab(const LabOptions& opts, const eng::EngineOptions& engineOptions);

}  // namespace tob
