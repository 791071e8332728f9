#pragma once

// What the programmed rules over the asset lines and the plan register share:
// the labels of the asset tables' columns, the titles of the plan register's
// fields and the query of the asset lines that miss a required column.

#include "platform/sql/Connection.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The label of a column of the asset tables (BensVinculados, BensAtivosFIE)
// for an asset of the class Indicador ("T", "I", "O"...), a fund quota or not;
// a column without a label of its own keeps its name.
QString TituloCampoBem(const QString &Coluna, const QString &Indicador, bool Fundo);

// The titles of the plan register's fields (bib_DefCampos of table "Planos"),
// read once per rule.
class TTitulosPlanos {
public:
    explicit TTitulosPlanos(vek::sql::Connection &Conexao);
    // The cmpTitulo of the field named Coluna (without regard to case); empty
    // when the catalogue has none.
    QString TituloCampoPlano(const QString &Coluna) const;

private:
    QHash<QString, QString> titulos_;
};

// The asset lines of a quadro of AtivosCamposObrigatorios that miss one of
// its required columns: the SQL over the table (BensVinculados or
// BensAtivosFIE) for the run's company (:ENTCODIGO) and month, its columns
// bmvSituPlano, bmvOperacaoVinculada, the required columns in order and last
// BEMCODIGO, and the values of its parameters. A line is tested for every
// required column of the quadro once it matches one of the quadro's
// combinations of asset class, operation and plan situation.
struct TConsultaCamposBens {
    QString Sql;
    QStringList Colunas; // the columns whose nulls are reported, in order
    vek::sql::Params Parametros;
};
TConsultaCamposBens MontaConsultaCamposBens(vek::sql::Connection &Conexao, const QString &Quadro,
                                            const QString &Tabela);
