#include "core/enclosure.h"

#include "tests/support/recordingcanvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Trace = std::vector<std::string>;

std::string move(int x, int y)
{
    return "MoveTo " + std::to_string(x) + "," + std::to_string(y);
}

std::string line(int x, int y, int penWidth = 1)
{
    return "LineTo " + std::to_string(x) + "," + std::to_string(y) + " pen black "
           + std::to_string(penWidth);
}

std::string box(const char* kind, int x1, int y1, int x2, int y2)
{
    return std::string(kind) + " " + std::to_string(x1) + "," + std::to_string(y1) + " "
           + std::to_string(x2) + "," + std::to_string(y2);
}

// Hinge blocks, handle dots and the header bar: outlined in black, filled black.
std::string rect(int x1, int y1, int x2, int y2, int penWidth = 1)
{
    return box("Rectangle", x1, y1, x2, y2) + " pen black " + std::to_string(penWidth)
           + " brush black";
}

std::string ellipse(int x1, int y1, int x2, int y2)
{
    return box("Ellipse", x1, y1, x2, y2) + " pen black 1 brush black";
}

std::string clearing(int width, int height)
{
    return box("Rectangle", 0, 0, width, height) + " pen white 1 brush white";
}

// The door outline as drawframe draws it: up the first corner's column, across, down, back.
Trace frame(int x1, int y1, int x2, int y2)
{
    return {move(x1, y1), line(x1, y2), line(x2, y2), line(x2, y1), line(x1, y1)};
}

