#include "toolkit/grids.h"

#include "toolkit/qtcanvas.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>

namespace {

constexpr int defaultColWidth = 64;
constexpr int defaultRowHeight = 24;
constexpr TGridOptions defaultOptions =
    goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
constexpr TColor clHighlight = clSystemFlag | 13;
constexpr TColor clHighlightText = clSystemFlag | 14;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clGray = 0x808080;
// Text of a cell drawn without a handler sits this far in from the cell's top-left corner.
constexpr int textMargin = 2;

QString qtText(const std::string& text) { return QString::fromStdString(text); }

QWidget* qtParent(TWinControl* parent) { return parent ? parent->Widget() : nullptr; }

class GridView;

struct GridState {
    TStringGrid* owner;
    GridView* view;
    QAbstractTableModel* model = nullptr;
    QStyledItemDelegate* delegate = nullptr;

    int colCount = 5;
    int rowCount = 5;
    int fixedCols = 1;
    int fixedRows = 1;
    TColor fixedColor = clBtnFace;
    int rowHeight = defaultRowHeight;
    std::map<int, int> colWidths;
    TGridOptions options = defaultOptions;
    std::map<std::pair<int, int>, std::string> cells;
    QtCanvas canvas;

    GridState(TStringGrid* grid, GridView* gridView);
    ~GridState();

    bool fixed(int col, int row) const { return col < fixedCols || row < fixedRows; }
    bool editable(int col, int row) const {
        return (options & goEditing) && !fixed(col, row);
    }
    // One pixel between columns (rows) while any vertical (horizontal) line option is on,
    // drawn as a line only where the option for that kind of cell is on.
    int vertLineWidth() const { return (options & (goFixedVertLine | goVertLine)) ? 1 : 0; }
    int horzLineWidth() const { return (options & (goFixedHorzLine | goHorzLine)) ? 1 : 0; }
    int colWidth(int col) const {
        auto it = colWidths.find(col);
        return it == colWidths.end() ? defaultColWidth : it->second;
    }
    std::string cell(int col, int row) const {
        auto it = cells.find({col, row});
        return it == cells.end() ? std::string() : it->second;
    }
    TColor background() const {
        const TColor color = owner->Color();
        return color == clDefault ? clWindow : color;
    }
    TCanvasFont font() const {
        const TFont& control = owner->Font();
        TCanvasFont result;
        result.Name = control.Name;
        // The control's height is in pixels at 96 per inch.
        result.Size = control.Height > 0 ? (control.Height * 72 + 48) / 96 : 10;
        result.Style = control.Style;
        result.Color = control.Color;
        return result;
    }

    void resetModel();
    void layoutSections();
    void selectFirstCell();
    void updateViewSettings();
};

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(GridState& grid) : grid_(grid) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : grid_.rowCount;
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : grid_.colCount;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
        return qtText(grid_.cell(index.column(), index.row()));
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole) return false;
        if (!grid_.editable(index.column(), index.row())) return false;
        grid_.owner->SetCell(index.column(), index.row(), value.toString().toStdString());
        return true;
    }
    // Fixed cells are neither selectable nor editable, so the view never makes them current.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid() || grid_.fixed(index.column(), index.row())) return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (grid_.options & goEditing) flags |= Qt::ItemIsEditable;
        return flags;
    }
    void reset() {
        beginResetModel();
        endResetModel();
    }
    void cellChanged(int col, int row) {
        const QModelIndex changed = index(row, col);
        emit dataChanged(changed, changed);
    }

private:
    GridState& grid_;
};

class GridView : public QTableView {
public:
    explicit GridView(QWidget* parent) : QTableView(parent) {}

    GridState* grid = nullptr;
    QPointer<QLineEdit> editor;

