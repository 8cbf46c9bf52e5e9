# The game's sounds, made from the recipes in sound/ into the build's asset
# folder: spoken lines (espeak-ng), effects (sox), tunes (abc2midi, fluidsynth)
# and all of them written as MP3 (lame). build.py makes again only the sounds
# whose recipe changed or whose file is missing, several at a time.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(HM_SOUND_JOBS 6 CACHE STRING "Sounds made at the same time")
set(HM_SOUND_STATE ${CMAKE_BINARY_DIR}/sound)

file(GLOB HM_SOUND_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/sound/*.py ${CMAKE_SOURCE_DIR}/sound/tunes/*.abc)
# The game's code is read for the sound names it uses: a name with no recipe
# fails the build.
file(GLOB_RECURSE HM_SOUND_CODE CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/Classes/*.cpp ${CMAKE_SOURCE_DIR}/Classes/*.h
  ${CMAKE_SOURCE_DIR}/platform/*.cpp ${CMAKE_SOURCE_DIR}/platform/*.h
  ${CMAKE_SOURCE_DIR}/extensions/*.cpp ${CMAKE_SOURCE_DIR}/extensions/*.h)

# Every file the table makes is an output, so a deleted sound is made again.
execute_process(COMMAND ${Python3_EXECUTABLE} -c
    "import sys; sys.path.insert(0, sys.argv[1]); import sounds; print(';'.join(sorted(sounds.table())))"
    ${CMAKE_SOURCE_DIR}/sound
  OUTPUT_VARIABLE HM_SOUND_NAMES OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE HM_SOUND_LIST_RC)
if(NOT HM_SOUND_LIST_RC EQUAL 0)
  message(FATAL_ERROR "sound/sounds.py does not load")
endif()
set(HM_SOUND_FILES)
foreach(name IN LISTS HM_SOUND_NAMES)
  list(APPEND HM_SOUND_FILES ${HM_BUILD_ASSETS}/${name})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sound/sounds.py)

add_custom_command(
  OUTPUT ${HM_SOUND_STATE}/manifest.tsv ${HM_SOUND_FILES}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/sound/build.py
          --out ${HM_BUILD_ASSETS} --state ${HM_SOUND_STATE}
          --jobs ${HM_SOUND_JOBS} --source ${CMAKE_SOURCE_DIR}
  DEPENDS ${HM_SOUND_SOURCES} ${HM_SOUND_CODE}
  COMMENT "Making the sounds"
  VERBATIM)
add_custom_target(sounds ALL DEPENDS ${HM_SOUND_STATE}/manifest.tsv)
