// Any bytes read as a price file, saved, and read again: the second reading gives the same
// cells as the first, the saved text is 38 tokens each followed by one space.
#include "core/pricefile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

bool isValue(int position)
{
    return pricefile::cellAt(position).col == 1;
}

// The two value cells a file cannot carry, by the reading rules: an infinity shows as "INF",
// which reads back as no number; and a number of 1e97 or more, whose two-decimal text is cut
// at the token limit when saved.
bool carried(int position, const std::string& cell)
{
    if (!isValue(position))
        return true;
    return cell != "INF" && cell != "-INF" && cell.size() <= pricefile::kTokenLimit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    const auto first = pricefile::read(file);

    std::ostringstream out;
    if (!pricefile::write(out, first))
        std::abort();
    const std::string saved = out.str();
    int spaces = 0;
    for (char c : saved) {
        if (c == ' ')
            ++spaces;
        else if (c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r')
            std::abort();
    }
    if (spaces != pricefile::kTokenCount || saved.back() != ' ' || saved.find("  ") != std::string::npos
        || saved.front() == ' ')
        std::abort();

    std::istringstream again(saved);
    const auto second = pricefile::read(again);
    for (int p = 0; p < pricefile::kTokenCount; ++p) {
        if (carried(p, first[p]) && second[p] != first[p])
            std::abort();
    }
    return 0;
}
