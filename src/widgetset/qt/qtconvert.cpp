/*
 * Translates values by casts, arithmetic and small lookup tables, and keeps no state that changes
 * between calls. KeyFromQt and ToQKeySequence read the same NamedKeys table in opposite
 * directions, so an entry added there affects both key presses and menu shortcuts. Values without
 * a counterpart get a fallback: no colour, the arrow cursor, key 0 or an empty sequence.
 */
#include "widgetset/qt/qtconvert.h"

#include "platform/forms/picture.h"
#include "platform/forms/textmeasure.h"

#include <QApplication>
#include <QFontInfo>
#include <QStyle>

#include <cstdlib>
#include <utility>

namespace qk::qt {

QString ToQString(StringView text) {
  // Both sides hold UTF-16 units, so the characters are copied unchanged. The length is passed
  // along, so the text need not end in a zero.
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

String FromQString(const QString& text) { return text.toStdU16String(); }

QFont ToQFont(const TFont& font) {
  QFont result(ToQString(font.Name()));
  // The cell height includes the internal leading, about a fifth of it.
  const int height = font.Height();
  // A height of -13 gives 13 pixels, a cell height of 24 gives 24 * 5 / 6 = 20. The lower bound of
  // 1 covers height 0, since Qt refuses a pixel size of 0.
  result.setPixelSize(std::max(1, height < 0 ? -height : height * 5 / 6));
  const auto style = font.Style();
  result.setBold(style.Contains(fsBold));
  result.setItalic(style.Contains(fsItalic));
  result.setUnderline(style.Contains(fsUnderline));
  result.setStrikeOut(style.Contains(fsStrikeOut));
  if (font.Pitch() == fpFixed) result.setFixedPitch(true);
  return result;
}

void AssignQFont(TFont& font, const QFont& from) {
  TFont copy;
  copy.SetName(FromQString(from.family()));
  // QFontInfo gives pixels even for a font set in points, where QFont::pixelSize() would be -1.
  // The minus sign marks a character height, so ToQFont arrives at the same size again.
  copy.SetHeight(-QFontInfo(from).pixelSize());
  TFontStyles style;
  if (from.bold()) style.Include(fsBold);
  if (from.italic()) style.Include(fsItalic);
  if (from.underline()) style.Include(fsUnderline);
  if (from.strikeOut()) style.Include(fsStrikeOut);
  copy.SetStyle(style);
  // A QFont has no colour, so the target keeps its own through the Assign.
  copy.SetColor(font.Color());
  font.Assign(&copy);
}

std::optional<QColor> ToQColor(TColor color) {
  const auto value = static_cast<std::int32_t>(color);
  if (value < 0 || color == clNone || color == clDefault) return std::nullopt;
  // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
  return QColor(value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF);
}

Qt::CursorShape ToQtCursor(TCursor cursor) {
  static const std::pair<TCursor, Qt::CursorShape> Shapes[] = {
      {crNone, Qt::BlankCursor},         {crArrow, Qt::ArrowCursor},
      {crCross, Qt::CrossCursor},        {crIBeam, Qt::IBeamCursor},
      {crSizeNESW, Qt::SizeBDiagCursor}, {crSizeNS, Qt::SizeVerCursor},
      {crSizeNWSE, Qt::SizeFDiagCursor}, {crSizeWE, Qt::SizeHorCursor},
      {crUpArrow, Qt::UpArrowCursor},    {crHourGlass, Qt::WaitCursor},
      {crDrag, Qt::DragCopyCursor},      {crNoDrop, Qt::ForbiddenCursor},
      {crHSplit, Qt::SplitHCursor},      {crVSplit, Qt::SplitVCursor},
      {crMultiDrag, Qt::DragCopyCursor}, {crSQLWait, Qt::WaitCursor},
      {crNo, Qt::ForbiddenCursor},       {crAppStart, Qt::BusyCursor},
      {crHelp, Qt::WhatsThisCursor},     {crHandPoint, Qt::PointingHandCursor},
      {crSizeAll, Qt::SizeAllCursor},
  };
  for (const auto& [model, shape] : Shapes)
    if (model == cursor) return shape;
  // Also the answer for crDefault, which has no entry in the table.
  return Qt::ArrowCursor;
}

namespace {

// Keys whose virtual key code differs from Qt's key number.
const std::pair<int, Word> NamedKeys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},   {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},     {Qt::Key_Escape, 0x1B}, {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},    {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},  {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},  {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},
};

}  // namespace

