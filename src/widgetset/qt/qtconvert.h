// Conversions between the models' values and Qt's: strings, the one place
// where a TFont becomes a QFont, colours, cursors and keys.
#pragma once

#include "platform/core/graphics.h"
#include "platform/core/string.h"
#include "platform/forms/controltypes.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QKeySequence>
#include <QPixmap>
#include <QString>

#include <optional>

class QKeyEvent;

namespace qk {
class TPicture;
}

namespace qk::qt {

// UTF-16 both, so the code units pass as they are.
QString ToQString(StringView text);
String FromQString(const QString& text);

// Name, pixel height (a negative Height is the character height, a
// positive one the cell height, as the platform counts them) and style.
QFont ToQFont(const TFont& font);
// The other way, for the desktop's fonts (the message font).
void AssignQFont(TFont& font, const QFont& from);

// An RGB colour; nullopt for system colours and clDefault/clNone, which
// leave the style's own colour.
std::optional<QColor> ToQColor(TColor color);

// Qt's shape for the cursor; Qt::ArrowCursor for crDefault and any other.
Qt::CursorShape ToQtCursor(TCursor cursor);

// The virtual key code of a pressed key; 0 for keys the models do not know.
Word KeyFromQt(int qtKey);
// Shift, Ctrl and Alt of the modifiers.
TShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers);
// A menu item's shortcut (key and modifiers) as Qt's; empty for none or a
// key Qt has no number for.
QKeySequence ToQKeySequence(TShortCut shortCut);

// The picture's PNG decoded, or the system icon from the desktop style at
// the message icon size; a null pixmap for an empty picture.
QPixmap ToQPixmap(const TPicture& picture);

// A caption without its accelerator markers ("&&" stays as "&"), for
// widgets that would show them literally.
QString WithoutAccelerators(StringView caption);

}  // namespace qk::qt
