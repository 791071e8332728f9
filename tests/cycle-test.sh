#!/usr/bin/env bash
# The edit-build-test cycle, on the build tree it runs in: a program linked
# to our shared libraries is not linked again when only a library changed
# (the library is an order-only input of its link), every test whose command
# is a program of bin/ (or a link to one) is in test-targets with that
# program's target (what tools/build --tests builds for it), and the warning
# gate of tools/build finds a warning and the step that printed it in Ninja's
# output.
set -u
tools="$(cd "$(dirname "$0")/../tools" && pwd)"
build=$1
cd "$build" || exit 1
falhou=0

for programa in bin/app_tst_caminho bin/bench_novomes bin/vekkervo; do
  # "input: phony..." lines: explicit and implicit inputs first, then "||" and the order-only ones.
  if ninja -t query "$programa" | awk '/^  input:/ { e = 1; next } /^  outputs:/ { e = 0 } e && /\|\|/ { exit } e' |
      grep -q 'lib/libvek\.so'; then
    echo "$programa is linked again when lib/libvek.so changes"
    falhou=1
  fi
done
ninja -t query lib/libvek.so >/dev/null || { echo "no lib/libvek.so in build.ninja"; falhou=1; }

python3 - <<'PY' || falhou=1
import json, os, subprocess, sys
text = subprocess.run(["ctest", "--show-only=json-v1"], capture_output=True, text=True, check=True).stdout
program = dict(line.split() for line in open("test-targets") if line.strip())
bad = 0
for t in json.loads(text)["tests"]:
    command = os.path.realpath((t.get("command") or [""])[0])
    if os.path.dirname(command) == os.path.realpath("bin") and program.get(t["name"]) != os.path.basename(command):
        print(f"{t['name']}: test-targets says {program.get(t['name'])}, its program is {os.path.basename(command)}")
        bad = 1
sys.exit(bad)
PY

# The gate's reading of Ninja's output (tools/build): the step that warned
# on standard output, the number of warnings on standard error.
saida=$(printf '%s\n' '[1/3] Building CXX object a.o' '[2/3] Building CXX object b.o' \
  'b.cpp:3:1: warning: unused variable [-Wunused-variable]' '[3/3] Linking CXX executable bin/c' |
  awk -f "$tools/warnings.awk" 2>/dev/null)
conta=$(printf '%s\n' '[1/1] Building CXX object b.o' 'b.cpp:3:1: warning: a' 'b.cpp:4:1: warning: b' |
  awk -f "$tools/warnings.awk" 2>&1 >/dev/null)
if [ "$saida" != b.o ] || [ "$conta" != 2 ]; then
  echo "the warning gate read: $saida, $conta warning(s)"
  falhou=1
fi
exit $falhou
