# The Debian package: `cpack -G DEB` in a build folder (tools/package.sh does it and checks it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cake-maker-kids)
set(CPACK_PACKAGE_VENDOR "Sweet Kitchen")
set(CPACK_PACKAGE_CONTACT "Sweet Kitchen <support@sweetkitchen.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cake-making game for young children")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://apps.sweetkitchen.example/cake-maker/")
# The synopsis is the summary above; these are the lines below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The child picks a round, square or star cake and makes it step by step:
crush the biscuits, slice the butter, mix, bake with a timer, decorate with
colour layers, toppings and cream, and eat it bite by bite. A fruit-catching
mini game ends the round. Every step shows what to touch next, so no reading
is needed.

The game is free and shows advertisements; some toppings open after a video
ad.")
# Runtime dependencies from the libraries the binary really links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game finds its font through fontconfig and draws with the SVG and PNG loaders. libcurl
# and SDL2_mixer are opened at run time, not linked, so the shared-library scan cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core | fonts-comic-neue, libcurl4, libsdl2-mixer-2.0-0")
# The packaged binary is stripped; its debug information stays in the build folder
# (app/cake_game.debug, made when the game is linked).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
