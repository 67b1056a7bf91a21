// The virtual list asks for a row only when the row is wanted, initialises
// each row once, and measures only the rows that ask for their own height.
#include "platform/core/exceptions.h"
#include "platform/forms/forms.h"
#include "platform/core/sysutils.h"
#include "platform/forms/virtuallist.h"
#include "platform/streams/componentstreams.h"

#include <gtest/gtest.h>

#include <vector>

namespace qk::test {
namespace {

// Watch ties a list's events to a log that counts text requests and records, in call order, the
// rows the list initialised or measured. Asking for a height first runs OnInitNode, which marks
// odd rows as multi-line, and for those rows alone goes on to OnMeasureItem. Asking for a text
// does neither. The handlers hold the log by reference, so it must exist whenever the list raises
// an event. The last test needs no log: it writes a form to text and reads it into a second form.
struct ListLog {
  int Texts = 0;
  std::vector<TVirtualNode> Inits, Measures;
};

// A list whose odd rows are two lines high.
void Watch(TVirtualList& list, ListLog& log) {
  list.OnGetText = [&](TObject*, TVirtualNode node, int column, String& text) {
    ++log.Texts;
    // Other columns leave the text as it came in, which is how the default text shows through for
    // column 0.
    if (column == 1) text = u"row " + IntToStr(node);
  };
  list.OnInitNode = [&](TObject*, TVirtualNode node, bool& multiLine) {
    log.Inits.push_back(node);
    multiLine = node % 2 == 1;
  };
  list.OnMeasureItem = [&](TObject*, const TFont&, TVirtualNode node, int& height) {
    log.Measures.push_back(node);
    // The height arrives holding the default and is added to, not replaced: 24 + 30 gives 54.
    height += 30;
  };
}

TEST(VirtualList, CellTextsComeFromTheEventOrTheDefaultText) {
  TVirtualList list(nullptr);
  ListLog log;
  Watch(list, log);
  list.SetDefaultText(u"Node");
  list.SetRootNodeCount(1000000);
  EXPECT_EQ(list.GetText(999999, 1), u"row 999999");
  EXPECT_EQ(list.GetText(3, 0), u"Node");
  // The event is asked once for each cell read, even where it leaves the default text.
  EXPECT_EQ(log.Texts, 2);
  // Rows count from 0, so 999999 is the last valid one.
  EXPECT_THROW(list.GetText(1000000, 0), EListError);
  EXPECT_THROW(list.NodeHeight(1000000), EListError);
  EXPECT_EQ(list.InitializedCount(), 0u);
}

TEST(VirtualList, RowsAreInitialisedOnceAndMultiLineOnesMeasured) {
  TVirtualList list(nullptr);
  ListLog log;
  Watch(list, log);
  list.SetDefaultNodeHeight(24);
  list.SetRootNodeCount(1000000);
  EXPECT_EQ(list.NodeHeight(10), 24);
  EXPECT_EQ(list.NodeHeight(11), 54);
  // The second read is answered from the kept height, so row 11 is measured once.
  EXPECT_EQ(list.NodeHeight(11), 54);
  EXPECT_TRUE(list.IsMultiLine(11));
  EXPECT_FALSE(list.IsMultiLine(10));
  // Row 10 is initialised too, but its flag stays false, so it never reaches the measuring event.
  // The IsMultiLine calls add no entries, since both rows are already initialised.
  EXPECT_EQ(log.Inits, (std::vector<TVirtualNode>{10, 11}));
  EXPECT_EQ(log.Measures, std::vector<TVirtualNode>{11});
  EXPECT_EQ(list.InitializedCount(), 2u);

  // New rows (a new run) are asked again.
  list.SetRootNodeCount(20);
  // Setting the count forgets every row, even row 11, which still lies inside the new 20. Its next
  // height is therefore measured afresh.
  EXPECT_EQ(list.InitializedCount(), 0u);
  EXPECT_EQ(list.NodeHeight(11), 54);
  EXPECT_EQ(log.Measures, (std::vector<TVirtualNode>{11, 11}));
}

TEST(VirtualList, DesignRoundTripsThroughTheFormStream) {
  TForm form(nullptr);
  form.SetName(u"frmList");
  auto list = new TVirtualList(&form);
  list->SetName(u"vstResults");
  list->SetParent(&form);
  auto column = static_cast<TVirtualListColumn*>(list->Columns()->Add());
  column->SetText(u"String ID:");
  column->SetMinWidth(100);
  column->SetWidth(60);  // below the minimum
  list->HeaderFont()->SetStyle({fsBold});
  list->SetDefaultNodeHeight(24);
  list->SetGridLines(true);
  const String text = WriteComponentToText(&form);

  TForm copy(nullptr);
  ReadComponentFromText(text, &copy);
  // The list is found by name in the second form, so it had to be named before writing.
  auto read = As<TVirtualList>(copy.FindComponent(u"vstResults"));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Columns()->Count(), 1);
  auto readColumn = static_cast<TVirtualListColumn*>(read->Columns()->Items(0));
  EXPECT_EQ(readColumn->Text(), u"String ID:");
  // The width of 60 comes back as the minimum, 100.
  EXPECT_EQ(readColumn->Width(), 100);
  EXPECT_EQ(read->HeaderFont()->Style(), TFontStyles{fsBold});
  EXPECT_EQ(read->DefaultNodeHeight(), 24);
  EXPECT_TRUE(read->GridLines());
}

}  // namespace
}  // namespace qk::test
