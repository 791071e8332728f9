#pragma once

// The basic data of quadro 1: the act of authorisation, employees, foundation,
// capital, the share composition, the responsible accountant, actuary and
// auditor, the relations officer (months before 11/2003) and how retained
// premiums and claims are broken down.

#include "registry/RelCadastrais.h"

class TRptDadosBasicos : public TRelDadosMes {
public:
    TRptDadosBasicos();

};

// "ABERTO" for "A", "FECHADO" for "F", empty otherwise.
QString TextoTipoCapital(const QString &tipo);
// "SIM" for "S", "NÃO" for "N", empty otherwise.
QString TextoAbertura(const QString &abertura);

void ImprimeDadosBasicos(bool Preview);
