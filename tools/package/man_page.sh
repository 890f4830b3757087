#!/bin/sh
# man_page.sh SCDOC SOURCE OUTPUT: builds a compressed man page; the gzip
# header carries no name or time, so a rebuild gives the same bytes.
set -eu
"$1" <"$2" | gzip -9n >"$3.part"
mv "$3.part" "$3"
