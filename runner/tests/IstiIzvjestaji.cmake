# Runs the same parameter files from the same seeds with the Linux build
# (morvik-run) and with the Windows build (morvik-win under wine) and
# requires byte-identical reports and latest-record files.
#   cmake -DLINUX_RUN=<morvik-run> -DWINDOWS_RUN=<morvik-win.exe> -DWINE=<wine> -DMAPA=<work folder>
#         (-DPRIMJERI=<examples folder> | -DFUNKCIJA=<RbrFje>) -P IstiIzvjestaji.cmake
# With FUNKCIJA the files are made here: that objective in both schemes and
# both representations, and the same objective written as a formula
# (function 11, or 31 for a curve model), whose reports and latest records
# must be those of the built-in function too. The Windows side is given its
# paths as Windows writes them (wine's drive Z: is the root, backslashes),
# so that its latest record goes beside the output by the Windows rule.

file(REMOVE_RECURSE "${MAPA}")
file(MAKE_DIRECTORY "${MAPA}/lin" "${MAPA}/win")

# Variables and bounds of each objective (Dim, then "lower upper" per
# variable), and the time-series points of the curve models.
set(granice_0 "1;-1 2")
set(granice_1 "1;-2 2")
set(granice_2 "1;-2 2")
set(granice_3 "1;-5 10")
set(granice_4 "1;-10 10")
set(granice_5 "1;-10 10")
set(granice_6 "1;-10 10")
set(granice_7 "1;-100 100")
set(granice_10 "3;-100 100;-100 100;-50 50")
set(granice_20 "4;0 3;0 2;-2 2;0 3")
set(granice_21 "3;-10 10;-10 10;-10 10")
set(granice_22 "5;-5 5;-5 5;0 5;0 3;-3 3")
set(granice_25 "11;-5 5;-5 5;0 5;-2 2;-5 5;0 5;-2 2;0 5;0 5;-2 2;-5 5")
set(granice_30 "4;-2 2;0 5;1 4;0 6")
set(tocke "0 1\n1 3\n2 4\n3 3\n4 1\n5 0\n6 1\n7 2\n")

# Each objective's definition as a formula, for the Dim above (the models'
# parameters p1, p2, ... in the built-in's slot order).
set(formula_0 "sin(31.41592653589793 * x1) * x1 + 1.0")
set(formula_1 "sin(31.41592653589793 * x1 * x1) / x1")
set(formula_2 "sin(10*pi * x1 * x1) * (x1 * x1)")
set(formula_3 "x1 ^ sin(x1)")
set(formula_4 "cos(tan(x1)) * x1")
set(formula_5 "cos(tan(x1 ^ 0.5)) * x1")
set(formula_6 "sin((pi/2 - atan(x1)) * 30 / x1) * x1")
set(formula_7 "q = 0.001 * x1 * x1 + 1;\n0.5 - ((sin(x1) * sin(x1) - 0.5) / q) / q")
set(formula_10 "s = x1^2 + x2^2 + x3^2;\n0.5 - (sin(s^0.5)^2 - 0.5)/(0.001*s + 1)^2")
set(formula_20 "var p1, p2, p3, p4;\n0 + p1*t^p2 + p3*t^p4")
set(formula_21 "var p1, p2, p3;\n0 + t^0*p1 + t^1*p2 + t^2*p3")
set(formula_22 "var p1, p2, p3, p4, p5;\np2*t + p1 + sin(p4*t + p5)*p3")
string(CONCAT formula_25 "var p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11;\np2*t + p1 + cosh(p4*t + p5)^-2*p3\n"
               "+ cosh(p7*t + p8)^-2*p6 + cosh(p10*t + p11)^-2*p9")
string(CONCAT formula_30 "var p1, p2, p3, p4;\nu1 = if(p4 <= t && t < p4 + p3, p1 + p2, p1);\n"
               "v1 = if(p4 + p3 <= t && t < 2*p3 + p4, u1 - p2, u1);\nv1")

# Writes a parameter file: scheme kako (0 tournament, 1 steady state),
# representation B or F, objective rbrFje (any number; an unknown one has
# the bounds of function 0); with a fourth argument FORMULA, the objective
# as its formula, under function 11 or 31.
function(ParametarskaDatoteka put kako reprezent rbrFje)
  if(DEFINED granice_${rbrFje})
    set(g "${granice_${rbrFje}}")
  else()
    set(g "${granice_0}")
  endif()
  list(POP_FRONT g dim)
  set(r ${rbrFje})
  set(f "")
  if(ARGV4 STREQUAL "FORMULA")
    if(rbrFje GREATER_EQUAL 20)
      set(r 31)
    else()
      set(r 11)
    endif()
    string(REPLACE "\n" "\n#~f " f "${formula_${rbrFje}}")
    set(f "#~f ${f}\n")
  endif()
  set(t "# A ${kako}\n# ${reprezent}\n# R ${r}\n# D ${dim}\n${f}")
  foreach(par IN LISTS g)
    string(APPEND t "# G ${par}\n")
  endforeach()
  string(APPEND t "# V 30\n# M 10\n# K 5\n# N 16\n# I 150\n# O 1\n")
  if(reprezent STREQUAL "B")
    string(APPEND t "# S R F $${dim}[B V].\n")
  else()
    string(APPEND t "# S R F $${dim}[V].\n")
  endif()
  if(rbrFje GREATER_EQUAL 20)
    string(APPEND t "${tocke}")
  endif()
  file(WRITE "${put}" "${t}")
