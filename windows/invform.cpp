#include "windows/invform.h"

#include "core/docsettings.h"
#include "core/numbering.h"
#include "core/numtext.h"
#include "core/page.h"
#include "core/quotepanel.h"
#include "toolkit/printers.h"
#include "windows/layout.h"
#include "windows/mainshower.h"

#include <memory>

Tinvoiceform* invoiceform = nullptr;

namespace {

using layout::arial;
using layout::make;

constexpr TColor kWindowColour = rgbColor(235, 230, 224);
constexpr TColor kPanelColour = 15466234;  // red 250, green 254, blue 235
constexpr TColor kHintColour = 16710385;   // red 241, green 250, blue 254
constexpr TColor kNumbersColour = rgbColor(240, 248, 237);
constexpr TColor kNumberColour = rgbColor(128, 64, 64);

constexpr const char* kPriceHint = "Shows the price, as for selected shower. You can edit this field";
constexpr const char* kHelpCaption = "Status Bar - Used for DHelp";
constexpr int kHintsShownHeight = 833;
constexpr int kHintsHiddenHeight = 780;

TEdit* makeEdit(TComponent* owner, TWinControl* parent, const char* name, int left, int top,
                int width, int height, const char* accessibleName, int maxLength = 0) {
    auto* edit = make<TEdit>(owner, parent, name, left, top, width, height);
    edit->SetAccessibleName(accessibleName);
    edit->SetMaxLength(maxLength);
    return edit;
}

TLabel* fontLabel(TComponent* owner, TWinControl* parent, const char* name, int left, int top,
                  const char* caption, const TFont& font) {
    TLabel* label = layout::label(owner, parent, name, left, top, caption);
    label->SetFont(font);
    return label;
}

// Lines 0 to count - 1 of a memo as it displays them; a line past the end reads as empty.
template <std::size_t N>
std::array<std::string, N> memoLines(const TMemo* memo) {
    std::array<std::string, N> lines;
    for (std::size_t i = 0; i < N; ++i) lines[i] = memo->Line(static_cast<int>(i));
    return lines;
}

}  // namespace

