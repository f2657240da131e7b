#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and starts FRAVO (working directory build/bin,
# which holds inputs/, helpfiles/ and images/). Without a display it prints the
# protocol of the first example instead.
cd "$(dirname "$0")"
source ./tools.sh
fravo_installiere
fravo_baue
cd build/bin
if [ -x ./fravo ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec ./fravo "$@"
fi
echo "(Kein Bildschirm gefunden: Protokoll des Beispiels inputs/Beispiel1.txt)" >&2
exec ./fravo-batch inputs/Beispiel1.txt
