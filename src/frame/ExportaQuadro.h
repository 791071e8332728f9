#pragma once

// The export of a quadro of the current company and month to a spreadsheet:
// one row per field of the quadro valid in the month, its title and its value.
// The caller says which quadro, its title and where its values are.

#include "frame/GradeCatalogo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

struct TExportacaoQuadro {
    int Quadro = 0;
    QString Titulo;       // written in A3
    TGradeCatalogo Grade; // the value table, keyed by entCodigo and mrfMesAno, with its conditions
};

struct TLinhaExportacao {
    QString Titulo;
    QVariant Valor;   // null when the field has no value in the month
};

// The fields of the quadro valid in the month, by cmpNumero, with the company's
// values of the month as the grid reads them.
QList<TLinhaExportacao> LinhasExportacaoQuadro(const TExportacaoQuadro &e, const QString &empresa, QDate mes);

// Writes the quadro of the current company and month into a new spreadsheet and
// opens it with the desktop's default application; the header's company code,
// name and month go into A1 and A2. Without rows: the message "Não existe
// dados para a exportação !" and no file. Returns the file written.
QString ExportaQuadroExcel(const TExportacaoQuadro &e, const QString &codigo, const QString &nome, const QString &mes);