Tinvoiceform::Tinvoiceform(TComponent* Owner) : TForm(Owner) {
    SetName("invoiceform");
    SetCaption("QV Dovizuri 2.0 -  Invoice Information");
    SetBorderStyle(bsDialog);
    SetClientSize(772, 805);
    SetColor(kWindowColour);
    SetFont(arial(13));
    SetPosition(poScreenCenter);

    // Created in the window's keyboard order: "Print", Cancel, the pages, the quote panel, and
    // below the visible area the document type and the next numbers.
    BitBtn2 = make<TBitBtn>(this, this, "BitBtn2", 504, 670, 75, 25);
    BitBtn2->SetKind(bkAll);
    BitBtn2->SetCaption("Print");
    BitBtn1 = make<TBitBtn>(this, this, "BitBtn1", 593, 672, 75, 25);
    BitBtn1->SetKind(bkCancel);

    PageControl1 = make<TPageControl>(this, this, "PageControl1", 378, 24, 377, 575);
    TabSheet1 = new TTabSheet(this, PageControl1, "Company Information");
    TabSheet1->SetName("TabSheet1");
    TabSheet2 = new TTabSheet(this, PageControl1, "Invoice Information");
    TabSheet2->SetName("TabSheet2");

    // "Company Information".
    Shape1 = make<TShape>(this, TabSheet1, "Shape1", 32, 10, 305, 127);
    Shape1->Brush.Color = clWhite;
    Shape1->Changed();
    cimage = make<TImage>(this, TabSheet1, "cimage", 40, 16, 289, 113);
    cimage->SetStretch(true);
    cimage->SetCenter(true);
    cimage->SetAccessibleName("Logo");
    noimage = fontLabel(this, TabSheet1, "noimage", 112, 64, "No Logo Selected", arial(16));
    noimage->SetTransparent(true);
    Label3 = layout::label(this, TabSheet1, "Label3", 40, 150, "Logo File");
    logoedit = makeEdit(this, TabSheet1, "logoedit", 40, 168, 289, 21, "Logo File");
    logoedit->SetFont(arial(13, 0));
    logoedit->SetCursor(crHandPoint);
    Label4 = layout::label(this, TabSheet1, "Label4", 48, 214, "Additional Company Information");
    Memo1 = make<TMemo>(this, TabSheet1, "Memo1", 48, 232, 265, 105);
    Memo1->SetAccessibleName("Additional Company Information");
    Label5 = layout::label(this, TabSheet1, "Label5", 62, 375, "# Copies");
    copies = make<TListBox>(this, TabSheet1, "copies", 73, 393, 25, 65);
    copies->SetFont(arial(11));
    copies->SetItems({"0", "1", "2", "3"});
    copies->SetAccessibleName("# Copies");
    Button3 = make<TButton>(this, TabSheet1, "Button3", 156, 396, 97, 25);
    Button3->SetCaption("Print Setup");

    // "Invoice Information", in its keyboard order.
    Label15 = fontLabel(this, TabSheet2, "Label15", 14, 10, "Estimate #", arial(21));
    innum = fontLabel(this, TabSheet2, "innum", 141, 12, "23545", arial(16, fsBold | fsItalic, kNumberColour));
    Label18 = layout::label(this, TabSheet2, "Label18", 70, 66, "Created By:");
    createedit = makeEdit(this, TabSheet2, "createedit", 147, 62, 97, 21, "Created By:", 20);
    Label2 = layout::label(this, TabSheet2, "Label2", 80, 96, "Job Name");
    cpo = makeEdit(this, TabSheet2, "cpo", 147, 92, 150, 21, "Job Name", 20);
    Label1 = layout::label(this, TabSheet2, "Label1", 38, 126, "Customer Name");
    cname = makeEdit(this, TabSheet2, "cname", 147, 122, 201, 21, "Customer Name", 30);
    Label8 = layout::label(this, TabSheet2, "Label8", 14, 156, "Address and Information");
    Label8->SetAutoSize(false);
    Label8->SetBounds(14, 156, 125, 34);
    Label8->SetWordWrap(true);
    Label8->SetAlignment(taRightJustify);
    cadd = make<TMemo>(this, TabSheet2, "cadd", 147, 152, 201, 81);
    {
        TFont font = arial(13, 0);
        font.Name = "MS Sans Serif";
        cadd->SetFont(font);
    }
    cadd->SetAccessibleName("Address and Information");
    GroupBox2 = make<TGroupBox>(this, TabSheet2, "GroupBox2", 14, 250, 345, 118);
    GroupBox2->SetCaption("Message");
    Message = make<TMemo>(this, GroupBox2, "Message", 16, 28, 313, 73);
    Message->SetAccessibleName("Message");
    Label16 = fontLabel(this, TabSheet2, "Label16", 14, 392, "Footer", arial(16));
    footer = makeEdit(this, TabSheet2, "footer", 84, 388, 264, 27, "Footer");
    footer->SetFont(arial(16));
    makedefault = make<TCheckBox>(this, TabSheet2, "makedefault", 14, 430, 260, 17);
    makedefault->SetCaption("Make Default Message and Footer");
    makedefault->SetFont(arial(13, fsBold | fsItalic));
    makedefault->SetAccessibleName("Make Default Message and Footer");

    // The quote panel, in its keyboard order.
    Panel2 = make<TPanel>(this, this, "Panel2", 19, 11, 335, 733);
    Panel2->SetColor(kPanelColour);
    Panel2->SetFont(arial(16));
    Label11 = layout::label(this, Panel2, "Label11", 69, 264, "Price $");
    finishpriceedit = makeEdit(this, Panel2, "finishpriceedit", 131, 256, 94, 27, "Price $", 7);
    finishpriceedit->SetHint(kPriceHint);
    finishpriceedit->SetShowHint(false);
    taxcheck = make<TCheckBox>(this, Panel2, "taxcheck", 62, 294, 87, 17);
    taxcheck->SetCaption("Add Tax");
    taxcheck->SetFont(arial(13));
    taxcheck->SetChecked(true);
    taxcheck->SetAccessibleName("Add Tax");
    taxedit = makeEdit(this, Panel2, "taxedit", 154, 289, 70, 24, "Tax rate in percent");
    taxedit->SetFont(arial(13));
    Label14 = fontLabel(this, Panel2, "Label14", 228, 294, "%", arial(13));
    Button1 = make<TButton>(this, Panel2, "Button1", 256, 288, 56, 25);
    Button1->SetCaption("Update");
    Button1->SetFont(arial(11));
    Label17 = layout::label(this, Panel2, "Label17", 45, 328, "Total Price $");
    totalprice = fontLabel(this, Panel2, "totalprice", 147, 326, "$totalPrice", arial(21, fsBold, clRed));
    taxhid = layout::label(this, Panel2, "taxhid", 256, 254, "");
    taxhid->Hide();
    Label10 = layout::label(this, Panel2, "Label10", 36, 377, "Finish");
    finishedit = makeEdit(this, Panel2, "finishedit", 90, 370, 136, 27, "Finish", 20);
    Label12 = layout::label(this, Panel2, "Label12", 17, 406, "Details");
    detailmemo = make<TMemo>(this, Panel2, "detailmemo", 24, 438, 265, 126);
    detailmemo->SetFont(arial(13));
    detailmemo->SetText("1\n2\n3\n4\n5\n6\n7");
    detailmemo->SetAccessibleName("Details");
    Label13 = layout::label(this, Panel2, "Label13", 12, 581, "Show Options");
    optioncheck = make<TCheckListBox>(this, Panel2, "optioncheck", 25, 610, 258, 108);
    optioncheck->SetFont(arial(13));
    optioncheck->SetItemHeight(16);
    optioncheck->SetAccessibleName("Show Options");
    Panel1 = make<TPanel>(this, Panel2, "Panel1", 55, 10, 219, 225);
    Panel1->SetColor(clWhite);
    Panel1->SetBevelOuter(bvNone);
    qvimage = make<TImage>(this, Panel1, "qvimage", 9, 12, 200, 200);
    qvimage->SetAccessibleName("Enclosure picture");

    // Below the visible area: never seen, reached only with the Tab key.
    invo = make<TComboBox>(this, this, "invo", 91, 901, 129, 24);
    invo->SetFont(arial(16));
    invo->SetItems({"Invoice #", "Estimate #", "Workorder #"});
    invo->SetAccessibleName("Document type");
    GroupBox1 = make<TGroupBox>(this, this, "GroupBox1", 329, 819, 193, 121);
    GroupBox1->SetCaption("Current Numbers");
    GroupBox1->SetColor(kNumbersColour);
    GroupBox1->SetFont(arial(13, fsBold, clGreen));
    Label6 = layout::label(this, GroupBox1, "Label6", 12, 28, "Invoice #");
    curinv = makeEdit(this, GroupBox1, "curinv", 110, 24, 60, 21, "Invoice #", 5);
    Label7 = layout::label(this, GroupBox1, "Label7", 12, 58, "Estimate #");
    curest = makeEdit(this, GroupBox1, "curest", 110, 54, 60, 21, "Estimate #", 5);
    Label9 = layout::label(this, GroupBox1, "Label9", 12, 88, "Work Order #");
    curwo = makeEdit(this, GroupBox1, "curwo", 110, 84, 60, 21, "Work Order #", 5);

    showhints = layout::label(this, this, "showhints", 691, 735, "Show Hints");
    showhints->SetFont(arial(13, fsBold | fsUnderline));
    showhints->SetCursor(crHandPoint);
    helppanel = make<TPanel>(this, this, "helppanel", 0, 769, 772, 36);
    helppanel->SetAlign(alBottom);
    helppanel->SetSingleBorder(true);
    helppanel->SetColor(kHintColour);
    helppanel->SetCaption(kHelpCaption);
    Label19 = layout::label(this, helppanel, "Label19", 692, 9, "Hide Hints");
    Label19->SetFont(arial(13, fsBold | fsUnderline));
    Label19->SetCursor(crHandPoint);

    getpic = new TOpenPictureDialog(this);
    getpic->DefaultExt = "bmp";
    psup = new TPrinterSetupDialog(this);
    PopupMenu1 = new TPopupMenu(this);
    PrinterSetup1 = new TMenuItem(PopupMenu1);
    PrinterSetup1->SetCaption("Printer Setup");
    PopupMenu1->Add(PrinterSetup1);

    PageControl1->SetActivePage(TabSheet2);

    // Handlers are wired after the design states are set, so setting them raised nothing.
    OnShow = [this](TObject* s) { FormShow(s); };
    logoedit->OnClick = [this](TObject* s) { logoeditClick(s); };
    for (TWinControl* control : std::initializer_list<TWinControl*>{Memo1, copies, detailmemo})
        control->OnExit = [this](TObject* s) { Memo1Exit(s); };
    Button3->OnClick = [this](TObject* s) { Button3Click(s); };
    PrinterSetup1->OnClick = [this](TObject* s) { PrinterSetup1Click(s); };
    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
    innum->OnClick = [this](TObject* s) { BitBtn1Click(s); };
    BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
    TabSheet2->OnEnter = [this](TObject* s) { invoChange(s); };
    invo->OnChange = [this](TObject* s) { invoChange(s); };
    curinv->OnExit = [this](TObject* s) { curinvExit(s); };
    curest->OnExit = [this](TObject* s) { curestExit(s); };
    curwo->OnExit = [this](TObject* s) { curwoExit(s); };
    taxcheck->OnClick = [this](TObject* s) { taxcheckClick(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    Panel2->OnEnter = [this](TObject* s) { Panel2Enter(s); };
    for (TControl* control : std::initializer_list<TControl*>{finishedit, finishpriceedit, optioncheck,
                                                              detailmemo, taxcheck, taxedit, Button1})
        control->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
            finishpriceeditMouseMove(s, sh, x, y);
        };
    showhints->OnClick = [this](TObject* s) { showhintsClick(s); };
    Label19->OnClick = [this](TObject* s) { Label19Click(s); };
}

Tinvoiceform::~Tinvoiceform() = default;

// Show sequence.

void Tinvoiceform::FormShow(TObject*) {
    showerform->drawshower(qvimage);
    fillquotepanel();
    loadlogo();
    loadcompany();
    invo->SetItemIndex(1);
    cname->SetText("Customer");
    cadd->SetText("");
    cpo->SetText("");
    Message->SetText("");
    footer->SetText(docsettings::readFooter());
    cust.defmessage = docsettings::readMessage();
    Message->Clear();
    for (const std::string& line : cust.defmessage) Message->AddLine(line);
    taxedit->SetText(docsettings::readTaxRate(taxedit->Text()));
    curinv->SetText(nextnumber(1));
    curest->SetText(nextnumber(2));
    curwo->SetText(nextnumber(3));
    innum->SetCaption(nextnumber(2));
    finishpriceedit->SetText(quotepanel::priceText(showerform->quotetotal));
    updatetotal();
    PageControl1->SetActivePage(TabSheet2);
    hintsshown(!docsettings::hintsHidden());
    createedit->SetFocus();
}

// Quote panel, tax and total.

void Tinvoiceform::fillquotepanel() {
    quotepanel::QuotePanelInput in;
    for (std::size_t i = 0; i < in.glassAdders.size(); ++i)
        in.glassAdders[i] = showerform->quotegrid->Cell(4, static_cast<int>(i) + 4);
    in.pivot = showerform->pivot;
    in.pivotadd = showerform->pivotadd;
    in.header = showerform->headercheck->Checked();
    in.headerprice = showerform->headerprice;
    const quotepanel::QuotePanel panel = quotepanel::fill(in);

    finishedit->SetText(panel.finish);
    finishpriceedit->SetText(panel.price);
    optioncheck->ClearItems();
    detailmemo->Clear();
    optioncheck->BeginUpdate();
    for (std::size_t i = 0; i < panel.options.size(); ++i) {
        optioncheck->AddItem(panel.options[i]);
        optioncheck->SetChecked(static_cast<int>(i), true);
    }
    for (const std::string& line : panel.details) detailmemo->AddLine(line);
    optioncount = panel.optioncount;
    optioncheck->EndUpdate();
}

void Tinvoiceform::updatetotal() {
    if (!taxcheck->Checked()) {
        totalprice->SetCaption(finishpriceedit->Text());
        return;
    }
    const quotepanel::TaxAndTotal result =
        quotepanel::taxAndTotal(taxedit->Text(), finishpriceedit->Text());
    taxhid->SetCaption(result.tax);
    totalprice->SetCaption(result.total);
}

void Tinvoiceform::taxcheckClick(TObject*) {
    if (taxcheck->Checked()) updatetotal();
}

void Tinvoiceform::Button1Click(TObject*) { updatetotal(); }

// Settings files.

bool Tinvoiceform::fileexists(const std::string& name) { return docsettings::fileExists(name); }

void Tinvoiceform::showlogo(const std::string& path) {
    cimage->LoadFromFile(path);
    noimage->Hide();
    cimage->Show();
}

void Tinvoiceform::loadlogo() {
    cust.logopath = docsettings::loadLogoPath(cust.logopath);
    if (fileexists(cust.logopath)) {
        try {
            showlogo(cust.logopath);
            logoedit->SetText(cust.logopath);
            return;
        } catch (const Exception& e) {
            // A file that is no picture is reported and then counts as no logo, so the rest
            // of the window is still filled for this document.
            Application->ShowException(e);
        }
    }
    noimage->Show();
    cimage->Hide();
    logoedit->SetText("");
}

void Tinvoiceform::savelogo() { docsettings::saveLogoPath(logoedit->Text()); }

void Tinvoiceform::logoeditClick(TObject*) {
    if (!getpic->Execute()) return;
    logoedit->SetText(getpic->FileName);
    const std::string chosen = logoedit->Text();
    if (fileexists(chosen)) {
        showlogo(chosen);
        savelogo();
    } else {
        noimage->Show();
        cimage->Hide();
    }
}

void Tinvoiceform::loadcompany() {
    const docsettings::Company company = docsettings::readCompany();
    Memo1->Clear();
    cust.company = company.lines;
    for (const std::string& line : cust.company) Memo1->AddLine(line);
    copies->SetItemIndex(company.copies >= 0 && company.copies <= 3 ? company.copies : -1);
}

void Tinvoiceform::savecompany() {
    docsettings::Company company;
    company.lines = cust.company;
    company.copies = copies->ItemIndex();
    docsettings::writeCompany(company);
}

void Tinvoiceform::Memo1Exit(TObject*) {
    cust.company = memoLines<5>(Memo1);
    savecompany();
    loadcompany();
}

// Numbering.

std::string Tinvoiceform::nextnumber(int type) { return numbering::nextNumber(type); }

bool Tinvoiceform::savenumber(const std::string& number, int type) {
    const bool saved = numbering::saveNumber(number, type);
    cust.docnumber = innum->Caption();
    return saved;
}

void Tinvoiceform::invoChange(TObject*) { innum->SetCaption(nextnumber(invo->ItemIndex() + 1)); }

void Tinvoiceform::nextnumberExit(TEdit* edit, int type) {
    if (const auto last = numbering::nextNumberToStore(edit->Text())) savenumber(*last, type);
}

void Tinvoiceform::curinvExit(TObject*) { nextnumberExit(curinv, 1); }
void Tinvoiceform::curestExit(TObject*) { nextnumberExit(curest, 2); }
void Tinvoiceform::curwoExit(TObject*) { nextnumberExit(curwo, 3); }

// Printing.

void Tinvoiceform::collectcustinfo() {
    cust.custname = cname->Text();
    cust.jobname = cpo->Text();
    cust.title = doctitle;
    const auto address = memoLines<5>(cadd);
    std::copy(address.begin(), address.end(), cust.address.begin());
    messagelines = memoLines<5>(Message);
}

void Tinvoiceform::BitBtn2Click(TObject*) {
    docsettings::writeTaxRate(taxedit->Text());
    const std::string number = innum->Caption();
    const int type = invo->ItemIndex() + 1;
    const bool numberStored = savenumber(number, type);
    doctitle = invo->Text() + " " + number;
    docsettings::writeWholeMessage(Message->Text());
    collectcustinfo();
    if (makedefault->Checked()) {
        docsettings::writeMessageLines(messagelines);
        docsettings::writeFooter(footer->Text());
    }
    const int count = copies->ItemIndex();
    for (int copy = 0; copy < count; ++copy) printpage();
    // Without a stored number the next document would carry this one again: say so.
    if (!numberStored)
        Application->MessageBox("The number " + number + " could not be stored in \"" +
                                    numbering::counterFile(type) +
                                    "\", so the next document would be given it again.",
                                "Number Not Stored");
    invoiceform->Close();
}

page::PageContent Tinvoiceform::pagecontent() const {
    page::PageContent page;
    page.title = cust.title;
    page.date = LocalDateText();
    page.height = showerform->hedit->Text();
    page.width = showerform->wedit->Text();
    page.kneewall = showerform->kedit->Text();
    page.returnDepth = showerform->redit->Text();
    page.enclosure = showerform->enclosureinput();
    page.custname = cname->Text();
    page.jobname = cpo->Text();
    page.createdby = createedit->Text();
    page.company = memoLines<5>(Memo1);
    page.address = memoLines<5>(cadd);
    page.finish = finishedit->Text();
    page.details = memoLines<7>(detailmemo);
    for (int i = 0; i < optioncheck->ItemCount(); ++i) {
        page.options.push_back({optioncheck->Items()[static_cast<std::size_t>(i)], optioncheck->Checked(i)});
    }
    page.optioncount = optioncount;
    page.price = finishpriceedit->Text();
    page.tax = taxhid->Caption();
    page.total = totalprice->Caption();
    page.addTax = taxcheck->Checked();
    page.message = memoLines<5>(Message);
    page.footer = footer->Text();
    return page;
}

void Tinvoiceform::printpage() {
    // The logo is read before the job begins: a file that is no picture stops the print here,
    // with no job left open.
    std::unique_ptr<TGraphic> logo;
    if (fileexists(cust.logopath)) logo = LoadGraphic(cust.logopath);

    TPrinter* printer = Printer();
    printer->BeginDoc();
    try {
        const int dpix = printer->PixelsPerInchX();
        const int dpiy = printer->PixelsPerInchY();
        page::printPage(printer->Canvas(), dpix, dpiy, pagecontent(), logo.get());
    } catch (...) {
        printer->Abort();
        throw;
    }
    printer->EndDoc();
    invoiceform->Close();
}

// Printer set-up, closing, hints.

void Tinvoiceform::Button3Click(TObject*) { psup->Execute(); }

void Tinvoiceform::PrinterSetup1Click(TObject*) { psup->Execute(); }

void Tinvoiceform::BitBtn1Click(TObject*) { invoiceform->Close(); }

void Tinvoiceform::Panel2Enter(TObject*) { helppanel->SetCaption(""); }

void Tinvoiceform::finishpriceeditMouseMove(TObject*, TShiftState, int, int) {
    helppanel->SetCaption(finishpriceedit->Hint());
}

void Tinvoiceform::hintsshown(bool shown) {
    helppanel->SetVisible(shown);
    invoiceform->SetOuterHeight(shown ? kHintsShownHeight : kHintsHiddenHeight);
    showhints->SetVisible(!shown);
}

void Tinvoiceform::Label19Click(TObject*) {
    docsettings::writeHintsHidden();
    hintsshown(false);
}

void Tinvoiceform::showhintsClick(TObject*) {
    docsettings::removeHintsFile();
    hintsshown(true);
}
