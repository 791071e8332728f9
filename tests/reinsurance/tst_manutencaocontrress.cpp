// Replacing one month's contracts by another's, on the sample company's May
// 2010 contracts (-1 by lines 14 and 31, -2 global, -3 by line 14 and
// transferred into -1) copied into a June of the test's own: June operates
// lines 14 and 31, but line 31 ends in May; June has its own contract -7
// (finished) with movements in quadros 51 and 51A.

#include "reinsurance/ManutencaoContrRess.h"
#include "database/NovoMes.h"
#include "reinsurance/AmostraResseguro.h"
#include "support/DialogScript.h"
#include "support/TestDb.h"

#include "frame/Global.h"
#include "platform/sql/Statement.h"

#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

const QString Amostra = QStringLiteral("05432");
// Months are stored as their first day, so these two dates match '2010-05-01' and '2010-06-01' in
// the scripts. Maio is the origin in each copy here and Junho the destination.
const QDate Maio(2010, 5, 1), Junho(2010, 6, 1);

const char *const JunhoProprio =
    "INSERT INTO MesesReferencia (mrfMesAno) SELECT '2010-06-01' WHERE NOT EXISTS "
    "(SELECT * FROM MesesReferencia WHERE mrfMesAno = '2010-06-01');\n"
    "INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES ('05432', '2010-06-01', 'Seguradora Amostra S.A.');\n"
    "INSERT INTO RamosOperacao VALUES ('05432', '2010-06-01', '14', '01');\n"
    "INSERT INTO RamosOperacao VALUES ('05432', '2010-06-01', '31', '05');\n"
    "UPDATE RamosSeguros SET ramFimVigencia = '2010-05-31' WHERE ramCodigo = '31' AND graCodigo = '05';\n"
    "INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID) VALUES ('05432', '2010-06-01', 1, 1);\n"
    "INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID) VALUES ('05432', '2010-06-01', 2, 2);\n"
    "INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID) VALUES ('05432', '2010-06-01', 4, 4);\n"
    "INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsRamosCobertura, crsFinalizado) "
    "VALUES ('05432', '2010-06-01', -7, 'JUNHO', 'P', -1);\n"
    "INSERT INTO ContratosResseguroRamosSeguros (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo) "
    "VALUES ('05432', '2010-06-01', -7, '14', '01');\n"
    "INSERT INTO ContratosResseguroResseguradoras VALUES ('05432', '2010-06-01', -7, 1);\n"
    "INSERT INTO ContrRsgResseguradRamosSeguros VALUES (90, '05432', '2010-06-01', -7, '14', 1, '01', 100);\n"
    "INSERT INTO ValoresTiposContrRsg VALUES ('05432', '2010-06-01', -7, 1073, 1);\n"
    "INSERT INTO Cessoes (entCodigo, mrfMesAno, crsID, ramCodigo, rsgID, CmpId, cesCessoes, graCodigo) "
    "VALUES ('05432', '2010-06-01', -7, '14', 1, 1073, 10, '01');\n"
    "INSERT INTO Aceites (entCodigo, mrfMesAno, crsID, ramCodigo, rsgID, cmpID, actAceites, graCodigo) "
    "VALUES ('05432', '2010-06-01', -7, '14', 1, 1073, 20, '01');\n";

// Has the shape of a set-up callback, so the window test can have June in place when its fixture
// is built; the other tests run JunhoProprio on their own database.
void ComJunho(vek::test::TestDb &db)
{
    db.exec(QString::fromUtf8(JunhoProprio));
}

// The rows of a table for the company and month, each as its columns joined
// (the month left out), sorted: what two months can be compared by.
QStringList Linhas(vek::sql::Connection &c, const QString &tabela, QDate mes, const QString &colunas)
{
    // Table and column names cannot be bound as parameters, so they are pasted into the text;
    // callers must pass plain names. Company and month are bound.
    vek::sql::Statement q(c,
                          QStringLiteral("SELECT %1 FROM %2 WHERE entCodigo = :e AND mrfMesAno = :m").arg(colunas, tabela),
                          {{QStringLiteral("e"), Amostra}, {QStringLiteral("m"), mes}});
    QStringList r;
    while (q.next()) {
        QStringList l;
        // A null gets its own mark, so that it does not compare equal to an empty text. A global
        // contract's participation shows it in the line column, as in "4|-2|<nulo>|2|55".
        for (int i = 0; i < q.columnCount(); ++i)
            l << (q.value(i).isNull() ? QStringLiteral("<nulo>") : q.text(i));
        r << l.join(QLatin1Char('|'));
    }
    // The query has no ORDER BY, so sorting makes the result independent of row order. The order
    // is that of text, not of numbers: "-1" comes before "-2", and expected lists must be written
    // that way.
    r.sort();
    return r;
}

