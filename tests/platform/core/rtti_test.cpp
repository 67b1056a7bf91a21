/*
 * Checks the runtime type information of published properties and the functions that read and
 * write through it. The first tests fix the kinds, names, order and lookup rules of the property
 * infos; later ones use those infos to access a live TSample by property name and compare with its
 * fields. Failing accesses must raise EPropertyError and leave the sample unchanged. The rest
 * covers enumeration, integer and set names, events bound to published methods, default and stored
 * rules, and object properties, including a string list that is set by assigning.
 */
#include "platform/core/rtti.h"

#include "platform/core/published.h"
#include "platform/core/stringlist.h"
#include "sample_components.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qk::test {

// A component owning a string list published as a property: the usual
// shape of Lines, Items and the like.
class TLinesOwner : public TComponent {
  QK_CLASS(TLinesOwner, TComponent)
public:
  explicit TLinesOwner(TComponent* owner) : TComponent(owner) {}
  TStrings* Lines() const { return FLines.get(); }
  // Copies the lines into the owned list, so the caller keeps its own list and pointers obtained
  // from Lines() stay valid.
  void SetLines(TStrings* value) { FLines->Assign(value); }

private:
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
};
QK_IMPLEMENT_CLASS(TLinesOwner, Prop(u"Lines", &TLinesOwner::Lines, &TLinesOwner::SetLines))

namespace {

// Keeps the order of the list, so comparing the names checks the order of the properties as well.
std::vector<String> NamesOf(const TPropList& list) {
  std::vector<String> names;
  for (auto prop : list) names.push_back(prop->Name());
  return names;
}

// The ordinals are tested beside the names because a kind inserted in the middle would leave the
// names right but shift the numbers: tkClass must stay 7 and tkUString 18.
TEST(TypeKind, HasThePlatformOrderAndNames) {
  auto info = TypeInfoOf<TTypeKind>();
  ASSERT_EQ(info->EnumNames.size(), 22u);
  EXPECT_EQ(GetEnumName(info, tkUnknown), u"tkUnknown");
  EXPECT_EQ(GetEnumName(info, tkClass), u"tkClass");
  EXPECT_EQ(static_cast<int>(tkClass), 7);
  EXPECT_EQ(GetEnumName(info, tkUString), u"tkUString");
  EXPECT_EQ(static_cast<int>(tkUString), 18);
  EXPECT_EQ(GetEnumName(info, tkProcedure), u"tkProcedure");
  EXPECT_EQ(GetEnumValue(info, u"TKINT64"), tkInt64);
}

TEST(PropInfo, EveryPropertyHasItsKindTypeNameAndAccessors) {
  struct Case {
    const char16_t* name;
    TTypeKind kind;
    const char16_t* typeName;
    bool read, write;
  };
  // Name and Tag are inherited from TComponent. The kind groups types more coarsely than the type
  // name: Color is a tkInteger that keeps its own name TSampleColor, and Boolean is an
  // enumeration. Size has no setter and Log no getter.
  const Case cases[] = {
      {u"Name", tkUString, u"string", true, true},
      {u"Tag", tkInteger, u"Integer", true, true},
      {u"Caption", tkUString, u"string", true, true},
      {u"Count", tkInteger, u"Integer", true, true},
      {u"WideChar", tkWChar, u"Char", true, true},
      {u"AnsiChar", tkChar, u"AnsiChar", true, true},
      {u"Pitch", tkEnumeration, u"TSamplePitch", true, true},
      {u"Enabled", tkEnumeration, u"Boolean", true, true},
      {u"Styles", tkSet, u"TSampleStyles", true, true},
      {u"Ratio", tkFloat, u"Double", true, true},
      {u"Big", tkInt64, u"Int64", true, true},
      {u"Short", tkString, u"ShortString", true, true},
      {u"Long", tkLString, u"AnsiString", true, true},
      {u"Wide", tkWString, u"WideString", true, true},
      {u"Color", tkInteger, u"TSampleColor", true, true},
      {u"Buddy", tkClass, u"TSample", true, true},
      {u"Size", tkInteger, u"Integer", true, false},
      {u"Log", tkUString, u"string", false, true},
      {u"OnChange", tkMethod, u"TNotifyEvent", true, true},
      {u"OnValue", tkMethod, u"TSampleEvent", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.name));
    auto prop = GetPropInfo(TSample::StaticClass(), c.name);
    // The checks below dereference the property, so a failed lookup has to end the test here.
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->Name(), c.name);
    EXPECT_EQ(prop->Kind(), c.kind);
    EXPECT_EQ(prop->TypeName(), c.typeName);
    EXPECT_EQ(prop->HasGetProc(), c.read);
    EXPECT_EQ(prop->HasSetProc(), c.write);
  }
  // For an object property the type info also carries the declared class, and for an enumeration
  // the value names in ordinal order.
  EXPECT_EQ(GetPropInfo(TSample::StaticClass(), u"Buddy")->PropType()->ClassType,
            TSample::StaticClass());
  EXPECT_EQ(GetPropInfo(TSample::StaticClass(), u"Pitch")->PropType()->EnumNames,
            (std::vector<String>{u"spDefault", u"spVariable", u"spFixed"}));
}

