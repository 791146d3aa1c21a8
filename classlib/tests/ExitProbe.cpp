// A program that creates two forms and returns from main without freeing anything: the
// application must free them at exit, last created first, each OnDestroy running while the
// application is whole. It prints what happened, for application_exit_test to read.
#include "Forms.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace {

TForm* NewForm(const char* name) {
    auto* form = new TForm(Application);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetOnDestroy([name](TObject* sender) {
        std::printf("destroy %s app=%d window=%d\n", name, Application != nullptr,
                    IsWindow(static_cast<TForm*>(sender)->Handle()) != 0);
        std::fflush(stdout);
    });
    form->HandleNeeded();
    return form;
}

} // namespace

int main() {
    _setmode(_fileno(stdout), _O_BINARY);
    Application->Initialize();
    NewForm("first");
    NewForm("second");
    std::printf("end of main\n");
    std::fflush(stdout);
    return 0;
}
