/*
 * Builds the form that the switching tests work on and records the texts written to it. The
 * classes publish their properties by name, so that the form reader and the language container can
 * reach them. TSwitchForm fills a temporary container with the translations, embeds its data in a
 * text form resource, registers that resource just for the reading and then looks up the
 * components. TWriteLog occupies the one global value hook while it lives, so two logs must not
 * overlap.
 */
#include "switch_fixture.h"

#include "platform/core/classregistry.h"
#include "platform/core/published.h"
#include "platform/core/rtti.h"
#include "platform/streams/formresources.h"
#include "platform/streams/stream.h"
#include "runtime_fixture.h"
#include "support/hexbytes.h"

#include <string>

namespace qk::test {

// The names given to Prop are the ones that paths in the translation tables use, such as
// words.Columns[1].Font.Name; renaming one breaks its entries. A nullptr setter marks an object
// without one, which is changed in place through its getter.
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

namespace {

// The form's texts in English, German and Russian, by list.
void SetTranslations(TqkCustomLang& lang) {
  // A line is a target followed by one text for each language, in the order of LangNames below.
  // The form's own entry goes by its class name, TfrmSwitch, and not by its component name.
  SetLines(*lang.Captions(), {u"TfrmSwitch|Switching|Umschalten|Переключение|",
                              u"lblName|&Name:|&Name:|&Имя:|", u"btOK|Save|Speichern|Сохранить|"});
  SetLines(*lang.Hints(), {u"TfrmSwitch|Form hint|Formularhinweis|Подсказка формы|",
                           u"btOK|Saves the file|Speichert die Datei|Сохраняет файл|"});
  // btPlain follows its parent's font, so its entry is here to be passed over.
  SetLines(*lang.Fonts(), {u"TfrmSwitch|Segoe UI|Segoe UI|Segoe UI|", u"btOK|Arial|Arial|Verdana|",
                           u"btPlain|Courier|Courier|Courier|"});
  // The lower-case name for btOK is deliberate: a component's charset is recognised in any letter
  // case.
  SetLines(*lang.CharSets(), {u"TfrmSwitch|DEFAULT_CHARSET|ANSI_CHARSET|RUSSIAN_CHARSET|",
                              u"btOK|DEFAULT_CHARSET|ANSI_CHARSET|russian_charset|",
                              u"btPlain|GREEK_CHARSET|GREEK_CHARSET|GREEK_CHARSET|"});
  SetLines(*lang.DisplayLabels(), {u"words|Words|Wörter|Слова|"});
  // The commas separate lines, so "First,Second" is a text of two lines. The words stand unsorted
  // on purpose: the target list is sorted and shows "pear,apple" as apple, pear.
  SetLines(*lang.MultiLines(),
           {u"memNotes.Lines|First,Second|Erste,Zweite|Первая,Вторая|",
            u"lbItems.Items|Red,Green,Blue|Rot,Grün,Blau|Красный,Зелёный,Синий|",
            u"words.Words|pear,apple|Birne,Apfel|яблоко,груша|", u"words.Settings.Lines|a,b|c,d|e,f|"});
  SetLines(*lang.OtherStrings(), {u"words.Folder|Documents|Dokumente|Документы|",
                                  u"words.Settings.Title|Options|Optionen|Настройки|"});
  // Item indexes count from 0. They resolve because the constructors create two columns in
  // TWordList and one in TWordSettings.
  SetLines(*lang.Collections(), {u"words.Columns[0].Caption|Name|Name|Имя|",
                                 u"words.Columns[1].Font.Name|Arial|Courier New|Verdana|",
                                 u"words.Settings.Columns[0].Caption|Title|Titel|Заголовок|"});
}

// The form's resource in the text form format, its container's lists
// embedded as the container's writer writes them.
std::string SwitchFormResource() {
  // Has no owner and serves only to produce the data. Its number of languages must agree with
  // NumOfLanguages in the text below.
  TqkLang lang(nullptr);
  lang.SetNumOfLanguages(3);
  SetTranslations(lang);
  TMemoryStream block;
  lang.WriteTranslationData(block);
  // The object names must match both the translation tables and the look-ups in TSwitchForm's
  // constructor. btOK turns ParentFont off so that it can show a font of its own.
  return "object frmSwitch: TfrmSwitch\n"
         "  Caption = 'Switching'\n"
         "  object qkLang1: TqkLang\n"
         "    NumOfLanguages = 3\n"
         "    LangNames.Strings = (\n"
         "      'English'\n"
         "      'Deutsch'\n"
         "      'Russian')\n"
         "    TranslationData = {" +
         Hex(block.Bytes()) +
         "}\n"
         "  end\n"
         "  object lblName: TLabel\n"
         "    Caption = '&Name:'\n"
         "  end\n"
         "  object btOK: TButton\n"
         "    Caption = 'Save'\n"
         "    ParentFont = False\n"
         "  end\n"
         "  object btPlain: TButton\n"
         "  end\n"
         "  object memNotes: TMemo\n"
         "  end\n"
         "  object lbItems: TListBox\n"
         "  end\n"
         "  object words: TWordList\n"
         "  end\n"
         "  object failing: TFailingComponent\n"
         "  end\n"
         "end\n";
}

template <class T>
T* Found(TComponent* owner, StringView name) {
  // As gives null for a missing component and for one of another class, so both end in the
  // exception and no test goes on with a null pointer.
  auto* component = As<T>(owner->FindComponent(name));
  if (!component) throw Exception(u"The switching form has no " + String(name));
  return component;
}

}  // namespace

TSwitchForm::TSwitchForm() : Form(std::make_unique<TfrmSwitch>(nullptr)) {
  // Must come before the reading, which creates components from the class names in the text.
  RegisterClasses({TWordList::StaticClass(), TFailingComponent::StaticClass()});
  RegisterFormResource(u"TfrmSwitch", SwitchFormResource());
  // TForm is where the walk up the ancestors ends, so the resource of TfrmSwitch is the one
  // applied.
  const bool read = InitInheritedComponent(Form.get(), TForm::StaticClass());
  // Taken out again before the result is checked, so that a form that was not read leaves no
  // resource behind for the next test.
  UnregisterFormResource(u"TfrmSwitch");
  if (!read) throw Exception(u"The switching form was not read");
  // The pointers are borrowed: the components belong to the form and live as long as it does.
  Lang = Found<TqkLang>(Form.get(), u"qkLang1");
  lblName = Found<TLabel>(Form.get(), u"lblName");
  btOK = Found<TButton>(Form.get(), u"btOK");
  btPlain = Found<TButton>(Form.get(), u"btPlain");
  memNotes = Found<TMemo>(Form.get(), u"memNotes");
  lbItems = Found<TListBox>(Form.get(), u"lbItems");
  words = Found<TWordList>(Form.get(), u"words");
  failing = Found<TFailingComponent>(Form.get(), u"failing");
}

TWriteLog::TWriteLog() {
  // The hook keeps this, so the log must stay at its address while it is installed.
  TranslateValueHook = [this](TObject* target, const TPropInfo* prop, String& text) {
    const auto* component = As<TComponent>(target);
    // Fonts, collection items and settings objects are not components and have no name, so they
    // appear under their class, as in "TFont.Name=Verdana". Two targets of one class cannot be
    // told apart in the log.
    const String name = component ? component->Name() : target->ClassName();
    Writes.push_back(name + u"." + prop->Name() + u"=" + text);
  };
}

// Clears the hook instead of restoring an earlier one. Left in place, it would write into a
// destroyed log at the next switch.
TWriteLog::~TWriteLog() { TranslateValueHook = nullptr; }

}  // namespace qk::test
