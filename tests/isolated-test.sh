#!/usr/bin/env bash
# Every source compiles on its own, and a new file leaves the other unity
# chunks alone (cmake/VekFontes.cmake), on the build tree it runs in:
# - every source of src/, tools/, tests/ and bench/ has its own object in the
#   target vek_isolados, built without unity chunk or precompiled header;
# - tools/changed-sources gives, in a fixture repository, what a branch
#   changed since it left main (on main, the last commit) and what is not
#   committed, and not what main changed besides or a deleted file;
# - in a fixture project of two folders, a file added changes one unity
#   chunk, of its own folder, and each chunk holds the sources of one folder.
set -u
top="$(cd "$(dirname "$0")/.." && pwd)"
build=$1
falhou=0

cd "$build" || exit 1
if [ -f fontes-isoladas ] && grep -q '^build vek_isolados:' build.ninja; then
  listadas=$(sort fontes-isoladas)
  fontes=$(cd "$top" && { find src tools -name '*.cpp'; ls tests/support/*.cpp tests/*/tst_*.cpp bench/bench_*.cpp; } | sort)
  faltam=$(comm -13 <(echo "$listadas") <(echo "$fontes"))
  [ -z "$faltam" ] || { echo "sources not compiled on their own:"; echo "$faltam"; falhou=1; }
  for f in src/app/PrincMenu.cpp tests/support/TestDb.cpp; do
    bloco=$(awk -v o="build CMakeFiles/vek_isolados.dir/$f.o:" 'index($0, o) == 1 { p = 1 } p && /^$/ { exit } p' build.ninja)
    if [ -z "$bloco" ]; then
      echo "$f: no object of its own"; falhou=1
    elif grep -q 'cmake_pch\|Unity/' <<<"$bloco"; then
      echo "$f: compiled with the precompiled header or in a chunk"; falhou=1
    fi
  done
else
  echo "this tree builds every source alone already (no unity build, no precompiled header)"
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# --- tools/changed-sources
repo=$tmp/repo
mkdir -p "$repo/src"
(
  cd "$repo" || exit 1
  git init -q -b main . && git config user.email t@t && git config user.name t
  for f in a b c gone; do echo "int $f;" >"src/$f.cpp"; done
  git add . && git commit -qm base
  git checkout -qb ramo
  echo "int b2;" >>src/b.cpp && git rm -q src/gone.cpp && git commit -qam branch
  git checkout -q main && echo "int a2;" >>src/a.cpp && git commit -qam main && git checkout -q ramo
  echo "int c2;" >>src/c.cpp
  echo "int n;" >src/novo.cpp
) >/dev/null 2>&1
saida=$("$top/tools/changed-sources" "$repo" | tr '\n' ' ')
if [ "$saida" != "src/b.cpp src/c.cpp src/novo.cpp " ]; then
  echo "changed-sources on a branch: $saida"; falhou=1
fi
(cd "$repo" && git checkout -q . && git clean -qfd && git checkout -q main) >/dev/null 2>&1
saida=$("$top/tools/changed-sources" "$repo" | tr '\n' ' ')
if [ "$saida" != "src/a.cpp " ]; then
  echo "changed-sources on main: $saida"; falhou=1
fi

# --- unity chunks that keep their members
proj=$tmp/proj
mkdir -p "$proj/src/x" "$proj/src/y"
for i in $(seq 1 30); do echo "int x$i() { return $i; }" >"$proj/src/x/x$i.cpp"; done
for i in $(seq 1 5); do echo "int y$i() { return $i; }" >"$proj/src/y/y$i.cpp"; done
cat >"$proj/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(fixture CXX)
include($top/cmake/VekFontes.cmake)
file(GLOB_RECURSE fontes CONFIGURE_DEPENDS \${CMAKE_SOURCE_DIR}/src/*.cpp)
add_library(fixture STATIC \${fontes})
vek_chunks_unity(fixture)
EOF
retrato() { (cd "$tmp/b/CMakeFiles/fixture.dir/Unity" && for f in *.cxx; do echo "$f $(md5sum <"$f")"; done); }
if cmake -S "$proj" -B "$tmp/b" -G Ninja -DCMAKE_UNITY_BUILD=ON >/dev/null 2>&1; then
  antes=$(retrato)
  echo "int x31() { return 31; }" >"$proj/src/x/x31.cpp"
  cmake -S "$proj" -B "$tmp/b" >/dev/null 2>&1
  depois=$(retrato)
  mudaram=$(diff <(echo "$antes") <(echo "$depois") | grep -c '^>')
  if [ "$mudaram" != 1 ] || ! diff <(echo "$antes") <(echo "$depois") | grep '^>' | grep -q 'src_x_'; then
    echo "a new file changed $mudaram chunks:"; diff <(echo "$antes") <(echo "$depois"); falhou=1
  fi
  for f in "$tmp/b/CMakeFiles/fixture.dir/Unity"/*.cxx; do
    if [ "$(grep -o '/src/[xy]/' "$f" | sort -u | wc -l)" != 1 ]; then
      echo "$(basename "$f") joins folders:"; cat "$f"; falhou=1
    fi
  done
  [ "$(ls "$tmp/b/CMakeFiles/fixture.dir/Unity"/*.cxx | wc -l)" -ge 3 ] || { echo "too few chunks"; falhou=1; }
else
  echo "the fixture project does not configure"; falhou=1
fi
exit $falhou
