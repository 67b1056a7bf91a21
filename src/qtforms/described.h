// Components and collection items whose class is described at run time from
// the table of Qt's texts: the shape a Qt window or a Designer form takes so
// that containers walk it as they walk any form. Each kind of form supplies
// how its texts are read and written (a TQtTextAccess); the classes'
// published properties, their names, kinds and order come from the table
// alone, so both kinds publish the same.
#pragma once

#include "platform/core/collection.h"
#include "platform/core/component.h"
#include "platform/core/rtti.h"
#include "qtforms/qttexts.h"

#include <memory>

namespace qk::qtforms {

// A component of a described class: the owner form or one of its named objects.
class TDescribedComponent : public TComponent {
public:
  using inherited = TComponent;
  using ThisClass = TDescribedComponent;
  // The root of every described component class.
  static TClass StaticClass();

  // cls: the described class the component reports as its own.
  TDescribedComponent(TComponent* owner, TClass cls) : TComponent(owner), FClass(cls) {}
  TClass ClassType() const override { return FClass; }

private:
  TClass FClass;
};

// An item of a described collection: a header section, a tab, a row of cells.
class TDescribedItem : public TCollectionItem {
public:
  using inherited = TCollectionItem;
  using ThisClass = TDescribedItem;
  static TClass StaticClass();  // the root of every described item class

  // cls: the described class the item reports as its own.
  TDescribedItem(TCollection* collection, TClass cls) : TCollectionItem(collection), FClass(cls) {}
  TClass ClassType() const override { return FClass; }

private:
  TClass FClass;
};

// How one kind of form reads and writes the table's texts.
class TQtTextAccess {
public:
  virtual ~TQtTextAccess() = default;
  // A text of a component: a string, the font, a string list or a collection.
  virtual std::unique_ptr<const TPropAccess> Text(const TQtText& text) const = 0;
  // A field of an item of a collection of that kind.
  virtual std::unique_ptr<const TPropAccess> Field(TQtTextKind kind, const TQtItemField& field) const = 0;
};

// The type of the property a text is published as.
const TTypeInfo* PublishedType(TQtTextKind kind);

// A class's own texts as published properties, in the table's order.
TPublishedDecls TextDecls(const TQtClass& cls, const TQtTextAccess& access);

// The class of the items of a collection kind (with `columns` columns of
// cells for the item kinds), a described item class.
std::unique_ptr<TClassInfo> DescribeItemClass(TQtTextKind kind, int columns, const TQtTextAccess& access);

}  // namespace qk::qtforms
