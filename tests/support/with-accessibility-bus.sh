#!/usr/bin/env bash
# Runs a command on a D-Bus session bus of its own with the accessibility
# bus (at-spi2-core) up on it, as a desktop with a screen reader has it, and
# with the toolkit's bridge to that bus left on (the display tests turn it
# off). Everything started here ends with the session bus.
#   with-accessibility-bus.sh command args...
set -euo pipefail

if [ -z "${QUORVEL_ON_PRIVATE_BUS:-}" ]; then
  # The bus launcher keeps its socket in the runtime folder: one of its own,
  # so that runs in parallel don't meet.
  runtime=$(mktemp -d)
  trap 'rm -rf "$runtime"' EXIT
  status=0
  QUORVEL_ON_PRIVATE_BUS=1 XDG_RUNTIME_DIR="$runtime" dbus-run-session -- "$0" "$@" || status=$?
  exit "$status"
fi

# Asking for the accessibility bus's address has D-Bus start the launcher,
# which starts that bus; the registry is started on it by the first client.
if ! dbus-send --session --print-reply=literal --reply-timeout=20000 --dest=org.a11y.Bus \
  /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null; then
  echo "with-accessibility-bus: the accessibility bus did not come up" >&2
  exit 1
fi
unset NO_AT_BRIDGE
exec "$@"