TEST(PropInfo, LookupIgnoresCaseOfAsciiLettersOnly) {
  TSample sample(nullptr);
  // Both spellings must give the same info object, not just an equal one.
  EXPECT_EQ(GetPropInfo(&sample, u"caption"), GetPropInfo(&sample, u"CAPTION"));
  EXPECT_NE(GetPropInfo(&sample, u"cApTiOn"), nullptr);
  // A name has to match in full: a shortened name, a trailing space and an empty name all find
  // nothing.
  EXPECT_EQ(GetPropInfo(&sample, u"Captio"), nullptr);
  EXPECT_EQ(GetPropInfo(&sample, u"Caption "), nullptr);
  EXPECT_EQ(GetPropInfo(&sample, u""), nullptr);
  EXPECT_TRUE(IsPublishedProp(&sample, u"BUDDY"));
  // Extra is published by TSampleChild, so it is unknown when the lookup starts from a TSample.
  EXPECT_FALSE(IsPublishedProp(&sample, u"Extra"));
  // The optional kind set filters the lookup: Caption is found among the string kinds, but asking
  // for tkInteger gives null although the name exists.
  EXPECT_EQ(GetPropInfo(TSample::StaticClass(), u"Caption", tkStrings)->Name(), u"Caption");
  EXPECT_EQ(GetPropInfo(TSample::StaticClass(), u"Caption", {tkInteger}), nullptr);
}

TEST(PropInfo, ListsInheritedFirstInDeclarationOrderFilteredByKind) {
  // Name comes first because it is inherited. Log is listed although it cannot be read, so code
  // that walks such a list has to check for a getter.
  EXPECT_EQ(NamesOf(GetPropList(TSample::StaticClass(), tkStrings)),
            (std::vector<String>{u"Name", u"Caption", u"Short", u"Long", u"Wide", u"Log"}));
  EXPECT_EQ(NamesOf(GetPropList(TSample::StaticClass(), {tkClass, tkMethod})),
            (std::vector<String>{u"Buddy", u"OnChange", u"OnValue"}));
  EXPECT_EQ(GetPropList(TSample::StaticClass(), TTypeKinds{tkVariant}).size(), 0u);

  // The child's redeclared Count keeps the ancestor's place; Extra comes last.
  auto all = GetPropInfos(TSampleChild::StaticClass());
  auto parent = GetPropInfos(TSample::StaticClass());
  // The child publishes two properties, yet the list grows by one, since the redeclared Count
  // replaces the ancestor's entry.
  ASSERT_EQ(all.size(), parent.size() + 1);
  // Index 3 follows Name, Tag and Caption. The entry takes the child's spelling and its default of
  // 5, while the parent's own list still has 0.
  EXPECT_EQ(all[3]->Name(), u"count");
  EXPECT_EQ(all[3]->Default(), 5);
  EXPECT_EQ(parent[3]->Default(), 0);
  EXPECT_EQ(all.back()->Name(), u"Extra");
  // NameIndex must equal the position in the class's full list, even after a replaced entry.
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->NameIndex(), int(i));
}

