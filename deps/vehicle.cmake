# The vehicle layer builds on Bullet's raycast vehicle, which the physics area links already.
# Its benchmark loads the game's truck templates and scenes from the source tree (bench targets
# exist only once the top level has defined them, hence the deferred call).
function(motel_vehicle_bench_paths)
  if(TARGET vehicle_bench)
    target_compile_definitions(vehicle_bench PRIVATE MOTEL_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
  endif()
endfunction()
cmake_language(DEFER CALL motel_vehicle_bench_paths)
