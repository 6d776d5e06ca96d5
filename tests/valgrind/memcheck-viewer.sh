#!/bin/sh
# The viewer under valgrind's memcheck, for the memcheck test, which passes
# the paths. Exit status 99 when memcheck found an error or a definite leak
# that the suppressions do not cover.
exec valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
  --show-leak-kinds=definite --errors-for-leak-kinds=definite --num-callers=40 \
  --suppressions="$QUORVEL_MEMCHECK_SUPPRESSIONS" --log-file="$QUORVEL_MEMCHECK_LOG" \
  "$QUORVEL_MEMCHECK_VIEWER"
