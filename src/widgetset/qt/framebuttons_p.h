// The buttons a window's frame offers. Qt asks an X11 window manager for
// every function (close, minimise, maximise) of a window whose flags name
// none of them, so a window meant to have no close box would get one; this
// tells the manager what the window has. Elsewhere Qt's flags are all there is.
#pragma once

class QWidget;

namespace qk::qt {

// After the window's flags are set: a titled window whose flags ask for no
// button may still be moved and, when sizeable, resized.
void RestrictFrameButtons(QWidget& window, bool sizeable);

}  // namespace qk::qt
