// The whole-number conversion against the C library's strtoll in base 10 (same white space,
// sign and digits; it saturates at the 64-bit range), clamped to the 32-bit range.
#include "core/numtext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    long long reference = std::strtoll(text.c_str(), nullptr, 10);
    if (reference > std::numeric_limits<std::int32_t>::max())
        reference = std::numeric_limits<std::int32_t>::max();
    if (reference < std::numeric_limits<std::int32_t>::min())
        reference = std::numeric_limits<std::int32_t>::min();
    if (numtext::whole(text) != reference)
        std::abort();
    return 0;
}
