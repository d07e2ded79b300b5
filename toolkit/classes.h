#pragma once
// Base vocabulary of the component layer: objects, components with owners, events, the
// layer's exception class. The layer keeps the names the windows are written in (TForm,
// TEdit, OnClick, ...) and maps them onto Qt Widgets.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/canvas.h"

class TObject {
public:
    virtual ~TObject() = default;
};

// The layer's exception class: an exception of this class (or derived) that escapes an event
// handler is shown by TApplication::ShowException and the program goes on.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};
class EPrinter : public Exception {
    using Exception::Exception;
};
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = unsigned;

// Runs a callable under the layer's protection: an exception is shown by the exception display
// (or written to stderr when none is set) and never crosses Qt's event loop.
void RunProtected(const std::function<void()>& body);
// The exception display RunProtected uses; the application object sets it.
extern std::function<void(const std::exception&)> ExceptionDisplay;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// A component may own others; it destroys them, last created first, before itself.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    virtual void SetName(const std::string& name) { name_ = name; }

protected:
    // Destroys the owned components now, last created first.
    void DestroyComponents();

private:
    TComponent* owner_;
    std::string name_;
    std::vector<TComponent*> owned_;
};
