#!/bin/sh
# Rebuilds resources/mapdata/ from its public sources; needs node, npm and
# Debian's gmt and gmt-gshhg-low. The sources go to a scratch folder.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../../resources/mapdata"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && npm init -y >/dev/null && npm install --no-audit --no-fund \
    world-atlas@2.0.2 us-atlas@3.0.1 >/dev/null)

# Lake shorelines (GSHHG level 2) and the state and province borders of the
# Americas (GSHHG's border set), as multisegment dumps.
# gmt leaves its history file in the working folder, so run it in the scratch one.
na=-R-136/-52/17/57
(cd "$work" &&
    gmt coast $na -Di -A300/2/2 -M -W >lakes_na.txt &&
    gmt coast $na -Di -N2 -M >borders_na.txt &&
    gmt coast -Rd -Dl -A20000/2/2 -M -W >lakes_world.txt)

node "$here/reduce.js" "$work/node_modules" "$work" "$out"
