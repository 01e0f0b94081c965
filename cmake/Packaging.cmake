# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install` installs;
# its dependencies come from the programs' shared libraries (dpkg-shlibdeps), not from a list.
set(CPACK_PACKAGE_NAME plaxon)
set(CPACK_PACKAGE_VENDOR Wendmoor)
set(CPACK_PACKAGE_CONTACT "Wendmoor <plaxon@wendmoor.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "make animated backgrounds for HTML tables")
set(CPACK_PACKAGE_DESCRIPTION
    "Plaxon describes an HTML table, animates its background with moving or rotating stripes, "
    "blinking or flowing clouds or a sliding picture, and writes the page, a looping GIF and a "
    "cell pattern GIF. plaxon-cli writes the same files from the command line.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PLAXON_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
