#include "toolkit/image.h"

#include "toolkit/control_p.h"
#include "toolkit/qtcanvas.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>

using toolkit::qtParent;

namespace {

struct Shown {
    QImage image;  // null while the image has no picture
    bool stretch = false;
    bool center = false;
};

class ImageWidget : public QWidget {
public:
    explicit ImageWidget(QWidget* parent) : QWidget(parent) {
        setFocusPolicy(Qt::NoFocus);
    }

    void SetShown(const Shown* shown) { shown_ = shown; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!shown_ || shown_->image.isNull()) return;
        const QImage& image = shown_->image;
        QPainter painter(this);
        if (shown_->stretch) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawImage(rect(), image);
        } else if (shown_->center) {
            painter.drawImage(QPoint((width() - image.width()) / 2, (height() - image.height()) / 2),
                              image);
        } else {
            painter.drawImage(QPoint(0, 0), image);
        }
    }

private:
    const Shown* shown_ = nullptr;
};


}  // namespace

struct TImage::Bitmap {
    Shown shown;
    QtCanvas canvas;
    QPointer<ImageWidget> widget;

    void repaint() {
        if (widget) widget->update();
    }
};

TImage::TImage(TComponent* owner, TWinControl* parent)
    : TControl(owner, parent, new ImageWidget(qtParent(parent))),
      bitmap_(std::make_unique<Bitmap>()) {
    auto* widget = static_cast<ImageWidget*>(Widget());
    widget->SetShown(&bitmap_->shown);
    bitmap_->widget = widget;
    bitmap_->canvas.SetImage(&bitmap_->shown.image);
    Bitmap* bitmap = bitmap_.get();
    bitmap_->canvas.OnChanged = [bitmap] { bitmap->repaint(); };
}

TImage::~TImage() {
    if (bitmap_->widget) bitmap_->widget->SetShown(nullptr);
}

TCanvas& TImage::Canvas() {
    QImage& image = bitmap_->shown.image;
    if (image.isNull()) {
        image = QImage(std::max(Width(), 0), std::max(Height(), 0), QImage::Format_RGB32);
        image.fill(Qt::white);
        bitmap_->repaint();
    }
    return bitmap_->canvas;
}

bool TImage::HasPicture() const { return !bitmap_->shown.image.isNull(); }

void TImage::LoadFromFile(const std::string& path) {
    // A file that fails to load leaves the picture as it was.
    bitmap_->shown.image = loadPicture(path);
    bitmap_->repaint();
}

void TImage::ClearPicture() {
    bitmap_->shown.image = QImage();
    bitmap_->repaint();
}

const QImage* TImage::Picture() const {
    return HasPicture() ? &bitmap_->shown.image : nullptr;
}

void TImage::SetStretch(bool stretch) {
    bitmap_->shown.stretch = stretch;
    bitmap_->repaint();
}

void TImage::SetCenter(bool center) {
    bitmap_->shown.center = center;
    bitmap_->repaint();
}
namespace {

class ShapeWidget : public QWidget {
public:
    ShapeWidget(QWidget* parent, TShape* shape) : QWidget(parent), shape_(shape) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int penWidth = std::max(shape_->Pen.Width, 0);
        painter.fillRect(rect(), qtColor(shape_->Brush.Color));
        if (penWidth == 0) return;
        QPen pen(qtColor(shape_->Pen.Color));
        pen.setWidth(penWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The outline lies inside the control, as the native rectangle draws it.
        const qreal half = penWidth / 2.0;
        painter.drawRect(QRectF(half, half, width() - penWidth, height() - penWidth));
    }

private:
    TShape* shape_;
};

}  // namespace

TShape::TShape(TComponent* owner, TWinControl* parent)
    : TControl(owner, parent, new ShapeWidget(qtParent(parent), this)) {}

void TShape::Changed() { Widget()->update(); }
