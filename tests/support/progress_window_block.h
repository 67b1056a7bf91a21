// The translations the utility's progress windows carry in their form
// resources, with "|" standing for the delimiter: the run-time tests write
// them and check the block's bytes, the utility's tests find them in the
// windows it builds in.
#pragma once

#include "platform/core/string.h"

#include <vector>

namespace qk::test {

struct TProgressWindowTranslations {
  std::vector<String> Captions;
  std::vector<String> Fonts;
  std::vector<String> CharSets;

  // The block's lines in order: every section header of a linked container,
  // each followed by its entries.
  std::vector<String> BlockLines() const {
    std::vector<String> lines{u"stCaptions_Unicode"};
    lines.insert(lines.end(), Captions.begin(), Captions.end());
    lines.insert(lines.end(), {u"stHints_Unicode", u"stDisplayLabels_Unicode", u"stFonts_Unicode"});
    lines.insert(lines.end(), Fonts.begin(), Fonts.end());
    lines.insert(lines.end(), {u"stMultiLines_Unicode", u"stStrings_Unicode", u"stOtherStrings_Unicode",
                               u"stCollections_Unicode", u"stCharSets_Unicode"});
    lines.insert(lines.end(), CharSets.begin(), CharSets.end());
    return lines;
  }
};

// The entries of the progress window of that class (TfrmqkSplash, or the
// marquee variant TfrmqkSplash1, whose owner entries bear its own name).
inline TProgressWindowTranslations ProgressWindowTranslations(const String& formClass) {
  return {{formClass + u"|Please wait...|Bitte warten...|Пожалуйста, подождите...|", u"btCancel|Cancel|Abbrechen|Отмена|"},
          {formClass + u"|Segoe UI|Segoe UI|Segoe UI|"},
          {formClass + u"|DEFAULT_CHARSET|ANSI_CHARSET|RUSSIAN_CHARSET|"}};
}

}  // namespace qk::test
