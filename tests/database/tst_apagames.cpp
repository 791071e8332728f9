// Deleting a reference month: the walk over the catalogue, the rows that go
// and those that stay, the rollback, and the menu command over the main window.

#include "database/ApagaMes.h"
#include "frame/Global.h"
#include "app/Princ.h"
#include "platform/data/DataControls.h"
#include "platform/settings/Registry.h"
#include "support/BaseDanificada.h"
#include "support/DialogScript.h"
#include "support/Sandbox.h"
#include "support/TestDb.h"
#include "validation/ProcessaValidacao.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// Two companies; 01234 has May and June, 05678 June only. A monthly table
// without an insert order and a quarterly table (keyed by quarter) come
// from other subsystems.
const char *const Meses = R"(
    CREATE TABLE MensalFx (entCodigo VARCHAR(5), mrfMesAno DATE, n INTEGER, PRIMARY KEY (entCodigo, mrfMesAno, n));
    CREATE TABLE TrimestralFx (entCodigo VARCHAR(5), dtrTrimestre INTEGER, PRIMARY KEY (entCodigo, dtrTrimestre));
    INSERT INTO bib_Tabelas VALUES ('MensalFx', 0, NULL, -1, 0, 0), ('TrimestralFx', 0, NULL, 0, -1, 0);
    INSERT INTO MesesReferencia VALUES ('2009-05-01'), ('2009-06-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES
        ('01234', '2009-05-01', 'Seguradora'), ('01234', '2009-06-01', 'Seguradora'), ('05678', '2009-06-01', 'Outra');
    INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID) VALUES
        ('01234', '2009-05-01', 0), ('01234', '2009-06-01', 0), ('01234', '2009-06-01', 1), ('05678', '2009-06-01', 0);
    INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('11', '01', 'Incêndio');
    INSERT INTO RamosOperacao VALUES ('01234', '2009-05-01', '11', '01'), ('01234', '2009-06-01', '11', '01'),
                                     ('05678', '2009-06-01', '11', '01');
    INSERT INTO ValoresMovRamos VALUES ('01234', '2009-05-01', '11', '01', 990, 1), ('01234', '2009-06-01', '11', '01', 990, 2),
                                       ('05678', '2009-06-01', '11', '01', 990, 3);
    INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsRamosCobertura, crsFinalizado) VALUES ('01234', '2009-06-01', 1, 'C', 'G', 0);
    INSERT INTO ContratosResseguroResseguradoras VALUES ('01234', '2009-06-01', 1, 5);
    INSERT INTO ERROS (ENTCODIGO, MRFMESANO, REGID, ERRORIGEM, ERRSEQ) VALUES ('01234', '2009-06-01', 9001, 1, 1);
    INSERT INTO MensalFx VALUES ('01234', '2009-06-01', 1), ('01234', '2009-05-01', 1);
    INSERT INTO TrimestralFx VALUES ('01234', 20092);
    INSERT INTO CNPJFIE (ENTCODIGO, CNPJFUNDO) VALUES ('01234', '11222333000181');
)";

// Rows by table and month, of the tables the fixture fills.
QString linhas(vek::sql::Connection &c)
{
    QStringList r;
    for (const char *t : {"MesesReferencia", "Entidades", "Pessoas", "ValoresMovRamos", "ContratosResseguro",
                          "ContratosResseguroResseguradoras", "ERROS", "MensalFx"}) {
        const QString grupo = QString::fromLatin1(t) == "MesesReferencia" ? "mrfMesAno" : "entCodigo || ' ' || mrfMesAno";
        r << QString::fromLatin1(t) + ": "
                + c.scalar(QString("SELECT group_concat(x, ', ') FROM (SELECT %1 || ' x' || COUNT(*) AS x FROM %2 "
                                   "GROUP BY %1 ORDER BY 1)")
                               .arg(grupo, QString::fromLatin1(t)))
                      .toString();
    }
    r << "TrimestralFx: " + c.scalar("SELECT COUNT(*) FROM TrimestralFx").toString();
    r << "CNPJFIE: " + c.scalar("SELECT COUNT(*) FROM CNPJFIE").toString();
    return r.join('\n');
}

