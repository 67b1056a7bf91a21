// Classes described at run time: what a toolkit's meta-objects or a form
// file's class names become, published properties given as data.
#include "platform/core/component.h"
#include "platform/core/exceptions.h"
#include "platform/core/rtti.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace qk::test {
namespace {

// An instance whose class is whatever it was made with; its texts live in a map.
class TDescribed : public TComponent {
public:
  TDescribed(TComponent* owner, TClass cls) : TComponent(owner), FClass(cls) {}
  TClass ClassType() const override { return FClass; }
  std::map<String, String> Texts;

private:
  TClass FClass;
};

class TMapAccess final : public TPropAccess {
public:
  explicit TMapAccess(String key, bool canWrite = true) : TPropAccess(true, canWrite), FKey(std::move(key)) {}
  String GetStr(const TObject* instance) const override {
    auto& texts = static_cast<const TDescribed*>(instance)->Texts;
    auto found = texts.find(FKey);
    return found == texts.end() ? String() : found->second;
  }
  void SetStr(TObject* instance, const String& value) const override {
    static_cast<TDescribed*>(instance)->Texts[FKey] = value;
  }

private:
  String FKey;
};

TPublishedDecls TextProps(std::initializer_list<const char16_t*> names) {
  TPublishedDecls decls;
  for (auto name : names)
    decls.Properties.push_back(std::make_unique<TPropInfo>(name, TypeInfoOf<String>(), std::make_unique<TMapAccess>(name)));
  return decls;
}

TEST(DescribedClass, PublishesItsGivenPropertiesAfterItsAncestors) {
  const TClassInfo widget(u"QWidget", TComponent::StaticClass(), TextProps({u"Caption", u"Hint"}));
  const TClassInfo label(u"QLabel", &widget, TextProps({u"Caption", u"statusTip"}));
  TDescribed object(nullptr, &label);

  EXPECT_EQ(object.ClassName(), u"QLabel");
  EXPECT_TRUE(object.Is<TComponent>());
  EXPECT_TRUE(object.InheritsFrom(&widget));
  EXPECT_FALSE(label.CanCreate());
  const TPropList props = GetPropList(&object, tkStrings);
  // TComponent's Name first; a redeclared property keeps its ancestor's place.
  ASSERT_EQ(props.size(), 4u);
  EXPECT_EQ(props[0]->Name(), u"Name");
  EXPECT_EQ(props[1]->Name(), u"Caption");
  EXPECT_EQ(props[1], label.FindProperty(u"caption"));
  EXPECT_NE(props[1], widget.FindProperty(u"Caption"));
  EXPECT_EQ(props[2]->Name(), u"Hint");
  EXPECT_EQ(props[3]->Name(), u"statusTip");

  SetStrProp(&object, u"CAPTION", u"Hello");
  EXPECT_EQ(GetStrProp(&object, u"Caption"), u"Hello");
  EXPECT_EQ(object.Texts[u"Caption"], u"Hello");
  EXPECT_THROW(GetOrdProp(&object, u"Caption"), EPropertyError);
}

TEST(DescribedClass, ItsPropertiesAreBuiltOnceWhenFirstAsked) {
  const TClassInfo cls(u"QAction", TComponent::StaticClass(), TextProps({u"Caption"}));
  const TPropInfo* first = cls.FindProperty(u"Caption");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cls.FindProperty(u"Caption"), first);
  EXPECT_EQ(cls.Properties().size(), 3u);  // Name and Tag of TComponent, then its own
}

}  // namespace
}  // namespace qk::test
