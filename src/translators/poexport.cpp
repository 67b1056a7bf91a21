/*
 * Builds a PO catalogue in memory from one language of a language file, or an empty-handed
 * template of it. The languages are checked first, then the header is made, and then the file's
 * messages are turned into PO messages in the order FileMessages gives them. One object for the
 * target language supplies both the header's formula and the forms of each plural message, so the
 * two agree; it is absent when no language is named.
 */
#include "translators/poexport.h"

#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "translators/filemessages.h"
#include "translators/languagefile.h"

#include <algorithm>

namespace qk {

namespace {

// A header value on one line.
std::string HeaderValue(StringView text) {
  // Header fields are separated by line feeds, so a line break inside a name would otherwise start
  // a field of its own.
  std::string value = StringToUtf8(text);
  std::replace_if(value.begin(), value.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return value;
}

// gettext names a language ll or ll_CC where BCP 47 writes ll-CC.
std::string GettextLanguage(const TLanguageFile& file, int language) {
  std::string tag = StringToUtf8(file.LanguageTag(language));
  std::replace(tag.begin(), tag.end(), '-', '_');
  return tag;
}

std::string Header(const TLanguageFile& file, const TPoExportOptions& options, const TPluralLanguage* target) {
  const bool forLanguage = options.Language > 0;
  std::string header = "Project-Id-Version: " + HeaderValue(Utf8ToString(options.Project)) +
                       "\n"
                       // The translator's editor fills these in.
                       "PO-Revision-Date: \nLast-Translator: \nLanguage-Team: \n"
                       "Language: " +
                       (forLanguage ? GettextLanguage(file, options.Language) : std::string()) +
                       "\n"
                       "MIME-Version: 1.0\n"
                       "Content-Type: text/plain; charset=UTF-8\n"
                       "Content-Transfer-Encoding: 8bit\n";
  if (target) header += "Plural-Forms: " + target->Formula().Text() + "\n";
  if (!options.Generator.empty()) header += "X-Generator: " + HeaderValue(Utf8ToString(options.Generator)) + "\n";
  if (forLanguage)
    header += std::string(QklLanguageField) + ": " + HeaderValue(file.LanguageName(options.Language)) + "\n";
  header += std::string(QklSourceLanguageField) + ": " + HeaderValue(file.LanguageName(options.Source)) + "\n";
  return header;
}

}  // namespace

std::string CatalogText(StringView text) {
  std::string out = StringToUtf8(text);
  // Compacts in place: kept never passes i, so no byte is overwritten before it is read. A CR
  // without a LF after it stays.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (!(out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n')) out[kept++] = out[i];
  out.resize(kept);
  return out;
}

TPoCatalog ExportPoCatalog(const TLanguageFile& file, const TPoExportOptions& options) {
  file.CheckLanguage(options.Source);
  // Only a template may go without a language; one that names a language has it checked as well.
  if (options.Language > 0 || !options.Template) file.CheckLanguage(options.Language);
  const TPluralLanguage source(file.LanguageTag(options.Source));
  std::optional<TPluralLanguage> target;
  if (options.Language > 0) target.emplace(file.LanguageTag(options.Language));
  TPoCatalog catalog;
  catalog.Header = Header(file, options, target ? &*target : nullptr);
  for (const TFileMessage& entry : FileMessages(file)) {
    TPoMessage message;
    message.Context = StringToUtf8(entry.Context);
    if (!entry.IsPlural()) {
      const String text = EntryText(file, *entry.Entry, options.Source);
      // Skipped even when the target language has a text for the entry.
      if (text.empty()) continue;
      message.Id = CatalogText(text);
      message.Translations.push_back(options.Template ? std::string()
                                                      : CatalogText(EntryText(file, *entry.Entry, options.Language)));
      catalog.Messages.push_back(std::move(message));
      continue;
    }
    const TPluralSource texts = PluralSource(file, entry, source, options.Source);
    // The singular alone decides; with an empty plural the message is still written as a plural
    // one.
    if (texts.Singular.empty()) continue;
    message.Id = CatalogText(texts.Singular);
    message.IdPlural = CatalogText(texts.Plural);
    // A template has the two forms of gettext's own templates; a language its formula's.
    const int forms = target ? target->Forms().Count() : 2;
    for (int k = 0; k < forms; ++k) {
      // A form without a category gets an empty msgstr instead of being left out, since a form's
      // place in the list is its number and the later ones would shift.
      const std::optional<TPluralCategory> category = target ? target->Forms().CategoryOf(k) : std::nullopt;
      message.Translations.push_back(options.Template || !category
                                         ? std::string()
                                         : CatalogText(FormText(file, entry, *category, options.Language)));
    }
    catalog.Messages.push_back(std::move(message));
  }
  return catalog;
}

}  // namespace qk
