# Run by the build of each layer's library (see qk_library): fails when one of
# its sources includes a header of a folder the layer does not depend on (an
# arrow pointing up or sideways), or a header private to another folder
# (*_p.h), or when one of its public headers includes a private one (the
# package installs only the public ones). Only headers under src/ are checked.
#
# Arguments: SRC (the src folder), DIRS (the layer's folders), ALLOWED (the
# folders it may include from), lists joined with "|"; STAMP, touched on
# success.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" DIRS "${DIRS}")
string(REPLACE "|" ";" ALLOWED "${ALLOWED}")

set(errors "")
foreach(dir IN LISTS DIRS)
  file(GLOB files ${SRC}/${dir}/*.cpp ${SRC}/${dir}/*.h)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
      if(NOT EXISTS ${SRC}/${header})
        continue()
      endif()
      get_filename_component(header_dir ${header} DIRECTORY)
      file(RELATIVE_PATH where ${SRC} ${file})
      if(header MATCHES "_p\\.h$" AND where MATCHES "\\.h$" AND NOT where MATCHES "_p\\.h$")
        string(APPEND errors "  src/${where} includes ${header}: a public header is installed, a private one is not\n")
        continue()
      endif()
      if(header_dir STREQUAL dir)
        continue()
      endif()
      if(header MATCHES "_p\\.h$")
        string(APPEND errors "  src/${where} includes ${header}, private to src/${header_dir}\n")
      elseif(NOT header_dir IN_LIST ALLOWED)
        string(APPEND errors "  src/${where} includes ${header}: src/${dir} does not depend on src/${header_dir}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "Includes that break the layering (see DESIGN.md):\n${errors}")
endif()
file(TOUCH ${STAMP})
