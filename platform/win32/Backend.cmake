# What the build needs of the Win32 backend (Windows, cross-built with
# MinGW-w64): the program's pictures in its resource section, the .exe's zip
# and installer, and test programs run under Wine. Included once, at the
# top, when this backend is chosen.

# The pictures, the icon, the manifest and the version, compiled as a
# resource script. An object library, so that every program linking it
# carries the resources: a static library's resource section would be
# dropped. Made in resources/.
macro(kobblet_backend_resources)
    configure_file(Version.rc.in ${CMAKE_BINARY_DIR}/generated/Version.rc @ONLY)
    configure_file(KobbletSimp.manifest.in ${CMAKE_BINARY_DIR}/generated/KobbletSimp.manifest @ONLY)
    add_library(resources OBJECT KobbletSimp.rc)
    target_include_directories(resources PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
        ${CMAKE_BINARY_DIR}/generated)
    set_source_files_properties(KobbletSimp.rc PROPERTIES OBJECT_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/tiles.bmp;${CMAKE_CURRENT_SOURCE_DIR}/MAINICON.ico;${CMAKE_BINARY_DIR}/generated/KobbletSimp.manifest;${CMAKE_BINARY_DIR}/generated/Version.rc")
endmacro()

# Around the program: one static .exe, its zip and its installer.
macro(kobblet_backend_package)
    include(resources/Windows.cmake)
endmacro()

# Its own tests, beside the portable programs: tests/windows/.
set(KOBBLET_BACKEND_TESTS windows)

# GoogleTest from Debian's sources, built with the cross compiler.
macro(kobblet_backend_test_setup)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    add_subdirectory(support ${CMAKE_BINARY_DIR}/tests/support-win32)
    # One Wine prefix serves the whole run: listing the tests or the first
    # test makes it in a temporary folder, the last removes it.
    string(MD5 prefix_id "${CMAKE_BINARY_DIR}")
    string(SUBSTRING "${prefix_id}" 0 12 prefix_id)
    set(KOBBLET_WINEPREFIX "/tmp/kobblet-wine-${prefix_id}" CACHE PATH "The tests' Wine prefix")
    add_test(NAME Wine.MakePrefix
        COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-prefix ensure ${KOBBLET_WINEPREFIX})
    set_tests_properties(Wine.MakePrefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300 LABELS wine)
    add_test(NAME Wine.RemovePrefix
        COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-prefix remove ${KOBBLET_WINEPREFIX})
    set_tests_properties(Wine.RemovePrefix PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 120 LABELS wine)
endmacro()

# A program of the tests: static, carrying the resources, run under Wine in
# the run's prefix.
function(kobblet_backend_program AName)
    target_sources(${AName} PRIVATE $<TARGET_OBJECTS:resources>)
    target_link_options(${AName} PRIVATE -static -static-libgcc -static-libstdc++)
    set_target_properties(${AName} PROPERTIES CROSSCOMPILING_EMULATOR
        "${CMAKE_SOURCE_DIR}/tools/wine-run;--prefix=${KOBBLET_WINEPREFIX}")
endfunction()

# A test program's cases, one ctest each, listed under Wine just before the
# run (which makes the prefix if the run has not yet).
function(kobblet_test_runner AName ALabels)
    set(labels windows ${ALabels})
    kobblet_backend_program(${AName})
    gtest_discover_tests(${AName} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
        TEST_PREFIX "Windows." EXTRA_ARGS --gtest_brief=1
        PROPERTIES FIXTURES_REQUIRED wine ENVIRONMENT "KOBBLET_WINEPREFIX=${KOBBLET_WINEPREFIX}"
                   TIMEOUT 300 LABELS "${labels}")
endfunction()
