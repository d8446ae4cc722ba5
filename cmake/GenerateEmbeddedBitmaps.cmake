# Script mode (cmake -P): writes OUTPUT, a C++ file holding every BITMAP_DIR/<id>.bmp as a
# byte array and the table EmbeddedBitmaps() that lists them by id.
file(GLOB bitmaps "${BITMAP_DIR}/*.bmp")

set(arrays "")
set(entries "")
foreach(path IN LISTS bitmaps)
    get_filename_component(name "${path}" NAME_WE)
    if(NOT name MATCHES "^(0|[1-9][0-9]*)$" OR name GREATER 65535)
        message(FATAL_ERROR "${path}: a bitmap resource is named <id>.bmp, id 0 to 65535")
    endif()
    file(READ "${path}" hex HEX)
    if(hex STREQUAL "")
        message(FATAL_ERROR "${path}: empty file")
    endif()
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
    string(APPEND arrays "const std::uint8_t bitmap${name}[] = {${hex}};\n")
    string(APPEND entries "    {${name}, bitmap${name}, sizeof bitmap${name}},\n")
endforeach()

if(entries STREQUAL "")
    set(body "    return {};\n")
else()
    set(body "    static const EmbeddedBitmap table[] = {\n${entries}    };\n    return table;\n")
endif()

file(WRITE "${OUTPUT}" "// Generated from resources/bitmaps by cmake/GenerateEmbeddedBitmaps.cmake.
#include \"look/EmbeddedBitmaps.h\"

namespace tarnwick {

namespace {
${arrays}}  // namespace

std::span<const EmbeddedBitmap> EmbeddedBitmaps() {
${body}}

}  // namespace tarnwick
")
