/*
 * Checks that components survive being written to a binary stream, turned into text and back, and
 * read again. MakeForm builds a form with something of each kind; the small helpers build expected
 * bytes by hand or convert between the two forms. Reading has two stages that many tests rely on:
 * properties and child components are read first, and references between components are resolved
 * afterwards, before Loaded is called. The remaining tests cover the choice of value tags, error
 * messages, skipping of faulty input, references to other roots and streams cut short.
 */
#include "platform/streams/componentstreams.h"

#include "platform/core/exceptions.h"
#include "platform/core/rtti.h"
#include "platform/core/sample_components.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/streams/float80.h"
#include "platform/streams/reader.h"
#include "platform/streams/textform.h"
#include "stream_fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace qk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace std::string_literals;

// A short string as the stream holds it: one length byte, then the characters, so "abc" becomes 03
// 61 62 63. The length must fit in that byte, so s may have at most 255 characters.
std::string Str(std::string_view s) { return static_cast<char>(s.size()) + std::string(s); }

// A stream of one unnamed root of class TStreamed with the given property bytes.
std::string RootWith(std::string_view properties) {
  // The empty string is the root's name. Of the two zero bytes at the end, the first closes the
  // property list and the second the list of child components. They are built by count because a
  // plain literal would end at its first zero.
  return "TPF0" + Str("TStreamed") + Str("") + std::string(properties) + std::string(2, '\0');
}

// The lowest byte comes first: 300 in two bytes is 2C 01. A negative argument wraps round to
// unsigned, and its low bytes are the two's complement: -2 in two bytes is FE FF.
std::string LittleEndian(std::uint64_t value, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>(value >> (8 * i));
  return s;
}

std::string TextToBinary(const std::string& text) {
  TBytesStream input(text);
  TMemoryStream output;
  ObjectTextToBinary(input, output);
  return std::string(output.Bytes());
}

std::string BinaryToText(const std::string& binary) {
  TBytesStream input(binary);
  TMemoryStream output;
  ObjectBinaryToText(input, output);
  return std::string(output.Bytes());
}

// Looks the method up by name in the root's class and binds it to root, so that the event can be
// streamed under that name. The class has to know the method, since the result of FindMethod is
// used at once.
void Bind(TComponent* component, StringView event, TComponent* root, StringView method) {
  SetMethodProp(component, event, root->ClassType()->FindMethod(method)->Bind(root));
}

class ComponentStreams : public ::testing::Test {
protected:
  // The reader finds classes by name, so they must be registered first. The log is shared by all
  // tests and is emptied here, or entries of an earlier test would show up in the comparison.
  void SetUp() override {
    RegisterStreamedClasses();
    TStreamed::LoadedLog().clear();
  }

  // A form with a dozen components and something of every kind to stream.
  static std::unique_ptr<TStreamedForm> MakeForm() {
    auto form = std::make_unique<TStreamedForm>(nullptr);
    form->SetName(u"frmMain");
    form->Caption = u"Don't panic\r\nplease";
    form->Color = tcWindow;
    form->Pen()->Width = 3;
    form->Pen()->Color = tcRed;
    form->Lines()->Add(u"English");
    form->Lines()->Add(u"Deutsch");
    form->Lines()->Add(u"Русский");
    std::vector<TStreamed*> c;
    for (int i = 1; i <= 12; ++i) {
      // The form owns each control, so the plain pointers in c need no delete. Index and name
      // differ by one: c[0] is Control1.
      c.push_back(new TStreamed(form.get()));
      c.back()->SetName(u"Control" + IntToStr(i));
      // A different number for each control, so a mix-up in the order would show.
      c.back()->Count = i * 100;
    }
    c[0]->Ratio = 0.1;
    c[1]->Scale = 2.5f;
    c[2]->Big = std::int64_t{1} << 40;
    c[3]->Letter = u'Z';
    c[4]->Ansi = 'x';
    c[5]->Shape = tsTriangle;
    c[6]->Options = {toBold, toHidden};
    c[7]->Visible = false;
    c[8]->Wide = u"Wide \u2713";
    c[9]->Short = u"short";
    // The length is given because the data starts with a zero byte: three bytes and the seven
    // characters of " binary" make 10.
    c[10]->Data = std::string("\0\x01\xFF binary", 10);
    c[11]->Marked = true;
    c[0]->SetLink(form.get());  // the root: "Owner"
    c[2]->SetLink(c[6]);
    form->SetLink(c[11]);  // a component read after the root
    form->Font()->SetName(u"Segoe UI");
    form->Font()->SetSize(10);
    form->Font()->SetStyle({fsBold, fsItalic});
    TTestItem* first = form->AddItem();
    first->Caption = u"first";
    first->Value = 1;
    // Items refer to components as well: Control4 here and Control12 below, both of which come
    // after the items in the stream.
    first->Target = c[3];
    form->AddItem()->Target = c[11];
    Bind(c[1], u"OnClick", form.get(), u"ButtonClick");
    Bind(form.get(), u"OnClick", form.get(), u"OtherClick");
    return form;
  }
};

