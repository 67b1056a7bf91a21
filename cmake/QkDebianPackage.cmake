# The Debian package (cpack -G DEB, run by scripts/package): everything the
# install rules put in, from a build configured with the prefix /usr and
# shared libraries. Dependencies on shared libraries come from
# dpkg-shlibdeps; what that cannot see is declared here: the Qt platform
# plugins the utility's window needs, and, recommended, the development
# packages that the headers and the CMake configuration find again.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qklang)
set(CPACK_PACKAGE_VENDOR "Brelmark")
set(CPACK_PACKAGE_CONTACT "Brelmark <qklang@brelmark.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "localization suite for C++ desktop applications")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The qklang run-time libraries translate a program's forms at run time:
translation containers, a dispatcher that switches every window's language
at once, messages by string ID, QKL and QKB language files and localized
dialogs, with a Qt 6 widget set for the toolkit-neutral control models.

Also in the package: the headers, CMake and pkg-config files to build
against the libraries, the command-line tools qkrecover, qklang and qkform,
the string-recovery utility qkrecoverstrings, and the guide.")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QK_PRODUCT_HOME_PAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# What building against the package needs: the headers of every outside
# library the libraries link (qk_package_dependency), and pkg-config.
get_property(_qk_debian_dependencies GLOBAL PROPERTY QK_PACKAGE_DEBIAN_DEPENDENCIES)
list(REMOVE_DUPLICATES _qk_debian_dependencies)
list(APPEND _qk_debian_dependencies pkg-config)
list(JOIN _qk_debian_dependencies ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
set(CPACK_STRIP_FILES ON)
include(CPack)
