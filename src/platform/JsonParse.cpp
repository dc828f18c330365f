/*
 * Parses JSON text into a tree and turns a failure into one readable message with its place.
 * ParseJson runs the library's SAX parser over a LocatingBuilder, which hands each value event on
 * to the library's own tree builder and keeps the error event for itself. After a failure
 * ParseJson reads the stored id, position and message back, strips the library's tag and adds a
 * line and column where the message has none.
 */
#include "platform/JsonParse.h"

#include <utility>

namespace eng {

namespace {

using nlohmann::json;

// The library's tree builder, with the byte offset of a failure kept: out-of-range errors do
// not say where they are.
class LocatingBuilder {
public:
    // The builder writes into root by reference, so root must outlive it. The false turns off the
    // library builder's own exceptions; errors are recorded in parse_error instead.
    explicit LocatingBuilder(json& root) : m_builder(root, false) {
    }

    bool null() {
        return m_builder.null();
    }
    bool boolean(bool value) {
        return m_builder.boolean(value);
    }
    bool number_integer(json::number_integer_t value) {
        return m_builder.number_integer(value);
    }
    bool number_unsigned(json::number_unsigned_t value) {
        return m_builder.number_unsigned(value);
    }
    bool number_float(json::number_float_t value, const std::string& text) {
        return m_builder.number_float(value, text);
    }
    bool string(std::string& value) {
        return m_builder.string(value);
    }
    bool binary(json::binary_t& value) {
        return m_builder.binary(value);
    }
    bool start_object(std::size_t count) {
        return m_builder.start_object(count);
    }
    bool key(std::string& value) {
        return m_builder.key(value);
    }
    bool end_object() {
        return m_builder.end_object();
    }
    bool start_array(std::size_t count) {
        return m_builder.start_array(count);
    }
    bool end_array() {
        return m_builder.end_array();
    }
    // Copies what is needed out of the exception, because the parser owns it only for this call.
    // Returning false ends the parse.
    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& error) {
        m_failed = true;
        m_position = position;
        m_id = error.id;
        m_message = error.what();
        (void)lastToken;
        return false;
    }

    bool Failed() const {
        return m_failed;
    }
    std::size_t Position() const {
        return m_position;
    }
    int Id() const {
        return m_id;
    }
    const std::string& Message() const {
        return m_message;
    }

private:
    nlohmann::detail::json_sax_dom_parser<json> m_builder;
    bool m_failed = false;
    std::size_t m_position = 0;
    int m_id = 0;
    std::string m_message;
};

// Parse errors (ids 101 to 199) already name their line and column.
constexpr int kFirstParseErrorId = 101;
constexpr int kLastParseErrorId = 199;

// Cuts a leading tag through its "] ", so "[json.exception.out_of_range.406] number overflow"
// becomes "number overflow". A message that does not start with the tag is returned as it is.
std::string WithoutTag(std::string message) {
    const size_t tagEnd = message.find("] ");
    if (message.rfind("[json.exception", 0) == 0 && tagEnd != std::string::npos) {
        message.erase(0, tagEnd + 2);
    }
    return message;
}

std::string LineAndColumn(std::string_view text, std::size_t position) {
    const std::size_t end = std::min(position, text.size());
    std::size_t line = 1;
    std::size_t column = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    json root;
    LocatingBuilder builder(root);
    // The last argument makes the parse strict: anything but whitespace after the first value is
    // an error.
    const bool parsed = json::sax_parse(text, &builder, json::input_format_t::json, true);
    if (parsed && !builder.Failed()) {
        out = std::move(root);
        return true;
    }
    std::string message = WithoutTag(builder.Message());
    if (message.empty()) {
        message = "not valid JSON";
    }
    if (builder.Id() < kFirstParseErrorId || builder.Id() > kLastParseErrorId) {
        message += " at " + LineAndColumn(text, builder.Position());
    }
    error = message;
    return false;
}

}  // namespace eng
