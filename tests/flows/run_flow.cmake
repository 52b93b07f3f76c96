# Runs one offscreen flow: the program with a script in a fresh folder, then the checks.
#
#   cmake -DPROGRAM=... -DSCRIPT=... -DWORK=... [-DEXPECT_STATUS=2 -DEXPECT_STDERR=regex]
#         [-DCHECKS=file.cmake] [-DREFERENCE_DIR=dir -DSHOTS=a.png;b.png]
#         -P run_flow.cmake
#
# CHECKS is a CMake file run after the program; it reads dumps with the helpers below.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(NOT DEFINED EXPECT_STATUS)
  set(EXPECT_STATUS 0)
endif()
execute_process(
  COMMAND ${PROGRAM} --offscreen --script ${SCRIPT} --data-dir ${WORK}/data
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 120)
if(NOT status STREQUAL EXPECT_STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_STATUS}\nstdout: ${out}\nstderr: ${err}")
endif()
if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
  message(FATAL_ERROR "stderr does not match '${EXPECT_STDERR}':\n${err}")
endif()

# The dump entry of the object at `path` in `json`, or NOTFOUND. Dump paths index names that
# siblings share ("Row[2]"); a `path` without indices matches the first object whose path,
# indices stripped, is `path`.
function(dump_object json path out_var)
  string(JSON n LENGTH "${json}" objects)
  math(EXPR last "${n} - 1")
  string(FIND "${path}" "[" indexed)
  foreach(i RANGE ${last})
    string(JSON p GET "${json}" objects ${i} path)
    if(indexed EQUAL -1)
      string(REGEX REPLACE "\\[[0-9]+\\]" "" p "${p}")
    endif()
    if(p STREQUAL path)
      string(JSON o GET "${json}" objects ${i})
      set(${out_var} "${o}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out_var} NOTFOUND PARENT_SCOPE)
endfunction()

function(read_dump file out_var)
  if(NOT EXISTS ${WORK}/${file})
    message(FATAL_ERROR "no dump ${file}")
  endif()
  file(READ ${WORK}/${file} json)
  set(${out_var} "${json}" PARENT_SCOPE)
endfunction()

function(expect_equal what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}: got '${actual}', expected '${expected}'")
  endif()
endfunction()

# |actual - expected| <= tolerance, for decimal numbers (CMake's math() is integer only).
function(expect_near what actual expected tolerance)
  set(code "import sys; sys.exit(0 if abs(${actual} - (${expected})) <= ${tolerance} else 1)")
  execute_process(COMMAND python3 -c "${code}" RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "${what}: got ${actual}, expected ${expected} +- ${tolerance}")
  endif()
endfunction()

if(DEFINED CHECKS)
  include(${CHECKS})
endif()

# Screenshots against reviewed references, by the rule the Python flows use.
if(SHOTS)
  execute_process(
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/compare_shots.py ${WORK} ${REFERENCE_DIR} ${SHOTS}
    RESULT_VARIABLE r
    OUTPUT_VARIABLE compared
    ERROR_VARIABLE why)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "${why}")
  endif()
  message(STATUS "${compared}")
endif()
