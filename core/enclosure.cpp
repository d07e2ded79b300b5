#include "core/enclosure.h"

#include "core/numtext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace enclosure {

namespace {

constexpr double intMin = static_cast<double>(std::numeric_limits<int>::min());
constexpr double intMax = static_cast<double>(std::numeric_limits<int>::max());

// Truncates toward zero and saturates at the int range; NaN gives 0.
int truncToInt(double v)
{
    if (std::isnan(v)) return 0;
    if (v <= intMin) return std::numeric_limits<int>::min();
    if (v >= intMax) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

EnclosureElement frame(double x1, double y1, double x2, double y2)
{
    return {EnclosureElement::Frame, EnclosurePen::Thin, false, {{x1, y1}, {x2, y2}}, 0};
}

EnclosureElement box(EnclosureElement::Kind kind, EnclosurePen pen, double x1, double y1,
                     double x2, double y2)
{
    return {kind, pen, true, {{x1, y1}, {x2, y2}}, 0};
}

EnclosureElement path(EnclosurePen pen, int channelSegments, std::vector<EnclosurePoint> pts)
{
    return {EnclosureElement::Path, pen, false, std::move(pts), channelSegments};
}

// The fixed panel and, in the return configurations, the return, plain or mirrored.
void addPanelAndReturn(std::vector<EnclosureElement>& out, int type, bool mirrored, double w,
                       double h, double k, double r5)
{
    const EnclosurePen ch = EnclosurePen::Channel;
    if (!mirrored) {
        switch (type) {
        case 1:
            out.push_back(path(ch, 2, {{26, 0}, {w, 0}, {w, h}, {26, h}}));
            break;
        case 2:
            out.push_back(path(ch, 4, {{26, 0}, {29, 0}, {29, k}, {w, k}, {w, h}, {26, h}}));
            break;
        case 3:
            out.push_back(path(ch, 1, {{26, 0}, {w, 0}, {w, h}, {26, h}}));
            out.push_back(path(ch, 2, {{w, 0}, {w + r5, 7}, {w + r5, h + 7}, {w, h}}));
            break;
        case 4:
            out.push_back(path(ch, 3, {{26, 0}, {29, 0}, {29, k}, {w, k}, {w, h}, {26, h}}));
            out.push_back(path(ch, 2, {{w, k}, {w + r5, k + 7}, {w + r5, h + 7}, {w, h}}));
            break;
        default:
            break;
        }
        return;
    }
    const double doorLeft = w - 26;
    switch (type) {
    case 1:
        out.push_back(path(ch, 2, {{doorLeft, 0}, {0, 0}, {0, h}, {doorLeft, h}}));
        break;
    case 2:
        // The kneewall step stays three inches from the left end, not beside the door.
        out.push_back(path(ch, 4, {{doorLeft, 0}, {3, 0}, {3, k}, {0, k}, {0, h}, {doorLeft, h}}));
        break;
    case 3:
        out.push_back(path(ch, 1, {{doorLeft, 0}, {0, 0}, {0, h}, {doorLeft, h}}));
        out.push_back(path(ch, 2, {{0, 0}, {-r5, 7}, {-r5, h + 7}, {0, h}}));
        break;
    case 4:
        out.push_back(path(ch, 3, {{doorLeft, 0}, {3, 0}, {3, k}, {0, k}, {0, h}, {doorLeft, h}}));
        out.push_back(path(ch, 2, {{0, k}, {-r5, k + 7}, {-r5, h + 7}, {0, h}}));
        break;
    default:
        break;
    }
}

int penWidth(EnclosurePen pen, double s)
{
    switch (pen) {
    case EnclosurePen::Channel:
        return truncToInt(0.75 * s);
    case EnclosurePen::HeaderOutline:
        return 2;
    case EnclosurePen::Header:
        return truncToInt(1.5 * s);
    case EnclosurePen::Thin:
        break;
    }
    return 1;
}

struct Pixel {
    int x, y;
};

Pixel toPixel(const EnclosurePoint& p, const Mapping& m)
{
    return {truncToInt(static_cast<double>(m.x0) + p.x * m.s + p.dxPixels),
            truncToInt(static_cast<double>(m.y0) - p.y * m.s)};
}

}  // namespace

int inches(std::string_view text)
{
    return truncToInt(numtext::lenient(text));
}

std::vector<EnclosureElement> elements(const EnclosureInput& in)
{
    std::vector<EnclosureElement> out;
    const int type = in.showertype;
    if (type < 0 || type > 4) return out;

    // Everything in double: W - 26 or H + 7 must not overflow for extreme whole inches.
    const double w = in.w;
    const double h = in.h;
    const double k = in.k;
    const double h2 = in.h / 2;
    const double r5 = in.r / 5;
    const double d = type == 0 ? w : 26;
    const bool m = in.mirrored;
    const double doorLeft = m ? w - d : 0;

    out.push_back(frame(doorLeft, 0, doorLeft + d, h));
    addPanelAndReturn(out, type, m, w, h, k, r5);

    const EnclosurePen thin = EnclosurePen::Thin;
    const auto rect = EnclosureElement::Rect;
    if (!in.pivot) {
        const double x1 = m ? w - 2 : 0;
        out.push_back(box(rect, thin, x1, 6, x1 + 2, 10));
        out.push_back(box(rect, thin, x1, h - 10, x1 + 2, h - 6));
    } else {
        const double x1 = m ? w - 4 : 1;
        out.push_back(box(rect, thin, x1, 0, x1 + 3, 2));
        out.push_back(box(rect, thin, x1, h - 2, x1 + 3, h));
    }

    const double dotLeft = m ? w - d + 2.25 : d - 3;
    const auto ellipse = EnclosureElement::Ellipse;
    out.push_back(box(ellipse, thin, dotLeft, h2 - 4, dotLeft + 0.75, h2 - 3.25));
    out.push_back(box(ellipse, thin, dotLeft, h2 + 3.25, dotLeft + 0.75, h2 + 4));

    if (in.header) {
        if (type <= 2) {
            out.push_back(box(rect, EnclosurePen::HeaderOutline, 0, h + 0.25, w, h + 2));
        } else if (!m) {
            out.push_back(
                path(EnclosurePen::Header, 0, {{0.5, h + 1}, {w, h + 1}, {w + r5 - 0.5, h + 8}}));
        } else {
            out.push_back(
                path(EnclosurePen::Header, 0, {{w, h + 1}, {0.5, h + 1}, {-r5, h + 8, 2}}));
        }
    }
    return out;
}

void drawFrame(TCanvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x1, y2);
    canvas.LineTo(x2, y2);
    canvas.LineTo(x2, y1);
    canvas.LineTo(x1, y1);
}

