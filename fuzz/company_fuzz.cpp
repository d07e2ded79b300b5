// Any bytes as the company file, read, written and read again: the second reading gives the
// first, but for the lines the file lacked, which are written as "_" and so come back as one
// space, as an empty line does (and so a third reading would give the second).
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
    workfolder::put(kCompanyFile, data, size);
    const Company first = readCompany();
    for (const std::string& line : first.lines) {
        if (numtext::cutCodePoints(line, kLineLimit) != line)
            std::abort();
    }

    if (!writeCompany(first))
        std::abort();
    const Company second = readCompany();
    for (int i = 0; i < kCompanyLines; ++i) {
        const std::string& line = first.lines[static_cast<std::size_t>(i)];
        if (second.lines[static_cast<std::size_t>(i)] != (line.empty() ? " " : line))
            std::abort();
    }
    if (second.copies != first.copies)
        std::abort();
    return 0;
}
