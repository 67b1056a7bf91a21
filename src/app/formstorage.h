// A form's settings kept between runs in a section of the per-user settings
// file: the form's position, published properties of its components named
// "Component.Property" (set through their setters, so that their side
// effects happen), and named values the program stores itself. Restored
// once, when the form is first shown; saved when it closes (a save that
// fails is said on standard error, and the form closes). Components that
// keep settings of their own (the recent files) link to a storage and are
// loaded and saved with it.
//
// The file is read whole and written atomically; a missing, unreadable or
// damaged file gives the defaults, and a value that does not fit its
// property, or a property that no longer exists, is skipped alone.
#pragma once

#include "platform/core/collection.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/stringlist.h"
#include "platform/forms/forms.h"

#include <memory>
#include <vector>

namespace qk {

class TIniFile;

// What of the form's placement is restored (all of it is saved).
QK_ENUM(TPlacementOption, fpState, fpPosition)
QK_SET_TYPE(TPlacementOptions, TPlacementOption)

class TStoredValue : public TCollectionItem {
  QK_CLASS(TStoredValue, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;

  const String& Name() const { return FName; }
  void SetName(const String& value) { FName = value; }
  // Held as text; the default until restored.
  const String& Value() const { return FValue; }
  void SetValue(const String& value) { FValue = value; }

  String DisplayName() const override { return FName; }
  void Assign(const TPersistent* source) override;

private:
  String FName;
  String FValue;
};

class TFormStorage;

// A component whose settings travel with a form storage's.
class TStorageClient {
public:
  virtual ~TStorageClient() = default;
  virtual void LoadSettings(const TIniFile& file) = 0;
  virtual void SaveSettings(TIniFile& file) = 0;
};

class TFormStorage : public TComponent, public TFormObserver {
  QK_CLASS(TFormStorage, TComponent)
public:
  explicit TFormStorage(TComponent* owner);
  ~TFormStorage() override;

  // The settings file; the per-user one (settingsfile.h) when empty.
  const String& IniFileName() const { return FIniFileName; }
  void SetIniFileName(const String& value) { FIniFileName = value; }
  const String& IniSection() const { return FIniSection; }
  void SetIniSection(const String& value) { FIniSection = value; }
  TPlacementOptions Options() const { return FOptions; }
  void SetOptions(TPlacementOptions value) { FOptions = value; }
  // "Component.Property" per line; stored as "Component_Property".
  TStrings* StoredProps() const { return FStoredProps.get(); }
  void SetStoredProps(TStrings* value) { FStoredProps->Assign(value); }
  TCollection* StoredValues() const { return FStoredValues.get(); }
  void SetStoredValues(TCollection* value) { FStoredValues->Assign(value); }

  // The value's text; empty for a name that is not stored.
  String GetStoredValue(StringView name) const;
  // Changes the value in memory only (a new name is added); it reaches the
  // file at the next save.
  void SetStoredValue(StringView name, const String& value);

  // Reads the file: placement, linked clients, stored properties, stored
  // values, then OnRestorePlacement.
  void RestoreFormPlacement();
  // Writes placement, stored properties, stored values and the linked
  // clients. EFCreateError or EIniFileException when the file cannot be
  // written; the old file is then untouched.
  void SaveFormPlacement();

  void FormShowing(TCustomForm& form) override;
  void FormClosed(TCustomForm& form) override;

  void AddClient(TStorageClient* client);
  void RemoveClient(TStorageClient* client);

  TNotifyEvent OnRestorePlacement;

private:
  TCustomForm* Form() const;
  String FileName() const;
  void RestorePlacement(const TIniFile& file);
  void SavePlacement(TIniFile& file);
  void RestoreProps(const TIniFile& file);
  void SaveProps(TIniFile& file);
  TStoredValue* FindValue(StringView name) const;

  String FIniFileName;
  String FIniSection;
  TPlacementOptions FOptions{fpState, fpPosition};
  std::unique_ptr<TStringList> FStoredProps;
  std::unique_ptr<TOwnedCollection> FStoredValues;
  std::vector<TStorageClient*> FClients;
  bool FRestored = false;
};

}  // namespace qk
