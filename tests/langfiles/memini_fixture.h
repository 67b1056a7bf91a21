// Helpers for the INI store tests: building a store from text, reading its
// rendered text and lists back, and a scratch folder for file tests.
#pragma once

#include "langfiles/memini.h"
#include "platform/core/stringlist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace qk::test {

using Items = std::vector<String>;

inline Items ItemsOf(const TStrings& list) {
  Items items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list.Strings(i));
  return items;
}

// A store parsed from text whose lines are separated by '\n'.
inline std::unique_ptr<TqkMemIniFile> Parsed(StringView text) {
  TStringList lines;
  lines.SetText(text);
  auto ini = std::make_unique<TqkMemIniFile>();
  ini->SetStrings(lines);
  return ini;
}

// The rendered text, each line followed by '\n'.
inline String Rendered(const TqkMemIniFile& ini) {
  TStringList lines;
  ini.GetStrings(lines);
  String text;
  for (const String& line : ItemsOf(lines)) text += line + u'\n';
  return text;
}

inline Items SectionsOf(const TqkMemIniFile& ini) {
  TStringList list;
  ini.ReadSections(list);
  return ItemsOf(list);
}

inline Items KeysOf(const TqkMemIniFile& ini, StringView section) {
  TStringList list;
  ini.ReadSection(section, list);
  return ItemsOf(list);
}

inline Items ValuesOf(const TqkMemIniFile& ini, StringView section) {
  TStringList list;
  ini.ReadSectionValues(section, list);
  return ItemsOf(list);
}

// The key=value lines of an entry in store order.
inline Items EntriesOf(const TMemIniEntry& entry) {
  Items items;
  for (int i = 0; i < entry.Count(); ++i) items.push_back(entry.getEntry(i));
  return items;
}

// A folder of its own for each test, removed afterwards.
class ScratchFolder : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    FFolder = std::filesystem::temp_directory_path() /
              ("qk_memini_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(FFolder);
    std::filesystem::create_directories(FFolder);
  }
  void TearDown() override { std::filesystem::remove_all(FFolder); }

  std::filesystem::path PathOf(const std::string& name) const { return FFolder / name; }
  String NameOf(const std::string& name) const { return PathOf(name).u16string(); }

  void WriteBytes(const std::string& name, std::string_view bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  std::string ReadBytes(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path FFolder;
};

}  // namespace qk::test
