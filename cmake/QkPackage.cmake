# The installed package. A library declared with qk_library(... PACKAGE name)
# installs its headers and itself, and becomes qklang::name for the users of
# the package (find_package(qklang CONFIG COMPONENTS name)) and
# qklang-name for pkg-config. Outside libraries it links must say how the
# users find them again (qk_package_dependency). qk_install_package, once at
# the end of the top-level CMakeLists.txt, writes the package's
# configuration and version files.
#
# Install components: development (headers, static libraries, CMake and
# pkg-config files), libraries (shared libraries), tools, utility,
# documentation.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/QkFormResources.cmake)

set(QK_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/qklang)
set(QK_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/qklang)
set(QK_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(QK_PACKAGE_DIR ${PROJECT_BINARY_DIR}/package)

# Installed programs find the package's shared libraries beside them,
# wherever the prefix is moved; a system library folder needs no path.
file(RELATIVE_PATH _qk_bin_to_lib /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_LIBDIR})
list(FIND CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES ${CMAKE_INSTALL_FULL_LIBDIR} _qk_system_libdir)
if(_qk_system_libdir EQUAL -1)
  set(CMAKE_INSTALL_RPATH "$ORIGIN/${_qk_bin_to_lib}")
endif()

# qk_package_dependency(TARGET FIND code PKG_CONFIG module... DEBIAN package...)
# How the users of the package find an outside library TARGET again: the
# CMake code that makes TARGET (find_dependency is at hand), the pkg-config
# modules that stand for it, and the Debian packages that hold its headers
# (which the Debian package recommends).
function(qk_package_dependency target)
  cmake_parse_arguments(A "" "FIND" "PKG_CONFIG;DEBIAN" ${ARGN})
  if(NOT A_FIND OR NOT A_PKG_CONFIG OR NOT A_DEBIAN)
    message(FATAL_ERROR "qk_package_dependency(${target}) needs FIND, PKG_CONFIG and DEBIAN")
  endif()
  set_target_properties(${target} PROPERTIES QK_FIND_AGAIN "${A_FIND}" QK_PKG_CONFIG "${A_PKG_CONFIG}")
  set_property(GLOBAL APPEND PROPERTY QK_PACKAGE_DEBIAN_DEPENDENCIES ${A_DEBIAN})
endfunction()

# Called by qk_library and qk_layers for a library of the package.
function(_qk_package_library name component dirs deps)
  add_library(qklang::${component} ALIAS ${name})
  set_target_properties(${name} PROPERTIES EXPORT_NAME ${component} QK_PACKAGE_COMPONENT ${component})
  get_target_property(type ${name} TYPE)
  if(NOT type STREQUAL INTERFACE_LIBRARY)
    # No <target>_EXPORTS definition: nothing uses it, and without it a
    # shared build compiles the objects as a position-independent static one
    # does (CMAKE_POSITION_INDEPENDENT_CODE), which a compiler cache shares.
    set_target_properties(${name} PROPERTIES OUTPUT_NAME qklang_${component} DEFINE_SYMBOL "")
    # Position-independent code keeps calls between the library's own
    # functions direct and inlinable: nothing replaces them at load time.
    target_compile_options(${name} PRIVATE -fno-semantic-interposition)
    # Users of a C++ library need its language level.
    target_compile_features(${name} PUBLIC cxx_std_20)
  endif()
  if(type STREQUAL SHARED_LIBRARY)
    # While the major version is 0, every minor version may break the ABI.
    set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION}
                          SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
  endif()

  foreach(dir IN LISTS dirs)
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.h)
    list(FILTER headers EXCLUDE REGEX "_p\\.h$")
    install(FILES ${headers} DESTINATION ${QK_INSTALL_INCLUDEDIR}/${dir} COMPONENT development)
    foreach(header IN LISTS headers)
      file(RELATIVE_PATH header ${PROJECT_SOURCE_DIR}/src ${header})
      set_property(GLOBAL APPEND PROPERTY QK_PACKAGE_HEADERS ${header})
    endforeach()
    set_property(GLOBAL APPEND PROPERTY QK_PACKAGE_DIRS ${dir})
  endforeach()

  install(TARGETS ${name} EXPORT qklang-${component}
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libraries NAMELINK_COMPONENT development)
  install(EXPORT qklang-${component} NAMESPACE qklang:: DESTINATION ${QK_INSTALL_CMAKEDIR}
          FILE qklang-${component}-targets.cmake COMPONENT development)

  # What the library needs, for CMake and for pkg-config.
  set(components "")
  set(find_again "")
  set(requires "")
  foreach(dep IN LISTS deps)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${name}: ${dep} is no target; a library of the package links targets only")
    endif()
    get_target_property(dep_component ${dep} QK_PACKAGE_COMPONENT)
    get_target_property(dep_find ${dep} QK_FIND_AGAIN)
    if(dep_component)
      list(APPEND components ${dep_component})
      list(APPEND requires qklang-${dep_component})
    elseif(dep_find)
      get_target_property(dep_modules ${dep} QK_PKG_CONFIG)
      string(APPEND find_again "${dep_find}\n")
      list(APPEND requires ${dep_modules})
    else()
      message(FATAL_ERROR "${name} links ${dep}, which the package's users cannot find: "
                          "declare how with qk_package_dependency(${dep} FIND ... PKG_CONFIG ... DEBIAN ...)")
    endif()
  endforeach()
  string(REPLACE ";" " " requires "${requires}")
  if(type STREQUAL INTERFACE_LIBRARY)
    set(libs "")
  else()
    set(libs "-L\${libdir} -lqklang_${component}")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/package/qklang-component.cmake.in
                 ${QK_PACKAGE_DIR}/qklang-${component}-dependencies.cmake @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/package/qklang-component.pc.in
                 ${QK_PACKAGE_DIR}/qklang-${component}.pc @ONLY)
  install(FILES ${QK_PACKAGE_DIR}/qklang-${component}-dependencies.cmake
          DESTINATION ${QK_INSTALL_CMAKEDIR} COMPONENT development)
  install(FILES ${QK_PACKAGE_DIR}/qklang-${component}.pc
          DESTINATION ${QK_INSTALL_PKGCONFIGDIR} COMPONENT development)
  set_property(GLOBAL APPEND PROPERTY QK_PACKAGE_COMPONENTS ${component})
  set_property(GLOBAL APPEND PROPERTY QK_PACKAGE_TARGETS ${name})
