// One language: Qt's own dialogs and buttons (file dialogs, Yes/No/Cancel,
// "File not found") speak Croatian like the rest of the program.
#pragma once

class QCoreApplication;

// Installs Qt's Croatian translations from the system's Qt translations
// folder. False when they are not there: Qt's texts then stay English.
bool UcitajPrijevodeQt(QCoreApplication &app);
