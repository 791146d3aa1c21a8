/*
 * Fills the About box's version label from the running program's own version resource. FormCreate
 * passes the executable's path to ProgramVersionText, which reads the fixed file-info block and
 * has FileVersionText format its two version words.
 */
#include "U_AboutForm.h"

#include "FileVersionText.h"
#include "TypInfo.h"

#include <vector>

LB_IMPLEMENT_CLASS(TAboutForm)
void TAboutForm::Publish(TPublisher<TAboutForm>& p) {
    p.Field("Image1", &TAboutForm::Image1);
    p.Field("Label3", &TAboutForm::Label3);
    p.Field("Ver", &TAboutForm::Ver);
    p.Field("Label2", &TAboutForm::Label2);
    p.Field("Label1", &TAboutForm::Label1);
    p.Field("znSpeedButton2", &TAboutForm::znSpeedButton2);
    p.Method("FormCreate", &TAboutForm::FormCreate);
}

void TAboutForm::FormCreate(TObject* Sender) {
    inherited::FormCreate(Sender);
    Ver->SetCaption(ProgramVersionText(Application->ExeName()));
}

std::string ProgramVersionText(const std::string& fileName) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(fileName.c_str(), &handle);
    if (size == 0) return {};
    std::vector<char> info(size);
    if (!GetFileVersionInfoA(fileName.c_str(), 0, size, info.data())) return {};
    void* block = nullptr;
    UINT length = 0;
    // The root query "\\" yields the fixed block; the length check keeps the cast below from
    // reading past it. Each failure here or above returns an empty string, leaving the label
    // blank.
    if (!VerQueryValueA(info.data(), "\\", &block, &length) || !block ||
        length < sizeof(VS_FIXEDFILEINFO))
        return {};
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(block);
    if (fixed->dwSignature != VS_FFI_SIGNATURE) return {};
    return FileVersionText(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
}
