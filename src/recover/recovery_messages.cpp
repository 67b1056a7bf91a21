/*
 * Finds a message's English text by scanning a small fixed table for its string ID, and returns an
 * empty string when none matches. The %d of IDS_6 is returned as it stands, for the caller to fill
 * in.
 */
#include "recover/recovery_messages.h"

namespace qk {

String RecoveryMessages::Text(StringView id) const {
  static const struct {
    StringView Id;
    StringView Text;
  } kEnglish[] = {
      {u"IDS_0", u"Parsing source code..."},
      {u"IDS_2", u"Please specify QKL file name to create!"},
      {u"IDS_3", u"Please specify owner form/datamodule type name to use for storing in the QKL file!"},
      {u"IDS_4", u"Please specify language name to store in the QKL file!"},
      {u"IDS_5", u"Please specify delimiter to use for storing in the QKL file!"},
      {u"IDS_6", u"Found so far: %d"},
  };
  for (const auto& message : kEnglish) {
    if (message.Id == id) {
      return String(message.Text);
    }
  }
  return String();
}

}  // namespace qk
