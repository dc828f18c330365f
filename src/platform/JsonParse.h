#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Parses a whole JSON text. Every JSON error counts, a number too large for a double (1e400)
// as much as a syntax error. On failure `out` is untouched and `error` says what was wrong and
// where ("number overflow parsing '1e400' at line 3, column 14"), without the library's tag.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);

}  // namespace eng
