// Which Qt windows the bridge translates, under which owner class, and which
// of their objects become components.
#pragma once

#include "platform/core/string.h"

#include <functional>
#include <optional>
#include <vector>

class QObject;
class QWidget;

namespace qk::qtbridge {

// The owner class whose texts a window shows: its class's name, or, for a
// window of one of Qt's own general classes (a plain QMainWindow, QDialog or
// QWidget set up from a Designer form), its object name, as uic names the
// window after its form's class. None for what is no window of the program:
// pop-ups, tool tips, Qt's own dialogs (message boxes, file dialogs, ...),
// windows inside another window's, and general windows without a valid name.
std::optional<String> OwnerClassOf(const QWidget* widget);

// The window's objects that become components, depth first: every object
// below it whose class publishes texts and whose object name is a valid
// identifier not used by an object before it (names compared as the
// containers compare them) and not one of Qt's own ("qt_..."). The walk
// does not enter windows of their own.
void ForEachNamedObject(QWidget* window, const std::function<void(QObject* object, const String& name)>& visit);

// Objects below the window that show a text of their own but have no name,
// so that no container can reach them: "QLabel \"Hello\"", at most `limit`.
// Qt's own parts (a menu's action, a tool bar's button for an action, a
// button box's buttons) are left out.
std::vector<String> UnnamedTexts(QWidget* window, std::size_t limit);

}  // namespace qk::qtbridge