endfunction()

set(razlike)
set(runova 0)

# Runs one file from one seed on both sides and compares.
function(Usporedi datoteka ime sjeme)
  set(lin "${MAPA}/lin/${ime}.out")
  set(win "${MAPA}/win/${ime}.out")
  string(REPLACE "/" "\\" winIzlaz "Z:${win}")
  string(REPLACE "/" "\\" winDatoteka "Z:${datoteka}")
  file(REMOVE "${MAPA}/lin/TEMP.$$$" "${MAPA}/win/TEMP.$$$")
  execute_process(COMMAND "${LINUX_RUN}" "${datoteka}" -o "${lin}" --seed ${sjeme} --quiet
    OUTPUT_QUIET ERROR_VARIABLE linGreska RESULT_VARIABLE linRez)
  execute_process(COMMAND "${WINE}" "${WINDOWS_RUN}" "${winDatoteka}" -o "${winIzlaz}" --seed ${sjeme}
    OUTPUT_QUIET ERROR_VARIABLE winGreska RESULT_VARIABLE winRez)
  math(EXPR n "${runova} + 1")
  set(runova ${n} PARENT_SCOPE)
  if(NOT linRez EQUAL winRez)
    list(APPEND razlike "${ime}: exit ${linRez} on Linux (${linGreska}), ${winRez} on Windows (${winGreska})")
  elseif(NOT linRez EQUAL 0)
    # Refused the same way on both sides: nothing to compare.
  elseif(NOT EXISTS "${lin}" OR NOT EXISTS "${win}" OR NOT EXISTS "${MAPA}/win/TEMP.$$$")
    list(APPEND razlike "${ime}: no report or latest record (Linux: ${linGreska}; Windows: ${winGreska})")
  else()
    file(SHA256 "${lin}" a)
    file(SHA256 "${win}" b)
    file(SHA256 "${MAPA}/lin/TEMP.$$$" c)
    file(SHA256 "${MAPA}/win/TEMP.$$$" d)
    if(NOT a STREQUAL b)
      list(APPEND razlike "${ime}: the reports differ (${lin}, ${win})")
    elseif(NOT c STREQUAL d)
      list(APPEND razlike "${ime}: the latest records differ")
    endif()
    file(COPY_FILE "${MAPA}/lin/TEMP.$$$" "${MAPA}/lin/${ime}.zadnji")
  endif()
  set(razlike "${razlike}" PARENT_SCOPE)
endfunction()

if(DEFINED PRIMJERI)
  file(GLOB primjeri "${PRIMJERI}/*.ul")
  foreach(p IN LISTS primjeri)
    get_filename_component(ime "${p}" NAME_WE)
    foreach(sjeme 1 2024)
      Usporedi("${p}" "${ime}_${sjeme}" ${sjeme})
    endforeach()
  endforeach()
  # Files that do not run end with the same status on both sides: one that
  # is missing, one whose bounds block is broken, one whose parameters break
  # a limit, one whose formula does not compile.
  file(WRITE "${MAPA}/slomljena.ul" "# D 41\n# G 0 1\n")
  file(WRITE "${MAPA}/odbijena.ul" "# A 0\n# F\n# R 0\n# D 1\n# G 0 1\n# V 2\n# I 10\n# S R F.\n")
  file(WRITE "${MAPA}/formula.ul" "# A 0\n# F\n# R 11\n# D 1\n#~f x1 + x2\n# G 0 1\n# V 5\n# I 10\n# S R F.\n")
  foreach(ime nema slomljena odbijena formula)
    Usporedi("${MAPA}/${ime}.ul" "${ime}" 1)
  endforeach()
else()
  foreach(kako 0 1)
    foreach(reprezent B F)
      set(ime "f${FUNKCIJA}_${kako}${reprezent}")
      ParametarskaDatoteka("${MAPA}/${ime}.ul" ${kako} ${reprezent} ${FUNKCIJA})
      math(EXPR sjeme "${FUNKCIJA} * 10 + ${kako} * 2 + 7")
      Usporedi("${MAPA}/${ime}.ul" "${ime}" ${sjeme})
      if(DEFINED formula_${FUNKCIJA})
        # The formula's run is the built-in's, on both sides.
        ParametarskaDatoteka("${MAPA}/${ime}_formula.ul" ${kako} ${reprezent} ${FUNKCIJA} FORMULA)
        Usporedi("${MAPA}/${ime}_formula.ul" "${ime}_formula" ${sjeme})
        foreach(dio out zadnji)
          if(EXISTS "${MAPA}/lin/${ime}.${dio}" AND EXISTS "${MAPA}/lin/${ime}_formula.${dio}")
            file(SHA256 "${MAPA}/lin/${ime}.${dio}" a)
            file(SHA256 "${MAPA}/lin/${ime}_formula.${dio}" b)
            if(NOT a STREQUAL b)
              list(APPEND razlike "${ime}: the formula's ${dio} differs from the built-in function's")
            endif()
          else()
            list(APPEND razlike "${ime}: no ${dio} of the formula or of the built-in function")
          endif()
        endforeach()
      endif()
    endforeach()
  endforeach()
endif()

if(razlike)
  string(REPLACE ";" "\n  " razlike "${razlike}")
  message(FATAL_ERROR "Linux and Windows differ:\n  ${razlike}")
endif()
message(STATUS "${runova} runs, the same reports on Linux and Windows")
