/*
 * Paints the picture with QPainter on a transparent square image and encodes it as PNG into a byte
 * buffer in memory, so no file is touched.
 */
#include "app/emblem.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace qk {

std::string EmblemPng(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels; without this the area around the shapes would show
  // garbage.
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is saved below.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);  // drawn on the icon's 64-unit grid
    const QColor ink(0x41, 0x53, 0x6b), green(0x2e, 0x8b, 0x57), orange(0xe0, 0x7b, 0x00);
    painter.setPen(QPen(ink, 2));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(6, 4, 36, 48), 3, 3);
    painter.setPen(Qt::NoPen);
    for (const auto& [y, width, color] : {std::tuple{12, 20, ink}, {20, 24, ink}, {28, 24, green}, {36, 22, ink}}) {
      painter.setBrush(color);
      painter.drawRoundedRect(QRectF(12, y, width, 3), 1.5, 1.5);
    }
    QPainterPath arrow(QPointF(30, 34));
    arrow.cubicTo(40, 34, 44, 38, 44, 44);
    // Starts a second subpath, so the arrow's head is not joined to the end of its curved shaft.
    arrow.moveTo(39, 41);
    arrow.lineTo(44, 47);
    arrow.lineTo(49, 41);
    painter.setPen(QPen(orange, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arrow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(green);
    painter.drawRoundedRect(QRectF(26, 46, 34, 14), 3, 3);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return std::string(png.constData(), static_cast<std::size_t>(png.size()));
}

}  // namespace qk
