// The contract register's plain routines and the participation matrix, on
// the sample company's May 2010 contracts (-1 by lines 14 and 31 with
// companies 1 and 2, -2 global, -3 cancelled and transferred into -1).

#include "reinsurance/ContratosRsg.h"
#include "reinsurance/ParticipacoesRsg.h"
#include "support/TestDb.h"

#include <QtTest>
#include <cmath>

namespace {

// Company and month of every key built by Contrato(); changing them here without the sample would
// leave the tests looking at contracts that do not exist.
const QString Amostra = QStringLiteral("05432");
const QDate Maio(2010, 5, 1);

TChaveContrato Contrato(int crsID)
{
    return {Amostra, Maio, crsID};
}

int Conta(vek::sql::Connection &c, const QString &sql)
{
    return c.scalar(sql).toInt();
}

// Companies 1, 2, 4 of the sample month, all ticked; lines 14 and 31 ticked.
TParticipacoes MatrizAmostra(vek::sql::Connection &c, bool global = false, int crsID = -1)
{
    TParticipacoes p;
    p.Monta({{1, true, "L - Um"}, {2, true, "A - Dois"}, {4, true, "A - Quatro"}},
            {{"01;14", true, "Ramo 14"}, {"05;31", true, "Ramo 31"}}, global);
    // Loads the shares stored for the contract into the layout made by Monta. The caller has to
    // pair the arguments: global cover goes with contract -2, cover by line with -1.
    p.LeGravadas(c, GeracaoPorRamo(), Contrato(crsID));
    return p;
}

} // namespace

// Each run builds its own database, most of them with the sample, so a test may delete or change
// rows without disturbing the next. The first group of slots covers the register's routines, the
// second the participation matrix and the joint save of a contract with its details.
class TstContratosRsg : public QObject {
    Q_OBJECT
private slots:
    void novoContratoTomaOMenorMenosUm_data();
    void novoContratoTomaOMenorMenosUm();
    void formalizacaoPedidaDe180DiasEmDiante_data();
    void formalizacaoPedidaDe180DiasEmDiante();
    void verificacoesNaOrdem_data();
    void verificacoesNaOrdem();
    void exclusoesImediatasApagamSoAsSuasLinhas_data();
    void exclusoesImediatasApagamSoAsSuasLinhas();
    void exclusaoDoContratoNaoDeixaLinhas();
    void colunasCalculadasDaLista();

    void idsDeParticipacao();
    void matrizLeGuardaENumera();
    void textoDaCelula_data();
    void textoDaCelula();
    void celulaAceitaOuRecusa_data();
    void celulaAceitaOuRecusa();
    void gravacaoDescartaNegativosEEmpresasForaDoMes();
    void falhaNosDetalhesDeixaOContratoInteiro();
};

// The new number is the smallest existing one minus 1, or -1 in an empty month. A deleted -2 is
// therefore given out again when -1 is the smallest left, but a deleted -1 is not while -2 exists.
// Positive numbers follow the same rule: from 4 and 7 comes 3, not -1.
void TstContratosRsg::novoContratoTomaOMenorMenosUm_data()
{
    QTest::addColumn<QList<int>>("existentes");
    QTest::addColumn<int>("novo");
    QTest::newRow("primeiro do mês") << QList<int>{} << -1;
    QTest::newRow("segundo") << QList<int>{-1} << -2;
    QTest::newRow("-2 excluído") << QList<int>{-1} << -2;
    QTest::newRow("-1 excluído") << QList<int>{-2} << -3;
    QTest::newRow("números trazidos de fora") << QList<int>{4, 7} << 3;
}

void TstContratosRsg::novoContratoTomaOMenorMenosUm()
{
    QFETCH(QList<int>, existentes);
    QFETCH(int, novo);
    vek::test::TestDb db;
    // An empty list inserts nothing, which leaves the month without contracts for the first row.
    for (int id : existentes)
        db.exec(QStringLiteral("INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero) "
                               "VALUES ('01234', '2010-05-01', %1, 'X');")
                    .arg(id));
    // Another company and month do not count.
    db.exec("INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID) VALUES ('09999', '2010-05-01', -40), "
            "('01234', '2010-04-01', -50);");
    // Ignoring the company would give -41 and ignoring the month -51, so either slip shows up at
    // once.
    QCOMPARE(NovoCrsID(db.connection(), GeracaoPorRamo(), "01234", Maio), novo);
}

