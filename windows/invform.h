#pragma once
// The document window: the quote becomes a numbered estimate, invoice or work order with the
// shop's logo and company lines, the customer, finish, details, options, tax and total, and is
// printed one page per copy.

#include <array>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/dialogs.h"
#include "toolkit/forms.h"
#include "toolkit/menus.h"

namespace page {
struct PageContent;
}

class Tinvoiceform : public TForm {
public:
    explicit Tinvoiceform(TComponent* Owner);
    ~Tinvoiceform() override;

    // The quote panel.
    TPanel* Panel2;
    TPanel* Panel1;
    TImage* qvimage;
    TEdit* finishpriceedit;
    TCheckBox* taxcheck;
    TEdit* taxedit;
    TButton* Button1;
    TEdit* finishedit;
    TMemo* detailmemo;
    TCheckListBox* optioncheck;
    TLabel* Label11;
    TLabel* Label14;
    TLabel* Label17;
    TLabel* totalprice;
    TLabel* taxhid;
    TLabel* Label10;
    TLabel* Label12;
    TLabel* Label13;

    // The pages.
    TPageControl* PageControl1;
    TTabSheet* TabSheet1;
    TTabSheet* TabSheet2;

    // "Company Information".
    TShape* Shape1;
    TImage* cimage;
    TLabel* noimage;
    TLabel* Label3;
    TEdit* logoedit;
    TLabel* Label4;
    TMemo* Memo1;
    TLabel* Label5;
    TListBox* copies;
    TButton* Button3;

    // "Invoice Information".
    TLabel* Label15;
    TLabel* innum;
    TLabel* Label18;
    TEdit* createedit;
    TLabel* Label2;
    TEdit* cpo;
    TLabel* Label1;
    TEdit* cname;
    TLabel* Label8;
    TMemo* cadd;
    TGroupBox* GroupBox2;
    TMemo* Message;
    TLabel* Label16;
    TEdit* footer;
    TCheckBox* makedefault;

    TBitBtn* BitBtn2;
    TBitBtn* BitBtn1;
    TLabel* showhints;
    TPanel* helppanel;
    TLabel* Label19;

    // Below the visible area: the document type and the next numbers.
    TComboBox* invo;
    TGroupBox* GroupBox1;
    TLabel* Label6;
    TLabel* Label7;
    TLabel* Label9;
    TEdit* curinv;
    TEdit* curest;
    TEdit* curwo;

    TOpenPictureDialog* getpic;
    TPrinterSetupDialog* psup;
    TPopupMenu* PopupMenu1;
    TMenuItem* PrinterSetup1;

    // The document's texts.
    struct custinfo {
        std::string custname;
        std::string jobname;
        std::array<std::string, 6> address;
        std::array<std::string, 5> defmessage;
        std::array<std::string, 5> company;
        std::string docnumber;
        std::string title;
        std::string logopath;  // at most 499 characters
    };

    int optioncount = 0;
    custinfo cust;
    std::array<std::string, 5> messagelines;
    std::string doctitle;

    // Show sequence.
    void FormShow(TObject* Sender);

    // Quote panel, tax and total.
    void fillquotepanel();
    void updatetotal();
    void taxcheckClick(TObject* Sender);
    void Button1Click(TObject* Sender);

    // Settings files.
    static bool fileexists(const std::string& name);
    void loadlogo();
    void savelogo();
    void loadcompany();
    void savecompany();
    void logoeditClick(TObject* Sender);
    void Memo1Exit(TObject* Sender);

    // Numbering.
    std::string nextnumber(int type);
    // False when the counter file could not be written.
    bool savenumber(const std::string& number, int type);
    void invoChange(TObject* Sender);
    void curinvExit(TObject* Sender);
    void curestExit(TObject* Sender);
    void curwoExit(TObject* Sender);

    // Printing.
    void BitBtn2Click(TObject* Sender);
    void collectcustinfo();
    void printpage();
    // Printer set-up, closing, hints.
    void Button3Click(TObject* Sender);
    void PrinterSetup1Click(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void Panel2Enter(TObject* Sender);
    void finishpriceeditMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void showhintsClick(TObject* Sender);
    void Label19Click(TObject* Sender);

private:
    void showlogo(const std::string& path);
    void hintsshown(bool shown);
    void nextnumberExit(TEdit* edit, int type);
    page::PageContent pagecontent() const;
};

extern Tinvoiceform* invoiceform;
