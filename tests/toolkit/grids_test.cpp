#include "toolkit/grids.h"

#include "toolkit/forms.h"
#include "toolkit/text.h"
#include "toolkit/qtcanvas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr TGridOptions priceOptions = goFixedVertLine | goFixedHorzLine | goVertLine |
                                      goHorzLine | goRangeSelect | goEditing | goTabs;
constexpr TColor gridColour = rgbColor(240, 255, 253);

// A price grid as the main window sets it up: a fixed name column in the window colour and a
// value column, 22-pixel rows, lines everywhere, editing and Tab inside; with an edit box
// beside it.
class GridTest : public ::testing::Test {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "grids_test";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<TApplication>(argc, argv);
        app->OnException = [this](const std::string& message) { exceptions.push_back(message); };
        form = new TForm(app.get());
        form->SetClientSize(400, 300);
        grid = new TStringGrid(form, form);
        grid->SetBounds(10, 10, 227, 100);
        grid->SetColCount(2);
        grid->SetFixedCols(1);
        grid->SetFixedColor(clWindow);
        grid->SetFixedRows(0);
        grid->SetRowCount(3);
        grid->SetDefaultRowHeight(22);
        grid->SetColWidth(0, 118);
        grid->SetColWidth(1, 89);
        grid->SetScrollBars(false);
        grid->SetOptions(priceOptions);
        edit = new TEdit(form, form);
        edit->SetBounds(10, 200, 100, 24);
        form->Show();
        form->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    }

    void TearDown() override {
        app.reset();
    }

    QWidget* viewport() const {
        return static_cast<QAbstractItemView*>(grid->Widget())->viewport();
    }

    // Centre of a cell: columns are their width plus the one-pixel line apart.
    QPoint centre(int col, int row) const {
        const int x = col == 0 ? 59 : 119 + 44;
        return {x, row * 23 + 11};
    }

    void click(int col, int row) const {
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, centre(col, row));
    }

    static void type(const char* text) { QTest::keyClicks(static_cast<QWidget*>(nullptr), text); }
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), k, modifiers);
    }

    QImage screen() const {
        return grid->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<TApplication> app;
    TForm* form = nullptr;
    TStringGrid* grid = nullptr;
    TEdit* edit = nullptr;
    std::vector<std::string> exceptions;
};

TEST_F(GridTest, CellsBeyondTheShownRowsAreKept) {
    grid->SetRowCount(2);
    grid->SetCell(1, 2, "0");
    grid->SetCell(0, 2, "_");
    grid->SetCell(7, 9, "far");
    EXPECT_EQ(grid->Cell(1, 2), "0");
    EXPECT_EQ(grid->Cell(0, 2), "_");
    EXPECT_EQ(grid->Cell(7, 9), "far");

    grid->SetCell(1, 1, "150.00");
    grid->SetRowCount(1);
    EXPECT_EQ(grid->Cell(1, 1), "150.00") << "shrinking the row count keeps the cells";
    grid->SetRowCount(3);
    EXPECT_EQ(grid->Cell(1, 1), "150.00");
    EXPECT_EQ(grid->Cell(1, 2), "0");
}

TEST_F(GridTest, UnsetCellsAndNegativeAddressesAreEmpty) {
    EXPECT_EQ(grid->Cell(1, 0), "");
    grid->SetCell(-1, 0, "x");
    EXPECT_EQ(grid->Cell(-1, 0), "");
    grid->SetCell(1, 0, "15.00");
    grid->SetCell(1, 0, "");
    EXPECT_EQ(grid->Cell(1, 0), "");
}

TEST_F(GridTest, ColumnWidthsAreKeptAndUnsetOnesAreTheDefault) {
    EXPECT_EQ(grid->ColWidth(0), 118);
    EXPECT_EQ(grid->ColWidth(1), 89);
    EXPECT_EQ(grid->ColWidth(4), 64);
}

