# A fuzz target: its checks replayed over the seed corpus in every build
# (under the sanitizers in theirs), and where clang is found, outside the
# sanitizer builds, a libFuzzer program that ctest runs for a short while
# from the seeds; longer, by hand:
#   build/FOLDER/NAME -max_total_time=600 build/FOLDER/NAME_korpus SEEDS
#
# morvik_fuzz(NAME
#   TARGET file.cpp       its LLVMFuzzerTestOneInput
#   SEEDS folder          the seed corpus
#   LIBRARIES target...   what the replay links
#   SOURCES file.cpp...   what clang compiles with the target, instrumented
#   HEADERS file.h...     what those include, for a rebuild when they change
#   [LINK target...])     shared libraries the libFuzzer program links as built
find_program(MORVIK_CLANGXX NAMES clang++ clang++-14)

function(morvik_fuzz ime)
  cmake_parse_arguments(F "" "TARGET;SEEDS" "LIBRARIES;SOURCES;HEADERS;LINK" ${ARGN})
  add_executable(${ime}_ponovi ${PROJECT_SOURCE_DIR}/engine/tests/fuzz/ponovi.cpp ${F_TARGET})
  target_link_libraries(${ime}_ponovi PRIVATE ${F_LIBRARIES})
  add_test(NAME ${ime}_seeds COMMAND ${ime}_ponovi ${F_SEEDS})
  if(NOT MORVIK_CLANGXX OR MORVIK_SANITIZE OR MORVIK_TSAN)
    message(STATUS "clang++ not found (scripts/deps.sh installs it) or a sanitizer build: no libFuzzer run of ${ime}")
    return()
  endif()
  set(program ${CMAKE_CURRENT_BINARY_DIR}/${ime})
  set(veze)
  foreach(b ${F_LINK})
    list(APPEND veze $<TARGET_FILE:${b}> -Wl,-rpath,$<TARGET_FILE_DIR:${b}>)
  endforeach()
  add_custom_command(
    OUTPUT ${program}
    COMMAND ${MORVIK_CLANGXX} -std=c++20 -O1 -g -ffp-contract=off -fno-fast-math
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${PROJECT_SOURCE_DIR} ${F_SOURCES} ${F_TARGET} ${veze} -o ${program}
    DEPENDS ${F_SOURCES} ${F_TARGET} ${F_HEADERS} ${F_LINK}
    COMMENT "Building the fuzz target ${ime} with libFuzzer")
  add_custom_target(${ime} ALL DEPENDS ${program})
  # What a run finds goes to a folder of the build's; the seeds stay as they are.
  set(korpus ${program}_korpus)
  file(MAKE_DIRECTORY ${korpus})
  add_test(NAME ${ime}
    COMMAND ${program} -max_total_time=5 -timeout=10 -print_final_stats=1 ${korpus} ${F_SEEDS})
endfunction()
