# The game's pictures and character atlases, rendered from art/ into the build's
# asset folder on every build (art/build.py renders only what changed).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
cmake_host_system_information(RESULT HM_ART_JOBS QUERY NUMBER_OF_LOGICAL_CORES)
add_custom_target(art ALL
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/art/build.py ${HM_BUILD_ASSETS} --jobs ${HM_ART_JOBS}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Rendering pictures from art/"
  USES_TERMINAL)