TEST(PropAccess, EveryKindRoundTripsThroughItsTypedAccess) {
  TSample sample(nullptr);
  TSample other(nullptr);
  // Splitting the check in two keeps a wrong write and a matching wrong read from cancelling out:
  // the field is inspected directly first, and then the typed read is tried.
  struct Case {
    const char16_t* name;
    std::function<void(TSample&)> write;
    std::function<bool(TSample&)> wrote;     // the field holds what was written
    std::function<bool(TSample&)> readBack;  // the typed read gives it back
  };
  const Case cases[] = {
      {u"Count", [](TSample& s) { SetOrdProp(&s, u"Count", -7); },
       [](TSample& s) { return s.Count() == -7; },
       [](TSample& s) { return GetOrdProp(&s, u"Count") == -7; }},
      {u"WideChar", [](TSample& s) { SetOrdProp(&s, u"WideChar", 0x416); },
       [](TSample& s) { return s.FWideChar == u'\x416'; },
       [](TSample& s) { return GetOrdProp(&s, u"WideChar") == 0x416; }},
      {u"AnsiChar", [](TSample& s) { SetOrdProp(&s, u"AnsiChar", 'z'); },
       [](TSample& s) { return s.FAnsiChar == 'z'; },
       [](TSample& s) { return GetOrdProp(&s, u"AnsiChar") == 'z'; }},
      {u"Pitch", [](TSample& s) { SetEnumProp(&s, u"Pitch", u"SPFIXED"); },
       [](TSample& s) { return s.FPitch == spFixed; },
       [](TSample& s) {
         // The name was written in capitals but comes back as declared; spFixed is the third
         // value, hence ordinal 2.
         return GetEnumProp(&s, u"Pitch") == u"spFixed" && GetOrdProp(&s, u"Pitch") == 2;
       }},
      {u"Enabled", [](TSample& s) { SetEnumProp(&s, u"Enabled", u"false"); },
       [](TSample& s) { return !s.FEnabled; },
       [](TSample& s) {
         return GetEnumProp(&s, u"Enabled") == u"False" && GetOrdProp(&s, u"Enabled") == 0;
       }},
      {u"Styles", [](TSample& s) { SetSetProp(&s, u"Styles", u"[ ssUnderline , ssBold ]"); },
       [](TSample& s) { return s.FStyles == TSampleStyles{ssBold, ssUnderline}; },
       [](TSample& s) {
         // Spaces, brackets and member order in the written text do not matter. As an ordinal the
         // set is a bit mask: ssBold is bit 0 and ssUnderline bit 2, which gives 0b101.
         return GetSetProp(&s, u"Styles") == u"ssBold,ssUnderline" &&
                GetSetProp(&s, u"Styles", true) == u"[ssBold,ssUnderline]" &&
                GetOrdProp(&s, u"Styles") == 0b101;
       }},
      {u"Ratio", [](TSample& s) { SetFloatProp(&s, u"Ratio", 2.5); },
       [](TSample& s) { return s.FRatio == 2.5; },
       [](TSample& s) { return GetFloatProp(&s, u"Ratio") == 2.5; }},
      {u"Big", [](TSample& s) { SetInt64Prop(&s, u"Big", std::int64_t{1} << 40); },
       [](TSample& s) { return s.FBig == std::int64_t{1} << 40; },
       [](TSample& s) { return GetInt64Prop(&s, u"Big") == std::int64_t{1} << 40; }},
      {u"Caption", [](TSample& s) { SetStrProp(&s, u"Caption", u"Öffnen"); },
       [](TSample& s) { return s.Caption() == u"Öffnen"; },
       [](TSample& s) { return GetWideStrProp(&s, u"Caption") == u"Öffnen"; }},
      {u"Short", [](TSample& s) { SetWideStrProp(&s, u"Short", u"s"); },
       [](TSample& s) { return s.FShort == u"s"; },
       [](TSample& s) { return GetStrProp(&s, u"Short") == u"s"; }},
      {u"Long", [](TSample& s) { SetStrProp(&s, u"Long", u"l"); },
       [](TSample& s) { return s.FLong == u"l"; },
       [](TSample& s) { return GetWideStrProp(&s, u"Long") == u"l"; }},
      {u"Wide", [](TSample& s) { SetWideStrProp(&s, u"Wide", u"Открыть"); },
       [](TSample& s) { return s.FWide == u"Открыть"; },
       [](TSample& s) { return GetStrProp(&s, u"Wide") == u"Открыть"; }},
      {u"Color", [](TSample& s) { SetOrdProp(&s, u"Color", 0xFF); },
       [](TSample& s) { return s.FColor == scRed; },
       [](TSample& s) { return GetOrdProp(&s, u"Color") == 0xFF; }},
      {u"Buddy", [&](TSample& s) { SetObjectProp(&s, u"Buddy", &other); },
       [&](TSample& s) { return s.Buddy() == &other; },
       [&](TSample& s) {
         // Read as an ordinal, an object property gives the address of the object.
         return GetObjectProp(&s, u"Buddy") == &other &&
                GetOrdProp(&s, u"Buddy") == reinterpret_cast<std::intptr_t>(&other);
       }},
      {u"Name", [](TSample& s) { SetStrProp(&s, u"Name", u"Sample1"); },
       [](TSample& s) { return s.Name() == u"Sample1"; },
       [](TSample& s) { return GetStrProp(&s, u"name") == u"Sample1"; }},
  };
  // The cases share one sample, so values written earlier are still there when later ones run.
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.name));
    c.write(sample);
    EXPECT_TRUE(c.wrote(sample));
    EXPECT_TRUE(c.readBack(sample));
  }
  // An ordinal 0 stands for the null object and clears the property.
  SetOrdProp(&sample, u"Buddy", 0);
  EXPECT_EQ(sample.Buddy(), nullptr);
}

