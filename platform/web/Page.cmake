# The browser program: KobbletSimp.html, one page that carries its code,
# its pictures and its script, and plays from disk or any static host.
set(KOBBLET_SHELL ${CMAKE_SOURCE_DIR}/platform/web/shell.html)
set_target_properties(KobbletSimp PROPERTIES SUFFIX ".html"
    LINK_DEPENDS "${KOBBLET_SHELL};${KOBBLET_PAGE_JS}")
target_link_options(KobbletSimp PRIVATE --shell-file=${KOBBLET_SHELL} -sMINIFY_HTML=0
    -sENVIRONMENT=web)

# The page then gets its icons, its manifest and a policy that runs only its
# own script and style.
set(KOBBLET_FINISH_PAGE ${CMAKE_SOURCE_DIR}/platform/web/finish-page.js
    ${CMAKE_SOURCE_DIR}/resources/MAINICON.png)
add_custom_command(TARGET KobbletSimp POST_BUILD
    COMMAND node ${KOBBLET_FINISH_PAGE} $<TARGET_FILE:KobbletSimp>
    VERBATIM)

add_subdirectory(${CMAKE_SOURCE_DIR}/bench/web ${CMAKE_BINARY_DIR}/bench/web)
