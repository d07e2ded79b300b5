#pragma once
// The drawing surface that pictures and printed pages are drawn on. Plain C++: the toolkit
// implements it over Qt (an image, or the printer during a document) and tests record it.

#include <cstdint>
#include <string>

// Colours as the toolkit stores them: 0x00BBGGRR. Values with the top bit set are system colours.
using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clSystemFlag = static_cast<TColor>(0x80000000u);
constexpr TColor clBtnFace = clSystemFlag | 15;
constexpr TColor clWindow = clSystemFlag | 5;
constexpr TColor clWindowText = clSystemFlag | 8;
constexpr TColor clDefault = clSystemFlag | 0x1FFFFFFF;

constexpr TColor rgbColor(int r, int g, int b) { return (b << 16) | (g << 8) | r; }

// Font style as a set; assigning it replaces the whole set.
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};
struct TBrush {
    TColor Color = clWhite;
};
struct TCanvasFont {
    std::string Name = "Arial";
    int Size = 10;          // points
    TFontStyles Style = 0;
    TColor Color = clBlack;
};

// A picture loaded from a file, as the canvas can stretch it; its contents belong to the toolkit.
class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

// Pen, brush and font are plain state read by each drawing call, as on the toolkit's canvases.
class TCanvas {
public:
    virtual ~TCanvas();

    TPen Pen;
    TBrush Brush;
    TCanvasFont Font;

    virtual void MoveTo(int x, int y) = 0;
    // A line from the current point to (x, y) with the pen; (x, y) becomes the current point.
    virtual void LineTo(int x, int y) = 0;
    // Outline in the pen, interior in the brush; the box is (x1, y1)-(x2, y2).
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // Fills with the brush, no outline.
    virtual void FillRect(const TRect& r) = 0;
    // Text with its top-left corner at (x, y), on an opaque background in the brush colour.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // Text at (x, y), clipped to r, on the background already there.
    virtual void TextRect(const TRect& r, int x, int y, const std::string& text) = 0;
    virtual int TextWidth(const std::string& text) = 0;
    // The whole picture stretched onto the rectangle.
    virtual void StretchDraw(const TRect& r, const TGraphic& picture) = 0;
};
