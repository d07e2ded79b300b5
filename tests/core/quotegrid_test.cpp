#include "core/quotegrid.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

using CellMap = std::map<std::pair<int, int>, std::string>;  // (col, row) -> text

// "Door Only", H 80, W 36 with the built-in price list, as the quote computation leaves it.
QuoteGridInput defaultInput()
{
    QuoteGridInput in;
    in.pricing.glass[0] = "300";
    in.pricing.glass[1] = "640";
    in.pricing.glass[2] = "500";
    in.pricing.glass[3] = "400";
    in.pricing.hardware[0] = "130";
    in.pricing.hardware[1] = "0";
    in.pricing.hardware[2] = "37";
    in.pricing.hardware[3] = "25";
    in.pricing.fabrication[0] = "50";
    in.pricing.fabrication[1] = "160";
    in.pricing.fabrication[2] = "69.6000061035156";
    in.pricing.fabrication[3] = "";
    in.pricing.other[0] = "77.1600006103516";
    in.pricing.other[1] = "150";
    in.quotetotal = 998.760009765625f;
    in.showertype = 0;
    in.glassNames = {"3/8 Clear (/sqft)", "3/8 Tinted (/sqft)", "3/8 Rain (/sqft)",
                     "1/2 Clear (/sqft)"};
    in.headerName = "Header (kit)";
    in.headerPrice = "150.00";
    in.wallHingePrice = "65.00";
    in.pivotHingePrice = "95.00";
    in.wallNotchPrice = "80.00";
    in.pivotNotchPrice = "130.00";
    return in;
}

CellMap defaultCells()
{
    return {
        {{0, 2}, "Glass"},        {{1, 2}, "$ 300.00"},
        {{0, 3}, "Holes"},        {{1, 3}, "$ 50.00"},
        {{0, 4}, "Wall Notches"}, {{1, 4}, "$ 160.00"},
        {{0, 5}, "Polish"},       {{1, 5}, "$ 69.60"},
        {{0, 8}, "Hinges"},       {{1, 8}, "$ 130.00"},
        {{0, 10}, "Handle"},      {{1, 10}, "$ 37.00"},
        {{0, 11}, "Sweeps"},      {{1, 11}, "$ 25.00"},
        {{0, 13}, "Labor"},       {{1, 13}, "$ 77.16"},
        {{0, 14}, "Shipping"},    {{1, 14}, "$ 150.00"},
        {{0, 16}, "Total"},       {{1, 16}, "$ 998.76"},
        {{3, 2}, "Add for:"},
        {{3, 4}, "3/8 Tinted (/sqft)"}, {{4, 4}, "$ 340.00"},
        {{3, 5}, "3/8 Rain (/sqft)"},   {{4, 5}, "$ 200.00"},
        {{3, 6}, "1/2 Clear (/sqft)"},  {{4, 6}, "$ 100.00"},
        {{3, 7}, "Header (kit)"},       {{4, 7}, "$ 150.00"},
        {{3, 9}, "Pivots"},
        {{3, 10}, "Hinges"},            {{4, 10}, "$ 60.00"},
        {{3, 11}, "Notches"},           {{4, 11}, "$ 100.00"},
    };
}

// Every cell of the grid: the listed ones hold their text, all others are empty.
void expectCells(const QuoteGridResult& result, const CellMap& expected)
{
    for (int col = 0; col < kQuoteCols; ++col) {
        for (int row = 0; row < kQuoteRows; ++row) {
            const auto it = expected.find({col, row});
            const std::string want = it == expected.end() ? std::string() : it->second;
            EXPECT_EQ(result.cells[col][row], want) << "cell (" << col << ", " << row << ")";
        }
    }
}

TEST(QuoteGrid, DefaultQuoteCellByCell)
{
    const QuoteGridResult result = quotegrid::fill(defaultInput());
    expectCells(result, defaultCells());
    EXPECT_EQ(result.pivotadd, 160.0f);
    EXPECT_EQ(result.headerprice, 150.0f);
    EXPECT_EQ(result.quotetotal, 998.760009765625f);
    EXPECT_EQ(result.totalCaption, "Total Price: $998.76");
}

