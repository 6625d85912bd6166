# A game plug-in: a shared library in Games/ under the name the syndicate
# files store ("Cash.dll"), exporting only its extern "C" functions, built so
# that the last free really unloads it.
function(vorn_add_plugin target)
  cmake_parse_arguments(P "" "OUTPUT_NAME;OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
  if(NOT P_OUTPUT_NAME)
    set(P_OUTPUT_NAME ${target})
  endif()
  if(NOT P_OUTPUT_DIR)
    set(P_OUTPUT_DIR "${VORN_GAMES_DIR}")
  endif()
  add_library(${target} MODULE ${P_SOURCES})
  vorn_plugin_flags(${target})
  target_link_libraries(${target} PRIVATE vornplatform Quillet vorn_plugin_api ${P_LIBS})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${P_OUTPUT_NAME}"
    PREFIX ""
    SUFFIX ".dll"
    LIBRARY_OUTPUT_DIRECTORY "${P_OUTPUT_DIR}"
    BUILD_RPATH "\$ORIGIN/..;${VORN_RUNTIME_DIR}"
    INSTALL_RPATH "\$ORIGIN/..")
endfunction()

# The compile flags every piece of plug-in code needs, static libraries
# compiled into plug-ins included.
function(vorn_plugin_flags target)
  target_compile_options(${target} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden
    $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "MODULE_LIBRARY" OR type STREQUAL "SHARED_LIBRARY")
    if(NOT VORN_SANITIZE)
      target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
  endif()
endfunction()
