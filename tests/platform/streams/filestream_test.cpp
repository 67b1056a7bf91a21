/*
 * Runs file streams against real files in a temporary directory that each test creates for itself,
 * so no test relies on files left by another. The first test reopens one file several times, and
 * inner scopes end each stream before the next one opens it, so later checks see what earlier
 * streams wrote. The others compare error texts, names on disk and whole-file contents.
 */
#include "platform/streams/stream.h"

#include "platform/core/exceptions.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <functional>

namespace qk {
namespace {

using test::TempDir;

// Hands back the text of an exception of type E. Without a throw the placeholder is returned,
// which matches no expected text; an exception of another type passes through and fails the test.
template <class E>
String MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const E& e) {
    return e.Message();
  }
  return u"(no exception)";
}

TEST(FileStream, CreateWriteReopenRead) {
  TempDir dir;
  const String name = dir.FileName("data.bin");
  {
    TFileStream f(name, fmCreate);
    f.WriteBuffer("0123456789", 10);
    EXPECT_EQ(f.Size(), 10);
    EXPECT_EQ(f.Seek(-4, soEnd), 6);
    char buffer[4];
    f.ReadBuffer(buffer, 4);
    EXPECT_EQ(std::string(buffer, 4), "6789");
  }
  {
    TFileStream f(name, fmOpenReadWrite | fmShareDenyWrite);
    f.SetPosition(2);
    f.WriteBuffer("AB", 2);
    f.SetSize(8);
    // Writing two bytes at 2 left the position at 4. Cutting the file to 8 keeps it there, but
    // cutting to 3 pulls it back to the new end and leaves 01A.
    EXPECT_EQ(f.Position(), 4);
    f.SetSize(3);
    EXPECT_EQ(f.Position(), 3);
  }
  {
    TFileStream f(name, fmOpenRead);
    EXPECT_EQ(f.Size(), 3);
    char buffer[8];
    EXPECT_EQ(f.Read(buffer, 8), 3);
    EXPECT_EQ(std::string(buffer, 3), "01A");
    EXPECT_THROW(f.ReadBuffer(buffer, 1), EReadError);
    EXPECT_THROW(f.WriteBuffer("x", 1), EWriteError);  // opened for reading only
    EXPECT_EQ(f.FileName(), name);
  }
  TFileStream again(name, fmCreate);  // fmCreate empties an existing file
  EXPECT_EQ(again.Size(), 0);
}

TEST(FileStream, OpenAndCreateFailuresCarryTheNameAndTheReason) {
  TempDir dir;
  test::WriteFile(dir.Path("exists"), "x");
  const String missing = dir.FileName("missing.txt");
  const String inMissingFolder = dir.FileName("nope/new.txt");
  const String folder = dir.FileName("");
  const String exists = dir.FileName("exists");

  struct Case {
    String message;
    String expected;
  };
  // The failing calls run while this array is built; the loop below only compares. Linux lets a
  // directory be opened for reading, so the read-only folder case needs more than a failed open.
  const Case cases[] = {
      {MessageOf<EFOpenError>([&] { TFileStream f(missing, fmOpenRead); }),
       u"Cannot open file \"" + missing + u"\". No such file or directory"},
      {MessageOf<EFOpenError>([&] { TFileStream f(folder, fmOpenRead); }),
       u"Cannot open file \"" + folder + u"\". Is a directory"},
      {MessageOf<EFOpenError>([&] { TFileStream f(folder, fmOpenReadWrite); }),
       u"Cannot open file \"" + folder + u"\". Is a directory"},
      {MessageOf<EFCreateError>([&] { TFileStream f(inMissingFolder, fmCreate); }),
       u"Cannot create file \"" + inMissingFolder + u"\". No such file or directory"},
      {MessageOf<EFCreateError>([&] { TFileStream f(exists, fmCreate | fmExclusive); }),
       u"Cannot create file \"" + exists + u"\". File exists"},
      {MessageOf<EFOpenError>([&] { ReadFileBytes(missing); }),
       u"Cannot open file \"" + missing + u"\". No such file or directory"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.message, c.expected);
}

TEST(FileStream, UnicodeFileNamesReachTheSystemAsUtf8) {
  TempDir dir;
  const String name = dir.FileName("") + u"Größe-Файл.txt";
  {
    TFileStream f(name, fmCreate);
    f.WriteBuffer("x", 1);
  }
  // The literal is split after 9F because a hex escape swallows every hex digit that follows, and
  // e is one.
  EXPECT_TRUE(std::filesystem::exists(dir.Path("Gr\xC3\xB6\xC3\x9F" "e-\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB.txt")));
  EXPECT_EQ(ReadFileBytes(name), "x");
}

TEST(FileStream, ReadFileBytesReadsWholeFiles) {
  TempDir dir;
  std::string big(3 * 1024 * 1024 + 5, '\0');
  // The pattern repeats every 251 bytes, an odd length, so a power-of-two block that is dropped or
  // misplaced changes the content.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 251);
  test::WriteFile(dir.Path("big"), big);
  test::WriteFile(dir.Path("empty"), "");
  EXPECT_EQ(ReadFileBytes(dir.FileName("big")), big);
  EXPECT_EQ(ReadFileBytes(dir.FileName("empty")), "");
  // A file that reports no size is read to its end all the same.
  EXPECT_NE(ReadFileBytes(u"/proc/self/status").find("Name:"), std::string::npos);
}

TEST(FileStream, MemoryStreamSavesAndLoadsFiles) {
  TempDir dir;
  const String name = dir.FileName("saved.bin");
  TMemoryStream out;
  out.WriteBuffer("bytes\0and more", 14);
  out.SaveToFile(name);
  EXPECT_EQ(test::ReadFile(dir.Path("saved.bin")), std::string("bytes\0and more", 14));

  TMemoryStream in;
  in.LoadFromFile(name);
  EXPECT_EQ(in.Bytes(), std::string_view("bytes\0and more", 14));
  EXPECT_EQ(in.Position(), 0);

  TFileStream file(name, fmOpenRead);
  TMemoryStream copy;
  // A count of 0 copies the whole source, as the comparison below requires.
  copy.CopyFrom(file, 0);
  EXPECT_EQ(copy.Bytes(), in.Bytes());
  EXPECT_THROW(in.LoadFromFile(dir.FileName("missing")), EFOpenError);
}

}  // namespace
}  // namespace qk
