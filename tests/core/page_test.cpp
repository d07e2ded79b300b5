#include "core/page.h"

#include "tests/support/recordingcanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using page::PageContent;
using Trace = std::vector<std::string>;

// Fonts as the recorder describes them; its text widths are Font.Size pixels per byte.
constexpr const char* bold10 = "Arial 10 bold";
constexpr const char* bold12 = "Arial 12 bold";
constexpr const char* bold14 = "Arial 14 bold";
constexpr const char* bold16 = "Arial 16 bold";
constexpr const char* italic12 = "Arial 12 italic";

std::string text(int x, int y, const std::string& s, const std::string& font)
{
    return "TextOut " + std::to_string(x) + "," + std::to_string(y) + " \"" + s + "\" font " + font
           + " black brush white";
}

// The page's two boxes: outlined in the thin black pen, filled white.
std::string whiteBox(int x1, int y1, int x2, int y2)
{
    return "Rectangle " + std::to_string(x1) + "," + std::to_string(y1) + " "
           + std::to_string(x2) + "," + std::to_string(y2) + " pen black 1 brush white";
}

class Logo : public TGraphic {
public:
    int Width() const override { return 40; }
    int Height() const override { return 300; }
};

PageContent sample()
{
    PageContent c;
    c.title = "Estimate # 12";
    c.date = "07/04/25";
    c.height = "80";
    c.width = "60";
    c.kneewall = "12";
    c.returnDepth = "30";
    c.enclosure = {.showertype = 4, .h = 80, .w = 60, .k = 12, .r = 30};
    c.custname = "Ann Lee";
    c.jobname = "Bath 2";
    c.createdby = "Bo";
    c.company = {"Clear Glass Co", "12 Main St", "Springfield", "", ""};
    c.address = {"4 Elm Rd", "Shelbyville"};
    c.finish = "Brushed Nickel";
    c.details = {"3/8 clear", "", "Magnetic strike"};
    c.options = {{"Low Iron Glass add $ 120.00", true},
                 {"Rain Glass add $ 80.00", false},
                 {"Pivot Hinges add $ 45", true},
                 {"Header", false},
                 {"Frosted add $ 60.00", true}};
    c.optioncount = 5;
    c.price = "1234.50";
    c.tax = "101.84";
    c.total = "1336.34";
    c.addTax = true;
    c.message = {"Thank you!", "", "Valid 30 days"};
    c.footer = "Clear Glass Co - 555 0100";
    return c;
}

// A canvas left in a state the page never sets, to show what the page sets itself.
RecordingCanvas usedCanvas()
{
    RecordingCanvas canvas;
    canvas.Pen.Color = clRed;
    canvas.Pen.Width = 9;
    canvas.Brush.Color = clGreen;
    canvas.Font = {"Times", 30, fsUnderline | fsBold, clBlack};
    return canvas;
}

bool contains(const Trace& trace, const std::string& call)
{
    return std::find(trace.begin(), trace.end(), call) != trace.end();
}

