// Dovizuri: estimates for frameless glass shower enclosures.
#include "estimate/invform.h"
#include "quote/detail.h"
#include "quote/mainshower.h"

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
