/*
 * Keeps an unowned pointer to the registered main window and forwards calls to it, answering null
 * or doing nothing while none is registered.
 */
#include "frame/Principal.h"

namespace principal_detail {
TServicosPrincipal *Atual = nullptr;
}

TServicosPrincipal::~TServicosPrincipal()
{
    RetiraPrincipal(this);
}

TServicosPrincipal *Principal()
{
    return principal_detail::Atual;
}

void MarcaCamposObrigatorios(vek::data::DataSet &dados, int quadro, bool limpa)
{
    if (principal_detail::Atual)
        principal_detail::Atual->MarcaCamposObrigatorios(dados, quadro, limpa);
}

QWidget *JanelaPrincipal()
{
    return principal_detail::Atual ? principal_detail::Atual->JanelaPrincipal() : nullptr;
}

void RegistraPrincipal(TServicosPrincipal *principal)
{
    principal_detail::Atual = principal;
}

void RetiraPrincipal(TServicosPrincipal *principal)
{
    // A window registered later stays in place when an earlier one is destroyed.
    if (principal_detail::Atual == principal)
        principal_detail::Atual = nullptr;
}
