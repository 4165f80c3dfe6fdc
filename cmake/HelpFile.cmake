# The help file Vinta.chm, compiled from the pages in docs/help into the directory of the
# `vinta` executable, where the program looks for it, so that a run from the build tree finds it
# as an installed program does. Target `vinta_help`; VINTA_HELP_FILE names the file.
#
# The pages are written in UTF-8 and converted to Windows-1250, the code page of the help
# file's language (Polish), in which the viewer reads them. They are compiled with a small
# builder on Free Pascal's chm units (docs/help/tools/chmbuild.pas): chmcmd, built on the same
# units, maps the context numbers to the pages' absolute paths on the build machine, which
# resolve nowhere else.
#
# Needs Debian's fp-compiler, fp-units-fcl and fp-units-misc (the chm units), and iconv.
include_guard(GLOBAL)

find_program(VINTA_FPC fpc REQUIRED)
find_program(VINTA_ICONV iconv REQUIRED)

set(_vinta_help_sources "${PROJECT_SOURCE_DIR}/docs/help")
set(_vinta_help_work "${PROJECT_BINARY_DIR}/docs/help")
set(VINTA_HELP_FILE "${PROJECT_BINARY_DIR}/src/app/Vinta.chm" CACHE INTERNAL "The help file beside vinta")

set(_vinta_chmbuild "${_vinta_help_work}/chmbuild")
add_custom_command(OUTPUT "${_vinta_chmbuild}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${_vinta_help_work}/units"
  COMMAND ${VINTA_FPC} -l- -v0ew -Sew -O2 "-FE${_vinta_help_work}" "-FU${_vinta_help_work}/units"
          "${_vinta_help_sources}/tools/chmbuild.pas"
  DEPENDS "${_vinta_help_sources}/tools/chmbuild.pas"
  COMMENT "Building the help file compiler"
  VERBATIM)

file(GLOB _vinta_help_pages CONFIGURE_DEPENDS
  "${_vinta_help_sources}/*.hhp" "${_vinta_help_sources}/*.hhc" "${_vinta_help_sources}/*.hhk"
  "${_vinta_help_sources}/*.htm" "${_vinta_help_sources}/*.css")
set(_vinta_help_staged)
foreach(_page IN LISTS _vinta_help_pages)
  get_filename_component(_name "${_page}" NAME)
  set(_staged "${_vinta_help_work}/pages/${_name}")
  add_custom_command(OUTPUT "${_staged}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${_vinta_help_work}/pages"
    COMMAND ${VINTA_ICONV} -f UTF-8 -t WINDOWS-1250 -o "${_staged}" "${_page}"
    DEPENDS "${_page}"
    VERBATIM)
  list(APPEND _vinta_help_staged "${_staged}")
endforeach()

add_custom_command(OUTPUT "${VINTA_HELP_FILE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${PROJECT_BINARY_DIR}/src/app"
  COMMAND "${_vinta_chmbuild}" "${_vinta_help_work}/pages/Vinta.hhp" "${VINTA_HELP_FILE}"
  DEPENDS "${_vinta_chmbuild}" ${_vinta_help_staged}
  COMMENT "Compiling the help file Vinta.chm"
  VERBATIM)
add_custom_target(vinta_help ALL DEPENDS "${VINTA_HELP_FILE}")
