# Desktop backend: SDL2 (window, input, audio), OpenGL 3.3 core through libepoxy (which works
# with both GLX and EGL, so the offscreen driver needs no X), FreeType for the glyph atlas and
# stb (Debian builds the implementations into libstb) for PNG reading and writing.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(engine PUBLIC PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::FREETYPE PkgConfig::STB)

# The render benchmark loads the game's scenes from the source tree (bench targets exist only
# once the top level has defined them, hence the deferred call).
function(motel_render_bench_paths)
  if(TARGET render_bench)
    target_compile_definitions(render_bench PRIVATE MOTEL_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
  endif()
endfunction()
cmake_language(DEFER CALL motel_render_bench_paths)