// Every column of a table but the month.
QString ColunasSemMes(vek::sql::Connection &c, const QString &tabela)
{
    // The columns are read from the database itself, so a column added to the table later enters
    // the comparison without a change here. The month is left out because it must differ between
    // the two sides of a copy.
    vek::sql::Statement q(c, QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE name <> 'mrfMesAno'").arg(tabela));
    QStringList r;
    while (q.next())
        r << q.text(0);
    return r.join(QStringLiteral(", "));
}

// Everything the destination holds in the tables the copy writes or deletes.
QStringList Destino(vek::sql::Connection &c)
{
    QStringList r;
    // The table list comes from the copy's own module, so a table added there is covered here too.
    // Each entry starts with the table name, which shows in a failed comparison where the
    // difference lies.
    for (const QString &t : TabelasApagadasCopiaContratos())
        r << t + QStringLiteral(": ") + Linhas(c, t, Junho, ColunasSemMes(c, t)).join(QStringLiteral("; "));
    return r;
}

// Unlike Linhas, this adds no filter of its own: company and month have to be in the SQL where
// they matter.
int Conta(vek::sql::Connection &c, const QString &sql)
{
    return c.scalar(sql).toInt();
}

} // namespace

// Each test builds its own database from the sample, so none depends on what another left behind
// and they can run alone or in any order.
class TstManutencaoContrRess : public QObject {
    Q_OBJECT
private slots:
    void copiaSubstituiODestino();
    void finalizadosNaoVao();
    void recusasEFalhasNadaMudam_data();
    void recusasEFalhasNadaMudam();
    void resseguradoraDeRamoNaoCopiado();
    void janelaCopiaPeloMenu();
    void mesAbertoDepois();
};

// The full copy: phases reported, every dependent table compared, the destination's old contents
// gone and the origin unchanged.
void TstManutencaoContrRess::copiaSubstituiODestino()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    db.exec(QString::fromUtf8(JunhoProprio));
    vek::sql::Connection &c = db.connection();
    // An empty text from the check means that the copy may go ahead; any other text is the reason
    // for refusing.
    QVERIFY(VerificaCopiaContratos(c, Amostra, Maio, Junho).isEmpty());
    QList<TFaseCopiaContratos> fases;
    CopiaContratosMes(c, Amostra, Maio, Junho, [&](TFaseCopiaContratos f) { fases << f; });
    // Exact list equality demands that each phase be reported once, deletion first. Deleting after
    // copying would remove the rows just written.
    QCOMPARE(fases, (QList<TFaseCopiaContratos>{TFaseCopiaContratos::Apagando, TFaseCopiaContratos::Copiando}));

    // Every column of every contract, the justification and fixed shares too.
    const QString colunas = ColunasSemMes(c, QStringLiteral("ContratosResseguro"));
    // Whole rows can be compared because the contracts keep their crsID in the new month. Contract
    // -1 comes complete even though one of its two lines stays behind.
    QCOMPARE(Linhas(c, "ContratosResseguro", Junho, colunas), Linhas(c, "ContratosResseguro", Maio, colunas));
    // The comparison above would also pass if both months had lost the text; this count proves
    // that the justification is really there.
    QCOMPARE(Conta(c, "SELECT COUNT(*) FROM ContratosResseguro WHERE mrfMesAno = '2010-06-01' AND crsJustificativa "
                      "= 'Participação fixada pela resseguradora líder'"),
             1);
    // Line 31 is no longer in force: neither it nor its participations come.
    QCOMPARE(Linhas(c, "ContratosResseguroRamosSeguros", Junho, "crsID, ramCodigo"),
             (QStringList{"-1|14", "-3|14"}));
    QCOMPARE(Linhas(c, "ContrRsgResseguradRamosSeguros", Junho, "rrsID, crsID, ramCodigo, rsgID, rrsParticipacao"),
             (QStringList{"0|-1|14|1|60", "1|-1|14|2|40", "4|-2|<nulo>|2|55", "5|-2|<nulo>|4|45", "6|-3|14|1|100"}));
    QCOMPARE(Linhas(c, "ContratosResseguroResseguradoras", Junho, "crsID, rsgID"),
             (QStringList{"-1|1", "-1|2", "-2|2", "-2|4", "-3|1"}));
    QCOMPARE(Linhas(c, "ValoresTiposContrRsg", Junho, "crsID, cmpID, vdrValor"),
             (QStringList{"-1|1073|1", "-2|1077|1", "-3|1073|1"}));
    // The transfer is dated with June, where the editor and the delete look for it.
    QCOMPARE(Linhas(c, "TransferenciasContratosResseguro", Junho, "crsID, mrfMesAnoOrigem, crsIDOrigem, trcPremio"),
             (QStringList{"-1|2010-06-01|-3|150000"}));
    // June's own contract and its movements are gone; May is untouched.
    QCOMPARE(Conta(c, "SELECT COUNT(*) FROM ContratosResseguro WHERE crsID = -7"), 0);
    // Neither count can be negative, so a sum of zero means that both tables are empty for June.
    QCOMPARE(Conta(c, "SELECT COUNT(*) FROM Cessoes WHERE mrfMesAno = '2010-06-01'")
                 + Conta(c, "SELECT COUNT(*) FROM Aceites WHERE mrfMesAno = '2010-06-01'"),
             0);
    // The movements deleted from June are not replaced by May's, and May's two cessions show that
    // the delete was limited to the destination month.
    QCOMPARE(Conta(c, "SELECT COUNT(*) FROM Cessoes WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01'"), 2);
}

