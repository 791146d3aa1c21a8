// TImage: a windowless control that shows a bitmap resource of the program at its top left.
// The form resource names the bitmap in `Picture`.
#pragma once

#include "Controls.h"

#include <string>

class TImage : public TGraphicControl {
    LB_CLASS(TImage, TGraphicControl)
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    // Loads the bitmap resource of this name from the program's module; an unknown name shows
    // nothing.
    void SetPicture(const std::string& resourceName);
    HBITMAP Bitmap() const { return FBitmap; }

protected:
    void Paint() override;

private:
    HBITMAP FBitmap = nullptr;
};
