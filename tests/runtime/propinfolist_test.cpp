/*
 * Checks TqkPropInfoList, the list of an object's published properties that pass a filter of
 * kinds: what its constructor refuses, and how names are found, entries deleted and two lists
 * intersected. The last test compares three small classes whose Value properties differ in letter
 * case or in type.
 */
#include "runtime/propinfolist.h"

#include "platform/core/graphics.h"
#include "platform/core/published.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

// Declares no class information of its own with QK_CLASS, which gives the constructor a live
// object it still has to refuse.
class TPlainObject : public TObject {};

// Three classes with a property "Value": two strings (one spelt in capitals)
// and a number.
class TTextValue : public TPersistent {
  QK_CLASS(TTextValue, TPersistent)
public:
  String Value;
};
class TUpperTextValue : public TPersistent {
  QK_CLASS(TUpperTextValue, TPersistent)
public:
  String Value;
  int Count = 0;
};
class TNumberValue : public TPersistent {
  QK_CLASS(TNumberValue, TPersistent)
public:
  int Value = 0;
};

}  // namespace

QK_IMPLEMENT_CLASS(TTextValue, Prop(u"Value", &TTextValue::Value))
QK_IMPLEMENT_CLASS(TUpperTextValue, Prop(u"VALUE", &TUpperTextValue::Value),
                   Prop(u"Count", &TUpperTextValue::Count))
QK_IMPLEMENT_CLASS(TNumberValue, Prop(u"Value", &TNumberValue::Value))

namespace {

TEST(PropInfoList, RefusesWhatHasNoPublishedProperties) {
  // The exception is caught by hand because its message is checked too; FAIL ends the test if
  // nothing is raised.
  try {
    TqkPropInfoList list(nullptr, tkProperties);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"NIL passed as AObject in TqkPropInfoList.Create!");
  }
  TPlainObject plain;
  try {
    TqkPropInfoList list(&plain, tkProperties);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"AObject.ClassInfo is NIL in TqkPropInfoList.Create!");
  }
}

TEST(PropInfoList, FiltersFindsDeletesAndIntersects) {
  TFont font;
  TqkPropInfoList all(&font, tkProperties);
  TqkPropInfoList strings(&font, tkStrings);
  ASSERT_EQ(strings.Count(), 1);
  EXPECT_EQ(strings.GetNames(0), u"Name");
  // Compares pointers: both lists refer to the same property record.
  EXPECT_EQ(all.Find(u"name"), strings.Get(0));
  EXPECT_EQ(all.Find(u"Nothing"), nullptr);

  // Taken beforehand because Intersect shrinks the list in place. Without it, a font publishing
  // nothing but Name would pass as well.
  const int before = all.Count();
  EXPECT_TRUE(all.Contains(strings.Get(0)));
  all.Intersect(strings);
  ASSERT_EQ(all.Count(), 1);
  EXPECT_EQ(all.GetNames(0), u"Name");
  EXPECT_GT(before, 1);

  all.Delete(0);
  EXPECT_EQ(all.Count(), 0);
  EXPECT_THROW(all.Delete(0), EListError);
  EXPECT_THROW(all.Get(-1), EListError);
}

TEST(PropInfoList, ContainsWantsTheSameTypeAsWellAsTheName) {
  TTextValue text;
  TUpperTextValue upper;
  TNumberValue number;
  TqkPropInfoList textProps(&text, tkProperties);
  TqkPropInfoList upperProps(&upper, tkProperties);
  TqkPropInfoList numberProps(&number, tkProperties);
  EXPECT_TRUE(textProps.Contains(upperProps.Find(u"Value")));  // names in any letter case
  EXPECT_FALSE(textProps.Contains(numberProps.Find(u"Value")));
  // Value matches VALUE by name but is a number against a string, and Count has no partner, so
  // nothing is left.
  upperProps.Intersect(numberProps);
  EXPECT_EQ(upperProps.Count(), 0);
}

}  // namespace
}  // namespace qk
