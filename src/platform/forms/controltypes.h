// The small types of the control models: cursors, modal results, keys and
// shift states, alignment and the form's border, position and style.
#pragma once

#include "platform/core/typeinfo.h"

#include <cstdint>

namespace qk {

using Word = std::uint16_t;  // a virtual key code, a key's modifiers

// A cursor: 0 is the default, the platform's predefined cursors are the
// negative numbers below, positive numbers are an application's own.
QK_INTEGER_TYPE(TCursor, std::int16_t)

inline constexpr TCursor crDefault = TCursor(0);
inline constexpr TCursor crNone = TCursor(-1);
inline constexpr TCursor crArrow = TCursor(-2);
inline constexpr TCursor crCross = TCursor(-3);
inline constexpr TCursor crIBeam = TCursor(-4);
inline constexpr TCursor crSizeNESW = TCursor(-6);
inline constexpr TCursor crSizeNS = TCursor(-7);
inline constexpr TCursor crSizeNWSE = TCursor(-8);
inline constexpr TCursor crSizeWE = TCursor(-9);
inline constexpr TCursor crUpArrow = TCursor(-10);
inline constexpr TCursor crHourGlass = TCursor(-11);
inline constexpr TCursor crDrag = TCursor(-12);
inline constexpr TCursor crNoDrop = TCursor(-13);
inline constexpr TCursor crHSplit = TCursor(-14);
inline constexpr TCursor crVSplit = TCursor(-15);
inline constexpr TCursor crMultiDrag = TCursor(-16);
inline constexpr TCursor crSQLWait = TCursor(-17);
inline constexpr TCursor crNo = TCursor(-18);
inline constexpr TCursor crAppStart = TCursor(-19);
inline constexpr TCursor crHelp = TCursor(-20);
inline constexpr TCursor crHandPoint = TCursor(-21);
inline constexpr TCursor crSizeAll = TCursor(-22);
inline constexpr TCursor crSize = crSizeAll;

// The result a modal form ends with.
QK_INTEGER_TYPE(TModalResult, std::int32_t)

inline constexpr TModalResult mrNone = TModalResult(0);
inline constexpr TModalResult mrOk = TModalResult(1);
inline constexpr TModalResult mrCancel = TModalResult(2);
inline constexpr TModalResult mrAbort = TModalResult(3);
inline constexpr TModalResult mrRetry = TModalResult(4);
inline constexpr TModalResult mrIgnore = TModalResult(5);
inline constexpr TModalResult mrYes = TModalResult(6);
inline constexpr TModalResult mrNo = TModalResult(7);
inline constexpr TModalResult mrClose = TModalResult(8);
inline constexpr TModalResult mrAll = TModalResult(12);
inline constexpr TModalResult mrNoToAll = TModalResult(13);
inline constexpr TModalResult mrYesToAll = TModalResult(14);

// A help topic number.
QK_INTEGER_TYPE(THelpContext, std::int32_t)
// A picture's position in an image list; -1 for none.
QK_INTEGER_TYPE(TImageIndex, std::int32_t)
// A key with its modifiers: the virtual key code in the low byte, scShift,
// scCtrl and scAlt above it; 0 for none.
QK_INTEGER_TYPE(TShortCut, std::uint16_t)

inline constexpr Word scShift = 0x2000;  // the modifier bits of a TShortCut
inline constexpr Word scCtrl = 0x4000;
inline constexpr Word scAlt = 0x8000;

// key with modifiers, any of scShift, scCtrl and scAlt.
constexpr TShortCut ShortCut(Word key, Word modifiers) { return TShortCut(key | modifiers); }

// Virtual key codes the models act on themselves; letters and digits are
// their upper-case character codes.
inline constexpr Word vkReturn = 0x0D;
inline constexpr Word vkEscape = 0x1B;

// The modifier keys and mouse buttons held during a key or mouse event.
QK_ENUM(TShiftStateItem, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
QK_SET_TYPE(TShiftState, TShiftStateItem)

// Where a control goes in its parent's client area (TControl::Align).
QK_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
// An edge of the parent a control keeps its distance to (TControl::Anchors).
QK_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
QK_SET_TYPE(TAnchors, TAnchorKind)
// A text's place across its control.
QK_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)
// A text's place from top to bottom (a label's Layout).
QK_ENUM(TTextLayout, tlTop, tlCenter, tlBottom)
// The scroll bars a memo shows.
QK_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)

// The frame of a form's window: none, fixed, sizeable, a dialog's, a tool
// window's fixed or sizeable one.
QK_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
// A button of a window's title bar.
QK_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
QK_SET_TYPE(TBorderIcons, TBorderIcon)
// Where a form's window appears when it is shown (TCustomForm::Position).
QK_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
        poDesktopCenter, poMainFormCenter, poOwnerFormCenter)
// A form's kind of window; an fsMDIChild form is never modal, and closing
// it minimizes it (without biMinimize: nothing) instead of hiding it.
QK_ENUM(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)
QK_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized)
// What closing a form does (TCustomForm::OnClose may change it).
QK_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)

// A rectangle in pixels, right and bottom exclusive.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace qk