void draw(TCanvas& canvas, const std::vector<EnclosureElement>& elements, const Mapping& m)
{
    canvas.Pen.Color = clBlack;
    for (const EnclosureElement& e : elements) {
        if (e.pts.empty()) continue;
        canvas.Brush.Color = e.filled ? clBlack : clWhite;
        canvas.Pen.Width = penWidth(e.pen, m.s);
        switch (e.kind) {
        case EnclosureElement::Frame: {
            if (e.pts.size() < 2) break;
            const Pixel a = toPixel(e.pts[0], m);
            const Pixel b = toPixel(e.pts[1], m);
            drawFrame(canvas, a.x, a.y, b.x, b.y);
            break;
        }
        case EnclosureElement::Path: {
            const Pixel start = toPixel(e.pts[0], m);
            canvas.MoveTo(start.x, start.y);
            for (std::size_t i = 1; i < e.pts.size(); ++i) {
                const bool thinPart = e.pen == EnclosurePen::Channel
                                      && static_cast<int>(i) > e.channelSegments;
                canvas.Pen.Width = thinPart ? 1 : penWidth(e.pen, m.s);
                const Pixel p = toPixel(e.pts[i], m);
                canvas.LineTo(p.x, p.y);
            }
            break;
        }
        case EnclosureElement::Rect:
        case EnclosureElement::Ellipse: {
            if (e.pts.size() < 2) break;
            const Pixel a = toPixel(e.pts[0], m);
            const Pixel b = toPixel(e.pts[1], m);
            // Rows grow downwards, so the box is handed over with its top-left corner first.
            const int x1 = std::min(a.x, b.x), x2 = std::max(a.x, b.x);
            const int y1 = std::min(a.y, b.y), y2 = std::max(a.y, b.y);
            if (e.kind == EnclosureElement::Rect)
                canvas.Rectangle(x1, y1, x2, y2);
            else
                canvas.Ellipse(x1, y1, x2, y2);
            break;
        }
        }
    }
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 1;
    canvas.Brush.Color = clWhite;
}

bool passesGuards(const EnclosureInput& in)
{
    const int type = in.showertype;
    if (in.h < 1 || in.w < 1) return false;
    if ((type == 2 || type == 4) && in.k < 1) return false;
    if ((type == 3 || type == 4) && in.r < 1) return false;
    if (type != 0 && in.w < 30) return false;
    return true;
}

bool drawPicture(TCanvas& canvas, int imageWidth, int imageHeight, const EnclosureInput& in)
{
    if (!passesGuards(in)) return false;

    const std::int64_t s = imageWidth / 100;
    const std::int64_t centre = imageWidth / 2;
    Mapping m;
    m.s = static_cast<double>(s);
    m.x0 = centre - static_cast<std::int64_t>(in.w / 2) * s;
    m.y0 = centre + static_cast<std::int64_t>(in.h / 2) * s;

    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = clWhite;
    canvas.Pen.Width = 1;
    canvas.Rectangle(0, 0, imageWidth, imageHeight);
    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = clBlack;

    draw(canvas, elements(in), m);
    return true;
}

void drawDiagram(TCanvas& canvas, int left, int bottom, int right, const EnclosureInput& in)
{
    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 1;

    const std::int64_t span = static_cast<std::int64_t>(right) - left;
    Mapping m;
    m.s = static_cast<double>(static_cast<float>(span / 100));
    m.x0 = left;
    m.y0 = bottom;
    draw(canvas, elements(in), m);
}

}  // namespace enclosure