// The limit is inclusive: 180 days already ask for the formalization, 179 do not.
void TstContratosRsg::formalizacaoPedidaDe180DiasEmDiante_data()
{
    QTest::addColumn<int>("dias");
    QTest::addColumn<bool>("pede");
    QTest::newRow("180") << 180 << true;
    QTest::newRow("179") << 179 << false;
    QTest::newRow("400") << 400 << true;
}

// The start date is counted back from May 1 while the month is passed as May 20. Counting from the
// 20th would turn the 179 days into 198 and wrongly ask for the formalization.
void TstContratosRsg::formalizacaoPedidaDe180DiasEmDiante()
{
    QFETCH(int, dias);
    QFETCH(bool, pede);
    // Counted from the first day of the month, whatever day the month is given by.
    QCOMPARE(PedeFormalizacao(Maio.addDays(-dias), QDate(2010, 5, 20)), pede);
}

// The column passos holds the number of every failing check in ascending order, and primeira the
// message of the first one alone. Later contracts are copies of earlier ones with a few fields
// changed, so a change to global reaches the rows after it.
void TstContratosRsg::verificacoesNaOrdem_data()
{
    QTest::addColumn<TContratoEditado>("contrato");
    QTest::addColumn<QList<int>>("passos");
    QTest::addColumn<QString>("primeira");

    // Steps 7, 9 and 12 are absent because they depend on fields that are still empty: the maximum
    // is asked once the cover is known, and the formalization once there is a start date.
    QTest::newRow("vazio") << TContratoEditado{} << QList<int>{1, 3, 4, 5, 8, 10, 11, 13}
                           << "Informe o tipo de Contrato Cessão/Aceite.";
    TContratoEditado global;
    global.Tipo = 1;
    global.Numero = "G-1";
    global.Operacao = "C";
    global.Cobertura = "G";
    global.Finalizado = true;      // -3 is the origin of a transfer
    global.ResseguradorasMarcadas = 1;
    // Exactly 180 days before May 1, 2010, the first count that asks for the formalization; one
    // day later and step 12 would drop out of the expected list.
    global.InicioVigencia = QDate(2009, 11, 2);
    QTest::newRow("global finalizado, aceite sem retenção")
        << global << QList<int>{6, 7, 11, 12, 13}
        << "Este contrato não pode ser marcado como finalizado. Existe(m) contrato(s) com transferência.";
    TContratoEditado admitida = global;     // an admitted reinsurer cannot unlock the maximum
    admitida.TipoDoMercado = true;
    // Two steps go away compared with the row above: 6 because the contract is no longer
    // finalized, 7 because of TipoDoMercado. The warnings 11, 12 and 13 stay.
    admitida.Finalizado = false;
    QTest::newRow("global aceite pelo mercado") << admitida << QList<int>{11, 12, 13}
                                                << "O campo \"Nota de cobertura\" não foi preenchido. Deseja preencher?";
    TContratoEditado linhas = global;
    linhas.Cobertura = "P";
    linhas.Finalizado = false;
    // Two ticked lines satisfy step 8, so the check reaches step 9, where the flag below makes it
    // fail.
    linhas.ItensMarcados = 2;
    linhas.ItemSemRetencaoMaxima = true;
    // Filling the cover note, the formalization and the currency settles steps 11, 12 and 13,
    // leaving the missing maximum as the single failure.
    linhas.NotaCobertura = QDate(2010, 1, 5);
    linhas.Formalizacao = QDate(2010, 2, 1);
    linhas.Moeda = "BRL";
    QTest::newRow("ramo sem retenção máxima")
        << linhas << QList<int>{9} << "O campo \"Retenção máxima\" precisa ter um valor para cada Ramo de Seguro.";
    linhas.ItemSemRetencaoMaxima = false;
    QTest::newRow("completo") << linhas << QList<int>{} << QString();
    // Limits are not compared: a minimum above the maximum is no failure.
    linhas.Cobertura = "G";
    // Back under global cover, step 7 asks for the contract's own maximum again, and this value
    // meets it.
    linhas.RetencaoMaxima = 1.0;
    QTest::newRow("global com retenção") << linhas << QList<int>{} << QString();
}

