#pragma once

// The one way back from damage to the working database: rebuild it from its
// tables (when they all read whole, nothing typed is lost), else restore a
// backup in its place (what was typed after the backup stays only in the
// damaged file, which the restore keeps), else end the program. It is
// entered at opening (AbreBase), once the action that met damage while the
// program runs has ended (TVoltaDoDano, the main window's), and by
// "Reorganizar a base..." on a damaged file (ReorganizaBase). The rebuild
// itself is vek::sql::rebuildInPlace. docs/maintenance.md.

#include "platform/sql/Rebuild.h"
#include "platform/system/Files.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class QWidget;

// Where the way back is entered from.
enum class EntradaDano {
    // The file checked at opening, before the connection opens it; the
    // damage box was just shown.
    Abertura,
    // Damage met while the program runs, once the action that met it ended:
    // its box was shown; the restore's question names the file again.
    Execucao,
    // "Reorganizar a base..." of a file found damaged: only the rebuild,
    // compacted as a reorganisation compacts. The file was marked when it was
    // found damaged, so the rest (the restore, else the end) follows as for
    // Execucao once the reorganisation is over.
    Reorganizacao,
};

// What became of the damaged file.
enum class DesfechoDano {
    Reconstruida, // rebuilt in place, the damaged file kept beside it
    Recuperada,   // a backup restored in its place, the damaged file kept
    Encerra,      // the user gave up the file: the program ends
    Pendente,     // Reorganizacao without a rebuild: the rest follows as for Execucao
    // The rebuild was accepted and could not start (another copy of the
    // program uses the file, the disk): the box said why, and it is offered
    // again later, never the restore in its place.
    Adiada,
    // The same, a window having kept what was typed in it: offered again once
    // the windows are closed.
    AdiadaPelasJanelas,
    // Another copy of the program put another file in its place (or wrote
    // into it) since it was found damaged, and that one is not found damaged:
    // the box said so, and nothing was done here.
    Substituida,
};

// "VEKDanificada_" + yyyymmdd_hhmmss + ".mdb" beside the database, with
// "_" + n added when that name is taken: the name under which a rebuild
// keeps the damaged file.
QString NomeBaseDanificada(const QString &base, const QDateTime &quando);

// The way back for base. The rebuild is offered when every table reads whole
// (vek::sql::tablesReadWhole), whatever the check's words, until it is
// declined or its proof fails for this file. The file is examined first: with
// no row on which a table and one of its indexes disagree, the question says
// that nothing typed is lost; with some, the chooser shows them
// (EscolhaConflitos.h) and its choice is the answer. On "Sim" every window and
// the connection close, the file is rebuilt with its progress shown
// (vek::sql::rebuildInPlace: proven, the damaged file kept byte for byte
// under NomeBaseDanificada), and a box says what became of it. A rebuild that
// cannot start says why and is offered again (Adiada); one that could not be
// proven says why, and the restore is asked for next (again while no backup
// was restored), "Não" giving Encerra. The caller acts on Encerra (ends the
// program) and on a file rebuilt, restored or replaced (reads its reference
// again).
// Every offer, and an accepted rebuild before it runs, is about the file
// found damaged (encontrada: as it was then; by default as it is now). When
// another copy of the program has put another file in its place since (its
// own rebuild, a restore) or written into it, the file now there is checked
// in full: a sound one is said to be another copy's, and the program goes on
// with it (Substituida); a damaged one is said so, and the way back is for
// it.
DesfechoDano VoltaDoDano(const QString &base, EntradaDano entrada, QWidget *pai = nullptr,
                         std::optional<vek::system::FileState> encontrada = std::nullopt);

// Says that this program put the file now at base in place of the working
// database (a rebuild, a restore): a way back still queued for the file it
// replaced has nothing to do.
void BasePostaNoLugar(const QString &base);

// The main window's way back from damage met while the program runs: the
// damage is found inside the statement that met it, where nothing may be
// asked; Agenda queues VoltaDoDano (Execucao) for once that action has ended:
// no box, modal window or busy cursor up, the main loop back at its own
// level (frame/ExecutaComProgresso.h). Asked once while it is on its way;
// depois gets what became of the file. A rebuild put off is queued again,
// for once no window is open (and, when the file was in use or the disk
// refused it, a minute later at the soonest).
class TVoltaDoDano : public QObject {
public:
    TVoltaDoDano(QWidget *janela, std::function<void(DesfechoDano)> depois);
    void Agenda(const QString &base);

private:
    void Tenta();

    QPointer<QWidget> janela_;
    std::function<void(DesfechoDano)> depois_;
    QString base_;
    std::optional<vek::system::FileState> danificada_;
    QTimer espera_;
    bool adiada_ = false; // waits for the windows to close
    QDateTime naoAntes_;  // and for this moment
};
