#include "core/quotepanel.h"

#include "core/numtext.h"

namespace quotepanel {

QuotePanel fill(const QuotePanelInput& in)
{
    QuotePanel panel;
    panel.finish = "Brushed Nickel";
    panel.price = "0.00";

    // The grid texts already begin with "$ " (or are empty for an adder not above 0).
    panel.options = {
        "3/8\" Tinted  Add: " + in.glassAdders[0],
        "3/8\" Rain  Add: " + in.glassAdders[1],
        "1/2\" Clear  Add: " + in.glassAdders[2],
    };
    panel.optioncount = 3;
    panel.details.push_back("3/8\" Clear Tempered Glass");

    // The hinge and header options offer the other choice, at the same adder either way.
    const std::string pivotAmount = numtext::hashDot00(in.pivotadd);
    if (in.pivot) {
        panel.details.push_back("Pivot Hinges");
        panel.options.push_back("Wall Mount Hinges  Subt: $" + pivotAmount);
    } else {
        panel.details.push_back("Wall Mount Hinges");
        panel.options.push_back("Pivot Hinges  Add: $" + pivotAmount);
    }
    ++panel.optioncount;

    const std::string headerAmount = numtext::hashDot00(in.headerprice);
    if (in.header) {
        panel.details.push_back("Header");
        panel.options.push_back("No Header  Subt: $" + headerAmount);
    } else {
        panel.options.push_back("Header  Add: $" + headerAmount);
    }
    ++panel.optioncount;

    panel.details.push_back("Installed");
    return panel;
}

std::string priceText(float quotetotal)
{
    return numtext::hashDot00(quotetotal);
}

TaxAndTotal taxAndTotal(const std::string& rateText, const std::string& priceText)
{
    const float rate = static_cast<float>(numtext::lenient(rateText));
    const float price = static_cast<float>(numtext::lenient(priceText));
    // 0.01 is the extended value nearest to it; both products are formed in extended precision
    // and only their result is rounded to single.
    const float tax = static_cast<float>((0.01L * static_cast<long double>(rate)) *
                                         static_cast<long double>(price));
    const float total = price + tax;
    return TaxAndTotal{numtext::hashDot00(tax), numtext::hashDot00(total)};
}

TaxAndTotal updateTotal(bool addTax, const std::string& rateText, const std::string& priceText,
                        const std::string& shownTax)
{
    if (addTax)
        return taxAndTotal(rateText, priceText);
    return TaxAndTotal{shownTax, priceText};
}

}  // namespace quotepanel
