/*
 * Runs vrsta() on a worker thread and stops exceptions there, since one escaping run() would
 * terminate the program.
 */
#include "ThreadVrsta.h"

#include "MorvikDllHeader.h"

TVrsta::TVrsta(QObject *parent) : QThread(parent) {}

void TVrsta::run()
{
    try {
        vrsta();
    } catch (...) {
    }
}
