# Translations. `update_translations` (lupdate, Debian package qt6-l10n-tools) gathers every
# text of src/ into translations/orbyx.ts, the template a translator copies to orbyx_<lang>.ts:
# tr() and QCoreApplication::translate in the Qt code, ORBYX_TRANSLATABLE in the Qt-free code.
# Every translations/orbyx_<lang>.ts is compiled with lrelease and installed, where the program
# looks for orbyx_<language>.qm of the user's locale.
include(GNUInstallDirs)
find_program(ORBYX_LUPDATE NAMES lupdate-qt6 lupdate HINTS /usr/lib/qt6/bin)
find_program(ORBYX_LRELEASE NAMES lrelease-qt6 lrelease HINTS /usr/lib/qt6/bin)
mark_as_advanced(ORBYX_LUPDATE ORBYX_LRELEASE)

if(ORBYX_LUPDATE)
  add_custom_target(update_translations
    COMMAND ${ORBYX_LUPDATE} -silent -no-obsolete -locations relative
            -tr-function-alias QT_TRANSLATE_NOOP+=ORBYX_TRANSLATABLE
            src -ts translations/orbyx.ts
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Gathering the texts of src/ into translations/orbyx.ts"
    VERBATIM)
endif()

set(ORBYX_TRANSLATIONS_DIR ${CMAKE_INSTALL_DATADIR}/orbyx/translations)
file(GLOB orbyx_translation_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/orbyx_*.ts)
if(ORBYX_LRELEASE AND orbyx_translation_sources)
  set(orbyx_compiled_translations)
  foreach(source IN LISTS orbyx_translation_sources)
    get_filename_component(name ${source} NAME_WE)
    set(compiled ${CMAKE_BINARY_DIR}/translations/${name}.qm)
    add_custom_command(OUTPUT ${compiled}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/translations
      COMMAND ${ORBYX_LRELEASE} -silent ${source} -qm ${compiled}
      DEPENDS ${source} VERBATIM)
    list(APPEND orbyx_compiled_translations ${compiled})
  endforeach()
  add_custom_target(orbyx_translations ALL DEPENDS ${orbyx_compiled_translations})
  install(FILES ${orbyx_compiled_translations} DESTINATION ${ORBYX_TRANSLATIONS_DIR})
endif()

# Compiles one .ts file into a .qm file at output as part of target (used by the tests).
function(orbyx_compile_translation target source output)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                     COMMAND ${ORBYX_LRELEASE} -silent ${source} -qm ${output}
                     DEPENDS ${source} VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()

file(RELATIVE_PATH translations_from_program ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${ORBYX_TRANSLATIONS_DIR})
target_compile_definitions(orbyx_ui PRIVATE
                           ORBYX_TRANSLATIONS_FROM_PROGRAM="${translations_from_program}")
