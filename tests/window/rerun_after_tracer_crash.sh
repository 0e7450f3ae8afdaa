#!/usr/bin/env bash
# Runs a window test once more when LeakSanitizer's own tracer died at exit ("Tracer caught signal"), a
# crash of the checker after the test has passed, seen now and then on loaded machines. A leak report,
# a failed check or any other crash stands.
out=$(mktemp)
"$@" >"$out" 2>&1
rc=$?
cat "$out"
if [ "$rc" -ne 0 ] && grep -q "Tracer caught signal" "$out" && ! grep -q "detected memory leaks" "$out" &&
   ! grep -q "^\[  FAILED  \] [A-Za-z]" "$out"; then
  echo "window test: LeakSanitizer's tracer crashed at exit; running it once more"
  "$@"
  rc=$?
fi
rm -f "$out"
exit "$rc"