TEST_F(ComponentStreams, FormRoundTripsThroughBinaryAndText) {
  auto form = MakeForm();
  const std::string binary = BinaryOf(form.get());
  const std::string text = BinaryToText(binary);
  EXPECT_THAT(text, HasSubstr("object frmMain: TStreamedForm\n"));
  // In text a quote is doubled, and a line break leaves the quotes and is written as character
  // codes.
  EXPECT_THAT(text, HasSubstr("  Caption = 'Don''t panic'#13#10'please'\n"));
  EXPECT_THAT(text, HasSubstr("  Pen.Width = 3\n"));
  EXPECT_THAT(text, HasSubstr("  Lines.Strings = (\n    'English'\n    'Deutsch'\n    'Русский')\n"));
  // The font is streamed by height, not by size: 10 points at 96 dots per inch are 10 * 96 / 72 =
  // 13.3, so -13, the minus sign marking a character height. Reading has to arrive at size 10
  // again.
  EXPECT_THAT(text, HasSubstr("  Font.Charset = DEFAULT_CHARSET\n  Font.Color = clWindowText\n"
                              "  Font.Height = -13\n  Font.Name = 'Segoe UI'\n  Font.Style = [fsBold, fsItalic]\n"));
  // Values equal to their default are left out, so the second item has nothing but its Target.
  EXPECT_THAT(text, HasSubstr("  Items = <\n    item\n      Caption = 'first'\n      Value = 1\n"
                              "      Target = Control4\n    end\n    item\n      Target = Control12\n    end>\n"));
  EXPECT_THAT(text, HasSubstr("  Link = Control12\n"));
  // A link to the root is written as the word Owner, not as the root's name.
  EXPECT_THAT(text, HasSubstr("    Link = Owner\n"));
  EXPECT_THAT(text, HasSubstr("    OnClick = ButtonClick\n"));
  EXPECT_THAT(text, HasSubstr("    Data = {\n      0001FF2062696E617279}\n"));
  // The text form must lose nothing: converted back, it gives the same bytes.
  EXPECT_EQ(TextToBinary(text), binary);
  EXPECT_EQ(StringToUtf8(WriteComponentToText(form.get())), text);

  TStreamedForm fresh(nullptr);
  TBytesStream stream(TextToBinary(text));
  ASSERT_EQ(ReadComponentFromStream(stream, &fresh), &fresh);
  EXPECT_EQ(fresh.Name(), u"frmMain");
  ASSERT_EQ(fresh.ComponentCount(), 12);
  // Counts from 1, so c(4) is the component named Control4.
  auto c = [&](int i) { return static_cast<TStreamed*>(fresh.Components(i - 1)); };
  EXPECT_EQ(fresh.Caption, form->Caption);
  EXPECT_EQ(fresh.Color, tcWindow);
  EXPECT_EQ(fresh.Pen()->Width, 3);
  EXPECT_EQ(fresh.Pen()->Color, tcRed);
  EXPECT_EQ(fresh.Lines()->Text(), u"English\r\nDeutsch\r\nРусский\r\n");
  EXPECT_EQ(fresh.Font()->Name(), u"Segoe UI");
  EXPECT_EQ(fresh.Font()->Size(), 10);
  EXPECT_EQ(fresh.Font()->Style(), (TFontStyles{fsBold, fsItalic}));
  ASSERT_EQ(fresh.Items()->Count(), 2);
  auto item = [&](int i) { return static_cast<TTestItem*>(fresh.Items()->Items(i)); };
  EXPECT_EQ(item(0)->Caption, u"first");
  EXPECT_EQ(item(0)->Value, 1);
  // References must lead to the components of fresh, not to those of the form that was written.
  EXPECT_EQ(item(0)->Target, c(4));
  EXPECT_EQ(item(1)->Target, c(12));
  EXPECT_EQ(fresh.Link(), c(12));
  EXPECT_EQ(c(1)->Link(), &fresh);
  EXPECT_EQ(c(3)->Link(), c(7));
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(c(i)->Count, i * 100);
  EXPECT_EQ(c(1)->Ratio, 0.1);
  EXPECT_EQ(c(2)->Scale, 2.5f);
  EXPECT_EQ(c(3)->Big, std::int64_t{1} << 40);
  EXPECT_EQ(c(4)->Letter, u'Z');
  EXPECT_EQ(c(5)->Ansi, 'x');
  EXPECT_EQ(c(6)->Shape, tsTriangle);
  EXPECT_EQ(c(7)->Options, (TTestOptions{toBold, toHidden}));
  EXPECT_FALSE(c(8)->Visible);
  EXPECT_EQ(c(9)->Wide, u"Wide \u2713");
  EXPECT_EQ(c(10)->Short, u"short");
  EXPECT_EQ(c(11)->Data, std::string("\0\x01\xFF binary", 10));
  EXPECT_TRUE(c(12)->Marked);
  // Events are bound to the form that was read.
  c(2)->OnClick(c(2));
  // The click went through the event of Control2 and was counted by fresh, so the method was bound
  // to the new root.
  EXPECT_EQ(fresh.Clicks, 1);
  EXPECT_EQ(fresh.OnClick.MethodName(), u"OtherClick");

  // Loaded once each, root first, in reading order, every reference resolved by then.
  EXPECT_THAT(TStreamed::LoadedLog(),
              ElementsAre(u"frmMain+link", u"Control1+link", u"Control2", u"Control3+link", u"Control4",
                          u"Control5", u"Control6", u"Control7", u"Control8", u"Control9", u"Control10",
                          u"Control11", u"Control12"));
  for (int i = 0; i < fresh.ComponentCount(); ++i)
    EXPECT_FALSE(fresh.Components(i)->ComponentState().Contains(csLoading));
  // Writing the copy again also covers the properties that are not compared one by one above.
  EXPECT_EQ(BinaryOf(&fresh), binary);
}

