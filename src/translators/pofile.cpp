#include "translators/pofile.h"

#include "platform/core/utf.h"

#include <gettext-po.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace qk {

namespace {

// The library reports problems to handlers that carry no context, and keeps
// global state while it reads or writes: one call at a time, its problems
// collected here.
struct TDiagnostics {
  std::string FileName;
  std::vector<std::string> Errors;
  std::vector<std::string> Warnings;
};

std::mutex GettextPoCall;
TDiagnostics* CurrentDiagnostics = nullptr;

std::string Located(const char* fileName, std::size_t line, std::size_t column, const char* text) {
  std::string out = CurrentDiagnostics->FileName;
  // The library names the file it was handed, an in-memory one: the caller's
  // name stands for it. A problem of the whole file comes without a name.
  if (fileName && line != static_cast<std::size_t>(-1)) {
    out += ':' + std::to_string(line);
    if (column != static_cast<std::size_t>(-1)) out += ':' + std::to_string(column);
  }
  std::string message = text ? text : "";
  while (!message.empty() && message.back() == '\n') message.pop_back();
  std::replace(message.begin(), message.end(), '\n', ' ');
  return out + ": " + message;
}

void Report(int severity, std::string problem) {
  (severity == PO_SEVERITY_WARNING ? CurrentDiagnostics->Warnings : CurrentDiagnostics->Errors)
      .push_back(std::move(problem));
}

// The header asks a handler not to return from a fatal error, which would
// leave exiting the process as its only way out. Every fatal error of the
// library comes from a failed read or write of the file, or an iconv failure
// while reading it; the file here is in memory, written and read whole by
// this unit, and the library goes on to its end and returns when the handler
// does. So the handler returns, and the error reaches the caller as ours.
void XError(int severity, po_message_t, const char* fileName, std::size_t line, std::size_t column, int,
            const char* text) {
  Report(severity, Located(fileName, line, column, text));
}

void XError2(int severity, po_message_t, const char* fileName1, std::size_t line1, std::size_t column1, int,
             const char* text1, po_message_t, const char* fileName2, std::size_t line2, std::size_t column2, int,
             const char* text2) {
  Report(severity, Located(fileName1, line1, column1, text1) + "; " + Located(fileName2, line2, column2, text2));
}

const po_xerror_handler Handler = {XError, XError2};

class TDiagnosticsScope {
public:
  explicit TDiagnosticsScope(const String& fileName) : FLock(GettextPoCall) {
    FDiagnostics.FileName = StringToUtf8(fileName);
    CurrentDiagnostics = &FDiagnostics;
  }
  ~TDiagnosticsScope() { CurrentDiagnostics = nullptr; }
  TDiagnosticsScope(const TDiagnosticsScope&) = delete;
  TDiagnosticsScope& operator=(const TDiagnosticsScope&) = delete;

  TDiagnostics& Diagnostics() { return FDiagnostics; }
  // EPoError with the first problems, when there were any.
  void ThrowOnErrors() const {
    const std::vector<std::string>& errors = FDiagnostics.Errors;
    if (errors.empty()) return;
    constexpr std::size_t shown = 5;
    std::string message;
    for (std::size_t i = 0; i < std::min(errors.size(), shown); ++i) message += (i ? "\n" : "") + errors[i];
    if (errors.size() > shown) message += "\n... and " + std::to_string(errors.size() - shown) + " more";
    throw EPoError(Utf8ToString(message));
  }

private:
  std::lock_guard<std::mutex> FLock;
  TDiagnostics FDiagnostics;
};

// The library reads and writes files by name: an anonymous file in memory
// gives it one, so that no bytes pass through the file system and no read of
// it can fail half-way.
class TMemoryFile {
public:
  TMemoryFile() : FHandle(::memfd_create("qklang-po", MFD_CLOEXEC)) {
    if (FHandle < 0) Fail();
  }
  ~TMemoryFile() { ::close(FHandle); }
  TMemoryFile(const TMemoryFile&) = delete;
  TMemoryFile& operator=(const TMemoryFile&) = delete;

