#!/bin/sh
# CUPS filter of the test's PDF printer: PDF in, PostScript out, text kept as text.
# Arguments: job user title copies options [file]. The usual converters turn CID fonts into
# glyphs without characters; pdftocairo keeps them as named glyphs, but gives the font
# subsets one name, which makes Ghostscript merge them; each subset is named apart here.
set -e
input=${6:-fd://0}
pdftocairo -ps -origpagesizes "$input" - |
  awk '/^\/FontName \/[^ ]+ def$/ { n++; sub(/ def$/, ""); print $0 "-" n " def"; next } { print }'
