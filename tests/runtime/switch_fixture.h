// A form for the switching tests, read from its text form resource with
// three languages (English, German, Russian) embedded in its container: a
// label, buttons with hints and fonts (one following its parent's font), a
// memo, a list box, and a component with a sorted word list, a folder, a
// settings object and a collection of columns.
#pragma once

#include "platform/core/collection.h"
#include "platform/core/graphics.h"
#include "platform/core/stringlist.h"
#include "platform/forms/forms.h"
#include "platform/forms/listctrls.h"
#include "platform/forms/stdctrls.h"
#include "runtime/qkcomp.h"

#include <functional>
#include <memory>
#include <vector>

namespace qk::test {

class TfrmSwitch : public TForm {
  QK_CLASS(TfrmSwitch, TForm)
public:
  using TForm::TForm;
};

// A column: a caption, a note of several lines and a font.
class TSwitchColumn : public TCollectionItem {
  QK_CLASS(TSwitchColumn, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  TStrings* Notes() const { return FNotes.get(); }
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* value) { FFont->Assign(value); }
  String Caption;

private:
  std::unique_ptr<TStringList> FNotes = std::make_unique<TStringList>();
  std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
};

class TWordSettings : public TPersistent {
  QK_CLASS(TWordSettings, TPersistent)
public:
  TWordSettings() { FColumns->Add(); }
  TCollection* Columns() const { return FColumns.get(); }
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* value) { FLines->Assign(value); }
  String Title;

private:
  std::unique_ptr<TCollection> FColumns = std::make_unique<TCollection>(TSwitchColumn::StaticClass());
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
};

// Words (a sorted list), Folder, Settings (an object with a title, lines
// and one column) and two Columns.
class TWordList : public TComponent {
  QK_CLASS(TWordList, TComponent)
public:
  explicit TWordList(TComponent* owner) : TComponent(owner) {
    FWords->SetSorted(true);
    FColumns->Add();
    FColumns->Add();
  }
  TStrings* Words() const { return FWords.get(); }
  void SetWords(TStrings* value) { FWords->Assign(value); }
  TWordSettings* Settings() const { return FSettings.get(); }
  void SetSettings(TWordSettings* value) {
    FSettings->Title = value->Title;
    FSettings->SetLines(value->Lines());
  }
  TCollection* Columns() const { return FColumns.get(); }
  void SetColumns(TCollection* value) { FColumns->Assign(value); }
  TSwitchColumn* Column(int index) const { return static_cast<TSwitchColumn*>(FColumns->Items(index)); }
  TStringList* WordList() const { return FWords.get(); }
  String Folder;
  String DisplayLabel;

private:
  std::unique_ptr<TStringList> FWords = std::make_unique<TStringList>();
  std::unique_ptr<TWordSettings> FSettings = std::make_unique<TWordSettings>();
  std::unique_ptr<TCollection> FColumns = std::make_unique<TCollection>(TSwitchColumn::StaticClass());
};

// Its Caption and Font setters run Fail, which a test sets to throw.
class TFailingComponent : public TComponent {
  QK_CLASS(TFailingComponent, TComponent)
public:
  explicit TFailingComponent(TComponent* owner) : TComponent(owner) {}
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& value) {
    if (Fail) Fail();
    FCaption = value;
  }
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* value) {
    if (Fail) Fail();
    FFont->Assign(value);
  }
  std::function<void()> Fail;

private:
  String FCaption;
  std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
};

struct TSwitchForm {
  TSwitchForm();
  std::unique_ptr<TfrmSwitch> Form;
  TqkLang* Lang;
  TLabel* lblName;
  TButton* btOK;
  TButton* btPlain;  // follows its parent's font
  TMemo* memNotes;
  TListBox* lbItems;
  TWordList* words;
  TFailingComponent* failing;
};

// Records every text a container writes (through the value hook) as
// "Target.Property=text", and clears the hook when it goes.
class TWriteLog {
public:
  TWriteLog();
  ~TWriteLog();
  TWriteLog(const TWriteLog&) = delete;
  TWriteLog& operator=(const TWriteLog&) = delete;
  std::vector<String> Writes;
};

}  // namespace qk::test
