#include "core/numbering.h"

#include "core/docsettings.h"
#include "core/textfile.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string_view>

namespace numbering {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Optional white space and sign, then the digits up to the first other character; no digit
// first gives 0. Saturates at the 64-bit range instead of overflowing.
std::int64_t whole64(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && isSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';

    // Gathered as a negative number, whose range reaches one further than the positive one.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool saturated = false;
    while (pos < text.size() && isDigit(text[pos])) {
        const int digit = text[pos] - '0';
        if (!saturated && value >= (kMin + digit) / 10)
            value = value * 10 - digit;
        else
            saturated = true;
        ++pos;
    }
    if (saturated)
        return negative ? kMin : std::numeric_limits<std::int64_t>::max();
    if (negative)
        return value;
    return value == kMin ? std::numeric_limits<std::int64_t>::max() : -value;
}

std::string decimal(std::int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

const char* counterFile(int type)
{
    switch (type) {
    case 1:
        return "invoice.num";
    case 2:
        return "estimate.num";
    case 3:
        return "worder.num";
    default:
        return nullptr;
    }
}

std::string nextNumber(int type)
{
    const char* name = counterFile(type);
    std::ifstream in;
    if (name == nullptr || !docsettings::openForReading(in, name))
        return "1";
    std::string token;
    docsettings::readToken(in, token, kTokenLimit);
    const std::int64_t last = whole64(token);
    if (last == std::numeric_limits<std::int64_t>::max())
        return decimal(last);
    return decimal(last + 1);
}

bool saveNumber(const std::string& text, int type)
{
    const char* name = counterFile(type);
    return name != nullptr && textfile::write(name, text);
}

std::optional<std::string> nextNumberToStore(const std::string& editText)
{
    const std::int64_t n = whole64(editText);
    if (n <= 0)
        return std::nullopt;
    return decimal(n - 1);
}

}  // namespace numbering
