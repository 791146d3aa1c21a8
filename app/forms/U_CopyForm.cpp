#include "U_CopyForm.h"

#include "ListRows.h"
#include "ListScrollBar.h"
#include "ScopeExit.h"
#include "TableCopy.h"
#include "TableTexts.h"
#include "TypInfo.h"

TCopyForm* CopyForm = nullptr;

LB_IMPLEMENT_CLASS(TCopyForm)
void TCopyForm::Publish(TPublisher<TCopyForm>& p) {
    p.Field("Label2", &TCopyForm::Label2);
    p.Field("D", &TCopyForm::D);
    p.Field("DSB", &TCopyForm::DSB);
    p.Field("Label1", &TCopyForm::Label1);
    p.Field("M", &TCopyForm::M);
    p.Field("MSB", &TCopyForm::MSB);
    p.Field("BCopy", &TCopyForm::BCopy);
    p.Field("BSelect", &TCopyForm::BSelect);
    p.Method("FormCreate", &TCopyForm::FormCreate);
    p.Method("FormShow", &TCopyForm::FormShow);
    p.Method("DSelectCell", &TCopyForm::DSelectCell);
    p.Method("MDrawCell", &TCopyForm::MDrawCell);
    p.Method("BCopyClick", &TCopyForm::BCopyClick);
    p.Method("DTopLeftChanged", &TCopyForm::DTopLeftChanged);
    p.Method("DSBPositionChange", &TCopyForm::DSBPositionChange);
    p.Method("MTopLeftChanged", &TCopyForm::MTopLeftChanged);
    p.Method("MSBPositionChange", &TCopyForm::MSBPositionChange);
}

namespace {

constexpr TColor kListColor = TColor(0x424242);

} // namespace

void TCopyForm::FormCreate(TObject* Sender) {
    inherited::FormCreate(Sender);
    D->SetColWidths(0, D->Width());
    M->SetColWidths(0, M->Width());
}

void TCopyForm::FormShow(TObject*) {
    const int keptReceiver = D->Row(), keptMode = M->Row();
    ClearList(D);
    ReceiverCount = 0;
    ModeCount = 0;
    const std::vector<std::string> receivers =
        ReceiverModes ? CopyReceivers(ReceiverModes) : std::vector<std::string>{};
    for (const std::string& name : receivers) {
        D->SetRowCount(ReceiverCount + 1);
        D->SetCells(0, ReceiverCount, name);
        ++ReceiverCount;
    }
    FitScrollBar(D, DSB);
    BCopy->SetEnabled(ReceiverCount != 0);
    // Without receivers M keeps the rows of an earlier show, drawn without text.
    if (ReceiverCount == 0) return;
    // The selections carry over from the last show as far as the lists now reach.
    if (keptReceiver < ReceiverCount) {
        const FlagScope restoring(RestoringSelection);
        D->SetRow(keptReceiver);
    }
    FillModes(D->Row());
    if (keptMode < ModeCount) M->SetRow(keptMode);
}

void TCopyForm::FillModes(int row) {
    const std::string name = D->Cells(0, row);
    ClearList(M);
    ModeIds.clear();
    ModeCount = 0;
    const auto finish = [this] {
        FitScrollBar(M, MSB);
        BCopy->SetEnabled(ModeCount != 0);
    };
    const std::vector<int32_t> modes =
        ReceiverModes ? ReceiverModes(name.c_str()) : std::vector<int32_t>{};
    try {
        // A mode the program has no text for raises "Unknown mode": the modes before it stay
        // listed and can be chosen.
        for (const int32_t mode : modes) {
            const std::string text = ModeName(mode);
            M->SetRowCount(ModeCount + 1);
            M->SetCells(0, ModeCount, text);
            ModeIds.push_back(mode);
            ++ModeCount;
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TCopyForm::DSelectCell(TObject*, int, int ARow, bool& CanSelect) {
    CanSelect = true;
    if (RestoringSelection) return; // FormShow lists the modes itself
    // The row is selected also when its modes cannot all be listed, so that the receiver
    // selected is always the one whose modes M shows.
    try {
        FillModes(ARow);
    } catch (const Exception& e) {
        Application->ShowException(e);
    }
}

void TCopyForm::MDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State) {
    auto* list = dynamic_cast<TStringGrid*>(Sender);
    if (!list) return;
    TCanvas& c = *list->Canvas();
    c.Font()->SetName("Arial");
    c.Font()->SetHeight(-11);
    const bool entries = (list == D ? ReceiverCount : ModeCount) != 0;
    const bool selected = State.Contains(gdSelected) && entries;
    c.Brush()->SetColor(selected ? TColor(0x909090) : kListColor);
    c.Font()->SetColor(selected ? clBlack : TColor(0xC0C0C0));
    c.FillRect(Rect);
    if (entries) c.TextOut(Rect.Left + 5, Rect.Top, list->Cells(ACol, ARow));
}

void TCopyForm::BCopyClick(TObject*) {
    // Only a listed receiver and one of its listed modes are a source.
    const int mode = M->Row();
    if (ReceiverCount == 0 || mode < 0 || mode >= ModeCount) return;
    SelectedReceiver = D->Cells(0, D->Row());
    SelectedMode = ModeIds[size_t(mode)];
    SetModalResult(mrOk);
}

void TCopyForm::DTopLeftChanged(TObject*) {
    DSB->SetPosX(D->TopRow());
}

void TCopyForm::DSBPositionChange(TObject*) {
    D->SetTopRow(int32_t(DSB->Position()));
}

void TCopyForm::MTopLeftChanged(TObject*) {
    MSB->SetPosX(M->TopRow());
}

void TCopyForm::MSBPositionChange(TObject*) {
    M->SetTopRow(int32_t(MSB->Position()));
}
