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

// Bytes of the character at text[at]: a well-formed UTF-8 sequence (no overlong form, no
// surrogate, nothing past U+10FFFF) whole, otherwise the one byte.
std::size_t charLength(std::string_view text, std::size_t at)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 1;
    }
    if (at + length > text.size())
        return 1;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 1;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 1;
    return length;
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

std::string cutCodePoints(std::string_view text, std::size_t maxChars)
{
    std::size_t at = 0;
    for (std::size_t chars = 0; chars < maxChars && at < text.size(); ++chars)
        at += charLength(text, at);
    return std::string(text.substr(0, at));
}

}  // namespace numtext
