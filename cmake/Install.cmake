# What `cmake --install` places, as the desktop expects it below the prefix: the four
# programs, the README that Help > Instructions opens, the icon in the theme's sizes, a
# desktop entry for the assistant and one for the table, the AppStream metainfo and a man page
# per program; and the Debian package CPack makes of it (scripts/package.sh).
# The destinations are fixed rather than GNUInstallDirs' because the assistant finds its README
# by the same relative path from bin/ (app/MenuCommands.cpp).
install(TARGETS tarnwick tarnwick-cli tarnwick-table tarnwick-wizard RUNTIME DESTINATION bin)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/tarnwick)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tarnwick.desktop
    ${CMAKE_SOURCE_DIR}/packaging/tarnwick-table.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.tarnwick.tarnwick.metainfo.xml
    DESTINATION share/metainfo)

# The metainfo lists the releases by hand, each with its date; the current version must be
# among them.
file(READ ${CMAKE_SOURCE_DIR}/packaging/org.tarnwick.tarnwick.metainfo.xml TARNWICK_METAINFO)
string(FIND "${TARNWICK_METAINFO}" "<release version=\"${PROJECT_VERSION}\"" release_at)
if(release_at EQUAL -1)
    message(FATAL_ERROR "packaging/org.tarnwick.tarnwick.metainfo.xml has no <release> for "
        "version ${PROJECT_VERSION}")
endif()

# The icon, drawn from the 32 x 32 picture the assistant's window shows.
set(TARNWICK_ICON_SIZES 16 24 32 48 64 128 256)
set(icon_folder ${CMAKE_BINARY_DIR}/icons)
set(icon_files)
foreach(size IN LISTS TARNWICK_ICON_SIZES)
    list(APPEND icon_files ${icon_folder}/${size}x${size}/apps/tarnwick.png)
endforeach()
set(icon_source ${CMAKE_SOURCE_DIR}/resources/bitmaps/128.bmp)
add_custom_command(OUTPUT ${icon_files}
    COMMAND tarnwick-icons ${icon_source} ${icon_folder} ${TARNWICK_ICON_SIZES}
    DEPENDS tarnwick-icons ${icon_source}
    COMMENT "Drawing the icon in the theme's sizes"
    VERBATIM)
add_custom_target(tarnwick-icon-files ALL DEPENDS ${icon_files})
install(DIRECTORY ${icon_folder}/ DESTINATION share/icons/hicolor)

# A man page per program from its --help and --version (help2man). The programs print both
# without a display, the offscreen platform only guards against a Qt that looks for one.
find_program(TARNWICK_HELP2MAN help2man)
if(TARNWICK_HELP2MAN)
    set(man_names
        "tarnwick=Golf Solitaire assistant: shows the best play and plays it on request"
        "tarnwick-cli=headless tools of the Tarnwick Golf Solitaire assistant"
        "tarnwick-table=Golf Solitaire practice table in a window or a web page"
        "tarnwick-wizard=teaches the Tarnwick assistant a game's look from the screen")
    set(man_files)
    foreach(entry IN LISTS man_names)
        string(REPLACE "=" ";" entry "${entry}")
        list(GET entry 0 program)
        list(GET entry 1 summary)
        # Compressed, as Debian keeps its man pages; -n leaves the time out of the file.
        set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
        add_custom_command(OUTPUT ${page}.gz
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
            COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${TARNWICK_HELP2MAN}
                    --no-info --no-discard-stderr --name=${summary} --output=${page}
                    $<TARGET_FILE:${program}>
            COMMAND gzip -9nf ${page}
            DEPENDS ${program}
            COMMENT "Writing the man page of ${program}"
            VERBATIM)
        list(APPEND man_files ${page}.gz)
    endforeach()
    add_custom_target(tarnwick-man-pages ALL DEPENDS ${man_files})
    install(FILES ${man_files} DESTINATION share/man/man1)
else()
    message(STATUS "help2man not found: no man pages (scripts/setup.sh installs it)")
endif()

# The Debian package, tarnwick_<version>_<arch>.deb, its library dependencies found by
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Assistant for Golf Solitaire played in a web browser")
# Lines of the control file's long description, each under 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Tarnwick finds the Golf Solitaire game's window, reads the position from"
    "the screen's pixels, searches ahead for the best play and shows it as a"
    "hint; on request it plays by itself. With a practice table and a"
    "command-line tool.")
set(CPACK_PACKAGE_CONTACT "Tarnwick maintainers <maintainers@tarnwick.example>"
    CACHE STRING "The Debian package's maintainer")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
