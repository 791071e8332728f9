#pragma once

// The checks of the persons register, apart from its windows: the values a
// person needs before it is stored, the duplicate CPF/CNPJ, and what stops a
// person from being deleted.

#include <QDate>
#include <QString>
#include <QVariant>

namespace vek::sql {
class Connection;
}

constexpr int PaisBrasil = 29;

// One person as the detail window holds it; empty text stands for null.
struct TDadosPessoa {
    QString Natureza;        // "F", "J" or empty
    QString CPFCGC;          // digits only
    QString RazaoSocial, NomeMae, Endereco, Bairro, Cidade, CEP;
    QVariant PaisID;         // invalid: no country
    QString UFSigla, DDD, Tel, Ramal, Fax, Email, AecCodigo;
    bool TipoHabilitado = true; // the type box can be chosen
};

// The first value missing, in the order the window checks them: the column
// whose control takes the focus ("pesNatureza" for the type box) and the
// warning. Campo is empty when nothing is missing.
struct TFaltaPessoa {
    QString Campo;
    QString Mensagem;
    bool Falta() const { return !Campo.isEmpty(); }
};
TFaltaPessoa VerificaDadosPessoa(const TDadosPessoa &p);

// Another person of the company and month with the number (the person pesID
// itself excepted; -1 while inserting).
bool CPFCGCDuplicado(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno, const QString &numero,
                     qint64 pesID);
// "Uma pessoa com este CNPJ já foi cadastrada" for a legal person, CPF otherwise.
QString MensagemCPFCGCDuplicado(const QString &natureza);

// Why the person may not be deleted (the first reason, in the order checked),
// or an empty text when it may.
QString MotivoExclusaoPessoa(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno, qint64 pesID);
