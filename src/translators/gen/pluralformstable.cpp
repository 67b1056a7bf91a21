// Run by the build: writes the table of gettext's own Plural-Forms formula for
// every locale ICU knows, as gettext's msginit writes it into a new
// translation. msginit takes a formula from its own table of languages, and
// for a language that table lacks it converts CLDR's rules with gettext's
// converter (cldr-plurals) when it is shown a CLDR folder: the folder shown is
// one made here from ICU's own copy of CLDR's rules, so that every formula is
// gettext's and the categories it is matched against (ICU's) are of the same
// rules. No formula is written by hand.
//
//   qk_plural_forms_table MSGINIT WORKDIR OUTPUT.cpp
#include <fcntl.h>
#include <gettext-po.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unicode/uloc.h>
#include <unicode/ures.h>
#include <unicode/ustring.h>
#include <unicode/uversion.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "qk_plural_forms_table: " << message << "\n";
  std::exit(1);
}

std::string Utf8(const UChar* text, int32_t length) {
  std::string out(static_cast<std::size_t>(length) * 3 + 1, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t written = 0;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &written, text, length, &status);
  if (U_FAILURE(status)) Fail(std::string("ICU: ") + u_errorName(status));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

struct TBundle {
  explicit TBundle(UResourceBundle* bundle) : Bundle(bundle) {}
  ~TBundle() { ures_close(Bundle); }
  TBundle(const TBundle&) = delete;
  TBundle& operator=(const TBundle&) = delete;
  UResourceBundle* Bundle;
};

void Check(UErrorCode status, const char* what) {
  if (U_FAILURE(status)) Fail(std::string("ICU's ") + what + ": " + u_errorName(status));
}

// CLDR's rules as ICU carries them: each locale's rule set, and each set's
// rules by keyword ("one" -> "v = 0 and i % 10 = 1 @integer 1, 21, ...").
struct TCldrRules {
  std::map<std::string, std::string> SetOfLocale;
  std::map<std::string, std::map<std::string, std::string>> Sets;
};

TCldrRules ReadIcuRules() {
  TCldrRules rules;
  UErrorCode status = U_ZERO_ERROR;
  const TBundle plurals(ures_openDirect(nullptr, "plurals", &status));
  Check(status, "plural rules");
  const TBundle locales(ures_getByKey(plurals.Bundle, "locales", nullptr, &status));
  Check(status, "plural rules' locales");
  while (ures_hasNext(locales.Bundle)) {
    const char* locale = nullptr;
    int32_t length = 0;
    const UChar* set = ures_getNextString(locales.Bundle, &length, &locale, &status);
    Check(status, "plural rules' locales");
    rules.SetOfLocale[locale] = Utf8(set, length);
  }
  const TBundle sets(ures_getByKey(plurals.Bundle, "rules", nullptr, &status));
  Check(status, "plural rule sets");
  while (ures_hasNext(sets.Bundle)) {
    const TBundle set(ures_getNextResource(sets.Bundle, nullptr, &status));
    Check(status, "plural rule sets");
    auto& byKeyword = rules.Sets[ures_getKey(set.Bundle)];
    while (ures_hasNext(set.Bundle)) {
      const char* keyword = nullptr;
      int32_t length = 0;
      const UChar* rule = ures_getNextString(set.Bundle, &length, &keyword, &status);
      Check(status, "plural rules");
      byKeyword[keyword] = Utf8(rule, length);
    }
  }
  return rules;
}

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

// The rules as CLDR's own supplemental/plurals.xml lays them out, each set's
// rules in CLDR's order of the categories: gettext's converter numbers the
// forms in the order it reads them.
void WriteCldrFolder(const TCldrRules& rules, const fs::path& folder) {
  std::map<std::string, std::vector<std::string>> localesOfSet;
  for (const auto& [locale, set] : rules.SetOfLocale) localesOfSet[set].push_back(locale);
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<supplementalData>\n<plurals type=\"cardinal\">\n";
  static const std::array<const char*, 6> order = {"zero", "one", "two", "few", "many", "other"};
  for (const auto& [set, locales] : localesOfSet) {
    std::string names;
    for (const std::string& locale : locales) names += (names.empty() ? "" : " ") + locale;
    xml += "<pluralRules locales=\"" + names + "\">\n";
    const auto found = rules.Sets.find(set);
    if (found == rules.Sets.end()) Fail("ICU names the rule set " + set + " but has none of that name");
    for (const char* keyword : order)
      if (const auto rule = found->second.find(keyword); rule != found->second.end())
        xml += std::string("<pluralRule count=\"") + keyword + "\">" + XmlEscaped(rule->second) + "</pluralRule>\n";
    xml += "</pluralRules>\n";
  }
  xml += "</plurals>\n</supplementalData>\n";
  const fs::path file = folder / "common" / "supplemental" / "plurals.xml";
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << xml;
}

// Every locale ICU has data for, and every one its plural rules name.
std::vector<std::string> IcuLocales(const TCldrRules& rules) {
  std::set<std::string> locales;
  for (int32_t i = 0; i < uloc_countAvailable(); ++i) locales.insert(uloc_getAvailable(i));
  for (const auto& entry : rules.SetOfLocale) locales.insert(entry.first);
  return {locales.begin(), locales.end()};
}

// gettext's library reports problems to these; a broken file of msginit's
// own making is not to be ignored.
void XError(int severity, po_message_t, const char*, std::size_t, std::size_t, int, const char* text) {
  if (severity != PO_SEVERITY_WARNING) Fail(std::string("msginit's output: ") + (text ? text : ""));
}
void XError2(int severity, po_message_t, const char*, std::size_t, std::size_t, int, const char* text, po_message_t,
             const char*, std::size_t, std::size_t, int, const char*) {
  XError(severity, nullptr, nullptr, 0, 0, 0, text);
}
const po_xerror_handler Handler = {XError, XError2};
std::mutex LibraryCall;  // the library keeps global state while it reads

// The Plural-Forms value of a PO file's header; empty without one.
std::string PluralFormsOf(const fs::path& po) {
  const std::lock_guard<std::mutex> lock(LibraryCall);
  po_file_t file = po_file_read(po.c_str(), &Handler);
  if (!file) Fail("cannot read " + po.string());
  const char* header = po_file_domain_header(file, nullptr);
  std::string value;
  if (header)
    if (char* field = po_header_field(header, "Plural-Forms")) {
      value = field;
      std::free(field);
    }
  po_file_free(file);
  return value;
}

// msginit's formula for a locale: what it writes into a new translation into it.
struct TAsked {
  std::string Locale;
  bool Ran = false;
  std::string PluralForms;
};

void Ask(const std::string& msginit, const fs::path& work, TAsked& asked) {
  const fs::path pot = work / "template.pot";
  const fs::path po = work / "po" / (asked.Locale + ".po");
  const std::string cldr = "GETTEXTCLDRDIR=" + (work / "cldr").string();
  std::vector<std::string> arguments = {msginit,    "--no-translator", "--no-wrap", "--locale=" + asked.Locale,
                                        "--input=" + pot.string(), "--output-file=" + po.string()};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // Its own environment but the CLDR folder, and no translation of its messages.
  std::vector<std::string> variables = {cldr, "LC_ALL=C"};
  for (char** variable = environ; *variable; ++variable) {
    const std::string_view name(*variable);
    if (!name.starts_with("GETTEXTCLDRDIR=") && !name.starts_with("LC_ALL=") && !name.starts_with("LANGUAGE="))
      variables.emplace_back(*variable);
  }
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, msginit.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) Fail("cannot run " + msginit);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) Fail("waiting for msginit");
  asked.Ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (asked.Ran) asked.PluralForms = PluralFormsOf(po);
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

