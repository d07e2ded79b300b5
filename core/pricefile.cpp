#include "core/pricefile.h"

#include "core/numtext.h"
#include "core/textfile.h"

#include <sstream>
#include <system_error>

namespace pricefile {

namespace {

constexpr std::array<int, kGridCount> kFirstPosition = {0, 8, 22, 28};

bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the next whitespace-delimited token into `token`, cut to kTokenLimit characters; the
// rest of a longer token is skipped. When no token is left, `token` keeps its old text.
bool readToken(std::istream& in, std::string& token)
{
    std::istream::int_type c = in.get();
    while (c != std::istream::traits_type::eof() && isSeparator(static_cast<char>(c)))
        c = in.get();
    if (c == std::istream::traits_type::eof())
        return false;

    // No character is longer than four bytes, so this many hold the characters kept.
    constexpr std::size_t kept = 4 * kTokenLimit;
    std::string text;
    while (c != std::istream::traits_type::eof() && !isSeparator(static_cast<char>(c))) {
        if (text.size() < kept)
            text += static_cast<char>(c);
        c = in.get();
    }
    token = numtext::cutCodePoints(text, kTokenLimit);
    return true;
}

std::string errnoText(int error)
{
    if (error == 0)
        return std::string();
    return " (" + std::generic_category().message(error) + ")";
}

std::string notSaved(const std::string& why, int error)
{
    return std::string("The pricing was not saved: ") + why + errnoText(error) + ".";
}

}  // namespace

CellRef cellAt(int position)
{
    int grid = kGridCount - 1;
    while (grid > 0 && position < kFirstPosition[grid])
        --grid;
    const int rows = kRowsHeld[grid];
    const int offset = position - kFirstPosition[grid];
    return CellRef{static_cast<Grid>(grid), offset / rows, offset % rows};
}

const std::string_view kDefaultPricing =
    "3/8_Clear_(/sqft) 3/8_Tinted_(/sqft) 3/8_Rain_(/sqft) 1/2_Clear_(/sqft) "
    "15 32 25 20 "
    "Wall_Hinge_(each) Channel_(8'_length) Handle_(each) Sweeps_(set) Header_(kit) "
    "Pivot_Hinge_(each) Clips_(each) "
    "65 20 37 25 150 95 25 "
    "Labor_(%_of_Materials) Shipping_(price) _ "
    "10 150 0 "
    "Hole_Drilled_(each) Wall_Notch_(each) Polish_(LI) Corner_Notch_(each) "
    "Pivot_Notch_(each) "
    "25 80 .3 150 130";

void encodeToken(std::string& token)
{
    for (char& c : token) {
        if (isSeparator(c))
            c = '_';
    }
    if (token.empty())
        token = "_";
}

void decodeToken(std::string& token)
{
    for (char& c : token) {
        if (c == '_')
            c = ' ';
    }
    if (token == " ")
        token.clear();
}

std::array<std::string, kTokenCount> read(std::istream& in)
{
    std::array<std::string, kTokenCount> cells;
    std::string token;
    for (int position = 0; position < kTokenCount; ++position) {
        readToken(in, token);
        decodeToken(token);
        if (cellAt(position).col == 0)
            cells[position] = token;
        else
            cells[position] = numtext::hashDot00(numtext::lenient(token));
    }
    return cells;
}

bool write(std::ostream& out, const std::array<std::string, kTokenCount>& cells)
{
    for (const std::string& cell : cells) {
        std::string token = numtext::cutCodePoints(cell, kTokenLimit);
        encodeToken(token);
        out << token << ' ';
    }
    return !out.fail();
}

std::array<std::string, kTokenCount> load(std::ifstream& in, std::ofstream& out)
{
    if (in.is_open())
        in.close();
    in.open(kFileName, std::ios::in);
    if (!in.is_open()) {
        if (out.is_open())
            out.close();
        textfile::write(kFileName, kDefaultPricing);
        in.open(kFileName, std::ios::in);
    }
    std::array<std::string, kTokenCount> cells = read(in);
    in.close();
    return cells;
}

std::string save(std::ofstream& out, const std::array<std::string, kTokenCount>& cells)
{
    if (out.is_open())
        out.close();
    std::ostringstream content;
    write(content, cells);
    int error = 0;
    if (!textfile::write(kFileName, content.str(), &error))
        return notSaved(std::string("\"") + kFileName + "\" could not be written", error);
    return std::string();
}

}  // namespace pricefile
