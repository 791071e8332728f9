// The quadro 21 window: the duplicate rule on a table of rows, then from the
// main menu's tied window over the sample company (January 2010: rows of
// types 2100 and 3100 for new plans): a new row with the first type of the
// month, a duplicate refused on insert and on edit, a row the database
// refuses, and the blocked-plans window storing a type the new plans have.

#include "app/Princ.h"
#include "assets/AtivosDet.h"
#include "assets/BensVinculados.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "support/DetalheUsuario.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"

#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::test::Escolhe;
using vek::test::Grava;
using vek::ui::MessageType;

namespace {

const QString Duplicado = QStringLiteral("Os valores deste ativo já foram informados");

} // namespace

class TestAtivosDet : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void jaInformado_data();
    void jaInformado();
    void inclui();
    void edita();
    void bloqueados();

private:
    void abre();
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    TFrameFiltroCadastro *frame = nullptr;
    vek::data::DataSet *ativos = nullptr;
};

void TestAtivosDet::cleanup()
{
    fx.reset();
}

void TestAtivosDet::jaInformado_data()
{
    QTest::addColumn<QString>("bem");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QVariant>("proprio");
    QTest::addColumn<bool>("informado");
    QTest::newRow("novo, tipo da situação") << "2100" << "N" << QVariant() << true;
    QTest::newRow("novo, tipo da outra situação") << "2100" << "B" << QVariant() << false;
    QTest::newRow("novo, tipo livre") << "1100" << "N" << QVariant() << false;
    QTest::newRow("editado, o próprio tipo") << "2100" << "N" << QVariant("2100") << false;
    QTest::newRow("editado, tipo de outra linha") << "3100" << "N" << QVariant("2100") << true;
    QTest::newRow("outra empresa, outro mês") << "7777" << "N" << QVariant() << false;
}

void TestAtivosDet::jaInformado()
{
    QFETCH(QString, bem);
    QFETCH(QString, situacao);
    QFETCH(QVariant, proprio);
    QFETCH(bool, informado);
    vek::test::TestDb db;
    db.exec("INSERT INTO AtivosLivres (entCodigo, mrfMesAno, bemCodigo, atlSituPlano) VALUES "
            "('E0001', '2009-03-01', '2100', 'N'), ('E0001', '2009-03-01', '3100', 'N'), "
            "('E0002', '2009-03-01', '7777', 'N'), ('E0001', '2009-04-01', '7777', 'N');");
    QCOMPARE(AtivoJaInformado(db.connection(), "E0001", QDate(2009, 3, 1), bem, situacao, proprio), informado);
}

void TestAtivosDet::abre()
{
    fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>(
        [](vek::test::TestDb &db) {
            db.exec("CREATE TRIGGER RecusaAtivo BEFORE INSERT ON AtivosLivres WHEN NEW.atlTotal < 0 "
                    "BEGIN SELECT RAISE(ABORT, 'ativo recusado'); END;");
        }));
    fx->principal().ItemMenu(QStringLiteral("Bensvinculados1"))->trigger();
    auto *frm = fx->principal().findChild<TFrmMestreBens *>(QStringLiteral("FrmBensVinculadosPn"));
    QVERIFY(frm);
    frame = frm->Frame(QStringLiteral("FrameFiltroCadastro3"));
    ativos = frm->Dados(QStringLiteral("cdsAtivosTipos"));
    QVERIFY(frame->btnInsere->isEnabled());
}

