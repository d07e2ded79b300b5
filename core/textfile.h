#pragma once
// The one writer of the program's files: the whole new content in, success out.

#include <string>
#include <string_view>

namespace textfile {

// Writes `content` as the whole of the file `name` (a bare name is in the working directory),
// replacing what it held. True when all of it was written; on failure `error`, when given,
// receives the errno value of the step that failed.
bool write(const std::string& name, std::string_view content, int* error = nullptr);

}  // namespace textfile
