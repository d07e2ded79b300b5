#pragma once
// Images and shapes: controls that take no focus and draw on a canvas.

#include <string>
#include <vector>

#include <memory>

#include "toolkit/control.h"

class QImage;

class TShape : public TControl {
public:
    TShape(TComponent* owner, TWinControl* parent);
    // A rectangle, outlined with the pen and filled with the brush.
    TPen Pen;
    TBrush Brush;
    void Changed();  // repaint after Pen or Brush changed
};

// An image takes no focus. A double click raises OnClick, then OnDblClick.
class TImage : public TControl {
public:
    TImage(TComponent* owner, TWinControl* parent);
    ~TImage() override;
    // The picture's canvas; an image without a picture first gets a blank bitmap of its own size.
    TCanvas& Canvas();
    bool HasPicture() const;
    // Loads a picture of any kind Qt reads (see loadPicture); EInvalidGraphic when it can't.
    void LoadFromFile(const std::string& path);
    void ClearPicture();
    const QImage* Picture() const;
    void SetStretch(bool stretch);
    void SetCenter(bool center);

private:
    struct Bitmap;
    std::unique_ptr<Bitmap> bitmap_;
};