  std::string Path() const { return "/proc/self/fd/" + std::to_string(FHandle); }

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = ::write(FHandle, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) Fail();
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  std::string ReadAll() {
    if (::lseek(FHandle, 0, SEEK_SET) < 0) Fail();
    std::string bytes;
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(FHandle, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) Fail();
      if (got == 0) return bytes;
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
  }

private:
  [[noreturn]] static void Fail() { throw EPoError(u"PO file in memory: " + SysErrorMessage(errno)); }

  int FHandle;
};

struct TFreeFile {
  void operator()(po_file_t file) const { po_file_free(file); }
};
struct TFreeIterator {
  void operator()(po_message_iterator_t iterator) const { po_message_iterator_free(iterator); }
};
struct TFreeText {
  void operator()(char* text) const { std::free(text); }
};
using TPoFile = std::unique_ptr<po_file, TFreeFile>;
using TPoIterator = std::unique_ptr<struct po_message_iterator, TFreeIterator>;
using TLibraryText = std::unique_ptr<char, TFreeText>;

// The domain of the messages before any "domain" line.
constexpr std::string_view DefaultDomain = "messages";

std::string TextOrEmpty(const char* text) { return text ? text : ""; }

std::optional<std::string> TextOrNone(const char* text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

bool IsHeader(po_message_t message) {
  return !po_message_msgctxt(message) && *po_message_msgid(message) == '\0';
}

TPoMessage ReadMessage(po_message_t message) {
  TPoMessage read;
  read.Context = TextOrNone(po_message_msgctxt(message));
  read.Id = po_message_msgid(message);
  read.IdPlural = TextOrNone(po_message_msgid_plural(message));
  if (read.IdPlural) {
    for (int k = 0; const char* text = po_message_msgstr_plural(message, k); ++k) read.Translations.push_back(text);
  } else {
    read.Translations.push_back(po_message_msgstr(message));
  }
  read.ExtractedComments = TextOrEmpty(po_message_extracted_comments(message));
  read.Fuzzy = po_message_is_fuzzy(message) != 0;
  read.Obsolete = po_message_is_obsolete(message) != 0;
  return read;
}

std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The charset a Content-Type header field names ("text/plain; charset=UTF-8"),
// found as the library finds it.
std::string CharsetOf(const std::string& header) {
  const std::optional<std::string> contentType = PoHeaderField(header, "Content-Type");
  if (!contentType) return std::string();
  const std::size_t at = contentType->find("charset=");
  if (at == std::string::npos) return std::string();
  const std::size_t start = at + 8;
  const std::size_t end = contentType->find_first_of(" \t\n", start);
  return contentType->substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool IsUtf8Charset(const std::string& charset) {
  const std::string lower = AsciiLower(charset);
  return lower == "utf-8" || lower == "utf8";
}

// The texts written are UTF-8: the header says so, whatever it said before.
std::string HeaderInUtf8(const std::string& header) {
  if (IsUtf8Charset(CharsetOf(header))) return header;
  const TLibraryText changed(po_header_set_field(header.c_str(), "Content-Type", "text/plain; charset=UTF-8"));
  return changed.get();
}

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The library hands texts over in the file's own charset: only UTF-8 texts
// (or ASCII ones, whatever the header says) are taken.
void CheckUtf8(const TPoCatalog& catalog, std::string_view bytes, const String& fileName) {
  const std::string charset = CharsetOf(catalog.Header);
  // "CHARSET" is a template's placeholder.
  if (!IsAscii(bytes) && !charset.empty() && !IsUtf8Charset(charset) && AsciiLower(charset) != "charset")
    throw EPoError(fileName + u": its texts are in " + Utf8ToString(charset) +
                   u"; PO files are read in UTF-8 (msgconv --to-code=UTF-8 converts one)");
  if (!IsValidUtf8(catalog.Header)) throw EPoError(fileName + u": its header is not valid UTF-8");
  const auto check = [&](const TPoMessage& message, const std::string& text) {
    if (IsValidUtf8(text)) return;
    throw EPoError(fileName + u": the message " +
                   (message.Context ? u"with context \"" + Utf8ToString(*message.Context) + u"\""
                                    : u"\"" + Utf8ToString(message.Id) + u"\"") +
                   u" is not valid UTF-8");
  };
  for (const TPoMessage& message : catalog.Messages) {
    if (message.Context) check(message, *message.Context);
    check(message, message.Id);
    if (message.IdPlural) check(message, *message.IdPlural);
    for (const std::string& text : message.Translations) check(message, text);
  }
}

void Insert(po_message_iterator_t iterator, const TPoMessage& message) {
  po_message_t written = po_message_create();
  if (message.Context) po_message_set_msgctxt(written, message.Context->c_str());
  po_message_set_msgid(written, message.Id.c_str());
  if (message.IdPlural) {
    po_message_set_msgid_plural(written, message.IdPlural->c_str());
    for (std::size_t k = 0; k < message.Translations.size(); ++k)
      po_message_set_msgstr_plural(written, static_cast<int>(k), message.Translations[k].c_str());
  } else {
    po_message_set_msgstr(written, message.Translations.empty() ? "" : message.Translations.front().c_str());
  }
  if (!message.ExtractedComments.empty())
    po_message_set_extracted_comments(written, message.ExtractedComments.c_str());
  po_message_set_fuzzy(written, message.Fuzzy);
  po_message_set_obsolete(written, message.Obsolete);
  po_message_insert(iterator, written);
}

}  // namespace

std::optional<std::string> PoHeaderField(const std::string& header, const char* field) {
  const TLibraryText value(po_header_field(header.c_str(), field));
  return TextOrNone(value.get());
}

TPoCatalog ReadPoCatalog(std::string_view bytes, const String& fileName) {
  TMemoryFile memory;
  memory.Write(bytes);
  TPoCatalog catalog;
  {
    TDiagnosticsScope scope(fileName);
    const TPoFile file(po_file_read(memory.Path().c_str(), &Handler));
    if (!file) throw EPoError(fileName + u": cannot be read");
    scope.ThrowOnErrors();
    const TPoIterator messages(po_message_iterator(file.get(), nullptr));
    bool headerSeen = false;
    while (po_message_t message = po_next_message(messages.get())) {
      if (!headerSeen && IsHeader(message) && !po_message_is_obsolete(message)) {
        catalog.Header = po_message_msgstr(message);
        headerSeen = true;
        continue;
      }
      catalog.Messages.push_back(ReadMessage(message));
    }
    catalog.Warnings = std::move(scope.Diagnostics().Warnings);
    // A catalogue is one domain; what a "domain" line puts into another is
    // not its.
    for (const char* const* domain = po_file_domains(file.get()); *domain; ++domain)
      if (std::string_view(*domain) != DefaultDomain)
        catalog.Warnings.push_back(scope.Diagnostics().FileName + ": the messages of domain \"" + *domain +
                                   "\" are not read");
  }
  CheckUtf8(catalog, bytes, fileName);
  return catalog;
}

std::string WritePoCatalog(const TPoCatalog& catalog) {
  TMemoryFile memory;
  TDiagnosticsScope scope(u"PO file");
  const TPoFile file(po_file_create());
  {
    const TPoIterator iterator(po_message_iterator(file.get(), nullptr));
    TPoMessage header;
    header.Translations.push_back(HeaderInUtf8(catalog.Header));
    Insert(iterator.get(), header);
    for (const TPoMessage& message : catalog.Messages) Insert(iterator.get(), message);
  }
  po_file_write(file.get(), memory.Path().c_str(), &Handler);
  scope.ThrowOnErrors();
  return memory.ReadAll();
}

}  // namespace qk

// The gettext library (0.21) never frees the text of a message's msgctxt,
// neither of one it read nor of one it was given, nor some texts of the
// problems it reports: those are its own and out of reach from here. Leak
// checking (the tests and the fuzz target run under LeakSanitizer) leaves
// out what the library's allocators (xmalloc, xrealloc, ...) handed out; the
// fast unwinder stops in the library, so no narrower pattern matches every
// time. The texts the library hands over to be freed are freed by
// TLibraryText.
#if defined(__SANITIZE_ADDRESS__)
#define QK_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QK_LEAK_CHECKED 1
#endif
#endif
#ifdef QK_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return "leak:libgettextpo_x\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
