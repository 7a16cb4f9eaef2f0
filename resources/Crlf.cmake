# Copies IN to OUT with Windows line ends and a UTF-8 byte-order mark, by
# which Notepad before Windows 10 reads the text as UTF-8 and not as the
# system's code page: cmake -DIN=... -DOUT=... -P Crlf.cmake
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 bom)
string(REGEX REPLACE "^${bom}" "" text "${text}")
file(WRITE ${OUT} "${bom}${text}")
