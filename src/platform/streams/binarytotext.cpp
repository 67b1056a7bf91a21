// The binary form format written as text (textform.h).
#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/streams/floattext.h"
#include "platform/streams/reader.h"
#include "platform/streams/textform.h"

#include <algorithm>
#include <optional>

namespace qk {

namespace {

// Counted in characters of the value, not of the text written: quotes, doubled quotes and #N codes
// can make the line itself longer.
constexpr std::size_t LineLength = 64;  // characters of a string, hex digits of binary data

bool IsDottedIdent(StringView name) {
  for (;;) {
    const auto dot = name.find(u'.');
    // Without a further dot, substr takes the whole rest, so the last part is checked before the
    // loop returns true.
    if (!IsValidIdent(name.substr(0, dot))) return false;
    if (dot == StringView::npos) return true;
    name.remove_prefix(dot + 1);
  }
}

// Walks the binary form once, front to back, appending to FText as it reads. Each Convert method
// consumes its element whole, end marker included, so that its caller goes on at the next one.
class TBinaryToText {
public:
  explicit TBinaryToText(TStream& input) : FReader(input) {}

  String Convert() {
    FReader.ReadSignature();
    ConvertObject(0);
    // Moves the text out, so a converter serves for one conversion.
    return std::move(FText);
  }

private:
  void NewLine(int indent) {
    FText += u'\n';
    FText.append(static_cast<std::size_t>(indent) * 2, u' ');
  }

  [[noreturn]] void Unrepresentable(const String& what, std::int64_t at) {
    throw EReadError(InvalidStreamFormatText(at, what));
  }

  String ReadName(bool dotted, bool allowEmpty) {
    // Taken before the read, so that the error points at the start of the name.
    const std::int64_t at = FReader.Position();
    const std::string bytes = FReader.ReadStrBytes();
    const String name = Utf8ToString(bytes);
    if (name.empty() ? !allowEmpty : !(dotted ? IsDottedIdent(name) : IsValidIdent(name)))
      Unrepresentable(Quoted(name) + u" is not a valid name", at);
    return name;
  }

  void ConvertObject(int indent) {
    // Bounds the recursion, so that deeply nested input raises an error instead of exhausting the
    // stack.
    if (indent > MaxFormNesting) Unrepresentable(u"components nested too deeply", FReader.Position());
    std::int64_t childPos = 0;
    const TFilerFlags flags = FReader.ReadPrefix(childPos);
    const String className = ReadName(false, false);
    const String name = ReadName(false, true);
    FText.append(static_cast<std::size_t>(indent) * 2, u' ');
    // An object with both flags is written as inherited.
    FText += flags.Contains(ffInherited) ? u"inherited " : flags.Contains(ffInline) ? u"inline " : u"object ";
    if (!name.empty()) FText += name + u": ";
    FText += className;
    if (flags.Contains(ffChildPos)) FText += u" [" + IntToStr(childPos) + u"]";
    ConvertProperties(indent + 1);
    while (!FReader.EndOfList()) {
      // A bare line break, since ConvertObject writes its own indent; NewLine would indent the
      // child twice.
      FText += u'\n';
      ConvertObject(indent + 1);
    }
    // EndOfList leaves the end marker unread. Left in place, it would end the parent's list of
    // children too early.
    FReader.ReadValue();
    NewLine(indent);
    FText += u"end";
  }

  void ConvertProperties(int indent) {
    while (!FReader.EndOfList()) {
      NewLine(indent);
      FText += ReadName(true, false) + u" = ";
      ConvertValue(indent, 0);
    }
    FReader.ReadValue();
  }

