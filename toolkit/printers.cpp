#include "toolkit/printers.h"

#include "toolkit/classes.h"
#include "toolkit/qtcanvas.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

struct TPrinter::Impl {
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    // Lives as long as the printer object, so pen, brush and font carry from job to job.
    QtCanvas canvas;
    bool printing = false;

    // Qt falls back to a PDF file when there is no printer; without a file name that prints
    // into nothing, so it counts as no printer.
    bool hasTarget() const {
        if (!printer.outputFileName().isEmpty()) return true;
        return printer.outputFormat() == QPrinter::NativeFormat &&
               !QPrinterInfo::availablePrinters().isEmpty();
    }

    void endPainter() {
        canvas.SetPainter(nullptr);
        printing = false;
    }
};

TPrinter::TPrinter() : impl_(std::make_unique<Impl>()) {
    // Qt starts every printer on A4; the system's default printer brings its own paper.
    // The set-up dialog's choices replace it from then on.
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (!system.isNull() && system.printerName() == impl_->printer.printerName()) {
        const QPageSize paper = system.defaultPageSize();
        if (paper.isValid()) impl_->printer.setPageSize(paper);
    }
    impl_->canvas.SetMetricsDevice(&impl_->printer);
}

TPrinter::~TPrinter() {
    if (impl_->printing) Abort();
}

void TPrinter::BeginDoc() {
    if (impl_->printing) throw EPrinter("Printing is already in progress");
    if (!impl_->hasTarget())
        throw EPrinter("No printer is available. Add a printer to the system, or choose printing to a "
                       "file in Print Setup.");
    if (!impl_->painter.begin(&impl_->printer)) {
        const QString file = impl_->printer.outputFileName();
        if (!file.isEmpty())
            throw EPrinter("Cannot print to the file " + file.toStdString());
        throw EPrinter("The printer " + impl_->printer.printerName().toStdString() +
                       " cannot start the document");
    }
    impl_->canvas.SetPainter(&impl_->painter);
    impl_->printing = true;
}

void TPrinter::EndDoc() {
    if (!impl_->printing) return;
    const bool ended = impl_->painter.end();
    impl_->endPainter();
    if (!ended) throw EPrinter("The document could not be finished");
    if (OnDocumentEnded) OnDocumentEnded();
}

void TPrinter::Abort() {
    if (!impl_->printing) return;
    // A PDF file can't be aborted by Qt; the unfinished file is removed instead.
    const bool aborted = impl_->printer.abort();
    impl_->painter.end();
    impl_->endPainter();
    const QString file = impl_->printer.outputFileName();
    if (!aborted && !file.isEmpty()) QFile::remove(file);
}

bool TPrinter::Printing() const { return impl_->printing; }

TCanvas& TPrinter::Canvas() { return impl_->canvas; }

int TPrinter::PixelsPerInchX() const { return impl_->printer.logicalDpiX(); }

int TPrinter::PixelsPerInchY() const { return impl_->printer.logicalDpiY(); }

void TPrinter::SetOutputFileName(const std::string& path) {
    if (path.empty()) {
        impl_->printer.setOutputFileName(QString());
        impl_->printer.setOutputFormat(QPrinter::NativeFormat);
        return;
    }
    impl_->printer.setOutputFormat(QPrinter::PdfFormat);
    impl_->printer.setOutputFileName(QString::fromStdString(path));
}

QPrinter& TPrinter::Qt() { return impl_->printer; }

namespace {

TPrinter* globalPrinter = nullptr;

// Runs when the Qt application is destroyed: the printer must go before Qt's print support.
void destroyGlobalPrinter() {
    delete globalPrinter;
    globalPrinter = nullptr;
}

}  // namespace

TPrinter* Printer() {
    if (!globalPrinter) {
        globalPrinter = new TPrinter();
        qAddPostRoutine(destroyGlobalPrinter);
    }
    return globalPrinter;
}

std::unique_ptr<TGraphic> LoadGraphic(const std::string& path) {
    return std::make_unique<QtGraphic>(loadPicture(path));
}
