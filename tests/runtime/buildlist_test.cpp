#include "platform/core/collection.h"
#include "platform/core/published.h"
#include "platform/core/utf.h"
#include "platform/forms/actnlist.h"
#include "platform/forms/forms.h"
#include "platform/forms/listctrls.h"
#include "platform/forms/menus.h"
#include "platform/forms/stdctrls.h"
#include "runtime/extended.h"
#include "runtime/langdispatcher.h"
#include "runtime_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace qk::test {

// A column of a report: a caption, a string list and a nested header.
class TReportHeader : public TPersistent {
  QK_CLASS(TReportHeader, TPersistent)
public:
  String Title;
  String Note;
};

class TReportColumn : public TCollectionItem {
  QK_CLASS(TReportColumn, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* value) { FLines->Assign(value); }
  TReportHeader* Header() const { return FHeader.get(); }
  TComponent* Link = nullptr;  // a component of the form: not collected here
  String Caption;
  int Width = 64;

private:
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
  std::unique_ptr<TReportHeader> FHeader = std::make_unique<TReportHeader>();
};

// Settings kept in a "Properties" object, as some component sets do.
class TReportSettings : public TPersistent {
  QK_CLASS(TReportSettings, TPersistent)
public:
  TCollection* Groups() const { return FGroups.get(); }
  TStrings* Footer() const { return FFooter.get(); }
  String Title;

private:
  std::unique_ptr<TCollection> FGroups = std::make_unique<TCollection>(TReportColumn::StaticClass());
  std::unique_ptr<TStringList> FFooter = std::make_unique<TStringList>();
};

class TReport : public TComponent {
  QK_CLASS(TReport, TComponent)
public:
  using TComponent::TComponent;
  TCollection* Columns() const { return FColumns.get(); }
  TReportSettings* Properties() const { return FProperties.get(); }
  TReportColumn* Column(int i) const { return static_cast<TReportColumn*>(FColumns->Items(i)); }
  // Reading it fails: the collecting of string lists ends there.
  TStrings* Broken() const {
    if (FailBroken) throw EConvertError(u"unreadable");
    return nullptr;
  }
  bool FailBroken = false;

private:
  std::unique_ptr<TCollection> FColumns = std::make_unique<TCollection>(TReportColumn::StaticClass());
  std::unique_ptr<TReportSettings> FProperties = std::make_unique<TReportSettings>();
};

class TfrmBuild : public TForm {
  QK_CLASS(TfrmBuild, TForm)
public:
  using TForm::TForm;
};

QK_IMPLEMENT_CLASS(TReportHeader, Prop(u"Title", &TReportHeader::Title), Prop(u"Note", &TReportHeader::Note))
QK_IMPLEMENT_CLASS(TReportColumn, Prop(u"Caption", &TReportColumn::Caption),
                   Prop(u"Width", &TReportColumn::Width),
                   Prop(u"Lines", &TReportColumn::Lines, &TReportColumn::SetLines),
                   Prop(u"Header", &TReportColumn::Header, nullptr), Prop(u"Link", &TReportColumn::Link))
QK_IMPLEMENT_CLASS(TReportSettings, Prop(u"Title", &TReportSettings::Title),
                   Prop(u"Groups", &TReportSettings::Groups, nullptr),
                   Prop(u"Footer", &TReportSettings::Footer, nullptr))
QK_IMPLEMENT_CLASS(TReport, Prop(u"Columns", &TReport::Columns, nullptr),
                   Prop(u"Properties", &TReport::Properties, nullptr), Prop(u"Broken", &TReport::Broken, nullptr))
QK_IMPLEMENT_CLASS(TfrmBuild)

