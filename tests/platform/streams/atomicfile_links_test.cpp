// The atomic writer and symbolic links: a dangling link is written through,
// and in a sticky folder that everyone may write a link planted by another
// user is refused, as the kernel's protected-links rule refuses it to opens.
#include "platform/streams/atomicfile.h"

#include "platform/core/exceptions.h"
#include "support/tempdir.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace qk {
namespace {

using test::EntriesIn;
using test::TempDir;

constexpr uid_t kNobody = 65534;

enum class TWho { Tester, Nobody };

String RunAs(TWho who, const std::function<String()>& action) {
  return who == TWho::Nobody ? test::AsUnprivilegedUser(action) : action();
}

String Planted(TWho who, const std::filesystem::path& link, const std::filesystem::path& target) {
  return RunAs(who, [&] { return String(symlink(target.c_str(), link.c_str()) == 0 ? u"planted" : u"not planted"); });
}

String Written(TWho who, const String& fileName, const std::string& bytes) {
  return RunAs(who, [&] { return test::MessageRaisedBy([&] { WriteFileAtomically(fileName, bytes); }); });
}

String Refusal(const String& fileName, const std::filesystem::path& link) {
  return u"Cannot create file \"" + fileName + u"\". The symbolic link \"" + Utf8ToString(link.string()) +
         u"\" is not followed: it lies in a folder that everyone may write and belongs neither to this user nor "
         u"to the folder's owner";
}

// A folder "shared" of the test's own, with a target file beside it that a
// planted link names; everyone may enter the test's folder and write the target.
class LinkInSharedFolder : public testing::Test {
protected:
  void SetUp() override {
    test::OpenToEveryone(FDir.Path());
    std::filesystem::create_directory(Shared());
    test::WriteFile(Target(), "old");
    chmod(Target().c_str(), 0666);
  }
  std::filesystem::path Shared(const std::string& name = {}) const {
    return name.empty() ? FDir.Path("shared") : FDir.Path("shared") / name;
  }
  std::filesystem::path Target() const { return FDir.Path("target.txt"); }
  const TempDir& Dir() const { return FDir; }

private:
  TempDir FDir;
};

// Another user than the tester exists only for root.
#define REQUIRE_ROOT() \
  if (geteuid() != 0) GTEST_SKIP() << "planting a link as another user needs root"

TEST_F(LinkInSharedFolder, FollowedOnlyWhenItBelongsToTheWriterOrToTheFoldersOwner) {
  REQUIRE_ROOT();
  struct Case {
    const char* what;
    mode_t folderMode;
    uid_t folderOwner;
    TWho planter, writer;
    bool followed;
  };
  const Case cases[] = {
      {"another user's link in the tester's sticky folder", 01777, 0, TWho::Nobody, TWho::Tester, false},
      {"the folder owner's link, written by another user", 01777, kNobody, TWho::Nobody, TWho::Tester, true},
      {"the writer's own link in another user's sticky folder", 01777, kNobody, TWho::Tester, TWho::Tester, true},
      {"the folder owner's link, written by an unprivileged user", 01777, 0, TWho::Tester, TWho::Nobody, true},
      {"a link of neither, written by an unprivileged user", 01777, kNobody, TWho::Tester, TWho::Nobody, false},
      {"another user's link in a folder without the sticky bit", 0777, 0, TWho::Nobody, TWho::Tester, true},
      {"another user's link in a sticky folder that only its owner writes", 01755, kNobody, TWho::Nobody,
       TWho::Tester, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Shared());
    std::filesystem::create_directory(Shared());
    chmod(Shared().c_str(), 0777);  // for the planter, whoever owns it
    ASSERT_EQ(Planted(c.planter, Shared("out.qkl"), Target()), u"planted");
    ASSERT_EQ(chown(Shared().c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(chmod(Shared().c_str(), c.folderMode), 0);
    test::WriteFile(Target(), "old");

    const String name = Utf8ToString(Shared("out.qkl").string());
    EXPECT_EQ(Written(c.writer, name, "new"), c.followed ? u"(no exception)" : Refusal(name, Shared("out.qkl")));
    EXPECT_EQ(test::ReadFile(Target()), c.followed ? "new" : "old");
    EXPECT_EQ(std::filesystem::read_symlink(Shared("out.qkl")), Target());
    EXPECT_EQ(EntriesIn(Shared()), 1u);  // no temporary file left
  }
}

// Every link of the path counts, not only the last name's.
TEST_F(LinkInSharedFolder, APlantedLinkOnTheWayIsRefusedToo) {
  REQUIRE_ROOT();
  chmod(Shared().c_str(), 01777);
  std::filesystem::create_directory(Dir().Path("private"));
  test::WriteFile(Dir().Path("private/data.txt"), "old");
  ASSERT_EQ(Planted(TWho::Nobody, Shared("folder"), Dir().Path("private")), u"planted");
  const String throughFolder = Utf8ToString(Shared("folder/data.txt").string());
  EXPECT_EQ(Written(TWho::Tester, throughFolder, "new"), Refusal(throughFolder, Shared("folder")));

  // The tester's own link leads to one that another user planted.
  ASSERT_EQ(Planted(TWho::Nobody, Shared("second"), Target()), u"planted");
  ASSERT_EQ(Planted(TWho::Tester, Shared("first"), "second"), u"planted");
  const String chain = Utf8ToString(Shared("first").string());
  EXPECT_EQ(Written(TWho::Tester, chain, "new"), Refusal(chain, Shared("second")));

  EXPECT_EQ(test::ReadFile(Dir().Path("private/data.txt")), "old");
  EXPECT_EQ(test::ReadFile(Target()), "old");
  EXPECT_EQ(EntriesIn(Shared()), 3u);
  EXPECT_EQ(EntriesIn(Dir().Path("private")), 1u);
}

TEST(AtomicFileLinks, ADanglingLinkWritesTheFileItNames) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path("real"));
  std::filesystem::create_symlink("real/settings.ini", dir.Path("link.ini"));
  WriteFileAtomically(dir.FileName("link.ini"), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link.ini")));
  EXPECT_EQ(test::ReadFile(dir.Path("real/settings.ini")), "new");

  // A link into a folder that does not exist fails as writing through it would.
  std::filesystem::create_symlink("missing/settings.ini", dir.Path("nowhere.ini"));
  const String name = dir.FileName("nowhere.ini");
  EXPECT_EQ(test::MessageRaisedBy([&] { WriteFileAtomically(name, "new"); }),
            u"Cannot create file \"" + name + u"\". No such file or directory");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("nowhere.ini")));
  EXPECT_EQ(EntriesIn(dir.Path()), 3u);
}

