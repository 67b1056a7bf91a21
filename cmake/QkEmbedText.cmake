# cmake -DINPUT=file -DOUTPUT=file.cpp -DFUNCTION=name -P QkEmbedText.cmake
# Writes a C++ source whose qk::FUNCTION() returns the bytes of INPUT.
file(READ ${INPUT} content HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${content}")
file(WRITE ${OUTPUT}.tmp
  "// Generated from ${INPUT}; do not edit.\n#include <string_view>\n\nnamespace qk {\n\n"
  "namespace {\nconstexpr char Bytes[] = {${bytes}};\n}  // namespace\n\n"
  "std::string_view ${FUNCTION}() { return {Bytes, sizeof(Bytes)}; }\n\n}  // namespace qk\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