Trace join(std::initializer_list<Trace> parts)
{
    Trace all;
    for (const Trace& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A canvas left in a state that the enclosure never sets, to show what was touched.
RecordingCanvas usedCanvas()
{
    RecordingCanvas canvas;
    canvas.Pen.Color = clRed;
    canvas.Pen.Width = 9;
    canvas.Brush.Color = clGreen;
    return canvas;
}

void expectFinalState(const TCanvas& canvas)
{
    EXPECT_EQ(canvas.Pen.Color, clBlack);
    EXPECT_EQ(canvas.Pen.Width, 1);
    EXPECT_EQ(canvas.Brush.Color, clWhite);
}

constexpr EnclosureInput doorOnly{.showertype = 0, .h = 80, .w = 36};

}  // namespace

TEST(EnclosureInches, ConvertsLenientlyTruncatesAndSaturates)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"80", 80},
        {"80.9", 80},
        {"-2.5", -2},
        {" 36in", 36},
        {"", 0},
        {"abc", 0},
        {"2147483647.9", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648.5", INT_MIN},
        {"-1e12", INT_MIN},
        {"1e999", INT_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(enclosure::inches(c.text), c.expected) << c.text;
}

struct PictureCase {
    const char* name;
    EnclosureInput in;
    int width, height;
    Trace expected;
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class EnclosurePicture : public testing::TestWithParam<PictureCase> {};

TEST_P(EnclosurePicture, DrawsEveryCallAtItsPixelsWithItsPen)
{
    const PictureCase& c = GetParam();
    RecordingCanvas canvas = usedCanvas();
    ASSERT_TRUE(enclosure::drawPicture(canvas, c.width, c.height, c.in));
    EXPECT_EQ(canvas.traceWithState(), c.expected);
    expectFinalState(canvas);
}

// Door only at s 2: X0 64, Y0 180; hinge blocks rows 160..168 and 32..40, dots rows 106..108
// and 92..93 (H2 40). At s 2 the channel pen is as thin as the thin pen.
INSTANTIATE_TEST_SUITE_P(
    Configurations, EnclosurePicture,
    testing::Values(
        PictureCase{"DoorOnlyDefault", doorOnly, 200, 200,
                    join({{clearing(200, 200)},
                          frame(64, 180, 136, 20),
                          {rect(64, 160, 68, 168), rect(64, 32, 68, 40),
                           ellipse(130, 106, 131, 108), ellipse(130, 92, 131, 93)}})},
        PictureCase{"DoorOnlyMirroredMovesHingesRightAndDotsLeft",
                    {.showertype = 0, .h = 80, .w = 36, .mirrored = true}, 200, 200,
                    join({{clearing(200, 200)},
                          frame(64, 180, 136, 20),
                          {rect(132, 160, 136, 168), rect(132, 32, 136, 40),
                           ellipse(68, 106, 70, 108), ellipse(68, 92, 70, 93)}})},
        PictureCase{"DoorOnlyHeaderBarHasTwoPixelOutline",
                    {.showertype = 0, .h = 80, .w = 36, .header = true}, 200, 200,
                    join({{clearing(200, 200)},
                          frame(64, 180, 136, 20),
                          {rect(64, 160, 68, 168), rect(64, 32, 68, 40),
                           ellipse(130, 106, 131, 108), ellipse(130, 92, 131, 93),
                           rect(64, 16, 136, 19, 2)}})},
        PictureCase{"TwoFaceChannelRunsUpTheOuterEdge",
                    {.showertype = 1, .h = 80, .w = 60}, 572, 513,
                    join({{clearing(572, 513)},
                          frame(136, 486, 266, 86),
                          {move(266, 486), line(436, 486, 3), line(436, 86, 3), line(266, 86),
                           rect(136, 436, 146, 456), rect(136, 116, 146, 136),
                           ellipse(251, 302, 254, 306), ellipse(251, 266, 254, 269)}})},
        PictureCase{"KneewallPlain", {.showertype = 2, .h = 80, .w = 60, .k = 12}, 200, 200,
                    join({{clearing(200, 200)},
                          frame(40, 180, 92, 20),
                          {move(92, 180), line(98, 180), line(98, 156), line(160, 156),
                           line(160, 20), line(92, 20),
                           rect(40, 160, 44, 168), rect(40, 32, 44, 40),
                           ellipse(86, 106, 87, 108), ellipse(86, 92, 87, 93)}})},
        PictureCase{"KneewallMirroredKeepsStepAtThreeInches",
                    {.showertype = 2, .h = 80, .w = 60, .k = 12, .mirrored = true}, 200, 200,
                    join({{clearing(200, 200)},
                          frame(108, 180, 160, 20),
                          {move(108, 180), line(46, 180), line(46, 156), line(40, 156),
                           line(40, 20), line(108, 20),
                           rect(156, 160, 160, 168), rect(156, 32, 160, 40),
                           ellipse(112, 106, 114, 108), ellipse(112, 92, 114, 93)}})},
        PictureCase{"ReturnMirroredPivotsHeaderOnDetailImage",
                    {.showertype = 3, .h = 80, .w = 60, .r = 30, .mirrored = true,
                     .pivot = true, .header = true},
                    572, 513,
                    join({{clearing(572, 513)},
                          frame(306, 486, 436, 86),
                          {move(306, 486), line(136, 486, 3), line(136, 86), line(306, 86),
                           move(136, 486), line(106, 451, 3), line(106, 51, 3), line(136, 86),
                           rect(416, 476, 431, 486), rect(416, 86, 431, 96),
                           ellipse(317, 302, 321, 306), ellipse(317, 266, 321, 269),
                           move(436, 81), line(138, 81, 7), line(108, 46, 7)}})},
        PictureCase{"ReturnKneewallPivotsHeaderAtScaleSeven",
                    {.showertype = 4, .h = 84, .w = 48, .k = 10, .r = 36, .pivot = true,
                     .header = true},
                    700, 700,
                    join({{clearing(700, 700)},
                          frame(182, 644, 364, 56),
                          {move(364, 644), line(385, 644, 5), line(385, 574, 5),
                           line(518, 574, 5), line(518, 56), line(364, 56),
                           move(518, 574), line(567, 525, 5), line(567, 7, 5), line(518, 56),
                           rect(189, 630, 210, 644), rect(189, 56, 210, 70),
                           ellipse(343, 372, 348, 378), ellipse(343, 322, 348, 327),
                           move(185, 49), line(518, 49, 10), line(563, 0, 10)}})}),
    [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

TEST(EnclosurePicture, OddSizesSitHalfAnInchOffCentre)
{
    const struct {
        const char* name;
        int h, w;
        Trace door;
    } cases[] = {
        // 37 div 2 is 18: the left end is at 100 - 36, the right end at 64 + 74.
        {"OddWidthShiftsRight", 80, 37, frame(64, 180, 138, 20)},
        // 81 div 2 is 40: the floor stays at 180, the top rises to 180 - 162.
        {"OddHeightRisesHigher", 81, 36, frame(64, 180, 136, 18)},
    };
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        ASSERT_TRUE(enclosure::drawPicture(canvas, 200, 200, {.h = c.h, .w = c.w})) << c.name;
        const Trace all = canvas.traceWithState();
        ASSERT_GE(all.size(), 6u) << c.name;
        EXPECT_EQ(Trace(all.begin() + 1, all.begin() + 6), c.door) << c.name;
    }
}

struct GuardCase {
    const char* name;
    EnclosureInput in;
    bool draws;
};

void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.name; }

class EnclosureGuards : public testing::TestWithParam<GuardCase> {};

TEST_P(EnclosureGuards, StoppedPictureLeavesCanvasUntouched)
{
    const GuardCase& c = GetParam();
    RecordingCanvas canvas = usedCanvas();
    EXPECT_EQ(enclosure::passesGuards(c.in), c.draws);
    EXPECT_EQ(enclosure::drawPicture(canvas, 200, 200, c.in), c.draws);
    if (c.draws) {
        ASSERT_FALSE(canvas.calls.empty());
        EXPECT_EQ(canvas.traceWithState().front(), clearing(200, 200));
        expectFinalState(canvas);
    } else {
        EXPECT_TRUE(canvas.calls.empty());
        EXPECT_EQ(canvas.Pen.Color, clRed);
        EXPECT_EQ(canvas.Pen.Width, 9);
        EXPECT_EQ(canvas.Brush.Color, clGreen);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, EnclosureGuards,
    testing::Values(
        GuardCase{"DoorOnlyDefaultDraws", doorOnly, true},
        GuardCase{"DoorOnlyNarrowerThan30Draws", {.showertype = 0, .h = 80, .w = 29}, true},
        GuardCase{"ZeroHeightStops", {.showertype = 0, .h = 0, .w = 36}, false},
        GuardCase{"NegativeHeightStops", {.showertype = 0, .h = -5, .w = 36}, false},
        GuardCase{"EmptyHeightStops",
                  {.showertype = 0, .h = enclosure::inches(""), .w = 36}, false},
        GuardCase{"NonNumericWidthStops",
                  {.showertype = 0, .h = 80, .w = enclosure::inches("wide")}, false},
        GuardCase{"TwoFaceWidth29Stops", {.showertype = 1, .h = 80, .w = 29}, false},
        GuardCase{"TwoFaceWidth30Draws", {.showertype = 1, .h = 80, .w = 30}, true},
        GuardCase{"KneewallWidth29Stops", {.showertype = 2, .h = 80, .w = 29, .k = 12}, false},
        GuardCase{"KneewallWidth30Draws", {.showertype = 2, .h = 80, .w = 30, .k = 12}, true},
        GuardCase{"ReturnWidth29Stops", {.showertype = 3, .h = 80, .w = 29, .r = 30}, false},
        GuardCase{"ReturnWidth30Draws", {.showertype = 3, .h = 80, .w = 30, .r = 30}, true},
        GuardCase{"ReturnKneewallWidth29Stops",
                  {.showertype = 4, .h = 80, .w = 29, .k = 12, .r = 30}, false},
        GuardCase{"ReturnKneewallWidth30Draws",
                  {.showertype = 4, .h = 80, .w = 30, .k = 12, .r = 30}, true},
        GuardCase{"KneewallWithoutKneewallStops",
                  {.showertype = 2, .h = 80, .w = 60, .k = 0}, false},
        GuardCase{"KneewallIgnoresEmptyReturn",
                  {.showertype = 2, .h = 80, .w = 60, .k = 12, .r = enclosure::inches("")},
                  true},
        GuardCase{"ReturnWithoutReturnStops", {.showertype = 3, .h = 80, .w = 60, .r = 0},
                  false},
        GuardCase{"ReturnIgnoresEmptyKneewall",
                  {.showertype = 3, .h = 80, .w = 60, .k = enclosure::inches(""), .r = 30},
                  true},
        GuardCase{"ReturnKneewallWithoutKneewallStops",
                  {.showertype = 4, .h = 80, .w = 60, .k = 0, .r = 30}, false},
        GuardCase{"ReturnKneewallWithoutReturnStops",
                  {.showertype = 4, .h = 80, .w = 60, .k = 12, .r = 0}, false},
        GuardCase{"UnknownConfigurationWidth29Stops", {.showertype = 5, .h = 80, .w = 29},
                  false},
        GuardCase{"NegativeConfigurationWidth29Stops", {.showertype = -1, .h = 80, .w = 29},
                  false}),
    [](const testing::TestParamInfo<GuardCase>& info) { return info.param.name; });

TEST(EnclosurePicture, WidthThirtyPanelTopRunsFrom26To30)
{
    RecordingCanvas canvas;
    ASSERT_TRUE(enclosure::drawPicture(canvas, 200, 200, {.showertype = 1, .h = 80, .w = 30}));
    // X0 = 100 - 15*2 = 70: x 26 is column 122, x 30 column 130.
    const Trace all = canvas.trace();
    const Trace panel(all.begin() + 6, all.begin() + 10);
    EXPECT_EQ(panel, (Trace{"MoveTo 122,180", "LineTo 130,180", "LineTo 130,20", "LineTo 122,20"}));
}

TEST(EnclosurePicture, UnknownConfigurationIsClearedAndLeftBlank)
{
    for (const int type : {5, -1, 100}) {
        RecordingCanvas canvas = usedCanvas();
        EnclosureInput in = doorOnly;
        in.showertype = type;
        in.header = true;
        EXPECT_TRUE(enclosure::drawPicture(canvas, 200, 200, in)) << type;
        EXPECT_EQ(canvas.traceWithState(), Trace{clearing(200, 200)}) << type;
        expectFinalState(canvas);
        EXPECT_TRUE(enclosure::elements(in).empty()) << type;
    }
}

TEST(EnclosurePicture, ReturnShallowerThanFiveCollapsesOntoPanelEnd)
{
    // R 4 gives R5 0: X0 40 at W 60, so the return stands on column 160 (40 when mirrored),
    // from the floor up past 7 inches to H + 7 (row 6), back to the panel's top at row 20.
    const struct {
        const char* name;
        bool mirrored;
        int column;
    } cases[] = {{"Plain", false, 160}, {"Mirrored", true, 40}};
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        ASSERT_TRUE(enclosure::drawPicture(
            canvas, 200, 200, {.showertype = 3, .h = 80, .w = 60, .r = 4, .mirrored = c.mirrored}));
        const Trace all = canvas.trace();
        ASSERT_GE(all.size(), 14u);
        const Trace ret(all.begin() + 10, all.begin() + 14);
        const std::string col = std::to_string(c.column);
        EXPECT_EQ(ret, (Trace{"MoveTo " + col + ",180", "LineTo " + col + ",166",
                              "LineTo " + col + ",6", "LineTo " + col + ",20"}))
            << c.name;
    }
}

TEST(EnclosurePens, WidthsFollowTheScale)
{
    const struct {
        int imageWidth;
        int channel, header;
    } cases[] = {
        {100, 0, 1}, {200, 1, 3}, {300, 2, 4}, {572, 3, 7}, {700, 5, 10}, {1000, 7, 15},
    };
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        const EnclosureInput in{.showertype = 4, .h = 80, .w = 60, .k = 12, .r = 30,
                                .header = true};
        ASSERT_TRUE(enclosure::drawPicture(canvas, c.imageWidth, c.imageWidth, in));
        // Door outline 5 calls, panel 6, return 4, hinges 2, dots 2, header line 3.
        ASSERT_EQ(canvas.calls.size(), 1u + 5 + 6 + 4 + 2 + 2 + 3);
        EXPECT_EQ(canvas.calls[1 + 5 + 1].pen.Width, c.channel) << c.imageWidth;
        EXPECT_EQ(canvas.calls[1 + 5 + 4].pen.Width, 1) << c.imageWidth;
        EXPECT_EQ(canvas.calls.back().pen.Width, c.header) << c.imageWidth;

        RecordingCanvas bar;
        ASSERT_TRUE(enclosure::drawPicture(bar, c.imageWidth, c.imageWidth,
                                           {.showertype = 2, .h = 80, .w = 60, .k = 12,
                                            .header = true}));
        EXPECT_EQ(bar.calls.back().kind, CanvasCall::Rectangle);
        EXPECT_EQ(bar.calls.back().pen.Width, 2) << c.imageWidth;
        EXPECT_EQ(bar.calls.back().brush.Color, clBlack);
    }
}

TEST(EnclosureFrame, DrawsUpFirstWithTheCurrentPenAndLeavesItAlone)
{
    RecordingCanvas canvas = usedCanvas();
    enclosure::drawFrame(canvas, 10, 90, 40, 20);
    EXPECT_EQ(canvas.traceWithState(),
              (Trace{move(10, 90), "LineTo 10,20 pen red 9", "LineTo 40,20 pen red 9",
                     "LineTo 40,90 pen red 9", "LineTo 10,90 pen red 9"}));
    EXPECT_EQ(canvas.Pen.Color, clRed);
    EXPECT_EQ(canvas.Pen.Width, 9);
    EXPECT_EQ(canvas.Brush.Color, clGreen);
}

// The printed box at 600 pixels per inch: left 750, bottom 3900, right 3150, so s is 24.
class EnclosureDiagram : public testing::Test {
protected:
    Trace print(const EnclosureInput& in, int left = 750, int bottom = 3900, int right = 3150)
    {
        canvas = usedCanvas();
        enclosure::drawDiagram(canvas, left, bottom, right, in);
        return canvas.traceWithState();
    }
    RecordingCanvas canvas;
};

TEST_F(EnclosureDiagram, DoorOnlyAt600PixelsPerInch)
{
    EXPECT_EQ(print(doorOnly),
              join({frame(750, 3900, 1614, 1980),
                    {rect(750, 3660, 798, 3756), rect(750, 2124, 798, 2220),
                     ellipse(1542, 3018, 1560, 3036), ellipse(1542, 2844, 1560, 2862)}}));
    expectFinalState(canvas);
}

TEST_F(EnclosureDiagram, MirroredReturnKneewallWithPivotsAndHeader)
{
    const EnclosureInput in{.showertype = 4, .h = 80, .w = 60, .k = 12, .r = 30,
                            .mirrored = true, .pivot = true, .header = true};
    EXPECT_EQ(print(in),
              join({frame(1566, 3900, 2190, 1980),
                    {move(1566, 3900), line(822, 3900, 18), line(822, 3612, 18),
                     line(750, 3612, 18), line(750, 1980), line(1566, 1980),
                     move(750, 3612), line(606, 3444, 18), line(606, 1812, 18), line(750, 1980),
                     rect(2094, 3852, 2166, 3900), rect(2094, 1980, 2166, 2028),
                     ellipse(1620, 3018, 1638, 3036), ellipse(1620, 2844, 1638, 2862),
                     move(2190, 1956), line(762, 1956, 36), line(608, 1788, 36)}}));
    expectFinalState(canvas);
}

TEST_F(EnclosureDiagram, EmptyHeightIsStillPrinted)
{
    // H 0: the outline lies on the floor row; the hinge blocks and dots keep their offsets
    // from it, so the upper hinge (y -10..-6) and the lower dot (y -4..-3.25) fall below.
    const EnclosureInput in{.showertype = 0, .h = enclosure::inches(""), .w = 36};
    EXPECT_EQ(print(in),
              join({frame(750, 3900, 1614, 3900),
                    {rect(750, 3660, 798, 3756), rect(750, 4044, 798, 4140),
                     ellipse(1542, 3978, 1560, 3996), ellipse(1542, 3804, 1560, 3822)}}));
}

TEST_F(EnclosureDiagram, NarrowMultiPanelFoldsBackAcrossTheDoor)
{
    const Trace all = print({.showertype = 1, .h = 80, .w = 20});
    ASSERT_GE(all.size(), 7u);
    // x 26 is column 1374, x 20 column 1230.
    EXPECT_EQ(all[5], move(1374, 3900));
    EXPECT_EQ(all[6], line(1230, 3900, 18));
}

TEST_F(EnclosureDiagram, WidthOf100FillsTheBoxOnlyWhenScaleDividesEvenly)
{
    const EnclosureInput wide{.showertype = 0, .h = 80, .w = 100};
    EXPECT_EQ(print(wide)[2], line(3150, 1980));
    // At 96 pixels per inch the box is 120..504 and s is 384 div 100 = 3.
    EXPECT_EQ(print(wide, 120, 624, 504)[2], line(420, 384));
}

TEST_F(EnclosureDiagram, PensAt96PixelsPerInch)
{
    const EnclosureInput in{.showertype = 4, .h = 80, .w = 60, .k = 12, .r = 30, .header = true};
    print(in, 120, 624, 504);
    ASSERT_EQ(canvas.calls.size(), 5u + 6 + 4 + 2 + 2 + 3);
    EXPECT_EQ(canvas.calls[5 + 1].pen.Width, 2);
    EXPECT_EQ(canvas.calls.back().pen.Width, 4);
}

TEST_F(EnclosureDiagram, ScaleIsHeldInSinglePrecision)
{
    // 1677721700 div 100 = 16777217, which a single-precision float holds as 16777216.
    const Trace all = print({.showertype = 0, .h = 1, .w = 1}, 0, 0, 1677721700);
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[2], line(16777216, -16777216));
}

