#!/bin/sh
# Pages take their colours from Theme (docs/architecture.md, the page
# contract): no QML file below the given folders may hold a literal colour,
# a "#RRGGBB"-style text, a colour name or Qt.rgba/hsla/hsva of numbers.
# "transparent" is no colour and stays allowed. Prints each offending line.
#   check-colours.sh <folder>...
set -eu
[ $# -gt 0 ] || exit 0
names='white|black|red|green|blue|gray|grey|yellow|orange|purple|pink|brown|cyan|magenta|silver|navy|gold|lightgray|lightgrey|darkgray|darkgrey'
found=$(find "$@" -name '*.qml' -exec grep -nHE \
  "[\"'](#[0-9A-Fa-f]{3}|#[0-9A-Fa-f]{4}|#[0-9A-Fa-f]{6}|#[0-9A-Fa-f]{8}|$names)\\\\?[\"']|Qt\\.(rgba|hsla|hsva)\\( *[-+.0-9]" {} + || true)
if [ -n "$found" ]; then
  echo "literal colours (take them from Theme):"
  echo "$found"
  exit 1
fi
