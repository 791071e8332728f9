#pragma once

// The reference-table update: the regulator's distribution file
// "AtualizaFixas.Mdb", dropped beside the program, is merged into the working
// database at start-up (every reference table by primary key, never deleting),
// with the distribution's own statements before and after the merge, and the
// new reference-table version and transmission server recorded in CONSTS.
// docs/reference-update.md.

#include <QString>
#include <QStringList>

class QObject;
namespace vek::sql {
class Connection;
}

// The distribution's name beside the program (found without regard to case).
inline constexpr const char *NomeArquivoDistribuicao = "AtualizaFixas.Mdb";

// Merges the distribution beside the program into db when there is one.
// A rejected distribution (other schema) and a known one (version not newer)
// are deleted; one that cannot be read is reported and kept. A failure of the
// merge rolls every change back, keeps the file and raises an EVek with the
// message, so that the next start tries again.
void AtualizaTabelasFixas(vek::sql::Connection &db);

// One line per reference table of a database, in tabInsertOrder:
// "Tabela=Chave1;Chave2;" (a table without a primary key: "Tabela=").
QStringList ListaChavesTabelasFixas(vek::sql::Connection &conexao);

// The one-off fix of a database at reference version 172: the September 2009
// rows of ValoresResOutrosFIF go.
void CorrecaoPontualDados(vek::sql::Connection &db);

// Queries of a window wait as long as it takes for the database: the busy
// time-out of the connections of the window's datasets becomes 999999
// seconds, and stays so when a connection opens again.
void AjustaTimeoutConsultas(QObject *janela);
void AjustaTimeoutConsultas(vek::sql::Connection &conexao);