// Packs a position into one 32-bit number, top in the upper 16 bits and left in the lower ones:
// 24, 8 gives 0x00080018. Left is masked because a negative value would otherwise fill the upper
// half with ones: -5 becomes 0xFFFB. The shift is done unsigned, so a negative top causes no
// trouble.
std::int32_t DesignInfoOf(int left, int top) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(top) << 16) | (static_cast<std::uint32_t>(left) & 0xFFFF));
}

TEST_F(ComponentStreams, DesignPositionRoundTripsAsLeftAndTop) {
  // The pairs include both ends of the 16-bit range. A zero is not written: where "end" follows
  // directly in the expected text, the missing line is part of the check.
  struct Case {
    int Left, Top;
    const char* Written;  // the child's extra lines in the text form
  } cases[] = {
      {24, 8, "    Left = 24\n    Top = 8\n"},
      {-5, -32768, "    Left = -5\n    Top = -32768\n"},
      {32767, 0, "    Left = 32767\n  end\n"},
      {0, 8, "    Top = 8\n  end\n"},
      {0, 0, "  object A: TStreamed\n  end\n"},
  };
  for (const Case& c : cases) {
    TStreamedForm form(nullptr);
    form.SetName(u"frmMain");
    auto child = new TStreamed(&form);
    child->SetName(u"A");
    child->SetDesignInfo(DesignInfoOf(c.Left, c.Top));
    const std::string binary = BinaryOf(&form);
    const std::string text = BinaryToText(binary);
    EXPECT_THAT(text, HasSubstr(c.Written)) << c.Left << "," << c.Top;
    EXPECT_EQ(TextToBinary(text), binary);

    TStreamedForm fresh(nullptr);
    TBytesStream stream(binary);
    ReadComponentFromStream(stream, &fresh);
    EXPECT_EQ(fresh.Components(0)->DesignInfo(), child->DesignInfo()) << c.Left << "," << c.Top;
    // The child's position must not end up on the root.
    EXPECT_EQ(fresh.DesignInfo(), 0);
    EXPECT_EQ(BinaryOf(&fresh), binary);
  }
}

TEST_F(ComponentStreams, LeftAndTopOfAStreamSetTheDesignPosition) {
  struct Case {
    const char16_t* Lines;
    std::int32_t Expected;
  } cases[] = {
      {u"  Left = 24\n  Top = 8\n", DesignInfoOf(24, 8)},
      {u"  Top = -2\n  Left = -300\n", DesignInfoOf(-300, -2)},
      {u"  Top = 8\n", DesignInfoOf(0, 8)},
      // Each half holds 16 bits; a wider value keeps its low 16 bits.
      {u"  Left = 70000\n", DesignInfoOf(70000 & 0xFFFF, 0)},
  };
  for (const Case& c : cases) {
    TStreamed component(nullptr);
    ReadComponentFromText(String(u"object A: TStreamed\n") + c.Lines + u"end\n", &component);
    EXPECT_EQ(component.DesignInfo(), c.Expected) << StringToUtf8(c.Lines);
  }
  // A position of the wrong type is an error like that of any other property.
  TStreamed component(nullptr);
  EXPECT_THROW(ReadComponentFromText(u"object A: TStreamed\n  Left = 'x'\nend\n", &component), EReadError);
}