void TstContratosRsg::verificacoesNaOrdem()
{
    QFETCH(TContratoEditado, contrato);
    QFETCH(QList<int>, passos);
    QFETCH(QString, primeira);
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    QList<int> falhas;
    QString mensagem;
    // Each pass restarts one step after the failure just found, so the loop collects all of them
    // and ends when nothing fails from there on. For the finalized global contract it starts at 1,
    // 7, 8, 12, 13 and 14 and finds 6, 7, 11, 12 and 13.
    for (int desde = 1;;) {
        // The contract is -3 because it is the origin of the sample's transfer; without that, step
        // 6 would not fail for a finalized contract.
        const TFalhaContrato f = VerificaContrato(db.connection(), GeracaoPorRamo(), Contrato(-3), contrato, Maio, desde);
        if (!f.Falha())
            break;
        if (falhas.isEmpty())
            mensagem = f.Mensagem;
        falhas << f.Passo;
        desde = f.Passo + 1;
    }
    QCOMPARE(falhas, passos);
    QCOMPARE(mensagem, primeira);
}

// The expected text has three parts divided by bars: participations, cessions and lines of
// contract -1, the first two as company/line. Action 0 matches no case of the switch and so
// records the starting state against which the other rows are read.
void TstContratosRsg::exclusoesImediatasApagamSoAsSuasLinhas_data()
{
    QTest::addColumn<int>("acao");
    QTest::addColumn<QString>("restam"); // participations of -1 by company and line | cessions | lines
    QTest::newRow("sem alteração") << 0 << "1/14,1/31,2/14,2/31|1/14,2/14|14,31";
    QTest::newRow("desmarca a companhia 1") << 1 << "2/14,2/31|2/14|14,31";
    QTest::newRow("desmarca o ramo 14") << 2 << "1/31,2/31||14,31";
    QTest::newRow("desmarca a modalidade quota-parte") << 3 << "1/14,1/31,2/14,2/31||14,31";
    // The same type code as in the row above, but asked for acceptances: the cessions must not be
    // touched.
    QTest::newRow("modalidade de aceite: cessões ficam") << 4 << "1/14,1/31,2/14,2/31|1/14,2/14|14,31";
    // Going partial clears the participations and keeps the lines; going global, in the next row,
    // clears the lines too. Neither touches the cessions.
    QTest::newRow("passa a parcial") << 5 << "|1/14,2/14|14,31";
    QTest::newRow("passa a global") << 6 << "|1/14,2/14|";
    QTest::newRow("muda o tipo gravado (repasse)") << 7 << "1/14,1/31,2/14,2/31||14,31";
}

