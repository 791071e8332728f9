/*
 * Checks how release notes are shown, against a real main window built on a fixture database. Each
 * test passes a function from base() to MainWindowFixture, which sets the stored flag and the
 * notes, and the window then decides at start-up whether to open the newest note. The menu path
 * opens a list over the shared dataset sqlAtualizacao, and a double-click there opens the note of
 * the current record. The tests watch the global window pointers, which must be null again after a
 * window is closed and events have run, and read the flag back from CONSTS.
 */
#include "app/Princ.h"
#include "database/Atualizacoes.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Values.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

using vek::ui::MessageType;

namespace {

// Must be the same month as the '2005-01-01' literals in base(), since the fixture opens the
// company on it.
const QDate Mes(2005, 1, 1);

// The company of the reference, the release-note flag and the notes: the
// shipped notes, none, or these.
std::function<void(vek::test::TestDb &)> base(int mostra, const QString &notas = {})
{
    // The values are captured by copy because the function runs after base() has returned. The
    // text of notas is appended after arg() has replaced %1 and runs last, so a DELETE in it
    // clears the notes already in the database.
    return [mostra, notas](vek::test::TestDb &db) {
        db.exec(QString("INSERT OR IGNORE INTO MesesReferencia (mrfMesAno) VALUES ('2005-01-01');"
                        "INSERT OR IGNORE INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES ('00001', 'Um', 2);"
                        "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('00001', '2005-01-01', 'Um');"
                        "UPDATE CONSTS SET cntMostraAtualizacao = %1;")
                    .arg(mostra)
                + notas);
    };
}

int mostraGravado(vek::test::MainWindowFixture &fx)
{
    // Read through the window's own connection, so the tests compare what was stored rather than a
    // flag in memory.
    return int(vek::sql::toInt(fx.principal().dbVEK->scalar("SELECT cntMostraAtualizacao FROM CONSTS")));
}

} // namespace

class TestAtualizacoes : public QObject {
    Q_OBJECT
private slots:
    void inicio_data();
    void inicio();
    void desmarcarNaInicializacao();
    void listaENotas();
    void menuSemNotas();
};

void TestAtualizacoes::inicio_data()
{
    QTest::addColumn<int>("mostra");
    QTest::addColumn<QString>("notas");
    QTest::addColumn<bool>("mostrada");
    QTest::newRow("flag set") << -1 << QString() << true;
    QTest::newRow("flag cleared") << 0 << QString() << false;
    // The flag alone is not enough: with -1 stored but no note to show, start-up must open
    // nothing.
    QTest::newRow("flag set, no note") << -1 << QString("DELETE FROM Atualizacoes;") << false;
}

// The newest note at start-up, when CONSTS asks for it, and only once.
void TestAtualizacoes::inicio()
{
    QFETCH(int, mostra);
    QFETCH(QString, notas);
    QFETCH(bool, mostrada);
    vek::test::MainWindowFixture fx(base(mostra, notas), "00001", Mes);
    // The pointer is null when no note was opened, so it is tested before isVisible() is called.
    QCOMPARE(frmAtualizacoes && frmAtualizacoes->isVisible(), mostrada);
    // Holds for all three rows: once start-up is over the request is used up, whether or not a
    // note was shown.
    QVERIFY(!MostraAtualizacao);
    if (!mostrada)
        return;
    QVERIFY(fx.principal().isMaximized());
    QVERIFY(frmAtualizacoes->isMaximized());
    QCOMPARE(frmAtualizacoes->edtCompilacao->text(), QString("215"));
    QCOMPARE(frmAtualizacoes->edtData->text(), QString("29/01/2010"));
    QVERIFY(frmAtualizacoes->memAtualiza->toPlainText().startsWith("Esta versão traz o VEKKERVO 2.2"));
    QVERIFY(frmAtualizacoes->cbxMostra->isEnabled());
    QVERIFY(frmAtualizacoes->cbxMostra->isChecked());

    // A later activation shows nothing again.
    frmAtualizacoes->close();
    QCoreApplication::processEvents();
    // Null here means that a window found after the next activation could only be a new one.
    QVERIFY(!frmAtualizacoes);
    fx.principal().FormPlActivate();
    QVERIFY(!frmAtualizacoes);
}