TEST_F(ComponentStreams, PropertiesAreAppliedInTheLoadingAndReadingStates) {
  TStreamedForm form(nullptr);
  ReadComponentFromText(u"object frmMain: TStreamedForm\n  Caption = 'x'\n  object A: TStreamed\n"
                        u"    Caption = 'y'\n  end\nend\n",
                        &form);
  // Both states are over once the read returns, so the test looks at the copy that the component
  // kept while it was being read.
  EXPECT_TRUE(form.StateWhileReading.Contains(csLoading));
  EXPECT_TRUE(form.StateWhileReading.Contains(csReading));
  auto child = static_cast<TStreamed*>(form.FindComponent(u"A"));
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(child->StateWhileReading.Contains(csLoading) && child->StateWhileReading.Contains(csReading));
  // Root and child alike must have left both states at the end.
  EXPECT_FALSE(form.ComponentState().Contains(csLoading) || form.ComponentState().Contains(csReading));
  EXPECT_FALSE(child->ComponentState().Contains(csLoading) || child->ComponentState().Contains(csReading));
}

// One property at a time on an unnamed root: the tag the writer picks and
// the bytes after it; the reader gets the value back.
TEST_F(ComponentStreams, WritesEachKindWithItsSmallestTag) {
  // Bytes is the property's name, the tag and the value. Integers take the shortest form: 5 and
  // -128 fit in one byte (tag 02), 300 needs two (03), -70000 four (04), and only a larger one
  // takes eight (13). Text of up to 255 characters has a length byte (06), longer text a four-byte
  // length (0C), and text beyond ASCII is stored as UTF-8 (14).
  struct Case {
    std::function<void(TStreamed&)> Set;
    std::string Bytes;
  } cases[] = {
      {[](TStreamed&) {}, ""},
      {[](TStreamed& c) { c.Count = 5; }, Str("Count") + "\x02\x05"},
      {[](TStreamed& c) { c.Count = -128; }, Str("Count") + "\x02\x80"},
      {[](TStreamed& c) { c.Count = 300; }, Str("Count") + "\x03" + LittleEndian(300, 2)},
      {[](TStreamed& c) { c.Count = -70000; }, Str("Count") + "\x04" + LittleEndian(-70000, 4)},
      {[](TStreamed& c) { c.Big = 7; }, Str("Big") + "\x02\x07"},
      {[](TStreamed& c) { c.Big = -(std::int64_t{1} << 40); }, Str("Big") + "\x13" + LittleEndian(-(std::int64_t{1} << 40), 8)},
      {[](TStreamed& c) { c.Caption = u"abc"; }, Str("Caption") + "\x06" + Str("abc")},
      {[](TStreamed& c) { c.Caption = String(300, u'x'); }, Str("Caption") + "\x0C" + LittleEndian(300, 4) + std::string(300, 'x')},
      {[](TStreamed& c) { c.Caption = u"é"; }, Str("Caption") + "\x14" + LittleEndian(2, 4) + "\xC3\xA9"},
      {[](TStreamed& c) { c.Wide = u"w"; }, Str("Wide") + "\x06" + Str("w")},
      {[](TStreamed& c) { c.Visible = false; }, Str("Visible") + "\x08"},
      {[](TStreamed& c) { c.Shape = tsSquare; }, Str("Shape") + "\x07" + Str("tsSquare")},
      {[](TStreamed& c) { c.Options = {toBold, toHidden}; }, Str("Options") + "\x0B" + Str("toBold") + Str("toHidden") + '\0'},
      {[](TStreamed& c) { c.Color = tcRed; }, Str("Color") + "\x07" + Str("tcRed")},
      {[](TStreamed& c) { c.Color = TTestColor(12345); }, Str("Color") + "\x03" + LittleEndian(12345, 2)},
      {[](TStreamed& c) { c.Letter = u'Z'; }, Str("Letter") + "\x06" + Str("Z")},
      {[](TStreamed& c) { c.Letter = u'\u00FC'; }, Str("Letter") + "\x14" + LittleEndian(2, 4) + "\xC3\xBC"},
      {[](TStreamed& c) { c.Ratio = 1.5; },
       Str("Ratio") + "\x05" + std::string(reinterpret_cast<const char*>(DoubleToExtended(1.5).Bytes.data()), 10)},
      {[](TStreamed& c) { c.Scale = 2.5f; }, Str("Scale") + "\x0F" + LittleEndian(0x40200000, 4)},
      {[](TStreamed& c) { c.Pen()->Width = 3; }, Str("Pen.Width") + "\x02\x03"},
      {[](TStreamed& c) { c.Lines()->Add(u"a"); }, Str("Lines.Strings") + "\x01\x06" + Str("a") + '\0'},
      {[](TStreamed& c) { c.Data = "\x01\x02"; }, Str("Data") + "\x0A" + LittleEndian(2, 4) + "\x01\x02"},
      {[](TStreamed& c) { c.Marked = true; }, Str("Marked") + "\x09"},
  };
  for (const auto& c : cases) {
    // A fresh component has only default values, so the case that sets nothing expects no property
    // at all.
    TStreamed component(nullptr);
    c.Set(component);
    const std::string binary = BinaryOf(&component);
    // Compared as hex digits, so that a mismatch in unprintable bytes can be read in the test
    // output.
    EXPECT_EQ(Hex(binary), Hex(RootWith(c.Bytes)));
    TStreamed back(nullptr);
    TBytesStream stream(binary);
    ReadComponentFromStream(stream, &back);
    // Writing the copy again stands in for a separate comparison for each kind of property.
    EXPECT_EQ(Hex(BinaryOf(&back)), Hex(binary));
  }
}