// How the typed text is committed; each ends with the cell holding it.
TEST_F(GridTest, TypedTextReachesTheCellHoweverTheEditEnds) {
    const struct {
        const char* name;
        std::function<void(GridTest&)> finish;
    } cases[] = {
        {"Enter", [](GridTest&) { key(Qt::Key_Return); }},
        {"Tab", [](GridTest&) { key(Qt::Key_Tab); }},
        {"a click on another cell", [](GridTest& t) { t.click(1, 2); }},
        {"the focus leaving the grid", [](GridTest& t) { t.edit->SetFocus(); }},
    };
    for (const auto& c : cases) {
        grid->SetEnabled(true);
        grid->SetCell(1, 1, "20.00");
        click(1, 1);
        type("42");
        c.finish(*this);
        EXPECT_EQ(grid->Cell(1, 1), "42") << c.name;
        grid->SetFocus();
    }
}

TEST_F(GridTest, TheEditorOpensByTypingF2OrDoubleClick) {
    grid->SetCell(1, 0, "12");
    click(1, 0);
    type("9");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cell(1, 0), "9") << "typing replaces the text";

    key(Qt::Key_F2);
    key(Qt::Key_End);
    type("5");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cell(1, 0), "95") << "F2 edits the text";

    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, centre(1, 0));
    key(Qt::Key_End);
    type("0");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cell(1, 0), "950") << "a double click edits the text";
}

TEST_F(GridTest, EscapeGivesTheCellBackItsText) {
    grid->SetCell(1, 0, "37.00");
    click(1, 0);
    type("1");
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->Cell(1, 0), "37.00");
}

TEST_F(GridTest, OnlyValueCellsOfAnEnabledEditingGridTakeTyping) {
    const struct {
        const char* name;
        bool enabled;
        TGridOptions options;
        int col;
        bool takes;
    } cases[] = {
        {"value cell of an enabled editing grid", true, priceOptions, 1, true},
        {"disabled grid", false, priceOptions, 1, false},
        {"grid without editing", true, priceOptions & ~goEditing, 1, false},
        {"fixed name column", true, priceOptions, 0, false},
    };
    for (const auto& c : cases) {
        grid->SetOptions(c.options);
        grid->SetEnabled(c.enabled);
        grid->SetCell(0, 1, "Handle (each)");
        grid->SetCell(1, 1, "37.00");
        const std::string before = grid->Cell(c.col, 1);
        click(c.col, 1);
        type("99");
        key(Qt::Key_Return);
        EXPECT_EQ(grid->Cell(c.col, 1) == "99", c.takes) << c.name;
        if (!c.takes) {
            EXPECT_EQ(grid->Cell(c.col, 1), before) << c.name;
        }
        grid->SetEnabled(true);
        grid->SetOptions(priceOptions);
        edit->SetFocus();
    }
}

TEST_F(GridTest, ADisabledGridTakesNoFocus) {
    grid->SetEnabled(false);
    grid->SetFocus();
    EXPECT_FALSE(grid->Focused());
    grid->SetEnabled(true);
    grid->SetFocus();
    EXPECT_TRUE(grid->Focused());
}

TEST_F(GridTest, DisablingTheGridWhileEditingKeepsTheTypedText) {
    click(1, 0);
    type("65");
    grid->SetEnabled(false);
    EXPECT_EQ(grid->Cell(1, 0), "65");
    type("7");
    EXPECT_EQ(grid->Cell(1, 0), "65");
}

TEST_F(GridTest, TabMovesFromCellToCellInsideTheGridAndWraps) {
    click(1, 0);
    key(Qt::Key_Tab);
    type("1");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cell(1, 1), "1") << "past the fixed column into the next row";
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    type("2");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cell(1, 0), "2") << "from the last cell back to the first";
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    type("3");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cell(1, 2), "3") << "Shift+Tab back to the last cell";
    EXPECT_TRUE(grid->Focused());
}

TEST_F(GridTest, TabWhileEditingKeepsTheEditAndMovesOn) {
    click(1, 0);
    type("65");
    key(Qt::Key_Tab);
    type("20");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cell(1, 0), "65");
    EXPECT_EQ(grid->Cell(1, 1), "20");
    EXPECT_TRUE(grid->Focused());
}

