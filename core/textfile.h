#pragma once
// The one writer of the program's files: the whole new content in, success out.

#include <string>
#include <string_view>

namespace textfile {

// Writes `content` as the whole of the file `name` (a bare name is in the working directory),
// replacing what it held. True when all of it was written; on failure `error`, when given,
// receives the errno value of the step that failed.
//
// The file on disk is always the old content or the new, never empty or partial: the content
// goes to a temporary file in the same folder, is synced, and is renamed over the old file.
// The new file keeps the old one's permission bits (and owner, where that can be set); a new
// file gets 0666 less the umask. A symbolic link is written through: its target is replaced
// and the link kept. A file this user may not open for writing is not replaced (the errno of
// that open), nor is a folder (EISDIR) or anything else that is not a regular file (EINVAL).
//
// A writer killed midway leaves its temporary file ".NAME.<16 hex digits>.tmp" beside the
// file; the next write of NAME removes those that no live writer holds.
bool write(const std::string& name, std::string_view content, int* error = nullptr);

}  // namespace textfile
