# Writes OUT, a C++ source that holds each of FILES as a byte array named by
# NAMES (with its size as <name>Size), for a program without a resource
# system of its own. Both lists are separated by commas.
string(REPLACE "," ";" FILES "${FILES}")
string(REPLACE "," ";" NAMES "${NAMES}")
set(text "// Generated from resources/ by Embed.cmake.\n#include <cstddef>\n\n")
foreach(file name IN ZIP_LISTS FILES NAMES)
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND text "extern const unsigned char ${name}[] = {${bytes}};\n")
    string(APPEND text "extern const std::size_t ${name}Size = ${size};\n")
endforeach()
file(WRITE ${OUT} "${text}")