void TstContratosRsg::exclusoesImediatasApagamSoAsSuasLinhas()
{
    QFETCH(int, acao);
    QFETCH(QString, restam);
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    const TGeracaoContratos &g = GeracaoPorRamo();
    // A cession of contract -2 with the same line, company and type as those being deleted, so
    // that a deletion which forgets the contract number is caught at the end.
    db.exec("INSERT INTO Cessoes (entCodigo, mrfMesAno, crsID, ramCodigo, rsgID, CmpId, cesCessoes, graCodigo) "
            "VALUES ('05432', '2010-05-01', -2, '14', 2, 1073, 5, '01');");
    switch (acao) {
    case 1: ExcluiResseguradora(c, g, Contrato(-1), 1); break;
    case 2: ExcluiItem(c, g, Contrato(-1), false, "01;14"); break;
    case 3: ExcluiMovimentosTipo(c, g, Contrato(-1), false, 1073); break;
    case 4: ExcluiMovimentosTipo(c, g, Contrato(-1), true, 1073); break;
    case 5: ExcluiParticipacoes(c, g, Contrato(-1)); break;
    case 6: ExcluiParticipacoesEItens(c, g, Contrato(-1)); break;
    case 7: ExcluiMovimentos(c, g, Contrato(-1), false); break;
    }
    const QString onde = " WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01' AND crsID = -1";
    // The inner queries sort, so that the text does not depend on storage order. IFNULL is needed
    // because group_concat over no rows gives NULL, and one NULL joined with || would turn the
    // whole text into NULL, hiding the other two parts.
    const QString atual =
        c.scalar("SELECT (SELECT IFNULL(group_concat(x), '') FROM (SELECT rsgID || '/' || ramCodigo AS x FROM "
                 "ContrRsgResseguradRamosSeguros" + onde + " ORDER BY x))"
                 " || '|' || (SELECT IFNULL(group_concat(x), '') FROM (SELECT rsgID || '/' || ramCodigo AS x FROM Cessoes"
                 + onde + " ORDER BY x))"
                 " || '|' || (SELECT IFNULL(group_concat(x), '') FROM (SELECT ramCodigo AS x FROM "
                 "ContratosResseguroRamosSeguros" + onde + " ORDER BY x))")
            .toString();
    QCOMPARE(atual, restam);
    // The other contracts keep everything.
    QCOMPARE(Conta(c, "SELECT COUNT(*) FROM Cessoes WHERE crsID = -2"), 1);
    // Three participations belong to other contracts, two of them to -2.
    QCOMPARE(Conta(c, "SELECT COUNT(*) FROM ContrRsgResseguradRamosSeguros WHERE crsID <> -1"), 3);
}

// Deletes -3 and then -1, counting after each, and last makes the deletion of -2 fail to see that
// its rows all remain.
void TstContratosRsg::exclusaoDoContratoNaoDeixaLinhas()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    const QStringList tabelas{"ContratosResseguro",         "ValoresTiposContrRsg",
                              "ContrRsgResseguradRamosSeguros", "Cessoes",
                              "ContratosResseguroResseguradoras", "ContratosResseguroRamosSeguros",
                              "TransferenciasContratosResseguro"};
    // Counts by crsID alone, without company or month. The transfers are looked at from both ends,
    // since a transfer is stored under its destination and names the origin in crsIDOrigem.
    auto linhasDe = [&](int crsID) {
        int n = 0;
        for (const QString &t : tabelas)
            n += Conta(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE crsID = %2").arg(t).arg(crsID));
        return n + Conta(c, QStringLiteral("SELECT COUNT(*) FROM TransferenciasContratosResseguro "
                                           "WHERE crsIDOrigem = %1").arg(crsID));
    };
    QVERIFY(linhasDe(-3) > 0);
    // Taken before the first deletion, so the later comparison covers both of them.
    const int doGlobal = linhasDe(-2);
    ExcluiContrato(c, GeracaoPorRamo(), Contrato(-3));   // the origin of the transfer into -1
    QCOMPARE(linhasDe(-3), 0);
    // The transfer is stored under -1, so deleting by crsID = -3 alone would miss it; the deletion
    // has to look at the origin as well.
    QCOMPARE(Conta(c, "SELECT COUNT(*) FROM TransferenciasContratosResseguro"), 0);
    ExcluiContrato(c, GeracaoPorRamo(), Contrato(-1));
    QCOMPARE(linhasDe(-1), 0);
    QCOMPARE(linhasDe(-2), doGlobal);

    // A failing statement takes nothing with it.
    db.exec("CREATE TRIGGER falha BEFORE DELETE ON ContratosResseguroRamosSeguros BEGIN SELECT RAISE(ABORT, 'falha'); END;"
            "INSERT INTO ContratosResseguroRamosSeguros (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo) "
            "VALUES ('05432', '2010-05-01', -2, '14', '01');");
    // Counted after the line row was added to -2. That row is what makes the trigger fire, since
    // SQLite runs it per deleted row.
    const int antes = linhasDe(-2);
    QVERIFY_THROWS_EXCEPTION(std::exception, ExcluiContrato(c, GeracaoPorRamo(), Contrato(-2)));
    QCOMPARE(linhasDe(-2), antes);
}

