/*
 * Checks how published property values are turned into text and set from text. Tables run one
 * sample component through its property kinds, first reading, then writing and reading back, so
 * that a refused write shows as the old text. Further tests cover the decimal separator, string
 * lists, which go through their comma text, and the range limits of ordinal types. Property
 * lookups go through GetPropInfo, and TextOf shortens the reading side.
 */
#include "platform/core/propertytext.h"

#include "platform/core/published.h"
#include "platform/core/stringlist.h"
#include "sample_components.h"
#include "settings_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace qk::test {

// Lines has no setter, so writing its text has to change the list that the getter returns. NoLines
// returns null to show that reading then gives an empty text and writing does nothing.
class TTextLines : public TComponent {
  QK_CLASS(TTextLines, TComponent)
public:
  using TComponent::TComponent;
  TStrings* Lines() const { return FLines.get(); }
  TStrings* NoLines() const { return nullptr; }

private:
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
};
QK_IMPLEMENT_CLASS(TTextLines, Prop(u"Lines", &TTextLines::Lines, nullptr),
                   Prop(u"NoLines", &TTextLines::NoLines, nullptr))

namespace {

// A sample with a value in every property, so that a failed write shows.
std::unique_ptr<TSample> FilledSample() {
  // The tables below repeat these values as expected results, so a change here has to be made
  // there too. FEnabled is not set; the reading test relies on it starting as True.
  auto s = std::make_unique<TSample>(nullptr);
  s->SetCaption(u"Open");
  s->SetCount(42);
  s->FWideChar = u'\u0416';
  s->FAnsiChar = 'x';
  s->FPitch = spFixed;
  s->FStyles = TSampleStyles{ssBold, ssUnderline};
  s->FRatio = 1.5;
  // Too large for 32 bits, so a conversion that narrowed the value would show.
  s->FBig = 5000000000;
  s->FShort = u"s";
  s->FLong = u"l";
  s->FWide = u"w";
  s->FColor = scRed;
  s->FSize = 12;
  return s;
}

// Without explicit settings the global FormatSettings apply, and the float cases expect a point as
// its decimal separator.
String TextOf(const TObject* instance, StringView name,
              const TFormatSettings& settings = FormatSettings) {
  return GetPropValueText(instance, GetPropInfo(instance, name), settings);
}

TEST(PropertyText, ReadsEveryKindAsItsText) {
  auto s = FilledSample();
  // Buddy gets a real object so that its empty text comes from the kind of object and not from a
  // null reference.
  TSample buddy(nullptr);
  s->SetBuddy(&buddy);
  s->OnChange = [](TObject*) {};
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"Caption", u"Open"},       {u"Count", u"42"},
      {u"Color", u"255"},          // decimal, not the identifier scRed
      {u"WideChar", u"\u0416"},    {u"AnsiChar", u"x"},
      {u"Pitch", u"spFixed"},      {u"Enabled", u"True"},
      {u"Styles", u"ssBold,ssUnderline"},
      {u"Ratio", u"1.5"},          {u"Big", u"5000000000"},
      {u"Short", u"s"},            {u"Long", u"l"},
      {u"Wide", u"w"},             {u"Size", u"12"},  // read-only reads
      {u"Log", u""},               // write-only: nothing to read
      {u"Buddy", u""},             // an object that is no string list
      {u"OnChange", u""},          // events have no text
  };
  for (const auto& [name, text] : cases) EXPECT_EQ(TextOf(s.get(), name), text) << U8(name);
}

