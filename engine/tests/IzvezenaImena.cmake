# Checks that the shared engine library defines exactly the interface's
# names in its dynamic symbol table: nothing missing, nothing internal.
#   cmake -DNM=<nm> -DBIBLIOTEKA=<libMorvikDll.so> -P IzvezenaImena.cmake
set(ocekivano
  InitMorvik PostaviSjeme ZaboraviRunove
  PostaviBrB PostaviBrMut PostaviBrVrsta PostaviDimG PostaviImeDat PostaviImeIzlaz
  PostaviIspForm PostaviKako PostaviM PostaviMaxGen PostaviNext PostaviNisp
  PostaviRbrFje PostaviReprezent PostaviTocke PostaviVPop
  VratiBrB VratiBrMut VratiBrToc VratiBrVrsta VratiDG VratiDim VratiMorvikIspis
  VratiGG VratiImeDat VratiIspForm VratiKako VratiM VratiMax VratiMaxGen VratiMaxV
  VratiNext VratiNisp VratiRbrFje VratiRbrGen VratiReprezent VratiTocke VratiVPop
  VratiNajbolji ModelVrijednost VratiKraj ImeZadnjegZapisa
  VratiNapretke VratiUzorke PostaviPauzu VratiPauzu SpremiStanje UcitajStanje NastaviVrstu
  PostaviKontrolnuTocku VratiGreskuKontrolneTocke VratiImeIzlaz VratiDuljinuIzvjestaja
  ucitaj_parametre ProvjeriParametre ProvjeriVrijednosti vrsta)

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

set(nedostaje ${ocekivano})
list(REMOVE_ITEM nedostaje ${imena})
set(visak ${imena})
list(REMOVE_ITEM visak ${ocekivano})
if(nedostaje OR visak)
  message(FATAL_ERROR "exported names differ from the interface\n  missing: ${nedostaje}\n  extra: ${visak}")
endif()
list(LENGTH imena n)
message(STATUS "${n} names exported, as expected")
