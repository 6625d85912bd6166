# The dependency rule of the layout, checked over the sources: nothing under
# plugins/ includes model/ or app/, and nothing under model/ includes app/.
#   cmake -DSOURCE_DIR=<tree> -P CheckLayers.cmake   fails, naming every such include
#   cmake -DSELF_TEST_DIR=<dir> -P CheckLayers.cmake writes a tree with known
#                                                      faults there and checks that
#                                                      exactly those are found
cmake_minimum_required(VERSION 3.25)

# Every include in the files below root/folder that names one of the
# forbidden folders, as "file:line: text".
function(find_forbidden_includes root folder forbidden out)
  set(found "")
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}"
    "${root}/${folder}/*.h" "${root}/${folder}/*.hpp" "${root}/${folder}/*.cpp" "${root}/${folder}/*.cc"
    "${root}/${folder}/*.inl")
  list(SORT files)
  string(JOIN "|" alternatives ${forbidden})
  foreach(file IN LISTS files)
    # One list item a line: the characters that CMake lists treat specially
    # are masked first (only include lines are looked at).
    file(READ "${root}/${file}" text)
    string(REPLACE ";" "_" text "${text}")
    string(REPLACE "[" "_" text "${text}")
    string(REPLACE "]" "_" text "${text}")
    string(REPLACE "\\" "_" text "${text}")
    string(REPLACE "\n" ";" all_lines "${text}")
    set(number 0)
    foreach(line IN LISTS all_lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"](${alternatives})/")
        list(APPEND found "${file}:${number}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(check_layers root out)
  find_forbidden_includes("${root}" plugins "model;app" in_plugins)
  find_forbidden_includes("${root}" model "app" in_model)
  set(${out} ${in_plugins} ${in_model} PARENT_SCOPE)
endfunction()

if(DEFINED SELF_TEST_DIR)
  set(tree "${SELF_TEST_DIR}/tree")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/plugins/lotto/Draw.cpp"
    "#include \"plugins/shared/PluginIcons.h\"\n#include \"model/Syndicate.h\"\n// model/ and app/ in a comment\n")
  file(WRITE "${tree}/plugins/shared/Slip.h" "#pragma once\n  #  include <app/MainForm.h>\n")
  file(WRITE "${tree}/model/Gamble.cpp"
    "#include \"model/Gamble.h\"\nint a[2]; const char* b = \"[x\\\\\"; // ]\n#include \"app/REPrint.h\"\n")
  file(WRITE "${tree}/app/MainForm.cpp" "#include \"model/Syndicate.h\"\n#include \"app/MainForm.h\"\n")
  check_layers("${tree}" found)
  set(expected
    "plugins/lotto/Draw.cpp:2: #include \"model/Syndicate.h\""
    "plugins/shared/Slip.h:2:   #  include <app/MainForm.h>"
    "model/Gamble.cpp:3: #include \"app/REPrint.h\"")
  if(NOT found STREQUAL expected)
    string(JOIN "\n  " shown ${found})
    message(FATAL_ERROR "the check found:\n  ${shown}")
  endif()
  message(STATUS "the check finds the three includes that break the layers and nothing else")
  return()
endif()

if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "give -DSOURCE_DIR=<tree> or -DSELF_TEST_DIR=<dir>")
endif()
check_layers("${SOURCE_DIR}" found)
if(found)
  string(JOIN "\n  " shown ${found})
  message(FATAL_ERROR "includes against the layers (plug-ins never include model/ or app/, "
                      "the model never includes app/):\n  ${shown}")
endif()
message(STATUS "plugins/ and model/ include nothing above their layer")
