# Run as a script (by qklang_add_forms): writes a C++ source whose function
# FUNCTION (maybe qualified: app::RegisterForms) registers form resources
# kept as text files, the class name being the file's name without its
# extension. Build settings named @LIKE_THIS@ in the texts are filled in first.
#   -DOUTPUT=file.cpp -DFUNCTION=RegisterXxx -DFORMS=a.form|b.form
#   -DSETTINGS=NAME=value|NAME=value
string(REPLACE "|" ";" forms "${FORMS}")
string(REPLACE "|" ";" settings "${SETTINGS}")
foreach(setting IN LISTS settings)
  string(FIND "${setting}" "=" at)
  string(SUBSTRING "${setting}" 0 ${at} name)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${setting}" ${at} -1 value)
  set(${name} "${value}")
endforeach()

set(body "")
foreach(form IN LISTS forms)
  get_filename_component(class ${form} NAME_WE)
  file(READ ${form} text)
  string(CONFIGURE "${text}" text @ONLY)
  string(HEX "${text}" hex)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  # Lines of 32 bytes keep the generated file readable.
  set(escaped "")
  set(at 0)
  while(at LESS digits)
    string(SUBSTRING "${hex}" ${at} 64 chunk)
    string(REGEX REPLACE "(..)" "\\\\x\\1" chunk "${chunk}")
    string(APPEND escaped "\n      \"${chunk}\"")
    math(EXPR at "${at} + 64")
  endwhile()
  string(APPEND body "  qk::RegisterFormResource(u\"${class}\", std::string(${escaped},\n      ${size}));\n")
endforeach()

string(REGEX MATCH "^(.*)::([^:]+)$" qualified "${FUNCTION}")
if(qualified)
  set(opening "namespace ${CMAKE_MATCH_1} {\n\n")
  set(closing "\n}  // namespace ${CMAKE_MATCH_1}\n")
  set(name ${CMAKE_MATCH_2})
else()
  set(opening "")
  set(closing "")
  set(name ${FUNCTION})
endif()
file(WRITE ${OUTPUT}.tmp "// Generated from the form texts by QkEmbedForms.cmake: do not edit.\n"
  "#include \"platform/streams/formresources.h\"\n\n"
  "#include <string>\n\n"
  "${opening}void ${name}();\n\n"
  "void ${name}() {\n${body}}\n${closing}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