std::string FirstLineOf(const std::string& program) {
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((program + " --version").c_str(), "r"), pclose);
  if (!pipe) return std::string();
  std::array<char, 256> line{};
  if (!std::fgets(line.data(), static_cast<int>(line.size()), pipe.get())) return std::string();
  std::string text = line.data();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) Fail("usage: qk_plural_forms_table MSGINIT WORKDIR OUTPUT.cpp");
  const std::string msginit = argv[1];
  const fs::path work = argv[2];
  const fs::path output = argv[3];
  fs::remove_all(work);
  fs::create_directories(work / "po");
  std::ofstream(work / "template.pot", std::ios::binary)
      << "msgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: plural forms\\n\"\n"
         "\"Content-Type: text/plain; charset=UTF-8\\n\"\n";

  const TCldrRules rules = ReadIcuRules();
  WriteCldrFolder(rules, work / "cldr");
  std::vector<TAsked> asked;
  for (const std::string& locale : IcuLocales(rules)) asked.push_back({locale, false, {}});

  std::atomic<std::size_t> next = 0;
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
    workers.emplace_back([&] {
      for (std::size_t at; (at = next++) < asked.size();) Ask(msginit, work, asked[at]);
    });
  for (std::thread& worker : workers) worker.join();

  // A locale whose formula is its language's needs no row: the language's serves.
  std::map<std::string, std::string> formulas;
  for (const TAsked& a : asked) {
    if (!a.Ran && rules.SetOfLocale.count(a.Locale))
      Fail("msginit failed for " + a.Locale + ", a language CLDR has rules for");
    if (!a.PluralForms.empty()) formulas[a.Locale] = a.PluralForms;
  }
  if (!formulas.count("root") || !formulas.count("en")) Fail("msginit gave no formula for the root locale or English");
  std::string rows;
  int count = 0;
  for (const auto& [locale, formula] : formulas) {
    const std::string language = locale.substr(0, locale.find('_'));
    if (language != locale && formulas.count(language) && formulas.at(language) == formula) continue;
    rows += "    {" + Quoted(locale) + ", " + Quoted(formula) + "},\n";
    ++count;
  }

  std::ostringstream cpp;
  cpp << "// Made by the build (qk_plural_forms_table) from " << FirstLineOf(msginit) << " and ICU " << U_ICU_VERSION
      << "'s plural rules; do not edit.\n"
      << "#include \"translators/gettextplurals_p.h\"\n\nnamespace qk {\n\nnamespace {\n\n"
      << "const TGettextPluralForms Table[] = {\n" << rows << "};\n\n}  // namespace\n\n"
      << "std::span<const TGettextPluralForms> GettextPluralTable() { return Table; }\n\n}  // namespace qk\n";
  // The same table again leaves the file, and what is compiled from it, alone.
  std::ifstream old(output, std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
  if (before != cpp.str()) {
    const fs::path temporary = output.string() + ".tmp";
    std::ofstream(temporary, std::ios::binary) << cpp.str();
    fs::rename(temporary, output);
  }
  std::cerr << "qk_plural_forms_table: " << count << " formulas of " << asked.size() << " locales\n";
  return 0;
}
