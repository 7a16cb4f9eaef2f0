# The browser program: KobbletSimp.html, one page that carries its code,
# its pictures and its script, and plays from disk or any static host.
set(KOBBLET_SHELL ${CMAKE_SOURCE_DIR}/platform/web/shell.html)
set_target_properties(KobbletSimp PROPERTIES SUFFIX ".html"
    LINK_DEPENDS "${KOBBLET_SHELL};${KOBBLET_PAGE_JS}")
target_link_options(KobbletSimp PRIVATE --shell-file=${KOBBLET_SHELL} -sMINIFY_HTML=0
    -sENVIRONMENT=web)
