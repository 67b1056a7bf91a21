/*
 * Turns the table into rows grouped by kind, lets the form's container collect its English texts,
 * and replaces each collected line with one holding all three languages. Table and form are
 * compared both ways, and those disagreements are gathered into a single exception. Strings and
 * DlgsCaptions are not collected from the form: the first is filled from the table alone, the
 * second follows the dialog caption catalogue. The form is written out only when every check has
 * passed.
 */
#include "app/formtranslations.h"

#include "app/mainform.h"
#include "platform/core/exceptions.h"
#include "platform/core/lines.h"
#include "platform/core/sysutils.h"
#include "platform/core/typeinfo.h"
#include "platform/streams/componentstreams.h"
#include "runtime/dlgcaptions.h"
#include "runtime/entrylines.h"
#include "runtime/qkcomp.h"

#include <map>
#include <memory>
#include <vector>

namespace qk {

namespace {

// Texts holds exactly LanguageCount entries, already unescaped.
struct TTableRow {
  String Kind, Key;
  std::vector<String> Texts;  // English, German, Russian
};

constexpr int LanguageCount = 3;

// A backslash before n gives CR LF, before any other character it gives that character, and at the
// very end of the text it stays a backslash.
String Unescaped(StringView text) {
  String result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\\' || i + 1 == text.size()) {
      result += text[i];
      continue;
    }
    const Char next = text[++i];
    if (next == u'n')
      result += u"\r\n";
    else
      result += next;
  }
  return result;
}

// Adjacent tabs give an empty field, so an untranslated text keeps its column; even an empty line
// yields one field.
std::vector<String> SplitAtTabs(StringView line) {
  std::vector<String> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find(u'\t', start)) != StringView::npos; start = tab + 1)
    fields.emplace_back(line.substr(start, tab - start));
  fields.emplace_back(line.substr(start));
  return fields;
}

std::vector<TTableRow> ParseTable(StringView table) {
  std::vector<TTableRow> rows;
  // Counts blank and comment lines too, so that the error names the line an editor shows.
  int number = 0;
  for (const String& line : SplitLines(table)) {
    ++number;
    if (line.empty() || line[0] == u'#') continue;
    auto fields = SplitAtTabs(line);
    if (fields.size() != 2 + LanguageCount)
      throw EConvertError(u"Line " + IntToStr(number) + u" of the table of texts has " +
                          IntToStr(static_cast<int>(fields.size())) + u" fields instead of 5");
    TTableRow row{fields[0], fields[1], {}};
    for (int i = 0; i < LanguageCount; ++i) row.Texts.push_back(Unescaped(fields[2 + i]));
    rows.push_back(std::move(row));
  }
  return rows;
}

// Every field, the last included, is followed by the delimiter: with "|", key K and texts A, B, C
// this gives "K|A|B|C|".
String EntryLine(const String& key, const std::vector<String>& texts, Char delim) {
  String line = key + delim;
  for (const auto& text : texts) line += text + delim;
  return line;
}

// Puts the German and Russian texts into the lines the container built.
// Each disagreement adds a line to errors.
void TranslateBuiltList(TqkCustomLang& lang, TStrings& list, const String& kind,
                        const std::map<String, const TTableRow*>& rows, String& errors) {
  for (int i = 0; i < list.Count(); ++i) {
    // In a built line field 0 is the key and field 1 the English text.
    const String key = GetDelimitedField(list.Strings(i), lang.LangDelimChar(), 0);
    const String english = GetDelimitedField(list.Strings(i), lang.LangDelimChar(), 1);
    auto found = rows.find(key);
    if (found == rows.end()) {
      errors += u"The table of texts lacks " + kind + u"\t" + key + u"\t" + english + u"\n";
      continue;
    }
    const TTableRow& row = *found->second;
    // A differing English text is noted and the line still replaced; the caller throws before such
    // a form is written.
    if (english != row.Texts[0])
      errors += u"The form's English " + kind + u" " + key + u" is \"" + english + u"\", the table's \"" +
                row.Texts[0] + u"\"\n";
    list.SetStrings(i, EntryLine(key, row.Texts, lang.LangDelimChar()));
  }
  // The opposite direction: rows whose key the form's list does not have. A row with an empty
  // English text is not reported.
  for (const auto& [key, row] : rows)
    if (lang.GetStringValue(list, key, 1).empty() && !row->Texts[0].empty())
      errors += u"The form has no " + kind + u" " + key + u"\n";
}

// Every dialog caption of the catalogue, in its order.
void FillDlgsCaptions(TqkCustomLang& lang, const std::map<String, const TTableRow*>& rows) {
  // Unlike the lists above, this stops at the first caption that is missing or whose English
  // differs from the catalogue.
  auto list = lang.DlgsCaptions();
  list->Clear();
  for (int i = 0; i < DlgCaptionCount; ++i) {
    const String key = DlgCaptionKey(i);
    auto found = rows.find(key);
    if (found == rows.end() || found->second->Texts[0] != DlgCaptionText(i))
      throw EConvertError(u"The table of texts lacks the dialog caption " + key + u" (\"" +
                          String(DlgCaptionText(i)) + u"\")");
    list->Add(EntryLine(key, found->second->Texts, lang.LangDelimChar()));
  }
}

}  // namespace

String TranslatedMainFormText(StringView formText, StringView table) {
  const auto rows = ParseTable(table);
  // The maps point into rows, which must outlive them and not change.
  std::map<String, std::map<String, const TTableRow*>> byKind;
  for (const auto& row : rows) byKind[row.Kind][row.Key] = &row;

  TfrmRecoverStrsMain form(nullptr);
  // The form finds its fields once it has been read, so the container can be used only after this.
  ReadComponentFromText(formText, &form);
  auto& lang = *form.qkLang_frmRecoverStrsMain;
  // Old translations go first, so the result depends on the form's own texts and the table alone.
  lang.ClearTranslations();
  lang.BuildList();
  for (auto& [kind, kindRows] : byKind) {
    if (kind == u"DlgsCaptions") continue;
    if (kind == u"Strings") {
      for (const auto& [key, row] : kindRows) lang.Strings()->Add(EntryLine(key, row->Texts, lang.LangDelimChar()));
      continue;
    }
    // Catches a kind that is misspelt in the table, which the loop below would never visit.
    auto list = lang.GetPropListByName(kind);
    if (!list) throw EConvertError(u"The container has no list " + kind);
  }
  String errors;
  for (int kind = 0; kind < StringsTypeCount; ++kind) {
    // The enumeration names carry a two-character prefix that the table's kinds lack.
    const String name = GetEnumName(TypeInfoOf<TStringsType>(), kind).substr(2);
    auto list = lang.GetPropListByType(TStringsType(kind));
    if (!list || name == u"Strings" || name == u"DlgsCaptions") continue;
    // For a kind without rows, byKind[name] makes an empty map, and each text of the form is then
    // reported as lacking.
    TranslateBuiltList(lang, *list, name, byKind[name], errors);
  }
  if (!errors.empty()) throw EConvertError(errors);
  FillDlgsCaptions(lang, byKind[u"DlgsCaptions"]);
  return WriteComponentToText(&form);
}

}  // namespace qk
