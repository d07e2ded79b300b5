#include "windows/invform.h"

Tinvoiceform* invoiceform = nullptr;

Tinvoiceform::Tinvoiceform(TComponent* Owner) : TForm(Owner) {
    SetName("invoiceform");
    SetCaption("QV Dovizuri 2.0 -  Invoice Information");
    SetBorderStyle(bsDialog);
    SetClientSize(772, 805);
    SetColor(rgbColor(235, 230, 224));
    TFont font;
    font.Height = 13;
    font.Style = fsBold;
    SetFont(font);
    SetPosition(poScreenCenter);
}

Tinvoiceform::~Tinvoiceform() = default;
