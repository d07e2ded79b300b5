#pragma once
// Dialogs of the platform, and the other services the windows call.

#include <functional>
#include <string>

#include "toolkit/classes.h"

class TForm;

// The printer-setup dialog on the global printer object.
class TPrinterSetupDialog : public TComponent {
public:
    explicit TPrinterSetupDialog(TComponent* owner);
    bool Execute();
    // Seam for tests: when set, answers instead of the dialog (true is OK).
    static std::function<bool()> Answer;
};

// A file dialog filtered to the picture kinds that can be loaded, with a preview.
class TOpenPictureDialog : public TComponent {
public:
    explicit TOpenPictureDialog(TComponent* owner);
    bool Execute();
    std::string FileName;
    std::string DefaultExt;
    // Seam for tests: when set, answers instead of the dialog (empty text is cancel).
    static std::function<std::string()> Answer;
};

// Hands a web address to the desktop's browser; the result is not examined.
void ShellOpen(const std::string& address);
// Seam for tests: when set, receives the address instead.
extern std::function<void(const std::string&)> ShellOpenHook;

// Today's local date as MM/DD/YY.
std::string LocalDateText();
// Seam for tests: when set, gives the date text instead.
extern std::function<std::string()> LocalDateHook;
// A date as MM/DD/YY: two digits each, the year's last two.
std::string DateText(int year, int month, int day);
