#pragma once
// A fresh program per test: its own temporary working directory, the application object with
// the three windows, the main window shown, and message boxes and exceptions recorded.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "windows/invform.h"
#include "windows/detail.h"
#include "windows/mainshower.h"
#include "toolkit/dialogs.h"

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousDir_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("dovizuri-window-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        BeforeStart();
        static int argc = 1;
        static char name[] = "dovizuri";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<TApplication>(argc, argv);
        app_->OnMessageBox = [this](const std::string& text, const std::string& caption) {
            messages.push_back(caption + ": " + text);
        };
        app_->OnException = [this](const std::string& message) { exceptions.push_back(message); };
        ShellOpenHook = [this](const std::string& address) { opened.push_back(address); };
        app_->CreateForm(showerform);
        app_->CreateForm(detailform);
        app_->CreateForm(invoiceform);
        showerform->Show();
        QWidget* window = showerform->Widget();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    void TearDown() override {
        ShellOpenHook = nullptr;
        app_.reset();
        showerform = nullptr;
        detailform = nullptr;
        invoiceform = nullptr;
        std::filesystem::current_path(previousDir_);
        std::filesystem::remove_all(dir_);
    }

    // Runs before the windows are made, in the test's working directory.
    virtual void BeforeStart() {}

    static QImage picture(TImage* image) {
        const QImage* p = image->Picture();
        return p ? p->copy() : QImage();
    }
    static bool isBlack(const QImage& image, int x, int y) {
        return (image.pixel(x, y) & 0xFFFFFF) == 0;
    }
    static bool isWhite(const QImage& image, int x, int y) {
        return (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    }

    std::vector<std::string> messages;
    std::vector<std::string> exceptions;
    std::vector<std::string> opened;

private:
    std::unique_ptr<TApplication> app_;
    std::filesystem::path previousDir_;
    std::filesystem::path dir_;
    static inline int counter_ = 0;
};