void TstContratosRsg::colunasCalculadasDaLista()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    // The name is read from RamosSeguros by both codes, line and group, instead of being written
    // out here.
    QCOMPARE(RamoRetencaoMaxima(c, Contrato(-1), "P"), c.scalar("SELECT ramNome FROM RamosSeguros WHERE ramCodigo = '14' AND graCodigo = '01'").toString());
    QCOMPARE(RamoRetencaoMaxima(c, Contrato(-2), "G"), QString("----"));
    // A maximum of zero (-1) and a missing one (-3) both have to show as dashes, as if the
    // contract had none.
    db.exec("UPDATE ContratosResseguroRamosSeguros SET crrsRetencaoMaxima = 0 WHERE crsID = -1;"
            "UPDATE ContratosResseguroRamosSeguros SET crrsRetencaoMaxima = NULL WHERE crsID = -3;");
    QCOMPARE(RamoRetencaoMaxima(c, Contrato(-1), "P"), QString("----"));
    QCOMPARE(RamoRetencaoMaxima(c, Contrato(-3), "P"), QString("----"));
    QCOMPARE(TextoTipoContrato(0), QString("Repasse"));
    QCOMPARE(TextoTipoContrato(1), QString("Aceite"));
    QCOMPARE(TextoOperacao("F"), QString("facultativo"));
    QCOMPARE(TextoCobertura("P"), QString("cobertura por ramo"));
    QCOMPARE(ContaRamosOperacao(c, Amostra, Maio), 3);
    QCOMPARE(ContaRamosOperacao(c, Amostra, QDate(2010, 2, 1)), 0);
}

// An empty table starts at 0. Otherwise the new ID goes one below the smallest while that does not
// fall under 0, and after that one above the largest: from 5 and 6 come 4, 3, 2, 1, 0 and then 7
// and 8.
void TstContratosRsg::idsDeParticipacao()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    db.exec("DELETE FROM ContrRsgResseguradRamosSeguros;");
    const TGeracaoContratos &g = GeracaoPorRamo();
    QList<int> ids;
    for (int i = 0; i < 2; ++i) {
        // The ID depends on the rows already stored, so each one has to be inserted before the
        // next is asked for.
        ids << TParticipacoes::NovoIDParticipacao(c, g);
        db.exec(QStringLiteral("INSERT INTO ContrRsgResseguradRamosSeguros (rrsID, entCodigo, mrfMesAno, crsID, rsgID) "
                               "VALUES (%1, '05432', '2010-05-01', -2, 2);").arg(ids.last()));
    }
    QCOMPARE(ids, (QList<int>{0, 1}));
    db.exec("DELETE FROM ContrRsgResseguradRamosSeguros;"
            "INSERT INTO ContrRsgResseguradRamosSeguros (rrsID, entCodigo, mrfMesAno, crsID, rsgID) VALUES "
            "(5, '05432', '2010-05-01', -2, 2), (6, '05432', '2010-05-01', -2, 4);");
    ids.clear();
    // Seven rounds are needed to cross the turning point: five go down to 0 and two continue above
    // 6.
    for (int i = 0; i < 7; ++i) {
        ids << TParticipacoes::NovoIDParticipacao(c, g);
        db.exec(QStringLiteral("INSERT INTO ContrRsgResseguradRamosSeguros (rrsID, entCodigo, mrfMesAno, crsID, rsgID) "
                               "VALUES (%1, '05432', '2010-05-01', -1, 1);").arg(ids.last()));
    }
    QCOMPARE(ids, (QList<int>{4, 3, 2, 1, 0, 7, 8}));
}

