// Any bytes as the footer file, read, written and read again: the second reading gives the
// first, but for no footer at all, which is written as "_" and so comes back as one space.
// The same bytes as the hints file switch the hints off, whatever they are: only the file's
// presence counts.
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
    workfolder::put(kFooterFile, data, size);
    const std::string first = readFooter();
    if (numtext::cutCodePoints(first, kLineLimit) != first)
        std::abort();

    if (!writeFooter(first) || readFooter() != (first.empty() ? " " : first))
        std::abort();

    workfolder::put(kHintsFile, data, size);
    if (!hintsHidden())
        std::abort();
    removeHintsFile();
    if (hintsHidden())
        std::abort();
    return 0;
}