TEST_F(ComponentStreams, ReaderAcceptsEveryTagOfAKind) {
  // The writer picks one tag for a value, but a stream may use others. 0x3FC00000 is 1.5 in single
  // precision and 0x3FF8000000000000 is 1.5 in double; tag 10 holds a number scaled by 10000, so
  // 15000 is 1.5 too. An integer can fill a floating-point property or, as a code, a character:
  // 0x41 is 'A'. Property names match in any case, as "pen.WIDTH" shows.
  struct Case {
    std::string Bytes;
    std::function<bool(const TStreamed&)> Check;
  } cases[] = {
      {Str("Count") + "\x13" + LittleEndian(42, 8), [](auto& c) { return c.Count == 42; }},
      {Str("Count") + "\x04" + LittleEndian(-5, 4), [](auto& c) { return c.Count == -5; }},
      {Str("Big") + "\x03" + LittleEndian(-2, 2), [](auto& c) { return c.Big == -2; }},
      {Str("Caption") + "\x12" + LittleEndian(2, 4) + "h\0i\0"s, [](auto& c) { return c.Caption == u"hi"; }},
      {Str("Caption") + "\x0C" + LittleEndian(1, 4) + "\xE9", [](auto& c) { return c.Caption == u"é"; }},  // ANSI 1252
      {Str("Caption") + "\x14" + LittleEndian(3, 4) + "\xE2\x9C\x93", [](auto& c) { return c.Caption == u"\u2713"; }},
      {Str("Ratio") + "\x02\x03", [](auto& c) { return c.Ratio == 3; }},
      {Str("Ratio") + "\x0F" + LittleEndian(0x3FC00000, 4), [](auto& c) { return c.Ratio == 1.5; }},
      {Str("Ratio") + "\x15" + LittleEndian(0x3FF8000000000000ull, 8), [](auto& c) { return c.Ratio == 1.5; }},
      {Str("Ratio") + "\x11" + LittleEndian(0x3FF8000000000000ull, 8), [](auto& c) { return c.Ratio == 1.5; }},
      {Str("Ratio") + "\x10" + LittleEndian(15000, 8), [](auto& c) { return c.Ratio == 1.5; }},
      {Str("Scale") + "\x05" + std::string(reinterpret_cast<const char*>(DoubleToExtended(0.5).Bytes.data()), 10),
       [](auto& c) { return c.Scale == 0.5f; }},
      {Str("Letter") + "\x02\x41", [](auto& c) { return c.Letter == u'A'; }},
      {Str("Color") + "\x07" + Str("tcWindow"), [](auto& c) { return c.Color == tcWindow; }},
      {Str("Visible") + "\x07" + Str("False"), [](auto& c) { return !c.Visible; }},
      {Str("Link") + "\x0D", [](auto& c) { return c.Link() == nullptr; }},
      {Str("pen.WIDTH") + "\x02\x09", [](auto& c) { return c.Pen()->Width == 9; }},
  };
  for (const auto& c : cases) {
    TStreamed component(nullptr);
    TBytesStream stream(RootWith(c.Bytes));
    ReadComponentFromStream(stream, &component);
    EXPECT_TRUE(c.Check(component)) << Hex(c.Bytes);
  }
}

