#include "shell/dokument/Upiti.h"

namespace {
TUpiti *trenutniUpiti = nullptr;
}  // namespace

TUpiti &Upiti() { return trenutniUpiti ? *trenutniUpiti : PraviUpiti(); }

void PostaviUpiti(TUpiti *upiti) { trenutniUpiti = upiti; }
