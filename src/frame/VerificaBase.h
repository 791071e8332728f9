#pragma once

// A damaged database is neither worked on nor copied: the working file is
// checked when it is opened and before a backup, a submission package, a
// new month, a month's deletion, a validation, a change of the company's
// name and the year archives, and whatever statement meets damage while the
// program runs marks the file (vek::sql::damagedDatabase), so that nothing
// more is written into it and the user restores a backup or ends the program
// (TServicosPrincipal::BaseDanificada). The check reads the whole file once,
// the full one compares every index with its table too;
// bench/bench_verificabase.cpp times both.

#include "platform/sql/DatabaseFile.h"

#include <QString>

namespace vek::sql {
class Connection;
}

// What the user reads about a damaged database file: which file, that
// nothing more is written into it, and what to do (by default: restore the
// latest backup of the working database; when every table of it reads whole,
// the rebuild the program offers next; while a ConselhoDano lives, its
// advice), with the engine's findings (the first lines) as detail. A file the
// program only reads (an archive chosen for import) is not said to be
// written no more: it never was.
QString MensagemBaseDanificada(const QString &arquivo, const QString &achados, const QString &conselho = QString(),
                               vek::sql::FileUse uso = vek::sql::FileUse::Written);

// While it lives, the damage boxes of the working database give this advice:
// the way back from damage under way says what follows (a rebuild accepted,
// waiting for a window that keeps what was typed in it).
class ConselhoDano {
public:
    explicit ConselhoDano(const QString &conselho);
    ~ConselhoDano();
    ConselhoDano(const ConselhoDano &) = delete;
    ConselhoDano &operator=(const ConselhoDano &) = delete;

private:
    QString anterior_;
};
// The question that follows, when the program opens and when the working
// database is found damaged while it runs: "Sim" restores a backup, "Não"
// ends the program. It says that what was typed after the backup stays only
// in the damaged file, which the restore keeps.
QString PerguntaRecuperaBackup();

// The one way a file is said to be damaged: it is marked, so that nothing
// more is written into it in the run (for the working database the restore
// of a backup is offered once the action ends), and the error to throw or
// show says so: MensagemBaseDanificada with the advice given (by default,
// for the working database, the restore).
// A file the program only reads (vek::sql::FileUse::ReadOnly) is not marked.
vek::sql::DamagedDatabaseError ArquivoDanificado(const QString &arquivo, const QString &achados,
                                                 const QString &conselho = QString(),
                                                 vek::sql::FileUse uso = vek::sql::FileUse::Written);

// Throw ArquivoDanificado's error when the engine finds the database file
// damaged (the file a connection uses is read afresh, whatever the
// connection keeps of it), or when it was found damaged earlier in the run.
// When the disk refuses to give pages of the file,
// vek::sql::UnreadableDatabaseError (the file could not be read, nothing was
// written; no mark). A file another program keeps locked for longer than a
// statement waits (five seconds) is said to be in use at once (a
// DatabaseError with SQLITE_BUSY), rather than be waited for again by what
// would use it. A missing file passes: whatever then uses it says why it
// cannot. Full where a row missing from an index would go unseen into a copy
// or under a deletion (a backup, a package, the validation before sending, a
// new month, a month's deletion, the year archives). A check that takes more
// than a second shows its progress (ExecutaComProgresso).
void VerificaBaseIntegra(const vek::sql::Connection &db,
                         vek::sql::CheckDepth profundidade = vek::sql::CheckDepth::Quick);
void VerificaArquivoBase(const QString &arquivo, vek::sql::CheckDepth profundidade = vek::sql::CheckDepth::Quick,
                         const QString &conselho = QString());

// What the user reads when a check could not read the file because another
// program keeps it locked.
QString MensagemArquivoEmUso(const QString &arquivo, const QString &detalhe);
