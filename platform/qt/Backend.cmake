# What the build needs of the Qt backend (Linux): Qt itself and Debian's
# build flags, the program's pictures as Qt resources, the install rules and
# the Debian package, and test programs on Qt's offscreen platform. Included
# once, at the top, when this backend is chosen.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    include(${CMAKE_SOURCE_DIR}/resources/DebianFlags.cmake)
endif()

# The tile sheet as bitmap 101 and the icon, in Qt's resource system; the
# backend links them (platform/qt/CMakeLists.txt). Made in resources/.
macro(kobblet_backend_resources)
    set_source_files_properties(tiles.bmp PROPERTIES QT_RESOURCE_ALIAS bitmaps/101.bmp)
    set_source_files_properties(MAINICON.png PROPERTIES QT_RESOURCE_ALIAS icons/MAINICON.png)
    add_library(resources STATIC)
    qt_add_resources(resources kobblet PREFIX / FILES tiles.bmp MAINICON.png)
endmacro()

# Around the program: the tools that make the pictures, `cmake --install`
# and the .deb.
macro(kobblet_backend_package)
    add_subdirectory(tools)
    include(resources/Install.cmake)
endmacro()

# Its own tests, beside the portable programs: tests/qt/.
set(KOBBLET_BACKEND_TESTS qt)

# GoogleTest as Debian installs it, for the Linux compiler.
macro(kobblet_backend_test_setup)
    find_package(GTest REQUIRED)
    find_package(Qt6 REQUIRED COMPONENTS Test)
    add_subdirectory(support)
endmacro()

# A program of the tests needs nothing more here.
function(kobblet_backend_program AName)
endfunction()

# A test program's cases, one ctest each, on the offscreen platform.
function(kobblet_test_runner AName ALabels)
    gtest_discover_tests(${AName} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 LABELS "${ALabels}")
endfunction()
