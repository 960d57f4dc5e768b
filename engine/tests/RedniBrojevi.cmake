# Checks MorvikDll.dll's export table against MorvikDll.def (which
# IzvozniPopisi.cmake checks against the header): every export by name at
# its ordinal, nothing missing, nothing else (in particular nothing at 40
# and 41); and that the DLL imports from KERNEL32 and msvcrt alone, so that
# it needs nothing of the compiler's at run time.
#   cmake -DOBJDUMP=<x86_64-w64-mingw32-objdump> -DDLL=<MorvikDll.dll> -DDEF=<MorvikDll.def> -P RedniBrojevi.cmake
include(${CMAKE_CURRENT_LIST_DIR}/Sucelje.cmake)
morvik_redni_brojevi("${DEF}" ocekivano)
set(ocekivaniUvoz KERNEL32.dll msvcrt.dll)

execute_process(COMMAND "${OBJDUMP}" -p "${DLL}"
  OUTPUT_VARIABLE izlaz ERROR_VARIABLE greska RESULT_VARIABLE rezultat)
if(NOT rezultat EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} failed on ${DLL}: ${greska}")
endif()
string(REPLACE "\n" ";" redci "${izlaz}")

# The name table lists "[index] name", where the index is the ordinal less
# the table's ordinal base.
set(baza "")
set(uTablici OFF)
set(izvoz)
set(uvoz)
foreach(redak IN LISTS redci)
  if(redak MATCHES "Ordinal Base ([0-9]+)")
    set(baza "${CMAKE_MATCH_1}")
  elseif(redak MATCHES "^\\[Ordinal/Name Pointer\\] Table")
    set(uTablici ON)
  elseif(uTablici AND redak MATCHES "^[ \t]*\\[ *([0-9]+)\\] ([^ \t]+)$")
    math(EXPR redni "${CMAKE_MATCH_1} + ${baza}")
    list(APPEND izvoz "${redni} ${CMAKE_MATCH_2}")
  elseif(uTablici)
    set(uTablici OFF)
  endif()
  if(redak MATCHES "DLL Name: (.+)$")
    list(APPEND uvoz "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(baza STREQUAL "")
  message(FATAL_ERROR "no export table in ${DLL}")
endif()

morvik_iste_liste("exports differ from ${DEF} (ordinal name)" "${ocekivano}" "${izvoz}")

list(SORT uvoz)
if(NOT uvoz STREQUAL ocekivaniUvoz)
  message(FATAL_ERROR "${DLL} imports from ${uvoz}; expected ${ocekivaniUvoz} alone")
endif()
list(LENGTH izvoz n)
message(STATUS "${n} exports at their ordinals; imports from ${uvoz}")
