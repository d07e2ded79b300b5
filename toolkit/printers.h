#pragma once
// The printer object: the system's default printer on its own default paper, until the set-up
// dialog picks another printer or paper for the rest of the run.

#include <functional>
#include <memory>
#include <string>

#include "core/canvas.h"

class QPrinter;

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    // Raises EPrinter when no printer is available or the job can't begin.
    void BeginDoc();
    void EndDoc();
    void Abort();
    bool Printing() const;
    // Valid between BeginDoc and EndDoc.
    TCanvas& Canvas();
    // Pixels per inch across and down of the current printer.
    int PixelsPerInchX() const;
    int PixelsPerInchY() const;
    // Prints into a PDF file instead of the printer (tests, "print to file").
    void SetOutputFileName(const std::string& path);
    QPrinter& Qt();

    // Runs after each document has ended and gone to the printer (tests keep each job).
    std::function<void()> OnDocumentEnded;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The global printer object.
TPrinter* Printer();

// A picture read from a file for printing; EInvalidGraphic when it is not a picture.
std::unique_ptr<TGraphic> LoadGraphic(const std::string& path);
