/*
 * Holds a picture in one of two forms, PNG bytes with the size from their header or a system icon,
 * and lets each replace the other. Loading a file goes through LoadFromBytes, which checks the
 * header before it touches a field, and Clear takes the icon path with siNone. OnChange comes
 * last, once the fields agree.
 */
#include "platform/forms/picture.h"

#include "platform/forms/desktop.h"
#include "platform/streams/stream.h"

#include <cstdint>

namespace qk {

QK_IMPLEMENT_CLASS(TPicture)

namespace {

std::uint32_t BigEndian32(std::string_view bytes, size_t at) {
  std::uint32_t value = 0;
  // Without the cast a byte of 0x80 or more could widen as a negative number and spoil the higher
  // bytes. 00 00 01 02 gives 258.
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

}  // namespace

TPngSize ReadPngSize(std::string_view bytes) {
  static constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
  // The signature, then the first chunk: length 13, type "IHDR", width, height.
  constexpr size_t HeaderEnd = 8 + 8 + 8;
  // The length test comes first because the reads after it reach byte 23.
  if (bytes.size() < HeaderEnd || bytes.substr(0, 8) != Signature ||
      BigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR")
    throw EInvalidGraphic(u"The picture is not a valid PNG image");
  const std::uint32_t width = BigEndian32(bytes, 16), height = BigEndian32(bytes, 20);
  // The format allows sizes up to 2^31 - 1.
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
    throw EInvalidGraphic(u"The picture is not a valid PNG image");
  return {static_cast<int>(width), static_cast<int>(height)};
}

void TPicture::LoadFromFile(const String& fileName) {
  TMemoryStream stream;
  stream.LoadFromFile(fileName);
  LoadFromBytes(stream.Bytes());
}

void TPicture::LoadFromBytes(std::string_view png) {
  FSize = ReadPngSize(png);
  FPng.assign(png);
  FSystemIcon = siNone;
  OnChange(this);
}

void TPicture::SetSystemIcon(TSystemIcon icon) {
  // The same icon is no change, but while PNG bytes are held even siNone must go on and drop them;
  // Clear relies on this.
  if (FPng.empty() && FSystemIcon == icon) return;
  FPng.clear();
  FSize = {};
  FSystemIcon = icon;
  OnChange(this);
}

void TPicture::Clear() {
  if (Empty()) return;
  SetSystemIcon(siNone);
}

int TPicture::Width() const {
  return FSystemIcon != siNone ? SystemIconSize().Width : FSize.Width;
}

int TPicture::Height() const {
  return FSystemIcon != siNone ? SystemIconSize().Height : FSize.Height;
}

void TPicture::Assign(const TPersistent* source) {
  auto from = As<TPicture>(source);
  if (!from) {
    TPersistent::Assign(source);
    return;
  }
  FPng = from->FPng;
  FSize = from->FSize;
  FSystemIcon = from->FSystemIcon;
  OnChange(this);
}

}  // namespace qk
