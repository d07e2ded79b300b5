// Leaks on purpose in a click handler that Qt's event loop runs. The sanitizer build checks
// that LeakSanitizer reports it, so leak checking is on and its suppressions, which name
// libraries outside the program, hide no leak of the program's own code.
#include "toolkit/buttons.h"
#include "toolkit/forms.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdlib>

namespace {

[[gnu::noinline]] int* leakOnPurpose()
{
    return new int[16]{1};
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TApplication application(argc, argv);
    TForm* form = nullptr;
    application.CreateForm(form);
    auto* button = new TButton(form, form);
    button->SetBounds(10, 10, 100, 30);
    int sum = 0;
    button->OnClick = [&sum](TObject*) {
        int* lost = leakOnPurpose();
        sum += lost[0];
    };
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(button->Widget(), Qt::LeftButton);
        QCoreApplication::quit();
    });
    application.Run();
    return sum == 1 ? 0 : 1;
}
