# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of the program, in one table: each folder, the folders it is
# built on (and so may include), and a header of it that a probe includes.
# A new folder is one line. The modules are made from this table, and so are
# the probes that show an include pointing up or sideways does not compile.
set(zubo_layers
  "platform|-|platform/dos.h"
  "common|platform|common/ember.h"
  "pictures|common platform|pictures/raw.h"
  "tasks|pictures common platform|tasks/go.h"
  "board|tasks pictures common platform|board/jatek.h"
  "screens|pictures common platform|screens/kezdes.h"
  "settings|pictures common platform|settings/valt.h"
  "backends/headless|platform|backends/headless/headless.h"
  "backends/sdl|platform|backends/sdl/sdl_backend.h"
  "backends/web|platform|backends/web/web_keys.h"
  "app|board screens settings tasks pictures common platform backends/sdl backends/headless backends/web|app/fo.h"
)
# Headers only the platform's own files see.
set(zubo_platform_internal platform_state.h graphics_internal.h testing.h)
# Headers of the host's libraries that only the backends may include.
set(zubo_backend_only_headers SDL.h png.h)

function(zubo_layer_target folder out)
  string(REPLACE "/" "_" n "${folder}")
  if(folder MATCHES "^backends/")
    string(REPLACE "backends_" "backend_" n "${n}")
  endif()
  set(${out} "zubo_${n}" PARENT_SCOPE)
endfunction()

# A folder holding one link, to the module's folder.
function(zubo_include_root target folder kind)
  set(root "${CMAKE_BINARY_DIR}/include/${folder}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  target_include_directories(${target} ${kind} "${root}")
endfunction()

# A folder holding a link to each of the module's headers but the internal
# ones: what the modules built on it may include.
function(zubo_public_headers_root target folder)
  set(root "${CMAKE_BINARY_DIR}/include_public/${folder}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}/${folder}")
  file(GLOB headers RELATIVE "${CMAKE_SOURCE_DIR}/${folder}" "${CMAKE_SOURCE_DIR}/${folder}/*.h")
  foreach(h ${headers})
    if(NOT h IN_LIST zubo_platform_internal)
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}/${h}" "${root}/${folder}/${h}" SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} INTERFACE "${root}")
endfunction()

# Stand-ins for the host's headers that refuse to compile.
set(zubo_forbidden_root "${CMAKE_BINARY_DIR}/include_forbidden")
foreach(h ${zubo_backend_only_headers})
  file(WRITE "${zubo_forbidden_root}/${h}"
    "#error \"${h} belongs to the backends: the game reaches the host through platform/\"\n")
endforeach()

# Makes every module of the table; the program's two entries (main.cpp,
# web_main.cpp) are executables of their own.
function(zubo_make_layers)
  foreach(row ${zubo_layers})
    string(REPLACE "|" ";" cells "${row}")
    list(GET cells 0 folder)
    list(GET cells 1 below)
    zubo_layer_target("${folder}" t)
    file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
    list(FILTER srcs EXCLUDE REGEX ".*/(web_)?main\\.cpp$")
    if(folder STREQUAL "backends/web")
      # Natively the browser's backend is only its key table, tested here.
      list(FILTER srcs INCLUDE REGEX ".*/web_keys\\.cpp$")
    endif()
    if(srcs)
      add_library(${t} STATIC ${srcs})
      set(kind PUBLIC)
    else()
      add_library(${t} INTERFACE)
      set(kind INTERFACE)
    endif()
    if(folder STREQUAL "platform")
      zubo_include_root(${t} ${folder} PRIVATE)
      zubo_public_headers_root(${t} ${folder})
    else()
      zubo_include_root(${t} ${folder} ${kind})
    endif()
    if(NOT below STREQUAL "-")
      string(REPLACE " " ";" below "${below}")
      foreach(b ${below})
        zubo_layer_target("${b}" bt)
        target_link_libraries(${t} ${kind} ${bt})
      endforeach()
    endif()
    if(NOT folder MATCHES "^backends/" AND kind STREQUAL "PUBLIC")
      target_include_directories(${t} BEFORE PRIVATE "${zubo_forbidden_root}")
    endif()
  endforeach()
endfunction()

# The probes: one file of a module including a header it must not see.
# Passes only when the compiler names the refused file (GCC's and clang's
# wordings), not on any other failure.
function(zubo_layer_probe folder header name ok)
  zubo_layer_target("${folder}" t)
  set(probe layer_probe_${name})
  add_library(${probe} OBJECT EXCLUDE_FROM_ALL "${CMAKE_SOURCE_DIR}/tests/layers/probe.cpp")
  target_link_libraries(${probe} PRIVATE ${t})
  if(NOT folder MATCHES "^backends/")
    target_include_directories(${probe} BEFORE PRIVATE "${zubo_forbidden_root}")
  endif()
  target_compile_definitions(${probe} PRIVATE "ZUBO_PROBE_HEADER=<${header}>")
  add_test(NAME layers.${name}
    COMMAND "${CMAKE_COMMAND}" --build "${CMAKE_BINARY_DIR}" --target ${probe})
  if(ok)
    set_tests_properties(layers.${name} PROPERTIES RESOURCE_LOCK build_tree LABELS layers
      TIMEOUT ${timeout_layers})
  else()
    string(REPLACE "." "\\." re "${header}")
    set_tests_properties(layers.${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${re}: No such file or directory;'${re}' file not found;${re} belongs to the backends"
      RESOURCE_LOCK build_tree LABELS layers TIMEOUT ${timeout_layers})
  endif()
endfunction()

function(zubo_make_layer_probes)
  set(folders)
  foreach(row ${zubo_layers})
    string(REPLACE "|" ";" cells "${row}")
    list(GET cells 0 f)
    list(GET cells 2 h)
    list(APPEND folders "${f}")
    set(header_${f} "${h}")
  endforeach()
  foreach(row ${zubo_layers})
    string(REPLACE "|" ";" cells "${row}")
    list(GET cells 0 folder)
    list(GET cells 1 below)
    string(REPLACE " " ";" below "${below}")
    string(REPLACE "/" "_" fn "${folder}")
    foreach(other ${folders})
      if(other STREQUAL folder OR other IN_LIST below)
        continue()
      endif()
      string(REPLACE "/" "_" on "${other}")
      zubo_layer_probe("${folder}" "${header_${other}}" "${fn}_cannot_include_${on}" FALSE)
    endforeach()
    if(NOT folder STREQUAL "platform")
      foreach(h ${zubo_platform_internal})
        string(REPLACE "." "_" hn "${h}")
        zubo_layer_probe("${folder}" "platform/${h}" "${fn}_cannot_include_${hn}" FALSE)
      endforeach()
    endif()
    if(NOT folder MATCHES "^backends/")
      foreach(h ${zubo_backend_only_headers})
        string(REPLACE "." "_" hn "${h}")
        zubo_layer_probe("${folder}" "${h}" "${fn}_cannot_include_${hn}" FALSE)
      endforeach()
    endif()
  endforeach()
  # The probe itself compiles when the header lies below, and each folder's
  # header in the table is one that exists: a misspelt one would be missing
  # everywhere and pass every probe above.
  foreach(f ${folders})
    string(REPLACE "/" "_" fn "${f}")
    zubo_layer_probe("${f}" "${header_${f}}" "${fn}_includes_itself" TRUE)
  endforeach()
  zubo_layer_probe(board "tasks/go.h" board_includes_tasks TRUE)
  zubo_layer_probe(backends/sdl "platform/dos.h" backends_sdl_includes_platform TRUE)
endfunction()
