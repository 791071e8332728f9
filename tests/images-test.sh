#!/usr/bin/env bash
# The pictures of docs/: every picture under docs/images is one that the
# picture taker makes (tools/docs-images remakes them all in one run from the
# running program), and every picture a page shows is there, and shown.
set -u
programa=$1
raiz="$(cd "$(dirname "$0")/.." && pwd)"
falhou=0
feitas=$("$programa" --lista | sort) || { echo "vekimagens --lista failed"; exit 1; }
guardadas=$(cd "$raiz/docs/images" && find . -maxdepth 1 -type f -printf '%f\n' | sed 's/\.png$//' | sort)
mostradas=$(grep -ohE '\]\((docs/)?images/[^)]+\)' "$raiz"/docs/*.md "$raiz"/README.md |
  sed -E 's/^\]\((docs\/)?images\/(.*)\)$/\2/; s/\.png$//' | sort -u)
so() { comm -23 <(echo "$1") <(echo "$2") | grep -v '^$'; }
if a=$(so "$guardadas" "$feitas"); then echo "in docs/images, not made by tools/docs-images:"; echo "$a"; falhou=1; fi
if a=$(so "$feitas" "$guardadas"); then echo "made by tools/docs-images, not in docs/images:"; echo "$a"; falhou=1; fi
if a=$(so "$mostradas" "$guardadas"); then echo "shown by a page, not in docs/images:"; echo "$a"; falhou=1; fi
if a=$(so "$guardadas" "$mostradas"); then echo "in docs/images, shown by no page:"; echo "$a"; falhou=1; fi
[ $falhou -eq 0 ] && echo "$(echo "$feitas" | wc -l) pictures, each made by tools/docs-images and shown"
exit $falhou
