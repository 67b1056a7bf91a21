#include "platform/streams/linkresolution_p.h"

#include "platform/core/utf.h"
#include "platform/streams/fileerrors_p.h"

#include <cerrno>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qk {

namespace {

// As the kernel's walk of a path: more links than this is taken for a loop.
constexpr int kMaxLinks = 40;

// A folder reached without links, by its names from the root or from the
// current folder, so that ".." is its real parent.
class TPhysicalFolder {
public:
  explicit TPhysicalFolder(bool absolute) : FAbsolute(absolute) {}

  void Restart(bool absolute) {
    FAbsolute = absolute;
    FNames.clear();
  }
  void Enter(std::string name) { FNames.push_back(std::move(name)); }
  void Leave() {
    if (!FNames.empty() && FNames.back() != "..") {
      FNames.pop_back();
    } else if (!FAbsolute) {
      FNames.push_back("..");
    }
  }
  // The folder's path, or that of a name in it.
  std::string Path(std::string_view name = {}) const {
    std::string path = FAbsolute ? "/" : "";
    for (const std::string& folder : FNames) path += folder + "/";
    path += name;
    if (path.empty()) return ".";
    if (name.empty() && path.size() > 1) path.pop_back();
    return path;
  }

private:
  bool FAbsolute;
  std::vector<std::string> FNames;
};

std::string LinkTarget(const std::string& link, const struct stat& st) {
  std::string target(static_cast<size_t>(st.st_size) + 1, '\0');
  for (;;) {
    const ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < target.size()) return target.substr(0, static_cast<size_t>(n));
    target.resize(target.size() * 2);  // the link changed since it was looked at
  }
}

// The kernel's protected-links rule for a link in folder.
void CheckMayFollow(const String& fileName, const std::string& link, const struct stat& linkInfo,
                    const std::string& folder) {
  struct stat folderInfo;
  if (::stat(folder.c_str(), &folderInfo) != 0) RaiseFCreateError(fileName, errno);
  const bool shared = (folderInfo.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  if (!shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folderInfo.st_uid) return;
  RaiseFCreateError(fileName, u"The symbolic link \"" + Utf8ToString(link) +
                                  u"\" is not followed: it lies in a folder that everyone may write and belongs "
                                  u"neither to this user nor to the folder's owner");
}

}  // namespace

std::string ResolveLinksForWriting(const String& fileName, const std::string& path) {
  TPhysicalFolder folder(path.starts_with('/'));
  std::string rest = path;  // what is left to walk
  int links = 0;
  for (;;) {
    const size_t start = rest.find_first_not_of('/');
    if (start == std::string::npos) return folder.Path();
    const size_t end = rest.find('/', start);
    const std::string name = rest.substr(start, end - start);
    rest.erase(0, end == std::string::npos ? rest.size() : end);
    if (name == ".") continue;
    if (name == "..") {
      folder.Leave();
      continue;
    }
    const std::string candidate = folder.Path(name);
    struct stat info;
    if (::lstat(candidate.c_str(), &info) != 0) return candidate + rest;
    if (!S_ISLNK(info.st_mode)) {
      if (!S_ISDIR(info.st_mode) && !rest.empty()) return candidate + rest;  // "file/name": the write fails on it
      folder.Enter(name);
      continue;
    }
    CheckMayFollow(fileName, candidate, info, folder.Path());
    if (++links > kMaxLinks) RaiseFCreateError(fileName, ELOOP);
    const std::string target = LinkTarget(candidate, info);
    if (target.empty()) return candidate + rest;
    if (target.starts_with('/')) folder.Restart(true);
    rest = target + rest;
  }
}

}  // namespace qk
