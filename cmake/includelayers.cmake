# Fails when a file of src/ includes a folder above its own layer or a
# sibling subsystem: every include runs downward. Run on every build.
#   cmake -DSOURCE_DIR=<src> -P includelayers.cmake
cmake_minimum_required(VERSION 3.25)

# The folders each folder may include besides itself, lowest layer first.
set(services shell data platform)
set(subsystem casefile docprint grid ${services})
set(allowed_platform "")
set(allowed_data platform)
set(allowed_shell data platform)
set(allowed_docprint ${services})
set(allowed_grid ${services})
set(allowed_casefile docprint ${services})
foreach(folder parties penaltydocs casualties determination mediation interviews
               report statistics lists maintenance users)
  set(allowed_${folder} ${subsystem})
endforeach()
# The composition root registers every subsystem; nothing includes it.
set(allowed_app parties penaltydocs casualties determination mediation interviews
                report statistics lists maintenance users ${subsystem})

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*/*.h ${SOURCE_DIR}/*/*.cpp)
set(offences "")
foreach(source ${sources})
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(NOT DEFINED allowed_${folder})
    list(APPEND offences "src/${source}: folder ${folder}/ has no layer in cmake/includelayers.cmake")
    continue()
  endif()
  # Both forms count: "layer/x.h" and <layer/x.h>. An angle include of a
  # folder that is no layer here (<QtCore/QString>, <sys/types.h>) is not ours.
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^/\"<>]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^/\"<>]+)/.*" "\\1;\\2" parts "${line}")
    list(GET parts 0 opening)
    list(GET parts 1 target)
    if(opening STREQUAL "<" AND NOT DEFINED allowed_${target})
      continue()
    endif()
    if(target STREQUAL folder OR target IN_LIST allowed_${folder})
      continue()
    endif()
    string(STRIP "${line}" line)
    list(APPEND offences "src/${source}: ${line}")
  endforeach()
endforeach()
if(offences)
  string(REPLACE ";" "\n  " offences "${offences}")
  message(FATAL_ERROR "Includes must run downward, never to a sibling subsystem "
                      "(layers: cmake/includelayers.cmake):\n  ${offences}")
endif()
