// The actions that close or reload the open windows (a backup, a restore, a
// reorganisation, a month deleted, another database, a disk generation, a
// year export, a validation of every quadro, another reference, the
// company's new name), each run from its menu item while a figure is typed
// in a cell of the maps whose editor is still open: the figure reaches its
// window first and is stored, or it is refused with the cell's own box, and
// then the action does not run, the window staying with what was typed.
// The dialog each action opens takes the activation from the main window,
// as a window manager gives it.

#include "app/Princ.h"
#include "database/Backup.h"
#include "database/ManutencaoBase.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "operations/Mapas.h"
#include "operations/MovimentoContratos.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/ui/Refusal.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

using vek::test::controle;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

const QDate Dezembro(2009, 12, 1);
const QString Recusa = QStringLiteral("O valor '12345678901234567890123' excede o tamanho do campo");

// What the contract's two rows hold in December, by field id.
const QString SqlCessoes = QStringLiteral(
    "SELECT group_concat(CmpId || ':' || ifnull(cesCessoes, '-'), ' ') FROM (SELECT * FROM Cessoes "
    "WHERE entCodigo = '05432' AND mrfMesAno = '2009-12-01' AND crsID = -5 AND rsgID = 1 ORDER BY CmpId)");

int Coluna(const TKERVODBGrid *g, const QString &campo)
{
    for (int v = 0; v < g->model()->columnCount(); ++v)
        if (g->Column(g->VisibleColumnIndex(v)).FieldName.compare(campo, Qt::CaseInsensitive) == 0)
            return v;
    return -1;
}

// The dialog that came up takes the activation (a refusal of the cell being
// typed into is told then), and the focus settles.
void ativa(QDialog *d)
{
    QApplication::setActiveWindow(d);
    QVERIFY(QTest::qWaitFor([] { return !vek::ui::focusReturning(); }));
}

void clica(QDialog *d, const char *botao)
{
    QTest::mouseClick(controle<QAbstractButton>(d, botao), Qt::LeftButton);
}

void escolheMes(QDialog *d, const char *mes)
{
    auto *meses = controle<vek::data::DBLookupComboBox>(d, "cmbMes");
    const int i = meses->findText(mes);
    QVERIFY2(i >= 0, mes);
    meses->setCurrentIndex(i);
    emit meses->activated(i);
}

} // namespace