TEST_F(GridTest, WithoutTabsTheTabKeyLeavesTheGrid) {
    grid->SetOptions(priceOptions & ~goTabs);
    click(1, 0);
    key(Qt::Key_Tab);
    EXPECT_FALSE(grid->Focused());
    EXPECT_TRUE(edit->Focused());

    click(1, 0);
    type("8");
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->Cell(1, 0), "8");
    EXPECT_TRUE(edit->Focused());
}

TEST_F(GridTest, TheCellEditorCountsAsTheGridForEnterAndExit) {
    edit->SetFocus();
    int enters = 0, exits = 0;
    grid->OnEnter = [&](TObject*) { ++enters; };
    grid->OnExit = [&](TObject*) { ++exits; };
    click(1, 0);
    type("5");
    key(Qt::Key_Return);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 0);
    type("6");
    edit->SetFocus();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(enters, 1);
}

struct DrawCall {
    int col, row;
    TRect rect;
    TGridDrawState state;
    TColor brush;
    TCanvasFont font;
};

class DrawCellTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        grid->SetColor(gridColour);
        TFont font;
        font.Name = "Arial";
        font.Height = 13;
        font.Style = fsBold;
        grid->SetFont(font);
        grid->OnDrawCell = [this](TObject* sender, int col, int row, TRect rect,
                                  TGridDrawState state) {
            EXPECT_EQ(sender, grid);
            TCanvas& canvas = grid->Canvas();
            calls.push_back({col, row, rect, state, canvas.Brush.Color, canvas.Font});
            if (draw) draw(canvas, col, row, rect);
        };
    }

    const DrawCall* call(int col, int row) const {
        for (const DrawCall& c : calls)
            if (c.col == col && c.row == row) return &c;
        return nullptr;
    }

    std::vector<DrawCall> calls;
    std::function<void(TCanvas&, int, int, const TRect&)> draw;
};

TEST_F(DrawCellTest, EveryShownCellIsDrawnByTheHandlerWithItsRectangle) {
    grid->SetEnabled(false);
    screen();
    const struct {
        const char* name;
        int col, row;
        TRect rect;
    } cases[] = {
        {"first cell", 0, 0, TRect{0, 0, 118, 22}},
        {"value column after the name column and its line", 1, 0, TRect{119, 0, 208, 22}},
        {"third row", 1, 2, TRect{119, 46, 208, 68}},
    };
    for (const auto& c : cases) {
        const DrawCall* drawn = call(c.col, c.row);
        ASSERT_NE(drawn, nullptr) << c.name;
        EXPECT_EQ(drawn->rect, c.rect) << c.name;
    }
    EXPECT_EQ(call(0, 3), nullptr) << "a row beyond the row count was drawn";
}

TEST_F(DrawCellTest, WithOnlyFixedVerticalLinesColumnsKeepTheirGapAndRowsAbut) {
    grid->SetColCount(5);
    grid->SetFixedCols(0);
    grid->SetRowCount(4);
    grid->SetDefaultRowHeight(20);
    grid->SetOptions(goFixedVertLine);
    grid->SetBorder(false);
    grid->SetColWidth(0, 114);
    grid->SetColWidth(1, 64);
    grid->SetColWidth(2, 38);
    grid->SetBounds(10, 10, 427, 200);
    grid->SetEnabled(false);
    const QImage shown = screen();
    const DrawCall* drawn = call(2, 3);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->rect, (TRect{180, 60, 218, 80}));
    // The gap after the first cell, which is the current one, shows no line and no selection.
    EXPECT_EQ(QColor(shown.pixel(114, 5)), qtColor(gridColour));
}

TEST_F(DrawCellTest, BrushHoldsTheCellsBackgroundAndFontTheGrids) {
    grid->SetEnabled(false);
    screen();
    const DrawCall* name = call(0, 1);
    const DrawCall* value = call(1, 1);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(name->brush, clWindow);
    EXPECT_EQ(name->state & gdFixed, gdFixed);
    EXPECT_EQ(value->brush, gridColour);
    EXPECT_EQ(value->state, 0u) << "a disabled grid shows no selection";
    EXPECT_EQ(value->font.Name, "Arial");
    EXPECT_EQ(value->font.Size, 10) << "13 pixels at 96 per inch";
    EXPECT_EQ(value->font.Style, static_cast<TFontStyles>(fsBold));
}

