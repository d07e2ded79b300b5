#pragma once
// Number texts: the conversions from typed text and the formats the program shows and stores.
// Nothing here goes through the C locale, so a German desktop still reads and writes "7.5".

#include <cstdint>
#include <string>
#include <string_view>

namespace numtext {

// Longest leading decimal number after optional white space and sign: "12abc" is 12,
// ".30" is 0.3, "1,250.00" is 1, "8.25%" is 8.25. Text that does not begin with a number is 0.
// No hex, "inf" or "nan". A number too large for a double gives an infinity of its sign.
double lenient(std::string_view text);

// Optional white space and sign, then the digits up to the first other character; no digit
// first gives 0. Saturates at the 32-bit range instead of overflowing.
std::int32_t whole(std::string_view text);

// At most 15 significant digits, no trailing zeros or point, no thousands separator.
// Infinities and NaN give "INF", "-INF" and "NAN".
std::string general(double value);
// A single value is widened first, so its text shows the single's digits: 69.6f gives
// "69.5999984741211".
inline std::string general(float value) { return general(static_cast<double>(value)); }

// "#.00": two decimals rounded half away from zero on the exact binary value,
// a lone leading zero dropped (0.5 gives ".50", 0 gives ".00").
std::string hashDot00(double value);
// "0.00": the same, keeping the leading zero (0.5 gives "0.50").
std::string zeroDot00(double value);

// Cuts text to at most maxChars characters (code points), never inside one. Every text limit
// of the program's files (a price token's 99 characters, and the 251, 499, 999, 79 and 75 of
// the document's files) counts characters, not bytes: cut them all with this. A well-formed
// UTF-8 sequence is one character; any other byte (Latin-1 text, a stray or cut-off sequence)
// counts as one character of its own, so no text is ever cut inside a character it shows.
std::string cutCodePoints(std::string_view text, std::size_t maxChars);

}  // namespace numtext