class TestFechaOutras : public QObject {
    Q_OBJECT
private slots:
    void figuraDigitadaAntesDaAcao_data();
    void figuraDigitadaAntesDaAcao();
    void cleanup();

private:
    // Runs the action from its menu with the script its dialogs follow;
    // whether it ran, as the database or the program shows it.
    bool executa(const QString &acao, bool recusa);
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestFechaOutras::cleanup()
{
    fx.reset();
}

void TestFechaOutras::figuraDigitadaAntesDaAcao_data()
{
    QTest::addColumn<QString>("acao");
    QTest::addColumn<bool>("caixa"); // a box of a value grid, not a cell
    QTest::addColumn<bool>("recusa");
    for (const bool recusa : {false, true}) {
        // Taken, each action that keeps the database where the figure is found.
        for (const char *acao : {"backup", "restauracao", "reorganizacao", "mes apagado", "outra base", "disco",
                                 "exportacao", "validacao", "referencia", "nome"})
            if (recusa || (qstrcmp(acao, "exportacao") != 0 && qstrcmp(acao, "validacao") != 0))
                QTest::addRow("%s, %s", acao, recusa ? "refused" : "taken") << QString::fromLatin1(acao) << false << recusa;
        for (const char *acao : {"backup", "referencia"})
            QTest::addRow("%s, box, %s", acao, recusa ? "refused" : "taken") << QString::fromLatin1(acao) << true << recusa;
    }
}

void TestFechaOutras::figuraDigitadaAntesDaAcao()
{
    QFETCH(QString, acao);
    QFETCH(bool, caixa);
    QFETCH(bool, recusa);
    fx = vek::test::MainWindowFixture::withSample("05432", Dezembro);
    fx->db().exec("INSERT INTO Cessoes (entCodigo, mrfMesAno, crsID, ramCodigo, rsgID, CmpId, cesCessoes, graCodigo) "
                  "VALUES ('05432', '2009-12-01', -5, '31', 1, 1074, 1.24, '05')");
    TfrmPrinc &principal = fx->principal();
    principal.ItemMenu("Mapas1")->trigger();
    QPointer<TfrmMapas> frm = principal.findChild<TfrmMapas *>("frmMapas");
    QVERIFY(frm);
    vek::test::chooseKey(frm->cmbGrupoRamo, frm->qryGrupoRamo, "graCodigo", "05");
    principal.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&principal));
    // A cell of the reinsurance movements, or a box of quadro 2, typed into and not left.
    QPointer<QLineEdit> editor;
    QString sql, antes, digitado;
    if (caixa) {
        frm->outPaginas->setCurrentRow(ProcuraItemQuadro(frm->Itens(), 16));
        editor = controle<TKERVOFloatEdit>(frm, "c1_grpQ20_408");
        editor->setFocus();
        sql = "SELECT vdrValor FROM ValoresMovRamos WHERE entCodigo = '05432' AND mrfMesAno = '2009-12-01' "
              "AND graCodigo = '05' AND cmpID = 408";
        antes = "20";
        digitado = "2.35"; // read as it shows once left
    } else {
        frm->outPaginas->setCurrentRow(ProcuraItemQuadro(frm->Itens(), 133));
        TMovimentosMapa *m = frm->Movimentos();
        const TMovimentosMapa::TControles *c = m->Controles(133);
        const TMovimentosMapa::TListas &l = m->Listas(false);
        vek::test::chooseKey(c->Contratos, l.Contratos, "crsID", -5);
        vek::test::chooseKey(c->Resseguradoras, l.Resseguradoras, "rsgID", 1);
        const QModelIndex celula = c->Grade->model()->index(1, Coluna(c->Grade, "cesCessoes"));
        c->Grade->setFocus();
        c->Grade->setCurrentIndex(celula);
        c->Grade->edit(celula);
        editor = qobject_cast<QLineEdit *>(c->Grade->indexWidget(celula));
        sql = SqlCessoes;
        antes = "1073:- 1074:1.24";
        digitado = "1073:2.35 1074:1.24";
    }
    QVERIFY(editor && editor->hasFocus());
    const QString texto = recusa ? QStringLiteral("12345678901234567890123") : QStringLiteral("2,345");
    editor->selectAll();
    QTest::keyClicks(editor, texto);

    QCOMPARE(executa(acao, recusa), !recusa);
    if (!recusa) {
        QCOMPARE(valor(sql).toString(), digitado);
        return;
    }
    // Nothing stored nor lost: the window and the editor with what was typed.
    QCOMPARE(valor(sql).toString(), antes);
    QCOMPARE(MesAnoAtual, Dezembro);
    QVERIFY(frm && frm->SubJanela()->isVisible());
    QVERIFY(editor);
    QCOMPARE(editor->text(), texto);
}

