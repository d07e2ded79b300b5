#pragma once
// What the benchmark reads off a running process: a monotonic clock, the resident memory, and
// when a window's paints have finished.

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace bench {

// Nanoseconds on the monotonic clock, comparable across processes.
std::int64_t nowNs();
// Resident memory of this process in KiB (VmRSS), 0 when it can't be read.
long residentKiB();

// The application object of every benchmark process. It sees each event delivered and notes
// when the outermost delivery that painted a widget of the watched window returns: that is
// the moment the paint (and its flush to the display) is finished.
class ProbeApplication : public QApplication {
public:
    ProbeApplication(int& argc, char** argv);

    void Watch(QWidget* window);
    // Paint deliveries to widgets of the watched window so far.
    long Paints() const { return paints_; }
    // The end of the latest delivery that painted, on nowNs()'s clock; 0 before any.
    std::int64_t LastPaintEnd() const { return lastPaintEnd_; }
    // Runs once, when the first delivery that painted the watched window itself has returned.
    std::function<void()> OnFirstPaint;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    int depth_ = 0;
    bool painted_ = false;
    bool windowPainted_ = false;
    bool firstPaintDone_ = false;
    long paints_ = 0;
    std::int64_t lastPaintEnd_ = 0;
};

}  // namespace bench
