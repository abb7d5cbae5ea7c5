# The include check refuses an include across layers in both forms, and
# passes what runs downward or names no layer of ours.
#   cmake -DCHECK=<includelayers.cmake> -DWORK=<scratch folder> -P includelayers.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/platform/clock.h "#pragma once\n#include <QString>\n#include <sys/types.h>\n")
file(WRITE ${WORK}/src/parties/partystore.h
     "#pragma once\n#include <platform/clock.h>\n#include \"platform/clock.h\"\n#include <QtCore/QString>\n")

function(run_check expect_ok)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK}/src -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(expect_ok AND NOT result EQUAL 0)
    message(FATAL_ERROR "downward includes refused:\n${errors}")
  endif()
  if(NOT expect_ok)
    if(result EQUAL 0)
      message(FATAL_ERROR "an include across layers passed the check")
    endif()
    foreach(offence ${ARGN})
      string(FIND "${errors}" "${offence}" at)
      if(at LESS 0)
        message(FATAL_ERROR "the check does not name \"${offence}\":\n${errors}")
      endif()
    endforeach()
  endif()
endfunction()

run_check(TRUE)

# Upward from platform/, sideways between subsystems, in the angle form.
file(WRITE ${WORK}/src/platform/upward.h "#pragma once\n#  include <parties/partystore.h>\n")
file(WRITE ${WORK}/src/mediation/sideways.cpp "#include <parties/partystore.h>\n")
run_check(FALSE "src/platform/upward.h: #  include <parties/partystore.h>"
          "src/mediation/sideways.cpp: #include <parties/partystore.h>")