bool TestFechaOutras::executa(const QString &acao, bool recusa)
{
    TfrmPrinc &principal = fx->principal();
    vek::test::DialogScript script;
    // The dialog that comes first takes the activation: the cell refuses
    // there, and once more when the action leaves it.
    const auto recusada = [&script, recusa] {
        if (recusa)
            script.message(MessageType::Error, Recusa);
    };
    const auto fechaTelas = [&script, recusa] {
        script.message(MessageType::Confirmation, "Todas as telas abertas serão fechadas. Deseja prosseguir?",
                       Answer::Yes);
        if (recusa)
            script.message(MessageType::Error, Recusa);
    };
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("copia");
    const auto gera = [&arquivo](QDialog *d) {
        ativa(d);
        controle<QLineEdit>(d, "txtNomeGera")->setText(arquivo);
        clica(d, "btnGera");
    };
    bool correu = false;
    if (acao == "backup") {
        script.dialog("frmBackup", gera);
        recusada();
        fechaTelas();
        if (!recusa)
            script.message(MessageType::Information, "Backup concluído.");
        principal.ExecutaComando("Gerar1");
        correu = QFile::exists(NomeArquivoBackup(arquivo));
    } else if (acao == "restauracao") {
        // A file that is not there: the restore, once it runs, says so.
        script.dialog("frmBackup", [&dir](QDialog *d) {
            ativa(d);
            controle<QLineEdit>(d, "txtNomeRecupera")->setText(dir.filePath("nenhuma.fbk"));
            clica(d, "btnRecupera");
        });
        recusada();
        fechaTelas();
        if (!recusa)
            script.message(MessageType::Error, "Arquivo de backup não encontrado.");
        principal.ExecutaComando("Recuperar1");
        correu = script.shown().last().text.startsWith("Arquivo de backup não encontrado.");
    } else if (acao == "reorganizacao") {
        script.message(MessageType::Confirmation, "O sistema irá solicitar a geração de backup", Answer::Yes)
            .dialog("frmBackup", gera);
        recusada();
        fechaTelas();
        if (recusa)
            script.message(MessageType::Information, "A reorganização da base de dados não pode ser feita");
        else
            script.message(MessageType::Information, "Backup concluído.")
                .message(MessageType::Information, "Reorganização realizada com sucesso.");
        principal.ExecutaComando("mnuCompactaBase");
        correu = script.shown().last().text == "Reorganização realizada com sucesso.";
    } else if (acao == "mes apagado") {
        script.dialog("frmDlgApagaMes", [](QDialog *d) {
            ativa(d);
            escolheMes(d, "01/2010");
            clica(d, "btnApagaMes");
        });
        recusada();
        script.message(MessageType::Confirmation, "É recomendável fazer um backup", Answer::Yes);
        script.message(recusa ? MessageType::Error : MessageType::Information,
                       recusa ? Recusa : QStringLiteral("Mês 01/2010 apagado com sucesso."));
        principal.ExecutaComando("mnuApagaMes");
        correu = valor("SELECT COUNT(*) FROM Entidades WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01'").toInt() == 0;
    } else if (acao == "outra base") {
        vek::test::TestDb outra;
        outra.connection().close();
        QFile::rename(outra.path(), outra.dir() + "/Vek.mdb");
        script.dialog("frmSelecionaDir", [&outra](QDialog *d) {
            ativa(d);
            controle<QLineEdit>(d, "txtDir")->setText(outra.dir());
            clica(d, "btnSelecionar");
        });
        recusada();
        if (recusa)
            script.message(MessageType::Error, Recusa);
        else // an empty database: its company and month are asked for
            script.dialog("frmReferencia", [](QDialog *d) { d->reject(); });
        principal.ExecutaComando("mnuSelDirRede");
        correu = CaminhoBase == outra.dir() + "/";
    } else if (acao == "disco") {
        // Closing comes first: the editor still has the focus.
        if (recusa)
            script.message(MessageType::Error, Recusa);
        else
            script.dialog("frmGeraDisco", [](QDialog *) {});
        principal.ExecutaComando("Geraodedisquete1");
        correu = !recusa && script.shown().last().caption == "frmGeraDisco";
    } else if (acao == "exportacao") {
        script.dialog("FrmManutencaoBase", [](QDialog *d) {
            ativa(d);
            static_cast<TFrmManutencaoBase *>(d)->MarcaAno(2009, true);
            clica(d, "btnSelecao");
        });
        recusada();
        script.message(MessageType::Error, Recusa);
        principal.ExecutaComando("ManutenodaBase1");
        correu = valor("SELECT COUNT(*) FROM Entidades WHERE entCodigo = '05432' AND mrfMesAno = '2009-12-01'").toInt() == 0;
    } else if (acao == "validacao") {
        // Every quadro: the other windows close before it runs.
        script.dialog("frmConfigValidacao", [](QDialog *d) {
            ativa(d);
            clica(d, "BtnTodos");
            clica(d, "btnOk");
        });
        recusada();
        script.message(MessageType::Error, Recusa);
        principal.ExecutaComando("mnuValidacao");
        for (const vek::test::ShownDialog &d : script.shown())
            correu = correu || d.caption == "frmValidacao";
    } else if (acao == "referencia") {
        script.dialog("frmReferencia", [](QDialog *d) {
            ativa(d);
            escolheMes(d, "01/2010");
            clica(d, "btnOk");
        });
        recusada();
        recusada();
        principal.ExecutaComando("mnuTrocaReferencia");
        correu = MesAnoAtual == QDate(2010, 1, 1);
    } else if (acao == "nome") {
        script.dialog("frmMudaNome", [](QDialog *d) {
            ativa(d);
            auto *nome = controle<QLineEdit>(d, "txtNome");
            nome->selectAll();
            QTest::keyClicks(nome, "Seguradora Renomeada");
            clica(d, "btnOk");
        });
        recusada();
        recusada();
        principal.ExecutaComando("AlterarnomeCGCdaempresa1");
        correu = valor("SELECT entNome FROM Entidades WHERE entCodigo = '05432' AND mrfMesAno = '2009-12-01'")
                     .toString()
                 == "Seguradora Renomeada";
    } else {
        qFatal("unknown action %s", qPrintable(acao));
    }
    if (!script.finished())
        vek::test::failTest(script.pending());
    return correu;
}

QTEST_MAIN(TestFechaOutras)
#include "tst_fechaoutras.moc"
