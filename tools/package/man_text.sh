#!/bin/sh
# man_text.sh SCDOC SOURCE OUTPUT: a man page as plain text with CR LF line
# ends, for Windows, where no man reader is at hand.
set -eu
"$1" <"$2" | groff -man -Tascii -P-cbou 2>/dev/null | sed 's/$/\r/' >"$3.part"
mv "$3.part" "$3"
