/*
 * Defines, as constant data with no logic of its own, the row tying quadro 9093 to its value
 * table.
 */
#include "reports/RelReservaExemplo.h"

const TMembroCatalogo MembroReservaExemplo = {
    .cabecalho = TCabecalhoCatalogo::Empresa, .numero = nullptr, .quadro = 9093,
    .tabela = "ValoresReservaEx", .chave = nullptr, .valor = TValorCatalogo::Campo,
    .titulo = "Quadro 93 - Reserva de Exemplo", .colunaTitulos = "Especificação", .colunaValores = "Valor"};
