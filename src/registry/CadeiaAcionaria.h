#pragma once

// The shareholding chain of the current company as the report chooser builds
// it for the shareholders' and participations' reports: one entry per holding
// link, with the level of the link (1 for the company's own links) and the
// marks of the person the walk goes on from. The chooser keeps the list only
// while it prints the report; the reports read the levels from it.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace vek::sql {
class Connection;
}

struct TItemCadeia {
    qint32 IdAcionista = 0;    // pesIDAcionista of the holding
    qint32 IdParticipada = 0;  // pesIDParticipada of the holding
    double QtdAcaoON = 0;
    double QtdAcaoPreferencialSDV = 0;
    double QtdAcaoPreferencialCDV = 0;
    // Shareholders' chain: the shareholder's marks (pesAcionistaPulverizada,
    // pesAcionistaNaoPreenchida); participations' chain: the held company's
    // (pesParticipPulverizada, pesParticipNaoPreenchida).
    bool Pulverizada = false;
    bool NaoPreenchida = false;
    qint32 Nivel = 0;
    bool Expandido = false;    // walked already, or not to be walked
    qint32 AtsID = 0;          // corporate-act process (shareholders' chain only)
};

using TListaCadeia = QList<TItemCadeia>;

// The lists of the chooser while it prints the shareholders' or the
// participations' report; null otherwise.
extern TListaCadeia *ListaAcionistas;
extern TListaCadeia *ListaParticipadas;

// Makes a list the current one of its kind for the length of a scope.
class TCadeiaEmUso {
public:
    TCadeiaEmUso(TListaCadeia *&global, TListaCadeia &lista) : global_(global) { global_ = &lista; }
    ~TCadeiaEmUso() { global_ = nullptr; }
    TCadeiaEmUso(const TCadeiaEmUso &) = delete;
    TCadeiaEmUso &operator=(const TCadeiaEmUso &) = delete;

private:
    TListaCadeia *&global_;
};

// The pesIDs of the chain as the reports select their companies: "0" (the
// company itself) and every person reached from it, upwards through the
// shareholders (acionistas) or downwards through the held companies, each once,
// depth first.
QStringList ConjuntoCadeia(vek::sql::Connection &conexao, const QString &empresa, QDate mes, bool acionistas);
