#include "core/numtext.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace numtext {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips leading white space and reads an optional sign; returns true for a minus.
bool takeSign(std::string_view text, std::size_t& pos)
{
    while (pos < text.size() && isSpace(text[pos]))
        ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        return text[pos++] == '-';
    return false;
}

// The words for the values that have no digits, shared by all formats.
bool nonFinite(double value, std::string& out)
{
    if (std::isnan(value)) {
        out = "NAN";
        return true;
    }
    if (std::isinf(value)) {
        out = value < 0 ? "-INF" : "INF";
        return true;
    }
    return false;
}

std::string twoDecimals(double value, bool keepLeadingZero)
{
    std::string out;
    if (nonFinite(value, out))
        return out;

    // Every double of this size or more is a whole number, and its cents would not fit
    // a long long: write its exact digits instead.
    constexpr double kWholeFrom = 9007199254740992.0;  // 2^53
    if (std::fabs(value) >= kWholeFrom) {
        char buffer[400];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::fixed, 0);
        out.assign(buffer, result.ptr);
        out += ".00";
        return out;
    }

    // A double times 100 is exact in long double, so this rounds the binary value itself.
    long long cents = std::llroundl(static_cast<long double>(value) * 100.0L);
    if (cents < 0) {
        out += '-';
        cents = -cents;
    }
    long long units = cents / 100;
    int fraction = static_cast<int>(cents % 100);
    if (units != 0 || keepLeadingZero)
        out += std::to_string(units);
    out += '.';
    out += static_cast<char>('0' + fraction / 10);
    out += static_cast<char>('0' + fraction % 10);
    return out;
}

}  // namespace

double lenient(std::string_view text)
{
    std::size_t pos = 0;
    bool negative = takeSign(text, pos);

    const std::size_t start = pos;
    std::size_t intDigits = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        ++pos;
        ++intDigits;
    }
    std::size_t fracDigits = 0;
    if (pos < text.size() && text[pos] == '.') {
        std::size_t p = pos + 1;
        while (p < text.size() && isDigit(text[p])) {
            ++p;
            ++fracDigits;
        }
        if (intDigits + fracDigits > 0)
            pos = p;
    }
    if (intDigits + fracDigits == 0)
        return 0.0;
    const std::size_t mantissaEnd = pos;

    // An exponent counts only when at least one digit follows the letter and its sign.
    long exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t p = pos + 1;
        bool expNegative = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-'))
            expNegative = text[p++] == '-';
        if (p < text.size() && isDigit(text[p])) {
            while (p < text.size() && isDigit(text[p])) {
                if (exponent < 1000000)
                    exponent = exponent * 10 + (text[p] - '0');
                ++p;
            }
            if (expNegative)
                exponent = -exponent;
            pos = p;
        }
    }

    double value = 0.0;
    auto result = std::from_chars(text.data() + start, text.data() + pos, value,
                                  std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Decide between overflow and underflow from the position of the first
        // significant digit.
        long magnitude = 0;
        bool found = false;
        long place = static_cast<long>(intDigits);
        for (std::size_t p = start; p < mantissaEnd; ++p) {
            if (text[p] == '.')
                continue;
            if (text[p] != '0') {
                found = true;
                break;
            }
            --place;
        }
        magnitude = place + exponent;
        value = (found && magnitude > 0) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

std::int32_t whole(std::string_view text)
{
    std::size_t pos = 0;
    bool negative = takeSign(text, pos);
    constexpr long long kLimit = 2147483648LL;
    long long value = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        if (value <= kLimit)
            value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::string general(double value)
{
    std::string out;
    if (nonFinite(value, out))
        return out;
    if (value == 0.0)
        return "0";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

std::string hashDot00(double value)
{
    return twoDecimals(value, false);
}

std::string zeroDot00(double value)
{
    return twoDecimals(value, true);
}

std::string cutUtf8(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return std::string(text);
    auto continuation = [&](std::size_t i) {
        return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    // Step back to the first byte of the character that the cut would split; a UTF-8
    // character has at most three continuation bytes, so text that is not UTF-8 is cut
    // at the limit.
    std::size_t cut = maxBytes;
    std::size_t back = 0;
    while (back < 3 && cut - back > 0 && continuation(cut - back))
        ++back;
    if (back > 0 && !continuation(cut - back))
        cut -= back;
    return std::string(text.substr(0, cut));
}

}  // namespace numtext
