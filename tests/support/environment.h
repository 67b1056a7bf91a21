// An environment variable set for a test's lifetime and put back afterwards,
// for code that finds its folders through the environment.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace qk::test {

class TEnvironment {
public:
  TEnvironment(const char* name, const std::string& value) : FName(name) {
    if (const char* old = std::getenv(name)) FOld = old;
    setenv(name, value.c_str(), 1);
  }
  ~TEnvironment() { FOld ? setenv(FName, FOld->c_str(), 1) : unsetenv(FName); }
  TEnvironment(const TEnvironment&) = delete;
  TEnvironment& operator=(const TEnvironment&) = delete;

private:
  const char* FName;
  std::optional<std::string> FOld;
};

}  // namespace qk::test
