# The version block that our executables carry, and how it gets into them.
#
# Every value of the block is here, but for the version number, which is the project's own
# (project(... VERSION) at the top). The generator vinta-version-block (src/platform/version)
# writes the binary block at build time; vinta_add_version_block(<target>) puts it into a
# section of its own, ".vinta.version", of an ELF executable, where TVersion finds it by reading
# the file.
include_guard(GLOBAL)

macro(vinta_version_block_values)
  set(VINTA_BLOCK_FILE_VERSION "${PROJECT_VERSION}")
  set(VINTA_BLOCK_PRODUCT_VERSION "${PROJECT_VERSION}")
  set(VINTA_BLOCK_FLAGS_MASK 0x3F)
  set(VINTA_BLOCK_FLAGS 0)
  set(VINTA_BLOCK_OS 0x4)        # 32-bit Windows
  set(VINTA_BLOCK_TYPE 0x1)      # application
  set(VINTA_BLOCK_SUBTYPE 0)
  set(VINTA_BLOCK_DATE_MS 0)
  set(VINTA_BLOCK_DATE_LS 0)
  set(VINTA_BLOCK_LANGUAGE 0415) # Polish
  set(VINTA_BLOCK_CODE_PAGE 04E2) # 1250
  # NAME=TEXT, in the order of the string table. The key "OriginalFilename" is spelt so.
  set(VINTA_BLOCK_STRINGS
    "CompanyName=Tarnwick"
    "FileDescription=VINTA"
    "FileVersion=${PROJECT_VERSION}"
    "InternalName=VINTA"
    "LegalCopyright="
    "LegalTrademarks="
    "OriginalFilename=VINTA"
    "ProductName=VINTA-Tarnwick"
    "ProductVersion=1.00.1"
    "Comments=")
endmacro()

# Writes the generator's description of the block to <out>; the file changes only when a value
# does, so the block is made again exactly then.
function(vinta_write_version_description out)
  vinta_version_block_values()
  set(text "file-version=${VINTA_BLOCK_FILE_VERSION}\nproduct-version=${VINTA_BLOCK_PRODUCT_VERSION}\n")
  string(APPEND text "flags-mask=${VINTA_BLOCK_FLAGS_MASK}\nflags=${VINTA_BLOCK_FLAGS}\nos=${VINTA_BLOCK_OS}\n")
  string(APPEND text "type=${VINTA_BLOCK_TYPE}\nsubtype=${VINTA_BLOCK_SUBTYPE}\n")
  string(APPEND text "date-ms=${VINTA_BLOCK_DATE_MS}\ndate-ls=${VINTA_BLOCK_DATE_LS}\n")
  string(APPEND text "translation=${VINTA_BLOCK_LANGUAGE} ${VINTA_BLOCK_CODE_PAGE}\n")
  foreach(value IN LISTS VINTA_BLOCK_STRINGS)
    string(APPEND text "string=${value}\n")
  endforeach()
  file(CONFIGURE OUTPUT "${out}" CONTENT "${text}" @ONLY)
endfunction()

# The same block as a resource script, for the test that holds our block against the one the
# resource compiler makes.
function(vinta_write_version_rc out)
  vinta_version_block_values()
  string(REPLACE "." "," file_version "${VINTA_BLOCK_FILE_VERSION}")
  string(REPLACE "." "," product_version "${VINTA_BLOCK_PRODUCT_VERSION}")
  set(text "#pragma code_page(65001)\n1 VERSIONINFO\nFILEVERSION ${file_version}\nPRODUCTVERSION ${product_version}\n")
  string(APPEND text "FILEFLAGSMASK ${VINTA_BLOCK_FLAGS_MASK}\nFILEFLAGS ${VINTA_BLOCK_FLAGS}\n")
  string(APPEND text "FILEOS ${VINTA_BLOCK_OS}\nFILETYPE ${VINTA_BLOCK_TYPE}\nFILESUBTYPE ${VINTA_BLOCK_SUBTYPE}\n")
  string(APPEND text "BEGIN\n  BLOCK \"StringFileInfo\"\n  BEGIN\n")
  string(APPEND text "    BLOCK \"${VINTA_BLOCK_LANGUAGE}${VINTA_BLOCK_CODE_PAGE}\"\n    BEGIN\n")
  foreach(value IN LISTS VINTA_BLOCK_STRINGS)
    string(FIND "${value}" "=" split)
    string(SUBSTRING "${value}" 0 ${split} name)
    math(EXPR split "${split} + 1")
    string(SUBSTRING "${value}" ${split} -1 content)
    string(REPLACE "\"" "\"\"" content "${content}")
    string(APPEND text "      VALUE \"${name}\", \"${content}\"\n")
  endforeach()
  string(APPEND text "    END\n  END\n  BLOCK \"VarFileInfo\"\n  BEGIN\n")
  string(APPEND text "    VALUE \"Translation\", 0x${VINTA_BLOCK_LANGUAGE}, 0x${VINTA_BLOCK_CODE_PAGE}\n  END\nEND\n")
  file(CONFIGURE OUTPUT "${out}" CONTENT "${text}" @ONLY)
endfunction()

# Makes the block once per build tree; src/platform/version calls it, after defining the
# generator.
function(vinta_define_version_block)
  set(description "${CMAKE_CURRENT_BINARY_DIR}/VersionBlock.txt")
  set(block "${CMAKE_CURRENT_BINARY_DIR}/VersionBlock.bin")
  vinta_write_version_description("${description}")
  add_custom_command(OUTPUT "${block}"
    COMMAND vinta-version-block "${description}" "${block}"
    DEPENDS vinta-version-block "${description}"
    COMMENT "Writing the version block"
    VERBATIM)
  add_custom_target(vinta_version_block DEPENDS "${block}")
  set_property(GLOBAL PROPERTY VINTA_VERSION_BLOCK_FILE "${block}")
endfunction()

# Puts the version block into the section ".vinta.version" of the executable <target> after
# each link (the name is also spelt in src/platform/version/ElfVersionSection.h). The target links
# again when the block changes.
function(vinta_add_version_block target)
  get_property(block GLOBAL PROPERTY VINTA_VERSION_BLOCK_FILE)
  if(NOT block)
    message(FATAL_ERROR "vinta_add_version_block(${target}): call it after src/platform/version is added")
  endif()
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "vinta_add_version_block(${target}): no objcopy found")
  endif()
  add_dependencies(${target} vinta_version_block)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${block}")
  # Removing first makes the step safe to repeat on a file that has the section already.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_OBJCOPY}" --remove-section .vinta.version
            --add-section ".vinta.version=${block}"
            --set-section-flags .vinta.version=contents,readonly
            "$<TARGET_FILE:${target}>"
    VERBATIM)
endfunction()
