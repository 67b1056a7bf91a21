/*
 * Tells an X11 window manager which functions a titled window without frame buttons has, by way of
 * the Motif hints property. RestrictFrameButtons sorts out the windows and platforms it does not
 * concern, reads the property Qt has set, changes its functions and writes all five values back.
 * Without a property to read it changes nothing.
 */
#include "widgetset/qt/framebuttons_p.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace qk::qt {

namespace {

// The window manager hints of Motif that X11 window managers read: flags,
// functions, decorations, input mode, status.
using TMotifHints = std::array<std::uint32_t, 5>;
constexpr std::uint32_t HintsFunctions = 1;
constexpr std::uint32_t FunctionResize = 2;
constexpr std::uint32_t FunctionMove = 4;

// Waits for the server's answer. The 0 lets the server create a name it does not know yet, so
// XCB_ATOM_NONE stands for a failed request.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  auto reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
  std::free(reply);
  return atom;
}

// The hints Qt set, which hold its decorations; none when it set none.
bool ReadHints(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom, TMotifHints& hints) {
  auto reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, atom, atom, 0, hints.size()), nullptr);
  bool read = false;
  // Five values of 32 bits make 20 bytes; a missing, shorter or differently typed property leaves
  // hints as it was.
  if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == sizeof hints) {
    std::memcpy(hints.data(), xcb_get_property_value(reply), sizeof hints);
    read = true;
  }
  std::free(reply);
  return read;
}

}  // namespace

void RestrictFrameButtons(QWidget& window, bool sizeable) {
  const Qt::WindowFlags flags = window.windowFlags();
  const Qt::WindowFlags buttons =
      Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
  if (!(flags & Qt::CustomizeWindowHint) || (flags & buttons) || (flags & Qt::FramelessWindowHint)) return;
  // Other platforms may answer the X11 interface too (offscreen does).
  auto x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection()) return;
  xcb_connection_t* connection = x11->connection();
  // winId() creates the native window if there is none yet.
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t atom = Atom(connection, "_MOTIF_WM_HINTS");
  TMotifHints hints{};
  if (atom == XCB_ATOM_NONE || !ReadHints(connection, id, atom, hints)) return;
  // The flag makes the functions field count; the decorations read from Qt's hints go back
  // unchanged.
  hints[0] |= HintsFunctions;
  // Sizeable gives 4 | 2 = 6, otherwise 4.
  hints[1] = FunctionMove | (sizeable ? FunctionResize : 0);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, atom, 32, hints.size(), hints.data());
  xcb_flush(connection);
}

}  // namespace qk::qt
