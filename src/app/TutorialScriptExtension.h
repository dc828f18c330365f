#pragma once

#include "app/ScriptRunner.h"

namespace tob {

// The tutorial's part of the snapshots: on a tutorial screen, a `tutorial` object with the running
// lesson, its step, the dialogue box's state, the glove and its arrows, and the panel's opacity.
// It adds no commands.
class TutorialScriptExtension : public ScriptExtension {
public:
    bool Knows(const std::string&) const override {
        return false;
    }
    std::string CheckArguments(ScriptCommand&) const override {
        return "";
    }
    std::string Run(const ScriptCommand&, eng::Engine&) override {
        return "";
    }
    void AddToSnapshot(nlohmann::json& snapshot, eng::Engine& engine) override;
};

}  // namespace tob