namespace {

// Form "frmBuild" (class TfrmBuild, caption "Orders", hint "Order entry",
// font "Segoe UI") with a two-language container and one component of every
// kind the lists hold.
struct TBuildForm {
  TBuildForm() : Form(std::make_unique<TfrmBuild>(nullptr)) {
    Form->SetName(u"frmBuild");
    Form->SetCaption(u"Orders");
    Form->SetHint(u"Order entry");
    Form->Font()->SetName(u"Segoe UI");
    Lang = Make<TqkLang>(Form.get(), u"qkLang1");
    Lang->SetNumOfLanguages(2);
    lblName = Make<TLabel>(Form.get(), u"lblName");
    lblName->SetCaption(u"Name:");
    edName = Make<TEdit>(Form.get(), u"edName");
    edName->SetText(u"Smith");
    edName->SetHint(u"Your name");
    memNotes = Make<TMemo>(Form.get(), u"memNotes");
    memNotes->Lines()->SetCommaText(u"first,\"second line\"");
    lbColors = Make<TListBox>(Form.get(), u"lbColors");
    lbColors->Items()->SetCommaText(u"Red,Green");
    cbSize = Make<TComboBox>(Form.get(), u"cbSize");
    cbSize->Items()->SetCommaText(u"S,M");
    cbSize->SetText(u"S");
    btnOK = Make<TButton>(Form.get(), u"btnOK");
    btnOK->SetCaption(u"OK");
    btnOK->Font()->SetName(u"Arial");  // a font of its own
    btnOK->Font()->SetCharset(RUSSIAN_CHARSET);
    mnuFile = Make<TMenuItem>(Form.get(), u"mnuFile");
    mnuFile->SetCaption(u"&File");
    mnuSep = Make<TMenuItem>(Form.get(), u"mnuSep");
    mnuSep->SetCaption(u"-");
    actSave = Make<TAction>(Form.get(), u"actSave");
    actSave->SetCaption(u"Save");
    actSave->SetHint(u"Save the order");
    btnSave = Make<TButton>(Form.get(), u"btnSave");
    btnSave->SetAction(actSave);  // caption and hint from the action
    rpt = Make<TReport>(Form.get(), u"rpt");
    rpt->Columns()->Add();
    rpt->Column(0)->Caption = u"Qty";
    rpt->Column(0)->Lines()->SetCommaText(u"a,b");
    rpt->Column(0)->Header()->Title = u"Quantity";
    rpt->Column(0)->Link = btnOK;
    rpt->Properties()->Title = u"Report";
    rpt->Properties()->Footer()->Add(u"Page");
    static_cast<TReportColumn*>(rpt->Properties()->Groups()->Add())->Caption = u"Group";
  }
  std::unique_ptr<TfrmBuild> Form;
  TqkLang* Lang;
  TLabel* lblName;
  TEdit* edName;
  TMemo* memNotes;
  TListBox* lbColors;
  TComboBox* cbSize;
  TButton* btnOK;
  TMenuItem* mnuFile;
  TMenuItem* mnuSep;
  TAction* actSave;
  TButton* btnSave;
  TReport* rpt;
};

using TLines = std::vector<String>;

struct TListCase {
  const char* Name;
  TStrings* (TqkCustomLang::*List)() const;
  TLines Lines;
};

TEST(BuildList, CollectsEveryKindIntoItsListWithItsKeys) {
  TBuildForm f;
  f.Lang->BuildList();
  const TListCase cases[] = {
      // The owner's line leads under its class name; no separator, and no
      // button whose caption its action supplies.
      {"Captions",
       &TqkCustomLang::Captions,
       {u"TfrmBuild|Orders||", u"lblName|Name:||", u"btnOK|OK||", u"mnuFile|&File||", u"actSave|Save||"}},
      // Empty hints are skipped (AutoSkipEmpties is on).
      {"Hints", &TqkCustomLang::Hints, {u"TfrmBuild|Order entry||", u"edName|Your name||", u"actSave|Save the order||"}},
      {"DisplayLabels", &TqkCustomLang::DisplayLabels, {}},
      // Controls that take their parent's font have no entry.
      {"Fonts", &TqkCustomLang::Fonts, {u"TfrmBuild|Segoe UI||", u"btnOK|Arial||"}},
      {"CharSets", &TqkCustomLang::CharSets, {u"TfrmBuild|DEFAULT_CHARSET||", u"btnOK|RUSSIAN_CHARSET||"}},
      {"MultiLines",
       &TqkCustomLang::MultiLines,
       {u"memNotes.Lines|first,\"second line\"||", u"lbColors.Items|Red,Green||", u"cbSize.Items|S,M||",
        u"rpt.Properties.Footer|Page||"}},
      {"OtherStrings",
       &TqkCustomLang::OtherStrings,
       {u"edName.Text|Smith||", u"cbSize.Text|S||", u"rpt.Properties.Title|Report||"}},
      // Item strings, an item's string list as text, a nested object's
      // strings; the item's link to a component of the form is not followed.
      {"Collections",
       &TqkCustomLang::Collections,
       {u"rpt.Columns[0].Caption|Qty||", u"rpt.Columns[0].Lines|a\r\nb\r\n||",
        u"rpt.Columns[0].Header.Title|Quantity||", u"rpt.Properties.Groups[0].Caption|Group||"}},
  };
  for (const TListCase& c : cases) EXPECT_EQ(Shown(*(f.Lang->*c.List)()), c.Lines) << c.Name;
  EXPECT_EQ(f.Lang->FTmpStrings, nullptr);  // the held entries are gone with the build
}

TEST(BuildList, WithoutAutoSkipEmptiesEmptyTextsGetEntriesToo) {
  TBuildForm f;
  f.Lang->SetAutoSkipEmpties(false);
  f.Lang->BuildList();
  const TLines hints = Shown(*f.Lang->Hints());
  EXPECT_NE(std::find(hints.begin(), hints.end(), u"lblName|||"), hints.end());
  const TLines items = Shown(*f.Lang->Collections());
  EXPECT_NE(std::find(items.begin(), items.end(), u"rpt.Columns[0].Header.Note|||"), items.end());
}

TEST(BuildList, KeepsTheTranslationsOfExistingEntries) {
  TBuildForm f;
  SetLines(*f.Lang->Captions(), {u"TfrmBuild|Orders|Bestellungen|", u"lblName|Name:|Name:|", u"btnOK|OK|Gut|"});
  SetLines(*f.Lang->OtherStrings(), {u"edName.Text|Smith|Schmidt|"});
  f.lblName->SetCaption(u"Full name:");  // changed at run time: the entry stays as it was
  f.Lang->BuildList();
  EXPECT_EQ(Shown(*f.Lang->Captions()),
            (TLines{u"TfrmBuild|Orders|Bestellungen|", u"lblName|Name:|Name:|", u"btnOK|OK|Gut|",
                    u"mnuFile|&File||", u"actSave|Save||"}));
  EXPECT_EQ(Shown(*f.Lang->OtherStrings()), (TLines{u"edName.Text|Smith|Schmidt|", u"cbSize.Text|S||",
                                                    u"rpt.Properties.Title|Report||"}));
  // A second build finds everything in place.
  const TLines before = Shown(*f.Lang->Captions());
  f.Lang->BuildList();
  EXPECT_EQ(Shown(*f.Lang->Captions()), before);
}

TEST(BuildList, OwnerCaptionHintAndFontFollowTheCurrentValues) {
  TBuildForm f;
  f.Lang->SetActiveLanguage(2);
  SetLines(*f.Lang->Captions(), {u"TfrmBuild|Orders|Bestellungen|"});
  SetLines(*f.Lang->Hints(), {u"TfrmBuild|Order entry|Auftrag|"});
  SetLines(*f.Lang->Fonts(), {u"TfrmBuild|Segoe UI|Segoe UI|"});
  f.Form->SetHint(u"Auftrag");  // as switched
  f.Form->SetCaption(u"Bestellungen (2)");
  f.Form->Font()->SetName(u"Tahoma");
  int notices = 0;
  f.Lang->OnDFMDataChangedEvent = [&](TObject*) { ++notices; };
  f.Lang->BuildList();
  EXPECT_EQ(Shown(*f.Lang->Captions())[0], u"TfrmBuild|Orders|Bestellungen (2)|");
  EXPECT_EQ(Shown(*f.Lang->Hints())[0], u"TfrmBuild|Order entry|Auftrag|");
  EXPECT_EQ(Shown(*f.Lang->Fonts())[0], u"TfrmBuild|Segoe UI|Tahoma|");
  EXPECT_EQ(notices, 2);  // the caption and the font; the hint was the same
}

struct TOwnerLineCase {
  const char* Name;
  const char16_t* LabelName;  // lblName's name in this case
  TLines Before;
  TLines After;  // the first lines after the build; the other components follow
};

TEST(BuildList, OwnerLineIsKeyedByClassNameAndLeadsItsList) {
  const TOwnerLineCase cases[] = {
      {"empty list", u"lblName", {}, {u"TfrmBuild|Orders||", u"lblName|Name:||"}},
      {"keyed by the form's Name", u"lblName", {u"frmBuild|Orders|Bestellungen|"},
       {u"TfrmBuild|Orders|Bestellungen|", u"lblName|Name:||"}},
      // The form's class was renamed: its old line is known by its text.
      {"old class name", u"lblName", {u"TOldForm|Orders|Bestellungen|"},
       {u"TfrmBuild|Orders|Bestellungen|", u"lblName|Name:||"}},
      {"a component line first", u"lblName", {u"lblName|Name:|Name:|"},
       {u"TfrmBuild|Orders||", u"lblName|Name:|Name:|"}},
      // Only the key tells the owner's line: a value that mentions the form,
      // or a component whose name starts like the form's, is no owner line.
      {"the form in a value", u"lblName", {u"lblName|frmBuild:|TfrmBuild|"},
       {u"TfrmBuild|Orders||", u"lblName|frmBuild:|TfrmBuild|"}},
      {"a longer name", u"frmBuild2", {u"frmBuild2|Name:|Name:|"}, {u"TfrmBuild|Orders||", u"frmBuild2|Name:|Name:|"}},
  };
  for (const TOwnerLineCase& c : cases) {
    TBuildForm f;
    f.lblName->SetName(c.LabelName);
    for (const String& line : c.Before) f.Lang->Captions()->Add(L(line));
    f.Lang->BuildList();
    TLines captions = Shown(*f.Lang->Captions());
    captions.resize(std::min(captions.size(), c.After.size()));
    EXPECT_EQ(captions, c.After) << c.Name;
  }
}

// Every line of every list, each list after a "--".
TLines AllLines(const TqkCustomLang& lang) {
  TLines lines;
  for (int kind = 0; kind < StringsTypeCount; ++kind)
    if (const TStrings* list = lang.GetPropListByType(TStringsType(kind))) {
      lines.push_back(u"--");
      for (const String& line : Shown(*list)) lines.push_back(line);
    }
  return lines;
}

// With AutoSkipEmpties a line without values is dropped by the cleaning of
// its list: an owner's line of that kind makes way for the owner's current
// one, so that a second build finds the lists as the first left them.
TEST(BuildList, AnOwnersLineWithoutValuesGivesWayToItsCurrentOne) {
  struct Case {
    const char* Name;
    TStringsType Kind;
    const char16_t* Before;
    const char16_t* After;
  };
  const Case cases[] = {
      {"character set keyed by the form's Name", stCharSets, u"frmBuild|||", u"TfrmBuild|DEFAULT_CHARSET||"},
      {"character set keyed by the class", stCharSets, u"TfrmBuild|||", u"TfrmBuild|DEFAULT_CHARSET||"},
      {"caption keyed by the form's Name", stCaptions, u"frmBuild|||", u"TfrmBuild|Orders||"},
      {"font with language 2 active", stFonts, u"TfrmBuild|||", u"TfrmBuild|Segoe UI|Segoe UI|"},
  };
  for (const Case& c : cases) {
    TBuildForm f;
    if (c.Kind == stFonts) f.Lang->SetActiveLanguage(2);
    SetLines(*f.Lang->GetPropListByType(c.Kind), {c.Before});
    f.Lang->BuildList();
    EXPECT_EQ(Shown(*f.Lang->GetPropListByType(c.Kind)).at(0), c.After) << c.Name;
    const TLines built = AllLines(*f.Lang);
    f.Lang->BuildList();
    EXPECT_EQ(AllLines(*f.Lang), built) << c.Name;
  }
}

// A component renamed without the rename notice: its old entries are held
// and come back under the new name, found by the current text.
TEST(BuildList, CarriesTranslationsToARenamedComponent) {
  TBuildForm f;
  f.Lang->SetNumOfLanguages(3);
  SetLines(*f.Lang->Captions(), {u"TfrmBuild|Orders|Bestellungen|Заказы|", u"btnOK|OK|Gut|Хорошо|"});
  SetLines(*f.Lang->Fonts(), {u"TfrmBuild|Segoe UI|||", u"btnOK|Arial|Arial|Arial|"});
  SetLines(*f.Lang->CharSets(), {u"TfrmBuild|DEFAULT_CHARSET|||", u"btnOK|ANSI_CHARSET||RUSSIAN_CHARSET|"});
  SetLines(*f.Lang->OtherStrings(), {u"edName.Text|Smith|Schmidt|Смит|"});
  f.btnOK->SetName(u"btnAccept");
  f.edName->SetName(u"edSurname");
  f.Lang->BuildList();
  const TLines captions = Shown(*f.Lang->Captions());
  EXPECT_EQ(captions[2], u"btnAccept|OK|Gut|Хорошо|");
  EXPECT_EQ(std::count_if(captions.begin(), captions.end(), [](const String& l) { return l.starts_with(u"btnOK|"); }),
            0);
  EXPECT_EQ(Shown(*f.Lang->Fonts()), (TLines{u"TfrmBuild|Segoe UI|||", u"btnAccept|Arial|Arial|Arial|"}));
  // The character set of every language comes along, an empty one as language 1's.
  EXPECT_EQ(Shown(*f.Lang->CharSets()),
            (TLines{u"TfrmBuild|DEFAULT_CHARSET|||", u"btnAccept|ANSI_CHARSET|ANSI_CHARSET|RUSSIAN_CHARSET|"}));
  EXPECT_EQ(Shown(*f.Lang->OtherStrings())[0], u"edSurname.Text|Smith|Schmidt|Смит|");
}

TEST(BuildList, RenamedComponentIsMatchedByTheActiveLanguagesText) {
  TBuildForm f;
  f.Lang->SetActiveLanguage(2);
  SetLines(*f.Lang->Captions(), {u"TfrmBuild|Orders|Bestellungen|", u"Old1|Cancel|Abbrechen|", u"Old2|OK|Gut|"});
  f.Form->SetCaption(u"Bestellungen");
  f.btnOK->SetCaption(u"Gut");  // the form shows language 2
  f.btnOK->SetName(u"btnAccept");
  f.Lang->BuildList();
  const TLines captions = Shown(*f.Lang->Captions());
  EXPECT_NE(std::find(captions.begin(), captions.end(), u"btnAccept|OK|Gut|"), captions.end());
  EXPECT_EQ(std::find(captions.begin(), captions.end(), u"Old1|Cancel|Abbrechen|"), captions.end())
      << "held entries nobody takes are dropped";
}

// An empty text tells nothing about which component a held entry was: a
// component without text takes over none, whatever AutoSkipEmpties says.
TEST(BuildList, AnEmptyTextTakesOverNoHeldEntry) {
  for (bool skip : {true, false}) {
    TBuildForm f;
    f.Lang->SetAutoSkipEmpties(skip);
    SetLines(*f.Lang->Hints(), {u"TfrmBuild|Order entry||", u"Gone||Weg|"});
    f.Lang->BuildList();
    const TLines hints = Shown(*f.Lang->Hints());
    EXPECT_EQ(std::find(hints.begin(), hints.end(), u"lblName||Weg|"), hints.end()) << skip;
    EXPECT_EQ(std::find(hints.begin(), hints.end(), u"lblName|||") != hints.end(), !skip) << skip;
  }
}

// A held font entry without character sets of its own: the renamed
// component gets its font's, as a new one would.
TEST(BuildList, RenamedComponentWithoutCharSetsTakesItsFontsOwn) {
  TBuildForm f;
  SetLines(*f.Lang->Fonts(), {u"TfrmBuild|Segoe UI||", u"btnOK|Arial|Arial|"});
  SetLines(*f.Lang->CharSets(), {u"TfrmBuild|DEFAULT_CHARSET||"});
  f.btnOK->SetName(u"btnAccept");
  f.Lang->BuildList();
  EXPECT_EQ(Shown(*f.Lang->Fonts()), (TLines{u"TfrmBuild|Segoe UI||", u"btnAccept|Arial|Arial|"}));
  EXPECT_EQ(Shown(*f.Lang->CharSets()), (TLines{u"TfrmBuild|DEFAULT_CHARSET||", u"btnAccept|RUSSIAN_CHARSET||"}));
}

struct TExclusionCase {
  const char* Name;
  std::function<void(TBuildForm&)> Setup;
  TStrings* (TqkCustomLang::*List)() const;
  String Key;             // no line of the list starts with it when built under the rule
  bool RemovesExisting;   // and a line built before the rule goes
};

bool HasKey(const TStrings& list, const String& key) {
  for (const String& line : Shown(list))
    if (line.starts_with(key + u'|')) return true;
  return false;
}

TEST(BuildList, LeavesExcludedPropertiesAndComponentsOut) {
  const auto smart = [](const char16_t* line) {
    return [line](TBuildForm& f) { f.Lang->SmartExcludeProps()->Add(line); };
  };
  const auto doNot = [](const char16_t* line) {
    return [line](TBuildForm& f) { f.Lang->DoNotTranslate()->Add(line); };
  };
  const auto excluded = [](const char16_t* line) {
    return [line](TBuildForm& f) { f.Lang->ExcludedProperties()->Add(line); };
  };
  const TExclusionCase cases[] = {
      {"component rule", smart(u"edName.Text"), &TqkCustomLang::OtherStrings, u"edName.Text", true},
      {"class rule", smart(u"!TComboBox.Text"), &TqkCustomLang::OtherStrings, u"cbSize.Text", true},
      {"property everywhere", excluded(u"Items"), &TqkCustomLang::MultiLines, u"lbColors.Items", true},
      {"a Properties path", excluded(u"Properties.Footer"), &TqkCustomLang::MultiLines, u"rpt.Properties.Footer",
       true},
      {"all of Properties", excluded(u"Properties"), &TqkCustomLang::OtherStrings, u"rpt.Properties.Title", true},
      {"an item's string", smart(u"rpt.Caption"), &TqkCustomLang::Collections, u"rpt.Columns[0].Caption", true},
      {"a collection", smart(u"rpt.Columns"), &TqkCustomLang::Collections, u"rpt.Columns[0].Caption", true},
      {"a nested item string", excluded(u"Title"), &TqkCustomLang::Collections, u"rpt.Columns[0].Header.Title",
       true},
      {"the owner's caption", smart(u"TfrmBuild.Caption"), &TqkCustomLang::Captions, u"TfrmBuild", true},
      {"the owner's font", smart(u"TfrmBuild.Font"), &TqkCustomLang::CharSets, u"TfrmBuild", true},
      {"a font of the parent", [](TBuildForm& f) { f.btnOK->SetParentFont(true); }, &TqkCustomLang::CharSets,
       u"btnOK", true},
      // Collecting skips these; the lines they had stay, so that taking the
      // rule back loses no translation.
      {"the owner", doNot(u"TfrmBuild"), &TqkCustomLang::Hints, u"TfrmBuild", false},
      {"a component", doNot(u"btnOK"), &TqkCustomLang::Fonts, u"btnOK", false},
      {"a class", doNot(u"!TMenuItem"), &TqkCustomLang::Captions, u"mnuFile", false},
      {"character sets", excluded(u"Charset"), &TqkCustomLang::CharSets, u"btnOK", false},
  };
  for (const TExclusionCase& c : cases) {
    TBuildForm before;
    before.Lang->BuildList();
    ASSERT_TRUE(HasKey(*(before.Lang->*c.List)(), c.Key)) << c.Name << ": collected without the rule";
    c.Setup(before);
    before.Lang->BuildList();
    EXPECT_EQ(HasKey(*(before.Lang->*c.List)(), c.Key), !c.RemovesExisting) << c.Name << ", built before";

    TBuildForm fresh;
    c.Setup(fresh);
    fresh.Lang->BuildList();
    EXPECT_FALSE(HasKey(*(fresh.Lang->*c.List)(), c.Key)) << c.Name;
  }
}

// Lists merged from files may hold a key twice; the first line is the one
// read, so removing an entry removes every line of it.
TEST(BuildList, RemovingAnEntryRemovesEveryLineOfItsKey) {
  TBuildForm f;
  SetLines(*f.Lang->Fonts(), {u"TfrmBuild|Segoe UI||", u"btnOK|Arial||", u"btnOK|Tahoma||"});
  SetLines(*f.Lang->CharSets(), {u"TfrmBuild|DEFAULT_CHARSET||", u"btnOK|ANSI_CHARSET||", u"btnOK|ANSI_CHARSET||"});
  f.btnOK->SetParentFont(true);
  f.Lang->BuildList();
  EXPECT_EQ(Shown(*f.Lang->Fonts()), TLines{u"TfrmBuild|Segoe UI||"});
  EXPECT_EQ(Shown(*f.Lang->CharSets()), TLines{u"TfrmBuild|DEFAULT_CHARSET||"});
}

TEST(BuildList, PurgesEntriesThatNoLongerMatchTheForm) {
  TBuildForm f;
  SetLines(*f.Lang->Hints(), {u"TfrmBuild|Order entry||", u"edName|Your name||", u"actSave|Save the order||"});
  SetLines(*f.Lang->Fonts(), {u"TfrmBuild|Segoe UI||", u"btnOK|Arial||", u"actSave|Arial||"});
  SetLines(*f.Lang->MultiLines(), {u"memNotes.Lines|a||", u"edName.Text|b||", u"memNotes.Font.Name|c||"});
  SetLines(*f.Lang->OtherStrings(), {u"edName.Text|Smith||", u"edName.Width|75||", u"TfrmBuild.Nothing|x||",
                                     u"TfrmBuild.Caption|y||", u"rpt.Properties.Title|Report||",
                                     u"rpt.Properties.Gone|z||", u"rpt.Columns.Caption|w||"});
  SetLines(*f.Lang->Collections(), {u"rpt.Columns[0].Caption|Qty||", u"rpt.Gone[0].Caption|x||",
                                    u"rpt.Properties.Groups[0].Caption|Group||", u"rpt.Properties.Nope[0].X|y||"});
  f.Lang->BuildList();
  // The action has no font: its entry goes whatever the cleanup left.
  EXPECT_EQ(Shown(*f.Lang->Fonts()), (TLines{u"TfrmBuild|Segoe UI||", u"btnOK|Arial||"}));
  // A string list is an object; a font's name is no string list.
  EXPECT_EQ(Shown(*f.Lang->MultiLines())[0], u"memNotes.Lines|a||");
  EXPECT_FALSE(HasKey(*f.Lang->MultiLines(), u"edName.Text"));
  EXPECT_FALSE(HasKey(*f.Lang->MultiLines(), u"memNotes.Font.Name"));
  // A property turned into a number, and properties the target lacks; the
  // owner's own string properties are its class name's.
  EXPECT_EQ(Shown(*f.Lang->OtherStrings()),
            (TLines{u"edName.Text|Smith||", u"TfrmBuild.Caption|y||", u"rpt.Properties.Title|Report||",
                    u"cbSize.Text|S||"}));
  EXPECT_EQ(Shown(*f.Lang->Collections()),
            (TLines{u"rpt.Columns[0].Caption|Qty||", u"rpt.Properties.Groups[0].Caption|Group||",
                    u"rpt.Columns[0].Lines|a\r\nb\r\n||", u"rpt.Columns[0].Header.Title|Quantity||"}));
}

TEST(BuildList, SyncsTheExtendedItemsWithTheForm) {
  TBuildForm f;
  f.Lang->SetActiveLanguage(2);
  TqkExtendedItems& items = *f.Lang->ExtendedTranslations();
  const auto add = [&](const char16_t* path, const char16_t* values) {
    TqkExtendedItem* item = items.Add();
    item->SetIdentifier(path);
    item->SetValues(L(values));
  };
  add(u"btnOK.Width", u"75|90|");
  add(u"gone.Width", u"1|2|");
  add(u"TfrmBuild.Caption", u"Orders|Bestellungen|");
  add(u"btnOK.Font.Name", u"|Tahoma|");
  f.btnOK->SetWidth(80);
  f.Lang->BuildList();
  ASSERT_EQ(items.Count(), 3);
  EXPECT_EQ(items.Items(0)->Values(), L(u"75|80|"));  // the current width as language 2's
  EXPECT_EQ(items.Items(1)->Values(), L(u"Orders|Orders|"));
  EXPECT_EQ(items.Items(2)->Values(), L(u"|Arial|"));
}

struct TTriggerCase {
  const char* Name;
  std::function<void(TqkCustomLang&)> Assign;
};

TEST(BuildList, ExclusionWritersAndAutoSkipEmptiesRebuildOutsideLoading) {
  TStringList lines;
  lines.Add(u"TMYLINES");
  const TTriggerCase cases[] = {
      {"SmartExcludeProps", [&](TqkCustomLang& l) { l.SetSmartExcludeProps(&lines); }},
      {"StringsTypes", [&](TqkCustomLang& l) { l.SetStringsTypes(&lines); }},
      {"ExcludedProperties", [&](TqkCustomLang& l) { l.SetExcludedProperties(&lines); }},
      {"AutoSkipEmpties", [](TqkCustomLang& l) {
         l.SetAutoSkipEmpties(false);
         l.SetAutoSkipEmpties(true);
       }},
  };
  for (const TTriggerCase& c : cases) {
    TBuildForm f;
    f.Lang->IncludeComponentState(TComponentState{csLoading});
    c.Assign(*f.Lang);
    EXPECT_EQ(f.Lang->Captions()->Count(), 0) << c.Name << " while loading";
    f.Lang->ExcludeComponentState(TComponentState{csLoading});
    f.Lang->SetAutoSkipEmpties(false);
    EXPECT_EQ(f.Lang->Captions()->Count(), 0) << c.Name << ": turning it off builds nothing";
    f.Lang->SetAutoSkipEmpties(true);
    f.Lang->Captions()->Clear();
    c.Assign(*f.Lang);
    EXPECT_EQ(Shown(*f.Lang->Captions())[0], u"TfrmBuild|Orders||") << c.Name;
  }
}

TEST(BuildList, AFailingListEndsThatListOnly) {
  TBuildForm f;
  f.Lang->SetDoRaiseExceptions(true);
  f.rpt->FailBroken = true;  // reading rpt.Broken raises while string lists are collected
  f.Lang->BuildList();
  EXPECT_FALSE(HasKey(*f.Lang->MultiLines(), u"rpt.Properties.Footer"));
  EXPECT_TRUE(HasKey(*f.Lang->MultiLines(), u"memNotes.Lines"));
  EXPECT_TRUE(HasKey(*f.Lang->OtherStrings(), u"edName.Text"));
  EXPECT_TRUE(HasKey(*f.Lang->Collections(), u"rpt.Columns[0].Caption"));
  EXPECT_TRUE(f.Lang->DoRaiseExceptions());
  EXPECT_EQ(f.Lang->FTmpStrings, nullptr);
}

TEST(BuildList, ACollectionIndexThatIsNoNumberEndsTheBuildSilently) {
  TBuildForm f;
  f.Lang->SetDoRaiseExceptions(true);
  SetLines(*f.Lang->Collections(), {u"rpt.Columns[x].Caption|a||"});
  f.Lang->ExtendedTranslations()->Add()->SetIdentifier(u"gone.Width");
  EXPECT_NO_THROW(f.Lang->BuildList());
  EXPECT_TRUE(HasKey(*f.Lang->OtherStrings(), u"edName.Text"));   // built before
  EXPECT_EQ(Shown(*f.Lang->Collections()), TLines{u"rpt.Columns[x].Caption|a||"});
  EXPECT_EQ(f.Lang->ExtendedTranslations()->Count(), 1);  // never reached
  EXPECT_TRUE(f.Lang->DoRaiseExceptions());
  EXPECT_EQ(f.Lang->FTmpStrings, nullptr);
}

TEST(BuildList, DoesNothingWithoutOwnerOrForATemporaryContainer) {
  TqkLang lonely(nullptr);
  lonely.BuildList();
  EXPECT_EQ(lonely.Captions()->Count(), 0);
  TBuildForm f;
  f.Lang->FQKBLoading = true;
  f.Lang->BuildList();
  EXPECT_EQ(f.Lang->Captions()->Count(), 0);
}

}  // namespace
}  // namespace qk::test
