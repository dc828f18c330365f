#pragma once

#include <string>

#include "app/ScriptRunner.h"

namespace tob {

// The game's part of the scripted sessions: `tap ROW COL` touches the card now at a board
// position for one frame, the `set` fixtures put content on the board, the chef and the profile
// through the operations the game itself uses, and the snapshot gains the board, the chef, the
// pacing and reward state, the coins and the profile.
class GameScriptExtension : public ScriptExtension {
public:
    bool Knows(const std::string& command) const override;
    std::string CheckArguments(ScriptCommand& command) const override;
    std::string Run(const ScriptCommand& command, eng::Engine& engine) override;
    void AddToSnapshot(nlohmann::json& snapshot, eng::Engine& engine) override;
    // `card ROW COL`: the centre of the card now at that board position.
    std::optional<eng::Vec2> Locate(const std::vector<std::string>& target, eng::Engine& engine) override;

private:
    // Carries out one parsed command (see GameScriptCommands.h).
    template <typename Command>
    std::string Run(const Command& command, eng::Engine& engine);
};

}  // namespace tob
