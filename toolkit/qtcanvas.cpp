#include "toolkit/qtcanvas.h"

#include "toolkit/classes.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QPen>

#include <algorithm>

namespace {

QString qtText(const std::string& text) { return QString::fromStdString(text); }

// The system colour indexes of the toolkit's colour values, mapped onto the palette's roles.
QColor systemColor(int index) {
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 5: return palette.color(QPalette::Base);              // window
    case 6: return palette.color(QPalette::Shadow);            // window frame
    case 7: return palette.color(QPalette::WindowText);        // menu text
    case 8: return palette.color(QPalette::Text);              // window text
    case 9: return palette.color(QPalette::HighlightedText);   // caption text
    case 12: return palette.color(QPalette::Dark);             // application workspace
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);           // button face
    case 16: return palette.color(QPalette::Dark);             // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 18: return palette.color(QPalette::ButtonText);
    case 20: return palette.color(QPalette::Light);            // button highlight
    case 21: return palette.color(QPalette::Shadow);           // dark 3D shadow
    case 22: return palette.color(QPalette::Midlight);         // 3D light
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    default: return palette.color(QPalette::Window);
    }
}

// A one-pixel pen is cosmetic and square-ended like the classic line drawing: the end point
// itself stays unpainted. Wider pens have round ends and joins.
QPen qtPen(const TPen& pen) {
    if (pen.Width <= 1) {
        QPen thin(qtColor(pen.Color), 0);
        thin.setCapStyle(Qt::FlatCap);
        return thin;
    }
    QPen wide(qtColor(pen.Color), pen.Width);
    wide.setCapStyle(Qt::RoundCap);
    wide.setJoinStyle(Qt::RoundJoin);
    return wide;
}

// The box of a rectangle or ellipse with its right and bottom edge excluded, as a Qt
// rectangle whose outline runs through the outermost pixels.
QRect outlineBox(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

QRect fillBox(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

}  // namespace

QColor qtColor(TColor color) {
    if (color & clSystemFlag) return systemColor(color & 0x7FFFFFFF);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QFont qtFont(const TCanvasFont& font) {
    QFont result(qtText(font.Name));
    if (font.Size > 0)
        result.setPointSize(font.Size);
    else if (font.Size < 0)
        result.setPixelSize(-font.Size);
    result.setBold((font.Style & fsBold) != 0);
    result.setItalic((font.Style & fsItalic) != 0);
    result.setUnderline((font.Style & fsUnderline) != 0);
    result.setStrikeOut((font.Style & fsStrikeOut) != 0);
    return result;
}

QImage loadPicture(const std::string& path) {
    const QString file = qtText(path);
    if (!QFileInfo::exists(file))
        throw EInvalidGraphic("The picture file " + path + " does not exist");
    // Qt's general loader: the file name's extension is only a first guess and the content
    // decides, so a PNG or JPEG logo loads whatever its name says.
    QImageReader reader(file);
    reader.setAutoDetectImageFormat(true);
    QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic("The file " + path + " is not a picture that can be read (" +
                              reader.errorString().toStdString() + ")");
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
    }
}

std::vector<std::string> pictureExtensions() {
    std::vector<std::string> kinds;
    for (const QByteArray& kind : QImageReader::supportedImageFormats()) {
        std::string name = kind.toLower().toStdString();
        if (std::find(kinds.begin(), kinds.end(), name) == kinds.end()) kinds.push_back(name);
    }
    return kinds;
}

void QtCanvas::SetPainter(QPainter* painter) { painter_ = painter; }

void QtCanvas::SetImage(QImage* image) { image_ = image; }

void QtCanvas::SetMetricsDevice(QPaintDevice* device) { metricsDevice_ = device; }

template <class Draw>
void QtCanvas::paint(Draw&& draw) {
    if (painter_) {
        painter_->save();
        painter_->setRenderHint(QPainter::Antialiasing, false);
        draw(*painter_);
        painter_->restore();
    } else if (image_ && !image_->isNull()) {
        QPainter painter(image_);
        if (!painter.isActive()) return;
        draw(painter);
    } else {
        return;
    }
    if (OnChanged) OnChanged();
}

void QtCanvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void QtCanvas::LineTo(int x, int y) {
    const QPoint from(penX_, penY_);
    const QPoint to(x, y);
    penX_ = x;
    penY_ = y;
    paint([&](QPainter& p) {
        p.setPen(qtPen(Pen));
        p.drawLine(from, to);
    });
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x1 == x2 || y1 == y2) return;
    if (thinBox(x1, y1, x2, y2)) return;
    paint([&](QPainter& p) {
        p.setPen(qtPen(Pen));
        p.setBrush(qtColor(Brush.Color));
        p.drawRect(outlineBox(x1, y1, x2, y2));
    });
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (x1 == x2 || y1 == y2) return;
    if (thinBox(x1, y1, x2, y2)) return;
    paint([&](QPainter& p) {
        p.setPen(qtPen(Pen));
        p.setBrush(qtColor(Brush.Color));
        p.drawEllipse(outlineBox(x1, y1, x2, y2));
    });
}

