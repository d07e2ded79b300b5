// Any bytes as the logo file: reading leaves the file as it was; the path read, saved and
// read again comes back the same.
#include "core/docsettings.h"
#include "core/numtext.h"
#include "fuzz/workfolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace docsettings;
    const workfolder::Inside inside;
    workfolder::put(kLogoFile, data, size);
    const std::string input(reinterpret_cast<const char*>(data), size);
    // A file without a token keeps this one, which is no empty text: that would come back as
    // one space, the encoded empty text decoded.
    const std::string first = loadLogoPath("/shop/logo.bmp");
    if (workfolder::get(kLogoFile) != input || numtext::cutCodePoints(first, kPathLimit) != first)
        std::abort();

    if (!saveLogoPath(first) || loadLogoPath("/other/logo.bmp") != first)
        std::abort();
    return 0;
}
