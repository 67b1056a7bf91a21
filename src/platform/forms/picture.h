// A picture: a PNG image kept as its bytes (decoded by the widget set when
// shown), or one of the desktop's system icons. Its size is read from the
// PNG header, so that headless code can lay pictures out too.
#pragma once

#include "platform/core/component.h"
#include "platform/core/exceptions.h"
#include "platform/core/string.h"

#include <string>
#include <string_view>

namespace qk {

// Raised for bytes that are no PNG image (ReadPngSize, TPicture::LoadFromBytes).
class EInvalidGraphic : public Exception {
public:
  using Exception::Exception;
};

// The message icons of the desktop's style, and the application's icon.
QK_ENUM(TSystemIcon, siNone, siWarning, siError, siInformation, siQuestion, siApplication)

// The width and height a PNG header states. EInvalidGraphic "The picture
// is not a valid PNG image" when the bytes do not start with a PNG
// signature and an image header of a non-empty size.
struct TPngSize {
  int Width = 0, Height = 0;
};
TPngSize ReadPngSize(std::string_view bytes);  // see above

// What an image control, a form's icon or the application's icon shows.
class TPicture : public TPersistent {
  QK_CLASS(TPicture, TPersistent)
public:
  TPicture() = default;

  // A bad file or image leaves the picture as it was.
  void LoadFromFile(const String& fileName);
  void LoadFromBytes(std::string_view png);
  // One of the desktop's icons in place of the image; siNone empties the picture.
  void SetSystemIcon(TSystemIcon icon);
  void Clear();

  bool Empty() const { return FPng.empty() && FSystemIcon == siNone; }  // neither image nor icon
  // The PNG bytes; empty for a system icon.
  const std::string& Png() const { return FPng; }
  TSystemIcon SystemIcon() const { return FSystemIcon; }
  // A system icon has the desktop's icon size.
  int Width() const;
  int Height() const;

  void Assign(const TPersistent* source) override;

  TNotifyEvent OnChange;  // the image or the icon changed

private:
  std::string FPng;
  TPngSize FSize;
  TSystemIcon FSystemIcon = siNone;
};

}  // namespace qk
