// One QApplication for every test of the program, on the offscreen platform
// whatever the environment says.
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TQtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    FApplication = std::make_unique<QApplication>(FArgc, FArgv);
  }
  void TearDown() override { FApplication.reset(); }

private:
  int FArgc = 1;
  char FName[16] = "qk_widgetset";
  char* FArgv[2] = {FName, nullptr};
  std::unique_ptr<QApplication> FApplication;
};

const auto* const Environment = ::testing::AddGlobalTestEnvironment(new TQtEnvironment);

}  // namespace
