# The include graph of the user interface, checked without building anything:
#   cmake -DSOURCE_DIR=<the src folder> -P check_ui_includes.cmake
# - no cycle among the units of src/ui (a unit is name.h with name.cpp; unit A depends on B
#   when either file of A includes "ui/B.h"): what a window shows never knows the window;
# - "ui/main_window.h" is included only by the window itself and by src/app/main.cpp (tests
#   are outside src and may include it).
# Fails with the units of a cycle, or with the files that include the main window.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(include_pattern "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")

# The quoted includes of one file.
function(quoted_includes file out)
  file(STRINGS "${file}" lines REGEX "${include_pattern}")
  set(includes "")
  foreach(line IN LISTS lines)
    if(line MATCHES "${include_pattern}")
      list(APPEND includes "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${includes}" PARENT_SCOPE)
endfunction()

set(faults "")

# 1. Who includes the main window.
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(source IN LISTS sources)
  quoted_includes("${SOURCE_DIR}/${source}" includes)
  if("ui/main_window.h" IN_LIST includes AND NOT source MATCHES "^(ui/main_window\\.cpp|app/main\\.cpp)$")
    string(APPEND faults "src/${source} includes ui/main_window.h\n")
  endif()
endforeach()

# 2. The units of src/ui and what each depends on.
file(GLOB ui_files RELATIVE "${SOURCE_DIR}/ui" "${SOURCE_DIR}/ui/*.h" "${SOURCE_DIR}/ui/*.cpp")
set(units "")
foreach(ui_file IN LISTS ui_files)
  get_filename_component(unit "${ui_file}" NAME_WE)
  list(APPEND units "${unit}")
  quoted_includes("${SOURCE_DIR}/ui/${ui_file}" includes)
  foreach(include IN LISTS includes)
    if(include MATCHES "^ui/(.+)\\.h$" AND NOT CMAKE_MATCH_1 STREQUAL unit)
      list(APPEND depends_${unit} "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES units)

# Units that depend on no unit left, and units no unit left depends on, are taken away,
# again and again; what is left lies on a cycle.
set(left ${units})
set(changed TRUE)
while(changed)
  set(changed FALSE)
  set(needed "")
  foreach(unit IN LISTS left)
    foreach(dependency IN LISTS depends_${unit})
      if(dependency IN_LIST left)
        list(APPEND needed "${dependency}")
      endif()
    endforeach()
  endforeach()
  set(still "")
  foreach(unit IN LISTS left)
    set(waiting FALSE)
    foreach(dependency IN LISTS depends_${unit})
      if(dependency IN_LIST left)
        set(waiting TRUE)
        break()
      endif()
    endforeach()
    if(waiting AND unit IN_LIST needed)
      list(APPEND still "${unit}")
    else()
      set(changed TRUE)
    endif()
  endforeach()
  set(left ${still})
endwhile()

foreach(unit IN LISTS left)
  set(on_cycle "")
  foreach(dependency IN LISTS depends_${unit})
    if(dependency IN_LIST left)
      list(APPEND on_cycle "${dependency}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES on_cycle)
  string(REPLACE ";" ", " on_cycle "${on_cycle}")
  string(APPEND faults "ui/${unit} is on an include cycle: it includes ${on_cycle}\n")
endforeach()

if(faults)
  message(FATAL_ERROR "The include graph of src/ui:\n${faults}")
endif()
list(LENGTH units unit_count)
message(STATUS "src/ui: ${unit_count} units, no include cycle; the main window is included only by main()")