void TstContratosRsg::matrizLeGuardaENumera()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    TParticipacoes p = MatrizAmostra(db.connection());
    // Three companies plus the heading row, and on the next line two insurance lines plus the
    // heading column. Cells therefore start at 1.
    QCOMPARE(p.ContagemLinhasGrade(), 4);
    QCOMPARE(p.ContagemColunasGrade(), 3);
    QCOMPARE(p.CabecalhoColuna(2), QString("05;31"));
    QCOMPARE(p.TituloColuna(2), QString("Ramo 31"));
    QCOMPARE(p.Texto(1, 1), QString("60,00"));
    QCOMPARE(p.Texto(2, 2), QString("30,00"));
    QCOMPARE(p.Texto(1, 3), QString());   // company 4 has no value here

    // Unticking company 1 moves company 2 to row 1; ticking it again brings its value back.
    p.DefineValor(2, 1, 75);
    // MarcaLinha takes the company number, whereas DefineValor and Texto take the grid position,
    // which shifts as companies are ticked and unticked.
    p.MarcaLinha(1, false);
    QCOMPARE(p.LegendaLinha(1), QString("A - Dois"));
    QCOMPARE(p.Texto(1, 1), QString("40,00"));
    p.MarcaLinha(1, true);
    // The 75 typed before unticking is kept with the company and not with the row, so it returns
    // although company 2 stood in row 1 meanwhile.
    QCOMPARE(p.Texto(2, 1), QString("75,00"));

    // Visibility: a company and, by line, a line.
    p.MarcaColuna("01;14", false);
    p.MarcaColuna("05;31", false);
    QVERIFY(!p.Visivel());
    // Even with no line ticked the grid reports two columns, so the column count does not tell
    // whether there is anything to show; Visivel does.
    QCOMPARE(p.ContagemColunasGrade(), 2);
    // With global cover the lines give way to a single column, and visibility depends on the
    // companies: it ends once all three are unticked.
    TParticipacoes global = MatrizAmostra(db.connection(), true, -2);
    QVERIFY(global.Visivel());
    QCOMPARE(global.CabecalhoColuna(1), QString("Participação"));
    QCOMPARE(global.Texto(1, 2), QString("55,00"));
    global.MarcaLinha(1, false);
    global.MarcaLinha(2, false);
    global.MarcaLinha(4, false);
    QVERIFY(!global.Visivel());
}

void TstContratosRsg::textoDaCelula_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("numero");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("exibido");
    QTest::newRow("milhar e vírgula") << "1.250,5" << true << 1250.5 << "1.250,50";
    QTest::newRow("inteiro") << "80" << true << 80.0 << "80,00";
    QTest::newRow("zero") << "0" << true << 0.0 << "0,00";
    // Reading keeps all the digits and the two decimals are a matter of display: this value shows
    // as "0,00" but is not zero.
    QTest::newRow("fração") << "0,00012345" << true << 0.00012345 << "0,00";
    QTest::newRow("bilhão") << "1234567890,123456" << true << 1234567890.123456 << "1.234.567.890,12";
    // A negative number is valid text at this level; refusing it is left to LeCelula.
    QTest::newRow("negativo") << "-3" << true << -3.0 << "-3,00";
    QTest::newRow("texto") << "abc" << false << 0.0 << "";
    QTest::newRow("duas vírgulas") << "1,2,3" << false << 0.0 << "";
}

void TstContratosRsg::textoDaCelula()
{
    QFETCH(QString, digitado);
    QFETCH(bool, numero);
    QFETCH(double, valor);
    QFETCH(QString, exibido);
    const std::optional<double> lido = TParticipacoes::LeTexto(digitado);
    QCOMPARE(lido.has_value(), numero);
    // The rows that are not numbers carry a placeholder value and text, which are not compared.
    if (lido) {
        QCOMPARE(*lido, valor);
        QCOMPARE(TParticipacoes::Formata(*lido), exibido);
    }
}

