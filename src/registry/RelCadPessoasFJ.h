#pragma once

// The register of the natural and legal persons of the company's month, by
// nature and name (main menu "Cadastro de Pessoas Físicas/Jurídicas...").

#include "registry/RelCadastrais.h"

class TRptCadastroPessosFisicasJuridicas : public TRelDadosMes {
public:
    TRptCadastroPessosFisicasJuridicas();
};

// "Física" for the nature "F" (any case), "Jurídica" otherwise.
QString TextoFisicaJuridica(const QString &natureza);

void ImprimeCadastroPessosFisicasJuridicas(bool Preview);