TEST_F(ComponentStreams, ErrorsNameTheComponentAndTheProperty) {
  // Message starts with the path to the fault: component, property and, inside a collection, the
  // item's index from 0, so Items[1] is the second item. 5000000000 is a proper number but does
  // not fit in the 32 bits of Count.
  struct Case {
    const char16_t* Body;
    const char16_t* Message;
  } cases[] = {
      {u"  Colour = 5", u"Error reading frmMain.Colour: Property Colour does not exist"},
      {u"  Pen.Widht = 3", u"Error reading frmMain.Pen.Widht: Property Widht does not exist"},
      {u"  Count.X = 3", u"Error reading frmMain.Count.X: Invalid property path"},
      {u"  Count = 'x'", u"Error reading frmMain.Count: Invalid property value"},
      {u"  Count = 5000000000", u"Error reading frmMain.Count: Invalid property value"},
      {u"  Shape = tsHexagon", u"Error reading frmMain.Shape: Invalid property value"},
      {u"  Options = [toBold, toBig]", u"Error reading frmMain.Options: Invalid property value"},
      {u"  Letter = 'ab'", u"Error reading frmMain.Letter: Invalid property value"},
      {u"  Visible = 1", u"Error reading frmMain.Visible: Invalid property value"},
      {u"  OnClick = NoSuchMethod", u"Error reading frmMain.OnClick: Invalid property value"},
      {u"  Link = Nobody", u"Error reading frmMain.Link: Component Nobody not found"},
      {u"  Marked = 5", u"Error reading frmMain.Marked: Invalid property value"},
      {u"  Items = <item end item Value = 'x' end>", u"Error reading frmMain.Items[1].Value: Invalid property value"},
      {u"  Items = 5", u"Error reading frmMain.Items: Invalid property value"},
      {u"  Font = <>", u"Error reading frmMain.Font: Invalid property value"},
      {u"  Data = 'text'", u"Error reading frmMain.Data: Invalid property value"},
      {u"  object A: TNoSuchClass\n  end", u"Error reading A: Class TNoSuchClass not found"},
      {u"  object A: TStreamed\n  end\n  object a: TStreamed\n  end",
       u"Error reading a: A component named a already exists"},
      {u"  object 1: TStreamed\n  end", u""},  // not even text
      {u"  inherited A: TStreamed\n  end", u"Error reading A: Ancestor for 'A' not found"},
      {u"  object A: TStreamed\n    Count = 'x'\n  end", u"Error reading A.Count: Invalid property value"},
  };
  for (const auto& c : cases) {
    const String text = u"object frmMain: TStreamedForm\n" + String(c.Body) + u"\nend\n";
    TStreamedForm form(nullptr);
    // An empty message marks text that already fails in the parser, which throws another type of
    // exception before any component is read.
    if (!*c.Message) {
      EXPECT_THROW(ReadComponentFromText(text, &form), EParserError);
      continue;
    }
    EXPECT_EQ(MessageOf<EReadError>([&] { ReadComponentFromText(text, &form); }), c.Message);
    EXPECT_EQ(form.ComponentCount(), 0) << "created components are freed";
    // The root belongs to the caller and lives on after the failure, so it must not stay in a
    // loading state.
    EXPECT_FALSE(form.ComponentState().Contains(csLoading) || form.ComponentState().Contains(csReading));
  }
}

TEST_F(ComponentStreams, ACollectionGivenTwiceKeepsTheLastItems) {
  TStreamedForm form(nullptr);
  // Both items of the first list wait for A, which is read only after the second list has replaced
  // them. Their references have to be dropped along with them, or resolving A would write into
  // freed items.
  ReadComponentFromText(u"object F: TStreamedForm\n"
                        u"  Items = <item Target = A end item Target = A end>\n"
                        u"  Items = <item Caption = 'only' end>\n"
                        u"  object A: TStreamed\n  end\nend",
                        &form);
  ASSERT_EQ(form.Items()->Count(), 1);
  auto item = static_cast<TTestItem*>(form.Items()->Items(0));
  EXPECT_EQ(item->Caption, u"only");
  // The one item left never asked for a target, so it must not inherit one from the items before
  // it.
  EXPECT_EQ(item->Target, nullptr);
}

