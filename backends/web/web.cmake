# SPDX-License-Identifier: GPL-3.0-or-later
# The game for the browser, built with Emscripten (emcmake cmake): no SDL,
# no libpng; the picture goes to a canvas of our own page. The result is
# the folder site/ of static files.
set(ZUBO_DATA_DIR "${CMAKE_SOURCE_DIR}/data")

# Every module of the game, wherever it lies; not the tests, the tools, the
# data or a build.
file(GLOB_RECURSE web_srcs CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/*.cpp")
list(FILTER web_srcs EXCLUDE REGEX "^(tests|tools|data|build[^/]*|\\.[^/]*)/")
list(FILTER web_srcs EXCLUDE REGEX "/node_modules/")
# The desktop's entry stays out, and so does every file built on SDL,
# libpng or the host's loader of libraries (the window, the headless
# runner's pictures, speech-dispatcher), whatever its name.
list(FILTER web_srcs EXCLUDE REGEX "^app/main\\.cpp$")
list(TRANSFORM web_srcs PREPEND "${CMAKE_SOURCE_DIR}/")
foreach(f ${web_srcs})
  file(STRINGS "${f}" host_includes REGEX "^#include [<\"](SDL|png|dlfcn)")
  if(host_includes)
    list(REMOVE_ITEM web_srcs "${f}")
  endif()
endforeach()

set(site "${CMAKE_BINARY_DIR}/site")
add_executable(zuborekal ${web_srcs})
target_include_directories(zuborekal PRIVATE "${CMAKE_SOURCE_DIR}" "${ZUBO_SPEECH_DIR}")
target_compile_definitions(zuborekal PRIVATE ZUBO_VERSION="${PROJECT_VERSION}")
set_target_properties(zuborekal PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}")

# The game's files, read through data_fopen from /data.
file(GLOB web_data CONFIGURE_DEPENDS "${ZUBO_DATA_DIR}/*.bmp" "${ZUBO_DATA_DIR}/*.dat")
list(APPEND web_data "${ZUBO_DATA_DIR}/text.txt")
set(preload)
foreach(f ${web_data})
  get_filename_component(n "${f}" NAME)
  list(APPEND preload "SHELL:--preload-file ${f}@/data/${n}")
endforeach()

target_link_options(zuborekal PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=[] -sINCOMING_MODULE_JS_API=[arguments,print,printErr,setStatus,monitorRunDependencies,canvas,preRun,onRuntimeInitialized,locateFile]
  --pre-js "${CMAKE_SOURCE_DIR}/backends/web/page.js"
  ${preload})
set_property(TARGET zuborekal APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/backends/web/page.js" ${web_data})

# One file copied into the site as `name`, among the page's outputs.
function(zubo_site_file from name)
  add_custom_command(OUTPUT "${site}/${name}"
    COMMAND ${CMAKE_COMMAND} -E copy "${from}" "${site}/${name}"
    DEPENDS "${from}")
  set(page_outputs ${page_outputs} "${site}/${name}" PARENT_SCOPE)
endfunction()

# The page and what makes it an app that starts without the network.
set(page_files index.html sw.js manifest.webmanifest licences.html)
set(page_outputs)
foreach(f ${page_files})
  zubo_site_file("${CMAKE_SOURCE_DIR}/backends/web/${f}" "${f}")
endforeach()
zubo_site_file("${ZUBO_DATA_DIR}/icons/zuborekal-256.png" icon.png)
# Where the pictures and fonts come from, and the licences that must go
# with them, beside the game as in the installed one.
file(GLOB web_licences CONFIGURE_DEPENDS RELATIVE "${ZUBO_DATA_DIR}"
  "${ZUBO_DATA_DIR}/src/*/LICENSE*" "${ZUBO_DATA_DIR}/src/*/*.copyright*")
foreach(f SOURCES.md ${web_licences})
  zubo_site_file("${ZUBO_DATA_DIR}/${f}" "${f}")
endforeach()
# The game's own licence, readable in the browser.
zubo_site_file("${CMAKE_SOURCE_DIR}/COPYING" COPYING.txt)
add_custom_target(zuborekal_page ALL DEPENDS ${page_outputs})
