#pragma once

#include <optional>
#include <string_view>

namespace eng {

// A plain decimal number at the start of [first, last): sign, digits, point, exponent; no locale,
// hex, infinities or NaN. `next` is left just past it ("2em" is the number 2 and then "em"). Not
// std::from_chars: the browser toolchain's library has no floating-point version of it.
std::optional<double> LeadingDecimal(const char* first, const char* last, const char*& next);

// The whole of `text` as such a number; nothing when anything is left over.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace eng
