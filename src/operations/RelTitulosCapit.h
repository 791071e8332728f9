#pragma once

// The printed capitalisation quadros, plan by plan: the provisions of the
// titles (Quadro 55: the provision lines of the catalogue, numbered from 01 in
// every plan) and the movement of the titles (Quadro 56: each start month of
// the titles in four text rows).

#include "frame/RelatBase.h"

#include <QString>
#include <QVariant>

// Quadro 56: the display pattern of a movement column for its value. A zero
// quantity prints "0" and a zero value "0,00"; anything else, and the
// columns outside that rule, keep the column's own pattern.
QString MascaraMovimentoTitulo(const QString &coluna, const QVariant &valor);

class TfrmRelatProvTit : public TfrmRelat {
public:
    TfrmRelatProvTit();

    vek::report::QueryDataSource sqlPlanos;
    vek::report::QueryDataSource sqlProvTit;
    vek::report::Band *QRGroup1 = nullptr;
    vek::report::Band *QRSubDetail1 = nullptr;
    int Contador = 0; // the numbered lines of the current plan

    // The provision lines of the current plan.
    void AbreProvisoes();
    // Nothing to print: no plan, or no provision line for the first one.
    bool Vazio();
};

class TfrmRelatMovTit : public TfrmRelat {
public:
    TfrmRelatMovTit();

    vek::report::QueryDataSource sqlMovTit;
    vek::report::QueryDataSource sqlMovimentos;
    vek::report::Band *qrgPlano = nullptr;
    vek::report::Band *qrbMovimento = nullptr;

    // The movement rows of the current plan.
    void AbreMovimentos();
};

void ImprimeRelatProvTit(bool Preview);
void ImprimeRelatMovTit(bool Preview);
