// qkappforms FORM TABLE: rewrites the form resource FORM (text form format)
// with the translation data made from its table of texts TABLE.
#include "app/formtranslations.h"
#include "platform/core/exceptions.h"
#include "platform/core/utf.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

std::string ReadAll(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(std::string("cannot read ") + path);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qkappforms FORM TABLE\n";
    return 2;
  }
  try {
    const auto text = qk::TranslatedMainFormText(qk::Utf8ToString(ReadAll(argv[1])),
                                                 qk::Utf8ToString(ReadAll(argv[2])));
    std::ofstream(argv[1], std::ios::binary) << qk::StringToUtf8(text);
  } catch (const qk::Exception& e) {
    std::cerr << "qkappforms: " << qk::StringToUtf8(e.Message()) << '\n';
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "qkappforms: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
