#pragma once

// The company's branches of the month, by type and name.

#include "registry/RelCadastrais.h"

class TRptDependencias : public TRelDadosMes {
public:
    TRptDependencias();

};

// "INSTALAÇÃO" for "I", "ENCERRAMENTO" for "E", empty otherwise.
QString TextoOcorrenciaDependencia(const QString &alteracao);

void ImprimeDependencias(bool Preview);
