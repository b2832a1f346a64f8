#!/bin/sh
# Regenerates the icon in every size of ZANVIK_ICON_SIZES in CMakeLists.txt: the PNGs, and
# from them the Windows icon, res/win32/zanvik.ico. Needs rsvg-convert (Debian:
# librsvg2-bin) and python3.
set -e
cd "$(dirname "$0")"
sizes=$(sed -n 's/^set(ZANVIK_ICON_SIZES \(.*\))$/\1/p' ../../CMakeLists.txt)
[ -n "$sizes" ] || { echo "render.sh: no ZANVIK_ICON_SIZES in CMakeLists.txt" >&2; exit 1; }
for size in $sizes; do
    # The smallest size has a drawing of its own, with fewer details.
    source=zanvik.svg
    [ "$size" -le 16 ] && source=zanvik-16.svg
    rsvg-convert -w "$size" -h "$size" "$source" -o "zanvik-$size.png"
done
# Every image of the Windows icon is a PNG, which Windows reads since Vista.
python3 - ../win32/zanvik.ico $sizes <<'PY'
import struct, sys
out, sizes = sys.argv[1], [int(size) for size in sys.argv[2:]]
images = [open(f"zanvik-{size}.png", "rb").read() for size in sizes]
offset = 6 + 16 * len(images)
directory = struct.pack("<HHH", 0, 1, len(images))
for size, image in zip(sizes, images):
    # A width or height of 256 is written as 0.
    directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
    offset += len(image)
with open(out, "wb") as ico:
    ico.write(directory + b"".join(images))
PY