Word KeyFromQt(int qtKey) {
  // Qt numbers letters and digits like their virtual key codes, so they pass unchanged.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return static_cast<Word>(qtKey);
  // F5 gives 0x70 + 4 = 0x74.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<Word>(0x70 + qtKey - Qt::Key_F1);
  for (const auto& [qt, vk] : NamedKeys)
    if (qt == qtKey) return vk;
  return 0;
}

TShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers) {
  TShiftState shift;
  if (modifiers & Qt::ShiftModifier) shift.Include(ssShift);
  if (modifiers & Qt::ControlModifier) shift.Include(ssCtrl);
  if (modifiers & Qt::AltModifier) shift.Include(ssAlt);
  return shift;
}

QKeySequence ToQKeySequence(TShortCut shortCut) {
  const Word value = static_cast<Word>(shortCut);
  // The low byte is the key and the modifier flags lie above it: scCtrl with 'C' becomes Qt::CTRL
  // | Qt::Key_C.
  const Word vk = value & 0xFF;
  int key = 0;
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
    key = vk;
  else if (vk >= 0x70 && vk < 0x70 + 24)
    key = Qt::Key_F1 + (vk - 0x70);
  else
    for (const auto& [qt, code] : NamedKeys)
      if (code == vk) {
        // The first match wins: 0x0D stands in the table for both Return and Enter, and the order
        // there makes it Return.
        key = qt;
        break;
      }
  // Modifiers without a known key give an empty sequence, which also clears a shortcut the action
  // had before.
  if (key == 0) return {};
  int modifiers = 0;
  if (value & scShift) modifiers |= Qt::SHIFT;
  if (value & scCtrl) modifiers |= Qt::CTRL;
  if (value & scAlt) modifiers |= Qt::ALT;
  return QKeySequence(key | modifiers);
}

QPixmap ToQPixmap(const TPicture& picture) {
  QPixmap pixmap;
  // PNG data takes precedence over a system icon; data that cannot be decoded leaves the pixmap
  // null.
  if (!picture.Png().empty()) {
    pixmap.loadFromData(reinterpret_cast<const uchar*>(picture.Png().data()),
                        static_cast<uint>(picture.Png().size()), "PNG");
    return pixmap;
  }
  QStyle::StandardPixmap standard = QStyle::SP_DesktopIcon;
  switch (picture.SystemIcon()) {
    case siNone: return pixmap;
    case siWarning: standard = QStyle::SP_MessageBoxWarning; break;
    case siError: standard = QStyle::SP_MessageBoxCritical; break;
    case siInformation: standard = QStyle::SP_MessageBoxInformation; break;
    case siQuestion: standard = QStyle::SP_MessageBoxQuestion; break;
    // Keeps the desktop icon chosen before the switch.
    case siApplication: break;
  }
  auto style = QApplication::style();
  const QSize size(style->pixelMetric(QStyle::PM_MessageBoxIconSize),
                   style->pixelMetric(QStyle::PM_MessageBoxIconSize));
  pixmap = style->standardIcon(standard).pixmap(size);
  // An icon without a picture of that size is scaled to it.
  if (pixmap.size() != size) pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return pixmap;
}

QString WithoutAccelerators(StringView caption) { return ToQString(StripAccelerators(caption)); }

}  // namespace qk::qt
