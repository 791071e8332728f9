#pragma once

#include <algorithm>

// The statistics files window driven from the main menu, as the rule tests
// try it on the sample companies.

#include "app/Princ.h"
#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "platform/ui/Dialogs.h"
#include "statistics/DadosEstatisticos.h"
#include "statistics/GeradorEst.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

namespace vek::test {

// Opens "mnuTransEst", gives each table its file, loads and validates them
// (taking the notice of the tables the month needs that got no file) and appends to regras the rule ids of the error list, one per finding. The
// files are expected to hold a broken line, so the list opens with the
// format-error warning.
inline void regrasDaJanelaEst(MainWindowFixture &fx, const QMap<int, QString> &arquivos, QStringList &regras)
{
    DialogScript script;
    script.dialog(QStringLiteral("frmDadosEstatisticos"), [&](QDialog *d) {
        auto *janela = static_cast<TfrmDadosEstatisticos *>(d);
        for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it)
            janela->CampoArquivo(it.key())->setText(it.value());
        // The tables the company's month asks for and that got no file come
        // first, in the notice.
        QList<int> faltando;
        for (int quadro : est::QuadrosVerificadosEst)
            if (!arquivos.contains(quadro) && est::QuadroNecessitaEnvioEst(*ConexaoBase, quadro, EmpresaAtual, MesAnoAtual))
                faltando << quadro;
        if (!faltando.isEmpty())
            script.message(vek::ui::MessageType::Information, est::AvisoQuadrosEst(faltando));
        script.dialog(QStringLiteral("frmValidacaoEstatisticos"), [&](QDialog *v) {
            auto *grade = controle<TKervoStringGridEx>(v, "grdValidacaoEst");
            for (int r = 0; r < grade->RowCount(); ++r)
                regras << grade->GetCell(0, r);
            // The warning comes once the list is drawn.
            const QString aviso = QStringLiteral("Corrigir os erros de formatação antes do envio dos arquivos.");
            QTRY_VERIFY(std::any_of(script.shown().cbegin(), script.shown().cend(),
                                    [&](const auto &m) { return m.text == aviso; }));
            controle<QPushButton>(v, "btnCancelar")->click();
        });
        script.message(vek::ui::MessageType::Information,
                       QStringLiteral("Corrigir os erros de formatação antes do envio dos arquivos."));
        controle<QPushButton>(d, "btnCarga")->click();
        controle<QPushButton>(d, "btnSair")->click();
    });
    fx.principal().ExecutaComandoMenu(QStringLiteral("mnuTransEst"));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Writes, for each table, a generated file of six lines of the company's
// month (seed 5) whose line 4 carries another table's number, as
// "EST" + table + ".txt" in the folder; the paths by table.
inline QMap<int, QString> arquivosGeradosEst(MainWindowFixture &fx, const QTemporaryDir &dir, const QList<int> &tabelas,
                                            const QString &empresa, QDate mes)
{
    QMap<int, QString> caminhos;
    for (int tabela : tabelas) {
        est::TGeradorEst g(est::PerfilDaBaseEst(fx.db().connection(), tabela, empresa, mes), 5);
        caminhos[tabela] = dir.filePath(QStringLiteral("EST%1.txt").arg(tabela));
        QFile f(caminhos[tabela]);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(caminhos[tabela]));
        f.write(g.Arquivo(6, {{4, est::DefeitoEst::OutroQuadro}}));
    }
    return caminhos;
}

} // namespace vek::test
