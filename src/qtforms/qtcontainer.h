// The settings every container of a Qt form takes, whether it collects a live
// window or a Designer form, so that both collect the same entries.
#pragma once

namespace qk {
class TqkCustomLang;
}

namespace qk::qtforms {

// Qt's fonts have no character sets: none are collected or applied.
void PrepareQtFormContainer(TqkCustomLang& lang);

}  // namespace qk::qtforms
