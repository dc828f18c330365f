/*
 * Pins down the text helpers that take input from outside: name checking, percent-decoding, score
 * parsing and secret comparison. Most tests walk a table of inputs and print the offending one on
 * failure, so a new case is usually just a new row. The rows concentrate on boundaries and on
 * spellings that lenient parsers accept.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Text.h"

namespace board {
namespace {

// An empty problem text means the name is accepted. The limit counts characters, not bytes: é
// takes two bytes in UTF-8, so the row made of them is far beyond 32 bytes and still passes.
TEST(NameTest, AcceptsPrintableUtf8UpTo32Characters) {
    for (const std::string& name :
         std::vector<std::string>{"Ann", "a b  ", "été", "名前", "🍰 cake", std::string(32, 'x'),
                                  "ééééééééééééééééééééééééééééééé€", "0123456789abcdef0123456789abcdef", "a+b%c\\"}) {
        EXPECT_EQ(NameProblem(name), "") << name;
    }
}

TEST(NameTest, RefusesWithAReason) {
    // Names are std::string so that one can contain a zero byte; the row for it gives its length,
    // 3, since a plain literal would end at "a" and be a valid name.
    const struct {
        std::string name;
        std::string reasonPart;
    } cases[] = {
        {"", "empty"},
        {std::string(33, 'x'), "longer than 32"},
        {std::string(11, 'x') + std::string(22, 'e') + "é", "longer than 32"},
        {"a|b", "'|'"},
        {"a/b", "'/'"},
        {"a\nb", "control"},
        {"a\rb", "control"},
        {std::string("a\0b", 3), "control"},
        {"tab\t", "control"},
        {"del\x7f", "control"},
        {"c1\xc2\x85", "control"},      // U+0085, next line
        {"ls\xe2\x80\xa8", "control"},  // U+2028, line separator
        {"\xff", "UTF-8"},              // never a UTF-8 byte
        {"ab\xc3", "UTF-8 (byte 3)"},   // cut short
        {"\xc0\xaf", "UTF-8"},          // overlong '/'
        {"\xe0\x80\xaf", "UTF-8"},      // overlong '/'
        {"\xed\xa0\x80", "UTF-8"},      // a surrogate
        {"\xf4\x90\x80\x80", "UTF-8"},  // beyond U+10FFFF
        {"\x80", "UTF-8"},              // a lone continuation byte
    };
    for (const auto& c : cases) {
        const std::string problem = NameProblem(c.name);
        // Only a part of the reason is matched, so its wording can change around that part. The
        // row "ab\xc3" also fixes the position: bytes are counted from 1, and the unfinished
        // character starts at byte 3.
        EXPECT_NE(problem.find(c.reasonPart), std::string::npos) << "name '" << c.name << "' gave '" << problem << "'";
    }
}

TEST(PercentDecodeTest, DecodesEscapesAndRefusesBrokenOnes) {
    EXPECT_EQ(PercentDecode("a%20b%2Fc%7c"), "a b/c|");
    // A plus sign stays a plus and does not become a space, and the two escapes join into the
    // single character é.
    EXPECT_EQ(PercentDecode("%C3%A9+x"), "é+x");
    // Empty input is a success with an empty result, distinct from the refusals below.
    EXPECT_EQ(PercentDecode(""), "");
    // Covers escapes cut off after no digit or one, and signs or spaces where a hex digit belongs,
    // which strtol-style parsing would let through.
    for (const char* broken : {"%", "a%2", "%zz", "%2g", "50%", "%+1", "%-1", "% 1"}) {
        EXPECT_FALSE(PercentDecode(broken)) << broken;
    }
}

TEST(ScoreTest, Accepts32BitDecimalOnly) {
    const struct {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"0", 0},
        {"-0", 0},
        {"300", 300},
        {"007", 7},
        {"-15", -15},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1e3", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) {
        // Comparing the optional itself keeps a refused text apart from a valid score of 0. The
        // rows on both sides of each 32-bit limit show that overflow is refused and not wrapped or
        // clamped.
        EXPECT_EQ(ParseScore(c.text), c.value) << "'" << c.text << "'";
    }
}

TEST(ConstantTimeEqualsTest, ComparesWholeTexts) {
    EXPECT_TRUE(ConstantTimeEquals("tob-hs-w-5c1e9a", "tob-hs-w-5c1e9a"));
    EXPECT_FALSE(ConstantTimeEquals("tob-hs-w-5c1e9b", "tob-hs-w-5c1e9a"));
    // A shortened secret and, below, a lengthened one must both fail, so a matching beginning is
    // not enough.
    EXPECT_FALSE(ConstantTimeEquals("tob-hs-w", "tob-hs-w-5c1e9a"));
    EXPECT_FALSE(ConstantTimeEquals("tob-hs-w-5c1e9a-and-more", "tob-hs-w-5c1e9a"));
    // A repetition of the secret must not pass for it.
    EXPECT_FALSE(ConstantTimeEquals("abab", "ab"));
    EXPECT_FALSE(ConstantTimeEquals("", "ab"));
    EXPECT_FALSE(ConstantTimeEquals("a", ""));
}

}  // namespace
}  // namespace board