    void CloseEditor() {
        if (!editor || state() != QAbstractItemView::EditingState) return;
        QLineEdit* open = editor;
        commitData(open);
        closeEditor(open, QAbstractItemDelegate::NoHint);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (grid) {
            QPainter painter(viewport());
            painter.fillRect(viewport()->rect(), qtColor(grid->background()));
        }
        QTableView::paintEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
        if (tab && grid && (grid->options & goTabs) && !(event->modifiers() & Qt::AltModifier)) {
            moveByTab(event->key() == Qt::Key_Tab);
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }

    // Tab in the cell editor: the edit is kept and, with goTabs, the next cell becomes
    // current without opening its editor; without goTabs the focus leaves the grid.
    void closeEditor(QWidget* closing, QAbstractItemDelegate::EndEditHint hint) override {
        if (closing == editor) editor = nullptr;
        const bool next = hint == QAbstractItemDelegate::EditNextItem;
        const bool previous = hint == QAbstractItemDelegate::EditPreviousItem;
        if (!next && !previous) {
            QTableView::closeEditor(closing, hint);
            return;
        }
        QTableView::closeEditor(closing, QAbstractItemDelegate::NoHint);
        if (grid && (grid->options & goTabs))
            moveByTab(next);
        else
            QAbstractScrollArea::focusNextPrevChild(next);
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::EnabledChange && !isEnabled()) CloseEditor();
        QTableView::changeEvent(event);
        if (event->type() == QEvent::EnabledChange) viewport()->update();
    }

    void focusInEvent(QFocusEvent* event) override {
        QTableView::focusInEvent(event);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QTableView::focusOutEvent(event);
        viewport()->update();
    }

private:
    // Cell to cell along the rows, wrapping from the last cell to the first.
    void moveByTab(bool forward) {
        const int cols = grid->colCount;
        const int rows = grid->rowCount;
        if (cols <= grid->fixedCols || rows <= grid->fixedRows) return;
        const QModelIndex current = currentIndex();
        int col = current.isValid() ? current.column() : grid->fixedCols;
        int row = current.isValid() ? current.row() : grid->fixedRows;
        if (forward) {
            if (++col >= cols) {
                col = grid->fixedCols;
                if (++row >= rows) row = grid->fixedRows;
            }
        } else {
            if (--col < grid->fixedCols) {
                col = cols - 1;
                if (--row < grid->fixedRows) row = rows - 1;
            }
        }
        selectionModel()->setCurrentIndex(model()->index(row, col),
                                          QItemSelectionModel::ClearAndSelect);
    }
};

