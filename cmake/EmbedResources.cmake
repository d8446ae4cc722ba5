# Compiles every bitmap under resources/bitmaps/ (named <id>.bmp) into tarnwick_look as a
# byte array, so that the executables carry their templates and pictures with them.
# look/EmbeddedBitmaps.h declares the generated table.
set(TARNWICK_BITMAP_DIR ${CMAKE_SOURCE_DIR}/resources/bitmaps)
file(GLOB TARNWICK_BITMAP_FILES CONFIGURE_DEPENDS ${TARNWICK_BITMAP_DIR}/*.bmp)
set(TARNWICK_EMBEDDED_BITMAPS ${CMAKE_BINARY_DIR}/generated/EmbeddedBitmaps.cpp)

add_custom_command(
    OUTPUT ${TARNWICK_EMBEDDED_BITMAPS}
    COMMAND ${CMAKE_COMMAND} -DBITMAP_DIR=${TARNWICK_BITMAP_DIR}
            -DOUTPUT=${TARNWICK_EMBEDDED_BITMAPS}
            -P ${CMAKE_CURRENT_LIST_DIR}/GenerateEmbeddedBitmaps.cmake
    DEPENDS ${TARNWICK_BITMAP_FILES} ${CMAKE_CURRENT_LIST_DIR}/GenerateEmbeddedBitmaps.cmake
    COMMENT "Embedding bitmap resources"
    VERBATIM)
target_sources(tarnwick_look PRIVATE ${TARNWICK_EMBEDDED_BITMAPS})