  // indent is that of the property's line. depth counts the lists and collections around the value
  // and starts at 0 for each property of an object.
  void ConvertValue(int indent, int depth) {
    const std::int64_t at = FReader.Position();
    if (depth > MaxValueNesting) Unrepresentable(u"values nested too deeply", at);
    String text;
    switch (const TValueType type = FReader.ReadValue()) {
      case vaList:
        FText += u'(';
        while (!FReader.EndOfList()) {
          NewLine(indent + 1);
          ConvertValue(indent + 1, depth + 1);
        }
        FReader.ReadValue();
        FText += u')';
        break;
      case vaInt8:
      case vaInt16:
      case vaInt32:
      case vaInt64:
        // The four widths give the same text: no suffix records which one was stored.
        FText += IntToStr(FReader.ReadIntegerPayload(type));
        break;
      case vaExtended:
        if (!TryFormatExtended(FReader.ReadExtendedPayload(), text)) NoText(at);
        FText += text;
        break;
      case vaSingle:
        if (!TryFormatSingle(FReader.ReadSinglePayload(), text)) NoText(at);
        // Single, double, date and currency values carry a suffix (s, f, d, c) to keep their types
        // apart; an extended value has none. A single 0.5 becomes "0.5s".
        FText += text + u's';
        break;
      case vaDouble:
      case vaDate:
        if (!TryFormatDouble(FReader.ReadDoublePayload(), text)) NoText(at);
        FText += text + (type == vaDouble ? u'f' : u'd');
        break;
      case vaCurrency:
        FText += FormatCurrency(FReader.ReadCurrencyPayload()) + u'c';
        break;
      case vaString:
      case vaLString:
      case vaWString:
      case vaUTF8String:
        ConvertString(type, FReader.ReadBytesPayload(type), indent, at);
        break;
      case vaIdent: {
        const String ident = TReader::DecodeStringPayload(type, FReader.ReadBytesPayload(type));
        if (!IsDottedIdent(ident)) Unrepresentable(Quoted(ident) + u" is not a valid identifier", at);
        FText += ident;
        break;
      }
      case vaFalse:
        FText += u"False";
        break;
      case vaTrue:
        FText += u"True";
        break;
      case vaNil:
        FText += u"nil";
        break;
      case vaNull:
        FText += u"Null";
        break;
      case vaBinary:
        ConvertBinary(FReader.ReadBytesPayload(type), indent);
        break;
      case vaSet: {
        FText += u'[';
        bool first = true;
        // A set ends with an empty name, not with a list end, hence allowEmpty here.
        for (String member = ReadName(false, true); !member.empty(); member = ReadName(false, true)) {
          if (!first) FText += u", ";
          FText += member;
          first = false;
        }
        FText += u']';
        break;
      }
      case vaCollection:
        ConvertCollection(indent, depth);
        break;
    }
  }

  [[noreturn]] void NoText(std::int64_t at) {
    Unrepresentable(u"an infinite or NaN real has no text form", at);
  }

  // Each item is an optional integer, a list tag, then properties up to a list end. Their values
  // get depth + 1, so collections within collections count towards MaxValueNesting.
  void ConvertCollection(int indent, int depth) {
    FText += u'<';
    while (!FReader.EndOfList()) {
      NewLine(indent + 1);
      FText += u"item";
      // Only looked at: when it is no integer, the tag must still be there for CheckValue.
      const TValueType next = FReader.NextValue();
      if (next == vaInt8 || next == vaInt16 || next == vaInt32 || next == vaInt64) {
        FReader.ReadValue();
        FText += u" [" + IntToStr(FReader.ReadIntegerPayload(next)) + u"]";
      }
      FReader.CheckValue(vaList);
      while (!FReader.EndOfList()) {
        NewLine(indent + 2);
        FText += ReadName(true, false) + u" = ";
        ConvertValue(indent + 2, depth + 1);
      }
      FReader.ReadValue();
      NewLine(indent + 1);
      FText += u"end";
    }
    FReader.ReadValue();
    FText += u'>';
  }

  void ConvertBinary(const std::string& bytes, int indent) {
    FText += u'{';
    static constexpr char16_t Hex[] = u"0123456789ABCDEF";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // Two digits a byte, so 32 bytes fill a line: 40 bytes give lines of 64 and 16 digits, and
      // no bytes give "{}".
      if (i % (LineLength / 2) == 0) NewLine(indent + 1);
      const auto byte = static_cast<std::uint8_t>(bytes[i]);
      FText += Hex[byte >> 4];
      FText += Hex[byte & 15];
    }
    FText += u'}';
  }

