# Installing and packaging. `cmake --install` puts the two programs, the desktop entry and the
# program icon where a Linux desktop finds them; `cpack -G DEB` makes a Debian package of the
# same. Included at the end of the top-level CMakeLists.txt, after every target exists.
include_guard(GLOBAL)
include(GNUInstallDirs)

get_filename_component(_vinta_resources "${CMAKE_CURRENT_LIST_DIR}/../src/resources" ABSOLUTE)

install(TARGETS vinta vinta-report RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The help file lies beside the executable, where the program looks for it.
install(FILES "${VINTA_HELP_FILE}" DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES "${_vinta_resources}/vinta.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(_vinta_size 16 32 48 64 128 256)
  install(FILES "${_vinta_resources}/icons/vinta-${_vinta_size}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_vinta_size}x${_vinta_size}/apps
          RENAME vinta.png)
endforeach()
install(FILES "${_vinta_resources}/icons/vinta.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vinta)
set(CPACK_PACKAGE_VENDOR Tarnwick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turnover per department from the electronic copy of fiscal registers")
set(CPACK_PACKAGE_DESCRIPTION
    "VINTA reads the electronic copy of a fiscal cash register or fiscal printer,\n"
    "adds up the turnover per department from its zeroing department reports over\n"
    "a date window and exports the totals to an Excel workbook, a web page, an XML\n"
    "document or a text file. The package holds the desktop program vinta and its\n"
    "command-line companion vinta-report.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "Tarnwick <biuro@tarnwick.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarnwick <biuro@tarnwick.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Qt libraries (and with libqt6gui6 the X11 platform and JPEG plugins) become dependencies
# through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Besides the libraries: the help viewer, the opener of web pages and exported files, Qt's
# dialogs in Polish, and the font that stands in for Arial.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xchm, xdg-utils, qt6-translations-l10n, fonts-liberation")

include(CPack)
