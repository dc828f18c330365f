/*
 * Runs a plain-text script against the engine, one command per line, to drive input, advance
 * frames and check state. The text goes through Parse first, which checks the whole script and
 * collects its errors; commands run through Execute only if there were none, so a typo near the
 * end stops the script before its first step. Game time moves only when a command runs frames, and
 * input is queued for those frames to pick up. Dumps and expects read the same JSON snapshot,
 * whose log lines gather in m_pendingLog until a dump writes them out. Extensions add further
 * commands, targets and snapshot fields.
 */
#include "app/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <ostream>
#include <sstream>
#include <thread>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/RewardedAds.h"
#include "platform/SnapshotText.h"
#include "platform/UiInput.h"

namespace tob {

namespace {

using nlohmann::json;

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// The same white space as the word splitter's (form feed and vertical tab included), so a line
// that trims to something always has a first word.
constexpr const char* kSpace = " \t\r\n\f\v";

// Text of nothing but white space gives an empty string, which Parse takes as a blank line.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(kSpace);
    if (a == std::string::npos) {
        return "";
    }
    size_t b = s.find_last_not_of(kSpace);
    return s.substr(a, b - a + 1);
}

// The whole word has to be a finite number: "12" passes, while "12s" (stod stops after two
// characters), "nan" and "inf" give nullopt. stod throws on text that is no number and on values
// out of a double's range, and the catch turns both into nullopt.
std::optional<double> Number(const std::string& word) {
    try {
        size_t used = 0;
        double v = std::stod(word, &used);
        if (used == word.size() && std::isfinite(v)) {
            return v;
        }
    } catch (...) {
    }
    return std::nullopt;
}

// Bounds of the numbers a script may give, so every conversion to frames, pixels and floats is
// defined: an hour of game time, and points well beyond any screen.
constexpr int kMaxWaitSeconds = 3600;
// 3600 s at 60 frames a second, so 216000 frames at most for one `frames` command.
constexpr int kMaxFrames = kMaxWaitSeconds * 60;
constexpr int kMaxCanvasDistance = 100000;
constexpr int kMinScreenSide = 64;
constexpr int kMaxScreenSide = 16384;

// Both ends are included, and a word that is not a number counts as out of range. Parse relies on
// that to dereference Number(word) once this has passed.
bool InRange(const std::string& word, double low, double high) {
    const std::optional<double> value = Number(word);
    return value && *value >= low && *value <= high;
}

// Snapshots and messages carry texts from files and the log, which need not be valid UTF-8.
std::string DumpText(const json& value) {
    // An indent of -1 keeps the JSON on one line, with line breaks inside texts escaped, so one
    // dump stays one line of output.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Names are matched exactly and in lower case; a single letter from a to z stands for its own key.
std::optional<eng::Key> KeyByName(const std::string& name) {
    if (name == "up") {
        return eng::Key::Up;
    }
    if (name == "down") {
        return eng::Key::Down;
    }
    if (name == "left") {
        return eng::Key::Left;
    }
    if (name == "right") {
        return eng::Key::Right;
    }
    if (name == "escape") {
        return eng::Key::Escape;
    }
    if (name == "return") {
        return eng::Key::Return;
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        return eng::LetterKey(name[0]);
    }
    return std::nullopt;
}

// An expect value is JSON; a bare word that is not JSON is taken as text.
json ParseValue(const std::string& text) {
    // With exceptions off, text that is no JSON comes back as a discarded value. So 3 is a number,
    // true a boolean, "3" in quotes a string, and the bare word ready becomes the string "ready".
    json v = json::parse(text, nullptr, false);
    if (v.is_discarded()) {
        return json(text);
    }
    return v;
}

// Applies one of kOps with the snapshot's value on the left. Values of unlike types do not throw:
// they are unequal, contain nothing, and fail each of the four order operators, so a number is
// neither < nor >= a string.
bool Compare(const json& actual, const std::string& op, const json& wanted) {
    if (op == "==") {
        // Numbers match within 1e-9, so an integer 3 equals 3.0 and the rounding of a sum such as
        // 0.1 + 0.2 does not fail a check against 0.3.
        if (actual.is_number() && wanted.is_number()) {
            return std::fabs(actual.get<double>() - wanted.get<double>()) < 1e-9;
        }
        return actual == wanted;
    }
    if (op == "!=") {
        return !Compare(actual, "==", wanted);
    }
    if (op == "contains") {
        if (actual.is_string() && wanted.is_string()) {
            return actual.get<std::string>().find(wanted.get<std::string>()) != std::string::npos;
        }
        // An array contains the wanted value if an item equals it or, between strings, if an item
        // has it as a part. So a check on /log finds a line by a fragment of it.
        if (actual.is_array()) {
            for (const json& item : actual) {
                if (item == wanted) {
                    return true;
                }
                if (item.is_string() && wanted.is_string() &&
                    item.get<std::string>().find(wanted.get<std::string>()) != std::string::npos) {
                    return true;
                }
            }
            return false;
        }
        // For an object the question is whether it has that key; the values are not searched.
        if (actual.is_object() && wanted.is_string()) {
            return actual.contains(wanted.get<std::string>());
        }
        return false;
    }
    if (!actual.is_number() || !wanted.is_number()) {
        // Strings are ordered byte by byte, so "10" comes before "9". Write numbers without quotes
        // to compare them as numbers.
        if (actual.is_string() && wanted.is_string()) {
            const std::string a = actual.get<std::string>();
            const std::string w = wanted.get<std::string>();
            return op == "<" ? a < w : op == "<=" ? a <= w : op == ">" ? a > w : a >= w;
        }
        return false;
    }
    double a = actual.get<double>();
    double w = wanted.get<double>();
    if (op == "<") {
        return a < w;
    }
    if (op == "<=") {
        return a <= w;
    }
    if (op == ">") {
        return a > w;
    }
    // Only ">=" is left here, because Parse lets through no operator outside kOps. An operator
    // added there needs its own branch above, or it would act as ">=".
    return a >= w;
}

const char* const kOps[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};

// Where a comment starts: the first '#' that is not inside a double-quoted string (so an expected
// value such as "#3" stays whole).
size_t CommentStart(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a backslash takes the next character with it, so \" does not end the
        // string. In "a\"#b" # note the comment starts at the second '#'.
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '#' && !quoted) {
            return i;
        }
    }
    return std::string::npos;
}

}  // namespace

