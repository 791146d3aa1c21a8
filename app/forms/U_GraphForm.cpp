/*
 * Builds the graph window's curve, loads level arrays into it and passes each dragged level back
 * to the editor. FormCreate must run first: it creates the graph inside P and its one lime level
 * set, which SetData and GraphDBMChanged both use. SetData writes all 256 levels inside a single
 * update, and each drag step reads its new level back from the set.
 */
#include "U_GraphForm.h"

#include "TypInfo.h"

TGraphForm* GraphForm = nullptr;

LB_IMPLEMENT_CLASS(TGraphForm)
void TGraphForm::Publish(TPublisher<TGraphForm>& p) {
    p.Field("P", &TGraphForm::P);
    p.Field("znSpeedButton3", &TGraphForm::znSpeedButton3);
    p.Method("FormCreate", &TGraphForm::FormCreate);
    p.Method("FormDestroy", &TGraphForm::FormDestroy);
    p.Method("znSpeedButton3Click", &TGraphForm::znSpeedButton3Click);
}

void TGraphForm::FormCreate(TObject* Sender) {
    inherited::FormCreate(Sender);
    Graph = new TSCalGraph(P);
    Graph->SetAlign(alClient);
    Graph->Font()->SetName("Arial");
    Graph->Font()->SetHeight(-11);
    Graph->SetOnDBMChanged(
        [this](TSCalGraph* graph, TDBMSet* set, int raw) { GraphDBMChanged(graph, set, raw); });
    DBMSet = new TDBMSet();
    DBMSet->SetColor(clLime);
    Graph->AddDBMSet(DBMSet);
}

void TGraphForm::SetData(const std::array<double, 256>& levels, const std::string& text) {
    Graph->BeginUpdate();
    try {
        DBMSet->SetName(text);
        for (int raw = 0; raw < 256; ++raw)
            DBMSet->SetDBM(raw, levels[size_t(raw)]);
    } catch (...) {
        Graph->EndUpdate();
        throw;
    }
    Graph->EndUpdate();
}

void TGraphForm::FormDestroy(TObject* Sender) {
    TDialogForm::FormDestroy(Sender);
    // Cleared here so the main form's test of GraphForm finds no destroyed window.
    GraphForm = nullptr;
}

void TGraphForm::znSpeedButton3Click(TObject*) {
    Close();
}

// The editor updates its grid cell directly; no messages are processed here, so the graph's
// drag handling is never re-entered from inside a drag step.
void TGraphForm::GraphDBMChanged(TSCalGraph*, TDBMSet* Set, int Raw) {
    // While no editor has bound OnLevelEdited, a drag step changes only the curve.
    if (OnLevelEdited) OnLevelEdited(Raw, Set->GetDBM(Raw));
}
