// The dialog-caption catalogue and the container's DlgsCaptions rules: a new
// container carries the message dialogs' captions; NeedAllDlgs completes the
// list with the common dialogs' or trims it back.
#include "runtime/dlgcaptions.h"

#include "runtime/entrylines.h"
#include "runtime/qkcomp.h"

#include <algorithm>
#include <array>

namespace qk {

namespace {

// The message dialogs' captions are the platform's own (here its English
// ones); their keys are given, as two of them differ from the caption.
struct TMessageDlgCaption {
  const char16_t* Key;
  const char16_t* Text;
};
constexpr std::array<TMessageDlgCaption, MessageDlgCaptionCount> MessageDlgCaptions{{
    {u"Warning", u"Warning"},     {u"Error", u"Error"},          {u"Information", u"Information"},
    {u"Confirm", u"Confirm"},     {u"Yes", u"&Yes"},             {u"No", u"&No"},
    {u"OK", u"OK"},               {u"Cancel", u"Cancel"},        {u"Abort", u"&Abort"},
    {u"Retry", u"&Retry"},        {u"Ignore", u"&Ignore"},       {u"All", u"&All"},
    {u"No To All", u"N&o to All"}, {u"Yes To All", u"Yes to &All"}, {u"Help", u"&Help"}}};

// The common dialogs' captions; the key is the caption without "&".
constexpr std::array<const char16_t*, DlgCaptionCount - MessageDlgCaptionCount> CommonDlgCaptions{
    u"&Open",          u"Look &in:",       u"File &name:",
    u"Files of &type:", u"&Read-only",     u"&Save",
    u"&Drives:",       u"Save &in:",       u"Save as &type:",
    u"&Basic colors:", u"&Custom colors:", u"&Define Custom Colors >>",
    u"Color",          u"|S&olid",         u"Hu&e:",
    u"&Sat:",          u"&Lum:",           u"&Red:",
    u"&Green:",        u"Bl&ue:",          u"&Add to Custom Colors",
    u"&Font:",         u"Font st&yle:",    u"Si&ze:",
    u"&Color:",        u"&Apply",          u"Effects",
    u"Stri&keout",     u"&Underline",      u"Sample",
    u"Sc&ript:",       u"Printer",         u"&Name:",
    u"&Properties",    u"Status:",         u"Type:",
    u"Where:",         u"Comment:",        u"Paper",
    u"&Source:",       u"Orientation",     u"P&ortrait",
    u"L&andscape",     u"Print to f&ile",  u"Print",
    u"Pa&ges",         u"&Selection",      u"&from:",
    u"&to:",           u"Copies",          u"Number of &copies:",
    u"C&ollate",       u"Fi&nd what:",     u"Match &whole words only",
    u"Match &case",    u"Direction",       u"&Up",
    u"&Down",          u"&Find Next",      u"&Replace",
    u"Replace &All",   u"Re&place with:",  u"Picture:",
    u"Preview",        u"New Folder",      u"Folder:",
    u"(None)",         u"Close",           u"Network",
    u"Print Setup",    u"Find"};

bool IsMessageDlgKey(StringView key) {
  return std::any_of(MessageDlgCaptions.begin(), MessageDlgCaptions.end(),
                     [&](const TMessageDlgCaption& caption) { return key == caption.Key; });
}

}  // namespace

StringView DlgCaptionText(int index) {
  if (index < MessageDlgCaptionCount) return MessageDlgCaptions[std::size_t(index)].Text;
  return CommonDlgCaptions[std::size_t(index - MessageDlgCaptionCount)];
}

String DlgCaptionKey(int index) {
  if (index < MessageDlgCaptionCount) return MessageDlgCaptions[std::size_t(index)].Key;
  String key(DlgCaptionText(index));
  std::erase(key, u'&');
  return key;
}

// One value, whatever the number of languages.
void TqkCustomLang::AppendDlgsCaptions(int first, int end) {
  const Char d = LangDelimChar();
  for (int i = first; i < end; ++i) FDlgsCaptions->Add(DlgCaptionKey(i) + d + String(DlgCaptionText(i)) + d);
}

void TqkCustomLang::FillDefaultDlgsCaptions() { AppendDlgsCaptions(0, MessageDlgCaptionCount); }

void TqkCustomLang::AdjustDlgsCaptions() {
  const int count = FDlgsCaptions->Count();
  if (FNeedAllDlgs) {
    if (count < DlgCaptionCount) AppendDlgsCaptions(count, DlgCaptionCount);
    return;
  }
  // Only a complete list is trimmed: any other length was edited by hand.
  if (count != DlgCaptionCount) return;
  const Char d = LangDelimChar();
  for (int i = count - 1; i >= 0; --i)
    if (!IsMessageDlgKey(EntryKey(FDlgsCaptions->Strings(i), d))) FDlgsCaptions->Delete(i);
}

void TqkCustomLang::SetNeedAllDlgs(bool value) {
  if (value == FNeedAllDlgs) return;
  FNeedAllDlgs = value;
  if (!Loading()) AdjustDlgsCaptions();
}

}  // namespace qk
