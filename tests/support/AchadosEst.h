#pragma once

// What the statistics tests compare: the run's findings in short form.

#include "frame/Global.h"
#include "statistics/ErrosEst.h"
#include "statistics/LayoutsEst.h"
#include "statistics/RegrasEst.h"
#include "support/Referencia.h"
#include "support/TestDb.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDate>
#include <QFile>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>
#include <QtTest>
#include <algorithm>
#include <functional>

namespace vek::test {

// A sequence field of six digits.
inline QByteArray seqEst(int n)
{
    return QByteArray::number(n).rightJustified(6, '0');
}

// Fields of a statistics line by name, with the text that replaces them.
using CamposEst = QList<QPair<const char *, QByteArray>>;

// The line of the table with the named fields replaced. A value of another
// width than its field's, or a line of another length than the table's,
// stops the test program: the case itself would be wrong.
inline QByteArray substituiCamposEst(QByteArray linha, int tabela, const CamposEst &campos)
{
    const est::TLayoutEst &layout = *est::LayoutEst(tabela);
    for (const auto &[nome, valor] : campos) {
        const est::TCampoLayoutEst &c = layout.Campos[size_t(layout.Indice(nome))];
        if (valor.size() != c.Largura)
            qFatal("%s: \"%s\" has %d characters", nome, valor.constData(), int(valor.size()));
        linha.replace(c.Coluna - 1, c.Largura, valor);
    }
    if (linha.size() != layout.Tamanho)
        qFatal("a line of table %d with %d characters", tabela, int(linha.size()));
    return linha;
}

// The lines the builder makes of each entry, numbered from 1 in the
// sequence field; an entry with a sequence of its own keeps it.
inline QByteArrayList numeraEst(const char *sequencia, const QList<CamposEst> &linhas,
                                const std::function<QByteArray(const CamposEst &)> &linha)
{
    QByteArrayList r;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        CamposEst c = linhas[i];
        if (std::none_of(c.begin(), c.end(), [&](const auto &p) { return qstrcmp(p.first, sequencia) == 0; }))
            c.prepend({sequencia, seqEst(int(i) + 1)});
        r << linha(c);
    }
    return r;
}

// The findings of ListaErrosEst as "check@location:found>expected".
inline QStringList achadosEst()
{
    QStringList r;
    for (const est::TErroEst &e : *est::ListaErrosEst)
        r << QStringLiteral("%1@%2:%3>%4").arg(e.Critica, e.Linha, e.ValorEsq, e.ValorDir);
    return r;
}

// Every member of a finding, as the rules' listings write it.
inline QString listagemEst(const est::TErroEst &e)
{
    return QStringList{e.Critica, e.Linha, e.Chave, QString::number(e.CmpID), e.Justificavel ? "J" : "-",
                       e.TextoEsq, e.Operador, e.TextoDir, e.ValorEsq, e.ValorDir}
        .join(QStringLiteral(" | "));
}

// Compares the findings of ListaErrosEst, all of the rule and table, line by
// line with the listing (a path under tests/). VEK_GRAVA_LISTAGENS=1 writes
// the listing instead: read its diff.
inline void comparaListagemEst(int regra, int quadro, const QString &listagem)
{
    QStringList obtida;
    for (const est::TErroEst &e : *est::ListaErrosEst) {
        QCOMPARE(e.RegID, regra);
        QCOMPARE(e.QuaID, quadro);
        obtida << listagemEst(e);
    }
    QFile f(testsDir() + QLatin1Char('/') + listagem);
    if (qEnvironmentVariableIsSet("VEK_GRAVA_LISTAGENS")) {
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((obtida.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return;
    }
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    const QStringList esperada = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < qMin(obtida.size(), esperada.size()); ++i)
        QCOMPARE(obtida[i], esperada[i]);
    QCOMPARE(obtida.size(), esperada.size());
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

// The statistics run's values for a rule test on the fixture's database: the
// company (also the current one) and the month, in mode 1.
inline void preparaExecucaoEst(TestDb &db, const QString &empresa, QDate mes)
{
    ConexaoBase = &db.connection();
    EmpresaEst = empresa;
    FixaReferencia({.Empresa = empresa});
    MesAnoEst = mes;
    ModoProcessamentoEst = 1;
}

// Lets go of what a rule test's run left.
inline void encerraExecucaoEst()
{
    est::ListaErrosEst.reset();
    est::ObjetoRegrasEst.reset();
    ListaQuadrosEst.clear();
    ConexaoBase = nullptr;
}

// Runs the rule of that id on a fresh error list.
inline void executaRegraEst(int regra)
{
    est::ListaErrosEst = std::make_unique<est::TListaErrosEst>();
    est::ExecutaRegraEst(est::ObjetoRegrasEst, QStringLiteral("Regra%1").arg(regra));
}

} // namespace vek::test
