// The dialog-caption catalogue: its order, keys and captions.
#include "runtime/dlgcaptions.h"

#include "platform/core/utf.h"

#include <gtest/gtest.h>

#include <set>

namespace qk {
namespace {

// Keys lack the accelerator mark but may differ from the text in letter case too: item 12 shows
// "N&o to All" and has the key "No To All". Other punctuation stays, such as the bar in "|Solid"
// and the colon in "Look in:".
TEST(DlgCaptions, TheCatalogueKeysEveryCaptionByItsTextWithoutAccelerator) {
  struct Case {
    int Index;
    const char16_t* Key;
    const char16_t* Text;
  };
  const Case cases[] = {
      {0, u"Warning", u"Warning"},          {4, u"Yes", u"&Yes"},
      {12, u"No To All", u"N&o to All"},    {13, u"Yes To All", u"Yes to &All"},
      {14, u"Help", u"&Help"},              {15, u"Open", u"&Open"},
      {16, u"Look in:", u"Look &in:"},      {26, u"Define Custom Colors >>", u"&Define Custom Colors >>"},
      {28, u"|Solid", u"|S&olid"},          {67, u"Find what:", u"Fi&nd what:"},
      {81, u"(None)", u"(None)"},           {82, u"Close", u"Close"},
      {85, u"Find", u"Find"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DlgCaptionKey(c.Index), c.Key) << c.Index;
    EXPECT_EQ(DlgCaptionText(c.Index), StringView(c.Text)) << c.Index;
  }
  // A set drops repeated keys, so its size reaches DlgCaptionCount only if no two items share one.
  std::set<String> keys;
  for (int i = 0; i < DlgCaptionCount; ++i) {
    EXPECT_EQ(DlgCaptionKey(i).find(u'&'), String::npos) << i;
    keys.insert(DlgCaptionKey(i));
  }
  EXPECT_EQ(int(keys.size()), DlgCaptionCount);  // a key names one item
}

}  // namespace
}  // namespace qk