TEST_F(DrawCellTest, ChangesTheHandlerMakesToTheCanvasDontCarryToTheNextCell) {
    draw = [](TCanvas& canvas, int, int, const TRect&) {
        canvas.Font.Size = 8;
        canvas.Font.Color = clGreen;
        canvas.Brush.Color = clRed;
    };
    grid->SetEnabled(false);
    screen();
    ASSERT_GE(calls.size(), 2u);
    for (const DrawCall& c : calls) {
        EXPECT_EQ(c.font.Size, 10);
        EXPECT_NE(c.brush, clRed);
    }
}

TEST_F(DrawCellTest, WhatTheHandlerDrawsIsShown) {
    draw = [](TCanvas& canvas, int col, int, const TRect& rect) {
        canvas.Brush.Color = col == 1 ? clRed : clBlack;
        canvas.FillRect(rect);
    };
    const QImage shown = screen();
    EXPECT_EQ(shown.pixel(150, 30), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(50, 30), 0xFF000000u);
}

// A shown cell is drawn again when its text changes, and not when it is given the text it has.
TEST_F(DrawCellTest, ACellIsDrawnAgainWhenItsTextChanges) {
    grid->SetEnabled(false);
    grid->SetCell(1, 1, "12.50");
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const struct {
        const char* behaviour;
        const char* text;
        bool drawn;
    } steps[] = {
        {"the same text", "12.50", false},
        {"a new text", "13.75", true},
        {"cleared", "", true},
        {"cleared again", "", false},
        {"a text again", "0.75", true},
    };
    for (const auto& step : steps) {
        calls.clear();
        grid->SetCell(1, 1, step.text);
        QApplication::processEvents();
        EXPECT_EQ(call(1, 1) != nullptr, step.drawn) << step.behaviour;
        EXPECT_EQ(grid->Cell(1, 1), step.text) << step.behaviour;
    }
}

TEST_F(DrawCellTest, AnExceptionInTheHandlerIsShownAndPaintingGoesOn) {
    draw = [](TCanvas&, int col, int row, const TRect&) {
        if (col == 0 && row == 0) throw Exception("cell trouble");
    };
    screen();
    ASSERT_FALSE(exceptions.empty());
    EXPECT_EQ(exceptions.front(), "cell trouble");
    EXPECT_NE(call(1, 2), nullptr);
}

TEST_F(GridTest, WithoutAHandlerCellsShowTheirTextOnTheirBackground) {
    grid->SetColor(gridColour);
    grid->SetEnabled(false);
    grid->SetCell(1, 1, "WWWW");
    const QImage shown = screen();
    EXPECT_EQ(QColor(shown.pixel(60, 30)), qtColor(clWindow)) << "fixed column";
    EXPECT_EQ(QColor(shown.pixel(200, 30)), qtColor(gridColour)) << "empty part of a value cell";
    bool inked = false;
    for (int y = 23; y < 45; ++y)
        for (int x = 119; x < 160; ++x)
            if (qGray(shown.pixel(x, y)) < 100) inked = true;
    EXPECT_TRUE(inked) << "no text in the value cell";
}

TEST_F(GridTest, FixedCellsAreButtonFaceUntilAnotherColourIsSet) {
    auto* other = new TStringGrid(form, form);
    other->SetBounds(250, 10, 140, 60);
    other->SetColCount(2);
    other->SetFixedCols(1);
    other->SetFixedRows(0);
    other->SetEnabled(false);
    EXPECT_EQ(other->FixedColor(), clBtnFace);
    auto fixedPixel = [&] {
        return QColor(other->Widget()->grab().toImage().pixel(30, 30));
    };
    EXPECT_EQ(fixedPixel(), qtColor(clBtnFace));
    other->SetFixedColor(rgbColor(255, 0, 0));
    EXPECT_EQ(fixedPixel(), QColor(255, 0, 0)) << "repainted in the new colour";
    EXPECT_EQ(QColor(other->Widget()->grab().toImage().pixel(100, 30)), qtColor(clWindow)) << "normal cell";
}

}  // namespace
