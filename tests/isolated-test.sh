#!/usr/bin/env bash
# Every source compiles on its own, and a new file leaves the other unity
# chunks alone (cmake/VekFontes.cmake), on the build tree it runs in:
# - every source of src/, tools/, tests/ and bench/ has its own object in the
#   target vek_isolados, built without unity chunk or precompiled header;
# - tools/changed-sources gives, in a fixture repository, what a branch
#   changed since it left main (on main, the last commit) and what is not
#   committed, and not what main changed besides or a deleted file; and the
#   sources that include a changed header, directly or not, to its bound;
# - every folder of sources, as it stands and growing by one file at a time,
#   has a new file change one unity chunk only, of at most 12 files;
# - in a fixture project of two folders each chunk holds the sources of one
#   folder, as cmake/VekFontes.cmake assigns them.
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
# h1.h is included by its own source, and through h2.h by a source beside it
# and a test that finds it under src/.
repo=$tmp/repo
mkdir -p "$repo/src" "$repo/tests/x"
(
  cd "$repo" || exit 1
  git init -q -b main . && git config user.email t@t && git config user.name t
  for f in a b c gone; do echo "int $f;" >"src/$f.cpp"; done
  echo "int h1();" >src/h1.h
  echo '#include "h1.h"' >src/h2.h
  echo '#include "h1.h"' >src/h1.cpp
  echo '#include "h2.h"' >src/d.cpp
  echo '#include "h2.h"' >tests/x/tst_e.cpp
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
# A changed header brings its includers, its own source first, as many as
# VEK_INCLUDERS allows.
echo "int h1b();" >>"$repo/src/h1.h"
saida=$("$top/tools/changed-sources" "$repo" 2>/dev/null | tr '\n' ' ')
if [ "$saida" != "src/b.cpp src/c.cpp src/h1.h src/novo.cpp src/h1.cpp src/d.cpp tests/x/tst_e.cpp " ]; then
  echo "changed-sources with a changed header: $saida"; falhou=1
fi
saida=$(VEK_INCLUDERS=2 "$top/tools/changed-sources" "$repo" 2>"$tmp/aviso" | tr '\n' ' ')
if [ "$saida" != "src/b.cpp src/c.cpp src/h1.h src/novo.cpp src/h1.cpp src/d.cpp " ] ||
  ! grep -q '^tools/changed-sources: 1 includer(s) of the changed headers past' "$tmp/aviso"; then
  echo "changed-sources with a bound of two includers: $saida $(cat "$tmp/aviso")"; falhou=1
fi
(cd "$repo" && git checkout -q . && git clean -qfd && git checkout -q main) >/dev/null 2>&1
saida=$("$top/tools/changed-sources" "$repo" | tr '\n' ' ')
if [ "$saida" != "src/a.cpp " ]; then
  echo "changed-sources on main: $saida"; falhou=1
fi

# --- unity chunks that keep their members (cmake/VekFontes.cmake)
# "case folder chunk name" lines, sorted, for a file of "case folder name"
# lines, by the assignment the build uses.
chunks() {
  cat >"$tmp/chunks.cmake" <<EOF
include($top/cmake/VekFontes.cmake)
file(STRINGS \${CASOS} linhas)
set(grupos)
foreach(l IN LISTS linhas)
  string(REPLACE " " ";" l "\${l}")
  list(GET l 0 caso)
  list(GET l 1 pasta)
  list(GET l 2 nome)
  string(MAKE_C_IDENTIFIER "\${caso} \${pasta}" g)
  if(NOT DEFINED pasta_\${g})
    list(APPEND grupos \${g})
    set(pasta_\${g} "\${caso} \${pasta}")
  endif()
  list(APPEND nomes_\${g} \${nome})
endforeach()
set(saida)
foreach(g IN LISTS grupos)
  vek_chunks_pasta(c \${nomes_\${g}})
  foreach(n ch IN ZIP_LISTS nomes_\${g} c)
    string(APPEND saida "\${pasta_\${g}} \${ch} \${n}\n")
  endforeach()
endforeach()
file(WRITE \${SAIDA} "\${saida}")
EOF
  cmake -DCASOS="$1" -DSAIDA="$tmp/chunks.out" -P "$tmp/chunks.cmake" && sort -k1,2 -k4,4 "$tmp/chunks.out"
}
# Given those lines and two cases, A and B (B: A and one file more in each
# folder), prints each folder where files of A got other neighbours outside
# the one chunk that took the new file, and each chunk of B over 12 files.
compara() {
  awk -v a="$2" -v b="$3" '
    NR == FNR { if ($1 == a) { m[$2, $3] = m[$2, $3] " " $4; tem[$2, $4] = 1 } next }
    $1 == b { t[$2, $3]++; if (($2, $4) in tem) n[$2, $3] = n[$2, $3] " " $4 }
    END {
      for (k in t) if (t[k] > 12) { split(k, p, SUBSEP); print b ": " p[1] " chunk " p[2] " holds " t[k] " files" }
      for (k in n) { split(k, p, SUBSEP); depois[p[1], n[k]] = 1 }
      for (k in m) { split(k, p, SUBSEP); if (!((p[1], m[k]) in depois)) c[p[1]]++ }
      for (f in c) if (c[f] > 1) print a " -> " b ": " f ": " c[f] " chunks changed"
    }' "$1" "$1"
}
# Each folder as it stands, and then growing by one file at a time to two
# dozen files more: each new file changes one chunk only.
(cd "$top" && { find src -name '*.cpp' ! -path src/main.cpp; ls tests/support/*.cpp; }) | awk '
  { n = split($0, parte, "/"); nome[NR] = parte[n]; sub("/[^/]*$", ""); pasta[NR] = $0; pastas[$0] = 1 }
  END {
    for (k = 0; k <= 24; k++) {
      for (i = 1; i <= NR; i++) print k, pasta[i], nome[i]
      for (p in pastas) for (i = 1; i <= k; i++) print k, p, "Novo" i ".cpp"
    }
  }' >"$tmp/casos"
if chunks "$tmp/casos" >"$tmp/chunks"; then
  for k in $(seq 0 23); do compara "$tmp/chunks" "$k" "$((k + 1))"; done >"$tmp/mudancas"
  if [ -s "$tmp/mudancas" ]; then
    echo "a new file changes more than its own chunk:"; cat "$tmp/mudancas"; falhou=1
  fi
else
  echo "the chunks of the source folders cannot be worked out"; falhou=1
fi

# The build's chunks: in a fixture project of two folders each chunk holds the
# sources of one folder, as vek_chunks_pasta assigns them.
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
if cmake -S "$proj" -B "$tmp/b" -G Ninja -DCMAKE_UNITY_BUILD=ON >/dev/null 2>&1; then
  unity=$tmp/b/CMakeFiles/fixture.dir/Unity
  construidos=$(cd "$unity" && grep -o '/src/[xy]/[a-z0-9]*\.cpp' ./*.cxx |
    sed 's,^\./unity_src_\([xy]\)_\([^_]*\)_cxx\.cxx:/src/[xy]/, src/\1 \2 ,' | sort)
  esperados=$({ for i in $(seq 1 30); do echo "0 src/x x$i.cpp"; done
    for i in $(seq 1 5); do echo "0 src/y y$i.cpp"; done; } >"$tmp/fixture"
    chunks "$tmp/fixture" | sed 's/^0//' | sort)
  if [ "$construidos" != "$esperados" ]; then
    echo "the fixture's chunks:"; echo "$construidos"; echo "as assigned:"; echo "$esperados"; falhou=1
  fi
  [ "$(ls "$unity"/*.cxx | wc -l)" -ge 4 ] || { echo "too few chunks"; falhou=1; }
else
  echo "the fixture project does not configure"; falhou=1
fi
exit $falhou
