# A run of a fuzz target: CILJ for SEKUNDE seconds with the seed SJEME, from
# the seed corpus KORPUS, which it never writes (what it finds goes to a
# fresh MAPA/korpus); an input that fails is kept in MAPA.
file(REMOVE_RECURSE ${MAPA})
file(MAKE_DIRECTORY ${MAPA}/korpus)
execute_process(
  COMMAND ${CILJ} -seed=${SJEME} -max_total_time=${SEKUNDE} -timeout=20 -print_final_stats=1
          -artifact_prefix=${MAPA}/ ${MAPA}/korpus ${KORPUS}
  RESULT_VARIABLE rezultat)
if(NOT rezultat EQUAL 0)
  message(FATAL_ERROR "${CILJ} found a failing input (kept in ${MAPA})")
endif()
