// The capitalisation plan and property registers' rules on a small fixture:
// the checks and the duplicate plan, the quota start months, the batch write
// of a plan's periods and indices, the plan's delete guard table by table and
// its cascade; the property code, the RGI count and question, and the
// property's delete guard over every month and both questionnaire pages.

#include "frame/Global.h"
#include "plans/RegrasImoveis.h"
#include "plans/RegrasPlanos.h"
#include "plans/RegrasPlanosCapit.h"
#include "platform/data/DataSet.h"
#include "support/TestDb.h"

#include <QtTest>

using vek::test::TestDb;

namespace {

// Company 20011: capitalisation plans 1 and 2, plan 1 with a period and an
// index row; a pension plan 3 of another company with the same process.
const char *const Planos = R"(
    INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnNomePlano, plnNomeFantasia) VALUES
        ('20011', 1, 3, 'P-1', 'MENSAL', 'Mensal'), ('20011', 2, 3, 'P-2', 'UNICO', NULL),
        ('20022', 3, 3, 'P-1', 'MENSAL', 'Mensal');
    INSERT INTO Periodo (ENTCODIGO, PLNCODIGO, PERINICIOCOMERCIALIZACAO) VALUES ('20011', 1, '2008-01-01');
    INSERT INTO PlanoIndices (ENTCODIGO, PLNCODIGO, PLIMESINI, PLIPERCINDICE) VALUES ('20011', 1, 1, 100);
)";

// Callers give the table and an optional condition in one text. The condition decides the scope:
// without ENTCODIGO in it, rows of both companies are counted.
int conta(vek::sql::Connection &c, const QString &sql)
{
    return c.scalar("SELECT COUNT(*) FROM " + sql).toInt();
}

} // namespace

// The slots start from a fresh TestDb where they need one, so plan 2 begins each of them with no
// period, index or movement. Tests of refusals rely on that, since the row they add is then the
// sole link.
class TstRegrasPlanosCapit : public QObject {
    Q_OBJECT
private slots:
    void verificacoes();
    void duplicado_data();
    void duplicado();
    void formaPagamento();
    void linhasGravadasComAChaveDoPlano();
    void exclusaoRecusada_data();
    void exclusaoRecusada();
    void exclusaoApagaDependentes();
    void imoveis();
    void imovelVinculado_data();
    void imovelVinculado();
};

void TstRegrasPlanosCapit::verificacoes()
{
    // With both fields empty the process is reported, so it is checked before the name. The next
    // lines show that a name of one space counts as empty.
    QCOMPARE(VerificaPlanoCapit("", "").Campo, QString("plnNumProc"));
    QCOMPARE(VerificaPlanoCapit("", "").Mensagem, QString("É obrigatório o preenchimento do campo \"Processo\""));
    QCOMPARE(VerificaPlanoCapit("P", " ").Mensagem, QString("É obrigatório o preenchimento do campo \"Nome do Plano\""));
    QVERIFY(!VerificaPlanoCapit("P", "N").Falha());
    // January 2002 is the first month in which these plans apply; December 2001, the month just
    // before, is still outside.
    QVERIFY(!VigenciaPlanosCapitalizacao(QDate(2001, 12, 1)));
    QVERIFY(VigenciaPlanosCapitalizacao(QDate(2002, 1, 1)));
}

// The lookups are made for company 20011. Plan 1 has all three values filled in and plan 2 has a
// NULL trade name, which gives the data for both ways of comparing that field.
void TstRegrasPlanosCapit::duplicado_data()
{
    QTest::addColumn<QString>("proc");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("fantasia");
    QTest::addColumn<bool>("duplicado");
    QTest::newRow("the three equal") << "P-1" << "MENSAL" << "Mensal" << true;
    // Letter case is ignored in all three values, the process number included.
    QTest::newRow("case apart") << "p-1" << "mensal" << "MENSAL" << true;
    QTest::newRow("another trade name") << "P-1" << "MENSAL" << "Outro" << false;
    // An empty entry has to match the NULL stored for plan 2. A plain SQL equality with NULL is
    // never true, so this case needs its own handling in the comparison.
    QTest::newRow("empty trade name matches none stored") << "P-2" << "UNICO" << "" << true;
    QTest::newRow("another name") << "P-2" << "OUTRO" << "" << false;
    // The apostrophes belong to the value being looked up. No stored process has this text, so the
    // answer is false even though name and trade name agree with plan 1.
    QTest::newRow("quotes are text") << "P-1' OR '1'='1" << "MENSAL" << "Mensal" << false;
}

