#include "shell/dokument/Upiti.h"

#include <QtGlobal>

namespace {
TUpiti *trenutniUpiti = nullptr;
TUpiti *praviUpiti = nullptr;
}  // namespace

TUpiti &Upiti()
{
    TUpiti *upiti = trenutniUpiti ? trenutniUpiti : praviUpiti;
    if (!upiti)
        qFatal("A dialog was asked for, but no dialogs are installed (PostaviPraveUpite or PostaviUpiti)");
    return *upiti;
}

void PostaviUpiti(TUpiti *upiti) { trenutniUpiti = upiti; }

void PostaviPraveUpite(TUpiti *pravi) { praviUpiti = pravi; }
