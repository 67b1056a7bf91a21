// qklang extract-ui run as a user would: Designer forms into the translators'
// file, again after the form changed, with the translations made in between.
#include "support/run_program.h"
#include "support/tempdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace qk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Extracts the texts of Qt Designer forms with the built qklang and checks the file the
// translators get. Form makes the XML of a small dialog; Extract writes it, runs the command over
// it and returns the resulting file, in which the tests look for entries. Since the output stays
// in the fixture's directory, a test can put an earlier file there first and see what a new
// extraction keeps. A refused run must leave the output as it was, or absent.
TRun QkLang(const std::string& arguments) { return RunProgram(QKLANG_PATH, arguments); }

// buttonText and more go into the XML unescaped, so they must be valid UTF-8 markup; more is
// placed as a further item behind the button.
std::string Form(const std::string& buttonText, const std::string& more = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<ui version=\"4.0\">\n <class>OrderDialog</class>\n"
         " <widget class=\"QDialog\" name=\"OrderDialog\">\n"
         "  <property name=\"windowTitle\"><string>Order</string></property>\n"
         "  <layout class=\"QVBoxLayout\" name=\"layout\">\n"
         "   <item><widget class=\"QPushButton\" name=\"okButton\">\n"
         "    <property name=\"text\"><string>" + buttonText + "</string></property>\n"
         "    <property name=\"toolTip\"><string notr=\"true\">debug only</string></property>\n"
         "   </widget></item>\n" + more +
         "  </layout>\n </widget>\n</ui>\n";
}

class ExtractUiTest : public testing::Test {
protected:
  // Reads and writes the same texts.qkl on each call, so entries already in it take part in the
  // run.
  std::string Extract(const std::string& form, const std::string& options = "") {
    WriteFile(Dir.Path("order.ui"), form);
    const TRun run = QkLang("extract-ui '" + Dir.Path("order.ui").string() + "' -o '" + Dir.Path("texts.qkl").string() +
                            "' " + options);
    EXPECT_EQ(run.Status, 0) << run.Output;
    return ReadFile(Dir.Path("texts.qkl"));
  }
  TempDir Dir;
};

TEST_F(ExtractUiTest, WritesTheFormsTextsUnderItsClassInUtf8) {
  // The literal is split because "be" are hex digits, which the escape \x9C would otherwise
  // swallow.
  const std::string file = Extract(Form("\xC3\x9C" "bernehmen"));
  EXPECT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_THAT(file, HasSubstr("IsUTF8File=1"));
  // The dialog's own title is filed under its object name, which is here the same as the class.
  EXPECT_THAT(file, HasSubstr("OrderDialog.OrderDialog=Order~!@#\r\n"));
  EXPECT_THAT(file, HasSubstr("OrderDialog.okButton=\xC3\x9C" "bernehmen~!@#\r\n"));
  // notr="true" marks a string as not meant for translation.
  EXPECT_THAT(file, Not(HasSubstr("debug only")));
}

TEST_F(ExtractUiTest, AFormExtractedAgainKeepsTheTranslationsAndTheFilesOtherForms) {
  WriteFile(Dir.Path("texts.qkl"),
            "\xEF\xBB\xBF\r\n[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=Deutsch\r\n"
            "[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=1\r\n"
            "[Captions]\r\nOrderDialog.OrderDialog=Order~!@#Bestellung~!@#\r\n"
            "OrderDialog.okButton=OK~!@#Jawohl~!@#\r\nOtherWindow.label=Name~!@#Name~!@#\r\n");
  const std::string file = Extract(Form("Accept", "   <item><widget class=\"QLabel\" name=\"hint\">\n"
                                                  "    <property name=\"text\"><string>New</string></property>\n"
                                                  "   </widget></item>\n"));
  // The form's text of an entry is language 1; its translation stays.
  EXPECT_THAT(file, HasSubstr("OrderDialog.okButton=Accept~!@#Jawohl~!@#\r\n"));
  EXPECT_THAT(file, HasSubstr("OrderDialog.OrderDialog=Order~!@#Bestellung~!@#\r\n"));
  // The file has two languages, so a new entry gets an empty second text.
  EXPECT_THAT(file, HasSubstr("OrderDialog.hint=New~!@#~!@#\r\n"));
  EXPECT_THAT(file, HasSubstr("OtherWindow.label=Name~!@#Name~!@#\r\n"));
  EXPECT_THAT(file, HasSubstr("Language_2=Deutsch"));
}

TEST_F(ExtractUiTest, ABrokenFormIsReportedAndTheFileStaysAsItWas) {
  WriteFile(Dir.Path("texts.qkl"), "[Captions]\r\nOther.label=x~!@#\r\n");
  // A document cut short, a form without a widget and one that declares an entity.
  for (const std::string& form : {std::string("<ui><widget class=\"QDialog\""), std::string("<ui><class>X</class></ui>"),
                                  std::string("<!DOCTYPE ui [<!ENTITY a \"aaaa\">]><ui/>")}) {
    WriteFile(Dir.Path("bad.ui"), form);
    const TRun run = QkLang("extract-ui '" + Dir.Path("bad.ui").string() + "' -o '" + Dir.Path("texts.qkl").string() + "'");
    EXPECT_EQ(run.Status, 1) << form;
    EXPECT_THAT(run.Output, HasSubstr("bad.ui: ")) << form;
    EXPECT_EQ(ReadFile(Dir.Path("texts.qkl")), "[Captions]\r\nOther.label=x~!@#\r\n");
  }
}

// An ANSI file would hold '?' for the Cyrillic text: nothing is written.
TEST_F(ExtractUiTest, AnAnsiFileThatCannotHoldATextIsNotWritten) {
  WriteFile(Dir.Path("order.ui"), Form("\xD0\x9E\xD0\x9A"));
  const std::string texts = Dir.Path("texts.qkl").string();
  const TRun run = QkLang("extract-ui '" + Dir.Path("order.ui").string() + "' -o '" + texts + "' --ansi");
  EXPECT_EQ(run.Status, 1);
  EXPECT_THAT(run.Output, HasSubstr(texts + ": an ANSI file cannot hold the text of Captions OrderDialog.okButton in "
                                            "language 1"));
  EXPECT_FALSE(std::filesystem::exists(texts));
  // Ü exists in the ANSI code page, as the single byte DC, so the same option succeeds here.
  EXPECT_THAT(Extract(Form("\xC3\x9C" "bernehmen"), "--ansi"), HasSubstr("OrderDialog.okButton=\xDC" "bernehmen~!@#"));
}

TEST_F(ExtractUiTest, NeedsAFormAndAnOutput) {
  EXPECT_EQ(QkLang("extract-ui -o x.qkl").Status, 2);
  EXPECT_EQ(QkLang("extract-ui a.ui").Status, 2);
}

}  // namespace
}  // namespace qk::test
