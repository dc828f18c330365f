/*
 * Turns marked-up text into coloured runs and places them on lines. ParseRichText yields the runs
 * of each source line; EllipsizeLines can cut those in place, and LayoutRichText splits them into
 * words and gaps, fills lines up to a width and gives each segment its x. Widths come from the
 * caller's measure function, so nothing here knows about fonts. Cuts inside a word step by whole
 * UTF-8 sequences.
 */
#include "platform/RichText.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

bool SameColor(const std::optional<Color>& a, const std::optional<Color>& b) {
    // Two empty colours count as equal. The dereference is reached only when both hold a value,
    // because the first test has ruled out a mixed pair.
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

// Empty text is dropped before the colour is compared, so a colour opened and closed with nothing
// between leaves no run, and the text on both sides merges into one.
void AppendTo(std::vector<RichRun>& runs, std::string_view text, const std::optional<Color>& color) {
    if (text.empty()) {
        return;
    }
    if (!runs.empty() && SameColor(runs.back().color, color)) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({std::string(text), color});
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: bytes above 0x7F may be negative as plain char, and tolower is
        // undefined for negative values other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The colour of an opening tag's body ("color=#ff0000"), or nothing when it is not one.
std::optional<Color> ParseColorTag(std::string_view body) {
    constexpr std::string_view kPrefix = "color=";
    if (body.size() <= kPrefix.size() || !EqualsIgnoreCase(body.substr(0, kPrefix.size()), kPrefix)) {
        return std::nullopt;
    }
    std::string_view value = body.substr(kPrefix.size());
    // The length test keeps a lone quote from serving as both the opening and the closing one,
    // which would make the substr length wrap around.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (value.empty() || value.front() != '#') {
        return std::nullopt;
    }
    return Color::FromHex(value);
}

struct Piece {
    std::string text;
    std::optional<Color> color;
};

// A stretch of blanks or of non-blanks. It has several pieces when the colour changes inside it,
// so a half-coloured word still wraps as one.
struct Token {
    bool space = false;
    std::vector<Piece> pieces;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Tokens carry on across run borders and alternate between word and gap. The runs "foo b" and "ar"
// give "foo", " " and "bar", the last made of two pieces that keep their own colours.
std::vector<Token> Tokenize(const RichLine& line) {
    std::vector<Token> tokens;
    for (const RichRun& run : line.runs) {
        size_t i = 0;
        while (i < run.text.size()) {
            bool space = IsSpace(run.text[i]);
            size_t j = i;
            while (j < run.text.size() && IsSpace(run.text[j]) == space) {
                ++j;
            }
            if (tokens.empty() || tokens.back().space != space) {
                tokens.push_back({space, {}});
            }
            tokens.back().pieces.push_back({run.text.substr(i, j - i), run.color});
            i = j;
        }
    }
    return tokens;
}

// Collects the pieces of one laid line, merging neighbours of the same colour.
struct LineBuilder {
    std::vector<Piece> pieces;
    float width = 0;  // running estimate, piece by piece

    bool Empty() const {
        return pieces.empty();
    }
    void Add(const Piece& piece, float pieceWidth) {
        if (!pieces.empty() && SameColor(pieces.back().color, piece.color)) {
            pieces.back().text += piece.text;
        } else {
            pieces.push_back(piece);
        }
        width += pieceWidth;
    }
};

float MeasurePieces(const std::vector<Piece>& pieces, const MeasureText& measure) {
    float total = 0;
    for (const Piece& p : pieces) {
        total += measure(p.text);
    }
    return total;
}

}  // namespace

size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    // Stray continuation bytes and leads from 0xF8 up count as one byte, so a caller stepping by
    // this length moves forward on malformed text too.
    return 1;
}

void EllipsizeLines(std::vector<RichLine>& lines, float maxWidth, const MeasureText& measure) {
    static constexpr const char* kEllipsis = "\u2026";
    // Joins the runs before measuring, so the line is measured as one string, whatever its
    // colours.
    auto width = [&measure](const RichLine& line, bool withEllipsis) {
        std::string all;
        for (const RichRun& run : line.runs) {
            all += run.text;
        }
        return measure(withEllipsis ? all + kEllipsis : all);
    };
    for (RichLine& line : lines) {
        if (line.runs.empty() || width(line, false) <= maxWidth) {
            continue;
        }
        // Drops one character per round from the end and tests the rest with the ellipsis added.
        // If each glyph and the ellipsis are 10 wide and maxWidth is 35, "abcde" is tried with
        // four letters (50), three (40) and two (30), and stops there. The ellipsis takes the
        // colour of the run it ends up in.
        while (!line.runs.empty()) {
            RichRun& last = line.runs.back();
            last.text = Utf8DropLast(last.text);
            if (last.text.empty()) {
                line.runs.pop_back();
            }
            if (line.runs.empty() || width(line, true) <= maxWidth) {
                break;
            }
        }
        if (line.runs.empty()) {
            line.runs.push_back(RichRun{kEllipsis, std::nullopt});
        } else {
            line.runs.back().text += kEllipsis;
        }
    }
}

std::string Utf8DropLast(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // For the bytes 61 C3 A9 the end moves from index 2 to the lead byte at 1, leaving only 61.
    // The loop stops at 0, so text made of continuation bytes alone becomes empty.
    size_t end = text.size() - 1;
    // Step back over continuation bytes (10xxxxxx) to the lead byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(text.substr(0, end));
}

