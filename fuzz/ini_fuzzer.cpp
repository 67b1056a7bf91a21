// The INI reader and updater on random file content: an unchanged file
// renders byte for byte; after writes, a delete or an erase, the change reads
// back (also after parsing the result again) and every other key keeps its
// value; written again as UTF-8, every key keeps its value. Keys set at once
// render as setting them one by one does.
#include "platform/core/ansistrings.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/ini/inidocument.h"
#include "platform/ini/ininames.h"
#include "platform/text/codepage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

using namespace qk;

void Check(bool condition) {
  if (!condition) std::abort();
}

// Section and key, compared as the document compares names.
struct TNameLess {
  bool operator()(const std::pair<String, String>& a, const std::pair<String, String>& b) const {
    const int section = CompareIniNames(a.first, b.first);
    return section != 0 ? section < 0 : CompareIniNames(a.second, b.second) < 0;
  }
};
using Snapshot = std::map<std::pair<String, String>, String, TNameLess>;

Snapshot Values(const TIniDocument& doc) {
  Snapshot values;
  for (const String& section : doc.SectionNames())
    for (const String& key : doc.KeyNames(section)) {
      String value;
      Check(doc.FindValue(section, key, value));
      values.try_emplace({section, key}, value);
    }
  return values;
}

void CheckOthersKept(const Snapshot& before, const TIniDocument& doc, const String& section, const String* key) {
  for (const auto& [name, value] : before) {
    if (SameIniName(name.first, Trim(section)) && (!key || SameIniName(name.second, Trim(*key)))) continue;
    String now;
    Check(doc.FindValue(name.first, name.second, now));
    Check(now == value);
  }
}

bool HasLoneSurrogate(const Snapshot& values) {
  const auto inText = [](const String& s) { return Utf8ToString(StringToUtf8(s)) != s; };
  return std::any_of(values.begin(), values.end(), [&](const auto& entry) {
    return inText(entry.first.first) || inText(entry.first.second) || inText(entry.second);
  });
}

// Picks a name among the existing ones, or makes one up, from one byte.
String PickName(const std::vector<String>& names, std::uint8_t choice) {
  if (choice < 0x80 && !names.empty()) return names[choice % names.size()];
  return u"n" + IntToStr(choice & 0x0F);
}

// Some of the section's keys (in other letters every other time), new ones
// and, when the choice says so, one of each again, set at once and one by
// one: the same refusal, bytes and change flag.
void CheckKeysSetAtOnce(std::string_view content, const String& section, std::uint8_t choice) {
  TIniDocument oneByOne{std::string(content)}, atOnce{std::string(content)};
  std::vector<std::pair<String, String>> keys;
  const std::vector<String> names = oneByOne.KeyNames(section);
  for (size_t i = 0; i < names.size() && i < 8; i += 1 + choice % 3)
    keys.emplace_back(i % 2 ? AnsiUpperCase(names[i]) : names[i], (choice & 0x40 ? u" v" : u"v") + IntToStr(i));
  for (int i = 0; i < choice % 5; ++i) keys.emplace_back(u"n" + IntToStr(i), u"new");
  if (choice & 0x80 && !keys.empty()) keys.push_back({keys.front().first, u"again"});
  if (choice & 0x20) keys.emplace_back(u"N0 ", u" added again");
  String refused;
  for (const auto& [ident, value] : keys) {
    refused = oneByOne.CheckWritable(section, ident, value);
    if (!refused.empty()) break;
    oneByOne.SetValue(section, ident, value);
  }
  TIniDocument::TKeyWrites writes;
  Check(atOnce.SetKeys(section, {keys.size(), [&](std::size_t i, String& ident, String& value) {
                                   ident = keys[i].first;
                                   value = keys[i].second;
                                 }},
                       writes) == refused);
  if (!refused.empty()) return;
  std::string rendered;
  atOnce.Render(writes, [&](std::string_view piece) { rendered += piece; });
  Check(rendered == oneByOne.Render());
  Check(atOnce.Modified() == oneByOne.Modified());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const int pages[] = {1252, 1251, 932, 949};
  SetAnsiCodePage(pages[data[0] % 4]);
  const std::uint8_t op = data[1], sectionChoice = data[2], keyChoice = data[3];
  const std::string_view content(reinterpret_cast<const char*>(data) + 4, size - 4);

  TIniDocument doc{std::string(content)};
  const std::string rendered = doc.Render();
  Check(rendered == content || (rendered.size() + 1 == content.size() && content.starts_with(rendered)));
  const Snapshot before = Values(doc);

  const String section = PickName(doc.SectionNames(), sectionChoice);
  const String key = PickName(doc.KeyNames(section), keyChoice);
  CheckKeysSetAtOnce(content, section, keyChoice);
  switch (op % 4) {
    case 0: {
      // Written three times, longer and shorter, so that the key's line is rewritten where it
      // stands and moved elsewhere.
      const String value = u"v" + IntToStr(op);
      if (!doc.CheckWritable(section, key, value).empty()) return 0;
      doc.SetValue(section, key, value + u" longer than before");
      doc.SetValue(section, key, u"x");
      doc.SetValue(section, key, value);
      for (const TIniDocument& d : {doc, TIniDocument(doc.Render())}) {
        String now;
        Check(d.FindValue(section, key, now) && now == value);
        CheckOthersKept(before, d, section, &key);
      }
      break;
    }
    case 1:
      doc.DeleteKey(section, key);
      for (const TIniDocument& d : {doc, TIniDocument(doc.Render())}) {
        Check(!d.HasKey(section, key));
        CheckOthersKept(before, d, section, &key);
      }
      break;
    case 2:
      doc.EraseSection(section);
      for (const TIniDocument& d : {doc, TIniDocument(doc.Render())}) {
        Check(d.KeyNames(section).empty());
        CheckOthersKept(before, d, section, nullptr);
      }
      break;
    case 3: {
      if (op & 0x40) doc.ReadUnmarkedAs(TTextEncoding::Utf8);
      const Snapshot read = Values(doc);
      doc.Reencode(TTextEncoding::Utf8, op & 0x80);
      TIniDocument again(doc.Render());
      again.ReadUnmarkedAs(TTextEncoding::Utf8);
      Check(again.Render() == doc.Render());
      // UTF-8 holds every character but a lone surrogate of a UTF-16 file.
      if (!HasLoneSurrogate(read)) Check(Values(doc) == read && Values(again) == read);
      break;
    }
  }
  Check(TIniDocument(doc.Render()).Render() == doc.Render());
  return 0;
}