  // The characters of a string value, and the suffix that names its tag
  // when it is not the one the text converts back to.
  void ConvertString(TValueType type, const std::string& bytes, int indent, std::int64_t at) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    String chars;
    Char suffix = 0;
    bool byteCodes = false;  // characters are stored bytes: #128 and up as codes
    switch (type) {
      case vaString:
      case vaLString:
        chars.assign(bytes.begin(), bytes.end());
        // Where char is signed, assign extends the sign: byte 0xE9 arrives as 0xFFE9 and is cut
        // back to 0x00E9.
        for (Char& c : chars) c = static_cast<std::uint8_t>(c);
        byteCodes = true;
        // Only ASCII text whose tag fits its length goes without a suffix: vaString up to 255
        // bytes, vaLString above. A vaLString of 10 bytes gets "l", one of 300 ASCII bytes none.
        if (!ascii || (type == vaLString) != (bytes.size() > 255)) suffix = type == vaString ? u'a' : u'l';
        break;
      case vaUTF8String:
        if (!IsValidUtf8(bytes)) Unrepresentable(u"invalid UTF-8 string", at);
        chars = Utf8ToString(bytes);
        if (ascii) suffix = u'u';
        break;
      default:  // vaWString
        chars = Utf16LEToString(bytes);
        suffix = u'w';
        break;
    }
    WriteQuoted(chars, byteCodes, indent);
    if (suffix) FText += suffix;
  }

  // Surrogates pass only as a pair; a lone one has no UTF-8 form and so must become a code.
  static bool Printable(const String& s, std::size_t i, bool byteCodes) {
    const Char c = s[i];
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;
    if (byteCodes) return c < 0x80;
    if (IsHighSurrogate(c)) return i + 1 < s.size() && IsLowSurrogate(s[i + 1]);
    if (IsLowSurrogate(c)) return i > 0 && IsHighSurrogate(s[i - 1]);
    return true;
  }

  void WriteQuoted(const String& s, bool byteCodes, int indent) { AppendQuoted(FText, s, byteCodes, indent); }

  // s as the text form spells a string: printable runs quoted, any other
  // character as #N. With an indent, a long text starts a line of its own and
  // goes on over lines joined by " +"; without, it stays on one line (for
  // messages, which so never carry the control characters of hostile input).
  static void AppendQuoted(String& out, const String& s, bool byteCodes, std::optional<int> indent) {
    if (s.empty()) {
      out += u"''";
      return;
    }
    const auto newLine = [&] {
      out += u'\n';
      out.append(static_cast<std::size_t>(*indent + 1) * 2, u' ');
    };
    // Without an indent the limit is the whole length, so neither line-break condition below can
    // hold and newLine never dereferences an empty indent.
    const std::size_t lineLength = indent ? LineLength : s.size();
    if (s.size() > lineLength) newLine();
    std::size_t i = 0, lineStart = 0;
    while (i < s.size()) {
      if (Printable(s, i, byteCodes)) {
        out += u'\'';
        // A low surrogate may exceed the limit by one, which keeps a pair within one quoted run.
        while (i < s.size() && Printable(s, i, byteCodes) && (i - lineStart < lineLength || IsLowSurrogate(s[i]))) {
          if (s[i] == u'\'') out += u'\'';
          out += s[i++];
        }
        out += u'\'';
      } else {
        // Codes stand outside the quotes: a, line feed, b becomes 'a'#10'b'.
        out += u'#' + IntToStr(s[i++]);
      }
      // 100 plain characters give lines of 64 and 36. The second test keeps a text of exactly 128
      // from ending in " +".
      if (i - lineStart >= lineLength && i < s.size()) {
        out += u" +";
        newLine();
        lineStart = i;
      }
    }
  }

  static String Quoted(const String& s) {
    String out;
    AppendQuoted(out, s, false, std::nullopt);
    return out;
  }

  TReader FReader;
  String FText;
};

}  // namespace

void ObjectBinaryToText(TStream& input, TStream& output) {
  // The text is complete before anything is written, so a conversion that throws leaves output
  // untouched.
  const std::string text = StringToUtf8(TBinaryToText(input).Convert() + u'\n');
  output.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

}  // namespace qk