// The streams are held by reference, so they have to outlive the runner. Dump lines go to dumpOut,
// script errors and failed commands to errorOut.
ScriptRunner::ScriptRunner(eng::Engine& engine, std::ostream& dumpOut, std::ostream& errorOut)
    : m_engine(engine), m_dump(dumpOut), m_err(errorOut) {
}

// The first extension that knows the name gets the command. Parse and Execute ask only after their
// built-in names, so an extension cannot replace a built-in command.
ScriptExtension* ScriptRunner::ExtensionFor(const std::string& name) const {
    for (ScriptExtension* e : m_extensions) {
        if (e->Knows(name)) {
            return e;
        }
    }
    return nullptr;
}

// Turns the text into commands, or returns nullopt with one message for each line at fault.
// `errors` should come in empty: a message already in it makes a good script fail too. Execute
// repeats none of these argument checks, so a command loosened here needs its own guard there.
std::optional<std::vector<ScriptCommand>> ScriptRunner::Parse(const std::string& text,
                                                              std::vector<std::string>& errors) const {
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        std::string line = raw;
        ScriptCommand cmd;
        cmd.line = lineNumber;
        // `type` keeps its text as written, '#' included.
        std::string trimmed = Trim(line);
        // Handled before comments are cut. The character after the word must be a blank, so a
        // command that merely begins with "type" is not caught. Only that one blank is dropped:
        // with two spaces before "a", the text typed is " a".
        if (trimmed.rfind("type", 0) == 0 && (trimmed.size() == 4 || trimmed[4] == ' ' || trimmed[4] == '\t')) {
            cmd.name = "type";
            cmd.rest = trimmed.size() > 5 ? trimmed.substr(5) : "";
            commands.push_back(cmd);
            continue;
        }
        size_t hash = CommentStart(line);
        if (hash != std::string::npos) {
            line = line.substr(0, hash);
        }
        line = Trim(line);
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> words = SplitWords(line);
        if (words.empty()) {
            continue;
        }
        cmd.name = words[0];
        cmd.args.assign(words.begin() + 1, words.end());
        // args splits at each run of white space, while rest keeps the text after the command name
        // with its inner spacing. Expected values, dump labels and typed text need that: "x  y"
        // keeps both spaces.
        size_t space = line.find_first_of(kSpace);
        cmd.rest = space == std::string::npos ? "" : Trim(line.substr(space));

        auto fail = [&](const std::string& why) {
            errors.push_back("line " + std::to_string(lineNumber) + ": " + why + ": " + Trim(raw));
        };
        const auto& a = cmd.args;
        const std::string& n = cmd.name;
        if (n == "screen") {
            if (a.size() != 1) {
                fail("screen takes one name");
            } else if (!m_engine.screens().Has(a[0])) {
                fail("no screen named " + a[0]);
            }
        } else if (n == "wait") {
            if (a.size() != 1 || !InRange(a[0], 0, kMaxWaitSeconds)) {
                fail("wait takes a number of seconds from 0 to " + std::to_string(kMaxWaitSeconds));
            }
        } else if (n == "frames") {
            // The order matters: InRange has to prove that the word is a number before Number is
            // dereferenced. 2.5 is in range but fails the floor test.
            if (a.size() != 1 || !InRange(a[0], 0, kMaxFrames) || std::floor(*Number(a[0])) != *Number(a[0])) {
                fail("frames takes a whole number from 0 to " + std::to_string(kMaxFrames));
            }
        } else if (n == "settle") {
            if (a.size() > 1 || (a.size() == 1 && (!Number(a[0]) || *Number(a[0]) <= 0))) {
                fail("settle takes nothing or a number of seconds");
            }
        } else if (n == "touch" || n == "click") {
            if (a.size() != 2 || !InRange(a[0], -kMaxCanvasDistance, kMaxCanvasDistance) ||
                !InRange(a[1], -kMaxCanvasDistance, kMaxCanvasDistance)) {
                fail(n + " takes X Y in canvas units, each from " + std::to_string(-kMaxCanvasDistance) + " to " +
                     std::to_string(kMaxCanvasDistance));
            }
        } else if (n == "swipe") {
            const bool points =
                a.size() >= 4 && a.size() <= 5 && Number(a[0]) && Number(a[1]) && Number(a[2]) && Number(a[3]);
            if (!points || (a.size() == 5 && (!Number(a[4]) || *Number(a[4]) < 0))) {
                fail("swipe takes X1 Y1 X2 Y2 in canvas units and optional SECONDS");
            }
        } else if (n == "focus") {
            if (a.size() != 1 || (a[0] != "lost" && a[0] != "gained")) {
                fail("focus takes lost or gained");
            }
        } else if (n == "release") {
            if (!a.empty()) {
                fail("release takes nothing");
            }
        } else if (n == "key") {
            if (a.size() != 1 || !KeyByName(a[0])) {
                fail("key takes up, down, left, right, escape, return or a letter");
            }
        } else if (n == "press") {
            if (a.size() != 1) {
                fail("press takes one button name");
            }
        } else if (n == "ads") {
            if (a.size() != 1 || !eng::ScriptedAds::ParseMode(a[0])) {
                fail("ads takes ready, unavailable, finish, skip or fail");
            }
        } else if (n == "dump") {
            // an optional label: everything after the word
        } else if (n == "shot") {
            if (a.size() != 1) {
                fail("shot takes one file name");
            }
        } else if (n == "size") {
            if (a.size() != 2 || !InRange(a[0], kMinScreenSide, kMaxScreenSide) ||
                !InRange(a[1], kMinScreenSide, kMaxScreenSide)) {
                fail("size takes a width and a height in pixels, each from " + std::to_string(kMinScreenSide) + " to " +
                     std::to_string(kMaxScreenSide));
            }
        } else if (n == "expect") {
            // At least three words, not exactly three, since the value may contain spaces. The
            // size test comes first because a[1] is read after it.
            bool opOk = a.size() >= 3 && std::find(std::begin(kOps), std::end(kOps), a[1]) != std::end(kOps);
            if (!opOk) {
                fail("expect takes PATH OP VALUE with OP one of == != < <= > >= contains");
            } else if (a[0].empty() || a[0][0] != '/') {
                fail("expect's path is a JSON pointer such as /hero/health");
            }
        } else if (ScriptExtension* ext = ExtensionFor(n)) {
            // An empty string means the extension accepts the arguments; any other text becomes
            // the error for this line.
            std::string why = ext->CheckArguments(cmd);
            if (!why.empty()) {
                fail(why);
            }
        } else {
            fail("unknown command " + n);
        }
        // A faulty command is added as well, and parsing goes on, so one pass reports the errors
        // of the whole script. The list is thrown away below if there were any.
        commands.push_back(cmd);
    }
    if (!errors.empty()) {
        return std::nullopt;
    }
    return commands;
}

