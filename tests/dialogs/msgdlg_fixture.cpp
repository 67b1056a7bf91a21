/*
 * Builds a form-owned language container whose dialog captions exist in three languages, and hooks
 * the screen's active-form event so that a test can act on a dialog as it appears. The container
 * gets its language names first and then one caption row per key, with the columns in the order of
 * the header's language enum. Destroying the event helper empties the hook again, so its action
 * must not be needed after that.
 */
#include "msgdlg_fixture.h"

#include "platform/core/stringlist.h"
#include "platform/forms/screen.h"

namespace qk::test {

namespace {

// Key, English, German, Russian.
const char16_t* const MessageCaptions[][4] = {
    {u"Warning", u"Warning", u"Warnung", u"Предупреждение"},
    {u"Error", u"Error", u"Fehler", u"Ошибка"},
    {u"Information", u"Information", u"Information", u"Информация"},
    {u"Confirm", u"Confirm", u"Bestätigen", u"Подтверждение"},
    {u"Yes", u"&Yes", u"&Ja", u"&Да"},
    {u"No", u"&No", u"&Nein", u"&Нет"},
    {u"OK", u"OK", u"OK", u"OK"},
    {u"Cancel", u"Cancel", u"Abbrechen", u"Отмена"},
    {u"Abort", u"&Abort", u"&Abbrechen", u"&Прервать"},
    {u"Retry", u"&Retry", u"&Wiederholen", u"&Повтор"},
    {u"Ignore", u"&Ignore", u"&Ignorieren", u"П&ропустить"},
    {u"All", u"&All", u"&Alle", u"&Все"},
    {u"No To All", u"N&o to All", u"N&ein für alle", u"Н&ет для всех"},
    {u"Yes To All", u"Yes to &All", u"J&a für alle", u"Д&а для всех"},
    {u"Help", u"&Help", u"&Hilfe", u"&Справка"},
};

}  // namespace

TDialogsLang::TDialogsLang() : FOwner(std::make_unique<TForm>(nullptr)) {
  FOwner->SetName(u"frmDialogsTest");
  FLang = new TqkLang(FOwner.get());
  FLang->SetName(u"qkLang1");
  TStringList names;
  names.SetText(u"English\r\nDeutsch\r\nРусский");
  FLang->SetLangNames(&names);
  TStringList captions;
  const Char d = FLang->LangDelimChar();
  // With | standing for the delimiter, the No row becomes No|&No|&Nein|&Нет|, with a delimiter
  // after the last text too.
  for (auto& row : MessageCaptions)
    captions.Add(String(row[0]) + d + row[1] + d + row[2] + d + row[3] + d);
  FLang->SetDlgsCaptions(&captions);
}

TDialogsLang::~TDialogsLang() = default;

TWhenShown::TWhenShown(std::function<void(TCustomForm& form)> action) {
  // The screen has one handler slot, so a second instance alive at the same time would replace
  // this action.
  Screen()->OnActiveFormChange = [action = std::move(action)](TObject*) {
    if (auto form = Screen()->ActiveCustomForm()) action(*form);
  };
}

TWhenShown::~TWhenShown() { Screen()->OnActiveFormChange = nullptr; }

}  // namespace qk::test
