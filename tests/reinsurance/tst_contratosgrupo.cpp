// The contract register by reinsurance group as plain routines: the month
// switches of what the editor offers, the checks that differ from the
// register by line, the list's texts and the delete cascade. The sample's
// group contracts: 05432 in May 2010 (-1, groups 01 and 02, companies 1 and
// 2) and the local reinsurer 30015 in January 2009 (-1 accepted from company
// 6, -2 ceded to 2 and 4, with movements by contract and reinsurer).

#include "platform/sql/Query.h"
#include "reinsurance/ContratosRsg.h"
#include "support/TestDb.h"

#include <QtTest>

namespace {

const QString Resseguradora = QStringLiteral("30015");

// A result that does not convert reads as 0, so the callers pass SELECT COUNT(*) statements.
int Conta(vek::sql::Connection &c, const QString &sql)
{
    return c.scalar(sql).toInt();
}

// The rows a source lists for a company, month and contract: key (and "*"
// when ticked), in the source's order.
QString Lista(vek::sql::Connection &c, const QString &sql, const QString &empresa, QDate mes, int crsID,
              const QString &chave)
{
    // The item source and the reinsurer source are both run through here, so each query has to
    // accept these same three bindings.
    vek::sql::Query q(c, sql);
    q.bind(QStringLiteral("entCodigo"), empresa).bind(QStringLiteral("mrfMesAno"), mes).bind(QStringLiteral("crsID"), crsID);
    q.exec();
    QStringList linhas;
    // Marcado is tested for NULL and not for its value: a 0 there would still print the asterisk.
    // Keys 01 ticked and 02 unticked give "01*,02".
    while (q.next())
        linhas << q.value(chave).toString() + (q.value(QStringLiteral("Marcado")).isNull() ? QString() : QStringLiteral("*"));
    // A source without rows gives an empty text, which is what the row of January 2009 with no
    // operated group expects.
    return linhas.join(QLatin1Char(','));
}

} // namespace

// Each slot ending in _data feeds the slot of the same name, which runs once per row. Every run
// builds its own TestDb, and the rows rely on it: one run empties GruposResseguros and the next
// expects all the groups again.
class TstContratosGrupo : public QObject {
    Q_OBJECT
private slots:
    void gruposOferecidosPorMes_data();
    void gruposOferecidosPorMes();
    void contratosMenosUmDeDuasEmpresas_data();
    void contratosMenosUmDeDuasEmpresas();
    void verificacoesDoGrupo_data();
    void verificacoesDoGrupo();
    void textosDaListaEDasPerguntas();
    void exclusaoDoContratoLevaTudoOQuePendeDele();
};

// The rule changes between December 2008 and January 2009. Up to December the list opens and
// offers the three groups whatever the company operates; from January it offers the operated
// groups alone, and with none of them it does not open.
void TstContratosGrupo::gruposOferecidosPorMes_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("operados");   // GruposOperacao of the company in the month
    QTest::addColumn<bool>("abre");
    QTest::addColumn<QString>("oferecidos");
    QTest::newRow("novembro de 2008, nenhum operado") << QDate(2008, 11, 1) << "" << true << "01,02,03";
    QTest::newRow("dezembro de 2008, nenhum operado") << QDate(2008, 12, 1) << "" << true << "01,02,03";
    QTest::newRow("dezembro de 2008, um operado") << QDate(2008, 12, 1) << "02" << true << "01,02,03";
    QTest::newRow("janeiro de 2009, nenhum operado") << QDate(2009, 1, 1) << "" << false << "";
    // The groups are inserted as 03, 01 and expected as 01, 03, so the order comes from the source
    // and not from the insertion.
    QTest::newRow("janeiro de 2009, dois operados") << QDate(2009, 1, 1) << "03,01" << true << "01,03";
}

