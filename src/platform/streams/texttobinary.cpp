// The text form format written as binary (textform.h).
#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"
#include "platform/core/utf.h"
#include "platform/streams/floattext.h"
#include "platform/streams/formparser_p.h"
#include "platform/streams/textform.h"
#include "platform/streams/writer.h"
#include "platform/text/decode.h"

#include <algorithm>

namespace qk {

namespace {

// Translates the text form into the binary form in one pass by recursive descent, with no tree in
// between. Convert starts ConvertObject, which calls itself for nested objects and goes through
// ConvertProperty to ConvertValue for the values; FParser supplies the tokens and FWriter receives
// the output at once. Each method starts on the first token of its construct and leaves the parser
// on the token after it. The Check methods only test the current token, so a NextToken must follow
// them. Errors are thrown with the binary half written, so the caller has to discard it.
class TTextToBinary {
public:
  TTextToBinary(String text, TStream& output) : FParser(std::move(text)), FWriter(output) {}

  void Convert() {
    FWriter.WriteSignature();
    ConvertObject(0);
    // A stream holds a single root, so a second object after the root's end is an error.
    if (FParser.Token().Kind != TFormTokenKind::End) FParser.Error(u"End of text expected");
  }

private:
  // A property starts with a name followed by "=" or "."; anything else in
  // an object's body is a nested object or its end.
  bool AtProperty() const {
    // Peeks past the name without consuming it, since ConvertProperty still needs it as the
    // current token.
    const Char next = FParser.PeekChar();
    return FParser.Token().Kind == TFormTokenKind::Ident && (next == u'=' || next == u'.');
  }

  void ConvertObject(int depth) {
    if (depth > MaxFormNesting) FParser.Error(u"Objects nested too deeply");
    TFilerFlags flags;
    if (FParser.IsKeyword(u"inherited"))
      flags.Include(ffInherited);
    else if (FParser.IsKeyword(u"inline"))
      flags.Include(ffInline);
    else if (!FParser.IsKeyword(u"object"))
      FParser.Error(u"'object' expected");
    FParser.NextToken();
    // With no colon the single identifier is the class and the name stays empty: "object TPanel"
    // writes class TPanel and name "".
    String name, className = FParser.CheckIdent();
    // Kept because the length check comes after the parser has moved on, and the error should
    // point at the class name.
    TFormToken classToken = FParser.Token();
    FParser.NextToken();
    if (FParser.IsSymbol(u':')) {
      FParser.NextToken();
      name = className;
      className = FParser.CheckIdent();
      classToken = FParser.Token();
      FParser.NextToken();
    }
    // A length byte of 240 or more would read as a prefix.
    if (StringToUtf8(className).size() > MaxClassNameLength)
      throw EParserError(u"Class name too long", classToken.Line, classToken.Column);
    std::int64_t childPos = 0;
    if (FParser.IsSymbol(u'[')) {
      FParser.NextToken();
      childPos = CheckInteger();
      FParser.NextToken();
      FParser.CheckSymbol(u']');
      FParser.NextToken();
      flags.Include(ffChildPos);
    }
    // The binary order is prefix, class, name, while the text gives the name first and the
    // position last, so nothing can be written until the whole header is parsed.
    FWriter.WritePrefix(flags, childPos);
    WriteName(className);
    WriteName(name);
    while (AtProperty()) ConvertProperty(depth);
    // Ends the properties; the nested objects follow as a second list, whose end is written even
    // when there are none.
    FWriter.WriteListEnd();
    while (!FParser.IsKeyword(u"end")) ConvertObject(depth + 1);
    FParser.NextToken();
    FWriter.WriteListEnd();
  }

  std::int64_t CheckInteger() const {
    if (FParser.Token().Kind != TFormTokenKind::Integer) FParser.Error(u"Integer expected");
    return FParser.Token().Integer;
  }

