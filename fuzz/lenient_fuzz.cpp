// The lenient conversion against the C library's strtod in the C locale, which takes the
// same longest decimal number after the same white space and sign, correctly rounded. strtod
// also reads hex, "inf" and "nan"; on those the lenient conversion reads 0 (of "0x" only the
// digit 0, of the words nothing).
#include "core/numtext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double ours = numtext::lenient(text);

    std::size_t p = 0;
    while (p < text.size() && isSpace(text[p]))
        ++p;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        ++p;
    const char first = p < text.size() ? text[p] : '\0';
    const char second = p + 1 < text.size() ? text[p + 1] : '\0';
    const bool word = first == 'i' || first == 'I' || first == 'n' || first == 'N';
    const bool hex = first == '0' && (second == 'x' || second == 'X');
    if (word || hex) {
        if (ours != 0.0)
            std::abort();
        return 0;
    }
    // strtod stops at a NUL byte, as the lenient conversion does: no digit.
    if (!sameBits(ours, std::strtod(text.c_str(), nullptr)))
        std::abort();
    return 0;
}
