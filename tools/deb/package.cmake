# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built by cpack -G DEB from a build configured with
# -DZUBO_DEB=ON (tools/deb/build.sh does it all). Included after the game's
# own install rules, which already lay the files out as the package has them.

# Debian wants the manual page and the changelog compressed, without a time
# stamp in the gzip header so that the same sources give the same package.
find_program(ZUBO_GZIP gzip REQUIRED)
set(zubo_deb_dir "${CMAKE_BINARY_DIR}/deb")
set(zubo_deb_gz)
foreach(pair "data/zuborekal.6:zuborekal.6.gz" "tools/deb/changelog:changelog.gz")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 src)
  list(GET pair 1 out)
  add_custom_command(OUTPUT "${zubo_deb_dir}/${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${zubo_deb_dir}"
    COMMAND sh -c "'${ZUBO_GZIP}' -9n -c '${CMAKE_SOURCE_DIR}/${src}' > '${zubo_deb_dir}/${out}'"
    DEPENDS "${CMAKE_SOURCE_DIR}/${src}" VERBATIM)
  list(APPEND zubo_deb_gz "${zubo_deb_dir}/${out}")
endforeach()
add_custom_target(zubo_deb_files ALL DEPENDS ${zubo_deb_gz})

install(FILES "${zubo_deb_dir}/zuborekal.6.gz" DESTINATION share/man/man6)
install(FILES "${CMAKE_SOURCE_DIR}/tools/deb/copyright" "${zubo_deb_dir}/changelog.gz"
  DESTINATION share/doc/zuborekal)

# Stripped as dh_strip strips: also of the compilers' notes.
install(CODE "execute_process(COMMAND strip --remove-section=.comment --remove-section=.note
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/zuborekal\" COMMAND_ERROR_IS_FATAL ANY)")
# The game's texts are in its own code page, as its text format has them.
install(FILES "${CMAKE_SOURCE_DIR}/tools/deb/lintian-overrides" DESTINATION share/lintian/overrides
  RENAME zuborekal)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zuborekal)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are those of the shared libraries the program links
# (SDL2, libpng and the C and C++ runtimes), as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's spoken prompts (--speech) load its client library while the
# game runs; the game plays as well without it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS speech-dispatcher)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
  "Seed 5d30b5b6 maintainers <maintainers@users.noreply.c-seed-5d30b5b6.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board game for children, in Hungarian")
set(CPACK_PACKAGE_DESCRIPTION [[
A board game for children, played with the mouse. The hero, a small boy
whose name and clothes the child chooses, walks a spiral of 49 coloured
fields toward his red bicycle. The field he lands on sets a little jigsaw:
plane figures, the counties of Hungary, pieces of a text or animals. At the
bicycle the game tells how many clicks the child used and how many would
have done. All texts of the game are in Hungarian.

Társasjáték gyerekeknek, egérrel. A kis hős, akinek a nevét és a ruhája
színeit a gyerek választja, 49 színes mezőn át lépked a piros biciklijéhez.
A mező, ahová lép, egy kis kirakóst ad: síkidomokat, Magyarország megyéit,
egy szöveg darabjait vagy állatokat. A biciklinél a játék megmutatja, hány
kattintásból rakta ki a gyerek a feladatokat, és hányból lehetett volna.]])
include(CPack)
