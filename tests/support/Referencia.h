#pragma once

#include "frame/Global.h"

namespace quadrosvigentes_detail {
void SubstituiReferencia(const TReferencia &referencia);
}

namespace vek::test {

// A test's reference: the members of TReferencia, each with what a reference
// without it holds, so that a test names only those it sets.
struct TReferenciaTeste {
    QString Empresa{};
    QString CodigoEmpresa{}; // the company's when empty, as CarregaReferencia makes it
    QDate MesAno{};
    int Mercado = -1;
    quint8 Operacoes = 0;
    bool PrevidenciaBloqueada = false;
    bool PlanosBloqueados = false;
    bool NaoLucrativo = false;
    TFlagsEmpresa Flags{};
    QStringList Quadros{};
};

// Makes t the current reference, whole: what it leaves out is what a
// reference without it holds (market -1, no operations, no blocks, no
// quadros), never what an earlier test set.
//   FixaReferencia({.Empresa = "01234", .MesAno = QDate(2009, 8, 1), .Mercado = 2});
inline void FixaReferencia(const TReferenciaTeste &t)
{
    TReferencia r;
    r.Empresa = t.Empresa;
    r.CodigoEmpresa = t.CodigoEmpresa.isEmpty() ? CodigoEntidade(t.Empresa) : t.CodigoEmpresa;
    r.MesAno = t.MesAno;
    r.Mercado = t.Mercado;
    r.Operacoes = t.Operacoes;
    r.PrevidenciaBloqueada = t.PrevidenciaBloqueada;
    r.PlanosBloqueados = t.PlanosBloqueados;
    r.NaoLucrativo = t.NaoLucrativo;
    r.Flags = t.Flags;
    r.Quadros = t.Quadros;
    quadrosvigentes_detail::SubstituiReferencia(r);
}

// Puts back a reference the test kept (ReferenciaAtual() copied before it
// set its own).
inline void RestauraReferencia(const TReferencia &guardada)
{
    quadrosvigentes_detail::SubstituiReferencia(guardada);
}

// The current reference with what change alters in it, set whole: for a test
// that moves the reference it set itself, or its main window's.
//   AlteraReferencia([](TReferencia &r) { r.Quadros << "59"; });
template <typename F>
void AlteraReferencia(F &&change)
{
    TReferencia r = ReferenciaAtual();
    change(r);
    quadrosvigentes_detail::SubstituiReferencia(r);
}

} // namespace vek::test
