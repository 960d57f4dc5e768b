// The dialog seam's real side: Qt's message boxes and file, print and
// printer setup dialogs.
#pragma once

#include "shell/dokument/Upiti.h"

TUpiti &PraviUpiti();
