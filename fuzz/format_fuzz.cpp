// The number formats against references built on the C library's exact printing (C locale):
// the general format against printf's "%.15g"; "#.00" and "0.00" against every digit of the
// binary value, rounded half away from zero by hand. Then the round trips the files rely on:
// a two-decimal or general text read back by the lenient conversion formats to itself.
// Eight bytes are taken as a double's bits, anything else as text for the lenient conversion.
#include "core/numtext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string printed(const char* format, double value)
{
    char buffer[1600];
    const int length = std::snprintf(buffer, sizeof buffer, format, value);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer)
        std::abort();
    return std::string(buffer, static_cast<std::size_t>(length));
}

bool nonFinite(double value, std::string& out)
{
    if (std::isnan(value))
        out = "NAN";
    else if (std::isinf(value))
        out = value < 0 ? "-INF" : "INF";
    else
        return false;
    return true;
}

std::string generalReference(double value)
{
    std::string out;
    if (nonFinite(value, out))
        return out;
    return value == 0 ? "0" : printed("%.15g", value);
}

std::string twoDecimalsReference(double value, bool keepLeadingZero)
{
    std::string out;
    if (nonFinite(value, out))
        return out;
    // A double has at most 1074 digits after the point, so this is its exact value.
    const std::string exact = printed("%.1074f", std::fabs(value));
    const std::size_t point = exact.find('.');
    std::string cents = exact.substr(0, point) + exact.substr(point + 1, 2);
    // What is dropped is half a cent or more: round the magnitude up.
    if (exact[point + 3] >= '5') {
        std::size_t i = cents.size();
        while (i > 0 && cents[i - 1] == '9')
            cents[--i] = '0';
        if (i == 0)
            cents.insert(cents.begin(), '1');
        else
            ++cents[i - 1];
    }
    std::string units = cents.substr(0, cents.size() - 2);
    const std::size_t firstDigit = units.find_first_not_of('0');
    units = firstDigit == std::string::npos ? "0" : units.substr(firstDigit);
    const bool zero = cents.find_first_not_of('0') == std::string::npos;
    if (value < 0 && !zero)
        out += '-';
    if (units != "0" || keepLeadingZero)
        out += units;
    out += '.';
    out += cents.substr(cents.size() - 2);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double value = 0;
    if (size == sizeof value)
        std::memcpy(&value, data, sizeof value);
    else
        value = numtext::lenient(std::string(reinterpret_cast<const char*>(data), size));

    const std::string general = numtext::general(value);
    const std::string hashDot00 = numtext::hashDot00(value);
    const std::string zeroDot00 = numtext::zeroDot00(value);
    if (general != generalReference(value) || hashDot00 != twoDecimalsReference(value, false)
        || zeroDot00 != twoDecimalsReference(value, true))
        std::abort();

    if (std::isfinite(value)) {
        if (numtext::hashDot00(numtext::lenient(hashDot00)) != hashDot00
            || numtext::zeroDot00(numtext::lenient(zeroDot00)) != zeroDot00)
            std::abort();
        // Fifteen digits of a double next to the largest one round past it, and read back
        // as an infinity.
        const double again = numtext::lenient(general);
        if (std::isfinite(again) && numtext::general(again) != general)
            std::abort();
    }
    return 0;
}
