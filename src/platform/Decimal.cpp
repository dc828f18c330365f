/*
 * Walks the characters by hand first and passes only the accepted span to strtod, so words such as
 * "inf" yield nothing and "0x10" stops after its 0.
 */
#include "platform/Decimal.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace eng {

std::optional<double> LeadingDecimal(const char* first, const char* last, const char*& next) {
    const char* p = first;
    auto digits = [&p, last] {
        const char* from = p;
        while (p < last && std::isdigit(static_cast<unsigned char>(*p))) {
            ++p;
        }
        return p > from;
    };
    if (p < last && (*p == '-' || *p == '+')) {
        ++p;
    }
    bool any = digits();
    if (p < last && *p == '.') {
        ++p;
        // digits() stands first so that it runs even when whole digits were found; "5." and ".5"
        // both pass, a lone "." does not.
        any = digits() || any;
    }
    if (!any) {
        return std::nullopt;
    }
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* mark = p++;
        if (p < last && (*p == '-' || *p == '+')) {
            ++p;
        }
        // An exponent needs digits: for "3e+" p returns to the e, giving 3 with "e+" left over.
        if (!digits()) {
            p = mark;
        }
    }
    next = p;
    return std::strtod(std::string(first, p).c_str(), nullptr);
}

std::optional<double> ParseDecimal(std::string_view text) {
    const char* next = nullptr;
    std::optional<double> value = LeadingDecimal(text.data(), text.data() + text.size(), next);
    if (!value || next != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace eng
