# The bundled sample electronic copy laid out in the build tree, at samples/kopia-e, with the
# write times a device would have given it: a fresh clone gives every file the clone's time, so
# a search over January 2024 would list none of them. Each file carries 00:00 of the day its
# name and its reports are dated, the moment the program takes a report's date for, so that
# any window of whole days lists a file exactly when it counts the file's reports: 01.01.2024
# to 31.01.2024 shows the whole sample. Target `vinta_sample`; VINTA_SAMPLE_FOLDER names the
# folder.
include_guard(GLOBAL)

set(_vinta_sample_source "${PROJECT_SOURCE_DIR}/samples/kopia-e")
set(VINTA_SAMPLE_FOLDER "${PROJECT_BINARY_DIR}/samples/kopia-e" CACHE INTERNAL "The sample laid out with its dates")

# The list of files is written at configure time and changes only when a file comes or goes, so
# that either lays the sample out again; the glob is checked again at every build.
file(GLOB_RECURSE _vinta_sample_files CONFIGURE_DEPENDS LIST_DIRECTORIES false "${_vinta_sample_source}/*")
list(SORT _vinta_sample_files)
string(JOIN "\n" _vinta_sample_list ${_vinta_sample_files})
set(_vinta_sample_list_file "${PROJECT_BINARY_DIR}/samples/kopia-e.files")
file(CONFIGURE OUTPUT "${_vinta_sample_list_file}" CONTENT "${_vinta_sample_list}\n" @ONLY)

# The laid-out files carry times of 2024, older than their sources, so a stamp of the build's
# own time stands for them.
set(_vinta_sample_stamp "${PROJECT_BINARY_DIR}/samples/kopia-e.stamp")
add_custom_command(OUTPUT "${_vinta_sample_stamp}"
  COMMAND ${CMAKE_COMMAND} "-DSOURCE=${_vinta_sample_source}" "-DDESTINATION=${VINTA_SAMPLE_FOLDER}"
          -P "${PROJECT_SOURCE_DIR}/cmake/LaySample.cmake"
  COMMAND ${CMAKE_COMMAND} -E touch "${_vinta_sample_stamp}"
  DEPENDS "${PROJECT_SOURCE_DIR}/cmake/LaySample.cmake" "${_vinta_sample_list_file}" ${_vinta_sample_files}
  COMMENT "Laying out the sample electronic copy with the dates of its reports"
  VERBATIM)
add_custom_target(vinta_sample ALL DEPENDS "${_vinta_sample_stamp}")
