#pragma once
// The main window: the price list on "Pricing", the enclosure inputs, the picture and the
// itemised quote on "Create a quote", the update link on "Support".

#include <array>
#include <fstream>
#include <string>

#include "core/enclosure.h"
#include "core/quotecalc.h"
#include "toolkit/controls.h"
#include "toolkit/forms.h"
#include "toolkit/grids.h"

class Tshowerform : public TForm {
public:
    using showerpricing = ShowerPricing;

    explicit Tshowerform(TComponent* Owner);
    ~Tshowerform() override;

    // Controls, by page.
    TPageControl* PageControl1;
    TTabSheet* TabSheet1;
    TTabSheet* createtab;
    TTabSheet* supporttab;

    TLabel* Label2;
    TLabel* Label8;
    TLabel* Label7;
    TLabel* Label3;
    TStringGrid* ggrid;
    TStringGrid* hgrid;
    TStringGrid* fgrid;
    TStringGrid* ogrid;
    TCheckBox* upc;
    TButton* Button2;

    TPanel* Panel3;
    TListBox* typeshower;
    TCheckBox* lsrcheck;
    TLabel* Label4;
    TEdit* hedit;
    TLabel* Label5;
    TEdit* wedit;
    TLabel* rlabel;
    TEdit* redit;
    TLabel* klabel;
    TEdit* kedit;
    TPanel* Panel2;
    TRadioButton* wmcheck;
    TRadioButton* pivotcheck;
    TCheckBox* headercheck;
    TButton* Button1;
    TShape* Shape1;
    TImage* glasspic;
    TLabel* totallabel;
    TStringGrid* quotegrid;
    TPanel* Panel1;
    TButton* pbutton;

    TLabel* Label27;
    TLabel* Label24;
    TLabel* Label25;
    TBitBtn* BitBtn1;

    // Members besides the controls.
    std::string celltext;
    std::ofstream pricefileout;
    std::ifstream pricefilein;
    float glasstotal = 0;
    float hardwaretotal = 0;
    float fabricationtotal = 0;
    float quotetotal = 0;
    int showertype = 0;
    bool pivot = false;
    showerpricing pricing;
    float pivotadd = 0;
    float headerprice = 0;

    // Start-up and main window.
    void FormShow(TObject* Sender);
    void initshower();
    void BitBtn1Click(TObject* Sender);
    void Label25Click(TObject* Sender);

    // Price list.
    void reloadpricing();
    void loadpricing();
    // Returns empty text when saved, otherwise why the pricing was not saved.
    std::string savepricing();
    void Button2Click(TObject* Sender);
    void upcClick(TObject* Sender);

    // Quote.
    void calcquote();
    void calcglass();
    void calchardware();
    void calcfabrication();
    void calcother();
    void fillquote();
    void Button1Click(TObject* Sender);
    void quotegridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);

    // Draws the enclosure for the current inputs into the image, at its width div 100
    // pixels per inch; sizes that fail the guards leave the image untouched.
    void drawshower(TImage* image);
    // The enclosure as the inputs describe it now, for the picture and the printed diagram.
    EnclosureInput enclosureinput() const;

    // Inputs.
    void typeshowerClick(TObject* Sender);
    void typeshowerEnter(TObject* Sender);
    void typeshowerMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void lsrcheckClick(TObject* Sender);
    void heditEnter(TObject* Sender);
    void heditExit(TObject* Sender);
    void wmcheckClick(TObject* Sender);
    void pivotcheckClick(TObject* Sender);
    void headercheckClick(TObject* Sender);
    void pivotcheckEnter(TObject* Sender);
    void Panel3Enter(TObject* Sender);

    // Hand-over to the document window.
    void pbuttonClick(TObject* Sender);

    // Enlarged picture.
    void glasspicClick(TObject* Sender);
    void glasspicDblClick(TObject* Sender);

    // The web address the update link opens.
    static const char* const updateAddress;

private:
    QuoteInput quoteInput() const;
    void invalidatequote();
    void showenlarged();
    // The price grids in the price file's order.
    TStringGrid* priceGrid(int fileGrid) const;
};

extern Tshowerform* showerform;
