// The main window's translations: the checked-in form resource is what its
// table of texts makes of it, and a table that disagrees with the form is
// refused with what is wrong.
#include "app/formtranslations.h"
#include "platform/core/exceptions.h"
#include "platform/core/utf.h"
#include "support/tempdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qk::test {
namespace {

using ::testing::HasSubstr;

String AppFile(const char* name) { return Utf8ToString(ReadFile(std::string(QK_APP_SOURCE_DIR) + "/" + name)); }

TEST(MainFormTranslations, CheckedInFormIsWhatItsTableMakes) {
  const String form = AppFile("RecoverStrsMain.form");
  // Run qkappforms src/app/RecoverStrsMain.form src/app/RecoverStrsMain.texts when this fails.
  EXPECT_EQ(StringToUtf8(TranslatedMainFormText(form, AppFile("RecoverStrsMain.texts"))), StringToUtf8(form));
}

// The table with one line replaced (or dropped, for an empty replacement).
String TableWith(const String& table, StringView line, StringView replacement) {
  String changed = table;
  const auto at = changed.find(line);
  EXPECT_NE(at, String::npos) << StringToUtf8(line);
  changed.replace(at, line.size() + 1, replacement.empty() ? String() : String(replacement) + u"\n");
  return changed;
}

TEST(MainFormTranslations, TableThatDisagreesWithTheFormIsRefused) {
  const String form = AppFile("RecoverStrsMain.form");
  const String table = AppFile("RecoverStrsMain.texts");
  const String process = u"Captions\tbtProcess\tProcess\tVerarbeiten\tОбработать";
  struct Case {
    String Replacement;
    const char* Message;
  } cases[] = {
      {u"", "lacks Captions\tbtProcess\tProcess"},
      {u"Captions\tbtProcess\tRun\tVerarbeiten\tОбработать", "btProcess is \"Process\", the table's \"Run\""},
      {process + u"\nCaptions\tbtGone\tGone\tWeg\tНет", "The form has no Captions btGone"},
      {u"Captions\tbtProcess\tProcess", "fields instead of 5"},
      {process + u"\nNoSuchList\tx\ta\tb\tc", "no list NoSuchList"},
  };
  for (const auto& c : cases) {
    try {
      TranslatedMainFormText(form, TableWith(table, process, c.Replacement));
      ADD_FAILURE() << "accepted: " << c.Message;
    } catch (const EConvertError& e) {
      EXPECT_THAT(StringToUtf8(e.Message()), HasSubstr(c.Message));
    }
  }
  // Every dialog caption of the catalogue is needed.
  EXPECT_THROW(TranslatedMainFormText(form, TableWith(table, u"DlgsCaptions\tFind\tFind\tSuchen\tПоиск", u"")),
               EConvertError);
}

}  // namespace
}  // namespace qk::test
