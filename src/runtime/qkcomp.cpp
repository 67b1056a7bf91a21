// The container's class information, construction and destruction.
#include "runtime/qkcomp.h"

#include "platform/core/formatsettings.h"
#include "platform/core/graphics.h"
#include "platform/core/rtti.h"
#include "runtime/langdispatcher.h"
#include "runtime/langprops.h"
#include "runtime/locales.h"
#include "runtime/strcollections_p.h"
#include "runtime/runtimeclasses.h"

namespace qk {

TTranslateValueHook TranslateValueHook;
// Each container copies this flag once, at the end of its constructor, so a change affects only
// containers created afterwards.
bool UsedInCPPDefault = false;

// A property whose value equals its Default is left out when the container is written, and on
// reading it keeps what the constructor gave it. Each Default here must therefore match the value
// a new container starts with; changing only one of the two would alter what existing forms and
// files load.
QK_IMPLEMENT_CLASS(TqkCustomLang,
                   Prop(u"Version", &TqkCustomLang::Version, &TqkCustomLang::SetVersion),
                   Prop(u"IsInheritedOwner", &TqkCustomLang::IsInheritedOwner,
                        &TqkCustomLang::SetIsInheritedOwner)
                       .Default(false),
                   Prop(u"StringsTypes", &TqkCustomLang::StringsTypes, &TqkCustomLang::SetStringsTypes),
                   Prop(u"SmartExcludeProps", &TqkCustomLang::SmartExcludeProps,
                        &TqkCustomLang::SetSmartExcludeProps)
                       .Stored(&TqkCustomLang::IsSmartExcludePropsStored),
                   Prop(u"HandleResourceStrings", &TqkCustomLang::HandleResourceStrings,
                        &TqkCustomLang::SetHandleResourceStrings)
                       .Default(false),
                   Prop(u"ResourceLanguageIndex", &TqkCustomLang::ResourceLanguageIndex,
                        &TqkCustomLang::SetResourceLanguageIndex)
                       .Default(std::uint16_t{1}),
                   Prop(u"TranslateExtendedFirst", &TqkCustomLang::TranslateExtendedFirst,
                        &TqkCustomLang::SetTranslateExtendedFirst)
                       .Default(false),
                   Prop(u"UseDefaultLanguage", &TqkCustomLang::UseDefaultLanguage,
                        &TqkCustomLang::SetUseDefaultLanguage)
                       .Default(false),
                   Prop(u"DefaultLanguage", &TqkCustomLang::DefaultLanguage,
                        &TqkCustomLang::SetDefaultLanguage)
                       .Default(1),
                   Prop(u"AutoSkipEmpties", &TqkCustomLang::AutoSkipEmpties,
                        &TqkCustomLang::SetAutoSkipEmpties)
                       .Default(true),
                   Prop(u"StoreAsUTF8", &TqkCustomLang::StoreAsUTF8, &TqkCustomLang::SetStoreAsUTF8)
                       .Default(false),
                   Prop(u"UseTaskMsgDlg", &TqkCustomLang::UseTaskMsgDlg, &TqkCustomLang::SetUseTaskMsgDlg)
                       .Default(true),
                   Prop(u"OnLanguageChanging", &TqkCustomLang::OnLanguageChanging),
                   Prop(u"OnExtendedChanging", &TqkCustomLang::OnExtendedChanging))

QK_IMPLEMENT_CLASS(TqkLang,
                   langprops::Captions(), langprops::Hints(), langprops::DisplayLabels(),
                   langprops::Strings(), langprops::Fonts(), langprops::MultiLines(),
                   langprops::DlgsCaptions(), langprops::OtherStrings(), langprops::Locales(),
                   langprops::CharSets(), langprops::Collections(), langprops::NumOfLanguages(),
                   langprops::ActiveLanguage(), langprops::ChangeLocales(),
                   langprops::LangDispatcher(), langprops::OnChangeLanguage(), langprops::LangDelim(),
                   langprops::DoNotTranslate(), langprops::LangNames(), langprops::Language(),
                   langprops::TranslateType(), langprops::Options(), langprops::NeedAllDlgs(),
                   langprops::ChangingCursor(), langprops::ExcludedProperties(),
                   langprops::DoRaiseExceptions(), langprops::ExtendedTranslations())

namespace {

// Forms create containers, dispatchers and actions by class name.
const bool Registered = (RegisterRuntimeClasses(), true);

// Checked before the new container joins its owner, so that no other
// component sees it arrive and leave again.
TComponent* OnlyContainerOf(TComponent* owner) {
  // Without an owner there is nothing to check, which lets the QKB file manager hold many
  // containers at once. Is also accepts descendants, so a container of a derived class counts as
  // the one already present.
  if (owner)
    for (int i = 0; i < owner->ComponentCount(); ++i)
      if (owner->Components(i)->Is<TqkCustomLang>())
        throw Exception(u"Only one TqkCustomLang component per Form/DataModule allowed!");
  // The owner is handed back unchanged so that the check can stand inside the base class
  // initializer, ahead of the TComponent constructor.
  return owner;
}

std::unique_ptr<TStringList> NewList() { return std::make_unique<TStringList>(); }

// Fonts are switched only for an owner that publishes a font.
bool OwnerHasNoFont(TComponent* owner) {
  // A container without owner counts as having a font, so font handling stays on in the copies
  // that QKB records are read into.
  if (!owner) return false;
  try {
    const TPropInfo* prop = GetPropInfo(owner, u"Font");
    // A property merely called Font is not enough: it must be of a class type descending from
    // TFont. An owner without such a property, as a data module usually is, yields true.
    return !prop || prop->Kind() != tkClass ||
           !GetObjectPropClass(prop)->InheritsFrom(TFont::StaticClass());
  } catch (const Exception&) {
    // A failed lookup is treated like a missing font, so creating the container goes on with font
    // handling off instead of failing.
    return true;
  }
}

// The properties a container leaves alone unless told otherwise.
constexpr const char16_t* DefaultExcludedProperties[] = {
    u"Category",      u"SecondaryShortCuts", u"HelpKeyword",         u"InitialDir",
    u"HelpKeyword",   u"ActivePage",         u"ImeName",             u"DefaultExt",
    u"FileName",      u"FieldName",          u"PickList",            u"DisplayFormat",
    u"EditMask",      u"KeyList",            u"LookupDisplayFields", u"DropDownSpecRow",
    u"TableName",     u"DatabaseName",       u"IndexName",           u"MasterFields",
    u"SQL",           u"DeleteSQL",          u"UpdateSQL",           u"ModifySQL",
    u"KeyFields",     u"LookupKeyFields",    u"LookupResultField",   u"DataField",
    u"KeyField",      u"ListField"};

}  // namespace

// The owner is checked before anything else is built, so a second container on a form throws
// before any list exists. The lists are created in the initializers because the body already fills
// several of them. What the body sets is only a starting state, which properties read from a form
// or a record may replace afterwards.
TqkCustomLang::TqkCustomLang(TComponent* owner)
    : TComponent(OnlyContainerOf(owner)),
      FCaptions(NewList()),
      FHints(NewList()),
      FDisplayLabels(NewList()),
      FStrings(std::make_unique<TqkStringsLines>(*this)),
      FFonts(NewList()),
      FMultiLines(NewList()),
      FDlgsCaptions(NewList()),
      FOthers(NewList()),
      FSystem(NewLocaleNamingList()),
      FCharSets(NewList()),
      FCollections(NewList()),
      FDoNotList(NewList()),
      FLangNames(NewLocaleNamingList()),
      FExProps(NewList()),
      FStringsTypes(NewList()),
      FSmartProps(NewList()),
      FFixedLanguages(NewList()) {
  // A new container starts with one language name, and the line below relies on it: Strings(0)
  // needs an entry to exist.
  FLangNames->Add(u"Language N1");
  FLanguage = FLangNames->Strings(0);
  FillDefaultDlgsCaptions();
  CaptureMyLocales();
  FStringsTypes->Add(u"TIB_STRINGLIST");
  FStringsTypes->Add(u"TSTRINGLIST");
  // Decided once from the owner given at construction and kept as a flag, so the property lookup
  // is not repeated here for later language changes.
  FDontHandleFonts = OwnerHasNoFont(owner);
  for (const char16_t* name : DefaultExcludedProperties) FExProps->Add(name);
  UsedInCPP = UsedInCPPDefault;
}

// The dispatcher is told here, in the body, while the lists and other members still exist; they
// are destroyed only after the body ends. If the dispatcher went first, Notification has already
// set the link to null and there is nobody to tell.
TqkCustomLang::~TqkCustomLang() {
  ReleaseResourceStringHook();
  if (FLangDispatcher) FLangDispatcher->UnregisterContainer(this);
}

// Takes a snapshot of the global format settings as they are at the moment of the call. The
// constructor calls it, so settings changed later are not seen until it is called again.
void TqkCustomLang::CaptureMyLocales() { FMyLocales = CaptureLocaleValues(FormatSettings); }

// Reacts only to removals, and treats the component as exactly one of three things: the
// dispatcher, the holder of font information, or an ordinary component. Another container falls
// through all the branches and changes nothing.
void TqkCustomLang::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FLangDispatcher) {
    FLangDispatcher = nullptr;  // going away: nothing to unlink
  } else if (component == FFontsInfoHolder) {
    FFontsInfoHolder = nullptr;
  } else if (!component->Is<TqkCustomLang>()) {
    // The component's entry lines stay: only a form designer purges them.
    const int index = FDoNotList->IndexOf(component->Name());
    // The list holds names rather than pointers, so a name left behind would also match a later
    // component that is given the same name. IndexOf returns -1 for a component that was not
    // listed.
    if (index >= 0) FDoNotList->Delete(index);
    // The extended translations are told of every ordinary component that goes, whether or not its
    // name stood in the list above.
    FExtendedTranslations->ComponentRemoved(component);
  }
}

}  // namespace qk
