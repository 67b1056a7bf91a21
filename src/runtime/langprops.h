// Published declarations that TqkLang and TqkLangLinked share, for their
// QK_IMPLEMENT_CLASS lists. The eleven entry lists are never written as
// properties: their contents travel in the container's translation data.
#pragma once

#include "platform/core/published.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"

namespace qk::langprops {

using published::Prop;
using C = TqkCustomLang;

// Stored(false) only keeps the list out of the written properties; getter and setter stay
// published.
inline auto Captions() { return Prop(u"Captions", &C::Captions, &C::SetCaptions).Stored(false); }
inline auto Hints() { return Prop(u"Hints", &C::Hints, &C::SetHints).Stored(false); }
inline auto DisplayLabels() {
  return Prop(u"DisplayLabels", &C::DisplayLabels, &C::SetDisplayLabels).Stored(false);
}
// Look-ups by ID read a sorted copy of this list, so a change to its lines has to be followed by
// UpdateStrCollections.
inline auto Strings() { return Prop(u"Strings", &C::Strings, &C::SetStrings).Stored(false); }
inline auto Fonts() { return Prop(u"Fonts", &C::Fonts, &C::SetFonts).Stored(false); }
inline auto MultiLines() { return Prop(u"MultiLines", &C::MultiLines, &C::SetMultiLines).Stored(false); }
inline auto DlgsCaptions() {
  return Prop(u"DlgsCaptions", &C::DlgsCaptions, &C::SetDlgsCaptions).Stored(false);
}
inline auto OtherStrings() {
  return Prop(u"OtherStrings", &C::OtherStrings, &C::SetOtherStrings).Stored(false);
}
inline auto Locales() { return Prop(u"Locales", &C::Locales, &C::SetLocales).Stored(false); }
inline auto CharSets() { return Prop(u"CharSets", &C::CharSets, &C::SetCharSets).Stored(false); }
inline auto Collections() {
  return Prop(u"Collections", &C::Collections, &C::SetCollections).Stored(false);
}
// A value equal to the default is not written, so the default must match what a new container
// starts with. The setter raises outside 1..65535, even during loading.
inline auto NumOfLanguages() {
  return Prop(u"NumOfLanguages", &C::NumOfLanguages, &C::SetNumOfLanguages).Default(1);
}
// Needs the language count first: during loading the setter silently ignores a number above it, so
// 3 read while the count is still 1 is lost.
inline auto ActiveLanguage() {
  return Prop(u"ActiveLanguage", &C::ActiveLanguage, &C::SetActiveLanguage).Default(1);
}
inline auto ChangeLocales() {
  return Prop(u"ChangeLocales", &C::ChangeLocales, &C::SetChangeLocales).Default(false);
}
inline auto LangDispatcher() {
  return Prop(u"LangDispatcher", &C::LangDispatcher, &C::SetLangDispatcher);
}
inline auto OnChangeLanguage() { return Prop(u"OnChangeLanguage", &C::OnChangeLanguage); }
// The constructor sets 1, so a container saved with 1 writes it and one
// saved with a tab reads back with 1 and converts its lines when loaded.
inline auto LangDelim() {
  // With 9 left out, Loaded recognises old lines by their tabs: for two languages, a first
  // Captions line with three.
  return Prop(u"LangDelim", &C::LangDelim, &C::SetLangDelim).Default(std::uint8_t{9});
}
inline auto DoNotTranslate() {
  return Prop(u"DoNotTranslate", &C::DoNotTranslate, nullptr).Stored(&C::IsDoNotTranslateStored);
}
// The setter also sets the language count, three names giving 3 and none giving 1, but leaves the
// entry lines as they are.
inline auto LangNames() { return Prop(u"LangNames", &C::LangNames, &C::SetLangNames); }
// During loading an unknown name is appended to LangNames and no switch follows; afterwards it
// raises ELanguageError.
inline auto Language() { return Prop(u"Language", &C::Language, &C::SetLanguage); }
inline auto TranslateType() {
  return Prop(u"TranslateType", &C::TranslateType, &C::SetTranslateType).Default(ttNoChange);
}
inline auto Options() { return Prop(u"Options", &C::Options, &C::SetOptions).Default(TqkLangOptions{}); }
inline auto NeedAllDlgs() {
  return Prop(u"NeedAllDlgs", &C::NeedAllDlgs, &C::SetNeedAllDlgs).Default(false);
}
// -1 leaves the cursor alone during a switch; other values show only while the screen has its
// default cursor.
inline auto ChangingCursor() {
  return Prop(u"ChangingCursor", &C::ChangingCursor, &C::SetChangingCursor).Default(std::int16_t{-1});
}
inline auto ExcludedProperties() {
  return Prop(u"ExcludedProperties", &C::ExcludedProperties, nullptr)
      .Stored(&C::IsExcludedPropertiesStored);
}
inline auto DoRaiseExceptions() {
  return Prop(u"DoRaiseExceptions", &C::DoRaiseExceptions, &C::SetDoRaiseExceptions).Default(false);
}

}  // namespace qk::langprops
