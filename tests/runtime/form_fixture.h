// A form with a container and a few components of every kind the entry
// lists name: the form's own class keys its own entries, a button and a
// label with captions, an action, and a grid whose columns and whose
// Properties object hold collections.
#pragma once

#include "platform/core/collection.h"
#include "platform/forms/actnlist.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"
#include "runtime/qkcomp.h"

#include <memory>

namespace qk::test {

class TfrmOrders : public TForm {
  QK_CLASS(TfrmOrders, TForm)
public:
  using TForm::TForm;
};

class TGridColumn : public TCollectionItem {
  QK_CLASS(TGridColumn, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  String Caption;
};

class TGridProperties : public TPersistent {
  QK_CLASS(TGridProperties, TPersistent)
public:
  TCollection* Items() const { return FItems.get(); }

private:
  std::unique_ptr<TCollection> FItems = std::make_unique<TCollection>(TGridColumn::StaticClass());
};

class TGrid : public TComponent {
  QK_CLASS(TGrid, TComponent)
public:
  explicit TGrid(TComponent* owner) : TComponent(owner) {}
  TCollection* Columns() const { return FColumns.get(); }
  TGridProperties* Properties() const { return FProperties.get(); }

private:
  std::unique_ptr<TCollection> FColumns = std::make_unique<TCollection>(TGridColumn::StaticClass());
  std::unique_ptr<TGridProperties> FProperties = std::make_unique<TGridProperties>();
};

// Form "frmOrders" (class TfrmOrders, caption "Orders") with Button1
// ("OK"), Button10 ("Cancel"), Label1 ("Name:"), Action1 ("Save") and
// Grid1 (two columns, one Properties item), and its container Lang.
struct TOrdersForm {
  TOrdersForm();
  std::unique_ptr<TfrmOrders> Form;
  TqkLang* Lang;
  TButton* Button1;
  TButton* Button10;
  TLabel* Label1;
  TAction* Action1;
  TGrid* Grid1;
};

}  // namespace qk::test
