/* Another program on the installed engine: runs one parameter file from the
 * engine's initial generator state, as morvik-run does without a seed, so
 * that the two reports can be compared byte for byte.
 *   morvik-consumer FILE.ul OUT */
#include <stdio.h>

#include <MorvikDll.h>

int main(int argc, char **argv)
{
    if (argc != 3) {
        fputs("usage: morvik-consumer FILE.ul OUT\n", stderr);
        return 64;
    }
    PostaviImeDat(argv[1]);
    if (ucitaj_parametre() != MORVIK_UCITANO) {
        fprintf(stderr, "morvik-consumer: cannot load %s\n", argv[1]);
        return 1;
    }
    if (ProvjeriParametre() != MORVIK_PARAMETRI_U_REDU) {
        fprintf(stderr, "morvik-consumer: the parameters of %s cannot run\n", argv[1]);
        return 3;
    }
    remove(argv[2]);
    PostaviImeIzlaz(argv[2]);
    PostaviNext(1);
    vrsta();
    const int32_t kraj = VratiKraj(NULL, NULL);
    if (kraj != MORVIK_KRAJ_ZAVRSEN) {
        fprintf(stderr, "morvik-consumer: the run did not finish (VratiKraj = %d)\n", (int)kraj);
        return 70;
    }
    printf("%.6f\n", VratiMaxV());
    return 0;
}
