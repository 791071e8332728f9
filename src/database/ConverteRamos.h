#pragma once

// The conversion of a database of schema version 5, where a line of business
// is identified by its code alone, into schema 6, where it is identified by
// its code and its group (GruposRamos). It runs as job 5 of the progress
// dialog, alone on the file, through the dialog's own connection.
// docs/maintenance.md.

#include <QList>
#include <QString>
#include <QStringList>

class TfrmDlgGauge;

// The tables that gain the column graCodigo, in the order the conversion
// lists them.
QStringList TabelasGruposRamos();

// One group of lines of business: its code, its name and its lines, in the
// order the conversion writes them. The groups come in code order.
struct TGrupoRamos {
    QString Codigo;
    QString Nome;
    QStringList Ramos;
};
QList<TGrupoRamos> GruposRamosConversao();
// Codes of MapasVigencia rows that belong to a group without being lines of
// business of their own (lines written with one digit, totals).
QList<TGrupoRamos> GruposMapasVigencia();

// The backup that marks an unfinished conversion: BackupRamos.fbk in the
// database directory.
QString BackupConversaoRamos();
// The log of the last conversion, beside the program.
QString LogConversaoRamos();

// Converts the working file of the database directory; 1 on success, 0
// otherwise (the user has been told why). The dialog's connection ADO must be
// free; the main connection must be closed.
int ConverteGruposRamos(TfrmDlgGauge &dlg);
