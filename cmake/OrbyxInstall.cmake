# `cmake --install`: the program, its desktop entry and icons, its software-centre entry, the
# scenario MIME type, the man page and the user guide.
include(GNUInstallDirs)
install(TARGETS orbyx RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/linux/orbyx.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/linux/io.github.orbyx.Orbyx.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/linux/orbyx-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME orbyx.xml)
install(FILES resources/linux/orbyx.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(ORBYX_ICON_THEME_DIR)
  install(DIRECTORY ${ORBYX_ICON_THEME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

# The user guide with its pictures. The program finds it relative to its own folder, and in the
# source tree when it runs from its build tree.
set(ORBYX_GUIDE_DIR ${CMAKE_INSTALL_DATADIR}/doc/orbyx)
install(FILES docs/guide.md DESTINATION ${ORBYX_GUIDE_DIR})
install(DIRECTORY docs/images DESTINATION ${ORBYX_GUIDE_DIR})
file(RELATIVE_PATH guide_from_program ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/doc/orbyx/guide.md)
target_compile_definitions(orbyx_app PRIVATE ORBYX_GUIDE_FROM_PROGRAM="${guide_from_program}"
                           ORBYX_SOURCE_GUIDE="${PROJECT_SOURCE_DIR}/docs/guide.md")
