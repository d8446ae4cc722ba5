# Gives a Windows executable the project's manifest (physical pixels, UTF-8 strings, the
# user's own rights). Elsewhere it does nothing.
function(tarnwick_windows_program target)
    if(WIN32)
        target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/packaging/windows/Program.rc)
    endif()
endfunction()
