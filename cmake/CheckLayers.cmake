# The rules of the layout, checked over the sources and the links:
# - nothing under plugins/ includes model/ or app/, nothing under model/
#   includes app/;
# - plugins/shared includes no plugins/drawgame, and neither includes a game
#   folder; Euro and Kestrel never include each other; Lotto never includes
#   plugins/twopool;
# - a windowless library (every *_core, and those the link table names)
#   includes no Qt Widgets header in its sources, and links neither
#   Qt6::Widgets nor a library with windows; the framework layer
#   (vornplatform, vorn_common) carries the framework's dialogs for everyone
#   and is not looked through.
#   cmake -DSOURCE_DIR=<tree> -DLINK_TABLE=<file> -P CheckLayers.cmake
#       fails, naming every include and link against the rules
#   cmake -DSELF_TEST_DIR=<dir> -P CheckLayers.cmake
#       writes a tree and a link table with known faults there and checks
#       that exactly those are found
# The link table (cmake/VornLinkTable.cmake writes it at generation) sets
# vorn_targets, vorn_windowless, vorn_framework, vorn_widgets_headers, and
# per target vorn_links_<target>, vorn_sources_<target>.
cmake_minimum_required(VERSION 3.25)

# A file's lines as a list: the characters that CMake lists treat specially
# are masked first (only include lines are looked at).
function(read_lines path out)
  file(READ "${path}" text)
  string(REPLACE ";" "_" text "${text}")
  string(REPLACE "[" "_" text "${text}")
  string(REPLACE "]" "_" text "${text}")
  string(REPLACE "\\" "_" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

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
    read_lines("${root}/${file}" all_lines)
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

function(check_includes root out)
  set(games plugins/lotto plugins/twopool plugins/euro plugins/kestrel plugins/cash)
  find_forbidden_includes("${root}" plugins "model;app" in_plugins)
  find_forbidden_includes("${root}" model "app" in_model)
  find_forbidden_includes("${root}" plugins/shared "plugins/drawgame;${games}" in_shared)
  find_forbidden_includes("${root}" plugins/drawgame "${games}" in_drawgame)
  find_forbidden_includes("${root}" plugins/euro "plugins/kestrel" in_euro)
  find_forbidden_includes("${root}" plugins/kestrel "plugins/euro" in_kestrel)
  find_forbidden_includes("${root}" plugins/lotto "plugins/twopool" in_lotto)
  set(${out} ${in_plugins} ${in_model} ${in_shared} ${in_drawgame} ${in_euro} ${in_kestrel} ${in_lotto} PARENT_SCOPE)
endfunction()

# True in out when the target links Qt6::Widgets, or a library that does,
# not looking through the framework layer.
function(has_windows target out)
  set(seen "")
  set(queue "${target}")
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${current}")
    foreach(link IN LISTS vorn_links_${current})
      if(link STREQUAL "Qt6::Widgets")
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
      if(NOT link IN_LIST vorn_framework)
        list(APPEND queue "${link}")
      endif()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Every Qt Widgets include in a windowless library's sources, and every link
# of one that brings windows, as "file:line: text (target)" and
# "target links name".
function(check_windowless root out)
  set(found "")
  string(JOIN "|" widgets ${vorn_widgets_headers})
  foreach(target IN LISTS vorn_windowless)
    foreach(source IN LISTS vorn_sources_${target})
      if(NOT source MATCHES "\\.(h|hpp|cpp|cc|inl)$" OR NOT EXISTS "${root}/${source}")
        continue()
      endif()
      read_lines("${root}/${source}" all_lines)
      set(number 0)
      foreach(line IN LISTS all_lines)
        math(EXPR number "${number} + 1")
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(QtWidgets(/[A-Za-z]+)?|${widgets})>")
          list(APPEND found "${source}:${number}: ${line} (${target})")
        endif()
      endforeach()
    endforeach()
    foreach(link IN LISTS vorn_links_${target})
      if(link STREQUAL "Qt6::Widgets")
        list(APPEND found "${target} links Qt6::Widgets")
      elseif(NOT link IN_LIST vorn_framework)
        has_windows("${link}" windowed)
        if(windowed)
          list(APPEND found "${target} links ${link}, which has windows")
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

if(DEFINED SELF_TEST_DIR)
  set(tree "${SELF_TEST_DIR}/tree")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/plugins/lotto/Draw.cpp"
    "#include \"plugins/shared/PluginIcons.h\"\n#include \"model/Syndicate.h\"\n// model/ and app/ in a comment\n"
    "#include \"plugins/twopool/Lines.h\"\n#include \"plugins/drawgame/DrawTime.h\"\n#include <QDialog>\n")
  file(WRITE "${tree}/plugins/shared/Slip.h"
    "#pragma once\n  #  include <app/MainForm.h>\n#include \"plugins/drawgame/LineText.h\"\n#include \"plugins/cash/Cash.h\"\n")
  file(WRITE "${tree}/plugins/drawgame/Status.cpp"
    "#include \"plugins/shared/PluginModule.h\"\n#include \"plugins/lotto/LottoGames.h\"\n#include <QtWidgets/QLabel>\n"
    "#include <QImage>\n#include <QDialogButtonBox>\n")
  file(WRITE "${tree}/plugins/drawgame/Window.cpp" "#include <QDialog>\n#include \"plugins/drawgame/Status.h\"\n")
  file(WRITE "${tree}/plugins/euro/Game.cpp" "#include \"plugins/twopool/Game.h\"\n#include \"plugins/kestrel/Calendar.h\"\n")
  file(WRITE "${tree}/plugins/kestrel/Game.cpp" "#include \"plugins/euro/Game.h\"\n")
  file(WRITE "${tree}/model/Gamble.cpp"
    "#include \"model/Gamble.h\"\nint a[2]; const char* b = \"[x\\\\\"; // ]\n#include \"app/REPrint.h\"\n")
  file(WRITE "${tree}/app/MainForm.cpp" "#include \"model/Syndicate.h\"\n#include \"app/MainForm.h\"\n")
  # A core over the framework layer (which has windows) and a windowless
  # library: fine. Cores over Qt6::Widgets, over a window library, and over
  # a windowless library that links a window library: each found once.
  set(vorn_framework vornplatform vorn_common)
  set(vorn_widgets_headers QDialog QDialogButtonBox QLabel)
  set(vorn_windowless good_core status_core draw_core shared_core)
  set(vorn_links_vornplatform Qt6::Widgets)
  set(vorn_links_vorn_common vornplatform Qt6::Widgets)
  set(vorn_links_plain Qt6::Gui)
  set(vorn_links_good_core vornplatform vorn_common plain)
  set(vorn_links_dialogs Qt6::Widgets)
  set(vorn_links_window_ui plain dialogs)
  set(vorn_links_status_core Qt6::Widgets)
  set(vorn_links_draw_core good_core window_ui)
  set(vorn_links_shared_core good_core draw_core)
  set(vorn_sources_good_core plugins/drawgame/Status.cpp plugins/drawgame/Status.h)
  set(vorn_sources_status_core plugins/lotto/Draw.cpp)
  check_includes("${tree}" found_includes)
  check_windowless("${tree}" found_links)
  set(found ${found_includes} ${found_links})
  set(expected
    "plugins/lotto/Draw.cpp:2: #include \"model/Syndicate.h\""
    "plugins/shared/Slip.h:2:   #  include <app/MainForm.h>"
    "model/Gamble.cpp:3: #include \"app/REPrint.h\""
    "plugins/shared/Slip.h:3: #include \"plugins/drawgame/LineText.h\""
    "plugins/shared/Slip.h:4: #include \"plugins/cash/Cash.h\""
    "plugins/drawgame/Status.cpp:2: #include \"plugins/lotto/LottoGames.h\""
    "plugins/euro/Game.cpp:2: #include \"plugins/kestrel/Calendar.h\""
    "plugins/kestrel/Game.cpp:1: #include \"plugins/euro/Game.h\""
    "plugins/lotto/Draw.cpp:4: #include \"plugins/twopool/Lines.h\""
    "plugins/drawgame/Status.cpp:3: #include <QtWidgets/QLabel> (good_core)"
    "plugins/drawgame/Status.cpp:5: #include <QDialogButtonBox> (good_core)"
    "plugins/lotto/Draw.cpp:6: #include <QDialog> (status_core)"
    "status_core links Qt6::Widgets"
    "draw_core links window_ui, which has windows"
    "shared_core links draw_core, which has windows")
  if(NOT found STREQUAL expected)
    string(JOIN "\n  " shown ${found})
    message(FATAL_ERROR "the check found:\n  ${shown}")
  endif()
  message(STATUS "the check finds the fifteen includes and links that break the layers and nothing else")
  return()
endif()

if(NOT DEFINED SOURCE_DIR OR NOT DEFINED LINK_TABLE)
  message(FATAL_ERROR "give -DSOURCE_DIR=<tree> -DLINK_TABLE=<file>, or -DSELF_TEST_DIR=<dir>")
endif()
include("${LINK_TABLE}")
check_includes("${SOURCE_DIR}" found_includes)
check_windowless("${SOURCE_DIR}" found_links)
set(found ${found_includes} ${found_links})
if(found)
  string(JOIN "\n  " shown ${found})
  message(FATAL_ERROR "includes and links against the layers (plug-ins never include model/ or app/, the model "
                      "never includes app/; plugins/shared no plugins/drawgame and neither a game; Euro and "
                      "Kestrel not each other; Lotto not plugins/twopool; windowless libraries no Qt Widgets "
                      "header and no window library):\n  ${shown}")
endif()
list(LENGTH vorn_windowless count)
message(STATUS "the layers hold: no include against them, and ${count} windowless libraries link no windows")
