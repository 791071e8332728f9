#pragma once

// The fields of one quadro in force in a month, each with its number, the
// total field it is a parcel of and its operator: the parcel structure from
// which the automatic rules are built. The publication models of the income
// statement (quadros 236 to 240) list the fields of their model instead.

#include "platform/report/DataSource.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QString>

class TrptQuadrosOperadores {
public:
    // The fields of the quadro (its quaID) in force in the month (its first day).
    TrptQuadrosOperadores(int Quadro, const QDate &Mes);
    TrptQuadrosOperadores(const TrptQuadrosOperadores &) = delete;
    TrptQuadrosOperadores &operator=(const TrptQuadrosOperadores &) = delete;

    vek::report::Report qrQuadros;
    vek::report::QueryDataSource sqlCampos;
    vek::report::Band *qrbCabecalho, *qrbDetalhe;
    vek::report::Item *lblTitulo, *lblMes, *txtContador;
    int Quadro;
    QDate Mes;
    int Contador = 0;
    QString TituloQuadro;          // the chosen item's text, the report's title

    // Builds and opens sqlCampos for Quadro and Mes.
    void MontaConsulta();
    // The laid-out pages (a new run each time).
    vek::report::Document Documento();
    // The modal preview; returns when it closes.
    void Visualiza();
};
