# Web requests: libcurl for the engine. The tests serve with cpp-httplib, which Debian ships as
# a compiled library: only motel_tests links it, once that target exists (defined after deps/).
find_package(CURL REQUIRED)
target_link_libraries(engine PUBLIC CURL::libcurl)
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
cmake_language(DEFER CALL target_link_libraries motel_tests PRIVATE PkgConfig::HTTPLIB)