// Each frame advances the game by the fixed kFrameSeconds with no wait in between, so script time
// does not follow the wall clock.
void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        m_engine.Frame(kFrameSeconds);
    }
}

// Runs frames until no request has been open for kSettleQuietFrames frames in a row. The limit is
// in real seconds, because answers arrive in real time however fast the frames run. Running out of
// time only logs a warning; the script goes on and the command does not count as failed.
void ScriptRunner::Settle(float realSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(realSeconds);
    // What a press or a popup starts is under way by then (a click lands 0.1 s after the press,
    // a popup opens a frame or two after its template loads).
    Frames(static_cast<int>(std::ceil(kSettleMinimumSeconds / kFrameSeconds)));
    // An answer is handled in the frame it arrives; what it starts (the next request, a list
    // that fills itself) shows in the frames after, so the quiet has to last a few frames.
    int quietFrames = 0;
    while (quietFrames < kSettleQuietFrames) {
        if (std::chrono::steady_clock::now() > deadline) {
            eng::Log::Warning("settle: " + std::to_string(m_engine.http().Pending()) + " requests still open after " +
                              std::to_string(realSeconds) + " s");
            return;
        }
        Frames(1);
        if (m_engine.http().Pending() == 0) {
            ++quietFrames;
        } else {
            // An open request starts the count again. The short sleep gives the answer real time
            // to arrive, rather than racing through game time while waiting.
            quietFrames = 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

eng::Vec2 ScriptRunner::ToScreen(float x, float y) const {
    // Script points are canvas units from the top-left corner; the canvas is 1080×1920 expanded
    // to the screen's shape, so one scale maps both axes.
    eng::Vec2 screen = m_engine.ScreenSize();
    // The smaller ratio is the scale, as the canvas grows along the other axis. On 540×960 it is
    // 0.5, so (200, 400) becomes (100, 200). On 1920×1080 it is min(1.78, 0.5625) = 0.5625, and x
    // = 1920 lies 1080 pixels from the left.
    float scale = std::min(screen.x / 1080.0f, screen.y / 1920.0f);
    return {x * scale, y * scale};
}

// The frame between the two events lets the press be seen before the release. The release is only
// queued here and waits for the next frame, so a script needs a `frames`, `wait` or `settle`
// before it checks what the click did.
void ScriptRunner::ClickCanvas(float x, float y) {
    eng::Vec2 p = ToScreen(x, y);
    m_engine.input().QueueMouseButton(0, true, p);
    Frames(1);
    m_engine.input().QueueMouseButton(0, false, p);
}

// Gives the point in the units that `click` takes, so `press` can pass it straight to ClickCanvas;
// nullopt when no such button is found.
std::optional<eng::Vec2> ScriptRunner::ButtonCanvasPoint(const std::string& name) const {
    eng::Button* button = eng::FindTopmostButton(m_engine.scene(), name);
    if (!button) {
        return std::nullopt;
    }
    // The button's centre is in canvas units from the bottom; scripts count from the top.
    return eng::CanvasToTopLeft(eng::WidgetCanvasCenter(*button), eng::ComputeCanvasMetrics(m_engine.ScreenSize()));
}

// Finds a target's point on the screen. "button NAME" is answered here, and a missing button gives
// nullopt without asking the extensions. Other targets go to the extensions in order, and the
// first that returns a point wins.
std::optional<eng::Vec2> ScriptRunner::Locate(const std::string& target) {
    std::vector<std::string> words = SplitWords(target);
    if (words.size() == 2 && words[0] == "button") {
        std::optional<eng::Vec2> centre = ButtonCanvasPoint(words[1]);
        if (!centre) {
            return std::nullopt;
        }
        return ToScreen(centre->x, centre->y);
    }
    for (ScriptExtension* e : m_extensions) {
        if (std::optional<eng::Vec2> point = e->Locate(words, m_engine)) {
            return point;
        }
    }
    return std::nullopt;
}

// Takes screen points, unlike ClickCanvas. The finger rests at the start for one frame, moves in
// equal steps, and lifts in a last frame: 0.5 s at 60 frames a second is 30 steps and 32 frames in
// all.
void ScriptRunner::Swipe(eng::Vec2 from, eng::Vec2 to, float seconds) {
    eng::Input& input = m_engine.input();
    input.QueueFingerDown(0, from);
    input.QueueFingerMove(0, from);
    Frames(1);
    // The tolerance keeps a rounding error from adding a step. At least one step is made, so a
    // swipe of 0 seconds still reaches its end point and the division below is never by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-6)));
    for (int step = 1; step <= steps; ++step) {
        const float share = static_cast<float>(step) / static_cast<float>(steps);
        input.QueueFingerMove(0, from + (to - from) * share);
        Frames(1);
    }
    input.QueueFingerUp(0);
    Frames(1);
}

// Moves the engine's recent lines into m_pendingLog, where they stay through any number of expects
// until SnapshotLine clears them.
void ScriptRunner::CollectLog() {
    for (std::string& line : eng::Log::TakeRecent()) {
        m_pendingLog.push_back(std::move(line));
    }
}

// Builds the state that both `dump` and `expect` see. It leaves m_pendingLog filled, so an expect
// does not take log lines away from the next dump.
json ScriptRunner::Snapshot(const std::string& label) {
    CollectLog();
    json s = json::object();
    if (!label.empty()) {
        s["label"] = label;
    }
    s["screen"] = m_engine.screens().Current();
    s["frame"] = m_engine.scene().FrameCount();
    // Rounded to hundredths: 1.23456 s shows as 1.23.
    s["time"] = std::round(m_engine.scene().Time() * 100.0) / 100.0;
    json texts = json::object();
    for (eng::SnapshotText* marked : m_engine.scene().FindObjectsOfType<eng::SnapshotText>()) {
        if (marked->Enabled() && !marked->key.empty()) {
            texts[marked->key] = marked->Value();
        }
    }
    // With no marked text the key is left out altogether, so a path under /texts is then absent
    // and its expect fails.
    if (!texts.empty()) {
        s["texts"] = texts;
    }
    for (ScriptExtension* e : m_extensions) {
        e->AddToSnapshot(s, m_engine);
    }
    // Written after the extensions have had their turn, so "settings" and "log" hold the runner's
    // own values even if an extension used those keys.
    s["settings"] = m_engine.settings().Snapshot();
    s["log"] = m_pendingLog;
    return s;
}

// The log is cleared once it is in the snapshot, so each dump shows the lines since the one before
// it.
std::string ScriptRunner::SnapshotLine(const std::string& label) {
    json s = Snapshot(label);
    m_pendingLog.clear();
    return DumpText(s);
}

// Returns an empty string if the check holds, otherwise the message with the wanted and the actual
// value. An absent path fails under every operator, "!=" included, so a misspelt path cannot pass
// unnoticed.
std::string ScriptRunner::Expect(const ScriptCommand& cmd, bool& failed) {
    const std::string& path = cmd.args[0];
    const std::string& op = cmd.args[1];
    // The search starts behind the path, so an operator's characters inside the path are not taken
    // for the operator. The value is cut from rest, not args, to keep its spacing: in `/log
    // contains two  words` it is "two  words".
    size_t opAt = cmd.rest.find(op, cmd.rest.find(path) + path.size());
    std::string valueText = Trim(cmd.rest.substr(opAt + op.size()));
    json wanted = ParseValue(valueText);
    json snapshot = Snapshot("");
    json::json_pointer pointer;
    try {
        // Parse only checks for the leading '/'. A wrong escape such as "/a~2" makes the
        // constructor throw here.
        pointer = json::json_pointer(path);
    } catch (const std::exception& e) {
        failed = true;
        return "line " + std::to_string(cmd.line) + ": bad path " + path + ": " + e.what();
    }
    json actual = snapshot.contains(pointer) ? snapshot.at(pointer) : json();
    if (!snapshot.contains(pointer) || !Compare(actual, op, wanted)) {
        failed = true;
        return "line " + std::to_string(cmd.line) + ": expect " + path + " " + op + " " + DumpText(wanted) +
               " failed: actual " + (snapshot.contains(pointer) ? DumpText(actual) : std::string("(absent)"));
    }
    return "";
}

// Runs one command and returns an empty string or the message of what went wrong. The optionals
// are dereferenced without a test because Parse has already checked the arguments, so commands
// should come from there.
std::string ScriptRunner::Execute(const ScriptCommand& cmd, bool& expectFailed) {
    const auto& a = cmd.args;
    const std::string& n = cmd.name;
    auto where = [&](const std::string& why) { return "line " + std::to_string(cmd.line) + ": " + why; };
    if (n == "screen") {
        // Lets go of whatever is held before the change, so a finger left down by `touch` is not
        // carried into the new screen.
        m_engine.input().QueueReleaseAll();
        m_engine.screens().LoadNow(a[0]);
    } else if (n == "wait") {
        // Whole frames, rounded up (a tiny tolerance keeps 0.5 s at 30 frames).
        Frames(static_cast<int>(std::ceil(*Number(a[0]) / kFrameSeconds - 1e-6)));
    } else if (n == "frames") {
        Frames(static_cast<int>(*Number(a[0])));
    } else if (n == "settle") {
        Settle(a.empty() ? kDefaultSettleSeconds : static_cast<float>(*Number(a[0])));
    } else if (n == "touch") {
        eng::Vec2 p = ToScreen(static_cast<float>(*Number(a[0])), static_cast<float>(*Number(a[1])));
        // The finger stays down after this command, until `release` lifts it or `screen` or `focus
        // lost` lets go of everything.
        m_engine.input().QueueFingerDown(0, p);
        m_engine.input().QueueFingerMove(0, p);
        Frames(1);
    } else if (n == "swipe") {
        Swipe(ToScreen(static_cast<float>(*Number(a[0])), static_cast<float>(*Number(a[1]))),
              ToScreen(static_cast<float>(*Number(a[2])), static_cast<float>(*Number(a[3]))),
              a.size() == 5 ? static_cast<float>(*Number(a[4])) : kSwipeSeconds);
    } else if (n == "focus") {
        if (a[0] == "lost") {
            // Queued ahead of the focus event so that the releases come first.
            m_engine.input().QueueReleaseAll();
        }
        m_engine.input().QueueFocus(a[0] == "gained");
        Frames(1);
    } else if (n == "release") {
        m_engine.input().QueueFingerUp(0);
        Frames(1);
    } else if (n == "click") {
        ClickCanvas(static_cast<float>(*Number(a[0])), static_cast<float>(*Number(a[1])));
    } else if (n == "key") {
        eng::Key key = *KeyByName(a[0]);
        m_engine.input().QueueKey(key, true);
        Frames(1);
        m_engine.input().QueueKey(key, false);
    } else if (n == "press") {
        std::optional<eng::Vec2> centre = ButtonCanvasPoint(a[0]);
        if (!centre) {
            // Parse cannot check this, since which buttons exist depends on the state the script
            // has reached.
            return where("no active, interactable button named " + a[0]);
        }
        ClickCanvas(centre->x, centre->y);
    } else if (n == "type") {
        m_engine.input().QueueText(cmd.rest);
        Frames(1);
    } else if (n == "ads") {
        // The cast gives null when the run uses another advert provider, and the command then
        // fails with a message.
        if (auto* scripted = dynamic_cast<eng::ScriptedAds*>(&m_engine.ads())) {
            scripted->SetMode(*eng::ScriptedAds::ParseMode(a[0]));
        } else {
            return where("this run's advert provider cannot be scripted");
        }
    } else if (n == "dump") {
        m_dump << SnapshotLine(cmd.rest) << "\n";
        // Flushed at once, so a program reading the output gets the line while the script is still
        // running.
        m_dump.flush();
    } else if (n == "shot") {
        // Draws the present state without advancing the game, so a shot does not shift the frame
        // count of a script.
        m_engine.RenderNow();
        if (!m_engine.backend().GetRenderer().SavePng(a[0])) {
            return where("cannot save " + a[0]);
        }
    } else if (n == "size") {
        m_engine.backend().Resize(static_cast<int>(*Number(a[0])), static_cast<int>(*Number(a[1])));
        Frames(1);
    } else if (n == "expect") {
        return Expect(cmd, expectFailed);
    } else if (ScriptExtension* ext = ExtensionFor(n)) {
        std::string why = ext->Run(cmd, m_engine);
        if (!why.empty()) {
            return where(why);
        }
    }
    return "";
}

// Exit status 2 means the script did not parse and nothing ran; 1 means at least one command
// failed. A failed command does not end the run: the later ones still execute, and each failure is
// written to m_err and kept in the result in script order.
ScriptResult ScriptRunner::RunText(const std::string& text) {
    ScriptResult result;
    std::vector<std::string> errors;
    auto commands = Parse(text, errors);
    if (!commands) {
        for (const std::string& e : errors) {
            m_err << e << "\n";
        }
        result.exitStatus = 2;
        result.failures = errors;
        return result;
    }
    for (const ScriptCommand& cmd : *commands) {
        bool expectFailed = false;
        std::string problem;
        try {
            problem = Execute(cmd, expectFailed);
        } catch (const std::exception& e) {
            problem = "line " + std::to_string(cmd.line) + ": " + e.what();
        }
        if (!problem.empty()) {
            m_err << problem << "\n";
            result.failures.push_back(problem);
            result.exitStatus = 1;
        }
    }
    return result;
}

// An unreadable file gives status 2, the same as a script that does not parse, since no command
// ran in either case.
ScriptResult ScriptRunner::RunFile(const std::string& path) {
    // A folder opens as a stream but reads as nothing; ReadText tells it apart.
    const std::optional<std::string> text = eng::files::ReadText(path);
    if (!text) {
        ScriptResult result;
        result.exitStatus = 2;
        result.failures.push_back("cannot read script " + path);
        m_err << result.failures.back() << "\n";
        return result;
    }
    return RunText(*text);
}

}  // namespace tob