  void WriteName(const String& name) {
    // The limit counts UTF-8 bytes, because the length is stored in one byte: 128 two-byte
    // characters make 256 and are refused.
    if (StringToUtf8(name).size() > 255) FParser.Error(u"Name too long");
    FWriter.WriteStr(name);
  }

  void ConvertProperty(int depth) {
    String name = FParser.CheckIdent();
    FParser.NextToken();
    // A dotted path becomes one stored name, so Font.Name is written as the single string
    // "Font.Name".
    while (FParser.IsSymbol(u'.')) {
      FParser.NextToken();
      name += u'.' + FParser.CheckIdent();
      FParser.NextToken();
    }
    FParser.CheckSymbol(u'=');
    WriteName(name);
    FParser.NextToken();
    ConvertValue(depth);
  }

  void ConvertValue(int depth) {
    // The count starts at the depth of the enclosing object, and each list or collection adds one,
    // so object nesting uses up part of this limit too.
    if (depth > MaxValueNesting) FParser.Error(u"Values nested too deeply");
    const TFormToken& token = FParser.Token();
    switch (token.Kind) {
      case TFormTokenKind::Integer:
        FWriter.WriteInteger(token.Integer);
        FParser.NextToken();
        return;
      case TFormTokenKind::Real:
        ConvertReal(token);
        FParser.NextToken();
        return;
      case TFormTokenKind::String:
        ConvertString();
        return;
      case TFormTokenKind::Ident: {
        String ident = token.Text;
        FParser.NextToken();
        while (FParser.IsSymbol(u'.')) {
          FParser.NextToken();
          ident += u'.' + FParser.CheckIdent();
          FParser.NextToken();
        }
        if (StringToUtf8(ident).size() > 255) FParser.Error(u"Identifier too long");
        FWriter.WriteIdent(ident);
        return;
      }
      case TFormTokenKind::Symbol:
        break;
      case TFormTokenKind::End:
        FParser.Error(u"Value expected");
    }
    switch (token.Symbol) {
      case u'[':
        ConvertSet();
        break;
      case u'(':
        FWriter.WriteListBegin();
        FParser.NextToken();
        // An unclosed list still stops: the end of the text reaches ConvertValue, which raises
        // "Value expected".
        while (!FParser.IsSymbol(u')')) {
          // Its tag would end the list.
          if (FParser.IsKeyword(u"Null")) FParser.Error(u"Null cannot be a list item");
          ConvertValue(depth + 1);
        }
        FParser.NextToken();
        FWriter.WriteListEnd();
        break;
      case u'<':
        ConvertCollection(depth);
        break;
      case u'{':
        // No NextToken on either side: ReadHexBinary starts at the brace and itself moves the
        // parser beyond the data.
        FWriter.WriteBinary(FParser.ReadHexBinary());
        break;
      default:
        FParser.Error(u"Value expected");
    }
  }

  void ConvertReal(const TFormToken& token) {
    bool ok;
    switch (token.Suffix) {
      case u's': {
        float value;
        ok = TryParseSingle(token.Text, value);
        if (ok) FWriter.WriteSingle(value);
        break;
      }
      case u'f':
      case u'd': {
        double value;
        ok = TryParseDouble(token.Text, value);
        if (ok && token.Suffix == u'f') FWriter.WriteDouble(value);
        if (ok && token.Suffix == u'd') FWriter.WriteDate(value);
        break;
      }
      case u'c': {
        std::int64_t value;
        // The value is an integer scaled by 10 000, so "1.5c" is stored as 15000.
        ok = TryParseCurrency(token.Text, value);
        if (ok) FWriter.WriteCurrency(value);
        break;
      }
      default: {
        TExtended80 value;
        ok = TryParseExtended(token.Text, value);
        if (ok) FWriter.WriteExtended(value);
        break;
      }
    }
    // The caller advances only after this returns, so the bad number is still the current token
    // here.
    if (!ok) FParser.Error(InvalidNumericValueText());
  }

