#pragma once

// Quadro 100, the reinsurance business of a quarter with each ceding company,
// kept twice: in local currency (quadro id 325) and in foreign currency (336,
// with the currency of each row). What differs between the two is a row of
// TMovRessegCedente; everything else is shared.

#include <QDate>
#include <QString>
#include <QVariant>

namespace vek::sql {
class Connection;
}

struct TMovRessegCedente {
    int Quadro;
    const char *Tabela;      // one row per company, month and ceding company (Rssid)
    bool EmMoeda;            // rows carry their currency (moeCodigo)
    const char *NomeLista;   // object names of the list and detail windows
    const char *NomeDetalhe;
};

inline constexpr TMovRessegCedente MovRessegCedenteLocal{325, "MovRessegCedente", false, "frmCadMovResseg",
                                                         "frmCadMovRessegDet"};
inline constexpr TMovRessegCedente MovRessegCedenteMoeda{336, "MovRessegCedenteM", true, "frmCadMovRessegM",
                                                         "frmCadMovRessegMDet"};

inline const QString TituloMovRessegCedente = QStringLiteral("Q100 - Movimentação de Resseguros por Cedente");
inline const QString MsgSemCedentes = QStringLiteral(
    "Não foram selecionados as companhias no Quadro 1 - Dados Cadastrais - Operação com Companhias.");

// The ceding companies of the company and month (RSsID, rssnome), by name.
QString SqlCedentes();
bool ExistemCedentes(vek::sql::Connection &conexao, const QString &empresa, QDate mes);

// The list of the company and month: every column of the member's table with
// the ceding company's name, and in foreign currency the currency's symbol
// (rows without a known currency are left out).
QString SqlListaMovResseg(const TMovRessegCedente &m);
// Deletes the row of a ceding company in the company and month.
QString SqlExclusaoMovResseg(const TMovRessegCedente &m);

// "Período: <months of the quarter> de <year>" in the months that end a
// quarter, "Período:" in any other.
QString RotuloPeriodo(QDate mes);

// What the detail window is about to store.
struct TValoresMovResseg {
    QVariant Cedente, Moeda, Premios, Comissao, Indenizacao;
};
struct TFalhaMovResseg {
    QString Campo;      // the column whose control takes the focus
    QString Mensagem;
    bool Falha() const { return !Mensagem.isEmpty(); }
};
// The first check that fails, in the order the window asks them: the ceding
// company, the currency (foreign currency only), premiums, commissions,
// indemnities. 0 is a value; an empty amount is not.
TFalhaMovResseg VerificaMovResseg(const TMovRessegCedente &m, const TValoresMovResseg &v);
// Another row of the company and month already has the ceding company; the
// row being edited (its stored Rssid; Null on insert) does not count.
bool CedenteRepetido(vek::sql::Connection &conexao, const TMovRessegCedente &m, const QString &empresa, QDate mes,
                     const QVariant &rssid, const QVariant &rssidProprio);
inline const QString MsgCedenteRepetido =
    QStringLiteral("Já existe movimentação deste cedente neste mês de referência.");
