#!/usr/bin/env bash
# The layering test: the source tree keeps the order of tools/check-layering,
# and the tool refuses, in small fixture trees, an include against it (up a
# level, sideways within a level, frame/ including a subsystem, a folder
# the levels do not place) while it passes one that follows it.
set -u
ferramenta="$(cd "$(dirname "$0")/../tools" && pwd)/check-layering"
"$ferramenta" || exit 1

fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
falhou=0
# caso NOME ESPERADO ARQUIVO INCLUDE: a tree of the layers and a few
# subsystems, plus ARQUIVO including INCLUDE; ESPERADO is "aceita" or "recusa".
caso() {
  local nome=$1 esperado=$2 arquivo=$3 include=$4
  rm -rf "${fixture:?}"/*
  mkdir -p "$fixture"/{app,frame,platform,validation,database,plans,registry,reports}
  echo '#include "platform/Base.h"' >"$fixture/frame/Janela.h"
  echo '#include "frame/Janela.h"' >"$fixture/validation/Regras.h"
  echo '#include "reports/Relatorio.h"' >"$fixture/app/Menu.cpp"
  mkdir -p "$(dirname "$fixture/$arquivo")"
  echo "#include \"$include\"" >>"$fixture/$arquivo"
  local saida rc
  saida=$("$ferramenta" "$fixture" 2>&1)
  rc=$?
  if [ "$esperado" = aceita ] && [ $rc -ne 0 ]; then
    echo "FAIL $nome: refused"; echo "$saida"; falhou=1
  elif [ "$esperado" = recusa ] && { [ $rc -eq 0 ] || ! grep -q "${arquivo%%/*}/" <<<"$saida"; }; then
    echo "FAIL $nome: not refused (rc $rc)"; echo "$saida"; falhou=1
  else
    echo "ok   $nome"
  fi
}
caso "down a level" aceita database/Base.cpp validation/Regras.h
caso "down two levels" aceita reports/Relatorio.cpp database/Base.h
caso "up a level" recusa validation/Regras.cpp database/Base.h
caso "up from the middle" recusa plans/Plano.cpp reports/Relatorio.h
caso "sideways within a level" recusa plans/Plano.cpp registry/Cadastro.h
caso "frame includes a subsystem" recusa frame/Janela.cpp plans/Plano.h
caso "a subsystem includes app" recusa plans/Plano.cpp app/Princ.h
caso "a folder the levels do not place" recusa novo/Coisa.cpp frame/Janela.h
exit $falhou
