#pragma once
// Containers: panels, group boxes, page controls and their tab sheets.

#include <string>
#include <vector>

#include "toolkit/control.h"

enum TBevelCut { bvNone, bvLowered, bvRaised };
class TPanel : public TWinControl {
public:
    TPanel(TComponent* owner, TWinControl* parent);
    void SetCaption(const std::string& caption);  // shown left-aligned, vertically centred
    std::string Caption() const;
    void SetBevelOuter(TBevelCut bevel);
    void SetSingleBorder(bool border);

private:
    TBevelCut bevel_ = bvRaised;
    bool border_ = false;
};

class TGroupBox : public TWinControl {
public:
    TGroupBox(TComponent* owner, TWinControl* parent);
    void SetCaption(const std::string& caption);
};

class TTabSheet;
// A page change (a click on a tab, Ctrl+Tab, Ctrl+Shift+Tab, or code) that takes the focus off
// the old page puts it on the page control, never on a control of the new page.
class TPageControl : public TWinControl {
public:
    TPageControl(TComponent* owner, TWinControl* parent);
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    const std::vector<TTabSheet*>& Pages() const { return pages_; }

private:
    friend class TTabSheet;
    std::vector<TTabSheet*> pages_;
};

class TTabSheet : public TWinControl {
public:
    TTabSheet(TComponent* owner, TPageControl* pageControl, const std::string& caption);
    ~TTabSheet() override;
    TPageControl* PageControl() const { return pageControl_; }

private:
    TPageControl* pageControl_;
};
