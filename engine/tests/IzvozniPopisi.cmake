# Checks that the two export lists offer the interface MorvikDll.h declares,
# no more and no less, so that the platforms cannot drift apart: every
# declared name has one ordinal in MorvikDll.def (none at 40 and 41, none
# twice) and is global in the version script MorvikDll.map, and neither
# list names anything the header does not declare.
#   cmake -DZAGLAVLJE=<MorvikDll.h> -DDEF=<MorvikDll.def> -DMAPA=<MorvikDll.map> -P IzvozniPopisi.cmake
include(${CMAKE_CURRENT_LIST_DIR}/Sucelje.cmake)

morvik_imena_zaglavlja("${ZAGLAVLJE}" imena)

morvik_redni_brojevi("${DEF}" izvozi)
set(imenaDef)
set(redni)
foreach(izvoz IN LISTS izvozi)
  string(REPLACE " " ";" dijelovi "${izvoz}")
  list(GET dijelovi 0 broj)
  list(GET dijelovi 1 ime)
  list(APPEND imenaDef "${ime}")
  if(broj IN_LIST redni)
    message(FATAL_ERROR "${DEF}: ordinal ${broj} given twice")
  endif()
  if(broj EQUAL 40 OR broj EQUAL 41)
    message(FATAL_ERROR "${DEF}: ${ime} at ordinal ${broj}, which carries no function of the interface")
  endif()
  list(APPEND redni "${broj}")
endforeach()
morvik_iste_liste("${DEF} does not list the functions of ${ZAGLAVLJE}" "${imena}" "${imenaDef}")

# The version script: the names and patterns of its global part.
file(READ "${MAPA}" mapa)
if(NOT mapa MATCHES "global:([^}]*)local:")
  message(FATAL_ERROR "${MAPA}: no global part before its local one")
endif()
string(REGEX MATCHALL "[A-Za-z_*][A-Za-z0-9_*]*" uzorci "${CMAKE_MATCH_1}")
set(imenaMape)
foreach(uzorak IN LISTS uzorci)
  string(REPLACE "*" ".*" izraz "^${uzorak}$")
  set(pogodjena)
  foreach(ime IN LISTS imena)
    if(ime MATCHES "${izraz}")
      list(APPEND pogodjena "${ime}")
    endif()
  endforeach()
  if(NOT pogodjena)
    message(FATAL_ERROR "${MAPA}: '${uzorak}' names no function of ${ZAGLAVLJE}")
  endif()
  list(APPEND imenaMape ${pogodjena})
endforeach()
list(REMOVE_DUPLICATES imenaMape)
morvik_iste_liste("${MAPA} does not export the functions of ${ZAGLAVLJE}" "${imena}" "${imenaMape}")

list(LENGTH imena n)
message(STATUS "${n} functions declared, each at its ordinal and in the version script")
