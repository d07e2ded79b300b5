#include "core/quotecalc.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// The value texts of the grids as the built-in price list loads them, H 80, W 36, R 30, K 12.
QuoteInput defaultInput(int showertype)
{
    QuoteInput in;
    in.showertype = showertype;
    in.h = "80";
    in.w = "36";
    in.r = "30";
    in.k = "12";
    in.glassPrice = {"15.00", "32.00", "25.00", "20.00"};
    in.hardwarePrice = {"65.00", "20.00", "37.00", "25.00", "150.00", "95.00", "25.00"};
    in.fabricationPrice = {"25.00", "80.00", ".30", "150.00", "130.00"};
    in.otherPrice = {"10.00", "150.00"};
    return in;
}

struct ConfigurationCase {
    const char* name;
    int showertype;
    std::array<const char*, 4> glass;
    std::array<const char*, 4> hardware;
    std::array<const char*, 4> fabrication;
    std::array<const char*, 2> other;
    float glasstotal;
    float hardwaretotal;
    float fabricationtotal;
    float quotetotal;
};

TEST(QuoteCalc, DefaultPricesInEveryConfiguration)
{
    const ConfigurationCase cases[] = {
        {"door only: no channel, no corner notch", 0,
         {"300", "640", "500", "400"}, {"130", "0", "37", "25"},
         {"50", "160", "69.6000061035156", ""}, {"77.1600006103516", "150"},
         300.0f, 192.0f, 279.6000061035156f, 998.760009765625f},
        {"2-face: one channel", 1,
         {"300", "640", "500", "400"}, {"130", "20", "37", "25"},
         {"50", "160", "69.6000061035156", ""}, {"79.1600006103516", "150"},
         300.0f, 212.0f, 279.6000061035156f, 1020.760009765625f},
        {"2-face/kneewall: corner notch as typed, no kneewall deduction", 2,
         {"300", "640", "500", "400"}, {"130", "20", "37", "25"},
         {"50", "160", "69.6000061035156", "150.00"}, {"94.1600006103516", "150"},
         300.0f, 212.0f, 429.6000061035156f, 1185.760009765625f},
        {"2-face/return: return glass and polish, two channels", 3,
         {"550", "1173.33337402344", "916.666687011719", "733.333312988281"},
         {"130", "40", "37", "25"},
         {"50", "160", "102.600006103516", ""}, {"109.460000610352", "150"},
         550.0f, 232.0f, 312.6000061035156f, 1354.06005859375f},
        {"2-face/return/kneewall: return glass above the kneewall, kneewall polish", 4,
         {"512.5", "1093.33337402344", "854.166687011719", "683.333312988281"},
         {"130", "40", "37", "25"},
         {"50", "160", "97.2000045776367", "150.00"}, {"120.170001220703", "150"},
         512.5f, 232.0f, 457.20001220703125f, 1471.8699951171875f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowerPricing pricing;
        const QuoteTotals totals = quotecalc::compute(defaultInput(c.showertype), pricing);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(pricing.glass[i], c.glass[i]) << "glass " << i;
            EXPECT_EQ(pricing.hardware[i], c.hardware[i]) << "hardware " << i;
            EXPECT_EQ(pricing.fabrication[i], c.fabrication[i]) << "fabrication " << i;
        }
        EXPECT_EQ(pricing.other[0], c.other[0]);
        EXPECT_EQ(pricing.other[1], c.other[1]);
        EXPECT_EQ(totals.glasstotal, c.glasstotal);
        EXPECT_EQ(totals.hardwaretotal, c.hardwaretotal);
        EXPECT_EQ(totals.fabricationtotal, c.fabricationtotal);
        EXPECT_EQ(totals.quotetotal, c.quotetotal);
        for (int i = 4; i < 10; ++i) {
            EXPECT_EQ(pricing.glass[i], "");
            EXPECT_EQ(pricing.hardware[i], "");
            EXPECT_EQ(pricing.fabrication[i], "");
        }
        for (int i = 2; i < 10; ++i)
            EXPECT_EQ(pricing.other[i], "");
    }
}

