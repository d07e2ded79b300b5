#pragma once
// The yardsticks: what plain Qt does for the same window and the same page, with none of the
// component layer in between.

#include "core/canvas.h"

#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace bench {

// A plain dialog the size of the main window, with the same number and kinds of child
// widgets at the same places: three pages, five tables, a list, edits, labels, check boxes,
// radio buttons, buttons, panels, a frame and a picture.
QWidget* makeBareDialog();

// One drawing call of a page, with the pen, brush and font it draws with.
struct PageCall {
    enum Kind { Line, Rectangle, Ellipse, Fill, Text, ClippedText };
    Kind kind = Line;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a line's ends, a box, or a text's corner
    TRect clip;
    std::string text;
    TPen pen;
    TBrush brush;
    TCanvasFont font;
};

// A canvas that records a page's calls, measuring text on the given printer as the printer's
// own canvas does.
class PageRecorder : public TCanvas {
public:
    explicit PageRecorder(QPrinter& printer) : printer_(printer) {}
    std::vector<PageCall> calls;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void FillRect(const TRect& r) override;
    void TextOut(int x, int y, const std::string& text) override;
    void TextRect(const TRect& r, int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    void StretchDraw(const TRect& r, const TGraphic& picture) override;

private:
    PageCall call(PageCall::Kind kind) const;
    QPrinter& printer_;
    int x_ = 0, y_ = 0;
};

// Prints the recorded calls as one page into the printer (set up for a PDF file) with a bare
// QPainter: the same texts, lines and boxes, a font or pen set only when it changes.
void printBarePage(QPrinter& printer, const std::vector<PageCall>& calls);

}  // namespace bench
