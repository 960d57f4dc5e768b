cmake_minimum_required(VERSION 3.21)
# The engine's interface as its files state it, for the checks of the export
# lists: the names MorvikDll.h declares, and the ordinals MorvikDll.def gives.

# The names of MorvikDll.h's MORVIK_API declarations, in their order.
function(morvik_imena_zaglavlja zaglavlje izlaz)
  file(READ "${zaglavlje}" tekst)
  # A declaration begins its line; the macro's own #define does not.
  string(REGEX MATCHALL "\nMORVIK_API[^(;#]*[ *][A-Za-z_][A-Za-z0-9_]*\\(" deklaracije "${tekst}")
  set(imena)
  foreach(d IN LISTS deklaracije)
    string(REGEX REPLACE ".*[ *]([A-Za-z_][A-Za-z0-9_]*)\\($" "\\1" ime "${d}")
    list(APPEND imena "${ime}")
  endforeach()
  if(NOT imena)
    message(FATAL_ERROR "no MORVIK_API declarations in ${zaglavlje}")
  endif()
  set(${izlaz} "${imena}" PARENT_SCOPE)
endfunction()

# "ordinal name" for each export of MorvikDll.def.
function(morvik_redni_brojevi def izlaz)
  file(STRINGS "${def}" redci)
  set(izvozi)
  foreach(redak IN LISTS redci)
    if(redak MATCHES "^[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+@([0-9]+)[ \t]*$")
      list(APPEND izvozi "${CMAKE_MATCH_2} ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${izlaz} "${izvozi}" PARENT_SCOPE)
endfunction()

# Fails naming what one list has that the other lacks.
function(morvik_iste_liste opis ocekivano dobiveno)
  set(nedostaje ${ocekivano})
  if(dobiveno)
    list(REMOVE_ITEM nedostaje ${dobiveno})
  endif()
  set(visak ${dobiveno})
  if(ocekivano)
    list(REMOVE_ITEM visak ${ocekivano})
  endif()
  if(nedostaje OR visak)
    string(REPLACE ";" "\n    " nedostaje "${nedostaje}")
    string(REPLACE ";" "\n    " visak "${visak}")
    message(FATAL_ERROR "${opis}\n  missing:\n    ${nedostaje}\n  extra:\n    ${visak}")
  endif()
endfunction()
