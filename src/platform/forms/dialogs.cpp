/*
 * Registers the two file dialog classes with their published properties, splits filter strings
 * into entries, and hands the showing of the window to the installed widget set. Execute passes
 * the dialog object itself, so one call serves both open and save dialogs. Label texts go straight
 * to the attached peer and are not kept here.
 */
#include "platform/forms/dialogs.h"

#include "platform/core/published.h"
#include "platform/forms/widgetset.h"

namespace qk {

// The Default values repeat the initial values of FFilterIndex and FOptions in the class; change
// them together.
QK_IMPLEMENT_CLASS(TOpenDialog,
                   Prop(u"DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt),
                   Prop(u"FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName),
                   Prop(u"Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter),
                   Prop(u"FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex)
                       .Default(1),
                   Prop(u"InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir),
                   Prop(u"Options", &TOpenDialog::Options, &TOpenDialog::SetOptions)
                       .Default(TOpenOptions{ofHideReadOnly, ofEnableSizing}),
                   Prop(u"Title", &TOpenDialog::Title, &TOpenDialog::SetTitle),
                   Prop(u"OnShow", &TOpenDialog::OnShow))
QK_IMPLEMENT_CLASS(TSaveDialog)

std::vector<TFilterEntry> ParseFilter(const String& filter) {
  std::vector<String> parts;
  size_t start = 0;
  // Using <= keeps an empty part after a final bar; start then becomes size + 1, which ends the
  // loop. An empty filter gives no parts.
  while (start <= filter.size() && !filter.empty()) {
    size_t bar = filter.find(u'|', start);
    if (bar == String::npos) bar = filter.size();
    parts.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<TFilterEntry> entries;
  // Even parts are descriptions, odd ones masks: "Text|*.txt;*.log|All" gives Text with two masks,
  // then All with none.
  for (size_t i = 0; i < parts.size(); i += 2) {
    TFilterEntry entry{parts[i], {}};
    if (i + 1 < parts.size()) {
      const String& masks = parts[i + 1];
      size_t from = 0;
      while (from <= masks.size()) {
        size_t semicolon = masks.find(u';', from);
        if (semicolon == String::npos) semicolon = masks.size();
        String mask = masks.substr(from, semicolon - from);
        if (!mask.empty()) entry.Masks.push_back(mask);
        from = semicolon + 1;
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

TOpenDialog::TOpenDialog(TComponent* owner)
    : TComponent(owner), FFiles(std::make_unique<TStringList>()) {
  // The localized dialogs below forget only the container they link with FreeNotification.
  PassOthersNoticesBy();
}

TOpenDialog::~TOpenDialog() = default;

bool TOpenDialog::Execute() {
  auto widgetSet = WidgetSet();
  return widgetSet && widgetSet->ExecuteFileDialog(*this);
}

void TOpenDialog::SetLabelText(TFileDialogLabel label, const String& text) {
  // Without a peer the text is dropped, so a label set before the window is attached has no effect
  // later.
  if (FPeer && !text.empty()) FPeer->SetLabelText(label, text);
}

}  // namespace qk
