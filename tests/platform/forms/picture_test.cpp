// Pictures read their size from the PNG header and refuse anything else.
#include "forms_fixture.h"

#include "platform/forms/extctrls.h"
#include "platform/forms/picture.h"
#include "support/tempdir.h"

#include <string>

namespace qk::test {
namespace {

// A PNG signature and image header of the given size (no image data: only
// the header is read here).
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  auto be32 = [&](std::uint32_t v) {
    // Highest byte first, as PNG numbers are stored: 100 becomes 00 00 00 64.
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>(v >> shift & 0xFF);
  };
  // The length of the chunk's data: 4 bytes of width, 4 of height and the 5 added last.
  be32(13);
  png += "IHDR";
  be32(width);
  be32(height);
  // The length is given because of the zeros, which would otherwise end the string after two
  // bytes.
  png += std::string("\x08\x06\x00\x00\x00", 5);
  return png;
}

TEST(Picture, SizeComesFromThePngHeader) {
  TPicture picture;
  int changes = 0;
  picture.OnChange = [&](TObject*) { ++changes; };
  picture.LoadFromBytes(PngHeader(100, 24));
  EXPECT_EQ(picture.Width(), 100);
  EXPECT_EQ(picture.Height(), 24);
  EXPECT_FALSE(picture.Empty());
  EXPECT_EQ(changes, 1);
}

TEST(Picture, BadBytesRaiseAndKeepThePictureAsItWas) {
  const std::string good = PngHeader(16, 16);
  std::string wrongChunk = good;
  // The chunk name follows the 8 signature bytes and the 4 length bytes, hence offset 12.
  wrongChunk.replace(12, 4, "IDAT");
  // The height ends at byte 24, so 23 bytes are one too few. The last two have a whole header but
  // an impossible size: zero, and a height beyond a signed 32-bit number.
  const std::string cases[] = {
      "",
      "GIF89a....................",
      good.substr(0, 23),
      wrongChunk,
      PngHeader(0, 16),
      PngHeader(16, 0x80000000u),
  };
  for (const auto& bytes : cases) {
    TPicture picture;
    // Loaded first, so that a failed load has something it could spoil.
    picture.LoadFromBytes(PngHeader(7, 9));
    EXPECT_THROW(picture.LoadFromBytes(bytes), EInvalidGraphic);
    EXPECT_EQ(picture.Width(), 7);
    EXPECT_EQ(picture.Png(), PngHeader(7, 9));
  }
}

TEST(Picture, LoadsAFileAndRaisesForAMissingOne) {
  TempDir dir;
  WriteFile(dir.Path("logo.png"), PngHeader(32, 48));
  TPicture picture;
  picture.LoadFromFile(dir.FileName("logo.png"));
  EXPECT_EQ(picture.Height(), 48);
  EXPECT_THROW(picture.LoadFromFile(dir.FileName("none.png")), EFOpenError);
}

TEST_F(WidgetSetTest, ASystemIconHasTheDesktopsIconSizeAndReachesTheImagePeer) {
  TImage image(nullptr);
  auto log = AttachPeer(image);
  image.Picture()->SetSystemIcon(siWarning);
  image.SetStretch(true);
  image.SetCenter(true);
  // The icon, Stretch and Center are each reported as a change of the picture.
  EXPECT_EQ(log->Changes[TControlChange::Picture], 3);
  EXPECT_EQ(image.Picture()->Width(), 32);
  EXPECT_TRUE(image.Picture()->Png().empty());
  image.Picture()->Clear();
  EXPECT_TRUE(image.Picture()->Empty());
}

}  // namespace
}  // namespace qk::test
