/*
 * Turns the bytes of a .ui file into a TUiForm with Expat's callbacks and a stack of frames, one
 * for each open element. Start decides from the innermost frame's kind what a new element means
 * and adds the matching node to the form at once. OnText gathers characters in the frame, and End
 * stores them when the element closes. Refusals made in a callback are kept in FError and thrown
 * after XML_Parse returns. A reader serves one Read, since the finished form is moved out of it.
 */
#include "uiforms/uiform.h"

#include "platform/core/sysutils.h"
#include "platform/core/utf.h"

#include <expat.h>

#include <cstring>
#include <memory>

namespace qk::uiforms {

namespace {

// Deeper than any form's widgets, layouts and items nest.
constexpr std::size_t MaxDepth = 256;

enum class TFrameKind { Root, Ui, FormClass, Widget, PassThrough, Value, String, Font, Family, Item, CustomWidgets,
                        CustomWidget, CustomClass, CustomExtends, Ignored };

// Object, Item and Value point into vectors of the form being built. They stay valid because a
// vector grows only when a sibling starts, and by then the earlier sibling's frames are popped.
struct TFrame {
  TFrameKind Kind;
  TUiObject* Object = nullptr;
  TUiItem* Item = nullptr;
  TUiValue* Value = nullptr;
  std::string Text;
  // A custom widget's class and the class it extends.
  std::string CustomClass;
  std::string CustomExtends;
};

const char* AttributeOf(const XML_Char** attributes, const char* name) {
  for (const XML_Char** a = attributes; *a; a += 2)
    if (std::strcmp(a[0], name) == 0) return a[1];
  return nullptr;
}

String AttributeText(const XML_Char** attributes, const char* name) {
  const char* value = AttributeOf(attributes, name);
  return value ? Utf8ToString(value) : String();
}

// A missing attribute and one that is no number both give -1, the same value TUiItem uses for no
// place.
int AttributeNumber(const XML_Char** attributes, const char* name) {
  const char* value = AttributeOf(attributes, name);
  return value ? StrToIntDef(Utf8ToString(value), -1) : -1;
}

class TUiReader {
public:
  TUiReader() : FParser(XML_ParserCreate("UTF-8")) {
    if (!FParser) throw std::bad_alloc();
    // Expat keeps this address for the callbacks, so the reader must not be moved while it parses.
    XML_SetUserData(FParser.get(), this);
    XML_SetElementHandler(FParser.get(), &TUiReader::OnStart, &TUiReader::OnEnd);
    XML_SetCharacterDataHandler(FParser.get(), &TUiReader::OnText);
    XML_SetStartDoctypeDeclHandler(FParser.get(), &TUiReader::OnDoctype);
    // The Root frame lies below the document element, so FFrames.back() exists in every callback,
    // even after End pops the outermost element.
    FFrames.push_back({TFrameKind::Root});
  }

  TUiForm Read(std::string_view bytes) {
    // Expat takes an int length: a larger file goes in pieces.
    constexpr std::size_t Piece = 1 << 30;
    // The body runs once even for empty input, so that Expat reports the missing element. With 2.5
    // GiB the pieces are 1, 1 and 0.5 GiB, and last is true just for the third.
    do {
      const std::size_t size = std::min(bytes.size(), Piece);
      const bool last = size == bytes.size();
      if (XML_Parse(FParser.get(), bytes.data(), static_cast<int>(size), last) == XML_STATUS_ERROR) Fail();
      bytes.remove_prefix(size);
    } while (!bytes.empty());
    // Well-formed XML of another kind gets this far, because a foreign root element is merely
    // ignored.
    if (!FSeenUi) throw EUiFormError(u"not a Qt Designer form: no <ui> element");
    if (!FSeenWidget) throw EUiFormError(u"the form has no <widget>");
    if (FForm.Class.empty()) throw EUiFormError(u"the form has no <class>");
    return std::move(FForm);
  }

private:
  struct TFreeParser {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
  };

