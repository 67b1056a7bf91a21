// The dispatcher's language files: every linked container from one file.
#include "form_fixture.h"
#include "runtime_fixture.h"

#include "langfiles/sharedqklfile.h"
#include "platform/core/published.h"
#include "runtime/langdispatcher.h"
#include "support/ansi_codepage_guard.h"
#include "support/tempdir.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

namespace qk {
namespace test {

class TfrmInvoice : public TForm {
  QK_CLASS(TfrmInvoice, TForm)
public:
  using TForm::TForm;
};
QK_IMPLEMENT_CLASS(TfrmInvoice)

}  // namespace test

namespace {

using test::SetLines;
using test::Shown;

// Each value is closed by ~!@#, the last one too, so Sum~!@#Summe~!@# is two languages and loads
// as Label1|Sum|Summe|.
const std::string kTwoForms =
    "[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=German\r\n"
    "[Captions]\r\nTfrmOrders.Button1=OK~!@#Jawohl~!@#\r\nTfrmInvoice.Label1=Sum~!@#Summe~!@#\r\n"
    "[Strings]\r\nTfrmInvoice.IDS_1=Hi~!@#Hallo~!@#\r\n";

class DispatcherFilesTest : public testing::Test {
protected:
  DispatcherFilesTest() : Invoice(std::make_unique<test::TfrmInvoice>(nullptr)) {
    // The form owns its container, so InvoiceLang is a plain pointer that dies with Invoice and is
    // not deleted here.
    InvoiceLang = new TqkLang(Invoice.get());
    (new TLabel(Invoice.get()))->SetName(u"Label1");
    // Orders links before Invoice; the tests below rely on this order.
    Orders.Lang->SetLangDispatcher(&Dispatcher);
    InvoiceLang->SetLangDispatcher(&Dispatcher);
  }
  // Writes to the same app.qkl on each call, so a second call in one test replaces the first file.
  String File(const std::string& bytes) {
    test::WriteFile(Dir.Path("app.qkl"), bytes);
    return Dir.FileName("app.qkl");
  }

  test::TempDir Dir;
  test::TOrdersForm Orders;
  std::unique_ptr<test::TfrmInvoice> Invoice;
  TqkLang* InvoiceLang;
  // Declared last and so destroyed first: it detaches both containers while their forms still
  // exist.
  TqkLangDispatcher Dispatcher{nullptr};
};

TEST_F(DispatcherFilesTest, LoadAllFromFileLoadsEveryContainerFromOneParse) {
  SetLines(*InvoiceLang->Captions(), {u"Label1|old|"});
  Dispatcher.LoadAllFromFile(File(kTwoForms));
  EXPECT_EQ(Shown(*Orders.Lang->Captions()), std::vector<String>{u"Button1|OK|Jawohl|"});
  EXPECT_EQ(Shown(*InvoiceLang->Captions()), std::vector<String>{u"Label1|Sum|Summe|"});
  EXPECT_EQ(InvoiceLang->GetTextOrDefault(u"IDS_1"), u"Hi");
  EXPECT_EQ(Dispatcher.LangNames()->CommaText(), u"English,German");
  EXPECT_EQ(Dispatcher.NumOfLanguages(), 2);
  // The parsed file is shared between the containers only during the load and is gone once it
  // returns.
  EXPECT_EQ(SharedQklFile(), nullptr);
}

// An ANSI file whose character sets only the second container has: the
// first borrows them, so every container's CharSets are read before any
// container's texts are decoded.
TEST_F(DispatcherFilesTest, LoadAllFromFileDecodesWithTheCharacterSetsOfContainersLinkedLater) {
  // Fixes the ANSI code page, so the bytes decode alike whatever the machine's own setting is.
  test::AnsiCodePageGuard codePage(1252);
  // The German literal is split after \xD6 because the hex escape would otherwise take in the
  // letters ff that follow.
  Dispatcher.LoadAllFromFile(File(
      "[Captions]\r\nTfrmOrders.Button1=Open~!@#\xD6" "ffnen~!@#\xCE\xF2\xEA\xF0\xFB\xF2\xFC~!@#\r\n"
      "[CharSets]\r\nTfrmInvoice.TfrmInvoice=DEFAULT_CHARSET~!@#ANSI_CHARSET~!@#RUSSIAN_CHARSET~!@#\r\n"
      "[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=German\r\nLanguage_3=Russian\r\n"));
  EXPECT_EQ(Shown(*Orders.Lang->Captions()), std::vector<String>{u"Button1|Open|Öffnen|Открыть|"});
}

TEST_F(DispatcherFilesTest, AFailedLoadEmptiesTheSharedFile) {
  EXPECT_TRUE(test::MessageRaisedBy([&] { Dispatcher.LoadAllFromFile(Dir.FileName("missing.qkl")); })
                  .starts_with(u"Cannot open file"));
  EXPECT_EQ(SharedQklFile(), nullptr);
}

TEST_F(DispatcherFilesTest, AContainerLinkingWhileFileNameNamesAFileIsLoadedFromIt) {
  Dispatcher.SetFileName(File(kTwoForms));
  // Both containers linked before a file name was set, so the loading step is called by hand here.
  EXPECT_TRUE(Dispatcher.LoadOnLinking(InvoiceLang));
  EXPECT_EQ(Shown(*InvoiceLang->Captions()), std::vector<String>{u"Label1|Sum|Summe|"});
  EXPECT_EQ(Dispatcher.LangNames()->CommaText(), u"English,German");
  EXPECT_EQ(Dispatcher.NumOfLanguages(), 2);

  Dispatcher.SetFileName(Dir.FileName("missing.qkl"));
  SetLines(*Orders.Lang->Captions(), {u"Button1|mine|"});
  // A missing file gives false here, where LoadAllFromFile raises, and the container keeps its
  // lines.
  EXPECT_FALSE(Dispatcher.LoadOnLinking(Orders.Lang));
  EXPECT_EQ(Shown(*Orders.Lang->Captions()), std::vector<String>{u"Button1|mine|"});
}

TEST_F(DispatcherFilesTest, SaveAllToFileWritesEveryContainerIntoOneFile) {
  SetLines(*Orders.Lang->Captions(), {u"Button1|OK|"});
  SetLines(*InvoiceLang->Captions(), {u"Label1|Sum|"});
  // The file exists before the save, with a section no container knows, to show that saving keeps
  // foreign sections.
  const String file = File("[Custom]\r\nk=v\r\n");
  Dispatcher.SaveAllToFile(file, u"~!@#");
  const std::string saved = test::ReadFile(Dir.Path("app.qkl"));
  // Invoice comes first although Orders linked first, so the entries do not follow linking order.
  EXPECT_NE(saved.find("[Captions]\r\nTfrmInvoice.Label1=Sum~!@#\r\nTfrmOrders.Button1=OK~!@#\r\n"), std::string::npos);
  EXPECT_NE(saved.find("[Custom]\r\nk=v\r\n"), std::string::npos);
}

}  // namespace
}  // namespace qk
