#pragma once

// The error file and the justification file of a statistics table, beside
// the program: "ERROS" + table + ".txt" holds one line per criticism written,
// "ERROSJUST" + table + ".txt" one line per justified one. Windows-1252
// text, fields separated by ";", lines ended by CR LF, no quoting. They go
// with the statistics files when these are sent, and the next run finds its
// justifications again in them.
//
// Error file line (12 fields): company; line date; 1; table; rule; check;
// field; key; value found; value expected; justification; texts.
// Justification file line (10 fields): the same without the "1" and the texts.
//
// Every field is written cleaned (CampoArquivoEst): its values come from the
// user's file and may hold the separator or line breaks.

#include "statistics/ErrosEst.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

namespace est {

QString NomeArquivoErros(int quaId);          // "ERROS270.txt"
QString NomeArquivoJustificativas(int quaId); // "ERROSJUST270.txt"

// A field as written: every ";" becomes "," and every line break (CR LF, CR
// or LF) becomes "|", the way a justification keeps its line breaks.
QString CampoArquivoEst(const QString &texto);
// The justification typed (line breaks "\n") as kept in a check, and back.
QString JustificativaGuardada(const QString &digitada);
QString JustificativaDigitada(const QString &guardada);

// The nine leading fields of a justification file line that identify a check.
QStringList ChaveJustificativaEst(const TErroEst &e);
// The lines, CR LF included, in Windows-1252.
QByteArray LinhaErroEst(const TErroEst &e);
QByteArray LinhaJustificativaEst(const TErroEst &e);

// The justifications stored for the checks of a run. Each table's file is
// read once, at its first question, and a check finds the first line whose
// nine key fields equal its own, exactly. The lookup needs the table's error
// file and its justification file; without either every check of the table
// has none. A file that cannot be read raises EVekError.
class TJustificativasEst {
public:
    QString Busca(const TErroEst &e);

private:
    const QHash<QString, QString> &Tabela(int quaId);
    QHash<int, QHash<QString, QString>> tabelas_;
};

// The checks a run writes to the error files: the criticisms it recorded, in
// the order recorded (from the files window the run kept their numbers; from
// the menu it did not, and the list itself says which they are).
QList<qsizetype> CriticasDaExecucaoEst(const TListaErrosEst &lista);

// Writes the error and justification files of the run: each table of the
// criticisms gets its pair, a line per criticism (and one per justified
// criticism), first under temporary names; once all are written, they
// replace the old pairs, an empty new file is not kept, and the old pair of
// every other statistics table with a data file is deleted; ListaQuadrosEst
// is read again so that it names the files now there. avanca runs before
// each criticism is written. A file that cannot be created, written,
// replaced or deleted raises EVekError "ERRO: " + the reason; every old file
// is then as it was and no temporary file is left (the old files are moved
// aside first and put back on a failure).
void GravaArquivosErrosEst(const TListaErrosEst &lista, const QList<qsizetype> &criticas,
                           const std::function<void()> &avanca = {});

namespace arquivoserros_detail {
// Renames a file in one step, as rename(2) does: 0, or -1 with errno set.
// Tests put in one that fails on a given name.
extern std::function<int(const QString &de, const QString &para)> renomeia;
} // namespace arquivoserros_detail

// Deletes the error and justification files of every statistics table of
// ListaQuadrosEst and forgets them there; what cannot be deleted raises
// EVekError.
void ApagaArquivosErrosEst();

} // namespace est
