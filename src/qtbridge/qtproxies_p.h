// Live Qt windows as the containers see forms. Every window class has one
// owner form (TQtFormProxy) that stands for whichever of the class's open
// windows is being worked on, and one component per object name found in the
// class's windows (TQtObjectProxy), standing for the object of that name in
// that window. Texts Qt keeps outside properties (item lists, headers, tabs,
// pages, fonts) reach the containers through adapters each proxy makes once.
#pragma once

#include "platform/core/graphics.h"
#include "platform/core/strings.h"
#include "qtforms/described.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class QTreeWidgetItem;

namespace qk::qtbridge {

class TQtFormProxy;
class TQtItemCollection;

// What the owner form and its components have alike: a described class, the
// Qt object they stand for and the adapters over it.
class TQtProxy : public qtforms::TDescribedComponent {
public:
  ~TQtProxy() override;

  // The object this proxy stands for in the window worked on; nullptr when
  // there is none or that window has no object of this name.
  virtual QObject* Target() const = 0;
  virtual TQtFormProxy& Form() const = 0;

  // The adapters, made on first use and kept.
  TFont* Font() const;  // nullptr while the target shows its parent's family
  TStrings* Items(qtforms::TQtTextKind kind) const;
  TCollection* Collection(qtforms::TQtTextKind kind) const;

protected:
  TQtProxy(TComponent* owner, TClass cls);

private:
  mutable std::unique_ptr<TFont> FFont;
  mutable std::unique_ptr<TStrings> FItems;
  mutable std::map<qtforms::TQtTextKind, std::unique_ptr<TQtItemCollection>> FCollections;
};

// A named object of the class's windows. A window class may have thousands:
// the form's notices about the others pass them by.
class TQtObjectProxy final : public TQtProxy {
public:
  TQtObjectProxy(TQtFormProxy& form, TClass cls, const String& name);

  QObject* Target() const override;
  TQtFormProxy& Form() const override { return FForm; }

private:
  TQtFormProxy& FForm;
  String FKey;  // the name upper-cased, as the form finds objects
  mutable const QPointer<QObject>* FTarget = nullptr;
  mutable unsigned FTargetGeneration = 0;
};

class TQtFormProxy final : public TQtProxy {
public:
  explicit TQtFormProxy(TClass cls);
  ~TQtFormProxy() override;

  QObject* Target() const override { return FCurrent ? FCurrent->Window.data() : nullptr; }
  TQtFormProxy& Form() const override { return const_cast<TQtFormProxy&>(*this); }

  // A window of the class: its named objects are read, and components made
  // for names not seen before.
  void AddWindow(QWidget* window);
  void RemoveWindow(const QWidget* window);
  bool HasWindow(const QWidget* window) const;
  // The windows still open, in the order they came.
  std::vector<QWidget*> Windows() const;
  // Objects were added to or removed from objects somewhere: every window
  // of every class reads its objects again before it is next worked on.
  static void ObjectsChanged();

  // The window the components stand for from now on (nullptr: none).
  void WorkOn(QWidget* window);
  // The window's object of that upper-cased name; nullptr when it has none.
  // Stays valid while the generation stays.
  const QPointer<QObject>* ObjectNamed(const String& key) const;
  // Changes whenever the window worked on or its objects change, so that
  // components know when the objects they found are stale; the same window
  // worked on again with the same objects keeps it.
  unsigned Generation() const { return FCurrent ? FCurrent->Generation : 0; }
  // Changes with every WorkOn: what a window holds outside its objects (a
  // tree's items) is read again each time the window is worked on.
  unsigned WorkNumber() const { return FWorkNumber; }

private:
  struct TWindow {
    QPointer<QWidget> Window;
    std::unordered_map<String, QPointer<QObject>> Objects;  // by upper-cased name
    unsigned Epoch = 0;       // of the objects read
    unsigned Generation = 0;  // unique to each reading of the objects
  };
  void ReadObjects(TWindow& window);

  std::vector<std::unique_ptr<TWindow>> FWindows;
  TWindow* FCurrent = nullptr;
  unsigned FWorkNumber = 0;
};

// A header's sections, a tree's or a table's rows, a tab widget's tabs or a
// tool box's pages: as many items as the target has, each reading and
// writing its texts in the target.
class TQtItemCollection : public TCollection {
public:
  TQtItemCollection(const TQtProxy& proxy, qtforms::TQtTextKind kind, int columns);

  qtforms::TQtTextKind Kind() const { return FKind; }
  int Columns() const { return FColumns; }
  // Brings the items to the target's count.
  void Sync();
  String Read(int index, const qtforms::TQtItemField& field) const;
  void Write(int index, const qtforms::TQtItemField& field, const String& text) const;

  // What the target has: its number of items and of columns.
  static int CountOf(QObject* target, qtforms::TQtTextKind kind);
  static int ColumnsOf(QObject* target, qtforms::TQtTextKind kind);

private:
  // A tree's items in the order the collection numbers them, read once for
  // each window and each change of its objects.
  const std::vector<QTreeWidgetItem*>& TreeItems() const;

  const TQtProxy& FProxy;
  qtforms::TQtTextKind FKind;
  int FColumns;
  mutable std::vector<QTreeWidgetItem*> FTreeItems;
  mutable const QObject* FTreeOf = nullptr;
  mutable unsigned FTreeWorkNumber = 0;
};

// An item of a TQtItemCollection; it knows its index, which never changes.
class TQtItem : public qtforms::TDescribedItem {
public:
  TQtItem(TQtItemCollection* collection, TClass cls, int index)
      : TDescribedItem(collection, cls), FIndex(index) {}
  int ItemIndex() const { return FIndex; }
  const TQtItemCollection& Items() const { return *static_cast<const TQtItemCollection*>(Collection()); }

private:
  int FIndex;
};

}  // namespace qk::qtbridge