TEST_F(EnclosureDiagram, UnknownConfigurationPrintsNothingButResetsPenAndBrush)
{
    EXPECT_TRUE(print({.showertype = 5, .h = 80, .w = 36, .header = true}).empty());
    expectFinalState(canvas);
}

TEST(EnclosureExtremes, HugeSizesClampToTheIntRange)
{
    // W = H = INT_MAX on 200 x 200: X0 = 100 - 1073741823*2 fits, the right edge does not;
    // Y0 = 100 + 1073741823*2 does not fit, the top row 2147483746 - 4294967294 does.
    RecordingCanvas canvas;
    ASSERT_TRUE(enclosure::drawPicture(canvas, 200, 200, {.h = INT_MAX, .w = INT_MAX}));
    ASSERT_GE(canvas.calls.size(), 6u);
    const Trace all = canvas.trace();
    const Trace door(all.begin() + 1, all.begin() + 6);
    EXPECT_EQ(door, (Trace{"MoveTo -2147483546," + std::to_string(INT_MAX),
                           "LineTo -2147483546,-2147483548",
                           "LineTo " + std::to_string(INT_MAX) + ",-2147483548",
                           "LineTo " + std::to_string(INT_MAX) + "," + std::to_string(INT_MAX),
                           "LineTo -2147483546," + std::to_string(INT_MAX)}));
}

TEST(EnclosureExtremes, EveryConfigurationSurvivesExtremeInputs)
{
    const int sizes[] = {INT_MIN, -1, 0, 1, 4, 29, 30, INT_MAX};
    for (int type = -1; type <= 5; ++type)
        for (const int size : sizes)
            for (const bool flag : {false, true}) {
                const EnclosureInput in{.showertype = type, .h = size, .w = size, .k = size,
                                        .r = size, .mirrored = flag, .pivot = flag,
                                        .header = true};
                RecordingCanvas screen;
                enclosure::drawPicture(screen, INT_MAX, INT_MAX, in);
                enclosure::drawPicture(screen, 700, 700, in);
                RecordingCanvas printed;
                enclosure::drawDiagram(printed, INT_MIN, INT_MAX, INT_MAX, in);
                expectFinalState(printed);
            }
}
