# `cmake --build build --target package` makes the Debian package build/brackenfell_<version>_amd64.deb of what
# `cmake --install` puts in place: the game, its baked content, a desktop entry and an icon.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brackenfell)
set(CPACK_PACKAGE_CONTACT "The Brackenfell developers <developers@brackenfell.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Portrait lane-battle strategy game")
# Debian shows the long description as it stands, so its lines are kept short.
set(CPACK_PACKAGE_DESCRIPTION "Two fortresses, troops that march on their own, and one choice in three at
every level-up; heroes, skills, a campaign of ten chapters, dungeons and a
weekly raid. It needs no network, account or graphics card.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no linker sees: the EGL library and the software renderer that SDL opens at run time, so that the game runs
# without a graphics card, and the fonts that the baked content links to. The game draws through EGL alone, on X11 as
# on Wayland, so GLX's libgl1 is none of its.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libgl1-mesa-dri, fonts-dosis, fonts-noto-cjk, fonts-noto-core")
# Every build carries the project's version, which stays the same over many commits, so the package's version adds the
# time of the commit it was built from: a package of a later commit then upgrades an installed one, where apt had kept
# the installed game as the newest of the same version. cpack reads the commit as it makes the package, so a build
# folder configured before the last pull still names the commit that it packs.
set(CPACK_BRACKENFELL_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageVersion.cmake)
include(CPack)