// Cleared on the note and closed: the next start shows nothing; the menu
// still lists every note.
void TestAtualizacoes::desmarcarNaInicializacao()
{
    vek::test::MainWindowFixture fx(base(-1), "00001", Mes);
    QVERIFY(frmAtualizacoes);
    // The box starts ticked when the flag is set, as inicio() checks, so one click clears it.
    QTest::mouseClick(frmAtualizacoes->cbxMostra, Qt::LeftButton);
    QTest::mouseClick(frmAtualizacoes->btnSair, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!frmAtualizacoes);
    QCOMPARE(mostraGravado(fx), 0);

    fx.principal().ExecutaComando("mnuAtualizacoes");
    QVERIFY(frmSelAtualizacao && frmSelAtualizacao->isVisible());
    QCOMPARE(sqlAtualizacao->recordCount(), 4);
}

// Newest first; an older note cannot change the start-up choice, the newest can.
void TestAtualizacoes::listaENotas()
{
    // The flag starts at 0, so no note opens at start-up and the -1 read further down can only
    // come from the click on the box.
    vek::test::MainWindowFixture fx(base(0), "00001", Mes);
    QVERIFY(!frmAtualizacoes);
    fx.principal().ExecutaComando("mnuAtualizacoes");
    QVERIFY(frmSelAtualizacao && frmSelAtualizacao->isVisible());
    QCOMPARE(frmSelAtualizacao->windowTitle(), QString("Atualizações das Publicações "));
    QStringList ordem;
    for (sqlAtualizacao->first(); !sqlAtualizacao->eof(); sqlAtualizacao->next())
        ordem << sqlAtualizacao->fieldByName("atuID").asString();
    QCOMPARE(ordem, (QStringList{"48", "47", "46", "45"}));
    QCOMPARE(frmSelAtualizacao->dbgAtualizacao->Column(0).Caption, QString("Compilação"));

    // An older note.
    sqlAtualizacao->first();
    // The loop above left the dataset at its end. first() goes back to note 48 and next() moves to
    // 47, whose compilation is 120; the double-click handler opens whichever record is current.
    sqlAtualizacao->next();
    frmSelAtualizacao->dbgAtualizacaoDblClick();
    QVERIFY(frmAtualizacoes && frmAtualizacoes->isVisible());
    QCOMPARE(frmAtualizacoes->edtCompilacao->text(), QString("120"));
    QVERIFY(!frmAtualizacoes->cbxMostra->isEnabled());
    frmAtualizacoes->close();
    QCoreApplication::processEvents();

    // The newest: ticking the box is kept.
    sqlAtualizacao->first();
    frmSelAtualizacao->dbgAtualizacaoDblClick();
    QVERIFY(frmAtualizacoes->cbxMostra->isEnabled());
    // With 0 stored the box is expected to be unticked, so this click ticks it and -1 is written.
    QTest::mouseClick(frmAtualizacoes->cbxMostra, Qt::LeftButton);
    frmAtualizacoes->close();
    QCoreApplication::processEvents();
    QCOMPARE(mostraGravado(fx), -1);

    // The list's "Sair" ends the start-up display for this run.
    QTest::mouseClick(frmSelAtualizacao->btnSair, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!frmSelAtualizacao);
    QVERIFY(!AtivacaoMostraAtualizacao);
}

void TestAtualizacoes::menuSemNotas()
{
    // The flag is set but the notes are deleted, so start-up passes without a window. The script
    // is created only afterwards, which ties the expected message to the menu command.
    vek::test::MainWindowFixture fx(base(-1, "DELETE FROM Atualizacoes;"), "00001", Mes);
    vek::test::DialogScript script;
    script.message(MessageType::Information, "Não existem atualizações de publicações registradas.");
    fx.principal().ExecutaComando("mnuAtualizacoes");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCoreApplication::processEvents();
    QVERIFY(!frmSelAtualizacao);
}

QTEST_MAIN(TestAtualizacoes)
#include "tst_atualizacoes.moc"
