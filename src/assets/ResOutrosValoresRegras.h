#pragma once

// Results and other values of the investment funds behind the company's
// pension plans (quadros 75A to 75D): one number per catalogue field of the
// quadro, per fund (and per linked fund where the quadro has one). The four
// windows are one design driven by a row of TResOutrosValores: its quadro,
// value table, whether it works per plan type and whether a linked fund is
// part of the key. Plain functions: the windows and the tests call them.
// docs/assets.md.

#include "frame/GradeCatalogo.h"
#include "platform/sql/Connection.h"

#include <QDate>
#include <QString>
#include <span>

struct TResOutrosValores {
    const char *Classe; // the window class: the member's key
    const char *Numero; // "75A"
    int QuaID;          // QuadroBase and ValidaQuadros
    const char *Tabela; // the value table
    bool PorTipoPlano;  // keyed and listed by the plan type (tpCodigo)
    bool FundoLigado;   // keyed by the linked fund too (cnpjFiqe)
    const char *Legenda;  // the designed caption
    const char *Sufixo;   // what follows the plan type in a caption by plan type
};

std::span<const TResOutrosValores> MembrosResOutrosValores();
// The member of that window class; throws when there is none.
const TResOutrosValores &MembroResOutrosValores(const QString &classe);

// From this month the plan-type quadros take their funds from the fund register.
inline const QDate InicioCadastroResOutros(2009, 4, 1);

// The caption of a plan-type window opened for a plan type: the designed one
// for a type without an acronym.
QString LegendaResOutrosValores(const TResOutrosValores &m, int tipoPlano);

// The fund list (sqlFundos): FUNCGC and Fundo (the same CNPJ), one row per
// fund, by CNPJ; parameters ENTCODIGO, and tpCodigo and mrfMesAno where the
// member needs them.
QString SqlFundosResOutros(const TResOutrosValores &m, QDate mes);
// What the show procedure counts before it opens the window.
QString SqlContaFundosResOutros(const TResOutrosValores &m, QDate mes);
vek::sql::Params ParametrosFundosResOutros(const TResOutrosValores &m, const QString &empresa, int tipoPlano,
                                           QDate mes);
int ContaFundosResOutros(vek::sql::Connection &c, const TResOutrosValores &m, const QString &empresa,
                         int tipoPlano, QDate mes);
// The linked funds of :FUNCGC (sqlCnpjFiqe): cnpjFiqe and Fundo, by CNPJ.
QString SqlCnpjFiqeResOutros();

// The message of the show procedures when no fund is found.
inline const QString SemFundosResOutros = QStringLiteral("Não há Planos com Fundos de Investimentos cadastrados");

// The value grid: the member's table keyed by company, month, plan type where
// it applies, the company again, the fund and the linked fund where it
// applies; the quadro's fields in force while the quadro is.
TGradeCatalogo GradeResOutrosValores(const TResOutrosValores &m);
// The grid's keys for a choice (named as the table's columns): the company,
// month, plan type, the company again, the fund, the linked fund, as the
// member has them.
vek::sql::Params ChavesResOutrosValores(const TResOutrosValores &m, const QString &empresa, QDate mes,
                                        int tipoPlano, const QString &fundo, const QString &fundoLigado);

// Completes with zeros the value rows of quadro quaID in the month under the
// keys chaves (table columns and values, the month among them as mrfMesAno):
// when some field valid in the month has a row and some has none, each one
// without gets a row with value 0, in one transaction. No row at all, every
// field filled or a quadro without fields: nothing. Gives the rows inserted.
int CompletaZerosValores(vek::sql::Connection &c, const QString &tabela, const vek::sql::Params &chaves, int quaID,
                         QDate mes);