void TstContratosGrupo::gruposOferecidosPorMes()
{
    QFETCH(QDate, mes);
    QFETCH(QString, operados);
    QFETCH(bool, abre);
    QFETCH(QString, oferecidos);
    vek::test::TestDb db;
    auto &c = db.connection();
    // SkipEmptyParts matters for the rows with no operated group: splitting an empty text would
    // otherwise yield one empty part and insert a group with an empty code.
    for (const QString &grupo : operados.split(QLatin1Char(','), Qt::SkipEmptyParts))
        db.exec(QStringLiteral("INSERT INTO GruposOperacao VALUES ('30099', '%1', '%2');").arg(mes.toString(Qt::ISODate), grupo));
    const TGeracaoContratos &g = GeracaoPorGrupo();
    QCOMPARE(RegistroAbre(c, g, "30099", mes), abre);
    // No contract is inserted for 30099, so nothing is ticked and the expected lists carry no
    // asterisk.
    QCOMPARE(Lista(c, SqlFonteItens(g, mes), "30099", mes, -1, "grrCodigo"), oferecidos);
    // An open list stays while the reinsurance groups exist, whatever the company operates.
    QVERIFY(RegistroContinua(c, g, "30099", mes));
    // This has to come after the check above, which needs the rows of GruposResseguros to be
    // there.
    db.exec("DELETE FROM GruposResseguros;");
    QVERIFY(!RegistroContinua(c, g, "30099", mes));
}

// The captions differ in their spacing: one space on each side of the hyphen in August 2008, two
// from December 2008 on. The double spaces are part of what is tested and must not be tidied.
void TstContratosGrupo::contratosMenosUmDeDuasEmpresas_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("companhia");   // the caption of company 2 in the companies page
    QTest::newRow("agosto de 2008") << QDate(2008, 8, 1) << "40002 - Atlântica Resseguros S.A. (A)";
    QTest::newRow("dezembro de 2008") << QDate(2008, 12, 1) << "40002  -  Atlântica Resseguros S.A. (A)";
    QTest::newRow("janeiro de 2009") << QDate(2009, 1, 1) << "40002  -  Atlântica Resseguros S.A. (A)";
}

void TstContratosGrupo::contratosMenosUmDeDuasEmpresas()
{
    // Two companies, each with its contract -1 in the same month, see only their own ticks.
    QFETCH(QDate, mes);
    QFETCH(QString, companhia);
    vek::test::TestDb db;
    auto &c = db.connection();
    const QString m = mes.toString(Qt::ISODate);
    // Both companies operate groups 01 and 02 and reinsurers 2, 4 and 8, so the same entries are
    // offered to each and the ticks alone tell them apart: 30098 ticks group 01 and reinsurer 2,
    // 30099 group 02 and reinsurer 4. The three-argument arg() fills %1 to %3 in one pass and
    // leaves %4 for the number.
    for (const auto &[empresa, grupo, rsg] : {std::tuple{"30098", "01", 2}, std::tuple{"30099", "02", 4}})
        db.exec(QStringLiteral("INSERT INTO GruposOperacao VALUES ('%1', '%2', '01');"
                               "INSERT INTO GruposOperacao VALUES ('%1', '%2', '02');"
                               "INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID) VALUES ('%1', '%2', 2, 2);"
                               "INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID) VALUES ('%1', '%2', 4, 4);"
                               "INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID) VALUES ('%1', '%2', 8, 8);"
                               "INSERT INTO ContratosResseguroGruposR (entCodigo, mrfMesAno, crsID, grrCodigo) VALUES ('%1', '%2', -1, '%3');"
                               "INSERT INTO ContratosResseguroResseguradorasR VALUES ('%1', '%2', -1, %4);")
                    .arg(QLatin1String(empresa), m, QLatin1String(grupo))
                    .arg(rsg));
    const TGeracaoContratos &g = GeracaoPorGrupo();
    const QString grupos = Lista(c, SqlFonteItens(g, mes), "30098", mes, -1, "grrCodigo");
    // Two results are right, depending on the month: December 2008 also offers group 03, which
    // nobody operates ("01*,02,03"), while January 2009 stops at the operated ones ("01*,02").
    QVERIFY2(grupos.startsWith("01*,02,") || grupos == "01*,02", qPrintable(grupos));
    QVERIFY(Lista(c, SqlFonteItens(g, mes), "30099", mes, -1, "grrCodigo").contains("01,02*"));
    // The broker (company 8) is never listed.
    QCOMPARE(Lista(c, SqlFonteResseguradoras(g, mes), "30098", mes, -1, "rsgID"), QString("2*,4"));
    QCOMPARE(Lista(c, SqlFonteResseguradoras(g, mes), "30099", mes, -1, "rsgID"), QString("2,4*"));
    // Company 2 comes first and is not ticked in 30099's contract, so its caption arrives without
    // an asterisk. Asking for 30098 would add one and break the comparison; a comma inside the
    // caption would cut it short.
    QCOMPARE(Lista(c, SqlFonteResseguradoras(g, mes), "30099", mes, -1, "Legenda").section(',', 0, 0), companhia);
}

