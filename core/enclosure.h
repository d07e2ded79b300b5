#pragma once
// The enclosure as one list of elements in inches (x right of the enclosure's left end,
// y up from the floor), drawn by the screen picture and the printed diagram alike, each with
// its own origin and scale.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/canvas.h"

struct EnclosureInput {
    int showertype = 0;
    int h = 0, w = 0, k = 0, r = 0;  // whole inches
    bool mirrored = false;
    bool pivot = false;
    bool header = false;
};

enum class EnclosurePen { Thin, Channel, HeaderOutline, Header };

struct EnclosurePoint {
    double x = 0, y = 0;  // inches
    int dxPixels = 0;     // added after scaling (one point of the mirrored header line)
};

struct EnclosureElement {
    enum Kind { Frame, Path, Rect, Ellipse } kind = Path;
    // Frame: the outline through corners pts[0] and pts[1], drawn up first.
    // Path: one stroke; the first channelSegments segments with the channel pen, the rest thin
    //       (for a pen other than Channel, every segment uses that pen).
    // Rect, Ellipse: bounding box pts[0]..pts[1].
    EnclosurePen pen = EnclosurePen::Thin;
    bool filled = false;  // black fill
    std::vector<EnclosurePoint> pts;
    int channelSegments = 0;
};

namespace enclosure {
// Whole inches of a typed dimension: the lenient conversion truncated toward zero,
// saturated at the 32-bit range.
int inches(std::string_view text);

// The elements of a configuration in drawing order; none for a configuration outside 0 to 4.
std::vector<EnclosureElement> elements(const EnclosureInput& in);

// Origin and scale that map inches to pixels: trunc(x0 + x*s), trunc(y0 - y*s), each clamped
// to the int range. The origin is 64-bit because a centred enclosure of extreme width lies
// far outside the picture.
struct Mapping {
    std::int64_t x0 = 0, y0 = 0;
    double s = 0;
};
// The door outline with the canvas's current pen and no fill: from (x1, y1) up to (x1, y2),
// across to (x2, y2), down to (x2, y1) and back to (x1, y1).
void drawFrame(TCanvas& canvas, int x1, int y1, int x2, int y2);

// Draws the elements with the pens at this scale; leaves the pen black of width 1, brush white.
void draw(TCanvas& canvas, const std::vector<EnclosureElement>& elements, const Mapping& m);

// The screen picture's size guards: H and W at least 1, K for the kneewall configurations and
// R for the return ones at least 1, and W at least 30 for every configuration but "Door Only".
bool passesGuards(const EnclosureInput& in);

// The screen picture: s and the centre from the image width, the size guards, the clearing.
// Returns false, touching nothing, when a guard stops it.
bool drawPicture(TCanvas& canvas, int imageWidth, int imageHeight, const EnclosureInput& in);

// The printed diagram: origin at the box's bottom-left corner, s = (right - left) div 100 held
// in single precision, no guards and no clearing. Sets and leaves the pen black of width 1 and
// the brush white, also for a configuration outside 0 to 4, which draws nothing.
void drawDiagram(TCanvas& canvas, int left, int bottom, int right, const EnclosureInput& in);
}  // namespace enclosure
