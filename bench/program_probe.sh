#!/usr/bin/env bash
# Times the whole program under Xvfb, run by hand:
#   bench/program_probe.sh [runs] [program dir ...]
# Each run starts the built program on a fresh copy of its folder (so the
# records and settings are new, as on a first start) with a fresh HOME,
# Klondike chosen, animations and the quit question off, in a 1280x1024
# screen. With several program folders (two builds side by side) their runs
# take turns on the same display server.
#
# Start-up and New game: the program's paint probe (PZ_PAINT_PROBE=new)
# answers the game chooser, waits until the dealt table is idle, runs the
# New game command and ends. Printed: the median of the runs from start to
# the first paint of the table, to the first dealt table, to idle, the
# resident memory then, and the New game command to the first paint of the
# new deal.
#
# New deals over a game in progress: the probe (PZ_PAINT_PROBE=deals) waits
# for the dealt table with auto-play and sounds off as well, then the user's
# New game key (F2) is pressed ten times (xdotool), each over the game the
# key before dealt. Printed: the medians per deal of the time from the key
# to the new deal fully on the screen and of the program's CPU time, and the
# table's paints per deal (of the whole table, and of any part). The floor
# under them is measured in the same run: a bare X window (build/bench/
# bare_window, BARE_WINDOW=path for another) that fills itself on each key.
set -euo pipefail
runs=${1:-10}
shift || true
here=$(cd "$(dirname "$0")" && pwd)
apps=()
for dir in "${@:-$here/../build/app}"; do apps+=("$(cd "$dir" && pwd)"); done
bare=${BARE_WINDOW:-$here/../build/bench/bare_window}
deals=10
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

display=${PROBE_DISPLAY:-:$((90 + RANDOM % 9))}
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

fresh() {  # fresh copy of program folder $1 with the settings $2
  rm -rf "$work/app" "$work/home"
  cp -r "$1" "$work/app"
  mkdir -p "$work/home" "$work/app/DATA"
  printf "[Preference]\r\nCards_Animate=N\r\nDeal_Animation=N\r\nRedeal_Animation=N\r\nConfirmQuitGame=N\r\n$2Game=0\r\n" \
    >"$work/app/DATA/CFG.DAT"
}

# Starts a program with its output to $work/out, presses F2 $deals times
# once it says "ready", and waits for its end.
press_keys() {
  : >"$work/out"
  "$@" >>"$work/out" 2>/dev/null &
  local pid=$! i
  for ((i = 0; i < 200; i++)); do
    grep -q '^ready' "$work/out" && break
    sleep 0.05
  done
  for ((i = 0; i < deals; i++)); do
    DISPLAY=$display xdotool key F2
    sleep 0.3
  done
  wait "$pid" || true
}

for ((i = 1; i <= runs; i++)); do
  for ((a = 0; a < ${#apps[@]}; a++)); do
    fresh "${apps[a]}" ""
    DISPLAY=$display HOME="$work/home" PZ_PAINT_PROBE=new "$work/app/parvenza" 2>/dev/null |
      tr '\n' ' ' >>"$work/lines.$a"
    echo >>"$work/lines.$a"

    fresh "${apps[a]}" "AutoPlay=N\r\nSounds_Enabled=N\r\n"
    DISPLAY=$display HOME="$work/home" PZ_PAINT_PROBE=deals:$deals \
      press_keys "$work/app/parvenza"
    grep '^new deal' "$work/out" >>"$work/deals.$a" || true
  done
  if [[ -x $bare ]]; then
    DISPLAY=$display press_keys "$bare" "$deals"
    grep '^bare window' "$work/out" >>"$work/bare" || true
  fi
done

python3 - "$work" "${apps[@]}" <<'EOF'
import os, re, statistics, sys
work, apps = sys.argv[1], sys.argv[2:]
def read(name):
    path = os.path.join(work, name)
    return open(path).read().splitlines() if os.path.exists(path) else []
def show(name, values, unit=""):
    if values:
        print(f"  {name:42} median {statistics.median(values):7.2f}  "
              f"min {min(values):7.2f}  max {max(values):7.2f}{unit}")
    else:
        print(f"  {name:42} not printed")
fields = {"start to first table paint (ms)": r"first table paint ([\d.]+)",
          "start to first dealt table (ms)": r"first dealt table ([\d.]+)",
          "start to idle (ms)": r"ready ([\d.]+)",
          "resident memory at idle (MiB)": r"(\d+) kB resident",
          "New game to new deal painted (ms)": r"first paint of the new deal: ([\d.]+)"}
def column(lines, pattern):
    return [float(m.group(1)) for l in lines if (m := re.search(pattern, l))]
for a, app in enumerate(apps):
    lines = read(f"lines.{a}")
    print(f"{app}: {len(lines)} runs")
    for name, pattern in fields.items():
        values = column(lines, pattern)
        show(name, [v / 1024 for v in values] if "MiB" in name else values)
    deals = read(f"deals.{a}")
    print(f"  new deals over a game in progress: {len(deals)} deals"
          + ("" if all("no new deal" not in l for l in deals) else " (some keys dealt nothing)"))
    show("key to new deal on screen (ms)", column(deals, r"key to on screen ([\d.]+)"))
    show("CPU per deal (ms)", column(deals, r"CPU ([\d.]+)"))
    whole, paints = column(deals, r"whole table (\d+)"), column(deals, r"table paints (\d+)")
    show("whole-table paints per deal", whole, f"  (total {sum(whole):.0f})" if whole else "")
    show("table paints per deal (any part)", paints, f"  (total {sum(paints):.0f})" if paints else "")
bare = read("bare")
print(f"bare X window, same display server: {len(bare)} keys")
show("key to window filled on screen (ms)", column(bare, r"key to on screen ([\d.]+)"))
show("CPU per key (ms)", column(bare, r"CPU ([\d.]+)"))
EOF
