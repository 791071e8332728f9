#pragma once

// The claims provisions with reinsurers (quadros 65 and 66), apart from the
// windows: the age bands, the statements, the guarantee kinds, numbering and
// checks of a guarantee.

#include "platform/text/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vek::data {
class DataSet;
}
namespace vek::sql {
class Connection;
}

// One age band of the provision without guarantee: its column of
// OperacaoResseguradoras and its captions.
struct TFaixaProvisao {
    const char *Campo;
    const char *Coluna65;   // grid column of quadro 65
    const char *Pagina65;   // its edit on the "Sem Garantia" page
    const char *Coluna66;   // grid column of quadro 66
};
inline constexpr TFaixaProvisao FaixasProvisao[] = {
    {"preSemGarantia1", "até 30", "De 1 a 30 dias", "até 30"},
    {"preSemGarantia31", "31 a 60", "De 31 a 60 dias", "31 a 60"},
    {"preSemGarantia61", "61 a 90", "De 61 a 90 dias", "61 a 90"},
    {"preSemGarantia91", "91 a 120", "De 91 a 120 dias", "91 a 120"},
    {"preSemGarantia121", "121 a 180", "De 121 a 180 dias", "121 a 180"},
    {"preSemGarantia181", "acima 181", "Acima de 181 dias", "acima de 180"},
};
bool CampoDeFaixa(const QString &campo);

// A kind of guarantee: letters of credit or deposits.
struct TTipoGarantia {
    const char *Tipo;          // PRCTIPO
    int Quadro;                // the quadro of its fields
    const char *Legenda;       // caption of the list and of the detail window
    bool CamposDeCarta;        // issue date, due date and letter number apply
};
inline constexpr TTipoGarantia CartasDeCredito{"C", 151, "Garantias - Cartas de Crédito", true};
inline constexpr TTipoGarantia Depositos{"D", 152, "Garantias - Depósitos", false};

inline constexpr char MsgSemEstrangeiras[] = "Não existem resseguradoras estrangeiras com contratos no período de vigência.";
inline constexpr char MsgSemLocais[] = "Não existem resseguradoras locais com contratos no período de vigência.";
inline constexpr char MsgSemBanco[] = "O campo \"Banco garantidor\" precisa ter um valor.";
inline constexpr char MsgSemMoeda[] = "O campo \"Moeda\" precisa ter um valor.";

// Whether the company operates in the month with a reinsurer of one of the kinds ("E", "A", "L").
bool OperaComResseguradoras(vek::sql::Connection &conexao, const QString &empresa, QDate mes, const QStringList &tipos);

// Quadro 65: the month's rows of the foreign (occasional and admitted)
// reinsurers with the reinsurer's name (NOMERESSEGURADORA, from the
// regulator's register or from the company's own), and the sums of its
// letters of credit (CartasCredito) and deposits (Depositos), summed exactly
// (EXACTSUM's text: a dataset reads them through fields typed Float).
// Parameters entCodigo and mrfMesAno.
QString SqlProvisoesEstrangeiras();
// Quadro 66: the month's rows of the local reinsurers of the register, with RSSNOME.
QString SqlProvisoesLocais();
// A provisions dataset (not yet open) writes the bands back to
// OperacaoResseguradoras and gets the calculated Total of the six bands;
// every other column is read-only.
void PreparaProvisoes(vek::data::DataSet &ds);
// The bands in their order, summed as decimals; an empty band counts as 0.
vek::text::Decimal TotalFaixas(const vek::data::DataSet &ds);

// The guarantees of a reinsurer of a kind with the bank's name and number
// and the currency's symbol. Parameters ENTCODIGO, MRFMESANO, RSGID and prcTipo.
QString SqlGarantias();
// The statement that deletes the current guarantee; its parameters are fields of SqlGarantias.
QString SqlExcluiGarantia();
// The number of a guarantee being saved: the largest of the whole table plus 1; 0 on an empty table.
int ProximoPRCID(vek::sql::Connection &conexao);
// The first missing value of a guarantee: the field whose control takes the
// focus and the message; Campo is empty when nothing is missing.
struct TFaltaGarantia {
    QString Campo;
    QString Mensagem;
    bool Falta() const { return !Campo.isEmpty(); }
};
TFaltaGarantia VerificaGarantia(const QVariant &bncID, const QVariant &moeCodigo);
