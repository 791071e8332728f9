#pragma once

// The transmission trace log: while a transmission runs, one line per event
// goes to TransBeta.txt beside the program, "dd.mm.yyyy hh:mm:ss;" and the
// text, flushed per line. At other times nothing is written.

#include <QDateTime>
#include <QString>

extern bool LogTransmissaoAtivo;
void AbreLogTransmissao();                      // empties the file and starts logging
void GravaLogTransmissao(const QString &texto); // one line, flushed; nothing when not logging
void FechaLogTransmissao();
QString LinhaLogTransmissao(const QDateTime &momento, const QString &texto);
