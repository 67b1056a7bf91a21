// A window of every kind of widget the bridge translates, each showing a text
// of its own, and a translator for each test.
#pragma once

#include "qtbridge/qkqttranslator.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"

#include <QMainWindow>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QLabel;

namespace qk::test {

// A plain QMainWindow known by its object name, as a uic form's window is.
std::unique_ptr<QMainWindow> MakeSampleWindow(const QString& objectName = QStringLiteral("SampleWindow"));

class BridgeTest : public ::testing::Test {
public:
  // Writes text as language `language` of the entry `key` of a list of the
  // window's class container.
  static void Translate(TqkCustomLang& lang, TStringsType list, const String& key, int language, const String& text);
  // The value of language `language` of the entry, or nullopt when there is none.
  static std::optional<String> EntryValue(const TqkCustomLang& lang, TStringsType list, const String& key, int language);

protected:
  void SetUp() override;
  void TearDown() override;

  // Languages named English, Deutsch and Русский.
  void UseThreeLanguages();

  std::unique_ptr<TqkQtTranslator> FTranslator;
};

}  // namespace qk::test
