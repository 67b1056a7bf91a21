// Every command-line tool reports the suite's version, as the project sets
// it, and nothing else.
#include "platform/core/version.h"
#include "support/run_program.h"

#include <gtest/gtest.h>

namespace qk::test {
namespace {

TEST(Tools, ReportTheSuitesVersion) {
  const struct {
    const char* name;
    const char* path;
  } tools[] = {{"qkrecover", QKRECOVER_PATH}, {"qklang", QKLANG_PATH}, {"qkform", QKFORM_PATH}};
  for (const auto& tool : tools) {
    const TRun run = RunProgram(tool.path, "--version");
    EXPECT_EQ(run.Status, 0) << tool.name;
    EXPECT_EQ(run.Output, std::string(tool.name) + " " QK_VERSION_STRING "\n");
  }
}

}  // namespace
}  // namespace qk::test