void TstRegrasPlanosCapit::duplicado()
{
    QFETCH(QString, proc);
    QFETCH(QString, nome);
    QFETCH(QString, fantasia);
    QFETCH(bool, duplicado);
    TestDb db;
    db.exec(Planos);
    QCOMPARE(PlanoCapitDuplicado(db.connection(), "20011", proc, nome, fantasia), duplicado);
}

void TstRegrasPlanosCapit::formaPagamento()
{
    // The result is the position of the code in ItensFormaPagamento, and -1 means that no item
    // fits. The item at position 1 starts with "PM", so the order of that list and these numbers
    // have to change together.
    QCOMPARE(ItemFormaPagamento("PU"), 0);
    QCOMPARE(ItemFormaPagamento("PM"), 1);
    QCOMPARE(ItemFormaPagamento(""), -1);
    QCOMPARE(ItensFormaPagamento().at(1).left(2), QString("PM"));
}

// What the window holds in memory goes to the database under the plan's key,
// replacing the plan's stored rows and no other plan's.
void TstRegrasPlanosCapit::linhasGravadasComAChaveDoPlano()
{
    TestDb db;
    db.exec(Planos);
    // Plan 2 gets one stored index row, month 5, while plan 1 keeps month 1 from the fixture.
    // Different months make it visible whose rows were loaded and replaced.
    db.exec("INSERT INTO PlanoIndices (ENTCODIGO, PLNCODIGO, PLIMESINI) VALUES ('20011', 2, 5)");
    vek::data::DataSet indices(db.connection(), SqlIndicesPlano());
    // With this switched off, post changes only the rows in memory. It stands for the window,
    // where nothing may reach the table before the plan itself is saved.
    indices.setWritesToDatabase(false);
    // The parameters select the rows, so they are set before open. The single record found
    // afterwards is month 5 of plan 2.
    indices.params().set("ENTCODIGO", "20011");
    indices.params().set("PLNCODIGO", 2);
    indices.open();
    QCOMPARE(indices.recordCount(), 1);
    // The new rows get a month and a quota but no company or plan code; GravaLinhasPlano supplies
    // that key when it writes them.
    for (int mes : {13, 25}) {
        indices.append();
        indices.fieldByName("PLIMESINI").setValue(mes);
        indices.fieldByName("PLICOTA").setValue(80.5);
        indices.post();
    }
    QCOMPARE(MesesCotaDe(indices), QStringList({"\"5\"", "\"13\"", "\"25\""}));
    // The second argument is the zero-based position of a row to leave out: 0 drops month 5, the
    // first row. Each month comes back as text within double quotes, in row order.
    QCOMPARE(MesesCotaDe(indices, 0), QStringList({"\"13\"", "\"25\""}));
    QCOMPARE(conta(db.connection(), "PlanoIndices WHERE PLNCODIGO = 2"), 1); // nothing written yet
    // The stored rows of the plan are replaced by those in memory, so the table goes from 1 row to
    // 3. Adding without deleting first would leave month 5 twice or fail on it.
    GravaLinhasPlano(db.connection(), "PlanoIndices", "20011", 2, indices);
    QCOMPARE(conta(db.connection(), "PlanoIndices WHERE ENTCODIGO = '20011' AND PLNCODIGO = 2"), 3);
    // The quota must arrive with its decimal part, on the row it was typed for.
    QCOMPARE(conta(db.connection(), "PlanoIndices WHERE PLNCODIGO = 2 AND PLIMESINI = 25 AND PLICOTA = 80.5"), 1);
    QCOMPARE(conta(db.connection(), "PlanoIndices WHERE PLNCODIGO = 1"), 1);
    // Rows entered for a plan not yet coded take the code they are written under.
    vek::data::DataSet periodos(db.connection(), SqlPeriodosPlano());
    periodos.setWritesToDatabase(false);
    periodos.params().set("ENTCODIGO", "20011");
    // Code 0 stands for a plan that has none yet and selects no rows, so the set opens empty. The
    // row added below is then written under 7, the code passed to the write, and not under this 0.
    periodos.params().set("PLNCODIGO", 0);
    periodos.open();
    periodos.append();
    periodos.fieldByName("PERINICIOCOMERCIALIZACAO").setValue(QDate(2010, 5, 1));
    periodos.post();
    GravaLinhasPlano(db.connection(), "Periodo", "20011", 7, periodos);
    QCOMPARE(conta(db.connection(), "Periodo WHERE PLNCODIGO = 7"), 1);
    // The date has to be stored as year-month-day text to equal this literal. The count just above
    // ignores the date, so a failure here alone points to its format.
    QCOMPARE(conta(db.connection(), "Periodo WHERE PLNCODIGO = 7 AND PERINICIOCOMERCIALIZACAO = '2010-05-01'"), 1);
}