// One contract is changed step by step, and each row stores a copy of its state at that point, so
// moving an assignment across a newRow changes what the row tests. Step 0 with an empty message
// means that no check failed.
void TstContratosGrupo::verificacoesDoGrupo_data()
{
    QTest::addColumn<TContratoEditado>("contrato");
    QTest::addColumn<bool>("finalizadoComTransferencia");
    QTest::addColumn<int>("passo");
    QTest::addColumn<QString>("mensagem");
    TContratoEditado e;
    e.Tipo = 1;
    e.Numero = "G-1";
    e.Operacao = "C";
    e.Cobertura = "G";
    e.ResseguradorasMarcadas = 1;
    e.NotaCobertura = QDate(2009, 1, 2);
    e.Moeda = "BRL";
    // An acceptance with global cover passes here without a maximum retention, whereas the
    // register by line stops the same case at step 7.
    QTest::newRow("global aceite sem retenção máxima") << e << false << 0 << QString();
    e.Tipo = 0;
    QTest::newRow("global repasse sem retenção máxima") << e << false << 7 << "O campo \"Retenção máxima\" precisa ter um valor.";
    // With cover "P" the maximum is no longer asked of the contract (step 7) but of each ticked
    // group (step 9), and step 8 first wants at least one group ticked.
    e.Cobertura = "P";
    QTest::newRow("por grupos, nenhum marcado") << e << false << 8 << "Os Grupos de Resseguros deste contrato precisam ser indicados.";
    e.ItensMarcados = 1;
    e.ItemSemRetencaoMaxima = true;
    QTest::newRow("grupo sem retenção máxima")
        << e << false << 9 << "O campo \"Retenção máxima\" precisa ter um valor para cada Grupo de Resseguro.";
    // Clearing this leaves a contract that passes every check, so in the last two rows the outcome
    // depends on Finalizado and on the table that holds the transfer.
    e.ItemSemRetencaoMaxima = false;
    e.Finalizado = true;
    QTest::newRow("finalizado, origem de transferência") << e << true << 6
                                                         << "Este contrato não pode ser marcado como finalizado. Existe(m) contrato(s) com transferência.";
    QTest::newRow("finalizado, transferência só no registro por ramo") << e << false << 0 << QString();
}

void TstContratosGrupo::verificacoesDoGrupo()
{
    QFETCH(TContratoEditado, contrato);
    QFETCH(bool, finalizadoComTransferencia);
    QFETCH(int, passo);
    QFETCH(QString, mensagem);
    vek::test::TestDb db;
    // The transfer goes either to the table of the register by group, with the final R, or to that
    // of the register by line. The by-group check must see the first and ignore the second.
    const QString origem = finalizadoComTransferencia ? "TransferenciasContratosResseguroR" : "TransferenciasContratosResseguro";
    db.exec(QStringLiteral("INSERT INTO %1 VALUES ('30015', '2009-01-01', -1, '30015', '2009-01-01', -2, 1, 1);").arg(origem));
    // The contract checked is -2, the origin in the transfer just inserted; being the destination
    // is -1's part. No starting step is given, so the result is the first failure.
    const TFalhaContrato f =
        VerificaContrato(db.connection(), GeracaoPorGrupo(), {Resseguradora, QDate(2009, 1, 1), -2}, contrato, QDate(2009, 1, 1));
    QCOMPARE(f.Passo, passo);
    QCOMPARE(f.Mensagem, mensagem);
}

void TstContratosGrupo::textosDaListaEDasPerguntas()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    const TGeracaoContratos &g = GeracaoPorGrupo();
    // Group 01 carries the largest maximum of 05432's -1.
    QCOMPARE(ItemRetencaoMaxima(c, g, {"05432", QDate(2010, 5, 1), -1}, "P"), QString("Patrimonial"));
    // A global cover has no single group to name, hence the dashes.
    QCOMPARE(ItemRetencaoMaxima(c, g, {Resseguradora, QDate(2009, 1, 1), -2}, "G"), QString("----"));
    QCOMPARE(TextoCobertura(g, "P"), QString("cobertura por Grupos"));
    QCOMPARE(TextoCobertura(g, "G"), QString("cobertura global"));
    QCOMPARE(NomeQuadroMovimento(g, 3, true), QString("51AR"));
    QCOMPARE(NomeQuadroMovimento(g, 3, false), QString("51R"));
    QCOMPARE(NomeQuadroMovimento(g, 4, false), QString("100"));
}

