// Panels, radio groups, pictures and link labels.
#pragma once

#include "platform/core/stringlist.h"
#include "platform/forms/controls.h"
#include "platform/forms/picture.h"
#include "platform/forms/stdctrls.h"

#include <memory>

namespace qk {

// A plain area that holds and aligns other controls; no tab stop itself.
class TPanel : public TWinControl {
  QK_CLASS(TPanel, TWinControl)
public:
  explicit TPanel(TComponent* owner);
};

// A group box of radio buttons, one per item, laid out in Columns.
class TRadioGroup : public TWinControl {
  QK_CLASS(TRadioGroup, TWinControl)
public:
  explicit TRadioGroup(TComponent* owner);

  // The buttons' captions.
  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* value) { FItems->Assign(value); }
  // The checked button; -1 for none. Values outside -1..Count-1 are moved
  // to the nearest one. A change clicks the group (OnClick), except while
  // loading, when the value is kept until loading ends.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int value);
  // 1 to 16.
  int Columns() const { return FColumns; }
  void SetColumns(int value);

  // The ItemIndex read from the stream, brought into range now that the items are there.
  void Loaded() override;

private:
  void ItemsChanged();
  int Clamped(int index) const;

  std::unique_ptr<TStringList> FItems;
  int FItemIndex = -1;
  int FColumns = 1;
};

// A picture shown at the control's top left corner, centred in it, or
// stretched over it (keeping its proportions when Proportional).
class TImage : public TControl {
  QK_CLASS(TImage, TControl)
public:
  explicit TImage(TComponent* owner);

  TPicture* Picture() const { return FPicture.get(); }  // owned
  void SetPicture(TPicture* value) { FPicture->Assign(value); }  // copies value
  bool Center() const { return FCenter; }
  void SetCenter(bool value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool value);
  bool Proportional() const { return FProportional; }
  void SetProportional(bool value);

private:
  std::unique_ptr<TPicture> FPicture;
  bool FCenter = false;
  bool FStretch = false;
  bool FProportional = false;
};

// A label that stands for a web address or a document: blue, underlined,
// with the hand cursor. A click runs OnClick, or else opens URL (the
// caption when URL is empty) with the desktop's default program.
class TLinkLabel : public TLabel {
  QK_CLASS(TLinkLabel, TLabel)
public:
  explicit TLinkLabel(TComponent* owner);

  const String& URL() const { return FURL; }
  void SetURL(const String& value) { FURL = value; }

  // OnClick, or else the desktop opens URL (or the caption).
  void Click() override;

private:
  String FURL;
};

}  // namespace qk
