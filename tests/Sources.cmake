# The portable test programs, each built for every system from these
# sources (relative to tests/), with what a system adds of its own.
set(KOBBLET_PLATFORM_TESTS unit/CanvasTest.cpp unit/PictureTest.cpp unit/TimerTest.cpp
    unit/ControlsTest.cpp unit/RandomTest.cpp unit/ScalingTest.cpp)
set(KOBBLET_ENGINE_TESTS unit/ShapesTest.cpp unit/GameTest.cpp unit/GravityTest.cpp
    unit/MovesTest.cpp unit/DrawingTest.cpp unit/RandomPlayTest.cpp)
set(KOBBLET_UI_TESTS ui/MainWindowTest.cpp ui/AboutBoxTest.cpp ui/VersionTest.cpp
    ui/CommandsTest.cpp)
set(KOBBLET_RELIABILITY_TESTS reliability/SessionTest.cpp reliability/CyclesTest.cpp
    reliability/AboutMemory.cpp)
# The same as paths, for a system whose tests live in a folder of their own.
function(kobblet_test_paths AVariable)
    list(TRANSFORM ${AVariable} PREPEND ${CMAKE_SOURCE_DIR}/tests/ OUTPUT_VARIABLE paths)
    set(${AVariable}_PATHS ${paths} PARENT_SCOPE)
endfunction()
foreach(program PLATFORM ENGINE UI RELIABILITY)
    kobblet_test_paths(KOBBLET_${program}_TESTS)
endforeach()
