#!/bin/sh
# Runs qmllint over FindingsCases.qml and scripts/qmllint-findings over its
# output. Passes when qmllint warns on exactly the lines marked "finding" or
# "false report" and the filter leaves exactly the lines marked "finding".
#   check-findings.sh <qmllint> <scripts/qmllint-findings> <FindingsCases.qml>
set -eu
qmllint=$1 findings=$2 cases=$3
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$qmllint" "$cases" >"$out" 2>&1 || true

# The lines of the cases file that warnings name; a warning elsewhere (a type
# file of Qt's, or none) counts as line 0.
lines_of() {
  awk -v f="$(basename "$cases")" '/^Warning: / {
      if (match($0, /^Warning: [^ :]+:[0-9]+:[0-9]+: /) && index($2, f ":") > 0) { split($2, p, ":"); print p[2] }
      else print 0
    }' | sort -n -u | tr '\n' ' '
}
marked() { grep -n "// $1\$" "$cases" | cut -d: -f1 | tr '\n' ' '; }

warned=$(lines_of <"$out")
# Line 0: the type files' own warnings, which the imports marked as false
# reports bring.
expected_warned=$( { echo 0; marked finding; marked 'false report'; } | tr ' ' '\n' | grep . | sort -n -u | tr '\n' ' ')
left=$("$findings" "$out" | lines_of)
expected_left=$(marked finding)

status=0
if [ "$warned" != "$expected_warned" ]; then
  echo "qmllint warns on lines $warned; the cases mark $expected_warned"
  status=1
fi
if [ "$left" != "$expected_left" ]; then
  echo "the filter leaves lines $left; the cases mark $expected_left as findings"
  status=1
fi
[ "$status" = 0 ] || cat "$out"
exit $status