TEST(QuoteGrid, ChosenOptionsAreAddedAndMarked)
{
    struct Case {
        const char* name;
        bool header;
        bool pivot;
        float total;
        const char* caption;
        const char* cell;
        const char* headerLabel;
        const char* pivotsLabel;
        const char* hingesLabel;
        const char* notchesLabel;
    };
    const Case cases[] = {
        {"no options", false, false, 998.760009765625f, "Total Price: $998.76", "$ 998.76",
         "Header (kit)", "Pivots", "Hinges", "Notches"},
        {"header", true, false, 1148.760009765625f, "Total Price: $1148.76", "$ 1148.76",
         "+Header (kit)", "Pivots", "Hinges", "Notches"},
        {"pivot hinges", false, true, 1158.760009765625f, "Total Price: $1158.76",
         "$ 1158.76", "Header (kit)", "+Pivots", "+Hinges", "+Notches"},
        {"header and pivot hinges", true, true, 1308.760009765625f, "Total Price: $1308.76",
         "$ 1308.76", "+Header (kit)", "+Pivots", "+Hinges", "+Notches"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuoteGridInput in = defaultInput();
        in.header = c.header;
        in.pivot = c.pivot;
        const QuoteGridResult result = quotegrid::fill(in);
        EXPECT_EQ(result.quotetotal, c.total);
        EXPECT_EQ(result.totalCaption, c.caption);
        EXPECT_EQ(result.cells[1][16], c.cell);
        EXPECT_EQ(result.cells[3][7], c.headerLabel);
        EXPECT_EQ(result.cells[3][9], c.pivotsLabel);
        EXPECT_EQ(result.cells[3][10], c.hingesLabel);
        EXPECT_EQ(result.cells[3][11], c.notchesLabel);
        // The adders are worked out whether or not they are chosen.
        EXPECT_EQ(result.pivotadd, 160.0f);
        EXPECT_EQ(result.headerprice, 150.0f);
        EXPECT_EQ(result.cells[4][7], "$ 150.00");
        EXPECT_EQ(result.cells[4][10], "$ 60.00");
        EXPECT_EQ(result.cells[4][11], "$ 100.00");
    }
}

TEST(QuoteGrid, FillingAgainFromTheSameQuoteAddsTheOptionsOnce)
{
    QuoteGridInput in = defaultInput();
    in.header = true;
    in.pivot = true;
    const QuoteGridResult first = quotegrid::fill(in);
    const QuoteGridResult second = quotegrid::fill(in);
    EXPECT_EQ(first.quotetotal, 1308.760009765625f);
    EXPECT_EQ(second.quotetotal, 1308.760009765625f);
    EXPECT_EQ(second.cells, first.cells);
}

TEST(QuoteGrid, PivotDifferencesDropCentsWithoutRounding)
{
    struct Case {
        const char* name;
        const char* pivotHinge;
        const char* wallHinge;
        const char* pivotNotch;
        const char* wallNotch;
        const char* hingeCell;
        const char* notchCell;
        float pivotadd;
    };
    const Case cases[] = {
        {"cents dropped from both prices", "95.50", "65.75", "130.99", "80.01", "$ 60.00",
         "$ 100.00", 160.0f},
        {"texts after the digits ignored", "95abc", "65 each", "$130", "80", "$ 60.00", "",
         -100.0f},
        // 2 x 4294967295, shown as its single value.
        {"large prices do not overflow", "2147483647", "-2147483648", "0", "0",
         "$ 8589934592.00", "", 8589934590.0f},
        {"saturated prices", "99999999999", "-99999999999", "0", "0", "$ 8589934592.00", "",
         8589934590.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuoteGridInput in = defaultInput();
        in.pivotHingePrice = c.pivotHinge;
        in.wallHingePrice = c.wallHinge;
        in.pivotNotchPrice = c.pivotNotch;
        in.wallNotchPrice = c.wallNotch;
        const QuoteGridResult result = quotegrid::fill(in);
        EXPECT_EQ(result.cells[4][10], c.hingeCell);
        EXPECT_EQ(result.cells[4][11], c.notchCell);
        EXPECT_EQ(result.pivotadd, c.pivotadd);
    }
}

TEST(QuoteGrid, NegativePivotDifferencesStillCount)
{
    QuoteGridInput in = defaultInput();
    in.pivotHingePrice = "50.00";   // 2 x (50 - 65) = -30
    in.pivotNotchPrice = "70.00";   // 2 x (70 - 80) = -20
    in.pivot = true;
    const QuoteGridResult result = quotegrid::fill(in);
    EXPECT_EQ(result.cells[4][10], "");
    EXPECT_EQ(result.cells[4][11], "");
    EXPECT_EQ(result.cells[3][10], "+Hinges");
    EXPECT_EQ(result.cells[3][11], "+Notches");
    EXPECT_EQ(result.pivotadd, -50.0f);
    EXPECT_EQ(result.quotetotal, 948.760009765625f);
    EXPECT_EQ(result.totalCaption, "Total Price: $948.76");
}

TEST(QuoteGrid, AmountsAreRoundedHalfAwayFromZero)
{
    QuoteGridInput in = defaultInput();
    in.pricing.other[0] = "65.125";
    in.pricing.other[1] = "0.004";  // positive, below half a cent
    const QuoteGridResult result = quotegrid::fill(in);
    EXPECT_EQ(result.cells[0][13], "Labor");
    EXPECT_EQ(result.cells[1][13], "$ 65.13");
    EXPECT_EQ(result.cells[0][14], "Shipping");
    EXPECT_EQ(result.cells[1][14], "$ 0.00");
}

TEST(QuoteGrid, LinesThatAreNotAboveZeroAreRemoved)
{
    struct Case {
        const char* name;
        int row;
        void (*change)(QuoteGridInput&);
    };
    const Case cases[] = {
        {"no labour", 13, [](QuoteGridInput& in) { in.pricing.other[0] = "0"; }},
        {"no shipping", 14, [](QuoteGridInput& in) { in.pricing.other[1] = "0"; }},
        {"negative glass", 2, [](QuoteGridInput& in) { in.pricing.glass[0] = "-300"; }},
        {"glass beyond the single range", 2,
         [](QuoteGridInput& in) { in.pricing.glass[0] = "INF"; }},
        {"polish that is no number", 5,
         [](QuoteGridInput& in) { in.pricing.fabrication[2] = "NAN"; }},
        {"corner notch that is not a number", 6,
         [](QuoteGridInput& in) {
             in.showertype = 2;
             in.pricing.fabrication[3] = "n/a";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuoteGridInput in = defaultInput();
        c.change(in);
        const QuoteGridResult result = quotegrid::fill(in);
        EXPECT_EQ(result.cells[0][c.row], "");
        EXPECT_EQ(result.cells[1][c.row], "");
    }
}

TEST(QuoteGrid, TotalNotAboveZeroRemovesTheTotalLineButNotTheCaption)
{
    struct Case {
        const char* name;
        float total;
        const char* caption;
        const char* label;
        const char* cell;
    };
    const Case cases[] = {
        {"zero", 0.0f, "Total Price: $.00", "", ""},
        {"one half has no leading zero in the caption", 0.5f, "Total Price: $.50", "Total",
         "$ 0.50"},
        {"negative", -5.0f, "Total Price: $-5.00", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuoteGridInput in = defaultInput();
        in.quotetotal = c.total;
        const QuoteGridResult result = quotegrid::fill(in);
        EXPECT_EQ(result.totalCaption, c.caption);
        EXPECT_EQ(result.cells[0][16], c.label);
        EXPECT_EQ(result.cells[1][16], c.cell);
        EXPECT_EQ(result.quotetotal, c.total);
    }
}

TEST(QuoteGrid, CornerNotchOnlyWithAKneewall)
{
    for (int showertype = 0; showertype < 5; ++showertype) {
        SCOPED_TRACE(showertype);
        QuoteGridInput in = defaultInput();
        in.showertype = showertype;
        in.pricing.fabrication[3] = "150.00";
        const QuoteGridResult result = quotegrid::fill(in);
        const bool kneewall = showertype == 2 || showertype == 4;
        EXPECT_EQ(result.cells[0][6], kneewall ? "Corner Notch" : "");
        EXPECT_EQ(result.cells[1][6], kneewall ? "$ 150.00" : "");
        // The third glass adder shares the row and stays either way.
        EXPECT_EQ(result.cells[3][6], "1/2 Clear (/sqft)");
        EXPECT_EQ(result.cells[4][6], "$ 100.00");
    }
}

TEST(QuoteGrid, GlassNoDearerThanTypeZeroKeepsItsNameOnly)
{
    QuoteGridInput in = defaultInput();
    in.pricing.glass[1] = "200";  // cheaper
    in.pricing.glass[2] = "300";  // same price
    in.pricing.glass[3] = "300.004";
    const QuoteGridResult result = quotegrid::fill(in);
    EXPECT_EQ(result.cells[3][4], "3/8 Tinted (/sqft)");
    EXPECT_EQ(result.cells[4][4], "");
    EXPECT_EQ(result.cells[3][5], "3/8 Rain (/sqft)");
    EXPECT_EQ(result.cells[4][5], "");
    EXPECT_EQ(result.cells[3][6], "1/2 Clear (/sqft)");
    EXPECT_EQ(result.cells[4][6], "$ 0.00");
}

TEST(QuoteGrid, HeaderPriceComesFromTheTextBeforeItIsShown)
{
    QuoteGridInput in = defaultInput();
    in.header = true;
    in.headerPrice = "-25";
    const QuoteGridResult result = quotegrid::fill(in);
    EXPECT_EQ(result.cells[3][7], "+Header (kit)");
    EXPECT_EQ(result.cells[4][7], "");
    EXPECT_EQ(result.headerprice, -25.0f);
    EXPECT_EQ(result.quotetotal, 973.760009765625f);
}

}  // namespace
