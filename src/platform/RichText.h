#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// A stretch of text in one colour. An empty colour means the text's own (base) colour.
struct RichRun {
    std::string text;
    std::optional<Color> color;

    friend bool operator==(const RichRun&, const RichRun&) = default;
};

// One source line (the text split at '\n'), as runs in reading order.
struct RichLine {
    std::vector<RichRun> runs;
};

// Splits text into lines of coloured runs. With richText, `<color=#RRGGBB>` and
// `<color=#RRGGBBAA>` (quotes around the value allowed) open a colour until the matching
// `</color>`; colours nest. Anything else that looks like a tag (an unknown tag, a bad colour, a
// `</color>` with nothing open, a '<' without '>') is ordinary text, so no input is ever lost or
// fatal. Adjacent runs of the same colour are merged; a line without text has no runs.
std::vector<RichLine> ParseRichText(std::string_view source, bool richText = true);

// The text of the runs without tags (what a player reads).
std::string PlainText(const std::vector<RichLine>& lines);

// A laid-out piece of one line: its text, colour, and horizontal extent from the line's start.
struct LaidSegment {
    std::string text;
    std::optional<Color> color;
    float x = 0;
    float width = 0;
};

struct LaidLine {
    std::vector<LaidSegment> segments;
    float width = 0;
};

struct TextLayout {
    std::vector<LaidLine> lines;
    float width = 0;         // the widest line
    bool overflows = false;  // a line is wider than maxWidth (only a word longer than the width)
};

// Width of a UTF-8 string in the units the layout works in (pixels for the renderer).
using MeasureText = std::function<float(std::string_view)>;

// Word-wraps the lines to maxWidth (no wrapping when maxWidth <= 0): breaks at spaces, drops
// the spaces at a break, keeps leading spaces of a source line, and breaks a word that alone is
// wider than the line between characters.
TextLayout LayoutRichText(const std::vector<RichLine>& lines, float maxWidth, const MeasureText& measure);

// Cuts every line wider than maxWidth at a character boundary and ends it with "…" so that the
// whole fits (a line only as wide as the ellipsis or narrower stays as it is).
void EllipsizeLines(std::vector<RichLine>& lines, float maxWidth, const MeasureText& measure);

// Number of bytes of the UTF-8 sequence starting with this byte (1 for a stray continuation byte).
size_t Utf8SequenceLength(unsigned char lead);
// The string without its last UTF-8 character.
std::string Utf8DropLast(std::string_view text);
size_t Utf8Length(std::string_view text);

// What a text shows and how, shared by the canvas Text and the world-space WorldText. Sizes are
// in the units of the space the text lives in (canvas units or world units).
struct TextProperties {
    std::string text;
    // A font name under assets/fonts ("Quicksand-Bold", "Quicksand-Medium"); empty: the default.
    std::string font;
    float fontSize = 40;
    HAlign horizontalAlignment = HAlign::Center;
    VAlign verticalAlignment = VAlign::Middle;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // 0: no outline
    bool richText = true;
    bool wordWrap = true;
    // Shrinks the font (down to minFontSize) until the text fits its rect.
    bool autoShrink = false;
    float minFontSize = 10;
    // A line wider than the rect is cut and ends in "…" (meant for one-line texts without wordWrap).
    bool ellipsis = false;
    // A text wider than the rect (at its smallest size) is drawn narrowed to the rect's width, down
    // to this share of its own width, keeping its height (1: never narrowed).
    float narrowestSqueeze = 1;
};

}  // namespace eng
