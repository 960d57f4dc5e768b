/*
 * Holds the shared parameter record and document state as globals, with one function for each kind
 * of reset.
 */
#include "MorvikDllHeader.h"

TParametri Parametri;
QString CurrentFile;
bool Modified = false;
bool HasFileName = false;
quint16 UntitledCounter = 1;

// Leaves DG and GG in rec as they were.
void PostaviPocetneVrijednosti(TParametri &rec)
{
    rec.Kako = 1;
    rec.Reprezent = 0;
    rec.RbrFje = 1;
    rec.VPop = 1;
    rec.M = 1;
    rec.BrMut = 1;
    rec.BrVrsta = 1;
    rec.Dim = 1;
    rec.BrToc = 0;
    rec.BrB = 1;
    rec.MaxGen = 1;
    rec.Nisp = 0;
    rec.IspForm.clear();
}

// Value-initialises the whole record instead of calling PostaviPocetneVrijednosti.
void PocetnoStanjeDokumenta()
{
    Parametri = TParametri{};
    CurrentFile.clear();
    Modified = false;
    HasFileName = false;
    UntitledCounter = 1;
}
