#pragma once

// Printable controls added to a report's bands while the report is being
// prepared, for reports whose lines follow the field catalogue of the month:
// captions, data texts bound to a query's field by its position, and summary
// expressions over a query's column. docs/reports.md ("Controls added at run
// time") shows how a report uses it.

#include "platform/report/DataSource.h"
#include "platform/report/Report.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>

class TInsereControlesQR {
public:
    // Width and height of the data texts and expressions it creates; a data
    // text or expression is right-aligned within that width.
    static constexpr double LarguraValor = 100;
    static constexpr double AlturaValor = 17;
    // How much a band grows, in heights of the new control, when the control's
    // top lies below the band's height.
    static constexpr double FatorCrescimento = 8;

    // The name an expression gives a query ("SUM(qryDados.ID_10)").
    void DefineConsulta(const QString &Nome, vek::report::DataSource *Consulta);

    // A label of width Width + 15, auto-sized when it does not wrap. The band keeps its size.
    vek::report::Item *InsereLabel(double Width, bool WordWrap, const QColor &Color, double Left, double Top,
                                   double Height, vek::report::Band *Band, const QString &Caption, const QFont &Font,
                                   Qt::Alignment Alignment);
    // A data text bound to the query's field number FieldIndex (from 0).
    vek::report::Item *InsereDBText(vek::report::DataSource *Query, int FieldIndex, double Left, double Top,
                                    vek::report::Band *Band, const QString &Mask, const QFont &Font,
                                    Qt::Alignment Alignment);
    // An expression in the box of a value (LarguraValor wide): Sum, Count,
    // Avg, Min or Max of a column of a query named with DefineConsulta,
    // "SUM(query.column)", accumulated over the query's records as the report
    // prints them. Raises EVek for any other expression.
    vek::report::Item *InsereExpr(double Left, double Top, vek::report::Band *Band, const QString &Mask,
                                  const QString &Expression, Qt::Alignment Alignment, const QFont &Font);

    vek::report::Item *UltimoLabel = nullptr;
    vek::report::Item *UltimoDBText = nullptr;
    vek::report::Item *UltimaExpr = nullptr;

private:
    static void Cresce(vek::report::Band *Band, const vek::report::Item *Controle);
    QString Nome(const char *prefixo);

    QHash<QString, vek::report::DataSource *> consultas_; // lower-case name
    int criados_ = 0;
};
