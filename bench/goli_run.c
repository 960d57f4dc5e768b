/* The engine's calls for one run of a parameter file and nothing else: a
 * bare program for bench/run_bench.sh to hold morvik-run against. Usage:
 * goli-run FILE.ul OUT [SEED] */
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "engine/MorvikDll.h"

int main(int argc, char **argv)
{
    if (argc < 3) {
        fputs("usage: goli-run FILE.ul OUT [SEED]\n", stderr);
        return 64;
    }
    PostaviImeDat(argv[1]);
    if (ucitaj_parametre() != 0 || ProvjeriParametre() != MORVIK_PARAMETRI_U_REDU)
        return 2;
    unlink(argv[2]);
    PostaviImeIzlaz(argv[2]);
    PostaviNext(1);
    PostaviSjeme(argc > 3 ? (uint32_t)strtoul(argv[3], NULL, 10) : 1u);
    vrsta();
    return 0;
}