void TstContratosRsg::celulaAceitaOuRecusa_data()
{
    const QString negativo = "Não é permitido valor negativo no campo \"Participação\"";
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<int>("recusa");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("mensagem");
    // A blank cell is accepted and means no value, which is different from a typed zero.
    QTest::newRow("vazia") << "  " << int(TCelulaLida::Aceita) << TParticipacoes::SemValor << "";
    // Unlike LeTexto, the cell rounds to two decimals, so 5,555 is taken as 5.56.
    QTest::newRow("arredondada") << "5,555" << int(TCelulaLida::Aceita) << 5.56 << "";
    QTest::newRow("milhar") << "1.250,5" << int(TCelulaLida::Aceita) << 1250.5 << "";
    QTest::newRow("zero com sinal") << "-0" << int(TCelulaLida::Aceita) << 0.0 << "";
    QTest::newRow("negativa") << "-1,235" << int(TCelulaLida::Negativa) << 0.0 << negativo;
    // The refusal looks at the typed value: rounded first, -0,001 would become zero and pass.
    QTest::newRow("negativa que mostra zero") << "-0,001" << int(TCelulaLida::Negativa) << 0.0 << negativo;
    QTest::newRow("hífen") << "-" << int(TCelulaLida::NaoNumero) << 0.0 << "\"-\" não é um número válido!";
    QTest::newRow("vírgula") << "," << int(TCelulaLida::NaoNumero) << 0.0 << "\",\" não é um número válido!";
    // Dots separate the thousands; a space in their place makes the text invalid.
    QTest::newRow("espaço") << "1 234,56" << int(TCelulaLida::NaoNumero) << 0.0
                            << "\"1 234,56\" não é um número válido!";
    QTest::newRow("14 dígitos") << "12345678901234" << int(TCelulaLida::Excede) << 0.0
                                << "O valor '12345678901234' excede o tamanho do campo: no máximo 13 dígitos antes da "
                                   "vírgula.";
}

// What a cell takes from a typed text: a negative participation is refused
// as it is typed (never shown, then dropped by the save), as is a text that
// is not a number or is wider than the field; "-0" is zero without its sign.
void TstContratosRsg::celulaAceitaOuRecusa()
{
    QFETCH(QString, digitado);
    QFETCH(int, recusa);
    QFETCH(double, valor);
    QFETCH(QString, mensagem);
    const TCelulaLida lida = TParticipacoes::LeCelula(digitado);
    QCOMPARE(int(lida.Recusa), recusa);
    QCOMPARE(lida.Mensagem, mensagem);
    // A refused cell has no value worth comparing, so the 0.0 of those rows is left aside.
    if (recusa == TCelulaLida::Aceita) {
        QCOMPARE(lida.Valor, valor);
        // 0.0 and -0.0 compare as equal, so the comparison above cannot see a sign left on a zero;
        // signbit can. SemValor is excepted so that the check does not depend on its sign.
        QVERIFY(!std::signbit(lida.Valor) || lida.Valor == TParticipacoes::SemValor);
    }
}

void TstContratosRsg::gravacaoDescartaNegativosEEmpresasForaDoMes()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    // Company 1 is no longer among those the company operates with: not listed.
    TParticipacoes p;
    // With company 1 gone the rows move up: company 2 is row 1 and company 4 is row 2.
    p.Monta({{2, true, "A - Dois"}, {4, true, "A - Quatro"}},
            {{"01;14", true, "Ramo 14"}, {"05;31", true, "Ramo 31"}}, false);
    p.LeGravadas(c, GeracaoPorRamo(), Contrato(-1));
    p.DefineValor(1, 2, -5);     // shown, but no value
    p.DefineValor(2, 2, 150);    // above 100: saved as entered
    // Saving replaces what was stored: company 1 is not in the matrix, so its shares of 60 and 70
    // disappear from the table, while the loaded 40 and 30 of company 2 are written back.
    p.Grava(c, GeracaoPorRamo(), Contrato(-1));
    QCOMPARE(c.scalar("SELECT group_concat(x) FROM (SELECT rsgID || '/' || ramCodigo || '=' || rrsParticipacao AS x "
                      "FROM ContrRsgResseguradRamosSeguros WHERE crsID = -1 ORDER BY x)").toString(),
             QString("2/14=40.0,2/31=30.0,4/31=150.0"));
    QCOMPARE(Conta(c, "SELECT COUNT(*) FROM ContrRsgResseguradRamosSeguros WHERE crsID = -2"), 2);

    // A global cover stores its rows without a line.
    TParticipacoes global = MatrizAmostra(c, true, -2);
    global.DefineValor(1, 1, 10);
    global.Grava(c, GeracaoPorRamo(), Contrato(-2));
    // IFNULL makes the missing line visible; without it the joined text would be NULL and
    // group_concat would skip the row.
    QCOMPARE(c.scalar("SELECT group_concat(rsgID || ':' || IFNULL(ramCodigo, 'nulo') || ':' || rrsParticipacao) FROM "
                      "(SELECT * FROM ContrRsgResseguradRamosSeguros WHERE crsID = -2 ORDER BY rsgID)").toString(),
             QString("1:nulo:10.0,2:nulo:55.0,4:nulo:45.0"));
}

