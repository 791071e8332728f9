#pragma once

// The daily movements of the foreign-currency accounts tied to the regulator
// (Quadro 83, quadro id 319): the days of the month, the tied accounts, the
// number of a new movement, the opening and closing balances of a day, the
// checks of a movement and the "no movement in the month" markers.

#include "platform/text/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vek::sql {
class Connection;
}

constexpr int QuadroMovContaMoedaEstrang = 319;
// The movement type that marks a day without movement; it counts neither way.
constexpr int TipoSemMovimentacao = 22;

inline const QString MsgSemContaVinculada = QStringLiteral(
    "Não foi cadastrada conta vinculada para esse mês de referência no quadro de dados cadastrais.");

// The days of a month given as "mm/yyyy": "01" to the month's last day; none
// for a text that is no month.
QStringList DiasDoMes(const QString &mesTexto);
// "dd/mm/yyyy" (a day of the list and the month text) as a date.
QDate DataDoDia(const QString &diaTexto);

// The accounts of the company and month tied to the regulator, ordered by the
// bank's name, each shown as bank " - " branch " / " account (BancoAgCC).
struct TContaVinculada {
    int cmeSeq = 0;
    QString BancoAgCC;
};
QList<TContaVinculada> ContasVinculadas(vek::sql::Connection &conexao, const QString &empresa, QDate mes);
// At least one tied account in the company and month.
bool ExisteConta(vek::sql::Connection &conexao, const QString &empresa, QDate mes);

// The number of a new movement: the largest of the company and month plus 1 (1 for the first).
int ProximoMcmeID(vek::sql::Connection &conexao, const QString &empresa, QDate mes);

// The balances of a day of an account. Credits ("C") less debits ("D") of
// every earlier day of the company's account, in any month, open the day;
// the day's own movements close it. Other kinds count nothing.
struct TSaldosDia {
    vek::text::Decimal Abertura;
    vek::text::Decimal Fechamento;
};
TSaldosDia MostraSaldos(vek::sql::Connection &conexao, const QString &empresa, int cmeSeq, QDate dia);
QString TextoSaldoAbertura(const vek::text::Decimal &valor);
QString TextoSaldoFechamento(const vek::text::Decimal &valor);

// "Crédito" for kind C, "Débito" for D, "-" for any other kind, nothing for none.
QString TipoMovimentacaoTexto(const QString &tmcTipo);

// The first check a movement fails (the field to focus and the message), or none.
struct TFalhaMovimento {
    QString Campo;
    QString Mensagem;
    bool Falha() const { return !Mensagem.isEmpty(); }
};
TFalhaMovimento VerificaMovimento(const QVariant &mcmeValor, const QVariant &tmcID);

// Whether the account has a movement (a marker included) on the day.
bool DiaComMovimento(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmeSeq, QDate dia);
// "Sem movimentação no Mês" ticked on a day of the account without movement:
// a zero movement of type 22 on every day of the month on which the account
// has none, in one transaction. Nothing when the chosen day has movements.
// Returns the number of markers written.
int MarcaMesSemMovimento(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmeSeq, QDate dia);
// Unticked: the type-22 markers of the account in the month go; every other
// movement stays. Returns the number deleted.
int DesmarcaMesSemMovimento(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int cmeSeq);
