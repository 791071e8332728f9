#pragma once

// Finding and opening the database at start-up and when the user points the
// system at another directory. Both work on ConexaoBase (the main window's
// dbVEK). A database that cannot be used is refused with an EVek carrying the
// message, after ErroInicializacao was set.

#include <QString>

// Finds the database file in a directory (installing the shipped empty
// database on a fresh installation, or asking for the directory) and opens it.
// True when the database is open and usable.
bool LocalizaBase(const QString &diretorio, const QString &arquivo);

// Opens a database file and checks its versions. True when it is open and of
// the current schema; false when it cannot be used unchanged. A damaged file
// is not opened: the user is told so and may restore a backup in its place
// (then the restored file is opened), else the result is false.
bool AbreBase(const QString &base);
