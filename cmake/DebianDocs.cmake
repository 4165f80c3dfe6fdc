# The documents a Debian package carries besides the programs: the machine-readable copyright
# file (its licence text taken from the licence terms the program shows), the changelog and the
# manual pages vinta(1) and vinta-report(1), the last two compressed as Debian wants them
# (gzip -9n: the best compression, no name or time inside, so the same sources give the same
# bytes). Target `vinta_debian_docs`; installed with the programs.
include_guard(GLOBAL)
include(GNUInstallDirs)

set(_vinta_docs_work "${PROJECT_BINARY_DIR}/packaging")
find_program(VINTA_GZIP gzip REQUIRED)

# The changelog's latest entry must be the version built, so that no release goes out with the
# entry of the one before.
file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/changelog" _vinta_changelog_top LIMIT_COUNT 1)
if(NOT _vinta_changelog_top MATCHES "^vinta \\(([^)]+)\\) ")
  message(FATAL_ERROR "packaging/changelog: the first line is no entry's head: ${_vinta_changelog_top}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog: the latest entry is for ${CMAKE_MATCH_1}, the project is "
                      "${PROJECT_VERSION}: write the entry of ${PROJECT_VERSION}")
endif()

# The licence terms (src/resources/licence.html) as the text of a copyright file's License
# paragraph: the paragraphs of the page, the items of its list numbered, each line indented by
# one space, lines wrapped before column 80, an empty line written " .".
function(_vinta_licence_as_copyright_text html out_var)
  file(READ "${html}" text)
  string(REGEX REPLACE "^.*<body>" "" text "${text}")
  string(REGEX REPLACE "</body>.*$" "" text "${text}")
  # A semicolon would split CMake's lists.
  string(REPLACE ";" "@SEMICOLON@" text "${text}")
  set(number 0)
  string(FIND "${text}" "<li>" at)
  while(at GREATER -1)
    math(EXPR number "${number} + 1")
    string(SUBSTRING "${text}" 0 ${at} before)
    math(EXPR at "${at} + 4")
    string(SUBSTRING "${text}" ${at} -1 after)
    set(text "${before}${number}. ${after}")
    string(FIND "${text}" "<li>" at)
  endwhile()
  string(REGEX REPLACE "</(p|h[1-6]|li|ol|ul)>" "@PARAGRAPH@" text "${text}")
  string(REGEX REPLACE "<[^>]*>" "" text "${text}")
  foreach(entity "ndash=–" "mdash=—" "copy=©" "nbsp= " "lt=<" "gt=>" "quot=\"" "amp=&")
    string(REGEX MATCH "^([a-z]+)=(.*)$" _ "${entity}")
    string(REPLACE "&${CMAKE_MATCH_1}@SEMICOLON@" "${CMAKE_MATCH_2}" text "${text}")
  endforeach()
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  string(REPLACE "@PARAGRAPH@" ";" paragraphs "${text}")
  set(lines)
  foreach(paragraph IN LISTS paragraphs)
    string(STRIP "${paragraph}" paragraph)
    if(paragraph STREQUAL "")
      continue()
    endif()
    if(lines)
      list(APPEND lines " .")
    endif()
    string(REPLACE " " ";" words "${paragraph}")
    set(line "")
    foreach(word IN LISTS words)
      string(LENGTH "${line} ${word}" length)
      if(NOT line STREQUAL "" AND length GREATER 78)
        list(APPEND lines " ${line}")
        set(line "${word}")
      elseif(line STREQUAL "")
        set(line "${word}")
      else()
        set(line "${line} ${word}")
      endif()
    endforeach()
    list(APPEND lines " ${line}")
  endforeach()
  list(JOIN lines "\n" text)
  string(REPLACE "@SEMICOLON@" ";" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

set(_vinta_licence_html "${PROJECT_SOURCE_DIR}/src/resources/licence.html")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${_vinta_licence_html}" "${PROJECT_SOURCE_DIR}/packaging/copyright.in" "${PROJECT_SOURCE_DIR}/packaging/changelog")
_vinta_licence_as_copyright_text("${_vinta_licence_html}" VINTA_LICENCE_TEXT)
configure_file("${PROJECT_SOURCE_DIR}/packaging/copyright.in" "${_vinta_docs_work}/copyright" @ONLY)

# Compressed copies: each source is copied into the work folder, then gzip replaces the copy.
set(_vinta_docs_outputs)
function(_vinta_compressed source name)
  set(copy "${_vinta_docs_work}/${name}")
  add_custom_command(OUTPUT "${copy}.gz"
    COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${copy}"
    COMMAND "${VINTA_GZIP}" -9nf "${copy}"
    DEPENDS "${source}"
    VERBATIM)
  set(_vinta_docs_outputs ${_vinta_docs_outputs} "${copy}.gz" PARENT_SCOPE)
endfunction()

_vinta_compressed("${PROJECT_SOURCE_DIR}/packaging/changelog" changelog)
foreach(_page vinta.1 vinta-report.1)
  configure_file("${PROJECT_SOURCE_DIR}/docs/man/${_page}.in" "${_vinta_docs_work}/man/${_page}" @ONLY)
  _vinta_compressed("${_vinta_docs_work}/man/${_page}" ${_page})
endforeach()
add_custom_target(vinta_debian_docs ALL DEPENDS ${_vinta_docs_outputs})

install(FILES "${_vinta_docs_work}/copyright" "${_vinta_docs_work}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES "${_vinta_docs_work}/vinta.1.gz" "${_vinta_docs_work}/vinta-report.1.gz"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
