#pragma once

// Rounding before validation: every value of a company's month is rounded in
// the database to the decimal places that the field catalogue gives for its
// field, so that the rules, the reports and the submission see the figures
// that were declared.

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace vek::sql {
class Connection;
}

// The tables the rounding visits: the catalogue's tables that are neither
// fixed nor vertical, without the views (names like "V_%").
int ContaTabelasArredondamento(vek::sql::Connection &Conexao);

// The rows of a table that a run rounds: the company's in the run's month, in
// its quarter, or all of them.
enum class TPeriodoArredondamento { Nenhum, Mensal, Trimestral };

// A table the rounding visits, with its period and its catalogue fields and
// decimals (null or negative: not rounded), in the order of their names.
struct TTabelaArredondamento {
    QString Nome;
    TPeriodoArredondamento Periodo = TPeriodoArredondamento::Nenhum;
    QList<std::pair<QString, QVariant>> Campos;
};

// The tables in the catalogue's order. A catalogue field MRFMESANO makes a
// table monthly and DTRTRIMESTRE quarterly (the one read last decides); the
// distributed catalogue seldom lists those key columns, so without them the
// table's own columns decide, mrfMesAno before dtrTrimestre: a run never
// rewrites another month's rows.
QList<TTabelaArredondamento> TabelasArredondamento(vek::sql::Connection &Conexao);

// Rounds the company's values of the month (monthly tables), of the quarter
// (quarterly tables, Trimestre = year * 10 + quarter) or all of them (tables
// without period, as TabelasArredondamento sees them), field by field to the catalogue's decimals (0 to 9), halves
// upwards and on the decimal value (ROUNDHALFUP: 1.005 -> 1.01, -0.125 ->
// -0.12). Linked assets are rounded by kind of
// asset. A failing table adds "Erro no arredondamento na tabela: <table>" to
// Mensagens (when given) and the others are still rounded; a catalogue that
// cannot be read, or a field with more than 9 decimals, raises. With
// HandleProgresso, each table visited sets TextoPasso to "Arredondando
// tabela: <table>", posts 2125 to it and processes pending events.
void ArredondaValores(vek::sql::Connection &Conexao, const QString &Entidade, int Trimestre, QDate MesAno,
                      QStringList *Mensagens, QPointer<QObject> HandleProgresso, QString *TextoPasso = nullptr);
