#include "core/quotegrid.h"

#include "core/numtext.h"

#include <cstdint>

namespace quotegrid {

namespace {

float single(double value)
{
    return static_cast<float>(value);
}

// Twice the difference of the whole-dollar parts; 64 bits hold it for any 32-bit inputs.
std::string wholeDifference(const std::string& pivotPrice, const std::string& wallPrice)
{
    const std::int64_t difference = std::int64_t(numtext::whole(pivotPrice))
                                    - std::int64_t(numtext::whole(wallPrice));
    return std::to_string(2 * difference);
}

// Shows a positive amount as money and reports whether it did.
bool showAmount(std::string& cell)
{
    const float amount = single(numtext::lenient(cell));
    if (amount > 0) {
        cell = "$ " + numtext::zeroDot00(amount);
        return true;
    }
    cell.clear();
    return false;
}

}  // namespace

QuoteGridResult fill(const QuoteGridInput& in)
{
    QuoteGridResult out;
    auto& cells = out.cells;
    const ShowerPricing& pricing = in.pricing;

    auto line = [&](int row, const char* label, const std::string& amount) {
        cells[0][row] = label;
        cells[1][row] = amount;
    };
    line(2, "Glass", pricing.glass[0]);
    line(3, "Holes", pricing.fabrication[0]);
    line(4, "Wall Notches", pricing.fabrication[1]);
    line(5, "Polish", pricing.fabrication[2]);
    if (in.showertype == 2 || in.showertype == 4)
        line(6, "Corner Notch", pricing.fabrication[3]);
    line(8, "Hinges", pricing.hardware[0]);
    line(9, "Channel", pricing.hardware[1]);
    line(10, "Handle", pricing.hardware[2]);
    line(11, "Sweeps", pricing.hardware[3]);
    line(13, "Labor", pricing.other[0]);
    line(14, "Shipping", pricing.other[1]);
    cells[0][16] = "Total";

    cells[3][2] = "Add for:";
    const double baseGlass = numtext::lenient(pricing.glass[0]);
    for (int i = 1; i <= 3; ++i) {
        cells[3][i + 3] = in.glassNames[i];
        cells[4][i + 3] = numtext::general(numtext::lenient(pricing.glass[i]) - baseGlass);
    }

    cells[3][7] = in.header ? "+" + in.headerName : in.headerName;
    cells[4][7] = in.headerPrice;
    out.headerprice = single(numtext::lenient(cells[4][7]));

    cells[3][9] = in.pivot ? "+Pivots" : "Pivots";
    cells[3][10] = in.pivot ? "+Hinges" : "Hinges";
    cells[3][11] = in.pivot ? "+Notches" : "Notches";
    cells[4][10] = wholeDifference(in.pivotHingePrice, in.wallHingePrice);
    cells[4][11] = wholeDifference(in.pivotNotchPrice, in.wallNotchPrice);
    out.pivotadd = single(numtext::lenient(cells[4][10]) + numtext::lenient(cells[4][11]));

    out.quotetotal = in.quotetotal;
    if (in.header)
        out.quotetotal = single(double(out.quotetotal) + out.headerprice);
    if (in.pivot)
        out.quotetotal = single(double(out.quotetotal) + out.pivotadd);

    out.totalCaption = "Total Price: $" + numtext::hashDot00(out.quotetotal);
    cells[1][16] = numtext::general(out.quotetotal);

    for (int row = 0; row < kQuoteRows; ++row) {
        if (!showAmount(cells[1][row]))
            cells[0][row].clear();
    }
    for (int row = 0; row < kQuoteRows; ++row)
        showAmount(cells[4][row]);
    return out;
}

}  // namespace quotegrid
