# `cmake --install`: the program, its desktop entry and icons, its software-centre entry, the
# scenario MIME type and the man page.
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
