// Any bytes as the tax-rate file, read as the show does, then printed and shown again in a
// loop. What the edit shows is always a "#.00" text. The file keeps six significant digits
// of the rate, so a rate shown with at most six comes back unchanged; a longer one comes back
// rounded to six, and from then on the shown rate and the file stay as they are.
#include "core/docsettings.h"
#include "fuzz/workfolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// An optional minus, digits without a leading zero, a point and two digits.
bool isHashDot00(const std::string& text)
{
    std::size_t p = text.rfind('.');
    if (p == std::string::npos || text.size() - p != 3 || !isDigit(text[p + 1])
        || !isDigit(text[p + 2]))
        return false;
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (p > start && text[start] == '0')
        return false;
    for (std::size_t i = start; i < p; ++i) {
        if (!isDigit(text[i]))
            return false;
    }
    return true;
}

std::size_t significantDigits(const std::string& text)
{
    std::string digits;
    for (char c : text) {
        if (isDigit(c))
            digits += c;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0;
    return digits.find_last_not_of('0') - first + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace docsettings;
    const workfolder::Inside inside;
    workfolder::put(kTaxFile, data, size);
    const std::string shown = readTaxRate("6.5");
    if (!isHashDot00(shown))
        std::abort();

    if (!writeTaxRate(shown))
        std::abort();
    const std::string written = workfolder::get(kTaxFile);
    const std::string again = readTaxRate("99");
    if (!isHashDot00(again) || (significantDigits(shown) <= 6 && again != shown))
        std::abort();

    if (!writeTaxRate(again) || workfolder::get(kTaxFile) != written
        || readTaxRate("99") != again)
        std::abort();
    return 0;
}
