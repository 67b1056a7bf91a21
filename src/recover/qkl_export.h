// Saving the recovery map as a QKL language file: the Create QKL command of
// the main window and of qkrecover, without their user interface.
#pragma once

#include "platform/core/exceptions.h"
#include "recover/recovery_map.h"
#include "recover/recovery_messages.h"

namespace qk {

// The five export options as the user typed them.
struct TQklExportOptions {
  String FileName;       // of the QKL file to write or update
  String OwnerTypeName;  // the container's type: each key is Owner.ID
  String LanguageName;   // written as Language_1
  String Delimiter;      // written after every text, and as [OPTIONS] Delimiter
  String SaveAsUtf8;  // UTF-8 only when exactly "True"
};

// Where the window remembers options between sessions.
class StoredSettings {
public:
  virtual ~StoredSettings() = default;
  // Remembers value under name ("Language", "Delimiter", "SaveAsUTF8").
  virtual void SetStoredValue(const String& name, const String& value) = 0;
};

// An option left empty: the window shows the message in a message box, the
// command line prints it. Nothing has been stored or written.
class EQklOptionMissing : public Exception {
public:
  // With the message the user is shown.
  using Exception::Exception;
};

// Raises EQklOptionMissing with the message of the first option left empty,
// in the order file name (IDS_2), owner (IDS_3), language (IDS_4), delimiter
// (IDS_5). Blanks pass; the UTF-8 option is not checked.
void ValidateQklExportOptions(const TQklExportOptions& options, const RecoveryMessages& messages);

// Validates the options as above, stores Language, Delimiter and SaveAsUTF8,
// then writes the map into the file: [OPTIONS] IsUTF8File and Delimiter, the
// language name as Language_1, and one key Owner.ID per string ID in the
// map's order, its text (CR as U+0019, LF as U+001A) followed by the delimiter.
// An existing file keeps its other sections and keys, and the whole file is
// in the encoding that IsUTF8File names: UTF-8 (keeping a UTF-8 byte-order
// mark it has), or the ANSI code page, where letters the code page lacks
// become its default character. The keys are made from the map as the file
// is written, not held: a new file costs little beside the map, an existing
// one about its own size again. The file is replaced
// atomically: a failure (EIniFileException "Unable to write to %s"), a file
// the user may not write among them, leaves it as it was.
void CreateQklFile(const TQklExportOptions& options, const TRecoveryMap& results, StoredSettings& settings,
                   const RecoveryMessages& messages);

}  // namespace qk
