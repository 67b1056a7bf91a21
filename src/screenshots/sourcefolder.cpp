/*
 * Creates a folder of sources under the system's temporary directory on construction and deletes
 * it with its contents on destruction.
 */
#include "screenshots/sourcefolder.h"

#include "platform/core/utf.h"

#include <chrono>
#include <fstream>

namespace qk::screenshots {

namespace {
const char* const SampleName = "OrdersMain.pas";
}

TSourceFolder::TSourceFolder() : FPath(std::filesystem::temp_directory_path() / "qkscreenshots-sources") {
  std::filesystem::create_directories(FPath);
  // Each stream is a temporary that leaves an empty file, closed before the next opens.
  for (const char* name : {"unit1.pas", "unit2.pas", "project1.dpr", "main.cpp"}) std::ofstream(FPath / name);
  // Overwriting replaces a copy left by an interrupted run, where a plain copy would throw.
  std::filesystem::copy_file(QK_SCREENSHOTS_SAMPLE, FPath / SampleName,
                             std::filesystem::copy_options::overwrite_existing);
  // One date for every file and every run, so that pictures change only
  // when the windows do.
  using namespace std::chrono;
  const auto date = file_clock::from_sys(time_point_cast<seconds>(sys_days{2026y / March / 2} + 10h + 15min));
  // Comes after all writing, which would renew the times.
  for (const auto& entry : std::filesystem::directory_iterator(FPath))
    std::filesystem::last_write_time(entry.path(), date);
}

TSourceFolder::~TSourceFolder() {
  std::error_code ignored;
  // With an error_code a failed removal does not throw out of the destructor.
  std::filesystem::remove_all(FPath, ignored);
}

String TSourceFolder::Path() const { return Utf8ToString(FPath.string()); }

String TSourceFolder::Sample() const { return Utf8ToString((FPath / SampleName).string()); }

}  // namespace qk::screenshots
