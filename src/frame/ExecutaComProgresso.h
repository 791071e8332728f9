#pragma once

// A work that may take long (a check of a database file, a rebuild) run on a
// thread of its own while the user-interface thread waits for it, with a
// window of how far it is once it has taken a second.
//
// The user-interface thread waits in a nested event loop, and whoever called
// is still on its stack: often the statement that met damage, inside
// Connection::execute (vek::sql::throwEngineError checks the files it read
// through here). So what runs in that loop runs in the middle of that
// statement:
// - repaints, the progress window's own timer, and every timer and posted
//   event of the program (a test's timers among them) do run there;
// - the user's input does not reach any other window: the progress window is
//   modal to the whole program and cannot be closed;
// - nothing that runs there may use a connection, open a box or a window, or
//   start an action: the program's own deferred work (the way back from
//   damage, docs/maintenance.md) waits until the main loop is back at its
//   own level (QThread::loopLevel() == 1) and nothing modal is up;
// - a check asked for inside it (ExecutandoComProgresso() true) runs on the
//   calling thread, without a second window or loop.
// The work itself runs on the other thread: it touches no connection, no
// damaged-file mark and no widget; what it throws is thrown to the caller.

#include "platform/sql/DatabaseFile.h"

#include <QString>
#include <functional>

// Runs trabalho as above: texto says what it works on, trabalho reports how
// far it is to its argument (0 to 1), from its own thread. Outside a program
// with windows, or off the user-interface thread, it runs on the calling
// thread.
void ExecutaComProgresso(const QString &texto, const std::function<void(const vek::sql::CheckProgress &)> &trabalho);

// True while ExecutaComProgresso waits in its loop on the user-interface thread.
bool ExecutandoComProgresso();