// The month dialog's part: picks the month at that place of the list (May
// 0, June 1) and asks for its deletion.
std::function<void(QDialog *)> escolheMes(int indice)
{
    return [indice](QDialog *d) {
        auto *meses = d->findChild<vek::data::DBLookupComboBox *>("cmbMes");
        QCOMPARE(meses->count(), 2);
        meses->setCurrentIndex(indice);
        emit meses->activated(indice);
        d->findChild<QPushButton *>("btnApagaMes")->click();
    };
}

} // namespace

class TestApagaMes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ordemDasTabelas();
    void apagaSoOMesDaEmpresa();
    void falhaDesfazTudo();
    void comandoDoMenu();
    void unicoMesNaoEApagado();
    void naoConfirmadoNadaApaga();
    void baseDanificadaNadaApaga_data();
    void baseDanificadaNadaApaga();

private:
    void abre(const QString &mes);
    std::unique_ptr<vek::test::Sandbox> sandbox;
    std::unique_ptr<vek::test::TestDb> db;
    std::unique_ptr<TdmProcessaValidacao> modulo;
    std::unique_ptr<TfrmPrinc> frm;
};

void TestApagaMes::init()
{
    sandbox = std::make_unique<vek::test::Sandbox>();
    db = std::make_unique<vek::test::TestDb>();
    db->exec(Meses);
    modulo = std::make_unique<TdmProcessaValidacao>();
    ErroInicializacao = false;
}

void TestApagaMes::cleanup()
{
    frm.reset();
    modulo.reset();
    db.reset();
    sandbox.reset();
}

void TestApagaMes::abre(const QString &mes)
{
    vek::settings::RegistryKey(ChaveVEKKERVO).writeString("Empresa", "01234");
    vek::settings::RegistryKey(ChaveVEKKERVO).writeString("MesAno", mes);
    db->connection().close();
    frm = std::make_unique<TfrmPrinc>(QStringList{db->dir()});
    frm->show();
    QCoreApplication::processEvents();
}

void TestApagaMes::ordemDasTabelas()
{
    const QStringList t = TabelasApagaMes(db->connection());
    // First the monthly and quarterly tables without an order, then children before parents.
    QCOMPARE(t.mid(0, 2), QStringList({"MensalFx", "TrimestralFx"}));
    QVERIFY(t.indexOf("ContratosResseguroResseguradoras") < t.indexOf("ContratosResseguro"));
    QVERIFY(t.indexOf("Pessoas") < t.indexOf("Entidades"));
    QVERIFY(t.indexOf("Entidades") < t.indexOf("MesesReferencia"));
    QCOMPARE(t.last(), QString("ListaEntidades"));
    QVERIFY(!t.contains("Quadros")); // reference tables are never walked
}

void TestApagaMes::apagaSoOMesDaEmpresa()
{
    vek::sql::Connection &c = db->connection();
    QCOMPARE(ApagaMesEmpresa(c, "01234", QDate(2009, 6, 1)), QString());
    // Another company still has June: the month stays; quarterly and company
    // tables without a month keep their rows.
    QCOMPARE(linhas(c), QString("MesesReferencia: 2009-05-01 x1, 2009-06-01 x1\n"
                                "Entidades: 01234 2009-05-01 x1, 05678 2009-06-01 x1\n"
                                "Pessoas: 01234 2009-05-01 x1, 05678 2009-06-01 x1\n"
                                "ValoresMovRamos: 01234 2009-05-01 x1, 05678 2009-06-01 x1\n"
                                "ContratosResseguro: \n"
                                "ContratosResseguroResseguradoras: \n"
                                "ERROS: \n"
                                "MensalFx: 01234 2009-05-01 x1\n"
                                "TrimestralFx: 1\n"
                                "CNPJFIE: 1"));
    // The last company's copy of June takes the month with it.
    QCOMPARE(ApagaMesEmpresa(c, "05678", QDate(2009, 6, 1)), QString());
    QCOMPARE(c.scalar("SELECT group_concat(mrfMesAno) FROM MesesReferencia").toString(), QString("2009-05-01"));
}

