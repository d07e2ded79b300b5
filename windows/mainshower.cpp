#include "windows/mainshower.h"

#include "windows/invform.h"
#include "windows/detail.h"
#include "core/enclosure.h"
#include "core/pricefile.h"
#include "core/quotegrid.h"
#include "toolkit/dialogs.h"
#include "windows/layout.h"

Tshowerform* showerform = nullptr;

#ifndef DOVIZURI_UPDATE_URL
#define DOVIZURI_UPDATE_URL "https://downloads.example.com/dovizuri/dovizuri-latest.zip"
#endif
const char* const Tshowerform::updateAddress = DOVIZURI_UPDATE_URL;

namespace {

constexpr TColor kWindowColour = 16646128;  // red 240, green 255, blue 253
constexpr TColor kPanelColour = 14285309;   // red 253, green 249, blue 217

using layout::make;
using layout::arial;

void setupPriceGrid(TStringGrid* grid, int shownRows, int nameWidth, int valueWidth,
                    const char* accessibleName) {
    grid->SetColCount(2);
    grid->SetFixedCols(1);
    grid->SetFixedColor(clWindow);
    grid->SetFixedRows(0);
    grid->SetRowCount(shownRows);
    grid->SetDefaultRowHeight(22);
    grid->SetColWidth(0, nameWidth);
    grid->SetColWidth(1, valueWidth);
    grid->SetScrollBars(false);
    grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                     goEditing | goTabs);
    grid->SetEnabled(false);
    grid->SetAccessibleName(accessibleName);
}

}  // namespace

