// A control rendered into a bitmap, also saved as a BMP in rendered/ of the test's working folder
// for a person to look at.
#pragma once

#include "Forms.h"

#include <memory>
#include <string>

inline std::unique_ptr<TBitmap> Render(TControl* control, const std::string& name) {
    auto bmp = std::make_unique<TBitmap>(control->Width(), control->Height());
    control->PaintTo(bmp->Canvas()->Handle(), 0, 0);
    CreateDirectoryA("rendered", nullptr);
    bmp->SaveToFile("rendered/" + name + ".bmp");
    return bmp;
}
