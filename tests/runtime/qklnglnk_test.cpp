#include "runtime/qklnglnk.h"

#include "platform/core/classregistry.h"
#include "platform/forms/forms.h"
#include "runtime_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace qk {
namespace {

using test::SetLines;
using test::Shown;

// The lines of list with the delimiter d shown as "|"; a character that is
// neither shows as "?" so that a stray delimiter is seen.
std::vector<String> ShownWith(const TStrings& list, Char d) {
  std::vector<String> lines;
  for (int i = 0; i < list.Count(); ++i) {
    String line = list.Strings(i);
    for (Char& c : line)
      if (c == d)
        c = u'|';
      else if (c < u' ')
        c = u'?';
    lines.push_back(line);
  }
  return lines;
}

// The main form's container with two languages of dialog captions and
// locales, and an about box with a linked container.
struct TLinkedForms {
  TLinkedForms() {
    Common->SetNumOfLanguages(2);
    SetLines(*Common->DlgsCaptions(), {u"OK|OK|Gut|", u"Cancel|Cancel|Abbrechen|"});
    SetLines(*Common->Locales(), {u"CurrencyString|$|€|"});
  }
  std::unique_ptr<TForm> MainForm = std::make_unique<TForm>(nullptr);
  TqkLang* Common = new TqkLang(MainForm.get());
  std::unique_ptr<TForm> AboutForm = std::make_unique<TForm>(nullptr);
  TqkLangLinked* Linked = new TqkLangLinked(AboutForm.get());
};

const std::vector<String> CommonDlgs = {u"OK|OK|Gut|", u"Cancel|Cancel|Abbrechen|"};
const std::vector<String> CommonLocales = {u"CurrencyString|$|€|"};

// Whatever the two delimiters, the copies carry the linked container's own.
TEST(LinkedContainer, LoadingEndedCopiesTheCommonListsInItsOwnDelimiter) {
  struct TCase {
    std::uint8_t common;
    std::uint8_t linked;
  };
  for (const TCase c : {TCase{1, 1}, TCase{1, 9}, TCase{9, 1}, TCase{2, 124}}) {
    SCOPED_TRACE(std::to_string(c.common) + " to " + std::to_string(c.linked));
    TLinkedForms f;
    f.Common->SetLangDelim(c.common);
    f.Linked->SetLangDelim(c.linked);
    f.Linked->IncludeComponentState(TComponentState{csLoading});
    f.Linked->SetCommonContainer(f.Common);
    EXPECT_EQ(f.Linked->DlgsCaptions()->Count(), 15);  // nothing copied while loading
    f.Linked->Loaded();
    EXPECT_EQ(ShownWith(*f.Linked->DlgsCaptions(), Char(c.linked)), CommonDlgs);
    EXPECT_EQ(ShownWith(*f.Linked->Locales(), Char(c.linked)), CommonLocales);
    // The common container keeps its own lines.
    EXPECT_EQ(ShownWith(*f.Common->DlgsCaptions(), Char(c.common)), CommonDlgs);
  }
}

// A reference resolved after both forms exist copies at once; the copies
// then live on their own.
TEST(LinkedContainer, ACommonContainerSetLaterIsCopiedAtOnceAndOutlived) {
  TLinkedForms f;
  SetLines(*f.Linked->Captions(), {u"Label1|About|Über|"});
  f.Linked->SetCommonContainer(f.Linked);  // itself: ignored
  EXPECT_EQ(f.Linked->CommonContainer(), nullptr);
  f.Linked->SetCommonContainer(f.Common);
  EXPECT_EQ(Shown(*f.Linked->DlgsCaptions()), CommonDlgs);
  EXPECT_EQ(Shown(*f.Linked->Locales()), CommonLocales);
  EXPECT_EQ(Shown(*f.Linked->Captions()), std::vector<String>{u"Label1|About|Über|"});  // its own

  SetLines(*f.Common->Locales(), {u"CurrencyString|£|€|"});  // not followed
  EXPECT_EQ(Shown(*f.Linked->Locales()), CommonLocales);
  f.MainForm.reset();
  EXPECT_EQ(f.Linked->CommonContainer(), nullptr);
  EXPECT_EQ(Shown(*f.Linked->DlgsCaptions()), CommonDlgs);
}

// Forms create it by class name; being the one container of its form is
// the container's rule (see container_test.cpp).
TEST(LinkedContainer, IsRegistered) {
  EXPECT_EQ(GetClass(u"TqkLangLinked"), TqkLangLinked::StaticClass());
}

}  // namespace
}  // namespace qk
