#include "core/quotepanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quotepanel::QuotePanelInput;
using Lines = std::vector<std::string>;

TEST(QuotePanelFill, OffersTheOtherHingeAndHeaderChoice)
{
    struct Case {
        const char* name;
        QuotePanelInput in;
        Lines options;
        Lines details;
    };
    const Case cases[] = {
        {"wall mount, no header",
         {{"$ 340.00", "$ 200.00", "$ 100.00"}, false, 80.0f, false, 150.0f},
         {"3/8\" Tinted  Add: $ 340.00", "3/8\" Rain  Add: $ 200.00",
          "1/2\" Clear  Add: $ 100.00", "Pivot Hinges  Add: $80.00", "Header  Add: $150.00"},
         {"3/8\" Clear Tempered Glass", "Wall Mount Hinges", "Installed"}},
        {"pivot with header",
         {{"$ 340.00", "$ 200.00", "$ 100.00"}, true, 80.0f, true, 150.0f},
         {"3/8\" Tinted  Add: $ 340.00", "3/8\" Rain  Add: $ 200.00",
          "1/2\" Clear  Add: $ 100.00", "Wall Mount Hinges  Subt: $80.00",
          "No Header  Subt: $150.00"},
         {"3/8\" Clear Tempered Glass", "Pivot Hinges", "Header", "Installed"}},
        {"wall mount with header",
         {{"$ 1.50", "$ 2.25", "$ 3.00"}, false, 30.0f, true, 99.5f},
         {"3/8\" Tinted  Add: $ 1.50", "3/8\" Rain  Add: $ 2.25", "1/2\" Clear  Add: $ 3.00",
          "Pivot Hinges  Add: $30.00", "No Header  Subt: $99.50"},
         {"3/8\" Clear Tempered Glass", "Wall Mount Hinges", "Header", "Installed"}},
        // Adders not above 0 leave their grid cells empty; the amounts keep their sign and
        // drop a lone leading zero.
        {"empty adders, negative pivot adder, amounts below one",
         {{"", "$ 12.00", ""}, true, -20.0f, false, 0.5f},
         {"3/8\" Tinted  Add: ", "3/8\" Rain  Add: $ 12.00", "1/2\" Clear  Add: ",
          "Wall Mount Hinges  Subt: $-20.00", "Header  Add: $.50"},
         {"3/8\" Clear Tempered Glass", "Pivot Hinges", "Installed"}},
        {"zero adders",
         {{"", "", ""}, false, 0.0f, false, 0.0f},
         {"3/8\" Tinted  Add: ", "3/8\" Rain  Add: ", "1/2\" Clear  Add: ",
          "Pivot Hinges  Add: $.00", "Header  Add: $.00"},
         {"3/8\" Clear Tempered Glass", "Wall Mount Hinges", "Installed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const quotepanel::QuotePanel panel = quotepanel::fill(c.in);
        EXPECT_EQ(panel.finish, "Brushed Nickel");
        EXPECT_EQ(panel.price, "0.00");
        EXPECT_EQ(panel.options, c.options);
        EXPECT_EQ(panel.details, c.details);
        EXPECT_EQ(panel.optioncount, 5);
    }
}

TEST(QuotePanelPrice, ShowsTheTotalWithTwoDecimalsAndNoCut)
{
    struct Case {
        float quotetotal;
        const char* text;
    };
    const Case cases[] = {
        {998.76f, "998.76"},
        {0.5f, ".50"},
        {0.0f, ".00"},
        {1250.0f, "1250.00"},
        // Longer than the seven characters the field lets the user type.
        {12345.67f, "12345.67"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quotepanel::priceText(c.quotetotal), c.text) << c.quotetotal;
}

TEST(QuotePanelTax, TaxAndTotalFromTheTypedRateAndPrice)
{
    struct Case {
        const char* name;
        const char* rate;
        const char* price;
        const char* tax;
        const char* total;
    };
    const Case cases[] = {
        {"seven and a half percent", "7.5", "100", "7.50", "107.50"},
        {"rate of 0 on a price below one", "0", ".50", ".00", ".50"},
        {"empty rate", "", "99", ".00", "99.00"},
        {"letters as rate", "abc", "99", ".00", "99.00"},
        {"rate with a percent sign", "8.25%", "200", "16.50", "216.50"},
        {"price stops at the comma", "7.5", "1,250.00", ".08", "1.08"},
        {"letters as price", "7.5", "abc", ".00", ".00"},
        // The exact product lies halfway between two singles; rounded once to extended, it
        // goes to the even one below (7.31). In double precision it would show 7.32.
        {"tax rounded through extended precision, down", "3.85", "190", "7.31", "197.32"},
        // Here the extended product goes up (7.98); double precision would give 7.97.
        {"tax rounded through extended precision, up", "6.38", "125", "7.98", "132.98"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const quotepanel::TaxAndTotal result = quotepanel::taxAndTotal(c.rate, c.price);
        EXPECT_EQ(result.tax, c.tax);
        EXPECT_EQ(result.total, c.total);
    }
}

TEST(QuotePanelTax, UncheckedCopiesThePriceAsTypedAndKeepsTheTax)
{
    struct Case {
        const char* price;
        const char* total;
    };
    const Case cases[] = {{"99", "99"}, {"99.999", "99.999"}, {"abc", "abc"}, {"", ""}};
    for (const Case& c : cases) {
        const quotepanel::TaxAndTotal result = quotepanel::updateTotal(false, "7.5", c.price, "7.50");
        EXPECT_EQ(result.total, c.total) << c.price;
        EXPECT_EQ(result.tax, "7.50") << c.price;
    }
    const quotepanel::TaxAndTotal checked = quotepanel::updateTotal(true, "7.5", "99", "1.00");
    EXPECT_EQ(checked.tax, "7.43");
    EXPECT_EQ(checked.total, "106.43");
}

}  // namespace
