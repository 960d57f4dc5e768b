/*
 * A window with only a title, which reports no run in progress.
 */
#include "Vrsta.h"

TVrstaFm *VrstaFm = nullptr;

TVrstaFm::TVrstaFm(QWidget *parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Morvik")); }

TVrstaFm::~TVrstaFm() = default;

bool TVrstaFm::RunInProgress() const { return false; }

void TVrstaFm::StopAndWait() {}
