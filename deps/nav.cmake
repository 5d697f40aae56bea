# Navigation meshes and walking agents: Recast (building), Detour (queries), DetourCrowd (agents).
# librecast-dev ships no CMake or pkg-config file, so the headers and libraries are found by name.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
# Only the navigation sources include these headers; the engine's own headers hide them.
target_include_directories(engine SYSTEM PRIVATE ${RECAST_INCLUDE_DIR})
target_link_libraries(engine PUBLIC ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
