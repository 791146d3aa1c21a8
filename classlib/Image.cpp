/*
 * TImage shows a bitmap loaded by name from the executable's resources, drawn at its own size at
 * the control's top-left corner. It owns the bitmap handle and deletes it when the picture is
 * replaced and on destruction.
 */
#include "Image.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TImage)
void TImage::Publish(TPublisher<TImage>& p) {
    p.Prop("Picture", &TImage::SetPicture);
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(Left(), Top(), 105, 105);
}

TImage::~TImage() {
    if (FBitmap) DeleteObject(FBitmap);
}

void TImage::SetPicture(const std::string& resourceName) {
    if (FBitmap) DeleteObject(FBitmap);
    // When no bitmap has that name, LoadImageA returns null and Paint draws nothing.
    FBitmap = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), resourceName.c_str(),
                                              IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    Invalidate();
}

void TImage::Paint() {
    if (!FBitmap) return;
    BITMAP info{};
    // Reads the bitmap's width and height so the copy is unscaled.
    GetObjectA(FBitmap, sizeof info, &info);
    HDC dc = Canvas()->Handle();
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, FBitmap);
    BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}
