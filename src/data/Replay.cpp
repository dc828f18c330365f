/*
 * Turns recorded runs into line-based text and back, and keeps them on disk as numbered files
 * beside one best run. FormatReplay writes a version line, header lines, then one line for each
 * input. ParseReplay checks every value against a range and gives back a complete replay or none,
 * with the reason in the error text. LoadReplay puts file access in front of that parser.
 * ReplayStore::Save formats the run once, writes it under the next free number, compares it with
 * the stored best and trims old files last, so a failed write removes nothing.
 */
#include "data/Replay.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "platform/Files.h"
#include "platform/Log.h"

namespace tob {

namespace {

constexpr const char* kRunPrefix = "run-";
constexpr const char* kExtension = ".tobreplay";
// The zero padding lets Runs sort names as text and still get number order. Without it run-10
// would come before run-9.
constexpr int kRunNumberDigits = 8;

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The whole text must be the number: from_chars stops at the first character it can't use, so
// "12x" leaves ptr short of the end and fails. The range is tested after the value is stored, so
// out may have changed even when this returns false.
bool ToInt(const std::string& text, int& out, int min, int max) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end && out >= min && out <= max;
}

// Wants the exact width that Hex writes, so a shortened word such as "ff" is refused rather than
// read as 255.
bool ToWord(const std::string& text, uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, 16);
    return text.size() == 16 && ec == std::errc() && ptr == end;
}

std::string Hex(uint64_t word) {
    // Sixteen digits and the closing null.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(word));
    return buffer;
}

// Below the largest 32-bit int with room to spare: even two values at this limit add up to
// 2000000000, which still fits.
constexpr int kMaxCount = 1000000000;
constexpr int kBoardSide = 16;

}  // namespace

std::string FormatReplay(const Replay& replay) {
    std::string out = std::string(Replay::kMagic) + " " + std::to_string(replay.version) + "\n";
    out += "state";
    for (uint64_t word : replay.state) {
        out += " " + Hex(word);
    }
    // The chef must be a single word without spaces, because ParseReplay splits lines at
    // whitespace and accepts exactly one name here.
    out += "\nchef " + replay.chef + "\nlevel " + std::to_string(replay.level) + "\n";
    if (!replay.daily.empty()) {
        out += "daily " + replay.daily + "\n";
    }
    // The presence of this line is what carries the finished flag: ParseReplay sets it on meeting
    // a result.
    if (replay.finished) {
        const Replay::Result& r = replay.result;
        out += "result points " + std::to_string(r.points) + " guests " + std::to_string(r.guests) + " coins " +
               std::to_string(r.coins) + " moves " + std::to_string(r.moves) + "\n";
    }
    // Frames are written as the gap since the event before, which keeps the lines short.
    int previous = 0;
    // Events must be in frame order, as ParseReplay refuses a negative gap. Frames 30, 42 and 42
    // are written as gaps 30, 12 and 0.
    for (const Replay::Event& e : replay.events) {
        out += std::to_string(e.frame - previous) + " " + static_cast<char>(e.kind);
        if (replay.IsMove(e)) {
            out += " " + std::to_string(e.row) + " " + std::to_string(e.col);
        }
        out += "\n";
        previous = e.frame;
    }
    return out;
}

