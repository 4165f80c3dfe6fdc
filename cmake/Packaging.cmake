# Installing and packaging. `cmake --install` puts the two programs, the help file, the desktop
# entry, the program icon, the manual pages and the package documents (cmake/DebianDocs.cmake)
# where a Linux desktop finds them; `cpack -G DEB` makes a Debian package of the same. Included
# at the end of the top-level CMakeLists.txt, after every target exists.
include_guard(GLOBAL)
include(GNUInstallDirs)

# Folders made by the installation get Debian's permissions, whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

get_filename_component(_vinta_resources "${CMAKE_CURRENT_LIST_DIR}/../src/resources" ABSOLUTE)

# The desktop program lives in a folder of its own with its help file, which it looks for in the
# folder of its executable (the link resolved), so that the help lies beside the executable in the
# build tree, under an install prefix and in the package alike; bin/vinta is a relative link to
# it, which holds under any prefix. vinta-report needs nothing beside it.
set(VINTA_INSTALL_PROGRAMDIR lib/vinta)
install(TARGETS vinta RUNTIME DESTINATION ${VINTA_INSTALL_PROGRAMDIR})
install(FILES "${VINTA_HELP_FILE}" DESTINATION ${VINTA_INSTALL_PROGRAMDIR})
install(TARGETS vinta-report RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
file(RELATIVE_PATH _vinta_link_target "/${CMAKE_INSTALL_BINDIR}" "/${VINTA_INSTALL_PROGRAMDIR}/vinta")
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/packaging/bin")
file(CREATE_LINK "${_vinta_link_target}" "${PROJECT_BINARY_DIR}/packaging/bin/vinta" SYMBOLIC)
install(FILES "${PROJECT_BINARY_DIR}/packaging/bin/vinta" DESTINATION ${CMAKE_INSTALL_BINDIR})

# The compiler's and the C library's version notes (.comment) go, as Debian's packages drop them.
install(CODE "
  foreach(_vinta_program \"${VINTA_INSTALL_PROGRAMDIR}/vinta\" \"${CMAKE_INSTALL_BINDIR}/vinta-report\")
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section .comment
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${_vinta_program}\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()")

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
# Control files with Debian's permissions, whatever the umask of the build.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarnwick <biuro@tarnwick.example>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tarnwick.example")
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