// A finished contract of the origin is left out together with everything that hangs on it, while
// the others are copied as usual.
void TstManutencaoContrRess::finalizadosNaoVao()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    // The flag holds -1 for true. Contract -3 is chosen because it is the source of the transfer
    // into -1, so a contract that does go refers to one that does not.
    db.exec(QString::fromUtf8(JunhoProprio)
            + "UPDATE ContratosResseguro SET crsFinalizado = -1 WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01' "
              "AND crsID = -3;");
    vek::sql::Connection &c = db.connection();
    // The phase callback is optional and is left out here.
    CopiaContratosMes(c, Amostra, Maio, Junho);
    // June's -7 is finished too, yet it is gone: being finished keeps a contract of the origin
    // from being copied, not one of the destination from being deleted.
    QCOMPARE(Linhas(c, "ContratosResseguro", Junho, "crsID"), (QStringList{"-1", "-2"}));
    // The transfer from a contract left behind stays behind.
    QCOMPARE(Conta(c, "SELECT COUNT(*) FROM TransferenciasContratosResseguro WHERE mrfMesAno = '2010-06-01'"), 0);
    QCOMPARE(Conta(c, "SELECT COUNT(*) FROM ContrRsgResseguradRamosSeguros WHERE mrfMesAno = '2010-06-01' AND crsID = -3"), 0);
}

// Each row gives SQL run after JunhoProprio, the text expected and the stage at which the copy
// must stop. The first four rows and the last are refused by the check; the trigger row passes it
// and fails while writing.
void TstManutencaoContrRess::recusasEFalhasNadaMudam_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("naCopia"); // refused by the checks, or failing during the copy
    QTest::newRow("destino sem ramos") << "DELETE FROM ContratosResseguroRamosSeguros WHERE mrfMesAno = '2010-06-01';"
                                          "DELETE FROM Cessoes WHERE mrfMesAno = '2010-06-01';"
                                          "DELETE FROM Aceites WHERE mrfMesAno = '2010-06-01';"
                                          "DELETE FROM RamosOperacao WHERE mrfMesAno = '2010-06-01';"
                                       << "É necessário selecionar os Ramos de Operação no Mês de Referência 01/06/2010 (Destino)" << false;
    // The space at the end of the expected message is part of the text compared, so it has to
    // stay.
    QTest::newRow("destino sem resseguradoras")
        << "DELETE FROM ContrRsgResseguradRamosSeguros WHERE mrfMesAno = '2010-06-01';"
           "DELETE FROM Cessoes WHERE mrfMesAno = '2010-06-01';"
           "DELETE FROM Aceites WHERE mrfMesAno = '2010-06-01';"
           "DELETE FROM OperacaoResseguradoras WHERE MRFMESANO = '2010-06-01';"
        << "É necessário operar com resseguradoras no Mês de Referência 01/06/2010 (Destino) " << false;
    // With all of May's contracts finished there is nothing left to copy, and the check has to say
    // so before June loses its own contract.
    QTest::newRow("todos finalizados")
        << "UPDATE ContratosResseguro SET crsFinalizado = -1 WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01';"
        << "Nenhum Contrato de Resseguro do Mês de Referência 01/05/2010 (Origem) pode ser copiado" << false;
    QTest::newRow("nenhum ramo vigente no destino")
        << "UPDATE ContratosResseguro SET crsRamosCobertura = 'P' WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01';"
           "UPDATE RamosSeguros SET ramFimVigencia = '2010-05-31' WHERE ramCodigo = '14' AND graCodigo = '01';"
        << "Nenhum Contrato de Resseguro do Mês de Referência 01/05/2010 (Origem) pode ser copiado" << false;
    // Failures inside the transaction roll the deletes back.
    QTest::newRow("inclusão recusada")
        << "CREATE TRIGGER falha BEFORE INSERT ON ContratosResseguroResseguradoras "
           "BEGIN SELECT RAISE(ABORT, 'gatilho de teste'); END;"
        << "gatilho de teste" << true;
    // A company of the copied contracts that June does not operate with: named before anything is deleted.
    QTest::newRow("resseguradora não operada")
        << "DELETE FROM OperacaoResseguradoras WHERE MRFMESANO = '2010-06-01' AND RSGID = 4;"
        << "O Contrato de Resseguro SL-2010/02 do Mês de Referência 01/05/2010 (Origem) tem participação da "
           "resseguradora 40004 - Nordic Reinsurance Ltd., com a qual a empresa não opera no Mês de Referência "
           "01/06/2010 (Destino). Nada foi alterado."
        << false;
}

