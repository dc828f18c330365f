// Rich text from any source (content speech, player names from the boards): parsing never
// crashes or loses text, and the layout keeps every character and stays within its width except
// where one character alone is wider.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/RichText.h"

namespace {

// A stand-in for the font: every character is as wide as its UTF-8 length, so widths are exact.
float Measure(std::string_view text) {
    return static_cast<float>(eng::Utf8Length(text)) * 10.0f;
}

std::string Joined(const eng::TextLayout& layout) {
    std::string all;
    for (const eng::LaidLine& line : layout.lines) {
        for (const eng::LaidSegment& segment : line.segments) {
            all += segment.text;
        }
    }
    return all;
}

// The layout drops the white space (spaces and tabs) at a break and at the end of a line.
std::string WithoutSpacesAndBreaks(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            out += c;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte picks the width (0: no wrapping) and whether tags count.
    const float width = static_cast<float>(data[0] & 0x7f) * 10.0f;
    const bool rich = (data[0] & 0x80) != 0;
    const std::string text = fuzz::AsText(data + 1, size - 1);

    const std::vector<eng::RichLine> lines = eng::ParseRichText(text, rich);
    const std::string plain = eng::PlainText(lines);
    // A carriage return ends nothing and shows nothing (text written with CRLF line ends).
    std::string shown = text;
    std::erase(shown, '\r');
    if (!rich && plain != shown) {
        fuzz::Broken("plain text lost characters");
    }
    const eng::TextLayout layout = eng::LayoutRichText(lines, width, Measure);
    // Wrapping only drops the spaces at a break; every other character stays, in order.
    if (WithoutSpacesAndBreaks(Joined(layout)) != WithoutSpacesAndBreaks(plain)) {
        fuzz::Broken("the layout lost or reordered characters");
    }
    for (const eng::LaidLine& line : layout.lines) {
        if (width > 0 && line.width > width && !layout.overflows) {
            fuzz::Broken("a line is wider than the width without being marked as overflowing");
        }
    }
    return 0;
}