TEST_F(ComponentStreams, OnErrorSkipsWhatItHandles) {
  // The value of Colour is a list with a collection inside, and the unknown class has a child of
  // its own: to go on, the reader must skip nested structures whole.
  const String text =
      u"object frmMain: TStreamedForm\n"
      u"  Colour = (1 2 <item Width = 3 end>)\n"
      u"  Count = 7\n"
      u"  Shape = tsHexagon\n"
      u"  Link = Nobody\n"
      u"  object A: TNoSuchClass\n"
      u"    Count = 1\n"
      u"    object Inner: TStreamed\n"
      u"    end\n"
      u"  end\n"
      u"  object B: TStreamed\n"
      u"    Count = 2\n"
      u"  end\n"
      u"end\n";
  TBytesStream input(StringToUtf8(text));
  TMemoryStream binary;
  ObjectTextToBinary(input, binary);
  // The conversion leaves the position at the end; reading has to start at the beginning.
  binary.SetPosition(0);
  TStreamedForm form(nullptr);
  // TReader is used directly because the error handler has to be attached before reading starts.
  TReader reader(binary);
  std::vector<String> messages;
  reader.OnError = [&](TReader&, const String& message, bool& handled) {
    messages.push_back(message);
    // This tells the reader to leave out the faulty part and go on; without it the error would be
    // thrown.
    handled = true;
  };
  reader.ReadRootComponent(&form);
  // The message about Link comes last although its line stands before A: references are looked up
  // only after everything has been read.
  EXPECT_THAT(messages, ElementsAre(u"Error reading frmMain.Colour: Property Colour does not exist",
                                    u"Error reading frmMain.Shape: Invalid property value",
                                    u"Error reading A: Class TNoSuchClass not found",
                                    u"Error reading frmMain.Link: Component Nobody not found"));
  EXPECT_EQ(form.Count, 7);
  EXPECT_EQ(form.Link(), nullptr);
  // Inner is gone together with the unknown A around it; it must not move up to the form.
  ASSERT_EQ(form.ComponentCount(), 1);
  EXPECT_EQ(form.Components(0)->Name(), u"B");
  EXPECT_EQ(static_cast<TStreamed*>(form.Components(0))->Count, 2);
  // The read ends exactly at the end of the stream, so the skipping neither stopped short nor went
  // too far.
  EXPECT_EQ(binary.Position(), binary.Size());
}

TEST_F(ComponentStreams, ReadsIntoAnExistingRootOrCreatesOneByClassName) {
  auto form = MakeForm();
  const std::string binary = BinaryOf(form.get());

  TComponent owner(nullptr);
  TBytesStream stream(binary);
  // With no root given, the class name in the stream decides what is created, and owner, which was
  // passed along, owns the result and frees it.
  TComponent* created = ReadComponentFromStream(stream, nullptr, &owner);
  ASSERT_TRUE(created->Is<TStreamedForm>());
  EXPECT_EQ(created->Owner(), &owner);
  EXPECT_EQ(created->ComponentCount(), 12);
  EXPECT_EQ(BinaryOf(created), binary);

  // An existing root keeps what it had and takes the stream's name.
  TStreamedForm existing(nullptr);
  existing.SetName(u"Old");
  // The text read next does not mention Count, so the 9 has to survive.
  existing.Count = 9;
  auto keep = new TStreamed(&existing);
  keep->SetName(u"Kept");
  // The text names the class TStreamed while the root is a TStreamedForm: an existing root is
  // filled whatever class the stream gives.
  ReadComponentFromText(u"object frmNew: TStreamed\n  Caption = 'c'\n  object Added: TStreamed\n  end\nend", &existing);
  EXPECT_EQ(existing.Name(), u"frmNew");
  EXPECT_EQ(existing.Count, 9);
  EXPECT_EQ(existing.Caption, u"c");
  ASSERT_EQ(existing.ComponentCount(), 2);
  EXPECT_EQ(existing.Components(1)->Name(), u"Added");
  // An inherited component is the existing one, changed.
  ReadComponentFromText(u"object frmNew: TStreamed\n  inherited Kept: TStreamed\n    Count = 4\n  end\nend", &existing);
  // Still two components: "inherited" looks up Kept by name and creates nothing.
  EXPECT_EQ(existing.ComponentCount(), 2);
  EXPECT_EQ(keep->Count, 4);

  TBytesStream unknown(TextToBinary("object X: TNotRegistered\nend"));
  EXPECT_EQ(MessageOf<EClassNotFound>([&] { ReadComponentFromStream(unknown, nullptr, &owner); }),
            u"Class TNotRegistered not found");
  // Only the form created above; the failed read left nothing behind in owner.
  EXPECT_EQ(owner.ComponentCount(), 1);
}

// The root that FindOtherRoot may offer. It is a global because the finder is registered as a
// plain function and cannot carry state of its own.
TComponent* OtherRoot = nullptr;
// Returns null for another name or when no root is set, which tells the reader that this root is
// not known yet.
TComponent* FindOtherRoot(StringView name) {
  return OtherRoot && SameText(OtherRoot->Name(), name) ? OtherRoot : nullptr;
}

