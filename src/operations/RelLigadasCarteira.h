#pragma once

// Three statements printed as record lists (frame/RelatLista.h): the
// transactions with related companies (Quadro 26), the share portfolio with
// its unrealised gains and losses (Quadro 29) and the IBNR claims provision
// by line of business (Quadro 31).

#include "frame/RelatLista.h"

// "Dividendos", "Bonificação" or "Subscrição" for the state "D", "B" or "S";
// nothing for any other.
QString EstadoDireito(const QString &estado);

const TRelatorioLista &EmpresasLigadas();
const TRelatorioLista &CarteiraAcoes();
const TRelatorioLista &ProvisaoIBNR();

void ImprimeEmpresasLigadas(bool Preview);
// The header names the company as its latest month has it.
void ImprimeCarteiraAcoes(bool Preview);
void ImprimeProvisaoIBNR(bool Preview);
