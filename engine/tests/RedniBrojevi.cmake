# Checks MorvikDll.dll's export table against the table below: every export
# by name at its ordinal, nothing missing, nothing else (in particular
# nothing at 40 and 41); and that the DLL imports from KERNEL32 and msvcrt
# alone, so that it needs nothing of the compiler's at run time.
#   cmake -DOBJDUMP=<x86_64-w64-mingw32-objdump> -DDLL=<MorvikDll.dll> -P RedniBrojevi.cmake
set(ocekivano
  "1 InitMorvik"
  "2 PostaviBrB"
  "3 PostaviBrMut"
  "4 PostaviBrVrsta"
  "5 PostaviDimG"
  "6 PostaviImeDat"
  "7 PostaviImeIzlaz"
  "8 PostaviIspForm"
  "9 PostaviKako"
  "10 PostaviM"
  "11 PostaviMaxGen"
  "12 PostaviNext"
  "13 PostaviNisp"
  "14 PostaviRbrFje"
  "15 PostaviReprezent"
  "16 PostaviTocke"
  "17 PostaviVPop"
  "18 VratiBrB"
  "19 VratiBrMut"
  "20 VratiBrToc"
  "21 VratiBrVrsta"
  "22 VratiDG"
  "23 VratiDim"
  "24 VratiMorvikIspis"
  "25 VratiGG"
  "26 VratiImeDat"
  "27 VratiIspForm"
  "28 VratiKako"
  "29 VratiM"
  "30 VratiMax"
  "31 VratiMaxGen"
  "32 VratiMaxV"
  "33 VratiNext"
  "34 VratiNisp"
  "35 VratiRbrFje"
  "36 VratiRbrGen"
  "37 VratiReprezent"
  "38 VratiTocke"
  "39 VratiVPop"
  "42 ucitaj_parametre"
  "43 vrsta"
  "44 PostaviSjeme"
  "45 VratiNajbolji"
  "46 ModelVrijednost"
  "47 ProvjeriParametre"
  "48 VratiKraj"
  "49 ImeZadnjegZapisa"
  "50 VratiNapretke"
  "51 VratiUzorke"
  "52 PostaviPauzu"
  "53 VratiPauzu"
  "54 SpremiStanje"
  "55 VratiImeIzlaz"
  "56 VratiDuljinuIzvjestaja"
  "57 UcitajStanje"
  "58 NastaviVrstu"
  "59 PostaviKontrolnuTocku"
  "60 VratiGreskuKontrolneTocke"
  "61 ProvjeriVrijednosti")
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

set(nedostaje ${ocekivano})
list(REMOVE_ITEM nedostaje ${izvoz})
set(visak ${izvoz})
list(REMOVE_ITEM visak ${ocekivano})
if(nedostaje OR visak)
  string(REPLACE ";" "\n    " nedostaje "${nedostaje}")
  string(REPLACE ";" "\n    " visak "${visak}")
  message(FATAL_ERROR "exports differ from the table (ordinal name)\n  missing:\n    ${nedostaje}\n  extra:\n    ${visak}")
endif()

list(SORT uvoz)
if(NOT uvoz STREQUAL ocekivaniUvoz)
  message(FATAL_ERROR "${DLL} imports from ${uvoz}; expected ${ocekivaniUvoz} alone")
endif()
list(LENGTH izvoz n)
message(STATUS "${n} exports at their ordinals; imports from ${uvoz}")
