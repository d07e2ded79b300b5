#pragma once
// The price list file: 38 whitespace-separated tokens, the four price grids cell by cell
// (grids in the order glass, hardware, other, fabrication; in each grid the names from the
// first row down, then the values), each space of a cell written as "_".

#include <array>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace pricefile {

constexpr const char* kFileName = "vessaring.kvd";
constexpr int kTokenCount = 38;
// A token holds at most this many characters (code points); longer ones are cut after them.
constexpr std::size_t kTokenLimit = 99;

// The grids in file order, with the rows each holds and stores.
enum Grid { kGlass, kHardware, kOther, kFabrication };
constexpr int kGridCount = 4;
constexpr std::array<int, kGridCount> kRowsHeld = {4, 7, 3, 5};

struct CellRef {
    Grid grid;
    int col;  // 0 name, 1 value
    int row;
};
// The grid cell of a file position 0..37.
CellRef cellAt(int position);

// The built-in list: 38 tokens joined by single spaces, 372 characters, no line break.
extern const std::string_view kDefaultPricing;

// Spaces become "_", then an empty text becomes "_". Tabs and line breaks become "_" as
// well: left in, they would split the token and shift every later cell of the file.
void encodeToken(std::string& token);
// "_" becomes a space, then a text of exactly one space becomes empty.
void decodeToken(std::string& token);

// Reads the 38 cell texts in file order. A read that finds no further token leaves the
// token as it was (empty at first), so a short file repeats its last token. Name cells get
// the decoded text, value cells its "#.00" form.
std::array<std::string, kTokenCount> read(std::istream& in);

// Writes every cell text encoded, each followed by one space. False when writing failed.
bool write(std::ostream& out, const std::array<std::string, kTokenCount>& cells);

// Opens kFileName for reading through `in` (working directory); when that fails, writes
// kDefaultPricing (nothing after it) through textfile::write and opens `in` again; reads the
// 38 cells; closes. `out` is only closed. Never reports.
std::array<std::string, kTokenCount> load(std::ifstream& in, std::ofstream& out);

// Writes the cells to kFileName through textfile::write, so a failed save leaves the old file
// whole; `out` is only closed. Returns empty text on success; otherwise a message for the
// user that says the pricing was not saved and why, naming the file.
std::string save(std::ofstream& out, const std::array<std::string, kTokenCount>& cells);

}  // namespace pricefile
