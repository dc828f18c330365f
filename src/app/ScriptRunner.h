#pragma once

#include <any>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace eng {
class Engine;
}

namespace tob {

// One parsed script line.
struct ScriptCommand {
    int line = 0;
    std::string name;               // "wait", "press", ...
    std::vector<std::string> args;  // the words after the name
    std::string rest;               // everything after the name, as written (for `type`)
    std::any checked;               // what an extension made of the words when it checked them
};

// What the game adds to the runner: commands that need game screens (`tap`, `set`) and the game's
// parts of a snapshot. The runner knows nothing of cards or chefs.
class ScriptExtension {
public:
    virtual ~ScriptExtension() = default;
    // Whether this extension knows the command (checked when the script is parsed).
    virtual bool Knows(const std::string& command) const = 0;
    // Checks the arguments at parse time: an empty string when they are fine, else why not. What
    // it made of them can be kept in `command.checked`, for Run to carry out as it is.
    virtual std::string CheckArguments(ScriptCommand& command) const = 0;
    // Carries a checked command out. An empty string on success, else what went wrong.
    virtual std::string Run(const ScriptCommand& command, eng::Engine& engine) = 0;
    // Adds the game's fields to a snapshot.
    virtual void AddToSnapshot(nlohmann::json& snapshot, eng::Engine& engine) = 0;
    // Where a target this extension knows is on the screen (see ScriptRunner::Locate).
    virtual std::optional<eng::Vec2> Locate(const std::vector<std::string>& target, eng::Engine& engine) {
        return std::nullopt;
    }
};

struct ScriptResult {
    int exitStatus = 0;  // 0 ran to the end with every expect holding, 1 an expect failed, 2 unreadable
    std::vector<std::string> failures;
};

// Parses and runs a script of the scripted-session language against a headless engine, with
// fixed frames of 1/60 s. Scenario tests use it in-process; `tobberly --headless --script` uses
// it from the command line.
class ScriptRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // How long a `swipe` without SECONDS takes to travel: a quick flick.
    static constexpr float kSwipeSeconds = 0.15f;

    ScriptRunner(eng::Engine& engine, std::ostream& dumpOut, std::ostream& errorOut);

    void AddExtension(ScriptExtension* extension) {
        m_extensions.push_back(extension);
    }

    // Parse errors name the line; the script does not run when any line is wrong.
    std::optional<std::vector<ScriptCommand>> Parse(const std::string& text, std::vector<std::string>& errors) const;
    ScriptResult RunText(const std::string& text);
    ScriptResult RunFile(const std::string& path);

    // The state snapshot as the script language defines it. Log lines written since the previous
    // dump are included; only a dump hands them out.
    nlohmann::json Snapshot(const std::string& label);
    // The line `dump LABEL` writes, without its line end; like a dump, it hands out the log lines.
    std::string SnapshotLine(const std::string& label);

    // Where a target is on the screen, in screen pixels: `button NAME` is the centre of the button
    // `press NAME` would press, `card ROW COL` the centre of the card `tap ROW COL` would touch.
    // Nothing when there is no such target now.
    std::optional<eng::Vec2> Locate(const std::string& target);

    // Advances whole frames of game time.
    void Frames(int count);
    // Advances at least kSettleMinimumSeconds of game time, then frames until no HTTP request has
    // been open for a few frames, for at most this many seconds of real time (answers come in
    // real time, frames as fast as they can).
    void Settle(float realSeconds);
    static constexpr float kDefaultSettleSeconds = 15.0f;
    static constexpr int kSettleQuietFrames = 3;
    static constexpr float kSettleMinimumSeconds = 0.25f;

private:
    std::string Execute(const ScriptCommand& command, bool& expectFailed);
    std::string Expect(const ScriptCommand& command, bool& failed);
    void ClickCanvas(float x, float y);
    // The centre of the button `press NAME` presses, in canvas units from the top-left.
    std::optional<eng::Vec2> ButtonCanvasPoint(const std::string& name) const;
    // A finger down at `from` for one frame, dragged to `to` over `seconds`, lifted the next frame.
    void Swipe(eng::Vec2 from, eng::Vec2 to, float seconds);
    eng::Vec2 ToScreen(float x, float y) const;
    ScriptExtension* ExtensionFor(const std::string& name) const;
    void CollectLog();

    eng::Engine& m_engine;
    std::ostream& m_dump;
    std::ostream& m_err;
    std::vector<ScriptExtension*> m_extensions;
    std::vector<std::string> m_pendingLog;
};

}  // namespace tob
