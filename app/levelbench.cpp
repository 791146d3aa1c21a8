// levelbench's entry: the application and its main form; the other forms and the message loop
// only when the main form has bound both outside libraries.
#include "LibrarySearch.h"
#include "U_AddFqForm.h"
#include "U_CalInfoForm.h"
#include "U_CopyForm.h"
#include "U_EditValForm.h"
#include "U_FSelectForm.h"
#include "U_FillForm.h"
#include "U_GraphForm.h"
#include "U_MainForm.h"
#include "U_SearchADForm.h"
#include "U_TableForm.h"

namespace {

void Run() {
    Application->Initialize();
    Application->SetTitle(ProgramTitle);
    Application->SetShowMainForm(false);
    TMainForm* mainForm = nullptr;
    Application->CreateForm(mainForm);
    if (!Application->ShowMainForm()) return;
    Application->CreateForm(AddFqForm);
    Application->CreateForm(CalInfoForm);
    Application->CreateForm(CopyForm);
    Application->CreateForm(EditValForm);
    Application->CreateForm(FillForm);
    Application->CreateForm(FSelectForm);
    Application->CreateForm(GraphForm);
    Application->CreateForm(SearchADForm);
    Application->CreateForm(TableForm);
    Application->Run();
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    RestrictLibrarySearch();
    try {
        Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(Exception(""));
    }
    return 0;
}
