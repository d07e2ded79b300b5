#pragma once
// Small helpers the windows build their controls with: a control at its bounds, a label that
// sizes itself, and the Arial fonts of the windows.

#include "toolkit/controls.h"

namespace layout {

inline TFont arial(int height, TFontStyles style = fsBold, TColor color = clWindowText) {
    TFont font;
    font.Height = height;
    font.Style = style;
    font.Color = color;
    return font;
}

template <class T>
T* make(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width,
        int height) {
    auto* control = new T(owner, parent);
    control->SetName(name);
    control->SetBounds(left, top, width, height);
    return control;
}

inline TLabel* label(TComponent* owner, TWinControl* parent, const char* name, int left, int top,
                     const char* caption) {
    auto* label = new TLabel(owner, parent);
    label->SetName(name);
    // The size follows from the caption; setting only the corner leaves a label not shown yet
    // to measure its text when it is shown.
    label->SetBounds(left, top, 0, 0);
    label->SetCaption(caption);
    return label;
}

}  // namespace layout
