# The fuzz targets in the ordinary build: each with a main that runs it once on every file
# given, as CTest cases over its seed corpus (gathered from the sample disc by fuzz/seeds.py)
# and every input under fuzz/regressions/<target>/.
include(${CMAKE_SOURCE_DIR}/fuzz/Targets.cmake)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(OMBRIX_FUZZ_SEEDS ${CMAKE_BINARY_DIR}/fuzz-seeds)
add_test(NAME fuzz_seeds
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/fuzz/seeds.py
          --disc ${CMAKE_BINARY_DIR}/sample-disc --out ${OMBRIX_FUZZ_SEEDS})
set_tests_properties(fuzz_seeds PROPERTIES FIXTURES_SETUP fuzz_seeds)
foreach(target ${OMBRIX_FUZZ_TARGETS})
  ombrix_fuzz_executable(replay_${target} ${target} ${CMAKE_SOURCE_DIR}/fuzz/ReplayMain.cpp)
  file(GLOB regressions CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/regressions/${target}/*)
  add_test(NAME fuzz_replay_${target}
    COMMAND replay_${target} ${OMBRIX_FUZZ_SEEDS}/${target} ${regressions})
  set_tests_properties(fuzz_replay_${target} PROPERTIES
    FIXTURES_REQUIRED fuzz_seeds ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()