size_t Utf8Length(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text) {
        // Counts the bytes that are not continuation bytes, which gives one per character in
        // well-formed text.
        if ((c & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

std::vector<RichLine> ParseRichText(std::string_view source, bool richText) {
    std::vector<RichLine> lines(1);
    // Lives across line breaks, so a colour still open at '\n' also colours the next line.
    std::vector<Color> stack;
    auto current = [&stack]() -> std::optional<Color> {
        if (stack.empty()) {
            return std::nullopt;
        }
        return stack.back();
    };
    size_t i = 0;
    // Text from here up to i has been read but not stored. It must be flushed before the stack
    // changes, or it would take the new colour.
    size_t textStart = 0;
    auto flushText = [&](size_t end) {
        AppendTo(lines.back().runs, source.substr(textStart, end - textStart), current());
    };
    while (i < source.size()) {
        char c = source[i];
        // A '\r' is dropped without starting a line, so "\r\n" makes one break and the text around
        // a lone '\r' joins up.
        if (c == '\n' || c == '\r') {
            flushText(i);
            if (c == '\n') {
                lines.emplace_back();
            }
            textStart = ++i;
            continue;
        }
        if (richText && c == '<') {
            size_t close = source.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view body = source.substr(i + 1, close - i - 1);
                if (EqualsIgnoreCase(body, "/color") && !stack.empty()) {
                    flushText(i);
                    stack.pop_back();
                    textStart = i = close + 1;
                    continue;
                }
                if (auto color = ParseColorTag(body)) {
                    flushText(i);
                    stack.push_back(*color);
                    textStart = i = close + 1;
                    continue;
                }
            }
        }
        // A tag that was not accepted is stepped into, not over: only its '<' is passed and
        // textStart stays, so it remains text. This also lets a stray '<' stand before a real tag,
        // whose own '<' is then found in a later round.
        ++i;
    }
    flushText(source.size());
    return lines;
}

std::string PlainText(const std::vector<RichLine>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            out += '\n';
        }
        for (const RichRun& run : lines[i].runs) {
            out += run.text;
        }
    }
    return out;
}

TextLayout LayoutRichText(const std::vector<RichLine>& lines, float maxWidth, const MeasureText& measure) {
    // Absorbs rounding in the summed widths, so a word that fills the line exactly is not pushed
    // to the next one.
    constexpr float kSlack = 0.01f;
    const bool wrap = maxWidth > 0;
    std::vector<LineBuilder> built;

    for (const RichLine& source : lines) {
        LineBuilder line;
        bool atSourceStart = true;
        // Blanks wait here until the next word shows whether they stay on the line. With 10 per
        // character and maxWidth 55, "ab cd ef" reaches 20, then 20 + 10 + 20 = 50; "ef" would
        // make 80, so it opens a new line and the gap is discarded. Blanks at the end of a source
        // line are never added.
        std::vector<Piece> gap;
        auto flush = [&]() {
            built.push_back(std::move(line));
            // The move leaves the old width behind, so the builder has to be replaced, not just
            // reused.
            line = LineBuilder{};
            gap.clear();
            atSourceStart = false;
        };
        for (const Token& token : Tokenize(source)) {
            if (token.space) {
                if (!line.Empty() || atSourceStart) {
                    gap.insert(gap.end(), token.pieces.begin(), token.pieces.end());
                }
                continue;
            }
            float wordWidth = MeasurePieces(token.pieces, measure);
            float gapWidth = MeasurePieces(gap, measure);
            // The Empty test prevents a blank line in front of a first word that is too wide by
            // itself.
            if (wrap && !line.Empty() && line.width + gapWidth + wordWidth > maxWidth + kSlack) {
                flush();
                gapWidth = 0;
            }
            for (const Piece& p : gap) {
                line.Add(p, measure(p.text));
            }
            gap.clear();
            if (wrap && line.width + wordWidth > maxWidth + kSlack) {
                // A word wider than a whole line: break it between characters.
                for (const Piece& p : token.pieces) {
                    size_t k = 0;
                    while (k < p.text.size()) {
                        // The min keeps k inside the text when the last sequence is cut short.
                        size_t len =
                            std::min(Utf8SequenceLength(static_cast<unsigned char>(p.text[k])), p.text.size() - k);
                        Piece ch{p.text.substr(k, len), p.color};
                        float w = measure(ch.text);
                        // A character wider than the whole line still gets a line to itself. The
                        // final stretch stays in the open line: seven characters of 10 at maxWidth
                        // 30 give 3, 3 and 1, and the next word may follow the last one.
                        if (!line.Empty() && line.width + w > maxWidth + kSlack) {
                            flush();
                        }
                        line.Add(ch, w);
                        k += len;
                    }
                }
            } else {
                for (const Piece& p : token.pieces) {
                    line.Add(p, measure(p.text));
                }
            }
            atSourceStart = false;
        }
        // Pushed even when empty, so a blank source line keeps its place in the layout.
        built.push_back(std::move(line));
    }

    TextLayout layout;
    for (LineBuilder& b : built) {
        LaidLine laid;
        float x = 0;
        for (Piece& p : b.pieces) {
            // Measured again because Add may have merged pieces, and a joined string can differ in
            // width from the sum of its parts, for instance through kerning. The positions follow
            // the joined width.
            float w = measure(p.text);
            laid.segments.push_back({std::move(p.text), p.color, x, w});
            x += w;
        }
        laid.width = x;
        layout.width = std::max(layout.width, x);
        // The wider tolerance keeps a line that passed the piecewise sum from being reported as
        // overflowing when its joined text measures slightly more.
        if (wrap && x > maxWidth + 0.5f) {
            layout.overflows = true;
        }
        layout.lines.push_back(std::move(laid));
    }
    return layout;
}

}  // namespace eng
