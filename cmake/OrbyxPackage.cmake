# `cpack` in a build tree: a Debian package of what `cmake --install` installs, under /usr.
# The desktop, MIME and icon caches are refreshed by the triggers of the packages that own
# them, so the package carries no maintainer scripts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbyx)
set(CPACK_PACKAGE_VENDOR "Orbyx developers")
set(CPACK_PACKAGE_CONTACT "Orbyx developers <maintainers@users.noreply.c-seed-6f288e6d.example>")
# Each line of the long description stays under 80 columns, as Debian wants it.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Orbyx builds systems of stars and planets with the mouse (circular,\n"
       "elliptic and binary orbits, random rings) or loads them from scenario\n"
       "files, and shows them evolving under their mutual gravity as lit spheres\n"
       "in an animated OpenGL 3D view, with a top-down view for placing bodies\n"
       "and picking the reference frame. A headless mode runs a scenario without\n"
       "windows and records its frames as CSV.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The program is packaged stripped (its debug information stays in the build tree).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The dependencies are read from the libraries the program links; without dpkg-shlibdeps
# (package dpkg-dev) they are the Debian 12 packages of those libraries.
find_program(ORBYX_DPKG_SHLIBDEPS dpkg-shlibdeps)
mark_as_advanced(ORBYX_DPKG_SHLIBDEPS)
if(ORBYX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libgcc-s1, libstdc++6, libqt6core6, libqt6gui6, libqt6widgets6, libqt6opengl6, libopengl0, libglu1-mesa")
endif()
include(CPack)
