#!/usr/bin/python3
"""The additional underwriting capital (CAS) worked out apart from the
program, with plain loops, for the values that tst_regrascapitalbens.cpp
records:

- the small case of the arithmetic alone (two lines of classes 2 and 5, the
  first in regions 1 and 3), with identity matrices and with correlations;
- March 2011 of MesCapitalBens.h read against the reference rows of
  data/reference/validation (classes, factors of annexes 4 and 5, matrices).

Run from the repository: /usr/bin/python3 tests/validation/cas_independente.py
"""
import csv
import math
import os

RAIZ = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
REF = os.path.join(RAIZ, "data", "reference", "validation")


def cas(premios, fp, m1, sinistros, fs, m2):
    """premios, fp: dict risk -> value; m1: dict (risk, risk) -> correlation."""
    total = 0.0
    for i in premios:
        for j in premios:
            total += fp[i] * premios[i] * fp[j] * premios[j] * m1.get((i, j), 0.0)
    for i in sinistros:
        for j in sinistros:
            total += fs[i] * sinistros[i] * fs[j] * sinistros[j] * m2.get((i, j), 0.0)
    return math.sqrt(total)


def caso_pequeno():
    premios = {(2, "1"): 1000.0, (2, "3"): 500.0, (5, "1"): 2000.0}
    fp = {(2, "1"): 0.3, (2, "3"): 0.2, (5, "1"): 0.1}
    sinistros = {2: 400.0, 5: 600.0}
    fs = {2: 0.25, 5: 0.5}
    identidade1 = {(p, p): 1.0 for p in premios}
    identidade2 = {(c, c): 1.0 for c in sinistros}
    print("identidade", repr(cas(premios, fp, identidade1, sinistros, fs, identidade2)))
    m1 = dict(identidade1)
    for a, b, r in (((2, "1"), (2, "3"), 0.5), ((2, "1"), (5, "1"), 0.25)):
        m1[(a, b)] = m1[(b, a)] = r
    m2 = dict(identidade2)
    m2[(2, 5)] = m2[(5, 2)] = 0.5
    print("correlacoes", repr(cas(premios, fp, m1, sinistros, fs, m2)))


def linhas(nome):
    with open(os.path.join(REF, nome), newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def regiao_uf(uf):
    if uf == "SP":
        return "3"
    return "2" if uf in ("RJ", "ES", "MG", "PR", "SC", "RS") else "1"


def mes_da_base():
    classe = {(r["graCodigo"], r["ramCodigo"]): int(r["claCodigo"]) for r in linhas("ClassesNegocio.csv")}
    pares = sorted({(int(r["claCodigo"]), r["apreRegAtuacao"]) for r in linhas("AnexoPremio.csv")})
    classes = sorted({c for c, _ in pares})
    fp = {(int(r["claCodigo"]), r["apreRegAtuacao"]): float(r["apreFator"])
          for r in linhas("AnexoPremio.csv") if r["apreAnexo"] == "4"}
    fs = {int(r["claCodigo"]): float(r["aproFator"]) for r in linhas("AnexoProvisao.csv") if r["aproAnexo"] == "5"}
    m1 = {}
    for r in linhas("Matriz1Anexo3.csv"):
        c, reg = r["m1aRotulo"].split("-")
        for k, p in enumerate(pares, 1):
            m1[((int(c), reg), p)] = float(r["m1aV%02d" % k])
    m2 = {}
    for r in linhas("Matriz2Anexo3.csv"):
        for k, c in enumerate(classes, 1):
            m2[(int(r["m2aRotulo"]), c)] = float(r["m2aV%02d" % k])
    # The premiums and claims of the twelve months before March 2011 (line
    # 57/04 and the months outside the window are left out by hand).
    premios = {p: 0.0 for p in pares}
    for grupo, ramo, uf, valor in (("05", "31", "SP", 1000000), ("05", "31", "RJ", 500000), ("01", "14", "BA", 800000)):
        premios[(classe[(grupo, ramo)], regiao_uf(uf))] += valor
    sinistros = {c: 0.0 for c in classes}
    for grupo, ramo, valor in (("05", "31", 400000), ("01", "14", 300000)):
        sinistros[classe[(grupo, ramo)]] += valor
    print("marco2011", repr(cas(premios, fp, m1, sinistros, fs, m2)))


caso_pequeno()
mes_da_base()
