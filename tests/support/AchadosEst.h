#pragma once

// What the statistics tests compare: the run's findings in short form.

#include "statistics/ErrosEst.h"

#include <QByteArray>
#include <QStringList>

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

} // namespace vek::test
