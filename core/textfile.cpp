#include "core/textfile.h"

#include <cerrno>
#include <fstream>

namespace textfile {

bool write(const std::string& name, std::string_view content, int* error) {
    errno = 0;
    std::ofstream out(name, std::ios::out | std::ios::trunc | std::ios::binary);
    bool ok = out.is_open();
    if (ok) ok = !out.write(content.data(), static_cast<std::streamsize>(content.size())).flush().fail();
    const int failure = errno;
    if (out.is_open()) {
        out.close();
        ok = ok && !out.fail();
    }
    if (!ok && error) *error = failure;
    return ok;
}

}  // namespace textfile
