#pragma once

// What every window and data module asks about the current reference and
// about a company and month: its market and operation flags, the quadros
// valid for it, the catalogue fields valid in the month. A reference
// (TReferencia, frame/Global.h) is loaded in one place (CarregaReferencia):
// the main window for the current reference, the new month and validation
// for any company and month.

#include "frame/Global.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace vek::sql {
class Connection;
}

// Companies that also report the blocked-plan quadros.
extern const QString EmpresasPlanosBloqueados; // "10065,10235"

// The quadros valid for the current reference (quaID texts, QUAORDEM order):
// ReferenciaAtual().Quadros.
extern const QStringList &QuadrosValidos;
// The fields valid in the current month: "cmpNome=tabNome".
extern QStringList CamposVigentes;

// A quadro's number and name from its Quadros row ("22A", "Balanço
// Patrimonial"); its id as the number when it has no row. Read from the
// database given, or from ConexaoBase.
std::pair<QString, QString> NumeroENomeQuadro(int quaId);
std::pair<QString, QString> NumeroENomeQuadro(vek::sql::Connection &conexao, int quaId);
// "22A - Balanço Patrimonial": the name lists, messages and a quadro's window
// show, written once in its Quadros row.
QString NomeQuadro(int quaId);
QString NomeQuadro(vek::sql::Connection &conexao, int quaId);
// "Quadro 17 - Bens Vinculados - Títulos Públicos": the quadro's number, name
// and sub-name as a window's caption gives them, from the same row (name and
// sub-name alone for a row without number; "Quadro <id>" without a row).
QString TituloQuadro(int quaId);
// The same from the row's number, name and sub-name (trimmed).
QString TituloQuadro(const QString &numero, const QString &nome, const QString &subNome);
// The quadro is valid for the current reference.
bool QuadroValido(int quaId);
// The field is valid in the current month: with a table, "campo=tabela" is in
// CamposVigentes; without, some entry has the field's name. Case is ignored.
bool CampoVigente(const QString &campo, const QString &tabela);
// Loads CamposVigentes for a month (fields that do not depend on periods, and
// those whose period holds the month).
void CarregaCamposVigentes(vek::sql::Connection &conexao, QDate mesAno);
// Empties both lists (no reference).
void LimpaReferenciaVigente();

// A list of quadro ids as the body of an SQL "IN (...)": the ids joined by
// commas, or "NULL" for an empty list, so that "IN (NULL)" matches nothing
// instead of making the statement invalid. Each id must be an integer
// (EVekError otherwise), as the text goes into SQL.
QString QuadrosParaSql(const QStringList &quadros);

// The operation flags of a market's company with those flags: 1 insurance,
// 2 pension (also with blocked plans only, and always in market 1), 8 life.
quint8 OperacoesEmpresaFlags(int Mercado, const TFlagsEmpresa &flags);
// The quadros valid for a market, operation flags and month, as decimal
// texts in their QUAORDEM order.
void CarregaQuadrosVigentesMercado(vek::sql::Connection &conexao, int Mercado, quint8 Operacoes, QDate MesAno,
                                   bool NaoLucrativo, QStringList &Lista);

// What CarregaReferencia loads besides the market and flags.
enum class TCargaReferencia {
    Mercado,  // the market and flags only
    Quadros,  // and the quadros valid for them
    Vigente,  // and both made the current reference (ReferenciaAtual), with CamposVigentes
};

// Loads the reference of a company and month (Empresa and CodigoEmpresa: its
// first five characters). flags, when given, stand for the company's row:
// the registration window shows the menu for the flags being edited.
TReferencia CarregaReferencia(vek::sql::Connection &conexao, const QString &Entidade, QDate MesAno,
                              TCargaReferencia Carga, const std::optional<TFlagsEmpresa> &flags = std::nullopt);

// For the time of a scope the current reference is another company and
// month, with that company's market and flags (the valid quadros and fields
// stay the current ones); it is put back whole when the scope is left, also
// by an exception. A validation run holds one.
class TReferenciaTrocada {
public:
    TReferenciaTrocada(vek::sql::Connection &conexao, const QString &Entidade, QDate MesAno);
    ~TReferenciaTrocada();
    TReferenciaTrocada(const TReferenciaTrocada &) = delete;
    TReferenciaTrocada &operator=(const TReferenciaTrocada &) = delete;

private:
    TReferencia guardada_;
};
