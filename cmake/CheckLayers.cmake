# Fails when a core folder includes a header of a layer above it (or of a program
# built on the core). Run as a script:
#   cmake -DKORA_SOURCE_DIR=<repo> -DKORA_LAYERS=common,report,... -P CheckLayers.cmake
# (commas, since a custom command would split a semicolon list into arguments)
# The link split alone misses such includes: every target sees the repo root, and a
# header-only use never reaches the linker.
if(NOT KORA_SOURCE_DIR OR NOT KORA_LAYERS)
  message(FATAL_ERROR "CheckLayers.cmake needs KORA_SOURCE_DIR and KORA_LAYERS")
endif()
string(REPLACE "," ";" KORA_LAYERS "${KORA_LAYERS}")
# A list cut short would pass everything, so every layer must be a folder.
list(LENGTH KORA_LAYERS _count)
if(_count LESS 2)
  message(FATAL_ERROR "CheckLayers.cmake: fewer than two layers given: ${KORA_LAYERS}")
endif()
foreach(_layer ${KORA_LAYERS})
  if(NOT IS_DIRECTORY ${KORA_SOURCE_DIR}/${_layer})
    message(FATAL_ERROR "CheckLayers.cmake: no folder ${KORA_SOURCE_DIR}/${_layer}")
  endif()
endforeach()

# Folders no core layer may include from.
set(_above_core cli ui tests bench fuzz)

set(_errors "")
math(EXPR _last "${_count} - 1")
foreach(_index RANGE ${_last})
  list(GET KORA_LAYERS ${_index} _layer)
  # Everything from this layer up is forbidden to the layers below it.
  list(SUBLIST KORA_LAYERS 0 ${_index} _allowed)
  list(APPEND _allowed ${_layer})
  file(GLOB _files ${KORA_SOURCE_DIR}/${_layer}/*.h ${KORA_SOURCE_DIR}/${_layer}/*.cpp)
  foreach(_file ${_files})
    file(STRINGS ${_file} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][A-Za-z0-9_]+/")
    foreach(_line ${_lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([A-Za-z0-9_]+)/.*$" "\\1" _target "${_line}")
      list(FIND KORA_LAYERS ${_target} _is_layer)
      list(FIND _above_core ${_target} _is_program)
      list(FIND _allowed ${_target} _is_allowed)
      if((_is_layer GREATER -1 OR _is_program GREATER -1) AND _is_allowed EQUAL -1)
        file(RELATIVE_PATH _rel ${KORA_SOURCE_DIR} ${_file})
        string(STRIP "${_line}" _line)
        string(REPLACE ";" " " _allowed_text "${_allowed}")
        string(APPEND _errors "  ${_rel}: ${_line} (${_layer} may include only: ${_allowed_text})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_errors)
  message(FATAL_ERROR "Include pointing up a layer:\n${_errors}")
endif()
