# The API reference of the package's headers, made by Doxygen (target
# qk_api_reference, run by scripts/docs): the folders of every library
# declared with PACKAGE, private headers left out.
find_package(Doxygen QUIET)
find_package(Python3 QUIET COMPONENTS Interpreter)
if(DOXYGEN_FOUND AND Python3_FOUND)
  get_property(dirs GLOBAL PROPERTY QK_PACKAGE_DIRS)
  list(TRANSFORM dirs PREPEND ${PROJECT_SOURCE_DIR}/src/ OUTPUT_VARIABLE inputs)
  # Headers the build makes (the version).
  get_property(headers GLOBAL PROPERTY QK_PACKAGE_HEADERS)
  foreach(header IN LISTS headers)
    if(EXISTS ${PROJECT_BINARY_DIR}/include/${header})
      list(APPEND inputs ${PROJECT_BINARY_DIR}/include/${header})
    endif()
  endforeach()
  list(JOIN inputs " " QK_API_INPUT)
  set(QK_API_OUTPUT ${PROJECT_BINARY_DIR}/api-reference)
  configure_file(${PROJECT_SOURCE_DIR}/docs/api/Doxyfile.in ${QK_API_OUTPUT}/Doxyfile @ONLY)
  add_custom_target(qk_api_reference
    COMMAND ${CMAKE_COMMAND} -E remove -f ${QK_API_OUTPUT}/warnings.txt
    COMMAND ${DOXYGEN_EXECUTABLE} ${QK_API_OUTPUT}/Doxyfile
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Making the API reference in ${QK_API_OUTPUT}/html" VERBATIM)
endif()
