# Text shaping: FriBidi for bidi order and Arabic joining, HarfBuzz for glyphs.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
target_link_libraries(engine PUBLIC PkgConfig::FRIBIDI PkgConfig::HARFBUZZ)
