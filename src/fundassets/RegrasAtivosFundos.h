#pragma once

// The fund asset windows of every member: which funds each offers (the funds
// of its plan type, the company's own plan funds, the fund register), the
// feeder funds of a fund, whether the company has any fund for the member,
// the row restriction of the line pages and the layout of the month. Plain
// functions over one table of members: the window (AtivosFundos.h) and the
// tests call them. docs/fundassets.md.

#include "platform/sql/Connection.h"

#include <QDate>
#include <QString>
#include <span>

// Which funds a member offers.
enum class TListaFundos {
    TipoPlano, // the funds of the company's plans of the member's plan type
    Proprios,  // the company's plan funds in the fund register, any plan type
    Cadastro,  // the funds of the company's fund register in force in the month
};

struct TMembroAtivosFundos {
    const char *Classe;        // the window class: the member's key
    const char *ItemMenu;      // the main menu item that opens it
    const char *Legenda;
    int TipoPlano;             // tpCodigo of the plans; 0: none
    TListaFundos Lista;
    const char *Operacao;      // bmvOperacaoVinculada of its lines
    const char *Tabela;        // its line table
    int QuadroAcoes, QuadroTitulos, QuadroOutras;
    const char *ValidaQuadros;
    int QuadroBase;            // 0: none
    bool OutrasSoN;            // other investments of plan situation "N" only (no line without one)
};

std::span<const TMembroAtivosFundos> MembrosAtivosFundos();
// The member of that window class; throws when there is none.
const TMembroAtivosFundos &MembroAtivosFundos(const QString &classe);

// From this month the plan-type members take their funds from the fund
// register and every member offers the feeder funds of the chosen fund.
inline const QDate InicioFundosFIQE(2009, 4, 1);
bool ComFundosFIQE(QDate mes);

// The fund list's key column: funCGC, or cnpjFundo for the fund register.
QString CampoFundoAtivos(const TMembroAtivosFundos &membro);
// The fund list of the member in the month: the key column and Fundo (the
// same CNPJ), one row per fund, by CNPJ.
QString SqlFundosAtivos(const TMembroAtivosFundos &membro, QDate mes);
// Its parameters for the company and month.
vek::sql::Params ParametrosFundosAtivos(const TMembroAtivosFundos &membro, const QString &empresa, QDate mes);
// The feeder funds of :cnpjfiqe: cnpjfundo and fundo (the same CNPJ).
QString SqlFundosFIQE();
// The company has a fund for the member in the month.
bool ExistemPlanosComFundos(vek::sql::Connection &c, const TMembroAtivosFundos &membro, const QString &empresa,
                            QDate mes);

// Whether a line (its fund and feeder fund) shows while the fund and feeder
// fund are chosen: no fund, every line; a fund, its lines; a feeder fund too,
// only the fund's lines of that feeder fund.
bool LinhaDoFundo(const QString &funCGC, const QString &cnpjfiqe, const QString &fundo, const QString &fiqe);

// The layout of the month: the feeder chooser shown, the heights of the
// chooser panel and of the list frames' top strip.
struct TDisposicaoFundos {
    bool FIQE;
    int Painel;
    int Faixa;
};
TDisposicaoFundos DisposicaoFundos(QDate mes);

// The message of the show procedures for a company without a fund.
inline const QString SemPlanosComFundos = QStringLiteral("Não há Planos com Fundos de Investimentos cadastrados");
