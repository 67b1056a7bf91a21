/*
 * Checks how a dotted property path is walked from a root object to the object that holds its last
 * segment. The small classes publish properties that chain object, collection, item and nested
 * object, so one path can cross each kind of step. The fixture fills the tree before a test runs,
 * and the tests compare the returned status, instance, property and name with the expected ones. A
 * path that leads nowhere is reported by status, while a bad index raises an exception.
 */
#include "platform/core/propertypath.h"

#include "platform/core/collection.h"
#include "platform/core/published.h"
#include "sample_components.h"

#include <gtest/gtest.h>

#include <memory>

namespace qk::test {

// A header with a collection of columns, each column with a nested font:
// the three steps a path can take (object, collection item, object again).
class TPathFont : public TPersistent {
  QK_CLASS(TPathFont, TPersistent)
public:
  String Name = u"Tahoma";
};

class TPathColumn : public TCollectionItem {
  QK_CLASS(TPathColumn, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  TPathFont* Font() const { return FFont.get(); }
  int Width = 50;

private:
  std::unique_ptr<TPathFont> FFont = std::make_unique<TPathFont>();
};

class TPathHeader : public TPersistent {
  QK_CLASS(TPathHeader, TPersistent)
public:
  TOwnedCollection* Columns() const { return FColumns.get(); }
  int Height = 20;

private:
  std::unique_ptr<TOwnedCollection> FColumns =
      std::make_unique<TOwnedCollection>(this, TPathColumn::StaticClass());
};

class TPathTree : public TComponent {
  QK_CLASS(TPathTree, TComponent)
public:
  using TComponent::TComponent;
  TPathHeader* Header() const { return FHeader.get(); }
  TComponent* Popup = nullptr;  // empty unless a test assigns one
  int Indent = 8;
  // Serves as the setter of a property published without a getter, so a path has no way to read an
  // object through it.
  void SetNothing(TPathFont*) {}

private:
  std::unique_ptr<TPathHeader> FHeader = std::make_unique<TPathHeader>();
};

// A property published with nullptr as its setter can be read but not written, which is enough
// here because walking a path reads objects and assigns nothing.
QK_IMPLEMENT_CLASS(TPathFont, Prop(u"Name", &TPathFont::Name))
QK_IMPLEMENT_CLASS(TPathColumn, Prop(u"Font", &TPathColumn::Font, nullptr),
                   Prop(u"Width", &TPathColumn::Width))
QK_IMPLEMENT_CLASS(TPathHeader, Prop(u"Columns", &TPathHeader::Columns, nullptr),
                   Prop(u"Height", &TPathHeader::Height))
QK_IMPLEMENT_CLASS(TPathTree, Prop(u"Header", &TPathTree::Header, nullptr),
                   Prop(u"PopupMenu", &TPathTree::Popup), Prop(u"Indent", &TPathTree::Indent),
                   Prop(u"WriteOnlyFont", nullptr, &TPathTree::SetNothing))

namespace {

class PropertyPath : public ::testing::Test {
protected:
  // Three columns make 0 to 2 the valid indexes; the cases for [2], [3] and [-1] depend on this
  // count.
  PropertyPath() {
    for (int i = 0; i < 3; ++i) tree.Header()->Columns()->Add();
  }
  // The cast is unchecked and holds because the collection is constructed with TPathColumn's
  // class.
  TPathColumn* Column(int i) { return static_cast<TPathColumn*>(tree.Header()->Columns()->Items(i)); }

  TPathTree tree{nullptr};
};

// The last segment is looked up but never followed. That is why "Header.Missing" still resolves,
// with the header as holder and a null Prop, and why "Indent" works although it is no object.
TEST_F(PropertyPath, ReachesTheHolderOfTheLastSegment) {
  struct Case {
    const char16_t* path;
    TObject* holder;
    const char16_t* prop;  // nullptr: the holder has no such property
  };
  TPathHeader* header = tree.Header();
  const Case cases[] = {
      {u"Indent", &tree, u"Indent"},
      {u"Header.Height", header, u"Height"},
      {u"header.HEIGHT", header, u"Height"},
      {u"Header.Columns[1].Width", Column(1), u"Width"},
      {u"Header.Columns[2].Font.Name", Column(2)->Font(), u"Name"},
      // No index: the walk goes on at the collection itself.
      {u"Header.Columns.Count", header->Columns(), nullptr},
      // An index on an object that is no collection is ignored.
      {u"Header[5].Height", header, u"Height"},
      {u"Header.Missing", header, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.path));
    const TPropPathTarget target = ResolvePropPath(&tree, c.path);
    EXPECT_EQ(target.Status, TPropPathStatus::Resolved);
    EXPECT_EQ(target.Instance, c.holder);
    if (c.prop) {
      // Stops the test on a null property, which the next line would dereference.
      ASSERT_NE(target.Prop, nullptr);
      EXPECT_EQ(target.Prop->Name(), c.prop);
    } else {
      EXPECT_EQ(target.Prop, nullptr);
    }
  }
}

// A segment that has others after it must exist and yield an object. UnknownProperty means the
// name was not found, NotAnObject that it was found but gave nothing to walk on from. The empty
// segment in "Header..Height" counts as an unknown name.
TEST_F(PropertyPath, TellsWhichSegmentLeadsNowhere) {
  struct Case {
    const char16_t* path;
    TPropPathStatus status;
    const char16_t* name;
  };
  const Case cases[] = {
      {u"Heading.Height", TPropPathStatus::UnknownProperty, u"Heading"},
      {u"Header.Columns[0].Colour.Name", TPropPathStatus::UnknownProperty, u"Colour"},
      {u"Header..Height", TPropPathStatus::UnknownProperty, u""},
      {u"Indent.Value", TPropPathStatus::NotAnObject, u"Indent"},           // not an object property
      {u"PopupMenu.Items", TPropPathStatus::NotAnObject, u"PopupMenu"},     // empty
      {u"WriteOnlyFont.Name", TPropPathStatus::NotAnObject, u"WriteOnlyFont"},  // unreadable
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.path));
    const TPropPathTarget target = ResolvePropPath(&tree, c.path);
    EXPECT_EQ(target.Status, c.status);
    EXPECT_EQ(target.Instance, nullptr);
    EXPECT_EQ(target.Name, c.name);
  }
}

TEST_F(PropertyPath, AnAssignedObjectPropertyIsFollowed) {
  // The table above shows the same property stopping the walk while it is null.
  TPathTree popup(nullptr);
  tree.Popup = &popup;
  EXPECT_EQ(ResolvePropPath(&tree, u"PopupMenu.Indent").Instance, &popup);
}

// The index text is converted before it is checked against the list, so "x" and an empty index
// fail as conversions, while 3 and -1 convert and then fail as out of bounds.
TEST_F(PropertyPath, ABadIndexRaisesTheConversionOrListError) {
  EXPECT_EQ(MessageOf<EConvertError>([&] { ResolvePropPath(&tree, u"Header.Columns[x].Width"); }),
            u"'x' is not a valid integer value");
  EXPECT_EQ(MessageOf<EConvertError>([&] { ResolvePropPath(&tree, u"Header.Columns[].Width"); }),
            u"'' is not a valid integer value");
  EXPECT_EQ(MessageOf<EListError>([&] { ResolvePropPath(&tree, u"Header.Columns[3].Width"); }),
            u"List index out of bounds (3)");
  EXPECT_EQ(MessageOf<EListError>([&] { ResolvePropPath(&tree, u"Header.Columns[-1].Width"); }),
            u"List index out of bounds (-1)");
}

}  // namespace
}  // namespace qk::test
