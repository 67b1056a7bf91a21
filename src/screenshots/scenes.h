// The scenes of the documentation's pictures: each opens one window of the
// suite modally, in the container's active language; the renderer takes
// its picture and closes it. A new picture is one more entry in Scenes().
#pragma once

#include <vector>

namespace qk {

class TqkCustomLang;

namespace screenshots {

struct TScene {
  // The picture's file name without language and extension.
  const char* Name;
  // Opens the window modally; returns once it is closed.
  void (*Show)(TqkCustomLang& lang);
};

const std::vector<TScene>& Scenes();

}  // namespace screenshots
}  // namespace qk