void TestAtivosDet::inclui()
{
    abre();
    DialogScript script;
    script.dialog("frmBensVinculadospnAtivosDet", [this](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheAtivos *>(dlg);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Quadro 21 - Ativos Totais"));
        // The first type of the month; "S" types and types no longer in force are not offered.
        QCOMPARE(ativos->fieldByName("bemCodigo").asString(), QString("1031"));
        QCOMPARE(w->EscolhaBem().Nome->text(), QString("Letras Financeiras"));
        QCOMPARE(w->txtTipoNome->text(), QString("Outras aplicações"));
        // Both names are read from their first letter, and the first fits whole.
        QCoreApplication::processEvents();
        QCOMPARE(w->EscolhaBem().Nome->cursorPosition(), 0);
        QCOMPARE(w->txtTipoNome->cursorPosition(), 0);
        QVERIFY(w->EscolhaBem().Nome->width() > w->EscolhaBem().Nome->fontMetrics().horizontalAdvance(w->EscolhaBem().Nome->text()));
        for (const char *fora : {"9900", "3099"})
            for (int i = 0; i < w->EscolhaBem().Caixa->count(); ++i)
                QVERIFY(w->EscolhaBem().Caixa->itemData(i, Qt::UserRole).toString() != fora);
        Escolhe(w->EscolhaBem().Caixa, "4200");
        QCOMPARE(w->txtTipoNome->text(), QString()); // kind "M": no page name
        Escolhe(w->EscolhaBem().Caixa, "2100");
        QCOMPARE(w->txtTipoNome->text(), QString("Ações"));

        // The type has a row of new plans: refused, the values kept.
        ativos->fieldByName("atlCobertura").setValue(10.0);
        ativos->fieldByName("atlLivreCobertura").setValue(2.0);
        ativos->fieldByName("atlTotal").setValue(-1.0);
        Grava(w);
        QVERIFY(w->isVisible());
        QCOMPARE(ativos->state(), vek::data::DataSetState::Insert);
        // Another type, refused by the database: still open with what was typed.
        Escolhe(w->EscolhaBem().Caixa, "1100");
        Grava(w);
        QVERIFY(w->isVisible());
        QCOMPARE(ativos->fieldByName("atlCobertura").asFloat(), 10.0);
        QCOMPARE(w->EscolhaBem().Nome->text(), QString("Imóveis Urbanos"));
        ativos->fieldByName("atlTotal").setValue(99.0); // not the sum: typed
        Grava(w);
    });
    script.message(MessageType::Error, Duplicado).message(MessageType::Error, "");
    frame->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor("SELECT atlSituPlano || '/' || atlCobertura || '/' || atlLivreCobertura || '/' || atlTotal "
                   "FROM AtivosLivres WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND bemCodigo = '1100'")
                 .toString(),
             QString("N/10.0/2.0/99.0"));
    QCOMPARE(ativos->fieldByName("bemCodigo").asString(), QString("1100"));
}

void TestAtivosDet::edita()
{
    abre();
    QVERIFY(ativos->locate("bemCodigo", "3100"));
    DialogScript script;
    script.dialog("frmBensVinculadospnAtivosDet", [this](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheAtivos *>(dlg);
        QCOMPARE(w->EscolhaBem().Nome->text(), QString("Notas do Tesouro Nacional"));
        QCOMPARE(w->txtTipoNome->text(), QString("Títulos públicos"));
        // The type of the other row: refused, the row as typed.
        Escolhe(w->EscolhaBem().Caixa, "2100");
        ativos->fieldByName("atlTotal").setValue(160000.0);
        Grava(w);
        QVERIFY(w->isVisible());
        QCOMPARE(ativos->state(), vek::data::DataSetState::Edit);
        // A type no row has: the row itself takes it.
        Escolhe(w->EscolhaBem().Caixa, "1100");
        Grava(w);
    });
    script.message(MessageType::Error, Duplicado);
    frame->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor("SELECT group_concat(bemCodigo || '=' || atlTotal, ';') FROM (SELECT * FROM AtivosLivres "
                   "WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' ORDER BY bemCodigo)")
                 .toString(),
             QString("1100=160000.0;2100=30000.0"));
}

void TestAtivosDet::bloqueados()
{
    // Over a dataset of the quadro's rows: the blocked plans' row of a type the new plans have.
    fx = vek::test::MainWindowFixture::withSample();
    vek::data::DataSet d(fx->db().connection(), "SELECT * FROM AtivosLivres WHERE entCodigo = '05432'");
    d.setUpdateTable("AtivosLivres");
    d.open();
    d.insert();
    DialogScript script;
    script.dialog("frmBensVinculadospbAtivosDet", [&d](QDialog *dlg) {
        auto *w = qobject_cast<TFrmDetalheAtivos *>(dlg);
        Escolhe(w->EscolhaBem().Caixa, "2100");
        d.fieldByName("atlTotal").setValue(5.0);
        Grava(w);
    });
    TfrmNovoModelCadDetalhe *instancia = nullptr;
    TfrmNovoModelCadDetalhe::ShowDetail(&d, ClasseAtivosDet("TfrmBensVinculadospbAtivosDet"), instancia);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor("SELECT group_concat(atlSituPlano || atlTotal, ';') FROM (SELECT * FROM AtivosLivres "
                   "WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND bemCodigo = '2100' ORDER BY atlSituPlano)")
                 .toString(),
             QString("B5.0;N30000.0"));
}

QTEST_MAIN(TestAtivosDet)
#include "tst_ativosdet.moc"
