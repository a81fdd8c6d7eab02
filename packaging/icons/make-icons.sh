#!/usr/bin/env bash
# Renders the application icon's PNG sizes from haulyard.svg (needs rsvg-convert, Debian's
# librsvg2-bin). The PNGs are checked in, so building never needs it.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" haulyard.svg -o "haulyard-$size.png"
done