  [[noreturn]] void Fail() {
    const String line = IntToStr(static_cast<std::int64_t>(XML_GetCurrentLineNumber(FParser.get())));
    // FError goes first: after Stop, Expat's own error code says only that parsing was aborted.
    if (!FError.empty()) throw EUiFormError(u"line " + line + u": " + FError);
    throw EUiFormError(u"line " + line + u": " + Utf8ToString(XML_ErrorString(XML_GetErrorCode(FParser.get()))));
  }

  // XML_FALSE makes the stop final, so XML_Parse returns an error and Read calls Fail. The first
  // message wins.
  void Stop(String message) {
    if (FError.empty()) FError = std::move(message);
    XML_StopParser(FParser.get(), XML_FALSE);
  }

  static void OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
    static_cast<TUiReader*>(self)->Start(name, attributes);
  }
  static void OnEnd(void* self, const XML_Char*) { static_cast<TUiReader*>(self)->End(); }
  static void OnText(void* self, const XML_Char* text, int length) {
    TFrame& frame = static_cast<TUiReader*>(self)->FFrames.back();
    // Expat may hand over one text in several calls, for instance around an &amp;, so the pieces
    // are appended. Text in frames of other kinds, such as the indentation between elements, is
    // dropped.
    if (frame.Kind == TFrameKind::String || frame.Kind == TFrameKind::Family || frame.Kind == TFrameKind::FormClass ||
        frame.Kind == TFrameKind::CustomClass || frame.Kind == TFrameKind::CustomExtends)
      frame.Text.append(text, static_cast<std::size_t>(length));
  }
  static void OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<TUiReader*>(self)->Stop(u"a form has no document type declaration");
  }

  void Start(std::string_view name, const XML_Char** attributes) {
    // The size counts the Root frame, so 256 nested elements pass and the 257th stops the parser.
    // Ignored elements count too.
    if (FFrames.size() > MaxDepth) {
      Stop(u"elements nested too deeply");
      return;
    }
    // This reference is good only until the push_back at the end, which may move the frames.
    TFrame& parent = FFrames.back();
    TFrame frame{TFrameKind::Ignored};
    // A child of an Ignored frame falls to the default and is Ignored too, which skips the whole
    // subtree.
    switch (parent.Kind) {
      case TFrameKind::Root:
        if (name == "ui") {
          FSeenUi = true;
          frame.Kind = TFrameKind::Ui;
        }
        break;
      case TFrameKind::Ui:
        if (name == "class") {
          frame.Kind = TFrameKind::FormClass;
        } else if (name == "widget" && !FSeenWidget) {
          FSeenWidget = true;
          FForm.Widget.Class = AttributeText(attributes, "class");
          FForm.Widget.Name = AttributeText(attributes, "name");
          frame = {TFrameKind::Widget, &FForm.Widget};
        } else if (name == "customwidgets") {
          frame.Kind = TFrameKind::CustomWidgets;
        }
        break;
      case TFrameKind::Widget:
      case TFrameKind::PassThrough:
        frame = ObjectChild(parent, name, attributes);
        break;
      case TFrameKind::Item:
        if (name == "property") {
          frame = {TFrameKind::Value, nullptr, nullptr, &parent.Item->Properties.emplace_back()};
          frame.Value->Name = AttributeText(attributes, "name");
        } else if (name == "item") {
          frame = {TFrameKind::Item, nullptr, &parent.Item->Items.emplace_back()};
        }
        break;
      // Values of other types, such as a number, leave both Text and FontFamily unset.
      case TFrameKind::Value:
        if (name == "string") {
          const char* notr = AttributeOf(attributes, "notr");
          parent.Value->NoTranslation = notr && std::strcmp(notr, "true") == 0;
          frame = {TFrameKind::String, nullptr, nullptr, parent.Value};
        } else if (name == "font") {
          frame = {TFrameKind::Font, nullptr, nullptr, parent.Value};
        }
        break;
      case TFrameKind::Font:
        if (name == "family") frame = {TFrameKind::Family, nullptr, nullptr, parent.Value};
        break;
      case TFrameKind::CustomWidgets:
        if (name == "customwidget") frame.Kind = TFrameKind::CustomWidget;
        break;
      case TFrameKind::CustomWidget:
        if (name == "class") frame.Kind = TFrameKind::CustomClass;
        if (name == "extends") frame.Kind = TFrameKind::CustomExtends;
        break;
      default:
        break;
    }
    FFrames.push_back(std::move(frame));
  }