// Both kinds of failure share one rule: the destination's tables read the same afterwards as
// before.
void TstManutencaoContrRess::recusasEFalhasNadaMudam()
{
    QFETCH(QString, script);
    QFETCH(QString, mensagem);
    QFETCH(bool, naCopia);
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    db.exec(QString::fromUtf8(JunhoProprio) + script);
    vek::sql::Connection &c = db.connection();
    // Taken after the row's own script has run, so that the changes made by the script do not
    // count as changes made by the copy.
    const QStringList antes = Destino(c);
    const QString recusa = VerificaCopiaContratos(c, Amostra, Maio, Junho);
    if (naCopia) {
        // The check must let this case through; otherwise the failure inside the copy would never
        // be exercised.
        QVERIFY2(recusa.isEmpty(), qPrintable(recusa));
        try {
            CopiaContratosMes(c, Amostra, Maio, Junho);
            QFAIL("a cópia deveria falhar");
        } catch (const vek::Exception &e) {
            // Only a part of the message is compared, since the database error may carry more text
            // around the trigger's words.
            QVERIFY2(e.message().contains(mensagem), qPrintable(e.message()));
        }
        // The comparison below reads through this same connection. With the transaction still open
        // it could not show that the rollback was finished.
        QVERIFY(!c.inTransaction());
    } else {
        QVERIFY2(recusa.startsWith(mensagem), qPrintable(recusa));
    }
    QCOMPARE(Destino(c), antes);
}

// Only the participations the copy takes count: line 31 is no longer in force in June.
void TstManutencaoContrRess::resseguradoraDeRamoNaoCopiado()
{
    // The counterpart of the refusal "resseguradora não operada": the same company is missing from
    // June, but no row that would be copied needs it.
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    db.exec(QString::fromUtf8(JunhoProprio)
            + "DELETE FROM OperacaoResseguradoras WHERE MRFMESANO = '2010-06-01' AND RSGID = 4;"
              "UPDATE ContrRsgResseguradRamosSeguros SET rsgID = 1 WHERE mrfMesAno = '2010-05-01' AND crsID = -2 "
              "AND rsgID = 4;"
              "UPDATE ContrRsgResseguradRamosSeguros SET rsgID = 4 WHERE mrfMesAno = '2010-05-01' AND crsID = -1 "
              "AND ramCodigo = '31' AND rsgID = 2;");
    vek::sql::Connection &c = db.connection();
    QCOMPARE(VerificaCopiaContratos(c, Amostra, Maio, Junho), QString());
    CopiaContratosMes(c, Amostra, Maio, Junho);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM ContrRsgResseguradRamosSeguros WHERE mrfMesAno = '2010-06-01' AND rsgID = 4")
                 .toInt(),
             0);
}

