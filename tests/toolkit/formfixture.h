#pragma once
// A fixture for tests that drive controls on a form as a user would: an application object
// whose exception display and message box are seams, shown-and-active forms, and handlers that
// write "<event>:<name>" into a log.

#include "toolkit/controls.h"
#include "toolkit/forms.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Log = std::vector<std::string>;

class FormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "toolkit_test";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<TApplication>(argc, argv);
        app->OnException = [this](const std::string& message) { errors.push_back(message); };
    }
    void TearDown() override { app.reset(); }

    TForm* makeForm(int width = 400, int height = 300) {
        TForm* form = nullptr;
        app->CreateForm(form);
        form->SetClientSize(width, height);
        return form;
    }

    // Offscreen a shown window is active at once; under Xvfb it has to be asked.
    void showActive(TForm* form) {
        form->Show();
        form->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    }

    template <class T>
    T* named(T* control, const std::string& name) {
        control->SetName(name);
        return control;
    }
    void logFocus(TWinControl* control) {
        const std::string name = control->Name();
        control->OnEnter = [this, name](TObject*) { log.push_back("enter:" + name); };
        control->OnExit = [this, name](TObject*) { log.push_back("exit:" + name); };
    }
    void logClicks(TControl* control) {
        const std::string name = control->Name();
        control->OnClick = [this, name](TObject*) { log.push_back("click:" + name); };
        control->OnDblClick = [this, name](TObject*) { log.push_back("dblclick:" + name); };
        control->OnMouseUp = [this, name](TObject*, TMouseButton, TShiftState, int, int) {
            log.push_back("mouseup:" + name);
        };
    }

    std::unique_ptr<TApplication> app;
    Log log;
    std::vector<std::string> errors;
};
