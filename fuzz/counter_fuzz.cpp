// Any bytes as a counter file, against the C library's strtoll in base 10 on its first token
// as the 79-character buffer holds it (strtoll saturates at the 64-bit range, as the counter
// does): the next number is that number + 1, and stays at the largest one. Storing the next
// number makes the one after it next; and the same bytes typed as a next number, when their
// number is above 0, become the next number.
#include "core/numbering.h"
#include "fuzz/workfolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr long long kLargest = std::numeric_limits<long long>::max();

std::string after(long long last)
{
    return std::to_string(last == kLargest ? last : last + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const workfolder::Inside inside;
    const int type = 1 + static_cast<int>(size % 3);
    const char* name = numbering::counterFile(type);
    workfolder::put(name, data, size);
    const std::string input(reinterpret_cast<const char*>(data), size);

    const char* separators = " \t\n\v\f\r";
    const std::size_t start = input.find_first_not_of(separators);
    std::string token;
    if (start != std::string::npos)
        token = input.substr(start, input.find_first_of(separators, start) - start);
    // The number's sign and digits are one byte each, so the buffer holds their first 79.
    const std::string kept = token.substr(0, numbering::kTokenLimit);
    const long long last = std::strtoll(kept.c_str(), nullptr, 10);
    const std::string next = numbering::nextNumber(type);
    if (next != after(last))
        std::abort();

    if (!numbering::saveNumber(next, type) || workfolder::get(name) != next
        || numbering::nextNumber(type) != after(std::strtoll(next.c_str(), nullptr, 10)))
        std::abort();

    const long long typed = std::strtoll(input.c_str(), nullptr, 10);
    const auto stored = numbering::nextNumberToStore(input);
    if (typed <= 0) {
        if (stored)
            std::abort();
    } else if (!stored || !numbering::saveNumber(*stored, type)
               || numbering::nextNumber(type) != std::to_string(typed)) {
        std::abort();
    }
    return 0;
}