TEST(PropAccess, WrongKindOrMissingAccessorRaisesPropertyError) {
  TSample sample(nullptr);
  // Plays two parts: an object that lacks the property Caption, and one whose class does not fit
  // Buddy.
  TComponent plain(nullptr);
  struct Case {
    const char16_t* what;
    std::function<void()> access;
    const char16_t* message;
  };
  // Access is strict about kinds: an Int64 cannot be read as an ordinal, nor an integer written as
  // an Int64. The message names the property's actual type, not the requested one.
  // "[ssBold,ssHeavy]" starts with a valid member, so the empty set checked at the end shows that
  // nothing is stored before the whole text is accepted.
  const Case cases[] = {
      {u"string read of an integer", [&] { GetStrProp(&sample, u"Count"); },
       u"Invalid property type: Integer"},
      {u"string write of a set", [&] { SetStrProp(&sample, u"Styles", u"x"); },
       u"Invalid property type: TSampleStyles"},
      {u"ordinal read of a string", [&] { GetOrdProp(&sample, u"Caption"); },
       u"Invalid property type: string"},
      {u"ordinal read of an Int64", [&] { GetOrdProp(&sample, u"Big"); },
       u"Invalid property type: Int64"},
      {u"Int64 write of an integer", [&] { SetInt64Prop(&sample, u"Count", 1); },
       u"Invalid property type: Integer"},
      {u"float read of an integer", [&] { GetFloatProp(&sample, u"Count"); },
       u"Invalid property type: Integer"},
      {u"float write of a string", [&] { SetFloatProp(&sample, u"Wide", 1); },
       u"Invalid property type: WideString"},
      {u"set read of an enumeration", [&] { GetSetProp(&sample, u"Pitch"); },
       u"Invalid property type: TSamplePitch"},
      {u"enumeration write of a set", [&] { SetEnumProp(&sample, u"Styles", u"ssBold"); },
       u"Invalid property type: TSampleStyles"},
      {u"object read of an integer", [&] { GetObjectProp(&sample, u"Count"); },
       u"Invalid property type: Integer"},
      {u"method read of a string", [&] { GetMethodProp(&sample, u"Caption"); },
       u"Invalid property type: string"},
      {u"string read of a wide char", [&] { GetStrProp(&sample, u"WideChar"); },
       u"Invalid property type: Char"},
      {u"write without setter", [&] { SetOrdProp(&sample, u"Size", 3); },
       u"Property is read-only"},
      {u"read without getter", [&] { GetStrProp(&sample, u"Log"); }, u"Property is write-only"},
      {u"unknown property", [&] { SetStrProp(&sample, u"Nope", u"x"); },
       u"Property Nope does not exist"},
      {u"property of a descendant", [&] { GetStrProp(&plain, u"Caption"); },
       u"Property Caption does not exist"},
      {u"unknown value name", [&] { SetEnumProp(&sample, u"Pitch", u"spWide"); },
       u"Invalid property element: spWide"},
      {u"unknown set member", [&] { SetSetProp(&sample, u"Styles", u"[ssBold,ssHeavy]"); },
       u"Invalid property element: ssHeavy"},
      {u"object of another class", [&] { SetObjectProp(&sample, u"Buddy", &plain); },
       u"Invalid property value"},
      {u"pointer of another class", [&] {
         // Writing an address as an ordinal is checked against the property's class just like an
         // object write, so it is no way round that check.
         SetOrdProp(&sample, u"Buddy", reinterpret_cast<std::intptr_t>(&plain));
       },
       u"Invalid property value"},
      {u"handler of another signature",
       [&] {
         // HandleChange fits OnChange, while OnValue passes an extra value; binding it there has
         // to be refused at the write, before the event could call it with the wrong arguments.
         SetMethodProp(&sample, u"OnValue",
                       TSample::StaticClass()->FindMethod(u"HandleChange")->Bind(&sample));
       },
       u"Invalid property value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.what));
    EXPECT_EQ(MessageOf<EPropertyError>(c.access), c.message);
  }
  // Nothing was changed by the failed writes.
  EXPECT_TRUE(sample.FStyles.Empty());
  EXPECT_EQ(sample.FPitch, spDefault);
  EXPECT_EQ(sample.Buddy(), nullptr);
  EXPECT_FALSE(sample.OnValue);
}

TEST(PropAccess, WriteOnlyAndReadOnlyPropertiesWorkTheirWay) {
  TSample sample(nullptr);
  SetStrProp(&sample, u"Log", u"one");
  SetStrProp(&sample, u"Log", u"two");
  // Two entries show that both writes went through the setter, which appends and does not
  // overwrite.
  EXPECT_EQ(sample.Log(), (std::vector<String>{u"one", u"two"}));
  // The field is set directly because the property has no setter.
  sample.FSize = 12;
  EXPECT_EQ(GetOrdProp(&sample, u"Size"), 12);
}

// Failed lookups do not raise here: a value without a name gives an empty text, and an unknown
// name gives -1. For a plain integer type the functions convert to and from decimal text instead.
TEST(EnumNames, LookUpBothWays) {
  auto pitch = TypeInfoOf<TSamplePitch>();
  EXPECT_EQ(GetEnumName(pitch, 1), u"spVariable");
  EXPECT_EQ(GetEnumName(pitch, 3), u"");
  EXPECT_EQ(GetEnumName(pitch, -1), u"");
  EXPECT_EQ(GetEnumValue(pitch, u"spvariable"), 1);
  EXPECT_EQ(GetEnumValue(pitch, u"spWide"), -1);
  EXPECT_EQ(GetEnumValue(pitch, u""), -1);
  auto boolean = TypeInfoOf<bool>();
  EXPECT_EQ(GetEnumName(boolean, 1), u"True");
  EXPECT_EQ(GetEnumValue(boolean, u"FALSE"), 0);
  EXPECT_EQ(GetEnumName(TypeInfoOf<int>(), -5), u"-5");
  EXPECT_EQ(GetEnumValue(TypeInfoOf<int>(), u"12"), 12);
}

TEST(IntegerIdents, NamedConstantsMapBothWays) {
  auto color = TypeInfoOf<TSampleColor>();
  String ident;
  EXPECT_TRUE(IntToIdent(color, 0xFF, ident));
  EXPECT_EQ(ident, u"scRed");
  // The result tells whether a name exists, so 7, a valid colour value without one, gives false
  // and is no error.
  EXPECT_FALSE(IntToIdent(color, 7, ident));
  std::int64_t value = -1;
  EXPECT_TRUE(IdentToInt(color, u"SCBLACK", value));
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(IdentToInt(color, u"scBlue", value));
  // Names belong to one type: 0 is scBlack for TSampleColor, but Integer has no name for it.
  EXPECT_FALSE(IntToIdent(TypeInfoOf<int>(), 0, ident));
  // Having named constants does not narrow the type; it still takes the full 32-bit range.
  EXPECT_EQ(color->MinValue, INT32_MIN);
  EXPECT_EQ(color->MaxValue, INT32_MAX);
}

TEST(Sets, EmptyTextsAndMembersBeyondTheNames) {
  // Bits follow the declaration order of the members, so ssItalic is 0b10. In the last check bits
  // 0 and 7 are set, and only bit 0 has a name to show.
  auto styles = TypeInfoOf<TSampleStyles>();
  EXPECT_EQ(StringToSet(styles, u""), 0u);
  EXPECT_EQ(StringToSet(styles, u"[]"), 0u);
  EXPECT_EQ(StringToSet(styles, u" ssItalic "), 0b10u);
  EXPECT_EQ(SetToString(styles, 0, true), u"[]");
  // Bits without a member name are not shown.
  EXPECT_EQ(SetToString(styles, 0b1000'0001), u"ssBold");
}

TEST(Events, PublishedMethodsBindByNameAndKeepTheirName) {
  TSample sample(nullptr);
  auto method = TSample::StaticClass()->FindMethod(u"handlechange");
  ASSERT_NE(method, nullptr);
  EXPECT_EQ(TSample::StaticClass()->FindMethod(u"Nope"), nullptr);
  // The search also succeeds when it starts from the child class.
  EXPECT_EQ(TSampleChild::StaticClass()->FindMethod(u"HandleValue")->Name(), u"HandleValue");

  EXPECT_FALSE(GetMethodProp(&sample, u"OnChange").Assigned());
  sample.OnChange(&sample);  // unassigned: skipped
  // Bind joins the published method to the instance it will run on; that instance comes back as
  // Data when the event is read.
  SetMethodProp(&sample, u"OnChange", method->Bind(&sample));
  sample.OnChange(&sample);
  // One change and not two: the call made while the event was unassigned had no effect.
  EXPECT_EQ(sample.Changes(), 1);
  auto read = GetMethodProp(&sample, u"OnChange");
  EXPECT_TRUE(read.Assigned());
  // The method was looked up in lower case, but the event reports its declared spelling.
  EXPECT_EQ(read.Name, u"HandleChange");
  EXPECT_EQ(read.Data, &sample);

  SetMethodProp(&sample, u"OnValue",
                TSample::StaticClass()->FindMethod(u"HandleValue")->Bind(&sample));
  int value = 0;
  // The handler receives value by reference and its result is seen here, so the argument is passed
  // on and not copied.
  sample.OnValue(&sample, value);
  EXPECT_EQ(value, 42);

  // Writing an empty TMethod unassigns the event.
  SetMethodProp(&sample, u"OnChange", TMethod());
  EXPECT_FALSE(sample.OnChange);
  // A handler assigned in code has no method name to stream.
  sample.OnChange = [](TObject*) {};
  // Assigned and Name are separate facts: an event can be assigned and still have no name, so an
  // empty Name must not be taken for an empty event.
  EXPECT_TRUE(GetMethodProp(&sample, u"OnChange").Assigned());
  EXPECT_EQ(GetMethodProp(&sample, u"OnChange").Name, u"");
}

TEST(StreamRules, DefaultsAndStoredRules) {
  TSample sample(nullptr);
  auto prop = [](const char16_t* name) { return GetPropInfo(TSample::StaticClass(), name); };
  EXPECT_EQ(prop(u"Count")->Default(), 0);
  EXPECT_EQ(prop(u"Enabled")->Default(), 1);
  EXPECT_EQ(prop(u"Styles")->Default(), 0);
  EXPECT_FALSE(prop(u"Caption")->HasDefault());
  // NoDefault is the marker that Default() returns when a property has none, so it must not be
  // compared with real values; HasDefault() asks directly.
  EXPECT_EQ(prop(u"Ratio")->Default(), TPropInfo::NoDefault);
  EXPECT_TRUE(prop(u"Tag")->HasDefault());

  EXPECT_FALSE(IsStoredProp(&sample, u"Name"));  // written in the component header
  EXPECT_TRUE(IsStoredProp(&sample, u"Caption"));
  // Whether Size is stored depends on the instance: not at first, but after FSize becomes 11 the
  // same query gives true.
  EXPECT_FALSE(IsStoredProp(&sample, u"Size"));
  sample.FSize = 11;
  EXPECT_TRUE(IsStoredProp(&sample, prop(u"Size")));
  EXPECT_TRUE(PropIsType(&sample, u"Styles", tkSet));
  EXPECT_FALSE(PropIsType(&sample, u"Styles", tkEnumeration));
  EXPECT_EQ(PropType(TSample::StaticClass(), u"OnValue"), tkMethod);
  EXPECT_EQ(MessageOf<EPropertyError>([&] { PropType(&sample, u"Nope"); }),
            u"Property Nope does not exist");
}

TEST(ObjectProps, MinClassFiltersTheValue) {
  TSampleChild child(nullptr);
  TSample sample(nullptr);
  SetObjectProp(&sample, u"Buddy", &child);  // a descendant fits
  // The class argument filters the value that is read: a TSampleChild passes, while the plain
  // TSample set next gives null instead of an exception.
  EXPECT_EQ(GetObjectProp(&sample, u"Buddy", TSampleChild::StaticClass()), &child);
  SetObjectProp(&sample, u"Buddy", &sample);
  EXPECT_EQ(GetObjectProp(&sample, u"Buddy", TSampleChild::StaticClass()), nullptr);
  EXPECT_EQ(GetObjectProp(&sample, u"Buddy", TComponent::StaticClass()), &sample);
  // Gives the class the property was declared with, whatever object it holds at the moment.
  EXPECT_EQ(GetObjectPropClass(GetPropInfo(&sample, u"Buddy")), TSample::StaticClass());
  SetObjectProp(&sample, u"Buddy", nullptr);
  EXPECT_EQ(GetObjectProp(&sample, u"Buddy"), nullptr);
}

TEST(ObjectProps, AStringListPropertyIsReadAsAnObjectAndSetByAssigning) {
  TLinesOwner memo(nullptr);
  auto prop = GetPropInfo(&memo, u"Lines");
  EXPECT_EQ(prop->Kind(), tkClass);
  EXPECT_EQ(prop->TypeName(), u"TStrings");
  auto lines = As<TStrings>(GetObjectProp(&memo, prop));
  ASSERT_NE(lines, nullptr);
  // This line has to disappear when the new list is assigned; if it stayed, the text compared at
  // the end would start with it.
  lines->Add(u"first");

  TStringList replacement;
  replacement.Add(u"one");
  replacement.Add(u"two");
  // Reaches SetLines, which copies, so the local replacement list may go away afterwards.
  SetObjectProp(&memo, prop, &replacement);
  EXPECT_EQ(GetObjectProp(&memo, prop), lines);  // the same list, new lines
  // Text ends each line with a carriage return and line feed, the last one included.
  EXPECT_EQ(lines->Text(), u"one\r\ntwo\r\n");
}

}  // namespace
}  // namespace qk::test
