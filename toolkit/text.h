#pragma once
// Labels, edits and memos.

#include <string>
#include <vector>

#include "toolkit/control.h"

class TLabel : public TControl {
public:
    TLabel(TComponent* owner, TWinControl* parent);
    // Labels size themselves to their text unless AutoSize is off.
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetAutoSize(bool autoSize);
    void SetTransparent(bool transparent);
    void SetWordWrap(bool wrap);
    void SetAlignment(TAlignment alignment);

private:
    // Sizes the label to its text; put off while the label is not shown.
    void adjust();
    void measure();
    void settle();
    bool autoSize_ = true;
    bool sizePending_ = false;
    TAlignment alignment_ = taLeftJustify;
};

// A mouse click moves the focus to an edit or a memo (OnExit, OnEnter), then raises OnClick.
class TEdit : public TWinControl {
public:
    TEdit(TComponent* owner, TWinControl* parent);
    std::string Text() const;
    void SetText(const std::string& text);
    // Limits typing only: text set by code may be longer. 0 is no limit.
    void SetMaxLength(int length);
    int MaxLength() const;
    TNotifyEvent OnChange;
};

class TMemo : public TWinControl {
public:
    TMemo(TComponent* owner, TWinControl* parent);
    std::string Text() const;
    void SetText(const std::string& text);
    void Clear();
    void AddLine(const std::string& line);
    // The lines as the memo displays them: long lines wrap at its width. Past the end: empty.
    int LineCount() const;
    std::string Line(int index) const;
    void SetWordWrap(bool wrap);
};
