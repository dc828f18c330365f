/*
 * Compares names by lowering both, byte by byte and independently of the locale: "Coin" equals
 * "COIN", but "É" and "é" differ.
 */
#include "data/RecordLookup.h"

namespace tob {

std::string RecordLookup::LowerInvariant(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

bool RecordLookup::EqualIgnoringCase(std::string_view a, std::string_view b) {
    return LowerInvariant(a) == LowerInvariant(b);
}

}  // namespace tob
