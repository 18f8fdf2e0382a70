# `cmake --install`: the program, its desktop entry and icons, its software-centre entry, the
# scenario MIME type, the man page, the examples, the copyright file and the changelog. The
# user guide is compiled into the program (src/app/CMakeLists.txt).
include(GNUInstallDirs)
install(TARGETS orbyx RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/linux/orbyx.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/linux/io.github.orbyx.Orbyx.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/linux/orbyx-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME orbyx.xml)

# The man page and the changelog are installed gzipped, as Debian keeps them: at the highest
# compression and without a time stamp, so that the same sources give the same bytes.
find_program(ORBYX_GZIP gzip REQUIRED)
mark_as_advanced(ORBYX_GZIP)
set(orbyx_gzipped)
foreach(source orbyx.1 changelog)
  set(gzipped ${CMAKE_BINARY_DIR}/gzipped/${source}.gz)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/gzipped
    COMMAND ${ORBYX_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/resources/linux/${source} > ${gzipped}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/linux/${source})
  list(APPEND orbyx_gzipped ${gzipped})
endforeach()
add_custom_target(orbyx_gzipped_docs ALL DEPENDS ${orbyx_gzipped})
install(FILES ${CMAKE_BINARY_DIR}/gzipped/orbyx.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/gzipped/changelog.gz resources/linux/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orbyx)

# The examples, where the Open dialog starts when no file is current.
set(ORBYX_EXAMPLES_DIR ${CMAKE_INSTALL_DATADIR}/orbyx/examples)
install(DIRECTORY examples/ DESTINATION ${ORBYX_EXAMPLES_DIR} FILES_MATCHING PATTERN "*.orx")
file(RELATIVE_PATH examples_from_program ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${ORBYX_EXAMPLES_DIR})
target_compile_definitions(orbyx_app PRIVATE ORBYX_EXAMPLES_FROM_PROGRAM="${examples_from_program}"
                           ORBYX_SOURCE_EXAMPLES="${PROJECT_SOURCE_DIR}/examples")
if(ORBYX_ICON_THEME_DIR)
  install(DIRECTORY ${ORBYX_ICON_THEME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()
