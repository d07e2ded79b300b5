#include "tests/support/recordingcanvas.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <locale>
#include <ostream>
#include <sstream>

namespace {

std::ostringstream classicStream()
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    return out;
}

void writeBox(std::ostream& out, const TRect& r)
{
    out << r.Left << ',' << r.Top << ' ' << r.Right << ',' << r.Bottom;
}

void writePen(std::ostream& out, const TPen& pen)
{
    out << " pen " << colourName(pen.Color) << ' ' << pen.Width;
}

void writeBrush(std::ostream& out, const TBrush& brush)
{
    out << " brush " << colourName(brush.Color);
}

void writeFont(std::ostream& out, const TCanvasFont& font)
{
    out << " font " << font.Name << ' ' << font.Size;
    if (font.Style & fsBold) out << " bold";
    if (font.Style & fsItalic) out << " italic";
    if (font.Style & fsUnderline) out << " underline";
    if (font.Style & fsStrikeOut) out << " strikeout";
    out << ' ' << colourName(font.Color);
}

}  // namespace

std::string colourName(TColor colour)
{
    switch (colour) {
    case clBlack:
        return "black";
    case clWhite:
        return "white";
    case clGreen:
        return "green";
    case clRed:
        return "red";
    default:
        break;
    }
    char digits[8];
    const auto value = static_cast<std::uint32_t>(colour);
    std::string hex(8, '0');
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, 16);
    const auto length = static_cast<std::size_t>(end - digits);
    std::copy(digits, end, hex.begin() + static_cast<std::ptrdiff_t>(8 - length));
    return "0x" + hex;
}

std::string describe(const CanvasCall& call)
{
    std::ostringstream out = classicStream();
    switch (call.kind) {
    case CanvasCall::MoveTo:
        out << "MoveTo " << call.x << ',' << call.y;
        break;
    case CanvasCall::LineTo:
        out << "LineTo " << call.x << ',' << call.y;
        break;
    case CanvasCall::Rectangle:
        out << "Rectangle ";
        writeBox(out, call.rect);
        break;
    case CanvasCall::Ellipse:
        out << "Ellipse ";
        writeBox(out, call.rect);
        break;
    case CanvasCall::FillRect:
        out << "FillRect ";
        writeBox(out, call.rect);
        break;
    case CanvasCall::TextOut:
        out << "TextOut " << call.x << ',' << call.y << " \"" << call.text << '"';
        break;
    case CanvasCall::TextRect:
        out << "TextRect ";
        writeBox(out, call.rect);
        out << " at " << call.x << ',' << call.y << " \"" << call.text << '"';
        break;
    case CanvasCall::StretchDraw:
        out << "StretchDraw ";
        writeBox(out, call.rect);
        break;
    }
    return out.str();
}

std::string describeWithState(const CanvasCall& call)
{
    std::ostringstream out = classicStream();
    out << describe(call);
    switch (call.kind) {
    case CanvasCall::LineTo:
        writePen(out, call.pen);
        break;
    case CanvasCall::Rectangle:
    case CanvasCall::Ellipse:
        writePen(out, call.pen);
        writeBrush(out, call.brush);
        break;
    case CanvasCall::FillRect:
        writeBrush(out, call.brush);
        break;
    case CanvasCall::TextOut:
        writeFont(out, call.font);
        writeBrush(out, call.brush);
        break;
    case CanvasCall::TextRect:
        writeFont(out, call.font);
        break;
    case CanvasCall::MoveTo:
    case CanvasCall::StretchDraw:
        break;
    }
    return out.str();
}

std::ostream& operator<<(std::ostream& out, const CanvasCall& call)
{
    return out << describeWithState(call);
}

int RecordingCanvas::fixedTextWidth(const std::string& text, int fontSize)
{
    const auto width = static_cast<long long>(text.size()) * fontSize;
    return static_cast<int>(std::clamp<long long>(width, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

std::vector<std::string> RecordingCanvas::trace() const
{
    std::vector<std::string> lines;
    for (const CanvasCall& call : calls) lines.push_back(describe(call));
    return lines;
}

std::vector<std::string> RecordingCanvas::traceWithState() const
{
    std::vector<std::string> lines;
    for (const CanvasCall& call : calls) lines.push_back(describeWithState(call));
    return lines;
}

std::vector<CanvasCall> RecordingCanvas::callsOf(CanvasCall::Kind kind) const
{
    std::vector<CanvasCall> found;
    for (const CanvasCall& call : calls)
        if (call.kind == kind) found.push_back(call);
    return found;
}

void RecordingCanvas::record(CanvasCall::Kind kind, int x, int y, const TRect& rect,
                             const std::string& text)
{
    calls.push_back({kind, x, y, rect, text, Pen, Brush, Font});
}

void RecordingCanvas::MoveTo(int x, int y) { record(CanvasCall::MoveTo, x, y, {}, {}); }

void RecordingCanvas::LineTo(int x, int y) { record(CanvasCall::LineTo, x, y, {}, {}); }

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    record(CanvasCall::Rectangle, 0, 0, {x1, y1, x2, y2}, {});
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    record(CanvasCall::Ellipse, 0, 0, {x1, y1, x2, y2}, {});
}

void RecordingCanvas::FillRect(const TRect& r) { record(CanvasCall::FillRect, 0, 0, r, {}); }

void RecordingCanvas::TextOut(int x, int y, const std::string& text)
{
    record(CanvasCall::TextOut, x, y, {}, text);
}

void RecordingCanvas::TextRect(const TRect& r, int x, int y, const std::string& text)
{
    record(CanvasCall::TextRect, x, y, r, text);
}

int RecordingCanvas::TextWidth(const std::string& text) { return fixedTextWidth(text, Font.Size); }

void RecordingCanvas::StretchDraw(const TRect& r, const TGraphic&)
{
    record(CanvasCall::StretchDraw, 0, 0, r, {});
}