Tshowerform::Tshowerform(TComponent* Owner) : TForm(Owner) {
    SetName("showerform");
    SetCaption("QV Dovizuri");
    SetBorderStyle(bsDialog);
    SetClientSize(821, 645);
    SetColor(kWindowColour);
    SetFont(arial(13));
    SetPosition(poScreenCenter);

    PageControl1 = make<TPageControl>(this, this, "PageControl1", 14, 82, 781, 552);
    TabSheet1 = new TTabSheet(this, PageControl1, "Pricing");
    TabSheet1->SetName("TabSheet1");
    createtab = new TTabSheet(this, PageControl1, "Create a quote");
    createtab->SetName("createtab");
    supporttab = new TTabSheet(this, PageControl1, "Support");
    supporttab->SetName("supporttab");

    // "Pricing": the four price grids, in the price file's (and the Tab key's) order.
    Label2 = layout::label(this, TabSheet1, "Label2", 11, 32, "Glass");
    Label8 = layout::label(this, TabSheet1, "Label8", 12, 186, "Hardware");
    Label7 = layout::label(this, TabSheet1, "Label7", 282, 31, "Fabrication");
    Label3 = layout::label(this, TabSheet1, "Label3", 308, 229, "Other");
    for (TLabel* heading : {Label2, Label8, Label7, Label3}) heading->SetFont(arial(16));
    ggrid = make<TStringGrid>(this, TabSheet1, "ggrid", 9, 60, 249, 102);
    setupPriceGrid(ggrid, 4, 118, 121, "Glass");
    hgrid = make<TStringGrid>(this, TabSheet1, "hgrid", 9, 213, 252, 237);
    setupPriceGrid(hgrid, 10, 119, 117, "Hardware");
    fgrid = make<TStringGrid>(this, TabSheet1, "fgrid", 275, 254, 227, 58);
    setupPriceGrid(fgrid, 2, 118, 89, "Other");
    ogrid = make<TStringGrid>(this, TabSheet1, "ogrid", 273, 61, 227, 148);
    setupPriceGrid(ogrid, 6, 118, 89, "Fabrication");
    Button2 = make<TButton>(this, TabSheet1, "Button2", 315, 415, 104, 25);
    Button2->SetCaption("Save Pricing");
    upc = make<TCheckBox>(this, TabSheet1, "upc", 29, 8, 122, 17);
    upc->SetCaption("Unlock Pricing");
    upc->SetAccessibleName("Unlock Pricing");

    // "Create a quote": the input panel, created in its tab order.
    Panel3 = make<TPanel>(this, createtab, "Panel3", 7, 9, 322, 258);
    Panel3->SetColor(kPanelColour);
    typeshower = make<TListBox>(this, Panel3, "typeshower", 7, 7, 139, 91);
    typeshower->SetItemHeight(16);
    typeshower->SetItems({"Door Only", "2-Face", "2-Face/Kneewall", "2-Face/Return",
                          "2-Face/Return/Kneewall"});
    typeshower->SetAccessibleName("Configuration");
    lsrcheck = make<TCheckBox>(this, Panel3, "lsrcheck", 8, 103, 148, 17);
    lsrcheck->SetCaption("Left Side Return");
    lsrcheck->SetAccessibleName("Left Side Return");
    Label4 = layout::label(this, Panel3, "Label4", 30, 138, "Height");
    Label5 = layout::label(this, Panel3, "Label5", 35, 168, "Width");
    rlabel = layout::label(this, Panel3, "rlabel", 29, 199, "Return");
    klabel = layout::label(this, Panel3, "klabel", 3, 224, "Kneewall Up");
    // The Tab key walks the dimension edits from the bottom of the panel up.
    kedit = make<TEdit>(this, Panel3, "kedit", 93, 220, 66, 24);
    kedit->SetText("12");
    kedit->SetAccessibleName("Kneewall Up");
    redit = make<TEdit>(this, Panel3, "redit", 93, 191, 66, 24);
    redit->SetText("30");
    redit->SetAccessibleName("Return");
    wedit = make<TEdit>(this, Panel3, "wedit", 93, 160, 66, 24);
    wedit->SetText("36");
    wedit->SetAccessibleName("Width");
    hedit = make<TEdit>(this, Panel3, "hedit", 93, 131, 66, 24);
    hedit->SetText("80");
    hedit->SetAccessibleName("Height");
    for (TControl* hidden : std::initializer_list<TControl*>{rlabel, redit, klabel, kedit})
        hidden->Hide();
    Panel2 = make<TPanel>(this, Panel3, "Panel2", 162, 9, 158, 102);
    Panel2->SetColor(clWhite);
    wmcheck = make<TRadioButton>(this, Panel2, "wmcheck", 8, 16, 147, 17);
    wmcheck->SetCaption("Wall Mount Hinges");
    wmcheck->SetAccessibleName("Wall Mount Hinges");
    pivotcheck = make<TRadioButton>(this, Panel2, "pivotcheck", 8, 39, 113, 17);
    pivotcheck->SetCaption("Pivot Hinges");
    pivotcheck->SetAccessibleName("Pivot Hinges");
    headercheck = make<TCheckBox>(this, Panel2, "headercheck", 9, 73, 97, 17);
    headercheck->SetCaption("Header");
    headercheck->SetAccessibleName("Header");
    headercheck->SetChecked(true);
    Button1 = make<TButton>(this, Panel3, "Button1", 190, 203, 111, 25);
    Button1->SetCaption("Create a quote");
    Button1->SetDefault(true);

    Shape1 = make<TShape>(this, createtab, "Shape1", 8, 287, 207, 209);
    Shape1->Brush.Color = clWhite;
    Shape1->Pen.Color = clBlack;
    Shape1->Pen.Width = 1;
    Shape1->Changed();
    glasspic = make<TImage>(this, createtab, "glasspic", 11, 293, 200, 200);
    glasspic->SetStretch(true);
    glasspic->SetHint("Click for Larger View");
    glasspic->SetAccessibleName("Enclosure picture");
    totallabel = layout::label(this, createtab, "totallabel", 347, 38, "");
    totallabel->SetFont(arial(19));

    quotegrid = make<TStringGrid>(this, createtab, "quotegrid", 339, 88, 427, 352);
    quotegrid->SetColCount(kQuoteCols);
    quotegrid->SetRowCount(kQuoteRows);
    quotegrid->SetFixedCols(0);
    quotegrid->SetFixedRows(0);
    const int quoteWidths[kQuoteCols] = {114, 64, 38, 106, 76};
    for (int col = 0; col < kQuoteCols; ++col) quotegrid->SetColWidth(col, quoteWidths[col]);
    quotegrid->SetDefaultRowHeight(20);
    quotegrid->SetScrollBars(false);
    quotegrid->SetBorder(false);
    quotegrid->SetOptions(goFixedVertLine);
    quotegrid->SetColor(kWindowColour);
    quotegrid->SetFont(arial(13));
    quotegrid->SetEnabled(false);
    quotegrid->SetTabStop(false);
    quotegrid->SetAccessibleName("Quote");
    // Lies over the grid's two top rows, which stay empty.
    Panel1 = make<TPanel>(this, createtab, "Panel1", 337, 81, 406, 42);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetColor(kWindowColour);
    pbutton = make<TButton>(this, createtab, "pbutton", 411, 473, 108, 35);
    pbutton->SetCaption("Print Estimate");

    // "Support".
    Label27 = layout::label(this, supporttab, "Label27", 154, 29, "QV Dovizuri - Version 2.0");
    Label27->SetFont(arial(32));
    Label24 = layout::label(this, supporttab, "Label24", 268, 174, "Coming soon!");
    Label24->SetFont(arial(27));
    Label25 = layout::label(this, supporttab, "Label25", 189, 313, "Download the latest update!");
    Label25->SetFont(arial(27, fsBold | fsUnderline));
    Label25->SetCursor(crHandPoint);
    Label25->SetAccessibleName("Download the latest update!");

    // Outside the client area, never seen: Escape is its way in.
    BitBtn1 = make<TBitBtn>(this, this, "BitBtn1", 835, 110, 68, 25);
    BitBtn1->SetKind(bkCancel);
    BitBtn1->SetCaption("Done");

    PageControl1->SetActivePage(createtab);

    // Handlers are wired after the design states are set, so setting them raised nothing.
    OnShow = [this](TObject* s) { FormShow(s); };
    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
    pbutton->OnClick = [this](TObject* s) { pbuttonClick(s); };
    Label25->OnClick = [this](TObject* s) { Label25Click(s); };
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
    upc->OnClick = [this](TObject* s) { upcClick(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    quotegrid->OnDrawCell = [this](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
        quotegridDrawCell(s, c, r, rect, st);
    };
    typeshower->OnClick = [this](TObject* s) { typeshowerClick(s); };
    typeshower->OnEnter = [this](TObject* s) { typeshowerEnter(s); };
    typeshower->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        typeshowerMouseUp(s, b, sh, x, y);
    };
    lsrcheck->OnClick = [this](TObject* s) { lsrcheckClick(s); };
    for (TEdit* edit : {hedit, wedit, redit, kedit}) {
        edit->OnEnter = [this](TObject* s) { heditEnter(s); };
        edit->OnExit = [this](TObject* s) { heditExit(s); };
    }
    wmcheck->OnClick = [this](TObject* s) { wmcheckClick(s); };
    pivotcheck->OnClick = [this](TObject* s) { pivotcheckClick(s); };
    headercheck->OnClick = [this](TObject* s) { headercheckClick(s); };
    for (TWinControl* option : std::initializer_list<TWinControl*>{wmcheck, pivotcheck, headercheck})
        option->OnEnter = [this](TObject* s) { pivotcheckEnter(s); };
    Panel3->OnEnter = [this](TObject* s) { Panel3Enter(s); };
    glasspic->OnClick = [this](TObject* s) { glasspicClick(s); };
    glasspic->OnDblClick = [this](TObject* s) { glasspicDblClick(s); };
}

Tshowerform::~Tshowerform() = default;

// Start-up and main window.

void Tshowerform::FormShow(TObject*) { initshower(); }

void Tshowerform::initshower() {
    // Each state change raises the control's click handler, which draws the first picture.
    wmcheck->SetChecked(true);
    headercheck->SetChecked(false);
    pivot = false;
    reloadpricing();
    typeshower->SetItemIndex(0);
    showertype = 0;
    pbutton->SetEnabled(false);
    totallabel->SetCaption("");
    quotegrid->Hide();
}

void Tshowerform::BitBtn1Click(TObject*) { showerform->Close(); }

void Tshowerform::Label25Click(TObject*) { ShellOpen(updateAddress); }

// Price list.

TStringGrid* Tshowerform::priceGrid(int fileGrid) const {
    switch (fileGrid) {
    case pricefile::kGlass: return ggrid;
    case pricefile::kHardware: return hgrid;
    case pricefile::kOther: return fgrid;
    default: return ogrid;
    }
}

void Tshowerform::reloadpricing() { loadpricing(); }

void Tshowerform::loadpricing() {
    const auto cells = pricefile::load(pricefilein, pricefileout);
    for (int position = 0; position < pricefile::kTokenCount; ++position) {
        const pricefile::CellRef ref = pricefile::cellAt(position);
        priceGrid(ref.grid)->SetCell(ref.col, ref.row, cells[static_cast<std::size_t>(position)]);
    }
}

std::string Tshowerform::savepricing() {
    std::array<std::string, pricefile::kTokenCount> cells;
    for (int position = 0; position < pricefile::kTokenCount; ++position) {
        const pricefile::CellRef ref = pricefile::cellAt(position);
        celltext = priceGrid(ref.grid)->Cell(ref.col, ref.row);
        cells[static_cast<std::size_t>(position)] = celltext;
    }
    return pricefile::save(pricefileout, cells);
}

void Tshowerform::Button2Click(TObject*) {
    const std::string failure = savepricing();
    if (failure.empty())
        Application->MessageBox("Pricing Updated", "Pricing Updated");
    else
        Application->MessageBox(failure, "Pricing Not Saved");
}

void Tshowerform::upcClick(TObject*) {
    const bool unlocked = upc->Checked();
    for (TStringGrid* grid : {ggrid, hgrid, ogrid, fgrid}) grid->SetEnabled(unlocked);
}

// Quote.

QuoteInput Tshowerform::quoteInput() const {
    QuoteInput in;
    in.showertype = showertype;
    in.h = hedit->Text();
    in.w = wedit->Text();
    in.r = redit->Text();
    in.k = kedit->Text();
    for (std::size_t row = 0; row < in.glassPrice.size(); ++row)
        in.glassPrice[row] = ggrid->Cell(1, static_cast<int>(row));
    for (std::size_t row = 0; row < in.hardwarePrice.size(); ++row)
        in.hardwarePrice[row] = hgrid->Cell(1, static_cast<int>(row));
    for (std::size_t row = 0; row < in.fabricationPrice.size(); ++row)
        in.fabricationPrice[row] = ogrid->Cell(1, static_cast<int>(row));
    for (std::size_t row = 0; row < in.otherPrice.size(); ++row)
        in.otherPrice[row] = fgrid->Cell(1, static_cast<int>(row));
    return in;
}

void Tshowerform::calcquote() {
    calcglass();
    calchardware();
    calcfabrication();
    calcother();
}

void Tshowerform::calcglass() { glasstotal = quotecalc::glass(quoteInput(), pricing); }

void Tshowerform::calchardware() { hardwaretotal = quotecalc::hardware(quoteInput(), pricing); }

void Tshowerform::calcfabrication() {
    fabricationtotal = quotecalc::fabrication(quoteInput(), pricing);
}

void Tshowerform::calcother() {
    QuoteTotals subtotals;
    subtotals.glasstotal = glasstotal;
    subtotals.hardwaretotal = hardwaretotal;
    subtotals.fabricationtotal = fabricationtotal;
    quotetotal = quotecalc::other(quoteInput(), subtotals, pricing);
}

void Tshowerform::fillquote() {
    QuoteGridInput in;
    in.pricing = pricing;
    in.quotetotal = quotetotal;
    in.showertype = showertype;
    for (std::size_t row = 0; row < in.glassNames.size(); ++row)
        in.glassNames[row] = ggrid->Cell(0, static_cast<int>(row));
    in.headerName = hgrid->Cell(0, 4);
    in.headerPrice = hgrid->Cell(1, 4);
    in.wallHingePrice = hgrid->Cell(1, 0);
    in.pivotHingePrice = hgrid->Cell(1, 5);
    in.wallNotchPrice = ogrid->Cell(1, 1);
    in.pivotNotchPrice = ogrid->Cell(1, 4);
    in.header = headercheck->Checked();
    in.pivot = pivotcheck->Checked();

    const QuoteGridResult result = quotegrid::fill(in);
    quotegrid->Show();
    for (int col = 0; col < kQuoteCols; ++col)
        for (int row = 0; row < kQuoteRows; ++row)
            quotegrid->SetCell(col, row,
                               result.cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)]);
    headerprice = result.headerprice;
    pivotadd = result.pivotadd;
    quotetotal = result.quotetotal;
    totallabel->SetCaption(result.totalCaption);
}

