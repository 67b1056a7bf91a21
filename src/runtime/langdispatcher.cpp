#include "runtime/langdispatcher.h"

#include "platform/core/errormessages.h"
#include "platform/core/exceptions.h"
#include "platform/core/published.h"
#include "platform/core/sysutils.h"
#include "runtime/qkbfilemanager.h"

#include <algorithm>

namespace qk {

QK_IMPLEMENT_CLASS(TqkLangDispatcher,
                   Prop(u"ActiveLanguage", &TqkLangDispatcher::ActiveLanguage,
                        &TqkLangDispatcher::SetActiveLanguage)
                       .NoDefault(),
                   Prop(u"NumOfLanguages", &TqkLangDispatcher::NumOfLanguages,
                        &TqkLangDispatcher::SetNumOfLanguages)
                       .NoDefault(),
                   Prop(u"LangNames", &TqkLangDispatcher::LangNames, &TqkLangDispatcher::SetLangNames),
                   Prop(u"Language", &TqkLangDispatcher::Language, &TqkLangDispatcher::SetLanguage),
                   Prop(u"FileName", &TqkLangDispatcher::FileName, &TqkLangDispatcher::SetFileName),
                   Prop(u"OnLinkToDispatcher", &TqkLangDispatcher::OnLinkToDispatcher),
                   Prop(u"TestModeInfo", &TqkLangDispatcher::TestModeInfo, nullptr),
                   Prop(u"UseDefaultLanguage", &TqkLangDispatcher::UseDefaultLanguage,
                        &TqkLangDispatcher::SetUseDefaultLanguage)
                       .Default(false),
                   Prop(u"DefaultLanguage", &TqkLangDispatcher::DefaultLanguage,
                        &TqkLangDispatcher::SetDefaultLanguage)
                       .Default(1),
                   Prop(u"OnLanguageChanging", &TqkLangDispatcher::OnLanguageChanging),
                   Prop(u"OnLanguageChanged", &TqkLangDispatcher::OnLanguageChanged))

namespace {

String GeneratedLanguageName(int number) { return u"Language N" + IntToStr(number); }

// Keeps a container from asking its own handler again while the dispatcher
// switches it, and clears the flag however the switch ends.
class TDontFireChanging {
public:
  // The container must outlive this object, whose destructor writes to it.
  explicit TDontFireChanging(TqkCustomLang& container) : FContainer(container) {
    FContainer.FDontFireChanging = true;
  }
  // A copy would clear the flag when it goes, while the first guard is still in force.
  TDontFireChanging(const TDontFireChanging&) = delete;
  TDontFireChanging& operator=(const TDontFireChanging&) = delete;
  ~TDontFireChanging() { FContainer.FDontFireChanging = false; }

private:
  TqkCustomLang& FContainer;
};

}  // namespace

TqkLangDispatcher::TqkLangDispatcher(TComponent* owner)
    : TComponent(owner),
      FLangNames(std::make_unique<TStringList>()),
      FTestModeInfo(std::make_unique<TTestModeInfo>()) {
  FLangNames->Add(GeneratedLanguageName(1));
}

TqkLangDispatcher::~TqkLangDispatcher() {
  // Containers notified of our removal have forgotten us already; the
  // others are detached here, the last first.
  while (!FQKComponents.empty()) {
    TqkCustomLang* container = FQKComponents.back();
    // Taken off the list before detaching, so the loop gets shorter each round whatever the
    // container does. The UnregisterContainer call that SetLangDispatcher makes then finds nothing
    // to remove.
    FQKComponents.pop_back();
    if (container->LangDispatcher() == this) container->SetLangDispatcher(nullptr);
  }
}

void TqkLangDispatcher::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  if (auto* container = As<TqkCustomLang>(component)) UnregisterContainer(container);
}

TqkCustomLang* TqkLangDispatcher::QkLangs(int index) const {
  if (index < 0 || index >= QkLangsCount()) throw EListError(ListIndexOutOfBoundsText(index));
  return FQKComponents[static_cast<std::size_t>(index)];
}

void TqkLangDispatcher::RegisterContainer(TqkCustomLang* container) {
  // A container is listed once; linking it again neither repeats the set-up nor fires
  // OnLinkToDispatcher a second time.
  if (!container || std::find(FQKComponents.begin(), FQKComponents.end(), container) != FQKComponents.end())
    return;
  FQKComponents.push_back(container);
  container->SetNumOfLanguages(FNumOfLanguages);
  container->FLangNames->Assign(FLangNames.get());
  container->FLanguage = FLanguage;
  container->SetDefaultLanguage(FDefaultLanguage);
  container->SetUseDefaultLanguage(FUseDefaultLanguage);
  // The handler sees a container that is already listed and has the names and default-language
  // settings, but has not yet been given the active language.
  OnLinkToDispatcher(this, container);
  // When LoadOnLinking returns true, the active language is not set here.
  if (!LoadOnLinking(container)) container->SetActiveLanguage(FActiveLanguage);
  container->RefreshCharsets();
}

void TqkLangDispatcher::UnregisterContainer(TqkCustomLang* container) {
  auto found = std::find(FQKComponents.begin(), FQKComponents.end(), container);
  // An unknown container is ignored, so this may be called for one that has already been taken off
  // the list.
  if (found != FQKComponents.end()) FQKComponents.erase(found);
}

// Asks the dispatcher's own handler first, then the containers in list order, and stops at the
// first refusal. Nothing has been changed by then, so a refused switch needs no undoing.
bool TqkLangDispatcher::SwitchVetoed(int value) {
  bool allowChange = true;
  OnLanguageChanging(this, value, allowChange);
  // A container's handler may free containers: walk the list as it is now.
  for (std::size_t i = 0; allowChange && i < FQKComponents.size(); ++i) {
    TqkCustomLang* container = FQKComponents[i];
    container->OnLanguageChanging(container, value, allowChange);
  }
  return !allowChange;
}

