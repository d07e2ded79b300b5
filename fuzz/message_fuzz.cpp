// Any bytes as the message file, read, then written by each of its two writers and read
// again, as a print without and with "Make Default Message and Footer" does.
// The line form gives the five lines back, but for the lines the file lacked, which are
// written as "_" and so come back as one space. The whole-text form of the memo that shows
// those lines, each followed by a line break, gives them back unchanged: a line read from a
// token is never empty, and only the last lines can be missing. But it is cut at 999
// characters, and then what comes back is the start of the lines: equal up to one line that
// is cut, and nothing after it.
#include "core/docsettings.h"
#include "core/numtext.h"
#include "fuzz/workfolder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using Lines = std::array<std::string, docsettings::kMessageLines>;

bool isStartOf(const Lines& back, const Lines& lines)
{
    std::size_t i = 0;
    while (i < lines.size() && back[i] == lines[i])
        ++i;
    if (i == lines.size())
        return true;
    if (lines[i].compare(0, back[i].size(), back[i]) != 0)
        return false;
    for (++i; i < lines.size(); ++i) {
        if (!back[i].empty())
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace docsettings;
    const workfolder::Inside inside;
    workfolder::put(kMessageFile, data, size);
    const Lines first = readMessage();
    for (const std::string& line : first) {
        if (numtext::cutCodePoints(line, kLineLimit) != line)
            std::abort();
    }

    if (!writeMessageLines(first))
        std::abort();
    const Lines second = readMessage();
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (second[i] != (first[i].empty() ? " " : first[i]))
            std::abort();
    }

    std::string memoText;
    for (const std::string& line : first)
        memoText += line + '\n';
    if (!writeWholeMessage(memoText))
        std::abort();
    const Lines whole = readMessage();
    const bool fits = numtext::cutCodePoints(memoText, kMessageLimit) == memoText;
    if (fits ? whole != first : !isStartOf(whole, first))
        std::abort();
    return 0;
}