// Saves a contract with all its details while the very last kind of row fails, expects the stored
// state unchanged, and then repeats the save without the obstacle.
void TstContratosRsg::falhaNosDetalhesDeixaOContratoInteiro()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    const TGeracaoContratos &g = GeracaoPorRamo();
    TParticipacoes p = MatrizAmostra(c);
    // Row 3 is company 4, the one the trigger refuses further down. Without this value no row of
    // company 4 would be inserted and the save would succeed.
    p.DefineValor(1, 3, 12);
    QStringList passos;
    TDetalhesContrato d;
    // This step really deletes rows, so the rollback has the work of a callback to undo; the other
    // callbacks just note that they ran.
    d.Tipos = [&] { passos << "tipos"; c.execute("DELETE FROM ValoresTiposContrRsg WHERE crsID = -1"); };
    d.Transferencias = [&] { passos << "transferências"; };
    d.ApagaTransferencias = true;
    d.Ramos = [&] { passos << "ramos"; };
    d.RamosGlobais = [&] { passos << "ramos globais"; };
    d.Resseguradoras = [&] { passos << "resseguradoras"; };
    // Held as a pointer: the matrix has to live until both saves are done.
    d.Participacoes = &p;
    auto gravaContrato = [&] { c.execute("UPDATE ContratosResseguro SET crsNumero = 'NOVO' WHERE crsID = -1"); };
    // Sums up in one text what each part of the save changes: contract number, count of types,
    // count of transfers and the participations.
    auto estado = [&] {
        return c.scalar("SELECT (SELECT crsNumero FROM ContratosResseguro WHERE crsID = -1) || '|' || "
                        "(SELECT COUNT(*) FROM ValoresTiposContrRsg WHERE crsID = -1) || '|' || "
                        "(SELECT COUNT(*) FROM TransferenciasContratosResseguro WHERE crsID = -1) || '|' || "
                        "(SELECT group_concat(rrsParticipacao) FROM ContrRsgResseguradRamosSeguros WHERE crsID = -1)")
            .toString();
    };
    const QString antes = estado();
    db.exec("CREATE TRIGGER falha BEFORE INSERT ON ContrRsgResseguradRamosSeguros WHEN NEW.rsgID = 4 "
            "BEGIN SELECT RAISE(ABORT, 'falha'); END;");
    QVERIFY_THROWS_EXCEPTION(std::exception, GravaContratoEDetalhes(c, g, Contrato(-1), gravaContrato, d));
    QCOMPARE(estado(), antes);
    // All five callbacks ran, in this order, before the participations failed. The list lives in
    // memory, so the rollback does not shorten it.
    QCOMPARE(passos, (QStringList{"tipos", "transferências", "ramos", "ramos globais", "resseguradoras"}));

    db.exec("DROP TRIGGER falha;");
    GravaContratoEDetalhes(c, g, Contrato(-1), gravaContrato, d);
    // The new number is in, types and transfers are gone, and the 12 of company 4 joins the four
    // shares loaded from the sample.
    QCOMPARE(estado(), QString("NOVO|0|0|60.0,70.0,40.0,30.0,12.0"));
}

QTEST_GUILESS_MAIN(TstContratosRsg)
#include "tst_contratosrsg.moc"
