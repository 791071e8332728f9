#pragma once

// The company's investment funds (table Fundos, by company and CNPJ): adding
// one, and the checks and cascade of a delete, as plain functions. The dialog
// that adds a fund is CadFundos.h, the window that deletes them ExcluiFundo.h.

#include "platform/sql/Connection.h"

#include <QString>
#include <QStringList>

// A CNPJ as it is stored: its digits alone, whether typed with or without the
// mask ("12.345.678/0001-95" and "12345678000195" give the same text).
QString DigitosCNPJ(const QString &texto);

// The first column of each row of a statement: CNPJs as stored.
QStringList LeFundos(vek::sql::Connection &conexao, const QString &sql, const vek::sql::Params &parametros);

// The company's funds, as stored (14 digits), in CNPJ order.
QStringList FundosDaEmpresa(vek::sql::Connection &conexao, const QString &empresa);
int ContaFundos(vek::sql::Connection &conexao, const QString &empresa);
bool FundoCadastrado(vek::sql::Connection &conexao, const QString &empresa, const QString &cnpj);

// Stores the fund for the company; refuses a CNPJ the company already has
// ("Este Fundo já foi cadastrado").
void IncluiFundo(vek::sql::Connection &conexao, const QString &empresa, const QString &cnpj);

inline const char *const MsgFundoCadastrado = "Este Fundo já foi cadastrado";
inline const char *const MsgFundoSemCNPJ = "Informe o CNPJ do Fundo de Investimento.";
inline const char *const MsgFundoAssociado = "Este fundo não pode ser excluído pois está associado a um plano";
inline const char *const MsgSemFundos = "Não há fundos de investimento cadastrados";
inline const char *const MsgConfirmaFundo = "Confirma exclusão do fundo?";
inline const char *const MsgFundoComDependentes =
    "Este fundo tem administradores, ativos garantidores e/ou rentabilidade associados. Deseja mesmo excluí-lo?";

// Before a fund is deleted: throws MsgFundoAssociado while a plan names it
// (on the plan row, in either fund list of a plan, or in the provisions by
// fund); otherwise returns how many rows of administrators, asset lines and
// returns of the fund the company has, over every month.
int VerificaExclusaoFundo(vek::sql::Connection &conexao, const QString &empresa, const QString &cnpj);

// Deletes the fund with its administrators, asset lines and returns of every
// month, in one transaction.
void ExcluiFundo(vek::sql::Connection &conexao, const QString &empresa, const QString &cnpj);
