/*
 * Carries a form's settings between memory and one section of an INI file. Showing the form for
 * the first time leads to RestoreFormPlacement, closing it to SaveFormPlacement, and both open the
 * file afresh, so no file object is kept between them. Stored property lines are looked up among
 * the owner's components at each pass, which lets a line outlive the component it names. Values
 * are gathered in the opened file object while saving and go out in one update at the end.
 */
#include "app/formstorage.h"

#include "app/settingsfile.h"
#include "platform/core/format.h"
#include "platform/core/propertypath.h"
#include "platform/core/propertytext.h"
#include "platform/core/published.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/ini/inifile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace qk {

// The default given for Options below repeats the initial value of FOptions in the header; change
// the two together.
QK_IMPLEMENT_CLASS(TStoredValue, Prop(u"Name", &TStoredValue::Name, &TStoredValue::SetName),
                   Prop(u"Value", &TStoredValue::Value, &TStoredValue::SetValue))
QK_IMPLEMENT_CLASS(TFormStorage, Prop(u"IniFileName", &TFormStorage::IniFileName, &TFormStorage::SetIniFileName),
                   Prop(u"IniSection", &TFormStorage::IniSection, &TFormStorage::SetIniSection),
                   Prop(u"Options", &TFormStorage::Options, &TFormStorage::SetOptions)
                       .Default(TPlacementOptions{fpState, fpPosition}),
                   Prop(u"StoredProps", &TFormStorage::StoredProps, &TFormStorage::SetStoredProps),
                   Prop(u"StoredValues", &TFormStorage::StoredValues, &TFormStorage::SetStoredValues),
                   Prop(u"OnRestorePlacement", &TFormStorage::OnRestorePlacement))

void TStoredValue::Assign(const TPersistent* source) {
  if (auto value = As<TStoredValue>(source)) {
    FName = value->FName;
    FValue = value->FValue;
    return;
  }
  inherited::Assign(source);
}

namespace {

// The placement values: the window's normal bounds ("left,top,right,bottom")
// and its state as a show command, with the screen's resolution and a
// version so that a later format can tell old values apart.
constexpr char16_t FormVersionKey[] = u"FormVersion";
// Flags, FormVersion, PixelsPerInch and MinMaxPos are written with fixed values at each save;
// restoring reads just ShowCmd and NormPos.
constexpr char16_t FlagsKey[] = u"Flags";
constexpr char16_t ShowCmdKey[] = u"ShowCmd";
constexpr char16_t PixelsPerInchKey[] = u"PixelsPerInch";
constexpr char16_t MinMaxPosKey[] = u"MinMaxPos";
constexpr char16_t NormPosKey[] = u"NormPos";
constexpr int FormVersion = 1;
constexpr int PixelsPerInch = 96;

// The show commands of the window states.
constexpr int ShowNormal = 1, ShowMinimized = 2, ShowMaximized = 3;

// No window is larger than this: a stored size beyond it is damage.
constexpr long long kLargestExtent = 1 << 20;

// Four integers separated by commas; false for anything else.
bool ParseRect(const String& text, TRect& rect) {
  int values[4];
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    // The last piece runs to the end of the text, so a fifth number is refused: "1,2,3,4,5" leaves
    // "4,5", which is no integer.
    const std::size_t comma = i < 3 ? text.find(u',', start) : text.size();
    if (comma == String::npos) return false;
    if (!TryStrToInt(Trim(text.substr(start, comma - start)), values[i])) return false;
    start = comma + 1;
  }
  // Filled before the size check, so the caller must not use rect after a false result.
  rect = {values[0], values[1], values[2], values[3]};
  // Widened before subtracting: a right edge of 2147483647 with a left edge of -1 would overflow
  // an int.
  const long long width = static_cast<long long>(rect.Right) - rect.Left;
  const long long height = static_cast<long long>(rect.Bottom) - rect.Top;
  return width > 0 && height > 0 && width <= kLargestExtent && height <= kLargestExtent;
}

// Must stay in the form that ParseRect reads.
String RectText(const TRect& rect) {
  return Format(u"%d,%d,%d,%d", {rect.Left, rect.Top, rect.Right, rect.Bottom});
}

// The settings file as this program writes it: UTF-8 throughout.
std::unique_ptr<TIniFile> OpenSettings(const String& fileName) {
  // A byte order mark decides the encoding when there is one; a file without one is taken as
  // UTF-8.
  auto file = std::make_unique<TIniFile>(fileName);
  if (!file->HasByteOrderMark()) file->ReadUnmarkedAs(TTextEncoding::Utf8);
  return file;
}

}  // namespace

