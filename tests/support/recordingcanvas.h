#pragma once
// A canvas that records every drawing call with the pen, brush and font in force at that
// moment, so tests can compare what was drawn position by position.
//
// TextWidth follows a fixed rule instead of a font: Font.Size pixels per byte of the text
// (10 pixels a byte at size 10), so "Hello" at size 12 is 60 pixels wide.

#include "core/canvas.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

struct CanvasCall {
    enum Kind { MoveTo, LineTo, Rectangle, Ellipse, FillRect, TextOut, TextRect, StretchDraw };
    Kind kind = MoveTo;
    // MoveTo, LineTo, TextOut: the point; TextRect: where the text starts.
    int x = 0, y = 0;
    // Rectangle, Ellipse, FillRect, StretchDraw: the box as passed; TextRect: the clip box.
    TRect rect;
    std::string text;
    TPen pen;
    TBrush brush;
    TCanvasFont font;
};

// The call alone: "MoveTo 64,180", "LineTo 64,20", "Rectangle 64,160 68,168",
// "TextOut 10,20 \"Total\"", "TextRect 0,0 90,20 at 5,2 \"x\"", "StretchDraw 0,0 100,80".
std::string describe(const CanvasCall& call);
// The call and the state it draws with: the pen for lines and outlines, the brush for fills
// and text backgrounds, the font for text; e.g. "LineTo 64,20 pen black 1",
// "Rectangle 64,160 68,168 pen black 1 brush black",
// "TextOut 10,20 \"Total\" font Arial 12 bold black brush white".
// MoveTo and StretchDraw have no state.
std::string describeWithState(const CanvasCall& call);
// Colour names used in the descriptions: black, white, green, red, otherwise 0x followed by
// the eight hex digits of the value.
std::string colourName(TColor colour);
std::ostream& operator<<(std::ostream& out, const CanvasCall& call);

class RecordingCanvas : public TCanvas {
public:
    std::vector<CanvasCall> calls;

    static int fixedTextWidth(const std::string& text, int fontSize);

    std::vector<std::string> trace() const;
    std::vector<std::string> traceWithState() const;
    std::vector<CanvasCall> callsOf(CanvasCall::Kind kind) const;
    void clear() { calls.clear(); }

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
    void record(CanvasCall::Kind kind, int x, int y, const TRect& rect, const std::string& text);
};
