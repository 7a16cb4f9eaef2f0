# The Windows program: one static .exe that needs no DLL of its own, and
# `make windows`'s zip of it with a short README and the licence, both
# text files with Windows line ends and a byte-order mark, and its installer.
target_link_libraries(KobbletSimp PRIVATE resources)
target_link_options(KobbletSimp PRIVATE -static -static-libgcc -static-libstdc++ -s)

set(KOBBLET_ZIP ${CMAKE_BINARY_DIR}/Kobblet-${PROJECT_VERSION}-windows.zip)
# The README says the project's version.
configure_file(${CMAKE_SOURCE_DIR}/resources/windows/README.txt.in
    ${CMAKE_BINARY_DIR}/generated/README.txt @ONLY)
add_custom_command(OUTPUT ${KOBBLET_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf zip && ${CMAKE_COMMAND} -E make_directory zip
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:KobbletSimp> zip/
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_BINARY_DIR}/generated/README.txt
            -DOUT=zip/README.txt -P ${CMAKE_SOURCE_DIR}/resources/Crlf.cmake
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/LICENSE -DOUT=zip/LICENSE.txt
            -P ${CMAKE_SOURCE_DIR}/resources/Crlf.cmake
    COMMAND ${CMAKE_COMMAND} -DZIP=${KOBBLET_ZIP} -DDIR=${CMAKE_BINARY_DIR}/zip
            "-DFILES=KobbletSimp.exe\;README.txt\;LICENSE.txt" -P ${CMAKE_SOURCE_DIR}/resources/Zip.cmake
    DEPENDS KobbletSimp ${CMAKE_BINARY_DIR}/generated/README.txt ${CMAKE_SOURCE_DIR}/LICENSE
        ${CMAKE_SOURCE_DIR}/resources/Crlf.cmake ${CMAKE_SOURCE_DIR}/resources/Zip.cmake
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Packing the Windows zip")
add_custom_target(windows_zip ALL DEPENDS ${KOBBLET_ZIP})

# The installer, from the zip's files (resources/windows/Setup.nsi says what
# it does), built with Debian's NSIS as a 64-bit program.
find_program(KOBBLET_MAKENSIS makensis REQUIRED)
set(KOBBLET_SETUP ${CMAKE_BINARY_DIR}/Kobblet-${PROJECT_VERSION}-setup.exe)
add_custom_command(OUTPUT ${KOBBLET_SETUP}
    COMMAND ${KOBBLET_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION}
            -DFILES=${CMAKE_BINARY_DIR}/zip -DICON=${CMAKE_SOURCE_DIR}/resources/MAINICON.ico
            -DOUTFILE=${KOBBLET_SETUP} ${CMAKE_SOURCE_DIR}/resources/windows/Setup.nsi
    DEPENDS ${KOBBLET_ZIP} ${CMAKE_SOURCE_DIR}/resources/windows/Setup.nsi
        ${CMAKE_SOURCE_DIR}/resources/MAINICON.ico
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Building the Windows installer")
add_custom_target(windows_setup ALL DEPENDS ${KOBBLET_SETUP})

add_subdirectory(${CMAKE_SOURCE_DIR}/bench/windows ${CMAKE_BINARY_DIR}/bench/windows)
