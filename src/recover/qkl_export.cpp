#include "recover/qkl_export.h"

#include "platform/ini/inifile.h"

namespace qk {

namespace {

void Require(const String& value, StringView messageId, const RecoveryMessages& messages) {
  if (value.empty()) {
    throw EQklOptionMissing(messages.Text(messageId));
  }
}

// Readers decode a QKL file as UTF-8 when its IsUTF8File says so and in the
// ANSI code page otherwise (a byte-order mark aside), so the whole file takes
// the encoding of the flag that the export writes: a file whose flag changes
// is written again throughout, and a file without a mark whose flag says
// UTF-8 is read as UTF-8.
void MatchEncodingToFlag(TIniFile& ini, bool utf8) {
  if (ini.ReadBool(u"OPTIONS", u"IsUTF8File", false)) ini.ReadUnmarkedAs(TTextEncoding::Utf8);
  if (utf8) {
    ini.Reencode(TTextEncoding::Utf8, ini.Encoding() == TTextEncoding::Utf8 && ini.HasByteOrderMark());
  } else {
    ini.Reencode(TTextEncoding::Ansi, false);
  }
}

// A QKL value holds one line: line breaks travel as U+0019 (CR) and U+001A (LF).
void MakeOneLine(String& value, StringView delimiter) {
  for (Char& c : value) {
    c = c == u'\r' ? u'\x19' : c == u'\n' ? u'\x1A' : c;
  }
  value += delimiter;
}

}  // namespace

void ValidateQklExportOptions(const TQklExportOptions& options, const RecoveryMessages& messages) {
  Require(options.FileName, u"IDS_2", messages);
  Require(options.OwnerTypeName, u"IDS_3", messages);
  Require(options.LanguageName, u"IDS_4", messages);
  Require(options.Delimiter, u"IDS_5", messages);
}

void CreateQklFile(const TQklExportOptions& options, const TRecoveryMap& results, StoredSettings& settings,
                   const RecoveryMessages& messages) {
  ValidateQklExportOptions(options, messages);

  settings.SetStoredValue(u"Language", options.LanguageName);
  settings.SetStoredValue(u"Delimiter", options.Delimiter);
  settings.SetStoredValue(u"SaveAsUTF8", options.SaveAsUtf8);

  const bool utf8 = options.SaveAsUtf8 == u"True";
  TIniFile ini(options.FileName);
  try {
    MatchEncodingToFlag(ini, utf8);
    ini.WriteBool(u"OPTIONS", u"IsUTF8File", utf8);
    ini.WriteString(u"OPTIONS", u"Delimiter", options.Delimiter);
    ini.WriteString(u"Language names - for internal use only!", u"Language_1", options.LanguageName);
    // A million keys: each is read from the map whenever the file needs it, never held.
    const String keyPrefix = options.OwnerTypeName + u".";
    String id;
    ini.WriteKeysAndUpdate(u"Strings", {results.Count(), [&](std::size_t index, String& ident, String& value) {
                                          results.ReadEntry(index, id, value);
                                          ident.assign(keyPrefix).append(id);
                                          MakeOneLine(value, options.Delimiter);
                                        }});
  } catch (...) {
    ini.DiscardChanges();
    throw;
  }
}

}  // namespace qk