// The collection makes its items from TStoredValue's class, which the static_casts on its items in
// this file rely on.
TFormStorage::TFormStorage(TComponent* owner)
    : TComponent(owner),
      FStoredProps(std::make_unique<TStringList>()),
      FStoredValues(std::make_unique<TOwnedCollection>(this, TStoredValue::StaticClass())) {}

TFormStorage::~TFormStorage() = default;

// Null when the owner is not a form. Placement is then skipped, while properties and values are
// still restored and saved.
TCustomForm* TFormStorage::Form() const { return As<TCustomForm>(Owner()); }

String TFormStorage::FileName() const { return FIniFileName.empty() ? SettingsFileName() : FIniFileName; }

// Names are compared without regard to case, and the first match wins.
TStoredValue* TFormStorage::FindValue(StringView name) const {
  for (int i = 0; i < FStoredValues->Count(); ++i) {
    auto value = static_cast<TStoredValue*>(FStoredValues->Items(i));
    if (SameText(value->Name(), name)) return value;
  }
  return nullptr;
}

String TFormStorage::GetStoredValue(StringView name) const {
  auto value = FindValue(name);
  return value ? value->Value() : String();
}

void TFormStorage::SetStoredValue(StringView name, const String& value) {
  auto stored = FindValue(name);
  if (!stored) {
    stored = static_cast<TStoredValue*>(FStoredValues->Add());
    stored->SetName(String(name));
  }
  stored->SetValue(value);
}

// Clients are not owned: one must be removed before it is destroyed, or the next restore or save
// calls through a dangling pointer. Adding one twice has no effect, so it is loaded and saved
// once.
void TFormStorage::AddClient(TStorageClient* client) {
  if (std::find(FClients.begin(), FClients.end(), client) == FClients.end()) FClients.push_back(client);
}

void TFormStorage::RemoveClient(TStorageClient* client) { std::erase(FClients, client); }

void TFormStorage::RestoreFormPlacement() {
  const auto file = OpenSettings(FileName());
  RestorePlacement(*file);
  for (TStorageClient* client : FClients) client->LoadSettings(*file);
  RestoreProps(*file);
  for (int i = 0; i < FStoredValues->Count(); ++i) {
    auto value = static_cast<TStoredValue*>(FStoredValues->Items(i));
    // The present value serves as the default, so a key the file lacks leaves it unchanged.
    value->SetValue(file->ReadString(FIniSection, value->Name(), value->Value()));
  }
  // Raised last, so that a handler finds the clients, properties and values already loaded.
  OnRestorePlacement(this);
}

void TFormStorage::SaveFormPlacement() {
  const String fileName = FileName();
  std::error_code ignored;  // a folder that cannot be made fails the write below
  std::filesystem::create_directories(std::filesystem::path(StringToUtf8(fileName)).parent_path(), ignored);
  const auto file = OpenSettings(fileName);
  // The existing file may have been read in another encoding, such as marked UTF-16; it is
  // switched before new values go in.
  file->Reencode(TTextEncoding::Utf8, false);
  SavePlacement(*file);
  SaveProps(*file);
  for (int i = 0; i < FStoredValues->Count(); ++i) {
    auto value = static_cast<TStoredValue*>(FStoredValues->Items(i));
    WriteSettingString(*file, FIniSection, value->Name(), value->Value());
  }
  for (TStorageClient* client : FClients) client->SaveSettings(*file);
  // An exception from any step above skips this call.
  file->UpdateFile();
}

void TFormStorage::RestorePlacement(const TIniFile& file) {
  auto form = Form();
  if (!form) return;
  TRect bounds;
  // A missing key reads as empty text, which ParseRect refuses, so the form keeps the bounds it
  // has.
  if (FOptions.Contains(fpPosition) && ParseRect(file.ReadString(FIniSection, NormPosKey, u""), bounds)) {
    bounds = Screen()->WithinReach(bounds);
    // The file holds edges but SetBounds takes a size: "100,50,900,650", if the screen leaves it
    // as it is, becomes position 100,50 and size 800 by 600.
    form->SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
    form->SetPosition(poDesigned);  // showing again keeps it there
  }
  if (FOptions.Contains(fpState)) {
    // The default 0 matches no show command and leaves the state alone. So does 2, which is saved
    // for a minimized window: the form does not come back minimized.
    const int show = file.ReadInteger(FIniSection, ShowCmdKey, 0);
    if (show == ShowMaximized) form->SetWindowState(wsMaximized);
    if (show == ShowNormal) form->SetWindowState(wsNormal);
  }
}

