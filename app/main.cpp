// Dovizuri: estimates for frameless glass shower enclosures.
#include "windows/invform.h"
#include "windows/detail.h"
#include "windows/mainshower.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    try {
        application.Initialize();
        application.CreateForm(showerform);
        application.CreateForm(detailform);
        application.CreateForm(invoiceform);
        application.Run();
    } catch (const Exception& e) {
        application.ShowException(e);
    }
    return 0;
}