// Drives the window opened from the menu through its four outcomes in turn: same month refused,
// answer No, answer Yes, and a failure during the copy. Each step starts from the data the one
// before left.
void TstManutencaoContrRess::janelaCopiaPeloMenu()
{
    auto fx = vek::test::AmostraEm(Amostra, Maio, ComJunho);
    vek::sql::Connection &c = fx->db().connection();
    auto *frm = vek::test::AbrePeloMenu<TFrmManutencaoContrRess>(*fx, "MnuManuContRess");
    QVERIFY(frm);
    QCOMPARE(frm->cmbRefOri->itemText(0), QStringLiteral("01/2011")); // newest first, chosen
    QCOMPARE(frm->cmbRefDest->currentText(), QStringLiteral("01/2011"));
    frm->cmbRefOri->setCurrentText(QStringLiteral("06/2010"));
    frm->cmbRefDest->setCurrentText(QStringLiteral("06/2010"));
    {
        DialogScript script;
        // The equal months are refused with an error and no question is asked first; a
        // confirmation here would not match the script.
        script.message(MessageType::Error, "Não é possível substituir dados para o mesmo Mês de Referência");
        frm->btnProcessar->click();
        QVERIFY(script.finished());
    }
    frm->cmbRefOri->setCurrentText(QStringLiteral("05/2010"));
    {
        DialogScript script;
        script.message(MessageType::Confirmation, "Todos os dados referentes dos Contratos de Resseguro", Answer::No);
        frm->btnProcessar->click();
        QVERIFY(script.finished());
    }
    // Answering No must leave June alone, and its own contract -7 is the evidence.
    QCOMPARE(Conta(c, "SELECT COUNT(*) FROM ContratosResseguro WHERE crsID = -7"), 1);
    {
        DialogScript script;
        script.message(MessageType::Confirmation, "Todos os dados referentes dos Contratos de Resseguro", Answer::Yes)
            .message(MessageType::Information, "Atualização Concluída");
        frm->btnProcessar->click();
        QVERIFY(script.finished());
    }
    // Once the copy ends the window is back on the page of months, ready for another run; the
    // failed run below must return there too.
    QCOMPARE(frm->pgcPaginas->currentWidget(), frm->tbsMeses);
    QCOMPARE(Linhas(c, "ContratosResseguro", Junho, "crsID"), (QStringList{"-1", "-2", "-3"}));
    // A failure shows its cause after the fixed text and leaves June as it was.
    c.execute(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON ValoresTiposContrRsg "
                             "BEGIN SELECT RAISE(ABORT, 'gatilho de teste'); END"));
    {
        DialogScript script;
        script.message(MessageType::Confirmation, "Todos os dados referentes dos Contratos de Resseguro", Answer::Yes)
            .message(MessageType::Error, "Erro na cópia dos dados\n");
        frm->btnProcessar->click();
        QVERIFY(script.finished());
        // The script matched the fixed opening text; the cause is looked for separately in the
        // message actually shown.
        QVERIFY(script.shown().last().text.contains(QStringLiteral("gatilho de teste")));
    }
    QCOMPARE(frm->pgcPaginas->currentWidget(), frm->tbsMeses);
    // June already held the copied contracts, and the failing run deletes them before inserting.
    // The list is the same only because the deletion was rolled back.
    QCOMPARE(Linhas(c, "ContratosResseguro", Junho, "crsID"), (QStringList{"-1", "-2", "-3"}));
}

void TstManutencaoContrRess::mesAbertoDepois()
{
    // June opened from May with every option, then given a contract of its own.
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    vek::sql::Connection &c = db.connection();
    TPedidoNovoMes p;
    p.Empresa = Amostra;
    p.Nome = QStringLiteral("Seguradora Amostra S.A.");
    p.NovoMes = Junho;
    p.MesOrigem = Maio;
    p.Mercado = 1;
    p.Copia = true;
    // Ticks every option by taking the control names from the definition table, so an option added
    // there is included.
    for (const TDefinicaoOpcao &d : DefinicaoOpcoesNovoMes)
        p.Opcoes << QLatin1String(d.Controle);
    // June now holds contracts with the same numbers as May's. The copy must therefore delete them
    // first, or its inserts would meet rows that already exist.
    CriaMes(c, p);
    c.execute(QStringLiteral("INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsRamosCobertura, "
                             "crsFinalizado) VALUES ('05432', '2010-06-01', -4, 'JUNHO', 'G', 0)"));
    QCOMPARE(VerificaCopiaContratos(c, Amostra, Maio, Junho), QString());
    CopiaContratosMes(c, Amostra, Maio, Junho);
    // Contract -4, which exists only in June, is gone although it was not finished.
    QCOMPARE(Linhas(c, "ContratosResseguro", Junho, "crsID, crsNumero"),
             (QStringList{"-1|QP-2010/01", "-2|SL-2010/02", "-3|QP-2009/07"}));
    QCOMPARE(Linhas(c, "TransferenciasContratosResseguro", Junho, "crsID, mrfMesAnoOrigem, crsIDOrigem"),
             (QStringList{"-1|2010-06-01|-3"}));
    QCOMPARE(Linhas(c, "ContrRsgResseguradRamosSeguros", Junho, "rrsID").size(), 7);
}

// The test class is declared in this source file, so the moc output has to be included after it
// for its slots to be linked.
QTEST_MAIN(TstManutencaoContrRess)
#include "tst_manutencaocontrress.moc"