TEST(PropertyText, WritesEveryKindFromTextOrRaisesAndKeepsTheValue) {
  struct Case {
    const char16_t* name;
    const char16_t* text;
    const char16_t* after;   // the property's text afterwards
    const char16_t* error;   // the message raised, nullptr when none
  };
  // "$10" is read as hexadecimal and gives 16. 2147483648 and 9223372036854775808 are each one
  // above the largest signed value of 32 and 64 bits. Sets read back in declaration order, so
  // "[ssStrikeOut, ssItalic]" becomes "ssItalic,ssStrikeOut", and one unknown member refuses the
  // whole text.
  const Case cases[] = {
      {u"Count", u"-7", u"-7", nullptr},
      {u"Count", u"$10", u"16", nullptr},
      {u"Count", u"seven", u"42", u"Invalid property value"},
      {u"Count", u"2147483648", u"42", u"Invalid property value"},
      {u"Count", u" 7", u"42", u"Invalid property value"},
      {u"Color", u"scBlack", u"0", nullptr},      // identifiers read back
      {u"Color", u"SCRED", u"255", nullptr},
      {u"AnsiChar", u"z", u"z", nullptr},
      {u"AnsiChar", u"zz", u"x", u"Invalid property value"},
      {u"AnsiChar", u"\u0416", u"x", u"Invalid property value"},  // beyond a byte
      {u"AnsiChar", u"", u"x", u"Invalid property value"},
      {u"WideChar", u"\u00e9", u"\u00e9", nullptr},
      {u"Pitch", u"SPVARIABLE", u"spVariable", nullptr},
      {u"Pitch", u"spHuge", u"spFixed", u"Invalid property value"},
      {u"Pitch", u"1", u"spFixed", u"Invalid property value"},
      {u"Enabled", u"false", u"False", nullptr},
      {u"Styles", u"[ssStrikeOut, ssItalic]", u"ssItalic,ssStrikeOut", nullptr},
      {u"Styles", u"ssBold", u"ssBold", nullptr},
      {u"Styles", u"", u"", nullptr},
      {u"Styles", u"ssBold,ssHeavy", u"ssBold,ssUnderline", u"Invalid property value"},
      {u"Ratio", u"-2.25E3", u"-2250", nullptr},
      {u"Ratio", u"2,25", u"1.5", u"'2,25' is not a valid floating point value"},
      {u"Big", u"-9223372036854775808", u"-9223372036854775808", nullptr},
      {u"Big", u"5000000001", u"5000000001", nullptr},
      {u"Big", u"9223372036854775808", u"5000000000", u"Invalid property value"},
      {u"Caption", u"Save as", u"Save as", nullptr},
      {u"Short", u"", u"", nullptr},
      {u"Long", u"L", u"L", nullptr},
      {u"Wide", u"\u0416", u"\u0416", nullptr},
      {u"Size", u"5", u"12", u"Property is read-only"},
      {u"Buddy", u"Other", u"", nullptr},   // no text form: left alone
      {u"OnChange", u"HandleChange", u"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.name) + " <- '" + U8(c.text) + "'");
    // A new sample for each case keeps one write from affecting the next.
    auto s = FilledSample();
    const TPropInfo* prop = GetPropInfo(s.get(), c.name);
    // The optional tells "nothing raised" apart from an exception with an empty message.
    std::optional<String> error;
    try {
      SetPropValueText(s.get(), prop, c.text);
    } catch (const Exception& e) {
      // Caught by the base class because the cases raise different types: a bad float, for
      // example, is an EConvertError.
      error = e.Message();
    }
    EXPECT_EQ(error, c.error ? std::optional<String>(c.error) : std::nullopt);
    EXPECT_EQ(TextOf(s.get(), c.name), c.after);
  }
}

TEST(PropertyText, WriteOnlyPropertiesAreWritten) {
  TSample s(nullptr);
  SetPropValueText(&s, GetPropInfo(&s, u"Log"), u"entry");
  // Checked through the component itself, since the property has no getter to read the entry back.
  EXPECT_EQ(s.Log(), std::vector<String>{u"entry"});
}

TEST(PropertyText, FloatsUseTheGivenDecimalSeparator) {
  auto s = FilledSample();
  const TFormatSettings german = GermanSettings();
  EXPECT_EQ(TextOf(s.get(), u"Ratio", german), u"1,5");
  SetPropValueText(s.get(), GetPropInfo(s.get(), u"Ratio"), u"0,125", german);
  EXPECT_EQ(s->FRatio, 0.125);
  // With a comma as the separator, a point makes the text invalid, and the earlier 0.125 must
  // survive. That value is exact in binary, so comparing with EXPECT_EQ is sound.
  EXPECT_THROW(SetPropValueText(s.get(), GetPropInfo(s.get(), u"Ratio"), u"0.5", german), EConvertError);
  EXPECT_EQ(s->FRatio, 0.125);
  s->FRatio = 1.0 / 3;
  EXPECT_EQ(TextOf(s.get(), u"Ratio"), u"0.333333333333333");  // 15 significant digits
}

TEST(PropertyText, AStringListIsItsCommaText) {
  TTextLines owner(nullptr);
  TStrings& lines = *owner.Lines();
  const TPropInfo* prop = GetPropInfo(&owner, u"Lines");
  // The attached object does not appear in the comma text; "b c" gets quotes there because of its
  // space.
  lines.AddObject(u"a", &owner);
  lines.Add(u"b c");
  EXPECT_EQ(GetPropValueText(&owner, prop), u"a,\"b c\"");
  EXPECT_EQ(TextOf(&owner, u"NoLines"), u"");
  SetPropValueText(&owner, GetPropInfo(&owner, u"NoLines"), u"x");  // nothing to write to

  // Fewer items: lines are overwritten in place (their objects stay) and
  // the rest deleted; more items: lines are added.
  struct Case {
    const char16_t* text;
    std::vector<String> lines;
  };
  const Case cases[] = {
      {u"x", {u"x"}},
      {u"one,\"two words\",three", {u"one", u"two words", u"three"}},
      {u"p,q", {u"p", u"q"}},
      {u"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.text));
    // Starts each case from a, b, c with an object on the first line alone. Finding that object
    // again at index 0 proves the line was overwritten and not deleted and added anew.
    lines.Clear();
    lines.AddObject(u"a", &owner);
    lines.Add(u"b");
    lines.Add(u"c");
    SetPropValueText(&owner, prop, c.text);
    // Equal counts are required before the loop, which indexes both lists with the same i.
    ASSERT_EQ(lines.Count(), static_cast<int>(c.lines.size()));
    for (int i = 0; i < lines.Count(); ++i) EXPECT_EQ(lines.Strings(i), c.lines[i]);
    if (lines.Count() > 0) {
      EXPECT_EQ(lines.Objects(0), &owner);
    }
  }
}

TEST(PropertyText, OrdinalsKeepToTheirTypesRange) {
  struct Case {
    const TTypeInfo* type;
    const char16_t* text;
    std::optional<std::int64_t> value;  // none: refused
  };
  const Case cases[] = {
      {TypeInfoOf<std::uint8_t>(), u"255", 255},
      {TypeInfoOf<std::uint8_t>(), u"256", std::nullopt},
      {TypeInfoOf<std::uint8_t>(), u"-1", std::nullopt},
      {TypeInfoOf<std::int16_t>(), u"-32768", -32768},
      {TypeInfoOf<std::int16_t>(), u"32768", std::nullopt},
      {TypeInfoOf<char16_t>(), u"\uffff", 0xFFFF},
      {TypeInfoOf<bool>(), u"TRUE", 1},
      {TypeInfoOf<bool>(), u"yes", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.type->Name) + " '" + U8(c.text) + "'");
    if (!c.value)
      EXPECT_EQ(MessageOf<EPropertyError>([&] { TextToOrdinal(c.type, c.text); }), u"Invalid property value");
    else
      EXPECT_EQ(TextToOrdinal(c.type, c.text), *c.value);
  }
  // Turning a value into text does not raise: 7 lies beyond the three pitch names and gives an
  // empty text.
  EXPECT_EQ(OrdinalToText(TypeInfoOf<TSamplePitch>(), 7), u"");  // no such value
}

}  // namespace
}  // namespace qk::test
