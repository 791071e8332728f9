#pragma once

// What the registration window's shareholders and participations page
// decides and writes without its controls. The holdings of a month
// (ParticipacoesAcionarias: pesIDAcionista holds shares of pesIDParticipada)
// form a graph over the persons with the company (pesID 0) at its centre: "up"
// from a person are its shareholders, "down" the companies it holds shares of.
// Every walk visits a person or a holding once, so a cycle of holdings ends.

#include "platform/sql/Connection.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

// The persons reachable from pesID, itself included, going down (participações)
// or up (shareholders), each once, in the order they are found; appended to
// lista (as pesID texts) when not there yet.
void ColetaPessoasLigadas(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 pesID,
                          bool participacoes, QStringList &lista);

// A holding as the keep set writes it: participated company, "<->", shareholder.
QString TextoLigacao(qint64 participada, qint64 acionista);
void SeparaLigacao(const QString &texto, qint64 &participada, qint64 &acionista);

// The holdings reachable from inicio without stepping onto excluida, going
// down (descendo) or up, each added to lista once.
void ColetaLigacoes(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 inicio,
                    qint64 excluida, bool descendo, QStringList &lista);

// Removing the holding of person excluida (grid form): the holdings that stay
// are those the company reaches, up and down, without stepping onto it.
struct TRemocaoParticipacao {
    QStringList Mantidas;   // the keep set
    int Total = 0;          // the holdings of the month
    // More than the person's own holding would go: the user is asked first.
    bool Pergunta() const { return Total != Mantidas.size() + 1; }
};
TRemocaoParticipacao PreparaRemocaoParticipacao(vek::sql::Connection &conexao, const QString &empresa, QDate mes,
                                                qint64 excluida);
// Deletes every holding of the month outside the keep set, in one
// transaction; persons are never deleted. Answers how many went.
int ExcluiParticipacoesForaDe(vek::sql::Connection &conexao, const QString &empresa, QDate mes,
                              const QStringList &mantidas);
inline const QString MsgRemocaoParticipacao =
    QStringLiteral("Todas as informações de participação relacionadas com essa pessoa serão apagadas. Confirma remoção?");

// Adds a holding of the grid form (no tree: tpoid 0) with empty quantities.
void IncluiParticipacaoGrade(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 acionista,
                             qint64 participada);
// Links a holding to a corporate-act process.
void VinculaProcesso(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 acionista,
                     qint64 participada, qint64 atsid);

// The content page of the person chosen on the page: the flags' explanatory
// pages first, then the grid before 08/2006 or the tree from then on.
QString PaginaParticipacao(bool participacoes, bool pulverizado, bool naoAplicavel, QDate mes);
namespace PaginasParticipacao {
inline const QString Grade = QStringLiteral("GridAcionista");
inline const QString AcionistasPulverizado = QStringLiteral("AcionistasPulverizado");
inline const QString ParticipadasPulverizado = QStringLiteral("ParticipadasPulverizado");
inline const QString AcionistasNA = QStringLiteral("AcionistasNA");
inline const QString ParticipadasNA = QStringLiteral("ParticipadasNA");
inline const QString OrgAcionista = QStringLiteral("OrgAcionista");
inline const QString OrgParticipada = QStringLiteral("OrgParticipada");
} // namespace PaginasParticipacao
