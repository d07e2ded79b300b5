#pragma once
// The document window, from which the quote is printed as an estimate, invoice or work order.

#include "toolkit/controls.h"
#include "toolkit/forms.h"

class Tinvoiceform : public TForm {
public:
    explicit Tinvoiceform(TComponent* Owner);
    ~Tinvoiceform() override;
};

extern Tinvoiceform* invoiceform;
