// A working database found damaged while the program runs, over the sample:
// the window whose table sits on the damaged page says so, naming the file,
// is not seen behind that box and does not stay open to be filled in; nothing more is written into the
// file; the program then offers to restore a backup or to end. Actions that
// write check the file first.

#include "app/Princ.h"
#include "database/Referencia.h"
#include "frame/ConfigValidacao.h"
#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "platform/sql/DatabaseFile.h"
#include "support/BaseDanificada.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>
#include <utility>

using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// A script that notes, as each box comes, which windows of the MDI area the
// user sees behind it.
class ScriptVendoJanelas : public vek::test::DialogScript {
public:
    explicit ScriptVendoJanelas(QMdiArea *area) : area_(area) {}
    vek::ui::Answer showMessage(QWidget *parent, const vek::ui::Message &m) override
    {
        QStringList vistas;
        for (const QMdiSubWindow *j : area_->subWindowList())
            if (j->isVisible())
                vistas << j->windowTitle();
        visiveis << vistas;
        return DialogScript::showMessage(parent, m);
    }
    QList<QStringList> visiveis; // one list for each box

private:
    QMdiArea *area_;
};

} // namespace

class TestBaseDanificada : public QObject {
    Q_OBJECT
private slots:
    void janelaSobreAPaginaDanificadaNaoAbre_data();
    void janelaSobreAPaginaDanificadaNaoAbre();
    void acaoQueNaoLeAPaginaDanificadaRecusada_data();
    void acaoQueNaoLeAPaginaDanificadaRecusada();
};

void TestBaseDanificada::janelaSobreAPaginaDanificadaNaoAbre_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QDate>("mes");
    QTest::newRow("Provisões Técnicas") << "ProvTec1" << "ValoresProvTec" << QDate(2011, 1, 1);
    // Its grid loads in the handler of its list's choice, which shows the
    // error itself: the window closes all the same, rather than say that no
    // quadro is in force.
    QTest::newRow("Mapas Demonstrativos") << "Mapas1" << "ValoresMovRamos" << QDate(2010, 1, 1);
}

void TestBaseDanificada::janelaSobreAPaginaDanificadaNaoAbre()
{
    QFETCH(QString, comando);
    QFETCH(QString, tabela);
    QFETCH(QDate, mes);
    const auto fx = vek::test::MainWindowFixture::withSample(QStringLiteral("05432"), mes);
    TfrmPrinc &principal = fx->principal();
    const QString base = principal.dbVEK->databaseName();
    principal.dbVEK->close();
    vek::test::DanificaPaginaDe(base, tabela,
                                QString("entCodigo = '05432' AND mrfMesAno = '%1'").arg(mes.toString(Qt::ISODate)));
    const QByteArray danificada = vek::test::ConteudoArquivo(base);
    bool finalizou = false;
    const auto finaliza = std::exchange(FinalizaSistema, [&finalizou] { finalizou = true; });
    const auto repoe = qScopeGuard([&finaliza] { FinalizaSistema = finaliza; });
    ScriptVendoJanelas script(principal.AreaMDI);
    script.message(MessageType::Error, QString("A base de dados %1 está danificada ou não é uma base de dados válida. "
                                               "Para não agravar o dano, nada mais será gravado nela.\n"
                                               "Recupere o backup mais recente da base")
                                           .arg(base))
        .message(MessageType::Confirmation,
                 QString("A base de dados %1 está danificada.\nDeseja recuperar um backup").arg(base), Answer::No);
    principal.ExecutaComandoMenu(comando);
    QTRY_VERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY2(script.shown().first().text.endsWith("database disk image is malformed"),
             qPrintable(script.shown().first().text));
    // Nothing it could not read is shown behind the box.
    QVERIFY2(script.visiveis.first().isEmpty(), qPrintable(script.visiveis.first().join(", ")));
    QTRY_COMPARE(principal.AreaMDI->subWindowList().size(), 0);
    QVERIFY(finalizou);
    // Whatever is stored afterwards is refused with the same words.
    try {
        principal.dbVEK->execute("UPDATE ValoresBalanDemon SET vdrValor = vdrValor + 1");
        QFAIL("a write into the damaged file was taken");
    } catch (const vek::DatabaseError &e) {
        QVERIFY2(e.message().startsWith(QString("A base de dados %1 está danificada").arg(base)), qPrintable(e.message()));
    }
    principal.dbVEK->close();
    QCOMPARE(vek::test::ConteudoArquivo(base), danificada);
}

void TestBaseDanificada::acaoQueNaoLeAPaginaDanificadaRecusada_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("escolheQuadros"); // the validation's choice of quadros comes first
    QTest::newRow("Alterar nome/CNPJ") << "AlterarnomeCGCdaempresa1" << false;
    QTest::newRow("validation") << "mnuValidacao" << true;
}

// The engine sees damage only on the pages a statement reads: an action that
// writes is refused on a damaged file even when the damaged page is not one
// it reads, before anything is written, and the restore is offered.
void TestBaseDanificada::acaoQueNaoLeAPaginaDanificadaRecusada()
{
    QFETCH(QString, comando);
    QFETCH(bool, escolheQuadros);
    const auto fx = vek::test::MainWindowFixture::withSample(
        QStringLiteral("05432"), QDate(2011, 1, 1),
        "CREATE TABLE DanoFx (n INTEGER, t TEXT);"
        "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 500) "
        "INSERT INTO DanoFx SELECT i, printf('%0200d', i) FROM s");
    TfrmPrinc &principal = fx->principal();
    const QString base = principal.dbVEK->databaseName();
    principal.dbVEK->close();
    vek::test::DanificaPaginaDe(base, "DanoFx");
    const QByteArray danificada = vek::test::ConteudoArquivo(base);
    bool finalizou = false;
    const auto finaliza = std::exchange(FinalizaSistema, [&finalizou] { finalizou = true; });
    const auto repoe = qScopeGuard([&finaliza] { FinalizaSistema = finaliza; });
    vek::test::DialogScript script;
    if (escolheQuadros)
        script.dialog("frmConfigValidacao", [](QDialog *d) { static_cast<TfrmConfigValidacao *>(d)->btnOk->click(); });
    script.message(MessageType::Error, QString("A base de dados %1 está danificada").arg(base))
        .message(MessageType::Confirmation,
                 QString("A base de dados %1 está danificada.\nDeseja recuperar um backup").arg(base), Answer::No);
    principal.ExecutaComandoMenu(comando);
    QTRY_VERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(finalizou);
    principal.dbVEK->close();
    QCOMPARE(vek::test::ConteudoArquivo(base), danificada);
}

QTEST_MAIN(TestBaseDanificada)
#include "tst_basedanificada.moc"
