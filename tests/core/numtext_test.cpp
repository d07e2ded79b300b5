#include "core/numtext.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// 232 inches of polish at 0.3 per inch, rounded to single: the float just above 69.6.
const float kPolish = static_cast<float>(232 * static_cast<double>(0.3f));

struct LenientCase {
    const char* name;
    const char* text;
    double expected;
};

TEST(NumtextLenient, TakesTheLongestLeadingDecimalNumber)
{
    const LenientCase cases[] = {
        {"digits before letters", "12abc", 12},
        {"point first", ".30", 0.3},
        {"comma ends the number", "1,250.00", 1},
        {"percent sign ends the number", "8.25%", 8.25},
        {"minus sign", "-5", -5},
        {"minus before point", "-.5", -0.5},
        {"plus sign", "+3", 3},
        {"leading spaces", "  7", 7},
        {"leading tabs and line breaks", "\t\n 2.5", 2.5},
        {"exponent", "1e3", 1000},
        {"capital exponent with sign", "1.5E+2", 150},
        {"negative exponent then letters", "2.5e-1x", 0.25},
        {"letter e without digits is not an exponent", "1e", 1},
        {"exponent sign without digits", "1e+", 1},
        {"trailing point", "5.", 5},
        {"leading zeros", "00012", 12},
        {"many digits", "123456789012345678901234567890", 123456789012345678901234567890.0},
        {"no number", "abc", 0},
        {"empty text", "", 0},
        {"lone point", ".", 0},
        {"lone sign", "-", 0},
        {"two signs", "+-3", 0},
        {"space after sign", "- 5", 0},
        {"hex reads its leading zero only", "0x10", 0},
        {"inf is not a number", "inf", 0},
        {"nan is not a number", "nan", 0},
        {"infinity spelled out", "-Infinity", 0},
        {"too small for a double", "1e-400", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numtext::lenient(c.text), c.expected) << c.name << ": \"" << c.text << "\"";
}

TEST(NumtextLenient, TooLargeGivesAnInfinityOfItsSign)
{
    EXPECT_EQ(numtext::lenient("1e400"), kInf);
    EXPECT_EQ(numtext::lenient("-1e400"), -kInf);
    EXPECT_EQ(numtext::lenient("1e999999999999999999999"), kInf);
    EXPECT_EQ(numtext::lenient("0.0001e313"), kInf);
    // Leading zeros do not make a small number large.
    EXPECT_EQ(numtext::lenient("0.000000000000000000001e-310x"), 0);
    EXPECT_EQ(numtext::lenient("0.001e310"), 1e307);
}

TEST(NumtextLenient, ReadsOnlyTheGivenView)
{
    const std::string text = "12345";
    EXPECT_EQ(numtext::lenient(std::string_view(text).substr(0, 2)), 12);
}

struct WholeCase {
    const char* name;
    const char* text;
    std::int32_t expected;
};

TEST(NumtextWhole, TakesTheDigitsBeforeTheFirstOtherCharacter)
{
    const WholeCase cases[] = {
        {"cents are dropped", "95.00", 95},
        {"point first", ".30", 0},
        {"negative cents are dropped, not rounded", "-37.5", -37},
        {"spaces, plus and letters", "  +12x", 12},
        {"exponent is not read", "1e3", 1},
        {"no digit", "abc", 0},
        {"empty text", "", 0},
        {"space after sign", "- 3", 0},
        {"largest value", "2147483647", 2147483647},
        {"smallest value", "-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"one past the largest saturates", "2147483648", 2147483647},
        {"far too large saturates", "99999999999", 2147483647},
        {"far too small saturates", "-99999999999", std::numeric_limits<std::int32_t>::min()},
        {"many digits", "123456789012345678901234567890", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numtext::whole(c.text), c.expected) << c.name << ": \"" << c.text << "\"";
}

struct GeneralCase {
    const char* name;
    double value;
    const char* expected;
};

TEST(NumtextGeneral, FifteenSignificantDigitsWithoutTrailingZeros)
{
    const GeneralCase cases[] = {
        {"whole number", 300, "300"},
        {"zero", 0, "0"},
        {"negative zero", -0.0, "0"},
        {"negative", -20, "-20"},
        {"fraction", 65.125, "65.125"},
        {"below one", 0.3, "0.3"},
        {"widened single", static_cast<double>(69.6f), "69.5999984741211"},
        {"widened single just above 69.6", static_cast<double>(kPolish), "69.6000061035156"},
        {"widened single, all digits", static_cast<double>(998.76f), "998.760009765625"},
        {"exact tie rounds to even", 1020.760009765625, "1020.76000976562"},
        {"rounded to fifteen digits", 1.0 / 3, "0.333333333333333"},
        {"sum error hidden", 0.1 + 0.2, "0.3"},
        {"fifteen digits kept", 123456789012345.0, "123456789012345"},
        {"large", 1e20, "1e+20"},
        {"small", 0.00001, "1e-05"},
        {"infinity", kInf, "INF"},
        {"negative infinity", -kInf, "-INF"},
        {"not a number", kNan, "NAN"},
        {"negative not a number", -kNan, "NAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numtext::general(c.value), c.expected) << c.name;
}

TEST(NumtextGeneral, SingleValueIsWidenedFirst)
{
    EXPECT_EQ(numtext::general(kPolish), "69.6000061035156");
    EXPECT_EQ(numtext::general(0.3f), "0.300000011920929");
}

struct PatternCase {
    const char* name;
    double value;
    const char* hash;  // "#.00"
    const char* zero;  // "0.00"
};

TEST(NumtextPatterns, TwoDecimalsRoundedHalfAwayFromZeroOnTheBinaryValue)
{
    const PatternCase cases[] = {
        {"exact half cent rounds up", 65.125, "65.13", "65.13"},
        {"exact half cent below one", 0.125, ".13", "0.13"},
        {"negative exact half cent rounds away", -0.125, "-.13", "-0.13"},
        {"one half", 0.5, ".50", "0.50"},
        {"negative half", -0.5, "-.50", "-0.50"},
        {"zero", 0, ".00", "0.00"},
        {"negative zero", -0.0, ".00", "0.00"},
        {"whole negative", -20, "-20.00", "-20.00"},
        {"widened single", static_cast<double>(998.76f), "998.76", "998.76"},
        {"widened single polish", static_cast<double>(kPolish), "69.60", "69.60"},
        {"widened single below 69.6", static_cast<double>(69.6f), "69.60", "69.60"},
        // 0.005 is stored slightly above five thousandths.
        {"0.005 is above half a cent", 0.005, ".01", "0.01"},
        {"-0.005 is below minus half a cent", -0.005, "-.01", "-0.01"},
        // These are stored slightly below their half cent.
        {"0.015 is below half", 0.015, ".01", "0.01"},
        {"1.005 is below half", 1.005, "1.00", "1.00"},
        {"2.675 is below half", 2.675, "2.67", "2.67"},
        {"negative rounding to zero shows no sign", -0.004, ".00", "0.00"},
        {"tiny", 1e-300, ".00", "0.00"},
        {"ten and more", 1234.5, "1234.50", "1234.50"},
        {"half above 2^51", 2251799813685248.5, "2251799813685248.50",
         "2251799813685248.50"},
        {"2^53", 9007199254740992.0, "9007199254740992.00", "9007199254740992.00"},
        {"1e20", 1e20, "100000000000000000000.00", "100000000000000000000.00"},
        {"1e23 shows its binary digits", 1e23, "99999999999999991611392.00",
         "99999999999999991611392.00"},
        {"negative large", -1e19, "-10000000000000000000.00", "-10000000000000000000.00"},
        {"infinity", kInf, "INF", "INF"},
        {"negative infinity", -kInf, "-INF", "-INF"},
        {"not a number", kNan, "NAN", "NAN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numtext::hashDot00(c.value), c.hash) << c.name;
        EXPECT_EQ(numtext::zeroDot00(c.value), c.zero) << c.name;
    }
}

TEST(NumtextPatterns, LargestDoubleIsWrittenInFull)
{
    const std::string text = numtext::hashDot00(std::numeric_limits<double>::max());
    EXPECT_EQ(text.size(), 309u + 3u);
    EXPECT_EQ(text.substr(0, 6), "179769");
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

// Found by fuzzing: fifteen digits of the largest doubles round past the largest one, so
// their general text reads back as an infinity. A little lower, the text reads back to itself.
TEST(NumtextGeneral, FifteenDigitsOfTheLargestDoublesReadBackAsAnInfinity)
{
    for (double top : {std::numeric_limits<double>::max(), 1.7976931348623155e308}) {
        EXPECT_EQ(numtext::general(top), "1.79769313486232e+308");
        EXPECT_EQ(numtext::lenient(numtext::general(top)), kInf);
    }
    const double lower = 1.79769313486231e308;
    EXPECT_EQ(numtext::general(numtext::lenient(numtext::general(lower))), "1.79769313486231e+308");
}

// Bad text from a file or the keyboard: the conversions read the longest number and no more.
TEST(NumtextBadInput, ConversionsTakeTheLongestNumberOfAnyText)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        const char* name;
        std::string text;
        double lenient;
        std::int32_t whole;
    } cases[] = {
        {"empty text", "", 0, 0},
        {"one digit", "7", 7, 7},
        {"one byte that is no number", "-", 0, 0},
        {"a NUL byte ends the number", std::string("12\0" "34", 5), 12, 12},
        {"a NUL byte first", std::string("\0" "12", 3), 0, 0},
        {"invalid UTF-8 first", "\xff" "12", 0, 0},
        {"invalid UTF-8 after", "12.5\xc3", 12.5, 12},
        {"1e400", "1e400", kInf, 1},
        {"-1e400", "-1e400", -kInf, -1},
        {"nan", "nan", 0, 0},
        {"inf", "inf", 0, 0},
        {"a 20-digit number", "12345678901234567890", 12345678901234567890.0, kMax},
        {"a negative 20-digit number", "-12345678901234567890", -12345678901234567890.0, kMin},
        {"a token of 100,000 digits", "1" + std::string(99999, '0'), kInf, kMax},
        {"100,000 zeros before a digit", std::string(99999, '0') + "1", 1, 1},
        {"a digit 100,000 places after the point", "0." + std::string(99998, '0') + "1", 0, 0},
        {"an exponent of 100,000 digits", "1e" + std::string(99998, '9'), kInf, 1},
        {"10 MB of digits", std::string(10 * 1024 * 1024, '9'), kInf, kMax},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numtext::lenient(c.text), c.lenient) << c.name;
        EXPECT_EQ(numtext::whole(c.text), c.whole) << c.name;
    }
}

// The desktop's locale is switched on at start-up; a comma locale must not change the texts.
TEST(NumtextLocale, CommaLocaleChangesNothing)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/install-deps generates it)";
    const double read = numtext::lenient("7.5");
    const std::string hash = numtext::hashDot00(1234.5);
    const std::string text = numtext::general(0.25);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(read, 7.5);
    EXPECT_EQ(hash, "1234.50");
    EXPECT_EQ(text, "0.25");
}

struct CutCase {
    const char* name;
    std::string text;
    std::size_t limit;
    std::string expected;
};

std::string repeat(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

TEST(NumtextCutCodePoints, CountsCharactersAndNeverCutsInsideOne)
{
    const std::string e = "\xC3\xA9";             // é, two bytes
    const std::string euro = "\xE2\x82\xAC";      // €, three bytes
    const std::string face = "\xF0\x9F\x98\x80";  // four bytes
    const CutCase cases[] = {
        {"short text unchanged", "abc", 5, "abc"},
        {"text at the limit unchanged", "abc", 3, "abc"},
        {"plain text cut", "abcdef", 3, "abc"},
        {"no characters allowed", "abc", 0, ""},
        {"empty text", "", 3, ""},
        {"sixty accented letters fit in ninety-nine", repeat(e, 60), 99, repeat(e, 60)},
        {"accented letters cut after ninety-nine", repeat(e, 120), 99, repeat(e, 99)},
        {"characters of every width count one each", "a" + e + euro + face + "b", 4,
         "a" + e + euro + face},
        {"four-byte characters cut whole", repeat(face, 5), 2, repeat(face, 2)},
        {"latin-1 bytes count one each", "caf\xE9s", 4, "caf\xE9"},
        {"stray continuation bytes count one each", "\x80\x80\x80\x80", 3, "\x80\x80\x80"},
        {"a sequence cut off by the text's end is bytes", "ab" + euro.substr(0, 2), 3,
         "ab" + euro.substr(0, 1)},
        {"an overlong form is two bytes", "\xC0\xAFz", 2, "\xC0\xAF"},
        {"a surrogate is three bytes", "\xED\xA0\x80z", 2, "\xED\xA0"},
        {"past U+10FFFF is bytes", "\xF4\x90\x80\x80", 1, "\xF4"},
        {"a lead byte before a non-continuation is one byte", "\xC3" "abc", 2, "\xC3" "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numtext::cutCodePoints(c.text, c.limit), c.expected) << c.name;
}

}  // namespace