class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(GridState& grid, GridView* view)
        : QStyledItemDelegate(view), grid_(grid), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int col = index.column();
        const int row = index.row();
        const QRect section = option.rect;
        const TRect cell = cellRect(section);
        const bool fixed = grid_.fixed(col, row);

        TGridDrawState state = 0;
        if (fixed) {
            state |= gdFixed;
        } else if (view_->isEnabled()) {
            if (view_->selectionModel() && view_->selectionModel()->isSelected(index))
                state |= gdSelected;
            if (index == view_->currentIndex() && view_->hasFocus()) state |= gdFocused;
        }

        QtCanvas& canvas = grid_.canvas;
        canvas.Brush.Color = fixed ? grid_.fixedColor : grid_.background();
        canvas.Font = grid_.font();
        if ((state & gdSelected) && !(state & gdFocused)) {
            canvas.Brush.Color = clHighlight;
            canvas.Font.Color = clHighlightText;
        }

        painter->save();
        // The view has already painted its own selection under the whole section.
        painter->fillRect(section, qtColor(grid_.background()));
        canvas.SetPainter(painter);
        if (grid_.owner->OnDrawCell) {
            TStringGrid* owner = grid_.owner;
            const auto drawCell = [&] { owner->OnDrawCell(owner, col, row, cell, state); };
            // The exception display repaints the grid while it is up; a handler that fails
            // again meanwhile is not shown a second time, so the boxes can't pile up.
            static bool showingError = false;
            if (showingError) {
                try {
                    drawCell();
                } catch (...) {
                }
            } else {
                showingError = true;
                RunProtected(drawCell);
                showingError = false;
            }
        } else {
            canvas.FillRect(cell);
            canvas.TextRect(cell, cell.Left + textMargin, cell.Top + textMargin,
                            grid_.cell(col, row));
        }
        canvas.SetPainter(nullptr);
        painter->restore();

        drawLines(painter, section, cell, fixed);
        if (state & gdFocused) drawFocus(painter, option, cell);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        view_->editor = editor;
        original_ = qtText(grid_.cell(index.column(), index.row()));
        // Every change reaches the cell at once, as the grid's cells are read at any moment.
        QObject::connect(editor, &QLineEdit::textEdited, editor, [this, editor] {
            emit const_cast<GridDelegate*>(this)->commitData(editor);
        });
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = static_cast<QLineEdit*>(editor);
        const QString text = qtText(grid_.cell(index.column(), index.row()));
        // Writing the same text back would move the cursor while the user types.
        if (line->text() != text) line->setText(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        const TRect cell = cellRect(option.rect);
        editor->setGeometry(cell.Left, cell.Top, cell.Width(), cell.Height());
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        // Escape gives the cell back the text it had when the editor opened.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            if (auto* line = qobject_cast<QLineEdit*>(object)) {
                line->setText(original_);
                emit commitData(line);
                emit closeEditor(line, NoHint);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TRect cellRect(const QRect& section) const {
        return TRect{section.left(), section.top(),
                     section.left() + section.width() - grid_.vertLineWidth(),
                     section.top() + section.height() - grid_.horzLineWidth()};
    }

    void drawLines(QPainter* painter, const QRect& section, const TRect& cell, bool fixed) const {
        const TColor background = grid_.background();
        const QColor line = qtColor(qtColor(background) == qtColor(clSilver) ? clGray : clSilver);
        const TGridOptions vert = fixed ? goFixedVertLine : goVertLine;
        const TGridOptions horz = fixed ? goFixedHorzLine : goHorzLine;
        if (grid_.vertLineWidth() && (grid_.options & vert))
            painter->fillRect(QRect(cell.Right, section.top(), 1, section.height()), line);
        if (grid_.horzLineWidth() && (grid_.options & horz))
            painter->fillRect(QRect(section.left(), cell.Bottom, section.width(), 1), line);
    }

    void drawFocus(QPainter* painter, const QStyleOptionViewItem& option, const TRect& cell) const {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = QRect(cell.Left, cell.Top, cell.Width(), cell.Height());
        focus.backgroundColor = qtColor(grid_.background());
        view_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, view_);
    }

    GridState& grid_;
    GridView* view_;
    mutable QString original_;
};

}  // namespace

struct TStringGrid::Impl : GridState {
    using GridState::GridState;
};

GridState::GridState(TStringGrid* grid, GridView* gridView) : owner(grid), view(gridView) {
    model = new GridModel(*this);
    delegate = new GridDelegate(*this, view);
    view->grid = this;
    view->setModel(model);
    view->setItemDelegate(delegate);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setMinimumSectionSize(0);
    view->verticalHeader()->setMinimumSectionSize(0);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->viewport()->setAutoFillBackground(false);
    // The view fills all of its viewport before it draws the cells, so nothing behind it needs
    // painting first.
    view->viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    updateViewSettings();
    layoutSections();
    selectFirstCell();
}

GridState::~GridState() {
    view->CloseEditor();
    view->grid = nullptr;
    view->setItemDelegate(nullptr);
    view->setModel(nullptr);
    delete delegate;
    delete model;
}

void GridState::resetModel() {
    view->CloseEditor();
    static_cast<GridModel*>(model)->reset();
    layoutSections();
    selectFirstCell();
}

void GridState::layoutSections() {
    QHeaderView* columns = view->horizontalHeader();
    QHeaderView* rows = view->verticalHeader();
    columns->setDefaultSectionSize(defaultColWidth + vertLineWidth());
    for (int col = 0; col < colCount; ++col)
        columns->resizeSection(col, colWidth(col) + vertLineWidth());
    rows->setDefaultSectionSize(rowHeight + horzLineWidth());
    for (int row = 0; row < rowCount; ++row) rows->resizeSection(row, rowHeight + horzLineWidth());
}

