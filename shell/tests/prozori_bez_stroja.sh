#!/bin/sh
# The windows reach the engine through the run layer only: no function the
# engine exports (engine/MorvikDll.h) is called by name in shell/prozori/.
# Usage: prozori_bez_stroja.sh <engine header> <windows folder>
set -eu
zaglavlje=$1
prozori=$2
imena=$(sed -n 's/^MORVIK_API[^(]*[ *]\([A-Za-z_][A-Za-z0-9_]*\)(.*/\1/p' "$zaglavlje" | sort -u)
[ -n "$imena" ] || { echo "no exported functions found in $zaglavlje"; exit 1; }
uzorak=$(printf '%s\n' $imena | paste -sd'|')
if grep -nE "\b($uzorak)[[:space:]]*\(" "$prozori"/*.cpp "$prozori"/*.h; then
    echo "the lines above call the engine; go through the run layer"
    exit 1
fi
exit 0