void TstRegrasPlanosCapit::exclusaoRecusada_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("movement") << "INSERT INTO MovimentoTitulos (entCodigo, mrfMesAno, plnCodigo, mvtInicioVigTitulo) "
                                 "VALUES ('20011', '2009-01-01', 2, '2008-01-01')"
                              << "Este plano não pode ser excluído pois existem registros vinculados no quadro de "
                                 "Movimento dos Títulos de Capitalização";
    QTest::newRow("period") << "INSERT INTO Periodo (ENTCODIGO, PLNCODIGO, PERINICIOCOMERCIALIZACAO) "
                               "VALUES ('20011', 2, '2008-01-01')"
                            << "Este plano não pode ser excluído pois existem registros vinculados de Período de "
                               "Comercialização";
    QTest::newRow("indices") << "INSERT INTO PlanoIndices (ENTCODIGO, PLNCODIGO, PLIMESINI) VALUES ('20011', 2, 1)"
                             << "Este plano não pode ser excluído pois existem registros vinculados de Índices e Cotas";
    QTest::newRow("questionnaire") << "INSERT INTO TrimResgatesTitulos (entCodigo, plnCodigo, dtrTrimestre, qstCodigo) "
                                      "VALUES ('20011', 2, 20094, '20')"
                                   << "Este plano não pode ser excluído pois existem registros vinculados no "
                                      "Questionário Trimestral";
    // The same plan code 2 under company 20022 must not block the plan of 20011. An empty message
    // means that the delete is allowed.
    QTest::newRow("another company's rows") << "INSERT INTO PlanoIndices (ENTCODIGO, PLNCODIGO, PLIMESINI) "
                                               "VALUES ('20022', 2, 1)"
                                            << "";
}

void TstRegrasPlanosCapit::exclusaoRecusada()
{
    QFETCH(QString, linha);
    QFETCH(QString, mensagem);
    TestDb db;
    db.exec(Planos);
    db.exec(linha);
    // The text stays empty when nothing is thrown, so one comparison serves both the refusals and
    // the allowed case.
    QString recusa;
    try {
        VerificaExclusaoPlanoCapit(db.connection(), "20011", 2);
    } catch (const EVekError &e) {
        recusa = e.message();
    }
    QCOMPARE(recusa, mensagem);
    // The movement comes first when the plan is named everywhere.
    if (!mensagem.isEmpty()) {
        // OR IGNORE skips the insert if a row with the same key is already there. The month
        // differs from that of the "movement" row, and the plan, now linked by a movement as well,
        // must still be refused.
        db.exec("INSERT OR IGNORE INTO MovimentoTitulos (entCodigo, mrfMesAno, plnCodigo, mvtInicioVigTitulo) "
                "VALUES ('20011', '2009-02-01', 2, '2008-01-01')");
        QVERIFY_THROWS_EXCEPTION(EVekError, VerificaExclusaoPlanoCapit(db.connection(), "20011", 2));
    }
}

