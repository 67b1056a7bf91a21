// A form for the property-path and extended-translation tests: a button
// (nested font), and a component with a published property of every kind
// plus a header with a collection of columns, each with a nested font.
#pragma once

#include "platform/core/collection.h"
#include "platform/core/graphics.h"
#include "platform/core/stringlist.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"
#include "runtime/qkcomp.h"

#include <memory>

namespace qk::test {

QK_ENUM(TKindShape, ksCircle, ksSquare, ksTriangle)
QK_ENUM(TKindOption, koBold, koWide, koHidden)
QK_SET_TYPE(TKindOptions, TKindOption)

class TKindColumn : public TCollectionItem {
  QK_CLASS(TKindColumn, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  // The column owns its font and lends out the pointer, which is valid only as long as the column.
  TFont* Font() const { return FFont.get(); }
  int Width = 50;
  String Caption;

private:
  std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
};

class TKindHeader : public TPersistent {
  QK_CLASS(TKindHeader, TPersistent)
public:
  TOwnedCollection* Columns() const { return FColumns.get(); }
  int Height = 20;

private:
  // TKindColumn as the item class is what makes the unchecked downcast in TKinds::Column valid.
  std::unique_ptr<TOwnedCollection> FColumns =
      std::make_unique<TOwnedCollection>(this, TKindColumn::StaticClass());
};

class TKinds : public TComponent {
  QK_CLASS(TKinds, TComponent)
public:
  // FHeader is built by its member initializer before this body runs, so columns can be added
  // here. Valid indices are 0 to 2.
  explicit TKinds(TComponent* owner) : TComponent(owner) {
    for (int i = 0; i < 3; ++i) FHeader->Columns()->Add();
  }
  TKindHeader* Header() const { return FHeader.get(); }
  TKindColumn* Column(int i) const { return static_cast<TKindColumn*>(FHeader->Columns()->Items(i)); }
  TStrings* Lines() const { return FLines.get(); }
  // Published but null, so a path through NoLines finds no object to go on with.
  TStrings* NoLines() const { return nullptr; }
  int Fixed() const { return 7; }
  // Throws whatever the value, so the property can be read, as 0, but a write ends in
  // EConvertError.
  void SetRefusing(int value) { throw EConvertError(u"refused"); }
  int Refusing() const { return 0; }

  int Count = 0;
  char16_t Letter = u'a';
  char Ansi = 'b';
  TKindShape Shape = ksCircle;
  TKindOptions Options;
  bool Flag = false;
  double Ratio = 0;
  std::int64_t Big = 0;
  String Caption;
  // Null until a test sets it; a path such as kinds.PopupMenu.Name has nothing to continue into.
  TComponent* Popup = nullptr;

private:
  std::unique_ptr<TKindHeader> FHeader = std::make_unique<TKindHeader>();
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
};

class TfrmExtended : public TForm {
  QK_CLASS(TfrmExtended, TForm)
public:
  // Each child gets the form as its owner, hence the plain pointers. The names matter because item
  // identifiers refer to components by name. A child deleted early leaves its pointer here
  // dangling, so don't use it afterwards.
  explicit TfrmExtended(TComponent* owner = nullptr) : TForm(owner) {
    btOK = new TButton(this);
    btOK->SetName(u"btOK");
    kinds = new TKinds(this);
    kinds->SetName(u"kinds");
    lang = new TqkLang(this);
    lang->SetName(u"lang");
  }
  TButton* btOK;
  TKinds* kinds;
  TqkLang* lang;
};

}  // namespace qk::test
