#include "platform/ini/inifile.h"

#include "platform/core/exceptions.h"
#include "platform/core/strings.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/streams/atomicfile.h"
#include "platform/streams/stream.h"

#include <cerrno>
#include <sys/stat.h>

namespace qk {

QK_IMPLEMENT_CLASS(TIniFile)

namespace {

// False only when the system says there is no such file; any other doubt
// counts as existing, so that a file is not replaced by a fresh one.
bool MayExist(const String& fileName) {
  struct stat st;
  // errno is looked at only after stat has failed. ENOTDIR counts as missing too: a parent in the
  // path is not a folder, so no such file can exist.
  return ::stat(StringToUtf8(fileName).c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

void ReplaceLines(TStrings* strings, const std::vector<String>& lines) {
  strings->BeginUpdate();
  try {
    strings->Clear();
    for (const String& line : lines) strings->Add(line);
  } catch (...) {
    // Every BeginUpdate needs its EndUpdate, also when Add throws halfway.
    strings->EndUpdate();
    throw;
  }
  strings->EndUpdate();
}

}  // namespace

TIniFile::TIniFile(const String& fileName) : FFileName(fileName) { Load(); }

void TIniFile::Load() const {
  FDocument = TIniDocument();
  FBehindFile = false;
  FUnreadable = false;
  FReadFailure.clear();
  // A device or a pipe is written in place and holds nothing to merge into
  // (reading /dev/full never ends, a pipe would wait for itself).
  if (!MayExist(FFileName) || IsSpecialFile(FFileName)) return;
  try {
    FDocument = TIniDocument(ReadFileBytes(FFileName));
  } catch (const EFileStreamError& e) {
    FUnreadable = true;
    FReadFailure = e.Reason();
  } catch (const EStreamError&) {
    FUnreadable = true;
  }
}

TIniFile::~TIniFile() {
  try {
    UpdateFile();
  } catch (...) {
    // Nothing can be reported from here; UpdateFile tells callers who ask.
  }
}

String TIniFile::ReadString(StringView section, StringView ident, StringView defaultValue) const {
  String value;
  return Document().FindValue(section, ident, value) ? value : String(defaultValue);
}

int TIniFile::ReadInteger(StringView section, StringView ident, int defaultValue) const {
  // The empty default makes a missing key look like text that is no number, so both end in
  // defaultValue.
  return StrToIntDef(ReadString(section, ident, u""), defaultValue);
}

bool TIniFile::ReadBool(StringView section, StringView ident, bool defaultValue) const {
  // A value such as "yes" is no number and gives the default, not true.
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(StringView section, StringView ident, StringView value) {
  const String reason = Document().CheckWritable(section, ident, value);
  if (!reason.empty()) RaiseWriteError(reason);
  Document().SetValue(section, ident, value);
}

void TIniFile::WriteInteger(StringView section, StringView ident, int value) { WriteString(section, ident, IntToStr(value)); }

void TIniFile::WriteBool(StringView section, StringView ident, bool value) { WriteString(section, ident, value ? u"1" : u"0"); }

void TIniFile::ReadSection(StringView section, TStrings* strings) const {
  ReplaceLines(strings, Document().KeyNames(section));
}

void TIniFile::ReadSections(TStrings* strings) const { ReplaceLines(strings, Document().SectionNames()); }

void TIniFile::ReadSectionValues(StringView section, TStrings* strings) const {
  ReplaceLines(strings, Document().KeyValueLines(section));
}

bool TIniFile::SectionExists(StringView section) const { return !Document().KeyNames(section).empty(); }

bool TIniFile::ValueExists(StringView section, StringView ident) const { return Document().HasKey(section, ident); }

void TIniFile::EraseSection(StringView section) { Document().EraseSection(section); }

void TIniFile::DeleteKey(StringView section, StringView ident) { Document().DeleteKey(section, ident); }

TIniDocument& TIniFile::Document() const {
  if (FBehindFile) Load();
  return FDocument;
}

void TIniFile::UpdateFile() { Update(TIniDocument::TKeyWrites()); }

void TIniFile::WriteKeysAndUpdate(StringView section, const TIniKeys& keys) {
  TIniDocument::TKeyWrites writes;
  const String refusal = Document().SetKeys(section, keys, writes);
  if (!refusal.empty()) RaiseWriteError(refusal);
  // The keys' lines are not held: what the file says, the new content or,
  // after a failure, the old, is read again when asked.
  try {
    Update(writes);
  } catch (...) {
    LeaveBehindFile();
    throw;
  }
  LeaveBehindFile();
}

void TIniFile::Update(const TIniDocument::TKeyWrites& writes) {
  if (FBehindFile || !FDocument.Modified()) return;  // a document left behind holds no changes
  if (FUnreadable) RaiseFileWriteError(FReadFailure);
  try {
    WriteFileAtomically(FFileName, [&](const TBytesSink& write) { FDocument.Render(writes, write); });
  } catch (const EFileStreamError& e) {
    RaiseFileWriteError(e.Reason());
  } catch (const EStreamError&) {
    RaiseFileWriteError(u"");
  }
  FDocument.ClearModified();
}

void TIniFile::DiscardChanges() { LeaveBehindFile(); }

void TIniFile::LeaveBehindFile() {
  FDocument = TIniDocument();
  FBehindFile = true;
}

void TIniFile::RaiseWriteError(StringView what) const {
  throw EIniFileException(u"Unable to write to " + FFileName + u": " + String(what));
}

void TIniFile::RaiseFileWriteError(const String& systemReason) const {
  String message = u"Unable to write to " + FFileName;
  if (!systemReason.empty()) message += u"\n" + systemReason;
  throw EIniFileException(message);
}

}  // namespace qk
