// The folder of sources the pictures show: a few Pascal and C++ files, the
// same in every picture, one of them the sample whose strings the main
// window recovers. It lives while its scene shows.
#pragma once

#include "platform/core/string.h"

#include <filesystem>

namespace qk::screenshots {

class TSourceFolder {
public:
  TSourceFolder();
  ~TSourceFolder();
  TSourceFolder(const TSourceFolder&) = delete;
  TSourceFolder& operator=(const TSourceFolder&) = delete;

  String Path() const;
  // The sample source with its lookup calls.
  String Sample() const;

private:
  std::filesystem::path FPath;
};

}  // namespace qk::screenshots
