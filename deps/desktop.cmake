# Desktop backend: SDL2 (window, input, audio), OpenGL 3.3 core through libepoxy (which works
# with both GLX and EGL, so the offscreen driver needs no X), FreeType for the glyph atlas and
# stb (Debian builds the implementations into libstb) for PNG reading and writing.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Xlib only for an error handler on the x11 driver: Xlib's default one ends the process.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(engine PUBLIC PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::FREETYPE PkgConfig::STB PkgConfig::X11)
