#!/usr/bin/env bash
# Times the whole program under Xvfb, run by hand:
#   bench/program_probe.sh [runs] [program dir]
# Each run starts the built program on a fresh copy of its folder (so the
# records and settings are new, as on a first start) with a fresh HOME,
# Klondike chosen, animations and the quit question off, in a 1280x1024
# screen. The program's paint probe (PZ_PAINT_PROBE=new) answers the game
# chooser, waits until the dealt table is idle, runs the New game command
# and ends. Prints the median of the runs: start to the first paint of the
# table, to the first dealt table, to idle, the resident memory then, and
# the New game command to the first paint of the new deal.
set -euo pipefail
runs=${1:-10}
app=${2:-$(dirname "$0")/../build/app}
app=$(cd "$app" && pwd)
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

for ((i = 1; i <= runs; i++)); do
  rm -rf "$work/app" "$work/home"
  cp -r "$app" "$work/app"
  mkdir -p "$work/home" "$work/app/DATA"
  printf '[Preference]\r\nCards_Animate=N\r\nDeal_Animation=N\r\nRedeal_Animation=N\r\nConfirmQuitGame=N\r\nGame=0\r\n' \
    >"$work/app/DATA/CFG.DAT"
  DISPLAY=$display HOME="$work/home" PZ_PAINT_PROBE=new "$work/app/parvenza" 2>/dev/null |
    tr '\n' ' ' >>"$work/lines"
  echo >>"$work/lines"
done

python3 - "$work/lines" <<'EOF'
import re, statistics, sys
fields = {"start to first table paint (ms)": r"first table paint ([\d.]+)",
          "start to first dealt table (ms)": r"first dealt table ([\d.]+)",
          "start to idle (ms)": r"ready ([\d.]+)",
          "resident memory at idle (MiB)": r"(\d+) kB resident",
          "New game to new deal painted (ms)": r"first paint of the new deal: ([\d.]+)"}
lines = open(sys.argv[1]).read().splitlines()
print(f"{len(lines)} runs")
for name, pattern in fields.items():
    values = [float(m.group(1)) for l in lines if (m := re.search(pattern, l))]
    if "MiB" in name:
        values = [v / 1024 for v in values]
    if values:
        print(f"  {name:36} median {statistics.median(values):7.1f}  "
              f"min {min(values):7.1f}  max {max(values):7.1f}")
    else:
        print(f"  {name:36} not printed")
EOF