std::optional<Replay> ParseReplay(const std::string& text, std::string& error) {
    if (text.size() > Replay::kMaxFileBytes) {
        error = "is " + std::to_string(text.size()) + " bytes, more than a replay can be (" +
                std::to_string(Replay::kMaxFileBytes) + ")";
        return std::nullopt;
    }
    Replay replay;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    // Captures lineNumber by reference, so each message names the line being read at the time of
    // the failure.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    bool haveState = false;
    bool haveChef = false;
    bool haveLevel = false;
    int frame = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // getline removes only the line feed. Words would skip a trailing carriage return anyway,
        // but the message for an unknown line quotes the raw text.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::vector<std::string> w = Words(line);
        // The magic and version must be on the very first line; blank lines and # comments are
        // skipped only after it.
        if (lineNumber == 1) {
            if (w.size() != 2 || w[0] != Replay::kMagic) {
                return fail(std::string("not a replay (the first line should be \"") + Replay::kMagic + " VERSION\")");
            }
            if (!ToInt(w[1], replay.version, 1, kMaxCount)) {
                return fail("the format version " + w[1] + " is not a whole number from 1");
            }
            // Stops before reading anything else, since a newer format may hold lines this parser
            // would misread or blame on damage.
            if (replay.version > Replay::kFormatVersion) {
                return fail("the replay is in format version " + w[1] + ", made by a newer game; this one plays " +
                            "versions 1 to " + std::to_string(Replay::kFormatVersion));
            }
            continue;
        }
        // The empty test has to come first, as w[0] doesn't exist for a blank line. Skipped lines
        // still count towards the line numbers in errors.
        if (w.empty() || w[0][0] == '#') {
            continue;
        }
        const std::string& head = w[0];
        if (head == "state") {
            if (w.size() != 5) {
                return fail("\"state\" takes four words of 16 hex digits");
            }
            // Collects the bits of all four words, so it stays 0 only when every word is 0; single
            // zero words are fine.
            uint64_t any = 0;
            for (int i = 0; i < 4; ++i) {
                if (!ToWord(w[static_cast<size_t>(i) + 1], replay.state[i])) {
                    return fail("\"state\" word " + std::to_string(i + 1) + " (" + w[static_cast<size_t>(i) + 1] +
                                ") is not 16 hex digits");
                }
                any |= replay.state[i];
            }
            if (any == 0) {
                return fail("\"state\" is all zeros, which no run starts from");
            }
            haveState = true;
        } else if (head == "chef") {
            if (w.size() != 2) {
                return fail("\"chef\" takes one name");
            }
            replay.chef = w[1];
            haveChef = true;
        } else if (head == "level") {
            if (w.size() != 2 || !ToInt(w[1], replay.level, -1, kMaxCount)) {
                return fail("\"level\" takes a whole number from -1 (a locked chef)");
            }
            haveLevel = true;
        } else if (head == "daily") {
            if (w.size() != 2 || w[1].size() != 10) {
                return fail("\"daily\" takes a day as YYYY-MM-DD");
            }
            replay.daily = w[1];
        } else if (head == "result") {
            Replay::Result& r = replay.result;
            const char* names[] = {"points", "guests", "coins", "moves"};
            int* fields[] = {&r.points, &r.guests, &r.coins, &r.moves};
            if (w.size() != 9) {
                return fail("\"result\" takes points N guests N coins N moves N");
            }
            // Names and values alternate after the head word, in fixed order: for i = 2, w[5] must
            // be "coins" and w[6] its number.
            for (size_t i = 0; i < 4; ++i) {
                if (w[1 + 2 * i] != names[i] || !ToInt(w[2 + 2 * i], *fields[i], 0, kMaxCount)) {
                    return fail(std::string("\"result\" wants ") + names[i] + " and a whole number from 0 in place " +
                                std::to_string(1 + 2 * i) + " and " + std::to_string(2 + 2 * i));
                }
            }
            replay.finished = true;
        } else {
            // Whatever is not a known header must be an input, so a misspelt header ends up here
            // and fails on its first word.
            int gap = 0;
            if (!ToInt(head, gap, 0, kMaxCount) || w.size() < 2 || w[1].size() != 1) {
                return fail("\"" + line + "\" is neither a header line nor an input (GAP KIND [ROW COL])");
            }
            Replay::Event e;
            e.kind = static_cast<Replay::Kind>(w[1][0]);
            // Keeps the running total within kMaxCount. At frame 999999990 only 10 more frames
            // fit, so a gap of 20 is refused.
            if (gap > kMaxCount - frame) {
                return fail("the frame count runs past " + std::to_string(kMaxCount));
            }
            frame += gap;
            e.frame = frame;
            switch (e.kind) {
                case Replay::Kind::Tap:
                case Replay::Kind::Key:
                case Replay::Kind::Swipe:
                    if (w.size() != 4 || !ToInt(w[2], e.row, 0, kBoardSide) || !ToInt(w[3], e.col, 0, kBoardSide)) {
                        return fail("a move (t, k or s) takes the board ROW and COL it went to");
                    }
                    break;
                case Replay::Kind::Pause:
                case Replay::Kind::Resume:
                    if (w.size() != 2) {
                        return fail("a pause (p) or resume (r) takes nothing more");
                    }
                    break;
                default:
                    return fail("unknown input kind \"" + w[1] + "\" (t, k, s, p or r)");
            }
            if (replay.events.size() >= Replay::kMaxEvents) {
                return fail("more than " + std::to_string(Replay::kMaxEvents) + " inputs");
            }
            replay.events.push_back(e);
        }
    }
    lineNumber = std::max(lineNumber, 1);
    if (replay.version == 0 || text.empty()) {
        return fail("the file is empty");
    }
    // Checked only after the loop because the header lines may come in any order. The message
    // names the first one missing.
    if (!haveState || !haveChef || !haveLevel) {
        return fail(std::string("the file ends without its \"") +
                    (!haveState  ? "state"
                     : !haveChef ? "chef"
                                 : "level") +
                    "\" line");
    }
    return replay;
}

