#!/bin/sh
# Regenerates the PNG icons; needs rsvg-convert (Debian: librsvg2-bin).
set -e
cd "$(dirname "$0")"
rsvg-convert -w 16 -h 16 zanvik-16.svg -o zanvik-16.png
for size in 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" zanvik.svg -o "zanvik-$size.png"
done