  // What an element inside a widget (or inside a layout of it) is to the form.
  static TFrame ObjectChild(const TFrame& parent, std::string_view name, const XML_Char** attributes) {
    // A PassThrough frame carries the object of the widget around it. For widget, layout, item,
    // widget, the inner widget thus lands in the outer one's Children.
    TUiObject& object = *parent.Object;
    // An <item> directly in a widget is data, such as a combo box entry; inside a layout it is a
    // cell that holds a widget.
    const bool inWidget = parent.Kind == TFrameKind::Widget;
    if (name == "widget" || name == "action") {
      TUiObject& child = object.Children.emplace_back();
      child.Class = name == "action" ? String(u"QAction") : AttributeText(attributes, "class");
      child.Name = AttributeText(attributes, "name");
      return {TFrameKind::Widget, &child};
    }
    // Layouts, their items and action groups hold widgets and actions of the form.
    if (name == "layout" || name == "actiongroup" || (name == "item" && !inWidget)) return {TFrameKind::PassThrough, &object};
    // A layout's own properties end here, so they are not taken for the widget's.
    if (!inWidget) return {TFrameKind::Ignored};
    if (name == "property" || name == "attribute") {
      TUiValue& value = (name == "property" ? object.Properties : object.Attributes).emplace_back();
      value.Name = AttributeText(attributes, "name");
      return {TFrameKind::Value, nullptr, nullptr, &value};
    }
    if (name == "item" || name == "column" || name == "row") {
      TUiItem& item = (name == "item" ? object.Items : name == "column" ? object.Columns : object.Rows).emplace_back();
      item.Row = AttributeNumber(attributes, "row");
      item.Column = AttributeNumber(attributes, "column");
      return {TFrameKind::Item, nullptr, &item};
    }
    return {TFrameKind::Ignored};
  }

  void End() {
    TFrame frame = std::move(FFrames.back());
    FFrames.pop_back();
    TFrame& parent = FFrames.back();
    switch (frame.Kind) {
      case TFrameKind::FormClass:
        FForm.Class = Utf8ToString(frame.Text);
        break;
      case TFrameKind::String:
        // An empty <string> still sets Text, to an empty String, which differs from a value
        // without any <string>.
        frame.Value->Text = Utf8ToString(frame.Text);
        break;
      case TFrameKind::Family:
        frame.Value->FontFamily = Utf8ToString(frame.Text);
        break;
      case TFrameKind::CustomClass:
        // Class and extends wait in the customwidget's frame until it closes, so their order in
        // the file does not matter.
        parent.CustomClass = std::move(frame.Text);
        break;
      case TFrameKind::CustomExtends:
        parent.CustomExtends = std::move(frame.Text);
        break;
      case TFrameKind::CustomWidget:
        // An entry without a class name is dropped. One without <extends> maps to an empty String,
        // and a repeated class replaces the earlier entry.
        if (!frame.CustomClass.empty())
          FForm.Extends[Utf8ToString(frame.CustomClass)] = Utf8ToString(frame.CustomExtends);
        break;
      default:
        break;
    }
  }

  std::unique_ptr<std::remove_pointer_t<XML_Parser>, TFreeParser> FParser;
  std::vector<TFrame> FFrames;
  TUiForm FForm;
  bool FSeenUi = false;
  bool FSeenWidget = false;
  String FError;
};

}  // namespace

// The result points into Properties and is good only while that vector is unchanged.
const TUiValue* TUiObject::Property(StringView name) const {
  for (const TUiValue& value : Properties)
    if (value.Name == name) return &value;
  return nullptr;
}

const TUiValue* TUiObject::Attribute(StringView name) const {
  for (const TUiValue& value : Attributes)
    if (value.Name == name) return &value;
  return nullptr;
}

TUiForm ReadUiForm(std::string_view bytes) { return TUiReader().Read(bytes); }

}  // namespace qk::uiforms
