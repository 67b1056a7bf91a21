#include "switch_fixture.h"

#include "platform/core/published.h"
#include "platform/core/rtti.h"
#include "runtime_fixture.h"

namespace qk::test {

QK_IMPLEMENT_CLASS(TfrmSwitch)
QK_IMPLEMENT_CLASS(TSwitchColumn, Prop(u"Caption", &TSwitchColumn::Caption),
                   Prop(u"Notes", &TSwitchColumn::Notes, nullptr),
                   Prop(u"Font", &TSwitchColumn::Font, &TSwitchColumn::SetFont))
QK_IMPLEMENT_CLASS(TWordSettings, Prop(u"Columns", &TWordSettings::Columns, nullptr),
                   Prop(u"Lines", &TWordSettings::Lines, &TWordSettings::SetLines),
                   Prop(u"Title", &TWordSettings::Title))
QK_IMPLEMENT_CLASS(TWordList, Prop(u"Words", &TWordList::Words, &TWordList::SetWords),
                   Prop(u"Settings", &TWordList::Settings, &TWordList::SetSettings),
                   Prop(u"Columns", &TWordList::Columns, &TWordList::SetColumns),
                   Prop(u"Folder", &TWordList::Folder), Prop(u"DisplayLabel", &TWordList::DisplayLabel))
QK_IMPLEMENT_CLASS(TFailingComponent,
                   Prop(u"Caption", &TFailingComponent::Caption, &TFailingComponent::SetCaption),
                   Prop(u"Font", &TFailingComponent::Font, &TFailingComponent::SetFont))

TSwitchForm::TSwitchForm() : Form(std::make_unique<TfrmSwitch>(nullptr)) {
  Form->SetName(u"frmSwitch");
  Form->SetCaption(u"Switching");
  Lang = Make<TqkLang>(Form.get(), u"qkLang1");
  lblName = Make<TLabel>(Form.get(), u"lblName");
  lblName->SetCaption(u"&Name:");
  btOK = Make<TButton>(Form.get(), u"btOK");
  btOK->SetCaption(u"Save");
  btOK->SetParentFont(false);
  btPlain = Make<TButton>(Form.get(), u"btPlain");
  memNotes = Make<TMemo>(Form.get(), u"memNotes");
  lbItems = Make<TListBox>(Form.get(), u"lbItems");
  words = Make<TWordList>(Form.get(), u"words");
  failing = Make<TFailingComponent>(Form.get(), u"failing");

  TStringList names;
  for (const char16_t* name : {u"English", u"Deutsch", u"Russian"}) names.Add(name);
  Lang->SetLangNames(&names);
  SetLines(*Lang->Captions(), {u"TfrmSwitch|Switching|Umschalten|Переключение|",
                               u"lblName|&Name:|&Name:|&Имя:|", u"btOK|Save|Speichern|Сохранить|"});
  SetLines(*Lang->Hints(), {u"TfrmSwitch|Form hint|Formularhinweis|Подсказка формы|",
                            u"btOK|Saves the file|Speichert die Datei|Сохраняет файл|"});
  SetLines(*Lang->Fonts(), {u"TfrmSwitch|Segoe UI|Segoe UI|Segoe UI|", u"btOK|Arial|Arial|Verdana|",
                            u"btPlain|Courier|Courier|Courier|"});
  SetLines(*Lang->CharSets(), {u"TfrmSwitch|DEFAULT_CHARSET|ANSI_CHARSET|RUSSIAN_CHARSET|",
                               u"btOK|DEFAULT_CHARSET|ANSI_CHARSET|russian_charset|",
                               u"btPlain|GREEK_CHARSET|GREEK_CHARSET|GREEK_CHARSET|"});
  SetLines(*Lang->DisplayLabels(), {u"words|Words|Wörter|Слова|"});
  SetLines(*Lang->MultiLines(),
           {u"memNotes.Lines|First,Second|Erste,Zweite|Первая,Вторая|",
            u"lbItems.Items|Red,Green,Blue|Rot,Grün,Blau|Красный,Зелёный,Синий|",
            u"words.Words|pear,apple|Birne,Apfel|яблоко,груша|", u"words.Settings.Lines|a,b|c,d|e,f|"});
  SetLines(*Lang->OtherStrings(), {u"words.Folder|Documents|Dokumente|Документы|",
                                   u"words.Settings.Title|Options|Optionen|Настройки|"});
  SetLines(*Lang->Collections(), {u"words.Columns[0].Caption|Name|Name|Имя|",
                                  u"words.Columns[1].Font.Name|Arial|Courier New|Verdana|",
                                  u"words.Settings.Columns[0].Caption|Title|Titel|Заголовок|"});
}

TWriteLog::TWriteLog() {
  TranslateValueHook = [this](TObject* target, const TPropInfo* prop, String& text) {
    const auto* component = As<TComponent>(target);
    const String name = component ? component->Name() : target->ClassName();
    Writes.push_back(name + u"." + prop->Name() + u"=" + text);
  };
}

TWriteLog::~TWriteLog() { TranslateValueHook = nullptr; }

}  // namespace qk::test
