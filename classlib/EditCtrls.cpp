/*
 * Wraps the system EDIT control as a component whose properties live in fields. Each property is
 * either sent to a live window by message or, if it is a creation style, applied through
 * CreateParams after RecreateWnd. CreateWnd reapplies the message-set state to each new window and
 * restores the selection DestroyWnd saved, so changes survive re-creation. Dispatch turns
 * reflected change notifications into OnChange and answers colour requests with the control's
 * colours.
 */
#include "EditCtrls.h"

#include "TypInfo.h"

LB_ENUM_NAMES(TEditCharCase, "ecNormal", "ecUpperCase", "ecLowerCase")

LB_IMPLEMENT_CLASS(TCustomEdit)
void TCustomEdit::Publish(TPublisher<TCustomEdit>& p) {
    // Each published name maps to its setter, through which form text assigns the property.
    p.Prop("AutoSelect", &TCustomEdit::SetAutoSelect);
    p.Prop("BorderStyle", &TCustomEdit::SetBorderStyle);
    p.Prop("CharCase", &TCustomEdit::SetCharCase);
    p.Prop("Ctl3D", &TCustomEdit::SetCtl3D);
    p.Prop("HideSelection", &TCustomEdit::SetHideSelection);
    p.Prop("MaxLength", &TCustomEdit::SetMaxLength);
    p.Prop("OEMConvert", &TCustomEdit::SetOEMConvert);
    p.Prop("ReadOnly", &TCustomEdit::SetReadOnly);
    p.Prop("OnChange", &TCustomEdit::SetOnChange);
    using KeySetter = void (TCustomEdit::*)(TKeyEvent);
    // The casts select the setter overload taking the given event type.
    p.Prop("OnKeyDown", static_cast<KeySetter>(&TCustomEdit::SetOnKeyDown));
    p.Prop("OnKeyUp", static_cast<KeySetter>(&TCustomEdit::SetOnKeyUp));
    p.Prop("OnKeyPress",
           static_cast<void (TCustomEdit::*)(TKeyPressEvent)>(&TCustomEdit::SetOnKeyPress));
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(Left(), Top(), 121, 25);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    FControlStyle = TControlStyle{csClickEvents, csSetCaption, csDoubleClicks};
}

void TCustomEdit::SetMaxLength(int value) {
    // Negative limits become 0, which EM_LIMITTEXT takes as the system's default limit; without a
    // window the value waits for CreateWnd.
    if (value < 0) value = 0;
    if (value == FMaxLength) return;
    FMaxLength = value;
    if (HandleAllocated()) SendMessageA(Handle(), EM_LIMITTEXT, value, 0);
}

void TCustomEdit::SetReadOnly(bool value) {
    if (value == FReadOnly) return;
    FReadOnly = value;
    // Changed in place by message, unlike border, 3-D edge, case, selection hiding, OEM conversion
    // and alignment, which are creation styles read by CreateParams and so go through RecreateWnd.
    if (HandleAllocated()) SendMessageA(Handle(), EM_SETREADONLY, value, 0);
}

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    RecreateWnd();
}

void TCustomEdit::SetCtl3D(bool value) {
    if (value == FCtl3D) return;
    FCtl3D = value;
    RecreateWnd();
    Perform(CM_CTL3DCHANGED);
}

void TCustomEdit::SetCharCase(TEditCharCase value) {
    if (value == FCharCase) return;
    FCharCase = value;
    RecreateWnd();
}

void TCustomEdit::SetHideSelection(bool value) {
    if (value == FHideSelection) return;
    FHideSelection = value;
    RecreateWnd();
}

void TCustomEdit::SetOEMConvert(bool value) {
    if (value == FOEMConvert) return;
    FOEMConvert = value;
    RecreateWnd();
}

void TCustomEdit::SetPasswordChar(char value) {
    if (value == FPasswordChar) return;
    FPasswordChar = value;
    if (HandleAllocated()) {
        // The cast keeps characters above 127 from widening to a negative WPARAM; 0 turns the mask
        // off.
        SendMessageA(Handle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(value), 0);
        Invalidate();
    }
}