void Tshowerform::Button1Click(TObject*) {
    calcquote();
    fillquote();
    drawshower(glasspic);
    pbutton->SetEnabled(true);
}

void Tshowerform::quotegridDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
    const std::string text = quotegrid->Cell(ACol, ARow);
    TCanvas& canvas = quotegrid->Canvas();
    const bool amount = ACol == 1 || ACol == 4;
    canvas.Font.Size = (ACol == 3 || ACol == 4) ? 8 : 10;
    canvas.Font.Color = amount ? clGreen : clBlack;
    canvas.FillRect(Rect);
    const int x = amount ? Rect.Right - canvas.TextWidth(text) : Rect.Left;
    canvas.TextRect(Rect, x, Rect.Top, text);
}

// Drawing.

EnclosureInput Tshowerform::enclosureinput() const {
    EnclosureInput in;
    in.showertype = showertype;
    in.h = enclosure::inches(hedit->Text());
    in.w = enclosure::inches(wedit->Text());
    in.k = enclosure::inches(kedit->Text());
    in.r = enclosure::inches(redit->Text());
    in.mirrored = lsrcheck->Checked();
    in.pivot = pivot;
    in.header = headercheck->Checked();
    return in;
}

void Tshowerform::drawshower(TImage* image) {
    const EnclosureInput in = enclosureinput();
    // The canvas (and with it a first blank bitmap) is touched only when the sizes pass.
    if (!enclosure::passesGuards(in)) return;
    enclosure::drawPicture(image->Canvas(), image->Width(), image->Height(), in);
}

