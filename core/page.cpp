#include "core/page.h"

#include "core/numtext.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace page {

namespace {

// The line buffers of the finish and detail lines hold 79 characters, those of the options 75.
constexpr std::size_t kLineLimit = 79;
constexpr std::size_t kOptionLimit = 75;

int saturate(long double v)
{
    if (std::isnan(v)) return 0;
    if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

int saturate(std::int64_t v)
{
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

void setFont(TCanvas& canvas, int size, TFontStyles style)
{
    canvas.Font.Name = "Arial";
    canvas.Font.Size = size;
    canvas.Font.Style = style;
}

// Text whose right end lies at 8 in across.
void textOutRight(TCanvas& canvas, int dpix, int y, const std::string& text)
{
    const std::int64_t x = static_cast<std::int64_t>(pixels(8, dpix)) - canvas.TextWidth(text);
    canvas.TextOut(saturate(x), y, text);
}

}  // namespace

int pixels(double inches, int dpi)
{
    return saturate(static_cast<long double>(inches) * dpi);
}

int slot(double a, double b, int i, int dpi)
{
    return saturate((static_cast<long double>(b) * i + a) * dpi);
}

void printLogo(TCanvas& canvas, int dpix, int dpiy, const TGraphic& logo)
{
    // Stretched to fill the rectangle; the picture's proportions are not kept.
    const TRect box{pixels(0.75, dpix), pixels(0.5, dpiy), pixels(3.25, dpix),
                    pixels(1.5, dpiy)};
    canvas.StretchDraw(box, logo);
}

void printTitleAndDate(TCanvas& canvas, int dpix, int dpiy, const PageContent& content)
{
    setFont(canvas, 14, fsBold);
    canvas.TextOut(pixels(4.5, dpix), pixels(0.5, dpiy), content.title);
    setFont(canvas, 12, 0);
    canvas.TextOut(pixels(4.5, dpix), pixels(0.75, dpiy), content.date);
}

void printDimensions(TCanvas& canvas, int dpix, int dpiy, const PageContent& content)
{
    const int type = content.enclosure.showertype;
    const int x = pixels(4.5, dpix);
    setFont(canvas, 12, fsBold);
    canvas.TextOut(x, pixels(4, dpiy), "Height:  " + content.height);
    canvas.TextOut(x, pixels(4.25, dpiy), "Width:  " + content.width);
    // The return line's position is a single-precision value that moves down a line when
    // the kneewall line takes its place; the kneewall line itself uses the double 4.65.
    float returnAt = 4.65f;
    if (type == 2 || type == 4) {
        canvas.TextOut(x, pixels(4.65, dpiy), "Kneewall Up:  " + content.kneewall);
        returnAt += 0.25f;
    }
    if (type == 3 || type == 4)
        canvas.TextOut(x, pixels(returnAt, dpiy), "Return:  " + content.returnDepth);
}

void printDiagram(TCanvas& canvas, int dpix, int dpiy, const EnclosureInput& in)
{
    // The box's top edge (2.5 in down) bounds nothing: the enclosure grows up from the floor
    // line at the horizontal scale.
    enclosure::drawDiagram(canvas, pixels(1.25, dpix), pixels(6.5, dpiy), pixels(5.25, dpix),
                           in);
}

void printHeader(TCanvas& canvas, int dpix, int dpiy, const PageContent& content)
{
    setFont(canvas, 14, fsBold);
    canvas.Rectangle(pixels(4.49, dpix), pixels(1.9, dpiy), pixels(7, dpix), pixels(3.8, dpiy));
    canvas.TextOut(pixels(4.6, dpix), pixels(2, dpiy), content.custname);

    setFont(canvas, 12, fsBold);
    for (int i = 0; i < 5; ++i) {
        const auto n = static_cast<std::size_t>(i);
        canvas.TextOut(pixels(1, dpix), slot(1.75, 0.25, i, dpiy), content.company[n]);
        canvas.TextOut(pixels(4.6, dpix), slot(2.5, 0.23, i, dpiy), content.address[n]);
    }

    setFont(canvas, 10, fsBold);
    canvas.TextOut(pixels(4.5, dpix), pixels(1.55, dpiy), "Created By:");
    canvas.TextOut(pixels(4.5, dpix), pixels(1.3, dpiy), "Job Name:");
    canvas.TextOut(pixels(5.5, dpix), pixels(1.3, dpiy), content.jobname);
    canvas.TextOut(pixels(5.5, dpix), pixels(1.55, dpiy), content.createdby);
}

void printHardware(TCanvas& canvas, int dpix, int dpiy, const PageContent& content)
{
    const int x = pixels(4.5, dpix);
    setFont(canvas, 10, fsBold);
    canvas.TextOut(x, pixels(5.5, dpiy), numtext::cutCodePoints(content.finish + " Hardware", kLineLimit));
    // An empty line leaves its slot blank; the lines below keep their places.
    for (int i = 0; i < 7; ++i) {
        const std::string& line = content.details[static_cast<std::size_t>(i)];
        if (!line.empty()) canvas.TextOut(x, slot(5.75, 0.25, i, dpiy), numtext::cutCodePoints(line, kLineLimit));
    }
}

void printOptions(TCanvas& canvas, int dpix, int dpiy, const PageContent& content)
{
    const int x = pixels(1, dpix);
    setFont(canvas, 12, fsBold);
    canvas.TextOut(x, pixels(7, dpiy), "Options:");
    canvas.Font.Style = fsItalic;
    // Each option keeps the slot of its index, checked or not; an index past the list's
    // items has nothing to print.
    for (int i = 0; i < content.optioncount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (n >= content.options.size()) break;
        if (content.options[n].checked)
            canvas.TextOut(x, slot(7.25, 0.25, i, dpiy),
                           numtext::cutCodePoints(content.options[n].text, kOptionLimit));
    }
}

void printMessage(TCanvas& canvas, int dpix, int dpiy, const PageContent& content)
{
    setFont(canvas, 12, fsItalic);
    canvas.Rectangle(pixels(0.5, dpix), pixels(8.75, dpiy), pixels(8, dpix), pixels(10, dpiy));
    // Centred on 4 in across, below the box.
    const int half = canvas.TextWidth(content.footer) / 2;
    canvas.TextOut(saturate(static_cast<std::int64_t>(pixels(4, dpix)) - half),
                   pixels(10.3, dpiy), content.footer);
    for (int i = 0; i < 5; ++i)
        canvas.TextOut(pixels(1, dpix), slot(9, 0.22, i, dpiy),
                       content.message[static_cast<std::size_t>(i)]);
}

void printTotals(TCanvas& canvas, int dpix, int dpiy, const PageContent& content)
{
    setFont(canvas, 16, fsBold);
    textOutRight(canvas, dpix, pixels(7.35, dpiy), "$ " + content.price);
    if (!content.addTax) return;

    setFont(canvas, 12, fsBold);
    canvas.TextOut(pixels(6, dpix), pixels(7.75, dpiy), "Tax:");
    textOutRight(canvas, dpix, pixels(7.75, dpiy), "$ " + content.tax);
    setFont(canvas, 16, fsBold);
    canvas.TextOut(pixels(6, dpix), pixels(8, dpiy), "Total:");
    textOutRight(canvas, dpix, pixels(8, dpiy), "$ " + content.total);
}

void printPage(TCanvas& canvas, int dpix, int dpiy, const PageContent& content,
               const TGraphic* logo)
{
    // The customer box is outlined black and filled white whatever the canvas held before.
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 1;
    canvas.Brush.Color = clWhite;

    if (logo) printLogo(canvas, dpix, dpiy, *logo);
    printTitleAndDate(canvas, dpix, dpiy, content);
    printDimensions(canvas, dpix, dpiy, content);
    printHeader(canvas, dpix, dpiy, content);
    printDiagram(canvas, dpix, dpiy, content.enclosure);
    printHardware(canvas, dpix, dpiy, content);
    printOptions(canvas, dpix, dpiy, content);
    printMessage(canvas, dpix, dpiy, content);
    printTotals(canvas, dpix, dpiy, content);
}

}  // namespace page