void TestApagaMes::falhaDesfazTudo()
{
    vek::sql::Connection &c = db->connection();
    db->exec("CREATE TRIGGER recusa BEFORE DELETE ON Pessoas BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    const QString antes = linhas(c);
    QString causa;
    QCOMPARE(ApagaMesEmpresa(c, "01234", QDate(2009, 6, 1), &causa), QString("Pessoas"));
    QVERIFY2(causa.contains("recusado"), qPrintable(causa));
    // The tables cleared before Pessoas (values, contracts, errors) are back.
    QCOMPARE(linhas(c), antes);
    QVERIFY(!c.inTransaction());

    // From the menu the user reads the table and the cause in an error box.
    abre("06/2009");
    vek::test::DialogScript script;
    script.dialog("frmDlgApagaMes", escolheMes(0))
        .message(MessageType::Confirmation, "É recomendável fazer um backup", Answer::Yes)
        .message(MessageType::Error, "Não foi possível apagar a tabela Pessoas. Processo interrompido.\n\n");
    frm->ExecutaComando("mnuApagaMes");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY2(script.shown().last().text.contains("recusado"), qPrintable(script.shown().last().text));
    QCOMPARE(linhas(*frm->dbVEK), antes);
}

void TestApagaMes::comandoDoMenu()
{
    abre("06/2009");
    vek::test::DialogScript script;
    script.dialog("frmDlgApagaMes", escolheMes(1))
        .message(MessageType::Confirmation,
                 "É recomendável fazer um backup da base antes desta operação. Tem certeza que deseja apagar o mês "
                 "de referência : 06/2009 da empresa 0123-4 - Seguradora?",
                 Answer::Yes)
        .message(MessageType::Information, "Mês 06/2009 apagado com sucesso.");
    frm->ExecutaComando("mnuApagaMes");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // A whole month goes on "Sim": Enter answers "Não".
    QCOMPARE(script.shown().at(1).defaultAnswer, std::optional<Answer>(Answer::No));
    // The current month went: the reference moves to the company's latest month.
    QCOMPARE(MesAnoAtual, QDate(2009, 5, 1));
    QCOMPARE(frm->txtMesANo->text(), QString("05/2009"));
    QCOMPARE(frm->MesAnoSQL, QString("'2009-05-01'"));
    QCOMPARE(frm->dbVEK->scalar("SELECT COUNT(*) FROM Entidades WHERE entCodigo = '01234'").toInt(), 1);
    // The next start opens the same company and month, not a month that is gone.
    vek::settings::RegistryKey chave(ChaveVEKKERVO);
    QCOMPARE(chave.readString("Empresa") + " " + chave.readString("MesAno"), QString("01234 05/2009"));
}

void TestApagaMes::unicoMesNaoEApagado()
{
    QCOMPARE(ApagaMesEmpresa(db->connection(), "01234", QDate(2009, 5, 1)), QString());
    abre("06/2009");
    vek::test::DialogScript script;
    script.message(MessageType::Information, "Não é possível apagar o único mês de referência cadastrado.");
    frm->ExecutaComando("mnuApagaMes");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(frm->dbVEK->scalar("SELECT COUNT(*) FROM Entidades").toInt(), 2);
}

void TestApagaMes::naoConfirmadoNadaApaga()
{
    abre("06/2009");
    const QString antes = linhas(*frm->dbVEK);
    vek::test::DialogScript script;
    // "Apagar" with no month chosen says what is missing and stays.
    script.dialog("frmDlgApagaMes", [&script](QDialog *d) {
        script.message(MessageType::Error, "Escolha o mês de referência a apagar.");
        d->findChild<QPushButton *>("btnApagaMes")->click();
        QVERIFY(d->isVisible());
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        d->findChild<QPushButton *>("btnCancela")->click();
    });
    frm->ExecutaComando("mnuApagaMes");
    script.dialog("frmDlgApagaMes", escolheMes(0))
        .message(MessageType::Confirmation, "É recomendável fazer um backup", Answer::No)
        .dialog("frmDlgApagaMes", [](QDialog *d) { d->findChild<QPushButton *>("btnCancela")->click(); });
    frm->ExecutaComando("mnuApagaMes");
    frm->ExecutaComando("mnuApagaMes");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(linhas(*frm->dbVEK), antes);
    QCOMPARE(MesAnoAtual, QDate(2009, 6, 1));
}

void TestApagaMes::baseDanificadaNadaApaga_data()
{
    QTest::addColumn<bool>("indice");
    QTest::newRow("a page overwritten") << false;
    // Only the full check sees it: the deletion, through that index, would
    // leave the row behind without its company and lines.
    QTest::newRow("a row missing from an index") << true;
}

// The file is checked before a month is chosen: a damaged one is refused,
// naming it, and the program offers to restore a backup; the restored file
// has every month, and the box names the file it replaced as the damaged one.
void TestApagaMes::baseDanificadaNadaApaga()
{
    QFETCH(bool, indice);
    abre("06/2009");
    const QString antes = linhas(*frm->dbVEK);
    frm->dbVEK->close();
    QTemporaryDir dir;
    const QString backup = dir.filePath("copia.fbk");
    QVERIFY(QFile::copy(db->path(), backup));
    if (indice)
        vek::test::TiraDoIndice(db->path(), "sqlite_autoindex_ValoresMovRamos_1", "ValoresMovRamos",
                                "entCodigo = '01234' AND mrfMesAno = '2009-06-01'");
    else
        vek::test::DanificaPagina(db->path());
    const QByteArray danificada = vek::test::ConteudoArquivo(db->path());
    vek::test::DialogScript script;
    script.message(MessageType::Error, QString("A base de dados %1 está danificada").arg(db->path()));
    // Damage in an index alone: its rebuild is offered first (declined here).
    if (indice)
        script.message(MessageType::Confirmation,
                       QString("A base de dados %1 está danificada, mas todas as linhas das tabelas puderam ser lidas")
                           .arg(db->path()),
                       Answer::No);
    script
        .message(MessageType::Confirmation,
                 QString("A base de dados %1 está danificada.\nDeseja recuperar um backup").arg(db->path()),
                 Answer::Yes)
        .dialog("frmBackup",
                [&backup, &danificada, this](QDialog *d) {
                    QCOMPARE(vek::test::ConteudoArquivo(db->path()), danificada);
                    d->findChild<QLineEdit *>("txtNomeRecupera")->setText(backup);
                    d->findChild<QPushButton *>("btnRecupera")->click();
                })
        .message(MessageType::Information, "Recuperação concluída.\n\nA base de dados danificada");
    frm->ExecutaComando("mnuApagaMes");
    QTRY_VERIFY2(script.finished(), qPrintable(script.pending()));
    // Kept beside the restored file, and not offered to go back to.
    const QString guardada = QDir(db->dir()).entryList({"VEKAntesRecuperacao_*.fbk"}).value(0);
    QVERIFY(!guardada.isEmpty());
    QCOMPARE(vek::test::ConteudoArquivo(QDir(db->dir()).filePath(guardada)), danificada);
    const QString sucesso = script.shown().last().text;
    QVERIFY2(sucesso.contains(guardada) && !sucesso.contains("Para voltar a ela"), qPrintable(sucesso));
    // What was typed after the backup is only in the file kept.
    QVERIFY2(sucesso.contains("O que foi digitado depois da geração do backup recuperado não está na base recuperada"),
             qPrintable(sucesso));
    QCOMPARE(linhas(*frm->dbVEK), antes);
    QCOMPARE(MesAnoAtual, QDate(2009, 6, 1));
    frm->dbVEK->execute("DELETE FROM ERROS");
}

QTEST_MAIN(TestApagaMes)
#include "tst_apagames.moc"
