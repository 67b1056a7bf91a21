// The localized open and save dialogs: which catalogue caption each label
// shows, the link to the container, and the dialogs on a form stream.
#include "dialogs/qkfiledialogs.h"

#include "dialogs_fixture.h"
#include "platform/streams/formresources.h"
#include "runtime/dlgcaptions.h"

namespace qk::test {
namespace {

using Labels = std::map<TFileDialogLabel, String>;
using enum TFileDialogLabel;

class FileDialogCaptions : public LocalizedDialogTest {
protected:
  void SetUp() override {
    LocalizedDialogTest::SetUp();
    // Linking completes the catalogue; German for all but "File name:".
    Open->SetqkLang(Lang);
    // These texts can be replaced only after the link above, because an unlinked container's list
    // holds just the message dialog keys.
    Translate(u"Look in:", u"Suchen &in:");
    Translate(u"Save in:", u"Speichern &in:");
    Translate(u"Files of type:", u"Datei&typ:");
    Translate(u"Save as type:", u"Speichern &als:");
    Translate(u"Open", u"Ö&ffnen");
    Translate(u"Save", u"&Speichern");
    Translate(u"Cancel", u"Abbrechen");
  }

  // Initialized when the fixture is constructed, which GoogleTest does before calling SetUp, so
  // SetUp can already link it.
  TqkOpenDialog* Open = Make<TqkOpenDialog>(&Form, u"odSourceFile");
};

// The same label takes a different key in each kind of dialog: LookIn shows "Look in:" or "Save
// in:", FileType shows "Files of type:" or "Save as type:", and Accept shows "Open" or "Save".
// FileName and Reject share one key. "File name:" has no German text here, so both dialogs show
// the English "File &name:".
TEST_F(FileDialogCaptions, EachLabelShowsItsCatalogueCaptionInTheActiveLanguage) {
  struct Case {
    const char* Title;
    TOpenDialog* Dialog;
    Labels Expected;
  };
  auto* save = Make<TqkSaveDialog>(&Form, u"sdQKLFile");
  save->SetqkLang(Lang);
  const Case cases[] = {
      {"open", Open,
       {{LookIn, u"Suchen &in:"}, {FileName, u"File &name:"}, {FileType, u"Datei&typ:"},
        {Accept, u"Ö&ffnen"}, {Reject, u"Abbrechen"}}},
      {"save", save,
       {{LookIn, u"Speichern &in:"}, {FileName, u"File &name:"}, {FileType, u"Speichern &als:"},
        {Accept, u"&Speichern"}, {Reject, u"Abbrechen"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    // Both dialogs write to the same record, so labels left by the open dialog could otherwise
    // hide one that the save dialog failed to set.
    WidgetSet.FileDialog.Labels.clear();
    EXPECT_FALSE(c.Dialog->Execute());
    EXPECT_EQ(WidgetSet.FileDialog.Labels, c.Expected) << "language 1 stands in for a missing German text";
  }
}

TEST_F(FileDialogCaptions, TheCaptionsAreOnTheLabelsBeforeOnShowAndFollowTheActiveLanguage) {
  Labels seenOnShow;
  Open->OnShow = [&](TObject* sender) {
    EXPECT_EQ(sender, Open);
    seenOnShow = WidgetSet.FileDialog.Labels;
  };
  Open->Execute();
  EXPECT_EQ(seenOnShow[Accept], u"Ö&ffnen");
  // Language 1 is English. The change comes between two showings of the same dialog, so captions
  // must be looked up at each Execute and not once when the link is made.
  Lang->SetActiveLanguage(1);
  Open->Execute();
  EXPECT_EQ(seenOnShow[Accept], u"&Open");
  EXPECT_EQ(seenOnShow[LookIn], u"Look &in:");
}

TEST_F(FileDialogCaptions, AMissingKeyLeavesTheLabelAloneEvenWhenTheContainerRaises) {
  Forget(u"Open");
  Forget(u"Look in:");
  // With this on, looking up a missing key raises an error in the message dialogs. Here the dialog
  // must still run and leave just those two labels unset.
  Lang->SetDoRaiseExceptions(true);
  EXPECT_FALSE(Open->Execute());
  EXPECT_EQ(WidgetSet.FileDialog.Labels,
            (Labels{{FileName, u"File &name:"}, {FileType, u"Datei&typ:"}, {Reject, u"Abbrechen"}}));
  EXPECT_TRUE(Lang->DoRaiseExceptions()) << "the container's setting is back";
}

TEST_F(FileDialogCaptions, WithoutAContainerTheDialogKeepsItsOwnTextsAndStillShows) {
  // SetUp has linked the dialog and translated its captions, so an empty label map below shows
  // that nothing of the old link is left.
  Open->SetqkLang(nullptr);
  int shown = 0;
  Open->OnShow = [&](TObject*) { ++shown; };
  // Makes the simulated user accept, so Execute returns true here, unlike in the other tests.
  WidgetSet.Chooses = true;
  EXPECT_TRUE(Open->Execute());
  EXPECT_TRUE(WidgetSet.FileDialog.Labels.empty());
  EXPECT_EQ(shown, 1);
}

// Uses the base fixture because FileDialogCaptions links in its SetUp, and this test has to see
// the short list before the first link.
TEST_F(LocalizedDialogTest, LinkingAContainerCompletesItsCatalogueAndItsRemovalClearsTheLink) {
  TForm otherForm(nullptr);  // one container a form
  auto* other = Make<TqkLang>(&otherForm, u"qkLang1");
  auto* open = Make<TqkOpenDialog>(&Form, u"odSourceFile");
  auto* save = Make<TqkSaveDialog>(&Form, u"sdQKLFile");
  ASSERT_EQ(Lang->DlgsCaptions()->Count(), MessageDlgCaptionCount);
  open->SetqkLang(Lang);
  EXPECT_TRUE(Lang->NeedAllDlgs());
  EXPECT_EQ(Lang->DlgsCaptions()->Count(), DlgCaptionCount);
  save->SetqkLang(other);
  EXPECT_TRUE(other->NeedAllDlgs());
  // Relinked, the dialog no longer hears of the container it left.
  open->SetqkLang(other);
  // After this, open must still point to other, which shows that relinking ended the notifications
  // from the old container. Deleting other then clears both dialogs' links, so neither keeps a
  // dangling pointer. Lang must not be used from here on.
  delete Lang;
  EXPECT_EQ(open->qkLang(), other);
  delete other;
  EXPECT_EQ(open->qkLang(), nullptr);
  EXPECT_EQ(save->qkLang(), nullptr);
  EXPECT_FALSE(open->Execute());
}

// The class name has to match both the name registered for the stream and the class named in the
// stream's first line.
class TfrmWithDialogs : public TForm {
  QK_CLASS(TfrmWithDialogs, TForm)
public:
  using TForm::TForm;
};
QK_IMPLEMENT_CLASS(TfrmWithDialogs)

TEST_F(LocalizedDialogTest, AFormStreamCreatesTheDialogsAndLinksThemToItsContainer) {
  // Both dialogs stand before qkLang1 in the stream, so their qkLang property names a component
  // that does not exist yet. The link can be made only once the container has been read.
  RegisterFormResource(u"TfrmWithDialogs",
                       "object frmWithDialogs: TfrmWithDialogs\n"
                       "  object odSourceFile: TqkOpenDialog\n"
                       "    qkLang = qkLang1\n"
                       "    Filter = 'Delphi files|*.pas;*.dpr|C++ files|*.cpp'\n"
                       "    FilterIndex = 2\n"
                       "    Title = 'Select source file...'\n"
                       "  end\n"
                       "  object sdQKLFile: TqkSaveDialog\n"
                       "    DefaultExt = 'qkl'\n"
                       "    qkLang = qkLang1\n"
                       "    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]\n"
                       "  end\n"
                       "  object qkLang1: TqkLang\n"
                       "    NumOfLanguages = 2\n"
                       "  end\n"
                       "end\n");
  TfrmWithDialogs form(nullptr);
  form.AfterConstruction();
  auto* lang = dynamic_cast<TqkLang*>(form.FindComponent(u"qkLang1"));
  auto* open = dynamic_cast<TqkOpenDialog*>(form.FindComponent(u"odSourceFile"));
  auto* save = dynamic_cast<TqkSaveDialog*>(form.FindComponent(u"sdQKLFile"));
  // The casts give null for a missing component and for one of the wrong class, so this check
  // covers both before the pointers are used.
  ASSERT_TRUE(lang && open && save);
  EXPECT_EQ(open->qkLang(), lang);
  EXPECT_EQ(save->qkLang(), lang);
  EXPECT_EQ(open->FilterIndex(), 2);
  EXPECT_EQ(open->Title(), u"Select source file...");
  EXPECT_EQ(save->DefaultExt(), u"qkl");
  EXPECT_TRUE(save->Options().Contains(ofOverwritePrompt));
  // The stream never sets NeedAllDlgs, so the full count comes from the links, just as when they
  // are made in code.
  EXPECT_EQ(lang->DlgsCaptions()->Count(), DlgCaptionCount) << "completed once the form was read";
  // The registration is not tied to the form's lifetime, so it is removed by name to keep it from
  // later tests.
  UnregisterFormResource(u"TfrmWithDialogs");
}

}  // namespace
}  // namespace qk::test
