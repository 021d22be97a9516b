# Installing and packaging: the three programs, the art under share/minihub, the menu entry, the
# icon in the hicolor theme, the AppStream metainfo, man pages made from --help, and the Debian
# packages `minihub` (the game and the simulator) and `minihub-config-server`.
include(GNUInstallDirs)
set(MINIHUB_HOMEPAGE "https://tessarostudio.example.com/minihub" CACHE STRING "Home page named by the packages and the metainfo")
set(MINIHUB_SCREENSHOT_BASE "https://tessarostudio.example.com/minihub/screenshots" CACHE STRING "Where the metainfo's screenshots (hub.png, knife-hit.png) are published")
set(MINIHUB_RELEASE_DATE "2026-12-31" CACHE STRING "Date of this release in the metainfo")
set(MINIHUB_MAINTAINER "Tessaro Studio <games@tessarostudio.example.com>" CACHE STRING "Maintainer of the Debian packages")

# Installing and packaging never build: the test that packages this build tree runs beside the
# other tests, which use the same binaries.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(pkg ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${pkg})
set(id ${MINIHUB_BUNDLE_ID})

install(TARGETS minihub minihub-sim RUNTIME DESTINATION ${MINIHUB_INSTALL_GAMESDIR} COMPONENT game)
install(TARGETS minihub-config-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
install(DIRECTORY assets/art DESTINATION ${MINIHUB_INSTALL_DATADIR} COMPONENT game FILES_MATCHING PATTERN "*.svg")

configure_file(packaging/minihub.desktop.in ${pkg}/${id}.desktop @ONLY)
configure_file(packaging/minihub.metainfo.xml.in ${pkg}/${id}.metainfo.xml @ONLY)
install(FILES ${pkg}/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${pkg}/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(FILES packaging/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${id}.svg
  COMPONENT game)

add_executable(minihub-icon-png src/app/icon_png_main.cpp)
target_link_libraries(minihub-icon-png PRIVATE minihub_backend_sdl minihub_options)
add_custom_command(OUTPUT ${pkg}/${id}.png
  COMMAND minihub-icon-png ${PROJECT_SOURCE_DIR}/packaging/icon.svg ${pkg}/${id}.png 256
  DEPENDS minihub-icon-png packaging/icon.svg VERBATIM)
set(generated ${pkg}/${id}.png)
install(FILES ${pkg}/${id}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps COMPONENT game)

# The Debian documents every package carries: its copyright and its changelog (gzip -9n, as
# Debian policy asks, so the packages are the same from build to build).
foreach(doc changelog)
  add_custom_command(OUTPUT ${pkg}/${doc}.gz
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/${doc} > ${pkg}/${doc}.gz
    DEPENDS packaging/${doc})
  list(APPEND generated ${pkg}/${doc}.gz)
endforeach()
foreach(component game server)
  set(name minihub)
  if(component STREQUAL "server")
    set(name minihub-config-server)
  endif()
  install(FILES packaging/copyright ${pkg}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${name}
    COMPONENT ${component})
endforeach()
install(FILES docs/config-server.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/minihub-config-server COMPONENT server)

# Man pages from each program's --help and --version (games in section 6).
find_program(HELP2MAN help2man)
if(HELP2MAN)
  foreach(entry "minihub|game|6|play the Minihub mini-games in a window"
                "minihub-sim|game|6|run Minihub headless and deterministically"
                "minihub-config-server|server|1|serve and store Minihub's ad configuration")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 program)
    list(GET entry 1 component)
    list(GET entry 2 section)
    list(GET entry 3 summary)
    set(page ${pkg}/${program}.${section})
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${HELP2MAN} --no-info --section=${section} --name=${summary} --output=${page} $<TARGET_FILE:${program}>
      COMMAND gzip -9nf ${page}
      DEPENDS ${program} VERBATIM)
    list(APPEND generated ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
  endforeach()
else()
  message(STATUS "help2man not found: no man pages (scripts/setup installs it with the test tools)")
endif()
add_custom_target(minihub_packaging_files ALL DEPENDS ${generated})

# The configuration server's service unit, when the sources carry one: it names the installed
# program, and the package makes the unit's system user (the unit is not enabled by itself; the
# administrator puts the push tokens in place first, as the unit's comments say).
if(EXISTS ${PROJECT_SOURCE_DIR}/contrib/minihub-config-server.service)
  file(READ contrib/minihub-config-server.service unit)
  string(REPLACE "/usr/local/bin/minihub-config-server" "/usr/${CMAKE_INSTALL_BINDIR}/minihub-config-server" unit
    "${unit}")
  string(REPLACE "/usr/share/doc/minihub/" "/usr/${CMAKE_INSTALL_DATADIR}/doc/minihub-config-server/" unit "${unit}")
  file(WRITE ${pkg}/minihub-config-server.service "${unit}")
  install(FILES ${pkg}/minihub-config-server.service DESTINATION lib/systemd/system COMPONENT server)
  configure_file(packaging/minihub-config-server.postinst ${pkg}/server-control/postinst COPYONLY)
  set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA ${pkg}/server-control/postinst)
  set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS contrib/minihub-config-server.service)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME minihub)
set(CPACK_PACKAGE_VENDOR "Tessaro Studio")
set(CPACK_PACKAGE_CONTACT "${MINIHUB_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MINIHUB_HOMEPAGE}")
set(CPACK_DEBIAN_GAME_PACKAGE_NAME minihub)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The fonts are opened by path at run time, so the binaries' libraries do not name them.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-color-emoji")
# CPack indents the description's lines and turns its empty lines into " .".
set(CPACK_COMPONENT_GAME_DESCRIPTION "casual game of seventeen mini-games behind one hub
Minihub is a casual game: seventeen short mini-games behind one hub screen,
from a shell game and a memory card game to a knife thrown at a spinning
trunk and two voice-controlled jumpers. Wins pay gems and stars that are kept
on the computer.

The package holds the game (minihub) and its headless, deterministic
simulator (minihub-sim).")
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME minihub-config-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_COMPONENT_SERVER_DESCRIPTION "ad configuration server for Minihub
The server keeps the versions of Minihub's ad configuration documents in
SQLite or PostgreSQL and serves them to the game over HTTP; a push endpoint
stores new versions.")
include(CPack)