TEST(QuoteCalc, StepsReturnTheirSubtotals)
{
    const QuoteInput in = defaultInput(4);
    ShowerPricing pricing;
    EXPECT_EQ(quotecalc::glass(in, pricing), 512.5f);
    EXPECT_EQ(quotecalc::hardware(in, pricing), 232.0f);
    EXPECT_EQ(quotecalc::fabrication(in, pricing), 457.20001220703125f);
    QuoteTotals subtotals;
    subtotals.glasstotal = 100;
    subtotals.hardwaretotal = 50;
    subtotals.fabricationtotal = 25.5f;
    // 10 percent of 175.5 plus 150 shipping.
    EXPECT_EQ(quotecalc::other(in, subtotals, pricing), 343.05f);
    EXPECT_EQ(pricing.other[0], "17.55");
}

TEST(QuoteCalc, UnusedDimensionsChangeNothing)
{
    struct Case {
        const char* name;
        int showertype;
        const char* r;
        const char* k;
    };
    const Case cases[] = {
        {"door only ignores return and kneewall", 0, "99", "70"},
        {"2-face ignores return and kneewall", 1, "99", "70"},
        {"2-face/kneewall ignores return and kneewall", 2, "99", "70"},
        {"2-face/return ignores the kneewall", 3, "30", "70"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowerPricing expected;
        const QuoteTotals expectedTotals =
            quotecalc::compute(defaultInput(c.showertype), expected);
        QuoteInput in = defaultInput(c.showertype);
        in.r = c.r;
        in.k = c.k;
        ShowerPricing pricing;
        const QuoteTotals totals = quotecalc::compute(in, pricing);
        EXPECT_EQ(pricing.glass, expected.glass);
        EXPECT_EQ(pricing.fabrication, expected.fabrication);
        EXPECT_EQ(totals.quotetotal, expectedTotals.quotetotal);
    }
}

TEST(QuoteCalc, SquareFeetUseTheExtendedConstant)
{
    // 25656.53125 square inches are 178.16514756944446 square feet; with 1/144 rounded to
    // double they would be 178.16514756944443 and the cost one single step lower.
    QuoteInput in = defaultInput(0);
    in.h = "162.25";
    in.w = "158.125";
    in.glassPrice[0] = "87.75";
    ShowerPricing pricing;
    EXPECT_EQ(quotecalc::glass(in, pricing), 15633.9921875f);
    EXPECT_EQ(pricing.glass[0], "15633.9921875");
}

TEST(QuoteCalc, HeightThatIsNotANumberCountsZero)
{
    QuoteInput in = defaultInput(0);
    in.h = "tall";
    ShowerPricing pricing;
    const QuoteTotals totals = quotecalc::compute(in, pricing);
    EXPECT_EQ(pricing.glass, (std::array<std::string, 10>{"0", "0", "0", "0"}));
    // 72 inches of polish from the width alone.
    EXPECT_EQ(pricing.fabrication[2], "21.6000003814697");
    EXPECT_EQ(totals.glasstotal, 0.0f);
    EXPECT_EQ(pricing.other[0], "42.3600006103516");
    EXPECT_EQ(totals.quotetotal, 615.9600219726562f);
}

TEST(QuoteCalc, TextsAreReadLeniently)
{
    QuoteInput in = defaultInput(0);
    in.h = " 80in";
    in.w = "36\"";
    in.glassPrice[0] = "15 dollars";
    in.otherPrice = {"10%", "$150"};
    ShowerPricing pricing;
    const QuoteTotals totals = quotecalc::compute(in, pricing);
    EXPECT_EQ(pricing.glass[0], "300");
    EXPECT_EQ(pricing.other[0], "77.1600006103516");
    EXPECT_EQ(pricing.other[1], "0");
    EXPECT_EQ(totals.quotetotal, 848.760009765625f);
}

TEST(QuoteCalc, LabourOfZeroPercent)
{
    QuoteInput in = defaultInput(0);
    in.otherPrice[0] = "0";
    ShowerPricing pricing;
    const QuoteTotals totals = quotecalc::compute(in, pricing);
    EXPECT_EQ(pricing.other[0], "0");
    EXPECT_EQ(totals.quotetotal, 921.5999755859375f);
}

TEST(QuoteCalc, LabourIsKeptInDoublePrecision)
{
    // Materials of 651.25 give 65.125 of labour, not the single value.
    QuoteInput in = defaultInput(0);
    in.glassPrice[0] = "0";
    in.hardwarePrice = {"0", "0", "0", "0", "0", "0", "0"};
    in.fabricationPrice = {"325.625", "0", "0", "0", "0"};
    ShowerPricing pricing;
    quotecalc::compute(in, pricing);
    EXPECT_EQ(pricing.fabrication[0], "651.25");
    EXPECT_EQ(pricing.other[0], "65.125");
}

TEST(QuoteCalc, NegativeGlassPrices)
{
    {
        SCOPED_TRACE("type 0 lowers the glass total, the labour and the total");
        QuoteInput in = defaultInput(0);
        in.glassPrice[0] = "-15";
        ShowerPricing pricing;
        const QuoteTotals totals = quotecalc::compute(in, pricing);
        EXPECT_EQ(pricing.glass[0], "-300");
        EXPECT_EQ(totals.glasstotal, -300.0f);
        EXPECT_EQ(pricing.other[0], "17.1600006103516");
        EXPECT_EQ(totals.quotetotal, 338.760009765625f);
    }
    {
        SCOPED_TRACE("type 0 with a return can make the labour negative");
        QuoteInput in = defaultInput(3);
        in.glassPrice[0] = "-15";
        ShowerPricing pricing;
        const QuoteTotals totals = quotecalc::compute(in, pricing);
        EXPECT_EQ(pricing.glass[0], "-550");
        EXPECT_EQ(pricing.other[0], "-0.539999389648438");
        EXPECT_EQ(totals.quotetotal, 144.0600128173828f);
    }
    {
        SCOPED_TRACE("types 1 to 3 change only their own amounts");
        QuoteInput in = defaultInput(3);
        in.glassPrice = {"15.00", "-32", "-25", "-20"};
        ShowerPricing pricing;
        const QuoteTotals totals = quotecalc::compute(in, pricing);
        EXPECT_EQ(pricing.glass[1], "-1173.33337402344");
        EXPECT_EQ(pricing.glass[2], "-916.666687011719");
        EXPECT_EQ(pricing.glass[3], "-733.333312988281");
        EXPECT_EQ(pricing.other[0], "109.460000610352");
        EXPECT_EQ(totals.quotetotal, 1354.06005859375f);
    }
}

TEST(QuoteCalc, CornerNotchKeepsTheGridTextOrIsEmptied)
{
    struct Case {
        const char* name;
        int showertype;
        const char* price;
        const char* expected;
        float fabricationtotal;
    };
    const Case cases[] = {
        {"kneewall keeps the text as typed", 2, "150", "150", 429.6000061035156f},
        {"kneewall keeps text that is not only a number", 2, "12abc", "12abc",
         291.6000061035156f},
        {"kneewall with a price that is no number adds nothing", 2, "n/a", "n/a",
         279.6000061035156f},
        {"return/kneewall keeps the text", 4, "150.00", "150.00", 457.20001220703125f},
        {"door only empties it", 0, "150.00", "", 279.6000061035156f},
        {"2-face empties it", 1, "150.00", "", 279.6000061035156f},
        {"2-face/return empties it", 3, "150.00", "", 312.6000061035156f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuoteInput in = defaultInput(c.showertype);
        in.fabricationPrice[3] = c.price;
        ShowerPricing pricing;
        pricing.fabrication[3] = "left from an earlier quote";
        EXPECT_EQ(quotecalc::fabrication(in, pricing), c.fabricationtotal);
        EXPECT_EQ(pricing.fabrication[3], c.expected);
    }
}

TEST(QuoteCalc, AbsurdSizesGiveInfinitiesWithoutFailing)
{
    {
        SCOPED_TRACE("glass beyond the single range reads back as no glass total");
        QuoteInput in = defaultInput(0);
        in.h = "1e38";
        ShowerPricing pricing;
        const QuoteTotals totals = quotecalc::compute(in, pricing);
        EXPECT_EQ(pricing.glass[0], "INF");
        EXPECT_EQ(pricing.glass[3], "INF");
        EXPECT_EQ(totals.glasstotal, 0.0f);
        EXPECT_EQ(pricing.hardware[0], "130");
        EXPECT_TRUE(std::isfinite(totals.fabricationtotal));
        EXPECT_TRUE(std::isfinite(totals.quotetotal));
    }
    {
        SCOPED_TRACE("every dimension-based amount overflows");
        QuoteInput in = defaultInput(3);
        in.h = "1e300";
        ShowerPricing pricing;
        const QuoteTotals totals = quotecalc::compute(in, pricing);
        EXPECT_EQ(pricing.glass[0], "INF");
        EXPECT_EQ(pricing.fabrication[2], "INF");
        EXPECT_EQ(totals.fabricationtotal, kInf);
        EXPECT_EQ(pricing.other[0], "INF");
        EXPECT_EQ(totals.quotetotal, kInf);
    }
    {
        SCOPED_TRACE("negative sizes overflow to minus infinity");
        QuoteInput in = defaultInput(0);
        in.w = "-1e300";
        ShowerPricing pricing;
        const QuoteTotals totals = quotecalc::compute(in, pricing);
        EXPECT_EQ(pricing.glass[0], "-INF");
        EXPECT_EQ(pricing.fabrication[2], "-INF");
        EXPECT_EQ(pricing.other[0], "-INF");
        EXPECT_EQ(totals.quotetotal, -kInf);
    }
    {
        SCOPED_TRACE("infinite height above an infinite kneewall is no number");
        QuoteInput in = defaultInput(4);
        in.h = "1e999";
        in.k = "1e999";
        ShowerPricing pricing;
        const QuoteTotals totals = quotecalc::compute(in, pricing);
        EXPECT_EQ(pricing.glass[0], "NAN");
        EXPECT_EQ(totals.glasstotal, 0.0f);
        EXPECT_EQ(pricing.fabrication[2], "INF");
        EXPECT_EQ(totals.quotetotal, kInf);
    }
    {
        SCOPED_TRACE("infinite height times zero width is no number");
        QuoteInput in = defaultInput(0);
        in.h = "1e999";
        in.w = "0";
        ShowerPricing pricing;
        const QuoteTotals totals = quotecalc::compute(in, pricing);
        EXPECT_EQ(pricing.glass[0], "NAN");
        EXPECT_EQ(pricing.fabrication[2], "INF");
        EXPECT_EQ(totals.quotetotal, kInf);
    }
    {
        SCOPED_TRACE("absurd prices");
        QuoteInput in = defaultInput(2);
        in.hardwarePrice[0] = "1e300";
        in.fabricationPrice[3] = "-1e300";
        in.otherPrice = {"1e308", "1e308"};
        ShowerPricing pricing;
        const QuoteTotals totals = quotecalc::compute(in, pricing);
        EXPECT_EQ(pricing.hardware[0], "INF");
        EXPECT_EQ(totals.hardwaretotal, kInf);
        EXPECT_EQ(totals.fabricationtotal, -kInf);
        EXPECT_TRUE(std::isnan(totals.quotetotal));
    }
}

}  // namespace
