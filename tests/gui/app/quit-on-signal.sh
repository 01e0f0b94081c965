#!/bin/sh
# The desktop program ended by SIGTERM removes its working folder, and a folder left by a
# program that ended without removing it goes when the next one starts.
# Usage: quit-on-signal.sh PLAXON
set -u
plaxon=$1
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"

# A folder of an ended program: its recorded process is a shell that has exited.
sh -c 'exit 0' & ended=$!
wait "$ended"
mkdir "$runtime/plaxon-Ab12Cd"
echo "$ended" > "$runtime/plaxon-Ab12Cd/owner.pid"

XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$runtime/config HOME=$runtime \
    QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 "$plaxon" 2>"$runtime/messages" &
program=$!

# Wait (at most a minute) for the program's own working folder.
tries=0
while [ -z "$(find "$runtime" -maxdepth 2 -path "*/plaxon-*/owner.pid" ! -path "*Ab12Cd*")" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ] || ! kill -0 "$program" 2>/dev/null; then
        echo "no working folder appeared"
        kill -KILL "$program" 2>/dev/null
        exit 1
    fi
    sleep 0.1
done
[ -e "$runtime/plaxon-Ab12Cd" ] && echo "the ended program's folder stayed"

kill -TERM "$program"
wait "$program" 2>/dev/null  # the shell's own note of the signal is not the program's
echo "exit $?"
find "$runtime" -maxdepth 1 -name "plaxon-*"
