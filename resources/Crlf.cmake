# Copies IN to OUT with Windows line ends: cmake -DIN=... -DOUT=... -P Crlf.cmake
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
