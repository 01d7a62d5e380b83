# Writes a dictionary word list from a plain word list: one word a line, CR LF line ends,
# blank lines dropped. Run with: cmake -DINPUT=<word list> -DOUTPUT=<file> -P MakeDictionary.cmake
if(NOT INPUT OR NOT OUTPUT)
  message(FATAL_ERROR "MakeDictionary.cmake needs INPUT and OUTPUT")
endif()
file(READ "${INPUT}" words)
string(REPLACE "\r" "" words "${words}")
string(REGEX REPLACE "\n\n+" "\n" words "${words}")
string(REGEX REPLACE "^\n" "" words "${words}")
string(REPLACE "\n" "\r\n" words "${words}")
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${OUTPUT}.tmp" "${words}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