void TstRegrasPlanosCapit::exclusaoApagaDependentes()
{
    TestDb db;
    db.exec(Planos);
    // Plan 1 has values in two different years, so the cascade cannot be limited to one month. The
    // value of plan 2 shares a month with one of them and has to stay.
    db.exec("INSERT INTO ValoresProvTit (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES "
            "('20011', '2009-01-01', 1, 1, 5), ('20011', '2010-01-01', 1, 1, 6), ('20011', '2010-01-01', 2, 1, 7)");
    // This call deletes without asking: plan 1 has a period and an index row, which
    // VerificaExclusaoPlanoCapit would refuse. A caller that wants the refusal has to run that
    // check first.
    ApagaDependenciasPlanoCapit(db.connection(), "20011", 1);
    QCOMPARE(conta(db.connection(), "ValoresProvTit WHERE plnCodigo = 1"), 0);
    QCOMPARE(conta(db.connection(), "Periodo WHERE PLNCODIGO = 1"), 0);
    QCOMPARE(conta(db.connection(), "ValoresProvTit WHERE plnCodigo = 2"), 1);
}

void TstRegrasPlanosCapit::imoveis()
{
    TestDb db;
    QCOMPARE(ProximoImoCodigo(db.connection(), "05432"), 1);
    // Company 05432 holds codes 1, 2 and 4, so the next is 4 + 1 = 5; the gap at 3 is left and
    // code 9 of the other company is ignored. The RGIs repeat once within the company and once
    // across companies in another letter case.
    db.exec("INSERT INTO Imoveis (entCodigo, imoCodigo, imoRGI) VALUES "
            "('05432', 1, 'R-1'), ('05432', 4, 'R-1'), ('05432', 2, 'r-2'), ('01007', 9, 'R-2')");
    QCOMPARE(ProximoImoCodigo(db.connection(), "05432"), 5); // codes are not reused
    // The stored "r-2" is found in spite of its case, while the "R-2" of company 01007 is not
    // counted.
    QCOMPARE(ContaImoveisRGI(db.connection(), "05432", "R-2", std::nullopt), 1);
    QCOMPARE(ContaImoveisRGI(db.connection(), "05432", "R-1", std::nullopt), 2);
    // Properties 1 and 4 share this RGI. Leaving out 4, the one being edited, brings the count
    // from 2 to 1, so a property is not reported as its own duplicate.
    QCOMPARE(ContaImoveisRGI(db.connection(), "05432", "R-1", 4), 1);
    QCOMPARE(ContaImoveisRGI(db.connection(), "05432", "R-1' OR ''='", std::nullopt), 0);
    // The question changes noun and participle between one property and several, so both forms are
    // compared whole.
    QCOMPARE(PerguntaRGI(1), QString("Há 1 imóvel cadastrado com este RGI. Deseja continuar?"));
    QCOMPARE(PerguntaRGI(2), QString("Há 2 imóveis cadastrados com este RGI. Deseja continuar?"));
}

// Property 3 is not in Imoveis in this test; the answer comes from the linking tables alone. The
// two questionnaire tables give the same text, so each has its own row to show that both are read.
void TstRegrasPlanosCapit::imovelVinculado_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("asset line of another month")
        << "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, imoCodigo) VALUES ('05432', '2008-03-01', 1, 3)"
        << "Este imóvel não pode ser excluído pois é um imóvel vinculado.";
    QTest::newRow("sold in the quarter")
        << "INSERT INTO TrimNegociacaoImoveis (entCodigo, dtrTrimestre, qstCodigo, imoCodigo) VALUES ('05432', 20094, '15a', 3)"
        << "Este imóvel não pode ser excluído pois aparece no questionário trimestral.";
    QTest::newRow("situation in the quarter")
        << "INSERT INTO TrimSituacaoImoveis (entCodigo, dtrTrimestre, imoCodigo) VALUES ('05432', 20094, 3)"
        << "Este imóvel não pode ser excluído pois aparece no questionário trimestral.";
    QTest::newRow("another company's line")
        << "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, imoCodigo) VALUES ('01007', '2010-01-01', 1, 3)"
        << "";
}

void TstRegrasPlanosCapit::imovelVinculado()
{
    QFETCH(QString, linha);
    QFETCH(QString, mensagem);
    TestDb db;
    db.exec(linha);
    // Unlike the plan's check, this one returns its refusal as text and throws nothing. An empty
    // text means that no link was found, as with the line of company 01007, which uses the same
    // property code.
    QCOMPARE(VinculoImovel(db.connection(), "05432", 3), mensagem);
}

QTEST_GUILESS_MAIN(TstRegrasPlanosCapit)
#include "tst_regrasplanoscapit.moc"
