#pragma once

// The ombudsman register's rules as plain functions: the company's ombudsman
// process, the new keys, the "current" mark, the statements of the register
// list and report, the change log and the checks of a save. The windows
// (CadOuvidoria.h) and reports (RelCadOuvidoria.h, RelCadOuvDPVAT.h) wire them
// to their controls.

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

// ProcessosKervo.tprID of the company's ombudsman process and of its DPVAT process.
constexpr int TipoProcessoOuvidoria = 1;
constexpr int TipoProcessoOuvidoriaDPVAT = 2;

// A company may hold one ombudsman process: the texts of the refusal when
// the register opens and when its list is refreshed.
extern const QString MsgProcessosOuvidoriaAbertura;
extern const QString MsgProcessosOuvidoriaLista;

// The company's ombudsman processes (matched on the code's first five
// characters), counted: more than one breaks the register.
int ContaProcessosOuvidoria(vek::sql::Connection &conexao, const QString &empresa);

// "99999.999999/9999-99": 20 characters, ".", "/" and "-" at positions 6, 13
// and 18, digits elsewhere.
bool NumeroProcessoOuvidoriaValido(const QString &numero);

// Writes one of the company's processes with the regulator: the row prcID
// when it is given, otherwise a new one (NovoPrcID) of the type (the
// ombudsman's by default). An invalid date and empty texts are stored as
// NULL. Returns the process's prcID.
qint64 GravaProcessoOuvidoria(vek::sql::Connection &conexao, const QString &empresa, const QVariant &prcID,
                              const QString &numero, QDate data, const QString &carta,
                              int tipo = TipoProcessoOuvidoria);

// --- new keys ------------------------------------------------------------------------
// Ouvidorias.ouvID within the company (exact code, every month): 1 for the first.
int NovoOuvID(vek::sql::Connection &conexao, const QString &empresa);
// ProcessosKervo.prcID over the whole table.
int NovoPrcID(vek::sql::Connection &conexao);
// HISTOUVIDORIAS.HTOID over the whole table: the first of a save's rows.
int NovoHTOID(vek::sql::Connection &conexao);

// --- the current mark --------------------------------------------------------------------
// Clears the mark of the company's rows outside the latest month that has a
// marked row; changes nothing when no row is marked.
void LimpaOuvidoriaAtual(vek::sql::Connection &conexao, const QString &empresa);
// The same for the current company on the main connection.
void LimpaOuvidoriaAtual();
// Clears the mark of every row of the company (exact code, every month) of
// another holder than pesID.
void LimpaOutrasOuvidoriasAtuais(vek::sql::Connection &conexao, const QString &empresa, qint64 pesID);
// The "Atual" column of a listed row: "Sim" when the row is marked and its
// month is the latest month of the company's marked rows, "Não" otherwise.
QString SituacaoOuvidoria(vek::sql::Connection &conexao, const QString &empresa, QDate mesRegistro, bool atual);

// "Própria" / "Coletiva" of ouvTipo "P" / "C" (empty for anything else).
QString TipoOuvidoriaTexto(const QString &tipo);

// --- statements ------------------------------------------------------------------------
// The register list: one row per holder of the company (:empresa), with the
// holder's latest ombudsman row and latest person row in any month, under the
// names the windows use; unmarked holders first, then later months, then by name.
QString SqlCadastroOuvidoria();
// The register report's rows: the same holders with their position's
// description; the current holder first, then by name.
QString SqlRelatorioOuvidoria();

// --- one record's values -----------------------------------------------------------------
// What the change log records and the channel checks read.
struct TDadosOuvidoria {
    QString Nome, CPF;
    bool Atual = false;
    QString Cargo; // the position's description
    bool AcumulaCargo = false;
    QString CxPostal, CepCxPostal, CidadeCxPostal, UFCxPostal;
    QString Endereco, Bairro, Cidade, UF, Email, Fax, CepEndereco;
    QString Site;
    QString DDD1, Tel1, DDD2, Tel2, DDD3, Tel3;
};

// The position's description, "" for none.
QString DescricaoCargoOuvidoria(vek::sql::Connection &conexao, const QVariant &cgoid);
// The record of the register list's current row (as read when anteriores,
// else as edited), the position's description looked up.
TDadosOuvidoria LeDadosOuvidoria(const vek::data::DataSet &cadastro, bool anteriores = false);

// --- the change log ------------------------------------------------------------------------
constexpr int CamposHistoricoOuvidoria = 23;
// HTOCAMPO of each of the 23 values, in order.
extern const char *const RotulosHistoricoOuvidoria[CamposHistoricoOuvidoria];
// The 23 texts of a record, Booleans as "sim"/"não".
QStringList ValoresHistoricoOuvidoria(const TDadosOuvidoria &dados);
// Writes a save's log rows (inside the caller's transaction): with the values
// before the edit, one row per changed text; without them (an insert), one
// row per value, " " standing for an empty text. Returns the rows written.
int GravaHistoricoOuvidoria(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno,
                            const QStringList *anteriores, const QStringList &novos, const QString &nomePessoa);

// --- the checks of a save ------------------------------------------------------------------
extern const QString MsgCanalCaixaPostal; // M1
extern const QString MsgCanalEndereco;    // M2
extern const QString MsgCanalSite;        // M3
extern const QString MsgCanalTelefone;    // M4
extern const QString MsgCanalNenhum;      // M5
extern const QString MsgOuvidoriaDuplicada;

// The access channels of a record, judged from its contents: the first
// failing check's message, or "". An insert checks postal box, address, site,
// first telephone and then that a channel is in use; an edit checks first
// that a channel is in use.
QString VerificaCanaisOuvidoria(const TDadosOuvidoria &dados, bool insercao);

// Whether a holder with this CPF/CNPJ already has an ombudsman record of the company.
bool OuvidoriaJaCadastrada(vek::sql::Connection &conexao, const QString &empresa, const QString &cpfcgc);