// Inputs.

void Tshowerform::invalidatequote() {
    pbutton->SetEnabled(false);
    totallabel->SetCaption("");
    quotegrid->Hide();
}

void Tshowerform::typeshowerClick(TObject*) {
    rlabel->Hide();
    redit->Hide();
    klabel->Hide();
    kedit->Hide();
    showertype = typeshower->ItemIndex();
    switch (showertype) {
    case 2:
        klabel->Show();
        kedit->Show();
        return;
    case 3:
        rlabel->Show();
        redit->Show();
        return;
    case 4:
        rlabel->Show();
        redit->Show();
        klabel->Show();
        kedit->Show();
        break;
    default:
        break;
    }
    drawshower(glasspic);
}

void Tshowerform::typeshowerEnter(TObject*) { invalidatequote(); }

void Tshowerform::typeshowerMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    drawshower(glasspic);
}

void Tshowerform::lsrcheckClick(TObject*) { drawshower(glasspic); }

void Tshowerform::heditEnter(TObject*) { invalidatequote(); }

void Tshowerform::heditExit(TObject*) { drawshower(glasspic); }

void Tshowerform::wmcheckClick(TObject*) {
    pivot = !wmcheck->Checked();
    drawshower(glasspic);
}

void Tshowerform::pivotcheckClick(TObject*) {
    pivot = pivotcheck->Checked();
    drawshower(glasspic);
}

void Tshowerform::headercheckClick(TObject*) { drawshower(glasspic); }

void Tshowerform::pivotcheckEnter(TObject*) { invalidatequote(); }

void Tshowerform::Panel3Enter(TObject*) { invalidatequote(); }

// Hand-over to the document window.

void Tshowerform::pbuttonClick(TObject*) {
    drawshower(invoiceform->qvimage);
    invoiceform->Show();
}

// Enlarged picture.

void Tshowerform::showenlarged() {
    detailform->SetCaption("");
    drawshower(detailform->gdetail);
    detailform->Show();
}

void Tshowerform::glasspicClick(TObject*) { showenlarged(); }

void Tshowerform::glasspicDblClick(TObject*) { showenlarged(); }
