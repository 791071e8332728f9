#pragma once

// New keys of the registration data. Each is the largest existing value plus
// 1 in its range. The persons, the corporate-act processes and the regions
// number from 1 (an empty range reads as 0 before 1 is added); the sequences
// of the list pages add 1 inside the statement, so their first row is 0.

#include <QDate>
#include <QString>

namespace vek::sql {
class Connection;
}

// Pessoas.pesID within the company and month (0 is the company itself).
int NovoPesID(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno);
// AtoSocietarioProcesso.ATSID over the whole table, every company.
int NovoATSID(vek::sql::Connection &conexao);
// Regioes.rgoID over the whole table.
int NovoRgoID(vek::sql::Connection &conexao);

// The sequence columns of the registration list pages.
enum class TSequenciaCadastral {
    Diretores,                    // dirSeq
    Dependencias,                 // depSeq
    RatingRessegAdmitidas,        // rraSeq
    RatingRessegDemais,           // rrdSeq
    ContasMoedaEstrangeira,       // cmeSeq
    Representacao,                // repSeq
    ApoliceResponsabilidadeCivil, // arcSeq
};
// The next sequence number of the company and month: 0 for the first row.
int NovaSequencia(vek::sql::Connection &conexao, TSequenciaCadastral lista, const QString &empresa, QDate mesAno);
