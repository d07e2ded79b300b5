#pragma once
// The itemised quote: the quote grid's cells, the adders and the total with chosen options.

#include <array>
#include <string>

#include "core/quotecalc.h"

constexpr int kQuoteCols = 5;
constexpr int kQuoteRows = 17;

struct QuoteGridInput {
    ShowerPricing pricing;
    float quotetotal = 0;  // the total before options
    int showertype = 0;
    std::array<std::string, 4> glassNames;  // name column of the glass grid
    std::string headerName, headerPrice;    // hardware grid row 4
    std::string wallHingePrice;             // hardware grid row 0
    std::string pivotHingePrice;            // hardware grid row 5
    std::string wallNotchPrice;             // fabrication grid row 1
    std::string pivotNotchPrice;            // fabrication grid row 4
    bool header = false;
    bool pivot = false;
};

struct QuoteGridResult {
    std::array<std::array<std::string, kQuoteRows>, kQuoteCols> cells;  // cells[col][row]
    float quotetotal = 0;  // with the chosen adders
    float pivotadd = 0;
    float headerprice = 0;
    std::string totalCaption;  // "Total Price: $" and the total
};

namespace quotegrid {
QuoteGridResult fill(const QuoteGridInput& in);
}