TEST(AtomicFileLinks, LinksAreResolvedAsTheSystemResolvesThem) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path("a/b"));
  std::filesystem::create_directory(dir.Path("c"));
  // ".." after a link is the parent of the folder that the link names.
  std::filesystem::create_directory_symlink("a/b", dir.Path("deep"));
  WriteFileAtomically(dir.FileName("deep/../x.ini"), "x");
  EXPECT_EQ(test::ReadFile(dir.Path("a/x.ini")), "x");
  // A relative link counts from the link's own folder; an absolute one from the root.
  std::filesystem::create_symlink("../../c/y.ini", dir.Path("a/b/rel.ini"));
  WriteFileAtomically(dir.FileName("deep/rel.ini"), "y");
  EXPECT_EQ(test::ReadFile(dir.Path("c/y.ini")), "y");
  std::filesystem::create_symlink(dir.Path("c/z.ini"), dir.Path("abs.ini"));
  WriteFileAtomically(dir.FileName("abs.ini"), "z");
  EXPECT_EQ(test::ReadFile(dir.Path("c/z.ini")), "z");

  std::filesystem::create_symlink("loop2", dir.Path("loop1"));
  std::filesystem::create_symlink("loop1", dir.Path("loop2"));
  const String loop = dir.FileName("loop1");
  EXPECT_EQ(test::MessageRaisedBy([&] { WriteFileAtomically(loop, "x"); }),
            u"Cannot create file \"" + loop + u"\". Too many levels of symbolic links");
}

}  // namespace
}  // namespace qk
