// The outline of a binary form stream: every component and property as the
// byte range it occupies, whatever classes the stream names.
#include "platform/streams/formoutline.h"

#include "platform/core/exceptions.h"
#include "platform/streams/stream.h"
#include "platform/streams/textform.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

// The returned string is a copy, because the bytes belong to a stream that ends with this
// function.
std::string ToBinary(const std::string& text) {
  TReadOnlyMemoryStream input(text);
  TMemoryStream output;
  ObjectTextToBinary(input, output);
  return std::string(output.Bytes());
}

// Both tests take their bytes and offsets from this one stream, so an edit here can shift the
// numbers they expect.
const std::string kForm = ToBinary(
    "object frmMain: TUnknownForm\n"
    "  Caption = 'Main'\n"
    "  Items = <\n"
    "    item\n"
    "      Caption = 'x'\n"
    "    end>\n"
    "  object Panel1: TUnknownPanel [2]\n"
    "    Data = {0102}\n"
    "    object Label1: TUnknownLabel\n"
    "    end\n"
    "  end\n"
    "  inline Frame1: TSomeFrame\n"
    "    Lines.Strings = (\n"
    "      'a')\n"
    "  end\n"
    "end\n");

TEST(FormOutlineTest, GivesEveryComponentAndPropertyAsItsBytes) {
  const auto outline = OutlineForm(kForm);
  // This has to stop the test on a mismatch, since the loop below uses the outline's size to index
  // the four expected entries.
  ASSERT_EQ(outline.size(), 4u);
  struct Expected {
    const char16_t* className;
    const char16_t* name;
    int depth;
    int parent;
    std::vector<String> properties;
  };
  // Components come parent first, and the parent is an index into this same list, with -1 for the
  // root. The Caption inside the collection item is not listed, as it is part of Items.
  const Expected expected[] = {
      {u"TUnknownForm", u"frmMain", 0, -1, {u"Caption", u"Items"}},
      {u"TUnknownPanel", u"Panel1", 1, 0, {u"Data"}},
      {u"TUnknownLabel", u"Label1", 2, 1, {}},
      {u"TSomeFrame", u"Frame1", 1, 0, {u"Lines.Strings"}},
  };
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const TOutlinedComponent& c = outline[i];
    EXPECT_EQ(c.ClassName, expected[i].className);
    EXPECT_EQ(c.Name, expected[i].name);
    EXPECT_EQ(c.Depth, expected[i].depth);
    EXPECT_EQ(c.Parent, expected[i].parent);
    EXPECT_EQ(kForm[c.PropertiesEnd], '\0') << i;
    std::vector<String> names;
    for (const TOutlinedProperty& p : c.Properties) {
      names.push_back(p.Name);
      // A property's range starts with its name's length byte.
      EXPECT_EQ(static_cast<std::size_t>(kForm[p.Start]), p.Name.size());
    }
    EXPECT_EQ(names, expected[i].properties);
  }
  // The root starts after the four signature bytes TPF0.
  EXPECT_EQ(outline[0].Start, 4u);
  EXPECT_EQ(outline[0].End, kForm.size());
  EXPECT_TRUE(outline[1].Flags.Contains(ffChildPos));
  EXPECT_TRUE(outline[3].Flags.Contains(ffInline));
  EXPECT_EQ(static_cast<unsigned char>(kForm[outline[1].Start]) & 0xF0, 0xF0u);  // the prefix is inside
  // The one byte between them is the zero that closes the panel's list of children.
  EXPECT_EQ(outline[2].End + 1, outline[1].End);  // the panel's children end right after the label
  // Twelve bytes: a length byte and four letters, the type byte 0A, a four-byte little-endian
  // count of 2, and the two data bytes.
  EXPECT_EQ(kForm.substr(outline[1].Properties[0].Start, outline[1].Properties[0].End - outline[1].Properties[0].Start),
            std::string("\x04" "Data\x0A\x02\0\0\0\x01\x02", 12));
}

TEST(FormOutlineTest, RefusesMalformedStreams) {
  std::string deep = "TPF0";
  // Each round nests one more component with class T, name n and no properties. The explicit
  // length 5 keeps the closing zero byte. The 71 zeros added below cover all 70 levels, so the
  // bytes do not run out.
  for (int i = 0; i < 70; ++i) deep += std::string("\x01T\x01n\0", 5);
  // Dropping the last byte removes the zero that closes the root, and 30 bytes end inside the
  // property name Caption, after Capt.
  const std::string cases[] = {"", "TPF1\x01T\x01n\0\0", kForm.substr(0, kForm.size() - 1), kForm.substr(0, 30),
                               deep + std::string(71, '\0')};
  for (const std::string& bytes : cases) EXPECT_THROW(OutlineForm(bytes), EReadError) << bytes.size();
}

}  // namespace
}  // namespace qk
