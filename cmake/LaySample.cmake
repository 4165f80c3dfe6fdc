# cmake -DSOURCE=FOLDER -DDESTINATION=FOLDER -P LaySample.cmake
#
# Copies the electronic copy under SOURCE to DESTINATION, which it empties first, and sets each
# file's write time to 00:00 local time of the day its name carries (YYYYMMDD.txt, the name a
# device gives the copy of one day). A name without a date stops the step. Needs coreutils'
# touch, which CMake's own commands cannot stand in for: none of them sets a given time.
cmake_minimum_required(VERSION 3.25)

foreach(_variable SOURCE DESTINATION)
  if(NOT ${_variable})
    message(FATAL_ERROR "LaySample.cmake: ${_variable} is not set")
  endif()
endforeach()
find_program(_touch touch REQUIRED)

file(REMOVE_RECURSE "${DESTINATION}")
file(MAKE_DIRECTORY "${DESTINATION}")
file(GLOB_RECURSE _files LIST_DIRECTORIES false RELATIVE "${SOURCE}" "${SOURCE}/*")
list(SORT _files)
foreach(_file IN LISTS _files)
  get_filename_component(_name "${_file}" NAME)
  if(NOT _name MATCHES "^((19|20)[0-9][0-9])(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])\\.[^.]+$")
    message(FATAL_ERROR "LaySample.cmake: ${SOURCE}/${_file}: the name carries no date (YYYYMMDD.txt)")
  endif()
  set(_day "${CMAKE_MATCH_1}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4} 00:00:00")
  get_filename_component(_folder "${DESTINATION}/${_file}" DIRECTORY)
  file(COPY "${SOURCE}/${_file}" DESTINATION "${_folder}")
  execute_process(COMMAND "${_touch}" -d "${_day}" "${DESTINATION}/${_file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
list(LENGTH _files _count)
message(STATUS "Laid out ${_count} files of the sample in ${DESTINATION}")
