# What the build needs of the browser backend (emscripten): exceptions that
# are caught, the program's pictures compiled into its code, the one page
# and its finishing, and test programs run in headless Chromium and under
# node. Included once, at the top, when this backend is chosen.

# The browser's default build ignores exceptions, and a throw would abort.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The page carries its pictures as arrays in its own code. Made in
# resources/.
macro(kobblet_backend_resources)
    set(embedded ${CMAKE_BINARY_DIR}/generated/EmbeddedResources.cpp)
    add_custom_command(OUTPUT ${embedded}
        COMMAND ${CMAKE_COMMAND} -DOUT=${embedded}
                -DFILES=${CMAKE_CURRENT_SOURCE_DIR}/tiles.bmp,${CMAKE_CURRENT_SOURCE_DIR}/MAINICON.png
                -DNAMES=kTileSheetBmp,kIconPng -P ${CMAKE_CURRENT_SOURCE_DIR}/Embed.cmake
        DEPENDS tiles.bmp MAINICON.png Embed.cmake
        COMMENT "Embedding the tile sheet and the icon")
    add_library(resources OBJECT ${embedded})
endmacro()

# Around the program: KobbletSimp.html, finished, and the page benchmark.
macro(kobblet_backend_package)
    include(platform/web/Page.cmake)
endmacro()

# Its own tests, beside the portable programs: tests/web/.
set(KOBBLET_BACKEND_TESTS web)

# GoogleTest from Debian's sources, built with emscripten, and the npm
# packages of the tests that drive a browser.
macro(kobblet_backend_test_setup)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    add_subdirectory(support ${CMAKE_BINARY_DIR}/tests/support-web)
endmacro()

# A program of the tests needs nothing more here.
function(kobblet_backend_program AName)
endfunction()

# A test program, run whole in a page of headless Chromium (tools/web-run),
# one ctest; and under node through CTest's emulator, one ctest a case, but
# for the cases whose file says they need a page (tests/support/NeedsAPage.h).
function(kobblet_test_runner AName ALabels)
    set(labels web ${ALabels})
    # A test waits for the page by handing it the time (ProcessMessagesFor).
    target_link_options(${AName} PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536)
    # The page's script is linked in: a change to it links the test again.
    set_target_properties(${AName} PROPERTIES LINK_DEPENDS ${KOBBLET_PAGE_JS})
    gtest_discover_tests(${AName} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
        TEST_PREFIX "Web." EXTRA_ARGS --gtest_brief=1
        PROPERTIES TIMEOUT 300 LABELS "${labels}")
    add_test(NAME Web.InAPage.${AName}
        COMMAND ${CMAKE_SOURCE_DIR}/tools/web-run $<TARGET_FILE:${AName}> --gtest_brief=1)
    set_tests_properties(Web.InAPage.${AName} PROPERTIES
        ENVIRONMENT "KOBBLET_NPM=${CMAKE_BINARY_DIR}/npm" TIMEOUT 600 LABELS "web;browser")
endfunction()
