#pragma once
// The printed page: a fixed map in inches for a letter-size portrait sheet, drawn on a canvas
// at the printer's pixels per inch. The document window gathers the texts into PageContent
// and calls printPage between the begin and end of the print document.

#include <array>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/enclosure.h"

namespace page {

struct PageOption {
    std::string text;
    bool checked = false;
};

// Everything the page prints, read from the controls at print time. Memo lines are the lines
// as the memo displays them; a line the memo does not have is empty.
struct PageContent {
    std::string title;
    std::string date;  // MM/DD/YY

    // The dimension edits as typed. enclosure.showertype also decides which of them print.
    std::string height, width, kneewall, returnDepth;
    EnclosureInput enclosure;

    std::string custname;
    std::string jobname;
    std::string createdby;
    std::array<std::string, 5> company;
    std::array<std::string, 5> address;

    std::string finish;
    std::array<std::string, 7> details;

    // The option list's items; only checked ones among the first optioncount print.
    std::vector<PageOption> options;
    int optioncount = 0;

    std::string price;  // the finish price as typed
    std::string tax;    // the tax and total captions as the last update left them
    std::string total;
    bool addTax = false;

    std::array<std::string, 5> message;
    std::string footer;
};

// x inches at dpi pixels per inch: the product in extended precision, truncated toward zero
// (1.9 in at 600 is pixel 1139, since the double 1.9 lies a hair below 1.9). Saturates at the
// int range.
int pixels(double inches, int dpi);
// Slot i of a column of lines a + b*i inches from the edge, formed as (b*i + a)*dpi in
// extended precision and truncated.
int slot(double a, double b, int i, int dpi);

// The page in order: logo (when given), title, date, dimensions, header block, diagram,
// hardware, options, message, totals. Leaves the pen black of width 1 and the brush white.
// The logo is loaded by the caller; the page never reads files.
void printPage(TCanvas& canvas, int dpix, int dpiy, const PageContent& content,
               const TGraphic* logo);

// The page's own items.
void printLogo(TCanvas& canvas, int dpix, int dpiy, const TGraphic& logo);
void printTitleAndDate(TCanvas& canvas, int dpix, int dpiy, const PageContent& content);
void printDimensions(TCanvas& canvas, int dpix, int dpiy, const PageContent& content);
// The enclosure in the box 1.25 to 5.25 in across, 2.5 to 6.5 in down.
void printDiagram(TCanvas& canvas, int dpix, int dpiy, const EnclosureInput& in);

// The page blocks.
void printHeader(TCanvas& canvas, int dpix, int dpiy, const PageContent& content);
void printHardware(TCanvas& canvas, int dpix, int dpiy, const PageContent& content);
void printOptions(TCanvas& canvas, int dpix, int dpiy, const PageContent& content);
void printMessage(TCanvas& canvas, int dpix, int dpiy, const PageContent& content);
void printTotals(TCanvas& canvas, int dpix, int dpiy, const PageContent& content);

}  // namespace page