TEST(PageUnits, PixelsTruncateTheExtendedProduct)
{
    struct Case {
        const char* name;
        double inches;
        int dpi;
        int expected;
    };
    const Case cases[] = {
        {"whole inch", 8, 600, 4800},
        {"quarter inch", 4.25, 600, 2550},
        {"1.9 lies below its decimal", 1.9, 600, 1139},
        {"3.8 lies below its decimal", 3.8, 600, 2279},
        {"4.6 lies below its decimal", 4.6, 600, 2759},
        {"7.35 lies below its decimal", 7.35, 600, 4409},
        {"4.49 lies above its decimal", 4.49, 600, 2694},
        {"10.3 lies above its decimal", 10.3, 600, 6180},
        {"1.9 at 300", 1.9, 300, 569},
        {"4.65 at 300", 4.65, 300, 1395},
        {"truncates toward zero", 1.9, -600, -1139},
        {"saturates high", 8, INT_MAX, INT_MAX},
        {"saturates low", 8, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(page::pixels(c.inches, c.dpi), c.expected) << c.name;
}

TEST(PageUnits, SlotsAreScaledAsOneExtendedSum)
{
    struct Case {
        const char* name;
        double a, b;
        int i, dpi, expected;
    };
    const Case cases[] = {
        {"address 0", 2.5, 0.23, 0, 600, 1500},  {"address 1", 2.5, 0.23, 1, 600, 1638},
        {"address 2", 2.5, 0.23, 2, 600, 1776},  {"address 3", 2.5, 0.23, 3, 600, 1914},
        {"address 4", 2.5, 0.23, 4, 600, 2052},  {"message 1", 9, 0.22, 1, 600, 5532},
        {"message 4", 9, 0.22, 4, 600, 5928},    {"options 4", 7.25, 0.25, 4, 600, 4950},
        // 2.5 + 0.23*2 rounded to a double first would give 147 here, 9 + 0.22*2 gives 471.
        {"address 2 at 50", 2.5, 0.23, 2, 50, 148}, {"message 2 at 50", 9, 0.22, 2, 50, 472},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page::slot(c.a, c.b, c.i, c.dpi), c.expected) << c.name;
}

TEST(PageTitleAndDate, TitleBoldThenDateRegular)
{
    RecordingCanvas canvas;
    page::printTitleAndDate(canvas, 600, 600, sample());
    EXPECT_EQ(canvas.traceWithState(), (Trace{text(2700, 300, "Estimate # 12", bold14),
                                              text(2700, 450, "07/04/25", "Arial 12")}));
}

TEST(PageDimensions, LinesFollowTheConfiguration)
{
    struct Case {
        const char* name;
        int showertype;
        int dpi;
        Trace expected;
    };
    const std::string h = "Height:  80", w = "Width:  60", k = "Kneewall Up:  12",
                      r = "Return:  30";
    const Case cases[] = {
        {"door only", 0, 600, {text(2700, 2400, h, bold12), text(2700, 2550, w, bold12)}},
        {"2-face", 1, 600, {text(2700, 2400, h, bold12), text(2700, 2550, w, bold12)}},
        {"kneewall", 2, 600,
         {text(2700, 2400, h, bold12), text(2700, 2550, w, bold12),
          text(2700, 2790, k, bold12)}},
        {"return takes the kneewall's place", 3, 600,
         {text(2700, 2400, h, bold12), text(2700, 2550, w, bold12),
          text(2700, 2790, r, bold12)}},
        {"return below the kneewall", 4, 600,
         {text(2700, 2400, h, bold12), text(2700, 2550, w, bold12),
          text(2700, 2790, k, bold12), text(2700, 2940, r, bold12)}},
        {"return below the kneewall at 300", 4, 300,
         {text(1350, 1200, h, bold12), text(1350, 1275, w, bold12),
          text(1350, 1395, k, bold12), text(1350, 1470, r, bold12)}},
        {"unknown configuration", 5, 600,
         {text(2700, 2400, h, bold12), text(2700, 2550, w, bold12)}},
    };
    for (const Case& c : cases) {
        PageContent content = sample();
        content.enclosure.showertype = c.showertype;
        RecordingCanvas canvas;
        page::printDimensions(canvas, c.dpi, c.dpi, content);
        EXPECT_EQ(canvas.traceWithState(), c.expected) << c.name;
    }
}

TEST(PageDimensions, EditTextsPrintAsTyped)
{
    PageContent content = sample();
    content.height = "80.5";
    content.width = "";
    content.enclosure.showertype = 0;
    RecordingCanvas canvas;
    page::printDimensions(canvas, 600, 600, content);
    EXPECT_EQ(canvas.trace(),
              (Trace{"TextOut 2700,2400 \"Height:  80.5\"", "TextOut 2700,2550 \"Width:  \""}));
}

TEST(PageHeader, BoxNameCompanyAddressAndJobAt600)
{
    // A foreign font, and the black-on-white pen and brush the page holds when it gets here.
    RecordingCanvas canvas = usedCanvas();
    canvas.Pen = {};
    canvas.Brush = {};
    page::printHeader(canvas, 600, 600, sample());
    // Company and address slots alternate; the memos' missing lines print as empty text.
    EXPECT_EQ(canvas.traceWithState(),
              (Trace{whiteBox(2694, 1139, 4200, 2279),
                     text(2759, 1200, "Ann Lee", bold14),
                     text(600, 1050, "Clear Glass Co", bold12),
                     text(2759, 1500, "4 Elm Rd", bold12),
                     text(600, 1200, "12 Main St", bold12),
                     text(2759, 1638, "Shelbyville", bold12),
                     text(600, 1350, "Springfield", bold12),
                     text(2759, 1776, "", bold12),
                     text(600, 1500, "", bold12),
                     text(2759, 1914, "", bold12),
                     text(600, 1650, "", bold12),
                     text(2759, 2052, "", bold12),
                     text(2700, 930, "Created By:", bold10),
                     text(2700, 780, "Job Name:", bold10),
                     text(3300, 780, "Bath 2", bold10),
                     text(3300, 930, "Bo", bold10)}));
}

TEST(PageHardware, EmptyDetailLinesLeaveTheirSlotsBlank)
{
    RecordingCanvas canvas;
    page::printHardware(canvas, 600, 600, sample());
    EXPECT_EQ(canvas.traceWithState(),
              (Trace{text(2700, 3300, "Brushed Nickel Hardware", bold10),
                     text(2700, 3450, "3/8 clear", bold10),
                     text(2700, 3750, "Magnetic strike", bold10)}));
}

TEST(PageHardware, EverySlotAndTheFinishOfAnEmptyEdit)
{
    PageContent content = sample();
    content.finish = "";
    content.details = {"a", "b", "c", "d", "e", "f", "g"};
    RecordingCanvas canvas;
    page::printHardware(canvas, 600, 600, content);
    EXPECT_EQ(canvas.trace(),
              (Trace{"TextOut 2700,3300 \" Hardware\"", "TextOut 2700,3450 \"a\"",
                     "TextOut 2700,3600 \"b\"", "TextOut 2700,3750 \"c\"",
                     "TextOut 2700,3900 \"d\"", "TextOut 2700,4050 \"e\"",
                     "TextOut 2700,4200 \"f\"", "TextOut 2700,4350 \"g\""}));
}

std::string repeat(const std::string& unit, std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += unit;
    return s;
}

TEST(PageLineLimits, LongLinesAreCutOnACharacterBoundary)
{
    // "é" is two bytes and "€" three: the limits count characters, not bytes.
    PageContent content = sample();
    content.finish = repeat("x", 75);
    content.details = {repeat("é", 80), repeat("€", 79), repeat("a", 78) + "€b"};
    content.options = {{repeat("o", 76), true}, {repeat("é", 74) + "€x", true},
                       {repeat("€", 75), true}};
    content.optioncount = 3;

    RecordingCanvas hardware;
    page::printHardware(hardware, 600, 600, content);
    ASSERT_EQ(hardware.calls.size(), 4u);
    EXPECT_EQ(hardware.calls[0].text, repeat("x", 75) + " Har");
    EXPECT_EQ(hardware.calls[1].text, repeat("é", 79));
    EXPECT_EQ(hardware.calls[2].text, repeat("€", 79));
    EXPECT_EQ(hardware.calls[3].text, repeat("a", 78) + "€");

    RecordingCanvas options;
    page::printOptions(options, 600, 600, content);
    ASSERT_EQ(options.calls.size(), 4u);
    EXPECT_EQ(options.calls[1].text, repeat("o", 75));
    EXPECT_EQ(options.calls[2].text, repeat("é", 74) + "€");
    EXPECT_EQ(options.calls[3].text, repeat("€", 75));
}

TEST(PageOptions, CheckedOptionsKeepTheSlotsOfTheirIndexInItalic)
{
    RecordingCanvas canvas;
    page::printOptions(canvas, 600, 600, sample());
    EXPECT_EQ(canvas.traceWithState(),
              (Trace{text(600, 4200, "Options:", bold12),
                     text(600, 4350, "Low Iron Glass add $ 120.00", italic12),
                     text(600, 4650, "Pivot Hinges add $ 45", italic12),
                     text(600, 4950, "Frosted add $ 60.00", italic12)}));
}

TEST(PageOptions, OnlyTheFirstOptioncountItemsPrint)
{
    struct Case {
        const char* name;
        int optioncount;
        Trace expected;
    };
    const Case cases[] = {
        {"none counted", 0, {"TextOut 600,4200 \"Options:\""}},
        {"last checked item not counted", 4,
         {"TextOut 600,4200 \"Options:\"", "TextOut 600,4350 \"Low Iron Glass add $ 120.00\"",
          "TextOut 600,4650 \"Pivot Hinges add $ 45\""}},
        {"count beyond the items", 9,
         {"TextOut 600,4200 \"Options:\"", "TextOut 600,4350 \"Low Iron Glass add $ 120.00\"",
          "TextOut 600,4650 \"Pivot Hinges add $ 45\"",
          "TextOut 600,4950 \"Frosted add $ 60.00\""}},
    };
    for (const Case& c : cases) {
        PageContent content = sample();
        content.optioncount = c.optioncount;
        RecordingCanvas canvas;
        page::printOptions(canvas, 600, 600, content);
        EXPECT_EQ(canvas.trace(), c.expected) << c.name;
    }
}

TEST(PageMessage, BoxCentredFooterAndFiveLinesInItalic)
{
    PageContent content = sample();
    content.footer = repeat("f", 100);  // 1200 pixels at 12 points
    RecordingCanvas canvas;
    page::printMessage(canvas, 600, 600, content);
    EXPECT_EQ(canvas.traceWithState(),
              (Trace{whiteBox(300, 5250, 4800, 6000), text(1800, 6180, content.footer, italic12),
                     text(600, 5400, "Thank you!", italic12), text(600, 5532, "", italic12),
                     text(600, 5664, "Valid 30 days", italic12), text(600, 5796, "", italic12),
                     text(600, 5928, "", italic12)}));
}

TEST(PageMessage, OddFooterWidthDropsTheHalfPixel)
{
    PageContent content = sample();
    content.footer = "abc";  // 36 pixels: 2400 - 18
    RecordingCanvas canvas;
    page::printMessage(canvas, 600, 600, content);
    ASSERT_GE(canvas.calls.size(), 2u);
    EXPECT_EQ(describe(canvas.calls[1]), "TextOut 2382,6180 \"abc\"");
    content.footer = "a";  // 12 pixels at 300: 1200 - 6
    canvas.clear();
    page::printMessage(canvas, 300, 300, content);
    EXPECT_EQ(describe(canvas.calls[1]), "TextOut 1194,3090 \"a\"");
}

TEST(PageTotals, PriceTaxAndTotalEndAtEightInches)
{
    RecordingCanvas canvas;
    page::printTotals(canvas, 600, 600, sample());
    // "$ 1234.50" is 9 bytes: 144 pixels at 16 points; "$ 101.84" 96 at 12 points.
    EXPECT_EQ(canvas.traceWithState(),
              (Trace{text(4656, 4409, "$ 1234.50", bold16), text(3600, 4650, "Tax:", bold12),
                     text(4704, 4650, "$ 101.84", bold12), text(3600, 4800, "Total:", bold16),
                     text(4656, 4800, "$ 1336.34", bold16)}));
}

TEST(PageTotals, WithoutAddTaxThePriceStandsAlone)
{
    PageContent content = sample();
    content.addTax = false;
    content.price = "";
    RecordingCanvas canvas;
    page::printTotals(canvas, 600, 600, content);
    EXPECT_EQ(canvas.traceWithState(), (Trace{text(4768, 4409, "$ ", bold16)}));
}

TEST(PageDiagram, FloorAtTheBoxBottomAndTheHorizontalScaleOnBothAxes)
{
    struct Case {
        const char* name;
        int dpix, dpiy;
        Trace door;  // the first two calls: the floor corner and the top of the hinge edge
    };
    const Case cases[] = {
        {"600", 600, 600, {"MoveTo 750,3900", "LineTo 750,1980"}},
        {"300, s 12", 300, 300, {"MoveTo 375,1950", "LineTo 375,990"}},
        {"96, s 3", 96, 96, {"MoveTo 120,624", "LineTo 120,384"}},
        {"twice as tall at 1200 by 600", 1200, 600, {"MoveTo 1500,3900", "LineTo 1500,60"}},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        page::printDiagram(canvas, c.dpix, c.dpiy, {.showertype = 0, .h = 80, .w = 36});
        const Trace all = canvas.trace();
        ASSERT_GE(all.size(), 2u) << c.name;
        EXPECT_EQ(Trace(all.begin(), all.begin() + 2), c.door) << c.name;
    }
}

TEST(PagePrint, DrawsThePartsInOrderAndLeavesPenAndBrush)
{
    RecordingCanvas canvas = usedCanvas();
    const Logo logo;
    page::printPage(canvas, 600, 600, sample(), &logo);
    const Trace all = canvas.trace();

    const Trace landmarks = {
        "StretchDraw 450,300 1950,900",
        "TextOut 2700,300 \"Estimate # 12\"",
        "TextOut 2700,450 \"07/04/25\"",
        "TextOut 2700,2400 \"Height:  80\"",
        "TextOut 2700,2940 \"Return:  30\"",
        "Rectangle 2694,1139 4200,2279",
        "TextOut 3300,930 \"Bo\"",
        "MoveTo 750,3900",  // the diagram's door outline
        "TextOut 2700,3300 \"Brushed Nickel Hardware\"",
        "TextOut 600,4200 \"Options:\"",
        "Rectangle 300,5250 4800,6000",
        "TextOut 4656,4409 \"$ 1234.50\"",
        "TextOut 4656,4800 \"$ 1336.34\"",
    };
    std::vector<std::ptrdiff_t> at;
    for (const std::string& call : landmarks) {
        const auto found = std::find(all.begin(), all.end(), call);
        ASSERT_NE(found, all.end()) << call;
        at.push_back(found - all.begin());
    }
    EXPECT_EQ(at.front(), 0);
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    EXPECT_EQ(at.back() + 1, static_cast<std::ptrdiff_t>(all.size()));

    // The customer box comes before the diagram and is still black on white; every text
    // has an opaque white background, also where it lies over the diagram.
    const Trace withState = canvas.traceWithState();
    EXPECT_TRUE(contains(withState, whiteBox(2694, 1139, 4200, 2279)));
    EXPECT_TRUE(contains(withState, whiteBox(300, 5250, 4800, 6000)));
    for (const CanvasCall& call : canvas.callsOf(CanvasCall::TextOut))
        EXPECT_EQ(call.brush.Color, clWhite) << call;
    EXPECT_EQ(canvas.Pen.Color, clBlack);
    EXPECT_EQ(canvas.Pen.Width, 1);
    EXPECT_EQ(canvas.Brush.Color, clWhite);
}

TEST(PagePrint, WithoutALogoTheRestIsUnchanged)
{
    const Logo logo;
    RecordingCanvas withLogo;
    page::printPage(withLogo, 600, 600, sample(), &logo);
    RecordingCanvas without;
    page::printPage(without, 600, 600, sample(), nullptr);
    const Trace all = withLogo.traceWithState();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(without.traceWithState(), Trace(all.begin() + 1, all.end()));
    EXPECT_TRUE(without.callsOf(CanvasCall::StretchDraw).empty());
}

TEST(PagePrint, At300PixelsPerInchEverythingHalves)
{
    RecordingCanvas canvas;
    const Logo logo;
    page::printPage(canvas, 300, 300, sample(), &logo);
    const Trace all = canvas.trace();
    const Trace expected = {
        "StretchDraw 225,150 975,450",
        "TextOut 1350,150 \"Estimate # 12\"",
        "TextOut 1350,225 \"07/04/25\"",
        "TextOut 1350,1200 \"Height:  80\"",
        "TextOut 1350,1395 \"Kneewall Up:  12\"",
        "Rectangle 1347,569 2100,1139",
        "TextOut 1379,600 \"Ann Lee\"",
        "TextOut 1379,1026 \"\"",
        "MoveTo 375,1950",
        "TextOut 300,2475 \"Frosted add $ 60.00\"",
        "Rectangle 150,2625 2400,3000",
        "TextOut 300,2964 \"\"",
        // 2400 less the price's 144 pixels; 7.35 in is 2204.
        "TextOut 2256,2204 \"$ 1234.50\"",
    };
    for (const std::string& call : expected) EXPECT_TRUE(contains(all, call)) << call;
}

TEST(PagePrint, ExtremeResolutionsStayInRange)
{
    for (const int dpi : {0, -600, INT_MAX, INT_MIN}) {
        RecordingCanvas canvas = usedCanvas();
        const Logo logo;
        page::printPage(canvas, dpi, dpi, sample(), &logo);
        EXPECT_EQ(canvas.Pen.Width, 1) << dpi;
        EXPECT_EQ(canvas.Brush.Color, clWhite) << dpi;
    }
    RecordingCanvas canvas;
    page::printTotals(canvas, INT_MAX, 600, sample());
    EXPECT_EQ(describe(canvas.calls.front()), "TextOut 2147483503,4409 \"$ 1234.50\"");
}

}  // namespace
