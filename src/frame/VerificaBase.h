#pragma once

// A damaged database is neither worked on nor copied: the working file is
// checked when it is opened and before a backup, a submission package or a
// new month is made from it. The check reads the whole file once
// (vek::sql::checkDatabase); bench/bench_verificabase.cpp times it.

#include <QString>

namespace vek::sql {
class Connection;
}

// What the user reads about a damaged database file: which file, that
// nothing was written into it, and what to do (by default: restore the latest
// backup of the working database), with the engine's findings (the first
// lines) as detail.
QString MensagemBaseDanificada(const QString &arquivo, const QString &achados, const QString &conselho = QString());

// Throw EVek with MensagemBaseDanificada when the engine finds the database
// file damaged (the file a connection uses is read afresh, whatever the
// connection keeps of it). A file that could not be checked at all
// (missing, locked) passes: whatever then uses it says why it cannot.
void VerificaBaseIntegra(const vek::sql::Connection &db);
void VerificaArquivoBase(const QString &arquivo);