// A box one pixel wide or high is all outline: it is painted in the pen, as a small handle dot
// must still show. Returns whether it was such a box.
bool QtCanvas::thinBox(int x1, int y1, int x2, int y2) {
    const QRect box = fillBox(TRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    if (box.width() > 1 && box.height() > 1) return false;
    paint([&](QPainter& p) { p.fillRect(box, qtColor(Pen.Color)); });
    return true;
}

void QtCanvas::FillRect(const TRect& r) {
    if (r.Width() <= 0 || r.Height() <= 0) return;
    paint([&](QPainter& p) { p.fillRect(fillBox(r), qtColor(Brush.Color)); });
}

QtCanvas::MadeFont& QtCanvas::madeFont() {
    auto [entry, made] = fonts_.try_emplace({Font.Name, Font.Size, Font.Style});
    if (made) entry->second.font = qtFont(Font);
    return entry->second;
}

// The same metrics as the painter's own after it is given the font: both are the font at the
// device's vertical resolution.
const QFontMetrics& QtCanvas::metrics(MadeFont& made, const QPaintDevice* device) {
    const int dpi = device ? device->logicalDpiY() : 0;
    if (!made.metrics || made.dpi != dpi) {
        made.metrics.emplace(device ? QFontMetrics(made.font, device) : QFontMetrics(made.font));
        made.dpi = dpi;
    }
    return *made.metrics;
}

const QPaintDevice* QtCanvas::measuringDevice() const {
    if (painter_) return painter_->device();
    if (image_ && !image_->isNull()) return image_;
    return metricsDevice_;
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
    const QString line = qtText(text);
    MadeFont& made = madeFont();
    paint([&](QPainter& p) {
        p.setFont(made.font);
        const QFontMetrics& m = metrics(made, p.device());
        p.fillRect(QRect(x, y, m.horizontalAdvance(line), m.height()), qtColor(Brush.Color));
        p.setPen(qtColor(Font.Color));
        p.drawText(QPoint(x, y + m.ascent()), line);
    });
}

void QtCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
    if (r.Width() <= 0 || r.Height() <= 0) return;
    const QString line = qtText(text);
    MadeFont& made = madeFont();
    paint([&](QPainter& p) {
        p.setClipRect(fillBox(r), Qt::IntersectClip);
        p.setFont(made.font);
        p.setPen(qtColor(Font.Color));
        p.drawText(QPoint(x, y + metrics(made, p.device()).ascent()), line);
    });
}

int QtCanvas::TextWidth(const std::string& text) {
    return metrics(madeFont(), measuringDevice()).horizontalAdvance(qtText(text));
}

void QtCanvas::StretchDraw(const TRect& r, const TGraphic& picture) {
    const auto* graphic = dynamic_cast<const QtGraphic*>(&picture);
    if (!graphic || graphic->Image().isNull() || r.Width() == 0 || r.Height() == 0) return;
    paint([&](QPainter& p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(fillBox(r), graphic->Image());
    });
}
