#pragma once

// What the statistics tests compare: the run's findings in short form.

#include "frame/Global.h"
#include "statistics/ErrosEst.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

namespace vek::test {

// A sequence field of six digits.
inline QByteArray seqEst(int n)
{
    return QByteArray::number(n).rightJustified(6, '0');
}

// The findings of ListaErrosEst as "check@location:found>expected".
inline QStringList achadosEst()
{
    QStringList r;
    for (const est::TErroEst &e : *est::ListaErrosEst)
        r << QStringLiteral("%1@%2:%3>%4").arg(e.Critica, e.Linha, e.ValorEsq, e.ValorDir);
    return r;
}

// Writes the lines, CR LF after each, as "EST" + table + ".txt" in the folder
// and makes it the only entry of ListaQuadrosEst; its path.
inline QString escreveArquivoEst(const QTemporaryDir &dir, int quadro, const QByteArrayList &linhas)
{
    const QString caminho = dir.filePath(QStringLiteral("EST%1.txt").arg(quadro));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(caminho));
    for (const QByteArray &l : linhas)
        f.write(l + "\r\n");
    ListaQuadrosEst = {TQuadrosEst{quadro, {}, caminho, {}}};
    return caminho;
}

} // namespace vek::test
