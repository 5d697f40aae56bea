# Bullet physics (rigid bodies, collision queries). Found through pkg-config: the CMake package
# file that Debian 12 ships with libbullet-dev points at files that are not installed.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(engine PUBLIC PkgConfig::BULLET)