std::optional<Replay> LoadReplay(const std::string& path, std::string& error) {
    const std::optional<std::uintmax_t> size = eng::files::FileSize(path);
    if (!size) {
        error = path + ": no such replay file";
        return std::nullopt;
    }
    // Checked before reading, so an oversized file is never pulled into memory. ParseReplay
    // repeats the test for text that comes from elsewhere.
    if (*size > Replay::kMaxFileBytes) {
        error = path + ": is " + std::to_string(*size) + " bytes, more than a replay can be";
        return std::nullopt;
    }
    const std::optional<std::string> text = eng::files::ReadText(path);
    if (!text) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::optional<Replay> replay = ParseReplay(*text, error);
    if (!replay) {
        error = path + ": " + error;
    }
    return replay;
}

ReplayStore::ReplayStore(std::string dataDirectory) : m_dataDirectory(std::move(dataDirectory)) {
}

std::string ReplayStore::Folder() const {
    return eng::files::Join(m_dataDirectory, kFolder);
}

std::string ReplayStore::BestPath() const {
    return eng::files::Join(Folder(), kBestFile);
}

std::vector<std::string> ReplayStore::Runs() const {
    std::vector<std::string> runs;
    std::error_code code;
    // With the error code passed in, a folder that can't be opened gives an empty walk instead of
    // an exception, so a store without runs yet returns an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), code)) {
        const std::string name = entry.path().filename().string();
        // The prefix test keeps the best file out of the list. The length test must precede the
        // subtraction, which would wrap around for a name shorter than the extension.
        if (entry.is_regular_file(code) && name.rfind(kRunPrefix, 0) == 0 && name.size() > std::strlen(kExtension) &&
            name.compare(name.size() - std::strlen(kExtension), std::string::npos, kExtension) == 0) {
            runs.push_back(entry.path().string());
        }
    }
    // The numbers are zero-padded, so the names sort by age.
    std::sort(runs.begin(), runs.end());
    return runs;
}

std::string ReplayStore::Save(const Replay& replay, std::string* error) {
    if (!eng::files::MakeDirectories(Folder())) {
        if (error) {
            *error = Folder() + ": the replays folder cannot be made";
        }
        return "";
    }
    std::vector<std::string> runs = Runs();
    long next = 1;
    if (!runs.empty()) {
        const std::string name = std::filesystem::path(runs.back()).filename().string();
        // Continues from the highest number, not from the file count, which stops growing once old
        // runs are removed. For run-00000041.tobreplay, strtol starts after the prefix, stops at
        // the dot and gives 41, so the new run gets 42.
        next = std::strtol(name.c_str() + std::strlen(kRunPrefix), nullptr, 10) + 1;
    }
    char name[64];
    std::snprintf(name, sizeof name, "%s%0*ld%s", kRunPrefix, kRunNumberDigits, next, kExtension);
    const std::string path = eng::files::Join(Folder(), name);
    const std::string text = FormatReplay(replay);
    if (!eng::files::WriteTextAtomic(path, text, error)) {
        return "";
    }
    // The new run has the highest number, so appending it keeps the list oldest first, as the
    // trimming below needs.
    runs.push_back(path);
    // The best run is the one with the most points; an unreadable best file is replaced.
    std::string bestError;
    const std::optional<Replay> best = LoadReplay(BestPath(), bestError);
    // The comparison is strict, so a tie keeps the earlier best. A stored best without a result
    // loses to any finished run.
    if (replay.finished && (!best || !best->finished || best->result.points < replay.result.points)) {
        std::string bestWriteError;
        if (!eng::files::WriteTextAtomic(BestPath(), text, &bestWriteError)) {
            // Only a warning: the run itself is already on disk, and its path is still returned.
            eng::Log::Warning("the best run's replay was not kept: " + bestWriteError);
        }
    }
    std::error_code code;
    // Removes from the old end until kKeptRuns remain. With 21 files only i = 0 passes, as 0 + 20
    // < 21. A file that can't be removed is passed over and listed again at the next save.
    for (size_t i = 0; i + kKeptRuns < runs.size(); ++i) {
        std::filesystem::remove(runs[i], code);
    }
    return path;
}

}  // namespace tob
