// Components for the form-streaming tests: a published property of every
// kind the streams write, extra data of both sorts (a binary block and a
// value of its own), a reference, an event, and a log of Loaded calls.
#pragma once

#include "platform/core/collection.h"
#include "platform/core/component.h"
#include "platform/core/graphics.h"
#include "platform/core/event.h"
#include "platform/core/stringlist.h"
#include "platform/streams/stream.h"
#include "support/hexbytes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qk::test {

QK_ENUM(TTestShape, tsCircle, tsSquare, tsTriangle)
QK_ENUM(TTestOption, toBold, toItalic, toHidden)
QK_SET_TYPE(TTestOptions, TTestOption)
QK_INTEGER_TYPE(TTestColor, std::int32_t)
inline constexpr TTestColor tcBlack = TTestColor(0);
inline constexpr TTestColor tcRed = TTestColor(0xFF);
inline constexpr TTestColor tcWindow = TTestColor(static_cast<std::int32_t>(0xFF000005u));

// A nested object: written as "Pen.Color", "Pen.Width".
class TTestPen : public TPersistent {
  QK_CLASS(TTestPen, TPersistent)
public:
  void Assign(const TPersistent* source) override;
  TTestColor Color = tcBlack;
  int Width = 1;
  TTestShape Style = tsCircle;
};

class TStreamed : public TComponent {
  QK_CLASS(TStreamed, TComponent)
public:
  explicit TStreamed(TComponent* owner);
  ~TStreamed() override;

  TTestPen* Pen() const { return FPen.get(); }
  void SetPen(TTestPen* value) { FPen->Assign(value); }
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* value) { FLines->Assign(value); }
  TStreamed* Link() const { return FLink; }
  void SetLink(TStreamed* value);

  // Fields behind the properties, open to the tests.
  String Caption, Wide, Short;
  int Count = 0;
  double Ratio = 0;
  float Scale = 0;
  std::int64_t Big = 0;
  char16_t Letter = u'a';
  char Ansi = 'b';
  TTestShape Shape = tsCircle;
  TTestOptions Options;
  bool Visible = true;
  TTestColor Color = tcBlack;
  TNotifyEvent OnClick;
  std::string Data;     // the extra binary block "Data", written when not empty
  bool Marked = false;  // the extra Boolean "Marked", written when true

  // "Name" when Loaded runs, with "+link" when the reference is set by then.
  static std::vector<String>& LoadedLog();
  // States seen while the properties were applied.
  TComponentState StateWhileReading;

protected:
  void DefineProperties(TFiler& filer) override;
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;

private:
  String GetCaption() const { return Caption; }
  void SetCaption(const String& value);
  std::unique_ptr<TTestPen> FPen = std::make_unique<TTestPen>();
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
  TStreamed* FLink = nullptr;
};

// An item of a collection, with a reference of its own.
class TTestItem : public TCollectionItem {
  QK_CLASS(TTestItem, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  String Caption;
  int Value = 0;
  TStreamed* Target = nullptr;
};

// A root with a font, a collection and published methods for its events.
class TStreamedForm : public TStreamed {
  QK_CLASS(TStreamedForm, TStreamed)
public:
  using TStreamed::TStreamed;
  void ButtonClick(TObject* sender) { ++Clicks; }
  void OtherClick(TObject* sender) {}
  int Clicks = 0;

  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* value) { FFont->Assign(value); }
  TOwnedCollection* Items() const { return FItems.get(); }
  TTestItem* AddItem() { return static_cast<TTestItem*>(FItems->Add()); }

private:
  std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
  std::unique_ptr<TOwnedCollection> FItems = std::make_unique<TOwnedCollection>(this, TTestItem::StaticClass());
};

// Registers the classes above once.
void RegisterStreamedClasses();

// The binary form of component.
std::string BinaryOf(TComponent* component);
// Bytes from hex digits; blanks are skipped.
std::string FromHex(std::string_view hex);

}  // namespace qk::test
