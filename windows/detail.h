#pragma once
// The enlarged-picture window: one image filling its client area, drawn by the main window.

#include "toolkit/controls.h"
#include "toolkit/forms.h"

class Tdetailform : public TForm {
public:
    explicit Tdetailform(TComponent* Owner);
    ~Tdetailform() override;

    TImage* gdetail;
};

extern Tdetailform* detailform;
