#!/bin/sh
# A signal ends a headless run cleanly: usage: signal_test.sh IRONHOWL DATA_DIR SCRIPT SIGNAL STATUS
# Waits (polling the log, with a generous limit) until the script runs, so the handlers are in.
set -u
ironhowl=$1 data=$2 script=$3 signal=$4 expected=$5
rm -rf "$data"
"$ironhowl" --headless --data-dir "$data" --script "$script" 2>/dev/null &
pid=$!
tries=0
until grep -q "Automation: running" "$data/ironhowl.log" 2>/dev/null; do
  tries=$((tries + 1))
  if [ $tries -gt 600 ]; then kill -KILL $pid; echo "the run never started"; exit 1; fi
  sleep 0.1
done
kill -"$signal" $pid
wait $pid
status=$?
[ $status -eq "$expected" ] || { echo "status $status, expected $expected"; cat "$data/ironhowl.log"; exit 1; }
grep -q "SIG$signal received; quitting" "$data/ironhowl.log" || { echo "no clean quit in the log"; cat "$data/ironhowl.log"; exit 1; }
grep -q "Quit with exit status $expected" "$data/ironhowl.log" || { echo "the run did not shut down"; exit 1; }
