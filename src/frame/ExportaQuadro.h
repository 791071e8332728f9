#pragma once

// The export of a balance-sheet or statement quadro of the current company and
// month to a spreadsheet: one row per field of the quadro valid in the month,
// its title and its value.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

struct TLinhaExportacao {
    QString Titulo;
    QVariant Valor;   // null when the field has no value in the month
};

// The title written in A3 for a quadro that can be exported; "" for any other.
QString TituloExportacaoQuadro(int quadro);

// The fields of the quadro valid in the month, by cmpNumero, with the company's
// values of the month (ValoresBalanDemon, plan situation "N"; ValoresCAcred2
// for quadro 363, and only while the quadro itself is in force).
QList<TLinhaExportacao> LinhasExportacaoQuadro(int quadro, const QString &empresa, QDate mes);

// Writes the quadro of the current company and month into a new spreadsheet and
// opens it with the desktop's default application; the header's company code,
// name and month go into A1 and A2. Without rows: the message "Não existe
// dados para a exportação !" and no file. Returns the file written.
QString ExportaQuadroExcel(int quadro, const QString &codigo, const QString &nome, const QString &mes);
