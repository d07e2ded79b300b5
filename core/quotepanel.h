#pragma once
// The document window's quote panel: the finish, detail and option lines filled from the main
// window's quote, and the tax and total computed from the typed rate and price.

#include <array>
#include <string>
#include <vector>

namespace quotepanel {

// What the panel reads from the main window.
struct QuotePanelInput {
    std::array<std::string, 3> glassAdders;  // quote grid column 4, rows 4 to 6, as shown there
    bool pivot = false;
    float pivotadd = 0;
    bool header = false;  // the main window's "Header" box
    float headerprice = 0;
};

struct QuotePanel {
    std::string finish;                // finish edit
    std::string price;                 // price field, until the show puts the total there
    std::vector<std::string> options;  // option list, every line checked
    std::vector<std::string> details;  // detail memo lines
    int optioncount = 0;
};

QuotePanel fill(const QuotePanelInput& in);

// The price field's text for a quote total: "#.00", never cut to the field's typing limit.
std::string priceText(float quotetotal);

struct TaxAndTotal {
    std::string tax;    // the hidden tax label
    std::string total;  // the total label
};

// Tax and total with "Add Tax" checked, from the texts of the rate and price edits.
TaxAndTotal taxAndTotal(const std::string& rateText, const std::string& priceText);

// The whole update: checked, as taxAndTotal; unchecked, the total takes the price text as
// typed and the tax label keeps `shownTax`.
TaxAndTotal updateTotal(bool addTax, const std::string& rateText, const std::string& priceText,
                        const std::string& shownTax);

}  // namespace quotepanel
