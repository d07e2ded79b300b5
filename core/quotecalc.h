#pragma once
// The quote computation: glass, hardware, fabrication, labour, shipping and the total before
// options, from the typed dimensions and the price grids' value texts, with the precision
// of each step fixed (single where a total is kept, double where the sum is formed).

#include <array>
#include <string>

// The quote's line amounts as text.
struct ShowerPricing {
    std::array<std::string, 10> glass;        // 0-3: cost of glass types 0-3
    std::array<std::string, 10> hardware;     // 0 hinges, 1 channel, 2 handle, 3 sweeps
    std::array<std::string, 10> fabrication;  // 0 holes, 1 wall notches, 2 polish, 3 corner notch
    std::array<std::string, 10> other;        // 0 labour, 1 shipping
};

struct QuoteInput {
    int showertype = 0;
    std::string h, w, r, k;                 // as typed
    std::array<std::string, 4> glassPrice;  // value column of the glass grid
    std::array<std::string, 7> hardwarePrice;
    std::array<std::string, 5> fabricationPrice;
    std::array<std::string, 2> otherPrice;  // labour percent, shipping
};

struct QuoteTotals {
    float glasstotal = 0;
    float hardwaretotal = 0;
    float fabricationtotal = 0;
    float quotetotal = 0;  // before the header and pivot adders
};

namespace quotecalc {
// Each step writes its elements of the pricing and returns its subtotal.
float glass(const QuoteInput& in, ShowerPricing& pricing);
float hardware(const QuoteInput& in, ShowerPricing& pricing);
float fabrication(const QuoteInput& in, ShowerPricing& pricing);
// Labour and shipping; returns the total from the three subtotals.
float other(const QuoteInput& in, const QuoteTotals& subtotals, ShowerPricing& pricing);
// All four steps in order.
QuoteTotals compute(const QuoteInput& in, ShowerPricing& pricing);
}  // namespace quotecalc
