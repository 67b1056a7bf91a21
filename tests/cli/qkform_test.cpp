// qkform run as a program: its output, its files and its exit status.
#include "support/run_program.h"
#include "support/tempdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace qk::test {
namespace {

using ::testing::HasSubstr;
using namespace std::string_literals;

// Runs the built qkform through a shell, feeds it forms made by hand and compares what it prints,
// writes and returns. Binary and Text are one form in its two spellings, so a conversion in either
// direction can be checked byte for byte against the other. The tests keep two kinds of failure
// apart: status 1 for input or output that fails, status 2 for a command line that makes no sense.
// The files a test needs go into a temporary directory of its own before the program starts.
TRun QkForm(const std::string& arguments) { return RunProgram(QKFORM_PATH, arguments); }

// The stream is a temporary: it is flushed and closed at the end of the statement, so a program
// started next finds the bytes complete. Binary mode keeps line ends and zero bytes as given.
void Put(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Gives an empty string for a file that cannot be opened, so a missing output shows up as a failed
// comparison.
std::string Get(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Every value tag the text form tells apart, in a stream made by hand.
const std::string Binary =
    "TPF0" "\x05" "TForm" "\x05" "Form1"
    "\x01" "A" "\x02" "\xFF"                                 // vaInt8 -1
    "\x01" "B" "\x03" "\x00\x01"s                            // vaInt16 256
    "\x01" "C" "\x04" "\x00\x00\x01\x00"s                    // vaInt32 65536
    "\x01" "D" "\x13" "\x00\x00\x00\x00\x01\x00\x00\x00"s    // vaInt64 2^32
    "\x01" "E" "\x05" "\x00\x00\x00\x00\x00\x00\x00\x80\xFF\x3F"s  // vaExtended 1
    "\x01" "F" "\x0F" "\x00\x00\xC0\x3F"s                    // vaSingle 1.5
    "\x01" "G" "\x10" "\x10\x27\x00\x00\x00\x00\x00\x00"s    // vaCurrency 1
    "\x01" "H" "\x11" "\x00\x00\x00\x00\x00\x00\xF0\x3F"s    // vaDate 1
    "\x01" "I" "\x15" "\x00\x00\x00\x00\x00\x00\x04\x40"s    // vaDouble 2.5
    "\x01" "J" "\x06" "\x02" "ab"                            // vaString
    "\x01" "K" "\x0C" "\x02\x00\x00\x00" "ab"s               // vaLString
    "\x01" "L" "\x12" "\x01\x00\x00\x00" "a\x00"s            // vaWString
    "\x01" "M" "\x14" "\x02\x00\x00\x00" "\xC3\xA9"s         // vaUTF8String
    "\x01" "N" "\x07" "\x02" "id"                            // vaIdent
    "\x01" "O" "\x08"                                        // vaFalse
    "\x01" "P" "\x09"                                        // vaTrue
    "\x01" "Q" "\x0D"                                        // vaNil
    "\x01" "R" "\x0A" "\x01\x00\x00\x00" "\xAB"s             // vaBinary
    "\x01" "S" "\x0B" "\x01" "x" "\x00"s                     // vaSet
    "\x01" "T" "\x01" "\x02\x01" "\x00"s                     // vaList ... vaNull
    "\x01" "U" "\x0E" "\x02\x05" "\x01" "\x01" "V" "\x09" "\x00" "\x00"s  // vaCollection
    "\x00\x00"s;

const std::string Text =
    "object Form1: TForm\n"
    "  A = -1\n  B = 256\n  C = 65536\n  D = 4294967296\n"
    "  E = 1.0\n  F = 1.5s\n  G = 1.0c\n  H = 1.0d\n  I = 2.5f\n"
    "  J = 'ab'\n  K = 'ab'l\n  L = 'a'w\n  M = '\xC3\xA9'\n"
    "  N = id\n  O = False\n  P = True\n  Q = nil\n"
    "  R = {\n    AB}\n"
    "  S = [x]\n"
    "  T = (\n    1)\n"
    "  U = <\n    item [5]\n      V = True\n    end>\n"
    "end\n";

TEST(QkForm, ConvertsEveryTagToTextAndBack) {
  TempDir dir;
  Put(dir.Path("form.bin"), Binary);
  const TRun toText = QkForm("totext " + dir.Path("form.bin").string());
  EXPECT_EQ(toText.Status, 0);
  EXPECT_EQ(toText.Output, Text);

  Put(dir.Path("form.txt"), toText.Output);
  const TRun toBinary = QkForm("tobinary " + dir.Path("form.txt").string() + " -o " + dir.Path("back.bin").string());
  EXPECT_EQ(toBinary.Status, 0) << toBinary.Output;
  // Equality here also demands that the way back picks the same width for each number and the same
  // tag for each string, not just equal values.
  EXPECT_EQ(Get(dir.Path("back.bin")), Binary);

  EXPECT_EQ(QkForm("totext " + dir.Path("form.bin").string() + " -o " + dir.Path("out.txt").string()).Status, 0);
  EXPECT_EQ(Get(dir.Path("out.txt")), Text);
}

TEST(QkForm, ReadsAStreamAtAnOffset) {
  TempDir dir;
  // "header bytes" is 12 characters long, hence the offset 12 below; "trailing" checks that
  // reading ends with the form and not with the file.
  Put(dir.Path("record.qkb"), "header bytes" + Binary + "trailing");
  const TRun plain = QkForm("totext " + dir.Path("record.qkb").string());
  EXPECT_EQ(plain.Status, 1);
  EXPECT_THAT(plain.Output, HasSubstr("one starts at offset 12 (use --offset 12)"));
  const TRun atOffset = QkForm("totext --offset 12 " + dir.Path("record.qkb").string());
  EXPECT_EQ(atOffset.Status, 0);
  EXPECT_EQ(atOffset.Output, Text);
  // Offset 11 is the last letter of the header, one byte short of the signature.
  const TRun wrongOffset = QkForm("totext --offset 11 " + dir.Path("record.qkb").string());
  EXPECT_EQ(wrongOffset.Status, 1);
  EXPECT_THAT(wrongOffset.Output, HasSubstr("no TPF0 signature at offset 11"));
  EXPECT_EQ(QkForm("totext --offset 999 " + dir.Path("record.qkb").string()).Status, 1);
}

TEST(QkForm, BadInputExitsWithOne) {
  TempDir dir;
  // The last five bytes are the value of V and the four zeros that close item, collection and
  // form, so the stream breaks off right after a property name.
  Put(dir.Path("cut.bin"), Binary.substr(0, Binary.size() - 5));
  // The line "  P = 'open" is 11 characters long, so the string is found open at column 12, where
  // the line ends.
  Put(dir.Path("bad.txt"), "object X\n  P = 'open\nend\n");
  struct Case {
    std::string Arguments;
    std::string Message;
  } cases[] = {
      {"totext " + dir.Path("cut.bin").string(), "Stream read error"},
      {"tobinary " + dir.Path("bad.txt").string() + " -o " + dir.Path("x.bin").string(),
       "Line 2, column 12: Unterminated string"},
      {"totext " + dir.Path("missing.bin").string(), "Cannot open file"},
  };
  for (const auto& c : cases) {
    const TRun run = QkForm(c.Arguments);
    EXPECT_EQ(run.Status, 1) << c.Arguments;
    EXPECT_THAT(run.Output, HasSubstr("qkform: "));
    EXPECT_THAT(run.Output, HasSubstr(c.Message));
  }
  // Only the tobinary case names an output, and a failed conversion must leave none behind.
  EXPECT_FALSE(std::filesystem::exists(dir.Path("x.bin")));
}

// A form whose one property is a string of megabytes.
std::string BigBinary(size_t megabytes = 1) {
  const std::string text(megabytes << 20, 'a');
  std::string size(4, '\0');
  // Writes the length lowest byte first, as the stream stores it: 1048576 is 0x100000 and becomes
  // 00 00 10 00.
  for (int i = 0; i < 4; ++i) size[i] = static_cast<char>(text.size() >> (8 * i));
  // vaLString has a length of four bytes, where the one byte of vaString ends at 255.
  return "TPF0" "\x05" "TForm" "\x05" "Form1" "\x01" "K" "\x0C" + size + text + "\x00\x00"s;
}

// The output as a whole or a failure: a full disk is no success.
TEST(QkForm, OutputThatCannotBeWrittenExitsWithOne) {
  TempDir dir;
  Put(dir.Path("big.bin"), BigBinary());
  Put(dir.Path("small.bin"), Binary);
  // The sizes matter: a text of a megabyte fails while it is being written, a short one may wait
  // in a buffer and fail only when that is flushed at the end.
  for (const std::string arguments : {"totext " + dir.Path("big.bin").string(), "totext " + dir.Path("small.bin").string(), "--help"s}) {
    // Standard error stays with the pipe, standard output goes to the full device.
    const TRun run = RunProgram("{ " QKFORM_PATH, arguments + " >/dev/full; }");
    EXPECT_EQ(run.Status, 1) << arguments;
    EXPECT_EQ(run.Output, "qkform: cannot write the output: No space left on device\n") << arguments;
  }
  // The same text to a device that takes everything: the failure above came from the full device,
  // not from the size.
  EXPECT_EQ(QkForm("totext " + dir.Path("big.bin").string() + " >/dev/null").Status, 0);
}

TEST(QkForm, RunningOutOfMemoryExitsWithOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator reports running out of memory itself";
#else
  TempDir dir;
  Put(dir.Path("big.bin"), BigBinary(8));
  Put(dir.Path("small.bin"), Binary);
  // Enough address space for a small form, too little for the text of megabytes.
  const auto limited = [&](const std::string& input) {
    // ulimit counts in KiB, so 40000 is about 39 MiB; qkform inherits the limit from the shell
    // that sets it.
    return RunProgram("ulimit -v 40000; " QKFORM_PATH,
                      "totext " + dir.Path(input).string() + " -o " + dir.Path(input + ".txt").string());
  };
  // Shows that the limit leaves room for the program itself, so the failure below is due to the
  // big form.
  EXPECT_EQ(limited("small.bin").Status, 0);
  const TRun run = limited("big.bin");
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Output, "qkform: out of memory\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Path("big.bin.txt")));
#endif
}

// The options are written as for qklang and qkrecover: "--offset=N", and
// "--" before a file whose name starts with a dash; the messages are qkform's.
TEST(QkForm, ReadsOptionsAsTheOtherToolsDo) {
  TempDir dir;
  Put(dir.Path("record.qkb"), "header bytes" + Binary);
  Put(dir.Path("-form.bin"), Binary);
  const TRun inlineOffset = QkForm("totext --offset=12 " + dir.Path("record.qkb").string());
  EXPECT_EQ(inlineOffset.Status, 0) << inlineOffset.Output;
  EXPECT_EQ(inlineOffset.Output, Text);
  // The change of directory lets the name begin with the dash; with the directory in front it
  // would be no test of "--".
  const TRun dashed = RunProgram("cd " + dir.Path("").string() + " && " QKFORM_PATH, "totext -- -form.bin");
  EXPECT_EQ(dashed.Status, 0) << dashed.Output;
  EXPECT_EQ(dashed.Output, Text);
  struct Case {
    std::string Arguments;
    std::string Message;
  } cases[] = {
      {"totext file -o", "qkform: -o needs a value\n"},
      {"totext file --offset", "qkform: --offset needs a value\n"},
      {"totext file --offset=", "qkform: --offset needs a number of bytes, not ''\n"},
      {"totext file --verbose=3", "qkform: unknown option --verbose=3\n"},
      {"totext file -- -o x", "qkform: expected a command and a file\n"},
  };
  for (const auto& c : cases) {
    const TRun run = QkForm(c.Arguments);
    // "file" does not have to exist: the arguments are refused before it is opened, as a missing
    // file would give status 1.
    EXPECT_EQ(run.Status, 2) << c.Arguments;
    // Only the start is compared, since the usage text may follow the message.
    EXPECT_EQ(run.Output.substr(0, c.Message.size()), c.Message) << c.Arguments;
  }
}

TEST(QkForm, BadUsageExitsWithTwo) {
  for (const char* arguments : {"", "totext", "convert file", "tobinary file", "totext file --offset",
                                "totext file --offset x", "totext file --verbose", "tobinary a -o b --offset 3",
                                "totext a b"}) {
    const TRun run = QkForm(arguments);
    EXPECT_EQ(run.Status, 2) << arguments;
    EXPECT_THAT(run.Output, HasSubstr("usage: qkform"));
  }
  const TRun help = QkForm("--help");
  EXPECT_EQ(help.Status, 0);
  EXPECT_THAT(help.Output, HasSubstr("usage: qkform totext FILE"));
  EXPECT_EQ(QkForm("totext x -h").Status, 0);
}

}  // namespace
}  // namespace qk::test
