# What `cmake --install` puts where, and the Debian package made from it.
include(GNUInstallDirs)

set(KOBBLET_APP_ID org.example.kobblet)

# The desktop icons: the program's icon at 16, 22, 24, 32, 48, 64, 128 and 256
# pixels, and scalable (tools/hicolor_icons.cpp says how each is made).
set(KOBBLET_ICONS ${CMAKE_BINARY_DIR}/icons/hicolor)
add_custom_command(
    OUTPUT ${KOBBLET_ICONS}/256x256/apps/${KOBBLET_APP_ID}.png
    COMMAND hicolor_icons ${CMAKE_SOURCE_DIR}/resources/MAINICON.png ${KOBBLET_APP_ID}
            ${KOBBLET_ICONS}
    DEPENDS hicolor_icons ${CMAKE_SOURCE_DIR}/resources/MAINICON.png
    COMMENT "Scaling the desktop icons")
add_custom_target(desktop_icons ALL DEPENDS ${KOBBLET_ICONS}/256x256/apps/${KOBBLET_APP_ID}.png)

# A game's program goes to the games folder (/usr/games in the package), its
# manual page to section 6; the package's copyright and changelog to its
# documentation folder, compressed as Debian has them.
set(KOBBLET_GAMES_DIR games)
set(KOBBLET_DEBIAN ${CMAKE_SOURCE_DIR}/resources/debian)
set(KOBBLET_COMPRESSED ${CMAKE_BINARY_DIR}/compressed)
# The manual page says the project's version.
configure_file(${KOBBLET_DEBIAN}/KobbletSimp.6.in ${CMAKE_BINARY_DIR}/generated/KobbletSimp.6 @ONLY)
foreach(source ${CMAKE_BINARY_DIR}/generated/KobbletSimp.6 ${KOBBLET_DEBIAN}/changelog)
    get_filename_component(file ${source} NAME)
    add_custom_command(
        OUTPUT ${KOBBLET_COMPRESSED}/${file}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KOBBLET_COMPRESSED}
        COMMAND gzip -9n -c ${source} > ${KOBBLET_COMPRESSED}/${file}.gz
        DEPENDS ${source}
        COMMENT "Compressing ${file}")
    list(APPEND compressed ${KOBBLET_COMPRESSED}/${file}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed})

# Folders are 0755 whatever the builder's umask, in the tree and the .deb.
set(kobblet_folder_modes OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
    WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${kobblet_folder_modes})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${kobblet_folder_modes})
install(TARGETS KobbletSimp RUNTIME DESTINATION ${KOBBLET_GAMES_DIR})
# As dh_strip leaves a program: no symbols, no compiler's notes.
install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded --remove-section=.comment
    --remove-section=.note \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KOBBLET_GAMES_DIR}/KobbletSimp\"
    COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${KOBBLET_COMPRESSED}/KobbletSimp.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${KOBBLET_DEBIAN}/copyright ${KOBBLET_COMPRESSED}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kobblet)
if(UNIX AND NOT APPLE)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/${KOBBLET_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/${KOBBLET_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(DIRECTORY ${KOBBLET_ICONS} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# `make package`: a .deb. The libraries it needs come from dpkg-shlibdeps;
# Qt's X11 platform plugin is loaded at run time, so it is named here, and
# the Chinese font the menu is drawn in. Qt's Wayland platform is
# recommended: without it a Wayland desktop runs the game through its X
# server, which on a scaled screen magnifies the window (blurred) instead of
# telling the game the scale.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kobblet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kobblet")
set(CPACK_PACKAGE_CONTACT "Kobblet developers <kobblet@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle in a single window")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Pieces of seven shapes drop into a walled well 14 cells wide and 18 high,\n\
one row every 500 ms. Shift them, turn them and fill rows: every full row\n\
is removed and scores 15 points. The menu is in Chinese; the speed can be\n\
changed down to 1 ms and grid lines can be shown.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kobblet developers <kobblet@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kobblet.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-wayland")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
