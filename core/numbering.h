#pragma once
// Document numbering: one counter file per document type holding the last number used.
// Numbers are 64-bit whole numbers.

#include <cstddef>
#include <optional>
#include <string>

namespace numbering {

// The counter token is read through a buffer of this many characters.
constexpr std::size_t kTokenLimit = 79;

// 1 "invoice.num", 2 "estimate.num", 3 "worder.num"; nullptr for any other type.
const char* counterFile(int type);

// The stored number + 1 as decimal text; "1" when the file can't be opened or holds no
// number. At the largest 64-bit number the next one stays there.
std::string nextNumber(int type);

// Stores the text unchanged as the last number used. False for an unknown type or a
// failed write.
bool saveNumber(const std::string& text, int type);

// What a typed next number stores: its whole number n - 1, or nothing when n is 0 or less.
std::optional<std::string> nextNumberToStore(const std::string& editText);

}  // namespace numbering
