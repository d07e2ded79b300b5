#include "bench/probe.h"

#include <QEvent>

#include <ctime>
#include <fstream>
#include <string>

namespace bench {

std::int64_t nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

ProbeApplication::ProbeApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void ProbeApplication::Watch(QWidget* window) { window_ = window; }

bool ProbeApplication::notify(QObject* receiver, QEvent* event) {
    if (!window_) return QApplication::notify(receiver, event);
    if (event->type() == QEvent::Paint && receiver->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(receiver);
        if (widget->window() == window_) {
            painted_ = true;
            ++paints_;
            if (widget == window_) windowPainted_ = true;
        }
    }
    ++depth_;
    const bool result = QApplication::notify(receiver, event);
    if (--depth_ == 0 && painted_) {
        painted_ = false;
        lastPaintEnd_ = nowNs();
        if (windowPainted_ && !firstPaintDone_) {
            firstPaintDone_ = true;
            if (OnFirstPaint) OnFirstPaint();
        }
    }
    return result;
}

}  // namespace bench