TEST_F(ComponentStreams, ReferencesToAnotherRoot) {
  TStreamedForm other(nullptr);
  other.SetName(u"frmOther");
  auto shared = new TStreamed(&other);
  shared->SetName(u"Shared");
  auto form = MakeForm();
  // Components(4) is Control5, the name that appears in the error message below.
  static_cast<TStreamed*>(form->Components(4))->SetLink(shared);
  static_cast<TStreamed*>(form->Components(5))->SetLink(&other);
  // The bytes are written once and read three times: with the other root present, with one that
  // lacks the component, and with none.
  const std::string binary = BinaryOf(form.get());
  EXPECT_THAT(BinaryToText(binary), HasSubstr("    Link = frmOther.Shared\n"));
  // A link to the other root itself is its name followed by Owner.
  EXPECT_THAT(BinaryToText(binary), HasSubstr("    Link = frmOther.Owner\n"));

  OtherRoot = &other;
  RegisterFindGlobalComponent(FindOtherRoot);
  {
    TStreamedForm fresh(nullptr);
    TBytesStream stream(binary);
    ReadComponentFromStream(stream, &fresh);
    EXPECT_EQ(static_cast<TStreamed*>(fresh.Components(4))->Link(), shared);
    EXPECT_EQ(static_cast<TStreamed*>(fresh.Components(5))->Link(), &other);
  }
  {
    // A root that exists but lacks the component: an error, nothing stays.
    auto renamed = std::make_unique<TStreamedForm>(nullptr);
    // It has the right name but no component Shared, so waiting would not help and the read must
    // fail.
    renamed->SetName(u"frmOther");
    OtherRoot = renamed.get();
    // The read before this one filled the log, and the check below needs it empty.
    TStreamed::LoadedLog().clear();
    TStreamedForm fresh(nullptr);
    TBytesStream stream(binary);
    EXPECT_EQ(MessageOf<EReadError>([&] { ReadComponentFromStream(stream, &fresh); }),
              u"Error reading Control5.Link: Component frmOther.Shared not found");
    EXPECT_EQ(fresh.ComponentCount(), 0);
    EXPECT_TRUE(TStreamed::LoadedLog().empty()) << "no Loaded before every reference is resolved";
  }

  // No root of that name yet: the references wait, and are set once one
  // has been read.
  OtherRoot = nullptr;
  TStreamedForm waiting(nullptr);
  TBytesStream stream(binary);
  ReadComponentFromStream(stream, &waiting);
  auto* control5 = static_cast<TStreamed*>(waiting.Components(4));
  auto* control6 = static_cast<TStreamed*>(waiting.Components(5));
  // Not an error: the link stays null for now, and the reader remembers it.
  EXPECT_EQ(control5->Link(), nullptr);
  TStreamedForm later(nullptr);
  // Set before the read, so that the finder can offer this form once the stream has given it the
  // name frmOther.
  OtherRoot = &later;
  TBytesStream otherStream(BinaryOf(&other));
  ReadComponentFromStream(otherStream, &later);
  // Reading the second form has set the links of the first, which was finished long before.
  EXPECT_EQ(control5->Link(), later.FindComponent(u"Shared"));
  EXPECT_EQ(control6->Link(), &later);
  // The finder and the pointer outlive this test, while the forms do not; both are reset so that
  // later tests do not meet a dead form.
  UnregisterFindGlobalComponent(FindOtherRoot);
  OtherRoot = nullptr;
}

TEST_F(ComponentStreams, EveryTruncationFailsWithAStreamError) {
  auto form = MakeForm();
  const std::string binary = BinaryOf(form.get());
  // Tries every shorter length, from an empty stream to one that lacks only the zero byte closing
  // the root's list of children.
  for (std::size_t length = 0; length < binary.size(); ++length) {
    TStreamedForm fresh(nullptr);
    TReadOnlyMemoryStream stream(std::string_view(binary).substr(0, length));
    EXPECT_THROW(ReadComponentFromStream(stream, &fresh), EReadError) << length;
    // Whatever was created before the break must be freed again, however far the read got.
    EXPECT_EQ(fresh.ComponentCount(), 0);
    TComponent owner(nullptr);
    // The failed attempt has moved the position, and the second one has to start from the
    // beginning. It takes the other path, where the root itself is created and must vanish from
    // owner.
    stream.SetPosition(0);
    EXPECT_THROW(ReadComponentFromStream(stream, nullptr, &owner), EReadError) << length;
    EXPECT_EQ(owner.ComponentCount(), 0);
  }
}

}  // namespace
}  // namespace qk::test