void TFormStorage::SavePlacement(TIniFile& file) {
  auto form = Form();
  if (!form) return;
  file.WriteInteger(FIniSection, FormVersionKey, FormVersion);
  file.WriteInteger(FIniSection, FlagsKey, 0);
  const TWindowState state = form->WindowState();
  file.WriteInteger(FIniSection, ShowCmdKey,
                    state == wsMaximized ? ShowMaximized : state == wsMinimized ? ShowMinimized : ShowNormal);
  file.WriteInteger(FIniSection, PixelsPerInchKey, PixelsPerInch);
  file.WriteString(FIniSection, MinMaxPosKey, u"-1,-1,-1,-1");
  file.WriteString(FIniSection, NormPosKey, RectText(form->BoundsRect()));
}

namespace {

// The owner's component and property that a "Component.Property" line
// names; none when either is gone.
struct TStoredProp {
  // The object that holds the property, which for a longer path may lie inside the named
  // component. A null Prop marks a line that could not be resolved, and callers test for that.
  TObject* Instance = nullptr;
  const TPropInfo* Prop = nullptr;
  String Key;  // "Component_Property"
};

TStoredProp FindStoredProp(TComponent* owner, const String& line) {
  // Split at the first dot: "rgSourceType.ItemIndex" gives the component rgSourceType, the path
  // ItemIndex and the key "rgSourceType_ItemIndex". Further dots belong to the path and become
  // underscores in the key too.
  const std::size_t dot = line.find(u'.');
  if (!owner || dot == String::npos) return {};
  TComponent* component = owner->FindComponent(line.substr(0, dot));
  if (!component) return {};
  try {
    const TPropPathTarget target = ResolvePropPath(component, line.substr(dot + 1));
    if (target.Status != TPropPathStatus::Resolved || !target.Prop) return {};
    String key = line;
    std::replace(key.begin(), key.end(), u'.', u'_');
    return {target.Instance, target.Prop, key};
  } catch (const Exception&) {
    return {};
  }
}

}  // namespace

void TFormStorage::RestoreProps(const TIniFile& file) {
  for (int i = 0; i < FStoredProps->Count(); ++i) {
    const TStoredProp stored = FindStoredProp(Owner(), FStoredProps->Strings(i));
    // Without a key in the file the setter is not called at all, so its side effects do not happen
    // either.
    if (!stored.Prop || !file.ValueExists(FIniSection, stored.Key)) continue;
    // Taken before the setter runs, as the text to go back to if it throws.
    const String before = GetPropValueText(stored.Instance, stored.Prop);
    try {
      SetPropValueText(stored.Instance, stored.Prop, file.ReadString(FIniSection, stored.Key, u""));
    } catch (const Exception&) {
      // A value that does not fit its property leaves the property as it
      // was, also where the setter had gone half-way (a dispatcher keeps a
      // language number its containers refused).
      try {
        SetPropValueText(stored.Instance, stored.Prop, before);
      } catch (const Exception&) {
      }
    }
  }
}

void TFormStorage::SaveProps(TIniFile& file) {
  for (int i = 0; i < FStoredProps->Count(); ++i) {
    const TStoredProp stored = FindStoredProp(Owner(), FStoredProps->Strings(i));
    // A line that no longer resolves writes nothing, and the remaining lines are still saved.
    if (stored.Prop)
      WriteSettingString(file, FIniSection, stored.Key, GetPropValueText(stored.Instance, stored.Prop));
  }
}

void TFormStorage::FormShowing(TCustomForm& form) {
  if (FRestored) return;
  // Set before the restore, so that a showing reported while it runs does not start another, and a
  // restore that throws is not tried again at the next showing.
  FRestored = true;
  RestoreFormPlacement();
}

void TFormStorage::FormClosed(TCustomForm& form) {
  // There is no once-only guard as in FormShowing: each close saves again.
  try {
    SaveFormPlacement();
  } catch (const std::exception& e) {
    // The window is going, perhaps with the session: a box would hold it
    // open with nobody to see it. The close goes on and says why.
    std::fprintf(stderr, "%s: the settings were not saved: %s\n", program_invocation_short_name, e.what());
  }
}

}  // namespace qk