endfunction()

# The prefix as seen from the pkg-config folder, so that the files stay
# true wherever the package is installed (cmake --install --prefix).
file(RELATIVE_PATH QK_PKGCONFIG_TO_PREFIX /prefix/${QK_INSTALL_PKGCONFIGDIR} /prefix)
string(REGEX REPLACE "/$" "" QK_PKGCONFIG_TO_PREFIX "${QK_PKGCONFIG_TO_PREFIX}")

# qk_install_package(TOOLS target...)
# The package's configuration and version files, the form-resource
# functions for its users, the tools as qklang::<tool>, and a stand-in
# for find_package(qklang) inside this build, where the targets exist.
function(qk_install_package)
  cmake_parse_arguments(A "" "" "TOOLS" ${ARGN})
  get_property(components GLOBAL PROPERTY QK_PACKAGE_COMPONENTS)
  foreach(tool IN LISTS A_TOOLS)
    add_executable(qklang::${tool} ALIAS ${tool})
  endforeach()
  install(TARGETS ${A_TOOLS} EXPORT qklang-tools RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
  install(EXPORT qklang-tools NAMESPACE qklang:: DESTINATION ${QK_INSTALL_CMAKEDIR}
          FILE qklang-tools-targets.cmake COMPONENT tools)

  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/package/qklang-config.cmake.in
                                ${QK_PACKAGE_DIR}/qklang-config.cmake
                                INSTALL_DESTINATION ${QK_INSTALL_CMAKEDIR})
  # Within a major version 0 only the same minor version is compatible.
  write_basic_package_version_file(${QK_PACKAGE_DIR}/qklang-config-version.cmake
                                   COMPATIBILITY SameMinorVersion)
  install(FILES ${QK_PACKAGE_DIR}/qklang-config.cmake ${QK_PACKAGE_DIR}/qklang-config-version.cmake
                ${PROJECT_SOURCE_DIR}/cmake/QkFormResources.cmake ${PROJECT_SOURCE_DIR}/cmake/QkEmbedForms.cmake
          DESTINATION ${QK_INSTALL_CMAKEDIR} COMPONENT development)

  # Inside this build find_package(qklang) finds the targets as they are.
  set(redirect ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/package/qklang-config-build-tree.cmake.in
                 ${redirect}/qklang-config.cmake @ONLY)
  file(COPY_FILE ${QK_PACKAGE_DIR}/qklang-config-version.cmake ${redirect}/qklang-config-version.cmake
       ONLY_IF_DIFFERENT)

  # For the package's own tests: what the package holds.
  get_property(headers GLOBAL PROPERTY QK_PACKAGE_HEADERS)
  get_property(dirs GLOBAL PROPERTY QK_PACKAGE_DIRS)
  string(REPLACE ";" "\n" headers "${headers}")
  string(REPLACE ";" "\n" components_lines "${components}")
  file(WRITE ${QK_PACKAGE_DIR}/headers.txt "${headers}\n")
  file(WRITE ${QK_PACKAGE_DIR}/components.txt "${components_lines}\n")
  get_property(targets GLOBAL PROPERTY QK_PACKAGE_TARGETS)
  # Builds what the package holds apart from the utility.
  add_custom_target(qk_package DEPENDS ${targets} ${A_TOOLS})
endfunction()