void GridState::selectFirstCell() {
    if (colCount <= fixedCols || rowCount <= fixedRows || !view->selectionModel()) return;
    const QModelIndex current = view->currentIndex();
    if (current.isValid() && !fixed(current.column(), current.row())) return;
    view->selectionModel()->setCurrentIndex(model->index(fixedRows, fixedCols),
                                            QItemSelectionModel::ClearAndSelect);
}

void GridState::updateViewSettings() {
    view->setSelectionMode((options & goRangeSelect) ? QAbstractItemView::ContiguousSelection
                                                     : QAbstractItemView::SingleSelection);
    view->setEditTriggers((options & goEditing)
                              ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed
                              : QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation((options & goTabs) != 0);
}

TStringGrid::TStringGrid(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, new GridView(qtParent(parent))) {
    grid_ = std::make_unique<Impl>(this, static_cast<GridView*>(Widget()));
}

TStringGrid::~TStringGrid() = default;

int TStringGrid::ColCount() const { return grid_->colCount; }

void TStringGrid::SetColCount(int count) {
    count = std::max(count, 1);
    if (count == grid_->colCount) return;
    grid_->colCount = count;
    if (grid_->fixedCols >= count) grid_->fixedCols = count - 1;
    grid_->resetModel();
}

int TStringGrid::RowCount() const { return grid_->rowCount; }

void TStringGrid::SetRowCount(int count) {
    count = std::max(count, 1);
    if (count == grid_->rowCount) return;
    grid_->rowCount = count;
    if (grid_->fixedRows >= count) grid_->fixedRows = count - 1;
    grid_->resetModel();
}

void TStringGrid::SetFixedCols(int count) {
    count = std::clamp(count, 0, grid_->colCount - 1);
    if (count == grid_->fixedCols) return;
    grid_->fixedCols = count;
    grid_->resetModel();
}

void TStringGrid::SetFixedRows(int count) {
    count = std::clamp(count, 0, grid_->rowCount - 1);
    if (count == grid_->fixedRows) return;
    grid_->fixedRows = count;
    grid_->resetModel();
}

void TStringGrid::SetFixedColor(TColor color) {
    grid_->fixedColor = color;
    grid_->view->viewport()->update();
}

TColor TStringGrid::FixedColor() const { return grid_->fixedColor; }

void TStringGrid::SetDefaultRowHeight(int height) {
    grid_->rowHeight = std::max(height, 0);
    grid_->layoutSections();
}

void TStringGrid::SetColWidth(int col, int width) {
    if (col < 0) return;
    grid_->colWidths[col] = std::max(width, 0);
    if (col < grid_->colCount)
        grid_->view->horizontalHeader()->resizeSection(col, grid_->colWidth(col) +
                                                                grid_->vertLineWidth());
}

int TStringGrid::ColWidth(int col) const { return grid_->colWidth(col); }

void TStringGrid::SetOptions(TGridOptions options) {
    const bool editing = (grid_->options & goEditing) != 0;
    grid_->options = options;
    if (editing && !(options & goEditing)) grid_->view->CloseEditor();
    grid_->updateViewSettings();
    grid_->layoutSections();
    grid_->view->viewport()->update();
}

TGridOptions TStringGrid::Options() const { return grid_->options; }

void TStringGrid::SetScrollBars(bool shown) {
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    grid_->view->setHorizontalScrollBarPolicy(policy);
    grid_->view->setVerticalScrollBarPolicy(policy);
}

void TStringGrid::SetBorder(bool border) {
    grid_->view->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

std::string TStringGrid::Cell(int col, int row) const { return grid_->cell(col, row); }

void TStringGrid::SetCell(int col, int row, const std::string& text) {
    if (col < 0 || row < 0) return;
    // A cell given the text it has already needs no repaint.
    if (grid_->cell(col, row) == text) return;
    if (text.empty())
        grid_->cells.erase({col, row});
    else
        grid_->cells[{col, row}] = text;
    if (col < grid_->colCount && row < grid_->rowCount)
        static_cast<GridModel*>(grid_->model)->cellChanged(col, row);
}

TCanvas& TStringGrid::Canvas() { return grid_->canvas; }
