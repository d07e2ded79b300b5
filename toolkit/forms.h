#pragma once
// Forms and the application object.

#include <functional>
#include <string>
#include <vector>

#include "toolkit/buttons.h"
#include "toolkit/control.h"

enum TFormBorderStyle { bsSizeable, bsDialog };
enum TPosition { poDesigned, poScreenCenter };

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // An empty caption shows a blank title bar, not the program's name that Qt puts there.
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetClientSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    // Outer size, title bar and borders included; settable while the form is shown.
    void SetOuterHeight(int height);
    int OuterHeight() const;
    void SetBorderStyle(TFormBorderStyle style);  // bsDialog: fixed size, close box only
    void SetPosition(TPosition position);          // poScreenCenter: centred at every show

    // Modeless: visible and brought to the front. OnShow runs when a hidden form becomes visible.
    void Show();
    // The main form's close ends the program; any other form is only hidden.
    void Close();
    void Hide();
    bool IsShown() const override;

    TWinControl* ActiveControl() const;

    TNotifyEvent OnShow;

    // The first button in tab order whose Default (Cancel) is set: Enter clicks it while its page
    // is shown and the focus is not on another push button; Escape clicks the cancel button.
    TButton* DefaultButton() const;
    TButton* CancelButton() const;

    void SetVisible(bool visible) override;

private:
    class Window;
    void applySize(int width, int height);
    void applyOuterHeight();
    void centre();
    void closed();

    std::string caption_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
    bool shown_ = false;
    int outerHeight_ = 0;   // 0: not set
    int frameMargin_ = 0;   // title bar and borders, as last measured
};

class TApplication : public TComponent {
public:
    // Makes the Qt application if there is none (tests make their own).
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void Initialize();
    // The first form created becomes the main form. The application owns the forms and
    // destroys them last created first.
    template <class T>
    void CreateForm(T*& reference) {
        reference = new T(this);
        RegisterForm(reference);
    }
    TForm* MainForm() const { return mainForm_; }
    // Shows the main form and runs the message loop until the main form closes.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The caption of the exception display.
    std::string Title = "Dovizuri";

    // The standard exception display: a message box with the message; the program goes on.
    void ShowException(const std::exception& e);
    // A modal box with the text, caption and one OK button, no icon. Returns the button pressed (1).
    int MessageBox(const std::string& text, const std::string& caption);

    // Seams for tests: when set, these are used instead of showing modal boxes.
    std::function<void(const std::string& message)> OnException;
    std::function<void(const std::string& text, const std::string& caption)> OnMessageBox;

    void RegisterForm(TForm* form);
    void UnregisterForm(TForm* form);

private:
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool ownsQtApplication_ = false;
    std::vector<TForm*> forms_;
};

// The application object; null until one is made.
extern TApplication* Application;
