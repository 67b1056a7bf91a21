// The INI reader and updater on random file content: an unchanged file
// renders byte for byte; after writes, a delete or an erase, the change reads
// back (also after parsing the result again) and every other key keeps its
// value; written again as UTF-8, every key keeps its value.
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
