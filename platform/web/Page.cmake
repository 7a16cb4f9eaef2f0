# The browser program: KobbletSimp.html, one page that carries its code,
# its pictures and its script, and plays from disk or any static host.
set(KOBBLET_SHELL ${CMAKE_SOURCE_DIR}/platform/web/shell.html)
set(KOBBLET_FINISH_PAGE ${CMAKE_SOURCE_DIR}/platform/web/finish-page.js
    ${CMAKE_SOURCE_DIR}/resources/MAINICON.png)

# A program as such a page: linked into the shell, and then given its icons,
# its manifest and a policy that runs only its own script and style.
function(kobblet_page ATarget)
    set_target_properties(${ATarget} PROPERTIES SUFFIX ".html"
        LINK_DEPENDS "${KOBBLET_SHELL};${KOBBLET_PAGE_JS}")
    target_link_options(${ATarget} PRIVATE --shell-file=${KOBBLET_SHELL} -sMINIFY_HTML=0
        -sENVIRONMENT=web)
    add_custom_command(TARGET ${ATarget} POST_BUILD
        COMMAND node ${KOBBLET_FINISH_PAGE} $<TARGET_FILE:${ATarget}>
        VERBATIM)
endfunction()

kobblet_page(KobbletSimp)

add_subdirectory(${CMAKE_SOURCE_DIR}/bench/web ${CMAKE_BINARY_DIR}/bench/web)
