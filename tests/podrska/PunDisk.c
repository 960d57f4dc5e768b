/* A disk that fills up, for tests: every write() to a file whose path begins
 * with the prefix in MORVIK_PUN_DISK ("prefix:bytes") succeeds until that
 * many bytes in all have gone to such files; the write that crosses the
 * limit is cut short and every later one fails with ENOSPC, as on a full
 * disk. Loaded with LD_PRELOAD, or linked into a test program, where it
 * stands in front of the C library's write for the whole process. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static atomic_llong ukupno;

static ssize_t (*pravi_write)(int, const void *, size_t);

/* How many of n bytes may still go to fd: n when fd is not on the disk. */
static size_t dopusteno(int fd, size_t n)
{
    const char *postavka = getenv("MORVIK_PUN_DISK");
    if (!postavka)
        return n;
    const char *dvotocka = strrchr(postavka, ':');
    if (!dvotocka)
        return n;
    char veza[64], put[4096];
    snprintf(veza, sizeof veza, "/proc/self/fd/%d", fd);
    const ssize_t d = readlink(veza, put, sizeof put - 1);
    if (d < 0)
        return n;
    put[d] = '\0';
    const size_t duljina = (size_t)(dvotocka - postavka);
    if (strncmp(put, postavka, duljina) != 0)
        return n;
    const long long granica = atoll(dvotocka + 1);
    const long long bilo = atomic_fetch_add(&ukupno, (long long)n);
    if (bilo >= granica)
        return 0;
    return bilo + (long long)n <= granica ? n : (size_t)(granica - bilo);
}

ssize_t write(int fd, const void *buf, size_t n)
{
    if (!pravi_write)
        pravi_write = (ssize_t(*)(int, const void *, size_t))dlsym(RTLD_NEXT, "write");
    const size_t smije = n == 0 ? 0 : dopusteno(fd, n);
    if (n > 0 && smije == 0) {
        errno = ENOSPC;
        return -1;
    }
    return pravi_write(fd, buf, smije);
}

/* Tests that run several cases in one process start each afresh. */
void MorvikPunDiskIznova(void) { atomic_store(&ukupno, 0); }
