#pragma once

// Quadro 16, the technical provisions, as the account list of one plan
// situation: "N" (new plans) or "B" (blocked plans). It never prints alone:
// the report chooser prepares both parts and previews them as one document
// (TfrmRelatorios::ImprimeProvisoesTecnicas). Only the companies of
// EmpresasPlanosBloqueados have the part of the blocked plans.

#include "reports/RelCatalogo.h"

#include <QString>

// The company reports blocked plans: its code is one of EmpresasPlanosBloqueados.
bool EmpresaReportaPlanosBloqueados(const QString &empresa);

class TRptProvisoesTecnicas : public TRptCatalogo {
public:
    TRptProvisoesTecnicas();

    // The part's plan situation, kept by PreparaParte.
    QString Parte;

    // Opens the part of the plan situation given for the current company and
    // month, under its title; true when it has nothing to print (no field of
    // the quadro in the month, or the blocked plans of a company that has none).
    bool PreparaParte(const QString &Parte) override;
};
