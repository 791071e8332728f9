// A working database found damaged while the program runs, over the sample:
// the window whose table sits on the damaged page says so, naming the file,
// and does not stay open to be filled in; nothing more is written into the
// file; the program then offers to restore a backup or to end.

#include "app/Princ.h"
#include "database/Referencia.h"
#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "platform/sql/DatabaseFile.h"
#include "support/BaseDanificada.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QtTest>
#include <utility>

using vek::ui::Answer;
using vek::ui::MessageType;

class TestBaseDanificada : public QObject {
    Q_OBJECT
private slots:
    void janelaSobreAPaginaDanificadaNaoAbre();
};

void TestBaseDanificada::janelaSobreAPaginaDanificadaNaoAbre()
{
    const auto fx = vek::test::MainWindowFixture::withSample(QStringLiteral("05432"), QDate(2011, 1, 1));
    TfrmPrinc &principal = fx->principal();
    const QString base = principal.dbVEK->databaseName();
    principal.dbVEK->close();
    vek::test::DanificaPaginaDe(base, "ValoresProvTec", "entCodigo = '05432' AND mrfMesAno = '2011-01-01'");
    const QByteArray danificada = vek::test::ConteudoArquivo(base);
    bool finalizou = false;
    const auto finaliza = std::exchange(FinalizaSistema, [&finalizou] { finalizou = true; });
    const auto repoe = qScopeGuard([&finaliza] { FinalizaSistema = finaliza; });
    vek::test::DialogScript script;
    script.message(MessageType::Error, QString("A base de dados %1 está danificada ou não é uma base de dados válida. "
                                               "Para não agravar o dano, nada mais será gravado nela.\n"
                                               "Recupere o backup mais recente da base")
                                           .arg(base))
        .message(MessageType::Confirmation,
                 QString("A base de dados %1 está danificada.\nDeseja recuperar um backup").arg(base), Answer::No);
    principal.ExecutaComandoMenu("ProvTec1");
    QTRY_VERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY2(script.shown().first().text.endsWith("database disk image is malformed"),
             qPrintable(script.shown().first().text));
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

QTEST_MAIN(TestBaseDanificada)
#include "tst_basedanificada.moc"