  // Parts joined by "+"; a tag suffix may only end the last one.
  void ConvertString() {
    const int line = FParser.Token().Line, column = FParser.Token().Column;
    auto invalid = [&] { throw EParserError(InvalidStringConstantText(), line, column); };
    String value;
    Char suffix;
    for (;;) {
      const TFormToken& token = FParser.Token();
      value += token.Text;
      suffix = token.Suffix;
      FParser.NextToken();
      if (!FParser.IsSymbol(u'+')) break;
      // The suffix applies to the whole joined string: 'ab' + 'c'w is accepted, 'ab'w + 'c' is
      // not.
      if (suffix) FParser.Error(InvalidStringConstantText());
      FParser.NextToken();
      if (FParser.Token().Kind != TFormTokenKind::String) FParser.Error(u"String expected");
    }
    // With "a" and "l" each character code is one stored byte, so #233 becomes the byte E9 and
    // #256 cannot be held.
    const bool bytesFit = std::all_of(value.begin(), value.end(), [](Char c) { return c <= 0xFF; });
    switch (suffix) {
      case u'a':
      case u'l': {
        if (!bytesFit || (suffix == u'a' && value.size() > 255)) invalid();
        FWriter.WriteBytesValue(suffix == u'a' ? vaString : vaLString, std::string(value.begin(), value.end()));
        break;
      }
      case u'w':
        FWriter.WriteBytesValue(vaWString, StringToUtf16LE(value));
        break;
      default:
        // UTF-8 cannot encode half a surrogate pair; the "w" case skips this test because UTF-16
        // units are stored as they are.
        if (HasLoneSurrogate(value)) invalid();
        if (suffix == u'u')
          FWriter.WriteBytesValue(vaUTF8String, StringToUtf8(value));
        else
          FWriter.WriteString(value);
        break;
    }
  }

  void ConvertSet() {
    std::vector<String> members;
    FParser.NextToken();
    while (!FParser.IsSymbol(u']')) {
      // Checking does not advance, so the token read on the next line is the same name.
      if (StringToUtf8(FParser.CheckIdent()).size() > 255) FParser.Error(u"Name too long");
      members.push_back(FParser.Token().Text);
      FParser.NextToken();
      if (FParser.IsSymbol(u']')) break;
      FParser.CheckSymbol(u',');
      FParser.NextToken();
    }
    FParser.NextToken();
    FWriter.WriteSet(members);
  }

  void ConvertCollection(int depth) {
    FWriter.WriteValue(vaCollection);
    FParser.NextToken();
    while (!FParser.IsSymbol(u'>')) {
      if (!FParser.IsKeyword(u"item")) FParser.Error(u"'item' expected");
      FParser.NextToken();
      if (FParser.IsSymbol(u'[')) {
        FParser.NextToken();
        FWriter.WriteInteger(CheckInteger());
        FParser.NextToken();
        FParser.CheckSymbol(u']');
        FParser.NextToken();
      }
      // Each item is a property list of its own, after its optional integer; the end written after
      // the loop closes the collection.
      FWriter.WriteListBegin();
      while (AtProperty()) ConvertProperty(depth + 1);
      if (!FParser.IsKeyword(u"end")) FParser.Error(u"'end' expected");
      FParser.NextToken();
      FWriter.WriteListEnd();
    }
    FParser.NextToken();
    FWriter.WriteListEnd();
  }

  TFormParser FParser;
  TWriter FWriter;
};

}  // namespace

void ObjectTextToBinary(TStream& input, TStream& output) {
  // A position beyond the end would give a negative size; it counts as empty text, which then
  // fails with "'object' expected".
  std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(0, input.Size() - input.Position())), '\0');
  input.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  // Written in full or not at all.
  TMemoryStream binary;
  // A syntax error leaves by exception here, before the output has received a byte.
  TTextToBinary(DecodeBytes(bytes), binary).Convert();
  output.WriteBuffer(binary.Memory(), binary.Size());
}

}  // namespace qk