void TqkLangDispatcher::SetActiveLanguage(int value) {
  if (value == FActiveLanguage) return;
  if (SwitchVetoed(value)) return;
  // Set before the containers switch, so code that runs during their switch already reads the new
  // number from the dispatcher.
  FActiveLanguage = value;
  for (std::size_t i = 0; i < FQKComponents.size(); ++i) {
    TqkCustomLang* container = FQKComponents[i];
    // The container's handler has already been asked in SwitchVetoed; without the guard it would
    // be asked twice for one switch.
    TDontFireChanging quiet(*container);
    container->SetActiveLanguage(value);
  }
  // Languages count from 1 and the list from 0: language 2 takes Strings(1). During loading, or
  // with too few names, the stored name stays as it is.
  if (!Loading() && FLangNames->Count() >= value) FLanguage = FLangNames->Strings(value - 1);
  OnLanguageChanged(this);
}

// Fits the list of names to the count, then tells the containers. Going from 2 to 4 adds "Language
// N3" and "Language N4"; going down drops names from the end, so the remaining languages keep
// theirs. A negative count is treated as 0 when dropping names, as the loop would otherwise go on
// deleting from an empty list.
void TqkLangDispatcher::SetNumOfLanguages(int value) {
  FNumOfLanguages = value;
  while (FLangNames->Count() < value) FLangNames->Add(GeneratedLanguageName(FLangNames->Count() + 1));
  while (FLangNames->Count() > std::max(value, 0)) FLangNames->Delete(FLangNames->Count() - 1);
  for (std::size_t i = 0; i < FQKComponents.size(); ++i) FQKComponents[i]->SetNumOfLanguages(value);
}

void TqkLangDispatcher::SetLangNames(TStrings* value) {
  // The dispatcher's own list is turned away because assigning a list to itself has no use.
  if (!value || value == FLangNames.get()) return;
  FLangNames->Assign(value);
  // No names means one language: name it now, so that the containers get
  // the same single name as the dispatcher.
  if (FLangNames->Count() == 0) FLangNames->Add(GeneratedLanguageName(1));
  // The active number stays and its name is looked up afresh: if language 2 is active and its name
  // changes, FLanguage takes the new one.
  if (FActiveLanguage >= 1 && FActiveLanguage <= FLangNames->Count())
    FLanguage = FLangNames->Strings(FActiveLanguage - 1);
  for (std::size_t i = 0; i < FQKComponents.size(); ++i) {
    FQKComponents[i]->FLangNames->Assign(FLangNames.get());
    FQKComponents[i]->SetLanguage(FLanguage);
  }
  // The count now equals the number of names, so this call adds and removes none and only passes
  // the count on.
  SetNumOfLanguages(FLangNames->Count());
}

void TqkLangDispatcher::SetLanguage(const String& value) {
  if (value == FLanguage) return;
  const int index = FLangNames->IndexOf(value);
  // With an empty list any name is accepted, but it is only stored: index is -1 and the method
  // returns before the switch.
  if (FLangNames->Count() > 0 && index < 0)
    throw ELanguageError(u"Language name shall be included in LangNames property!");
  const String previous = FLanguage;
  FLanguage = value;
  // While loading, the name is kept without a switch.
  if (Loading() || index < 0) return;
  // The name follows the switch: a veto or a failing container leaves the
  // name of the language the dispatcher had.
  try {
    SetActiveLanguage(index + 1);
  } catch (...) {
    FLanguage = previous;
    throw;
  }
  // A veto raises no exception; it shows only in the active number not being the one asked for.
  if (FActiveLanguage != index + 1) FLanguage = previous;
}

void TqkLangDispatcher::SetDefaultLanguage(int value) {
  // Numbers outside 1 to FNumOfLanguages are ignored without an error, so the count has to be
  // raised before a higher default can be set.
  if (value < 1 || value > FNumOfLanguages || value == FDefaultLanguage) return;
  FDefaultLanguage = value;
  for (std::size_t i = 0; i < FQKComponents.size(); ++i) FQKComponents[i]->SetDefaultLanguage(value);
}

void TqkLangDispatcher::SetUseDefaultLanguage(bool value) {
  if (value == FUseDefaultLanguage) return;
  FUseDefaultLanguage = value;
  for (std::size_t i = 0; i < FQKComponents.size(); ++i) FQKComponents[i]->SetUseDefaultLanguage(value);
}

// The container's half of the link.
void TqkCustomLang::SetLangDispatcher(TqkLangDispatcher* value) {
  if (value == FLangDispatcher) return;
  if (FLangDispatcher) {
    FLangDispatcher->UnregisterContainer(this);
    FLangDispatcher->RemoveFreeNotification(this);
  }
  FLangDispatcher = value;
  if (!FLangDispatcher) return;
  FLangDispatcher->FreeNotification(this);
  if (Loading()) {
    // Only the counts: the container links when its loading ends, and a
    // count it cannot take (the dispatcher stores any) is refused then.
    const int count = FLangDispatcher->NumOfLanguages();
    if (count >= 1 && count <= MaxLanguages) FNumLang = count;
    FDefaultLanguage = FLangDispatcher->DefaultLanguage();
    FUseDefaultLanguage = FLangDispatcher->UseDefaultLanguage();
  } else if (Owner() && !FQKBLoading) {
    FLangDispatcher->RegisterContainer(this);
  }
}

}  // namespace qk
