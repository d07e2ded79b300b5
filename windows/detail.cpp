#include "windows/detail.h"

Tdetailform* detailform = nullptr;

Tdetailform::Tdetailform(TComponent* Owner) : TForm(Owner) {
    SetName("detailform");
    SetCaption("detailform");
    SetBorderStyle(bsDialog);
    SetClientSize(572, 513);
    SetPosition(poScreenCenter);
    SetColor(clBtnFace);
    gdetail = new TImage(this, this);
    gdetail->SetName("gdetail");
    gdetail->SetBounds(0, 0, 572, 513);
    gdetail->SetAlign(alClient);
    gdetail->SetAccessibleName("Enlarged enclosure picture");
}

Tdetailform::~Tdetailform() = default;