// The same deletion is tried twice on the same data: first with a trigger that makes it fail
// halfway, to see that every row is still there, then for real, to see that the rows of the other
// contracts stay.
void TstContratosGrupo::exclusaoDoContratoLevaTudoOQuePendeDele()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    const TGeracaoContratos &g = GeracaoPorGrupo();
    // -3 hands its portfolio to -1 and -1 to -2; movements of -1 in every table.
    db.exec("INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsNumero, crsCancelVigenciaCobertura) "
            "VALUES ('30015', '2009-01-01', -3, 'AC-2008/02', '2008-12-31');"
            "INSERT INTO TransferenciasContratosResseguroR VALUES ('30015', '2009-01-01', -1, '30015', '2009-01-01', -3, 10, 2);"
            "INSERT INTO TransferenciasContratosResseguroR VALUES ('30015', '2009-01-01', -2, '30015', '2009-01-01', -1, 20, 4);"
            "INSERT OR REPLACE INTO AceitesR (entCodigo, mrfMesAno, crsID, rsgID, CmpId, ActAceites, GrrCodigo) "
            "VALUES ('30015', '2009-01-01', -1, 6, 6938, 100, '02');"
            "INSERT INTO CessoesR (entCodigo, mrfMesAno, crsID, rsgID, CmpId, cesCessoes, grrCodigo) "
            "VALUES ('30015', '2009-01-01', -2, 2, 6934, 100, '01');"
            "INSERT INTO ValoresMovResRepasse VALUES ('30015', '2009-01-01', -1, 6, 33701, 5);");
    // A table left out of this list is not counted, so rows forgotten there by the deletion would
    // go unnoticed.
    const QStringList tabelas{"ContratosResseguroR", "ContratosResseguroGruposR", "ContratosResseguroResseguradorasR",
                              "ContrRsgResseguradGruposR", "ValoresTiposContrRsgR", "CessoesR", "AceitesR",
                              "ValoresMovResAceite", "ValoresMovResRepasse", "TransferenciasContratosResseguroR"};
    // A transfer counts for both its ends: under crsID for the destination and under crsIDOrigem
    // for the origin. The transfer from -1 to -2 therefore adds one to each contract's total.
    auto linhasDe = [&](const QString &empresa, int crsID) {
        int n = Conta(c, QStringLiteral("SELECT COUNT(*) FROM TransferenciasContratosResseguroR WHERE entCodigoOrigem = '%1' "
                                        "AND crsIDOrigem = %2").arg(empresa).arg(crsID));
        for (const QString &t : tabelas)
            n += Conta(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = '%2' AND crsID = %3").arg(t, empresa).arg(crsID));
        return n;
    };
    const int daAmostra = linhasDe("05432", -1);   // the other company's -1
    const int doRepasse = linhasDe(Resseguradora, -2);
    // Makes sure there is something to delete, or the zero expected further down would prove
    // nothing.
    QVERIFY(linhasDe(Resseguradora, -1) >= 10);

    // A failing statement takes nothing with it.
    db.exec("CREATE TRIGGER falha BEFORE DELETE ON ContrRsgResseguradGruposR BEGIN SELECT RAISE(ABORT, 'falha'); END;");
    // SQLite fires the trigger per deleted row, so the failure depends on -1 having rows in
    // ContrRsgResseguradGruposR.
    const int antes = linhasDe(Resseguradora, -1);
    QVERIFY_THROWS_EXCEPTION(std::exception, ExcluiContrato(c, g, {Resseguradora, QDate(2009, 1, 1), -1}));
    QCOMPARE(linhasDe(Resseguradora, -1), antes);
    db.exec("DROP TRIGGER falha;");

    ExcluiContrato(c, g, {Resseguradora, QDate(2009, 1, 1), -1});
    QCOMPARE(linhasDe(Resseguradora, -1), 0);
    // The transfer out of -1 was -2's only transfer; everything else of -2 stays.
    QCOMPARE(linhasDe(Resseguradora, -2), doRepasse - 1);
    // The same crsID under another company: the deletion must filter by the whole key, not by the
    // number alone.
    QCOMPARE(linhasDe("05432", -1), daAmostra);
    // Both inserted transfers touch -1, one as destination and one as origin, so both must go.
    QCOMPARE(Conta(c, "SELECT COUNT(*) FROM TransferenciasContratosResseguroR"), 0);
}

// Runs with a QCoreApplication, so nothing tested here may need a window. The .moc include below
// is required because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TstContratosGrupo)
#include "tst_contratosgrupo.moc"
