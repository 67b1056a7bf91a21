// The scenes of the documentation's pictures: each opens one window of the
// suite in the container's active language; the renderer takes its picture
// and the scene closes it. A new picture is one more entry in Scenes().
#pragma once

#include <functional>
#include <vector>

namespace qk {

class TCustomForm;
class TqkCustomLang;

namespace screenshots {

// Takes the picture of a window that shows what it should.
using TSnap = std::function<void(TCustomForm& window)>;

struct TScene {
  // The picture's file name without language and extension.
  const char* Name;
  // Opens the window; returns once it is closed. A modal window is taken by
  // the renderer as soon as it is up (and closed by it); a modeless one the
  // scene hands to snap itself once it shows what the picture is of.
  void (*Show)(TqkCustomLang& lang, const TSnap& snap);
};

const std::vector<TScene>& Scenes();

// The utility's own windows, its main window with the results of a run
// among them (utilityscenes.cpp).
std::vector<TScene> UtilityScenes();

}  // namespace screenshots
}  // namespace qk