void TCustomEdit::SetEditAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    RecreateWnd();
}

int TCustomEdit::SelStart() const {
    if (!HandleAllocated()) return 0;
    DWORD start = 0;
    // EM_GETSEL stores the start through WPARAM and the end is not asked for; const_cast only
    // because Handle is non-const, the window existing as checked above.
    SendMessageA(const_cast<TCustomEdit*>(this)->Handle(), EM_GETSEL,
                 reinterpret_cast<WPARAM>(&start), 0);
    return int(start);
}

void TCustomEdit::SetSelStart(int value) {
    if (HandleAllocated()) SendMessageA(Handle(), EM_SETSEL, value, value);
}

int TCustomEdit::SelLength() const {
    if (!HandleAllocated()) return 0;
    DWORD start = 0, end = 0;
    SendMessageA(const_cast<TCustomEdit*>(this)->Handle(), EM_GETSEL,
                 reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return int(end - start);
}

void TCustomEdit::SetSelLength(int value) {
    if (HandleAllocated()) {
        // The length counts from the current start: start 3 and value 4 select characters 3 to 7.
        const int start = SelStart();
        SendMessageA(Handle(), EM_SETSEL, start, start + value);
    }
}

void TCustomEdit::SelectAll() {
    if (HandleAllocated()) SendMessageA(Handle(), EM_SETSEL, 0, -1);
}

void TCustomEdit::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    CreateSubClass(params, "EDIT");
    // Indexed directly by the enum values, so the tables follow their declaration order; ecNormal
    // adds no style.
    static const DWORD alignments[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
    static const DWORD charCases[] = {0, ES_UPPERCASE, ES_LOWERCASE};
    params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL | alignments[FAlignment] | charCases[FCharCase];
    if (!FHideSelection) params.Style |= ES_NOHIDESEL;
    if (FOEMConvert) params.Style |= ES_OEMCONVERT;
    if (FReadOnly) params.Style |= ES_READONLY;
    if (FBorderStyle == bsSingle) {
        if (FCtl3D)
            params.ExStyle |= WS_EX_CLIENTEDGE;
        else
            params.Style |= WS_BORDER;
    }
}

void TCustomEdit::CreateWnd() {
    inherited::CreateWnd();
    // Re-sent on every creation because a new window starts with the system's defaults.
    SendMessageA(Handle(), EM_LIMITTEXT, FMaxLength, 0);
    if (FPasswordChar)
        SendMessageA(Handle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(FPasswordChar), 0);
    // Restores the selection saved by DestroyWnd; both are 0 before the first destruction.
    SendMessageA(Handle(), EM_SETSEL, FSavedSelStart, FSavedSelEnd);
    SendMessageA(Handle(), EM_SETMODIFY, FALSE, 0);
}

void TCustomEdit::DestroyWnd() {
    // Reads the selection before the inherited call destroys the window.
    SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&FSavedSelStart),
                 reinterpret_cast<LPARAM>(&FSavedSelEnd));
    inherited::DestroyWnd();
}

void TCustomEdit::Change() {
    if (FOnChange) FOnChange(this);
}

void TCustomEdit::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CN_COMMAND:
        // EN_CHANGE comes in the high word of WParam; other command notifications stop here.
        if (HIWORD(m.WParam) == EN_CHANGE) Change();
        break;
    case CN_CTLCOLOREDIT:
    // Read-only and disabled edits ask with the static message, so both get the same colours; the
    // returned brush paints the background.
    case CN_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        SetTextColor(dc, ColorToRGB(Font()->Color()));
        SetBkColor(dc, ColorToRGB(Brush()->Color()));
        m.Result = reinterpret_cast<LRESULT>(Brush()->Handle());
        break;
    }
    case WM_SETFOCUS:
        inherited::Dispatch(m);
        // Entering by keyboard selects the text; a click places the caret where it lands.
        if (FAutoSelect && !(GetKeyState(VK_LBUTTON) & 0x8000) &&
            !(GetWindowLongA(Handle(), GWL_STYLE) & ES_MULTILINE))
            SelectAll();
        break;
    default:
        inherited::Dispatch(m);
    }
}
