#pragma once
// The string grid: cells kept apart from the row count, owner drawing, in-cell editing.

#include <map>
#include <string>
#include <utility>

#include "toolkit/control.h"

enum : unsigned {
    goFixedVertLine = 1, goFixedHorzLine = 2, goVertLine = 4, goHorzLine = 8,
    goRangeSelect = 16, goEditing = 32, goTabs = 64
};
using TGridOptions = unsigned;
enum : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;
using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;

class TStringGrid : public TWinControl {
public:
    TStringGrid(TComponent* owner, TWinControl* parent);
    ~TStringGrid() override;

    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    void SetRowCount(int count);
    void SetFixedCols(int count);  // fixed cells can be neither selected nor edited
    void SetFixedRows(int count);
    // The background of the fixed cells; the button face unless set.
    void SetFixedColor(TColor color);
    TColor FixedColor() const;
    void SetDefaultRowHeight(int height);
    void SetColWidth(int col, int width);
    int ColWidth(int col) const;
    void SetOptions(TGridOptions options);
    TGridOptions Options() const;
    void SetScrollBars(bool shown);
    void SetBorder(bool border);

    // Cells beyond the shown rows and columns are kept like any other.
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);

    // When set, paints every cell; the handler draws on Canvas(), whose brush holds the
    // cell's background and whose font is the grid's.
    TDrawCellEvent OnDrawCell;
    TCanvas& Canvas();

private:
    struct Impl;
    std::unique_ptr<Impl> grid_;
};
