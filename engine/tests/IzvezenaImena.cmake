# Checks that the shared engine library defines exactly the names that
# MorvikDll.h declares in its dynamic symbol table: nothing missing,
# nothing internal.
#   cmake -DNM=<nm> -DBIBLIOTEKA=<libMorvikDll.so> -DZAGLAVLJE=<MorvikDll.h> -P IzvezenaImena.cmake
include(${CMAKE_CURRENT_LIST_DIR}/Sucelje.cmake)
morvik_imena_zaglavlja("${ZAGLAVLJE}" ocekivano)

execute_process(COMMAND "${NM}" -D --defined-only "${BIBLIOTEKA}"
  OUTPUT_VARIABLE izlaz ERROR_VARIABLE greska RESULT_VARIABLE rezultat)
if(NOT rezultat EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${BIBLIOTEKA}: ${greska}")
endif()

set(imena)
string(REPLACE "\n" ";" redci "${izlaz}")
foreach(redak IN LISTS redci)
  # "<address> <kind> <name>[@version]"
  if(redak MATCHES "^[0-9a-fA-F]* *[A-Za-z] ([^@ ]+)")
    list(APPEND imena "${CMAKE_MATCH_1}")
  endif()
endforeach()

morvik_iste_liste("exported names differ from the interface" "${ocekivano}" "${imena}")
list(LENGTH imena n)
message(STATUS "${n} names exported, as expected")
