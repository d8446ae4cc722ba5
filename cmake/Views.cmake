# Include views. Every library, program and test compiles against a folder of links that
# holds only the folders it may include, so an include that reaches past them (up the
# layers, or into a program's own code) fails to build.

# The folder <dir> with a link to each of the source folders that follow.
function(tarnwick_view dir)
    file(MAKE_DIRECTORY ${dir})
    foreach(visible IN LISTS ARGN)
        get_filename_component(parent ${dir}/${visible} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${visible} ${dir}/${visible} SYMBOLIC)
    endforeach()
endfunction()

# Sets <out> to the folders the given layers see (themselves and what they use) and the given
# other folders (a program's own, the tests' helpers), with base/, which everything may use.
function(tarnwick_folders_seen_by out)
    set(seen base)
    foreach(item IN LISTS ARGN)
        get_property(layer_sees GLOBAL PROPERTY TARNWICK_SEES_${item})
        if(layer_sees)
            list(APPEND seen ${layer_sees})
        else()
            list(APPEND seen ${item})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES seen)
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# One static library per layer (see the README's layout table), compiled against a view of
# itself and the layers it uses. USES lists every layer below that it may include.
function(tarnwick_layer layer)
    cmake_parse_arguments(LAYER "" "" "USES" ${ARGN})
    file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.cpp)
    # The X11 backend is a library of its own, linked only by programs that use a display.
    list(FILTER layer_sources EXCLUDE REGEX "/platform/x11/")
    # A folder named for a system holds the code for that system alone.
    if(WIN32)
        list(FILTER layer_sources EXCLUDE REGEX "/linux/")
    else()
        list(FILTER layer_sources EXCLUDE REGEX "/win32/")
    endif()
    add_library(tarnwick_${layer} STATIC ${layer_sources})
    set_property(GLOBAL PROPERTY TARNWICK_SEES_${layer} ${layer} ${LAYER_USES})
    set(view ${CMAKE_BINARY_DIR}/layers/${layer})
    tarnwick_view(${view} ${layer} base ${LAYER_USES})
    target_include_directories(tarnwick_${layer} PRIVATE ${view})
    foreach(used IN LISTS LAYER_USES)
        target_link_libraries(tarnwick_${layer} PUBLIC tarnwick_${used})
    endforeach()
endfunction()

# The program, library or test <target> compiles against a view of the layers and folders
# that follow, and the generated headers (the project's version).
function(tarnwick_sees target)
    tarnwick_folders_seen_by(seen ${ARGN})
    set(view ${CMAKE_BINARY_DIR}/views/${target})
    tarnwick_view(${view} ${seen})
    target_include_directories(${target} PRIVATE ${view} ${CMAKE_BINARY_DIR}/generated)
endfunction()
