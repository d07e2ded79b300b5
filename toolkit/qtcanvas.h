#pragma once
// The canvas over Qt: on a painter that someone else holds open (the printer during a
// document, a grid while it paints a cell), or on an image through a painter opened for each
// call. One unit is one device pixel: the painter must carry no world transform.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include "core/canvas.h"

class QPainter;
class QPaintDevice;

// System colours (top bit set) come from the application's palette.
QColor qtColor(TColor color);
// Size in points at the device's resolution; a negative size is a height in pixels.
QFont qtFont(const TCanvasFont& font);

// A picture as the canvases stretch it.
class QtGraphic : public TGraphic {
public:
    explicit QtGraphic(QImage image) : image_(std::move(image)) {}
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    const QImage& Image() const { return image_; }

private:
    QImage image_;
};

// Reads a picture of any kind Qt reads (BMP, PNG, JPEG, GIF, ...), told by the file's content
// whatever its name; EInvalidGraphic, naming the file, when it is missing or holds no such
// picture. Indexed pictures come back as 32-bit images, so a canvas can paint on them.
QImage loadPicture(const std::string& path);
// The extensions (lower case, without the dot) of the kinds that loadPicture reads.
std::vector<std::string> pictureExtensions();

class QtCanvas : public TCanvas {
public:
    QtCanvas() = default;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    // Draws through this painter (null: drawing does nothing).
    void SetPainter(QPainter* painter);
    // Draws into this image through a painter of its own per call; the painter, when set, wins.
    void SetImage(QImage* image);
    // Measures text for this device while no painter or image is set (the printer between jobs).
    void SetMetricsDevice(QPaintDevice* device);
    QPainter* Painter() const { return painter_; }

    // Runs after each drawing call that touched the image (the owner repaints).
    std::function<void()> OnChanged;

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
    // The Qt font of a canvas font, with its metrics at the resolution last measured at.
    struct MadeFont {
        QFont font;
        int dpi = 0;
        std::optional<QFontMetrics> metrics;
    };

    template <class Draw>
    void paint(Draw&& draw);
    bool thinBox(int x1, int y1, int x2, int y2);
    // Font made into a Qt font once per name, size and style, and measured once per resolution:
    // a grid draws all its cells in a few fonts, and a font made for each call has to be
    // resolved again each time.
    MadeFont& madeFont();
    const QFontMetrics& metrics(MadeFont& made, const QPaintDevice* device);
    // The device text is measured for: the painter's, the image, or the metrics device.
    const QPaintDevice* measuringDevice() const;

    QPainter* painter_ = nullptr;
    QImage* image_ = nullptr;
    QPaintDevice* metricsDevice_ = nullptr;
    int penX_ = 0;
    int penY_ = 0;
    std::map<std::tuple<std::string, int, TFontStyles>, MadeFont> fonts_;
};
