// Programmed rules over the asset lines, the fund register and the plan
// register, and the labels they give the asset tables' columns.
#include "validation/MesRegrasCadastro.h"
#include "validation/RegrasBensPlanos.h"

#include <QtTest>

namespace {

// Checks, row by row, which findings ten programmed rules give over a small registration month,
// and which title a column of the asset tables gets. The helpers build the expected text of a
// finding: item fixes the common layout and the others fill in the wording of one rule or family
// of rules. A rule's row carries its number, a company, a month, SQL that alters the data first
// and the list of findings expected, and the shared comparer takes it from there. The unaltered
// data already breaks several of the rules, so an expected list also holds the findings that the
// row's SQL leaves standing.
QString item(int regra, const QString &pivot, const QString &rotulo, const QString &detalhe, const QString &mensagem)
{
    // The four texts go in through one multi-argument call, which replaces the markers in a single
    // pass. A percent sign inside a label or a detail is therefore not taken for a marker, as it
    // could be with chained calls.
    return QString("EC %1 [%2] %3: %4 (%5) | ").arg(regra).arg(pivot, rotulo, detalhe, mensagem);
}

QString obrigatorio(int regra, const QString &pivot, const QString &rotulo, const QString &detalhe)
{
    return item(regra, pivot, rotulo, detalhe, "Campo de preenchimento obrigatório");
}

QString vencimento(const QString &rotulo, const QString &detalhe)
{
    // The pivot is empty for this rule. The two spaces before "ao" belong to the expected text, so
    // tidying them breaks the comparison.
    return item(5991, "", rotulo, detalhe,
                "O campo Data de Vencimento deve ser maior ou igual  ao Mês de Referência");
}

QString semRentabilidade(int regra, const QString &rotulo, const QString &plano, const QString &cnpj)
{
    // The sentence appears twice in the finding, once opening the detail and once as the message
    // in parentheses, so it is held in one place.
    const QString m = "O CNPJ não possui informações para o Quadro.";
    return item(regra, "", rotulo, m + " Plano: " + plano + " - CNPJ: " + cnpj, m);
}

// The column's title serves both as pivot and as label, which is why a finding reads "[Nome
// Fantasia] Nome Fantasia: ...". The message is a parameter because the finding on the minimum
// shares words it in the plural.
QString plano(int regra, const QString &titulo, const QString &tipo, const QString &processo,
              const QString &mensagem = "Campo de preenchimento obrigatório")
{
    return item(regra, titulo, titulo, "Para o cadastro de Planos, Tipo: " + tipo + ", Plano número: " + processo,
                mensagem);
}

// The trailing space is part of the label: the finding reads "Públicos : Para Tipo", with a space
// before the colon.
const QString Titulos17T = "Quadro 17T - Ativos Totais - Títulos Públicos ";
// Process numbers of the two plans that the rows alter, plnCodigo 10 for this one and plnCodigo 11
// for the next. They must match the numbers in the shared month, because the findings quote them.
const QString Vgbl = "15414.000010/2009-10";
const QString Pensao = "15414.000011/2009-11";

} // namespace

// Qt Test runs a slot once for each row that the function of the same name ending in _data adds. A
// new pair has to keep that naming, or the test runs without its rows.
class TestRegrasBensPlanos : public QObject {
    Q_OBJECT
private slots:
    void tituloCampoBem_data();
    void tituloCampoBem();
    void bens_data();
    void bens() { vek::test::comparaCasoDoCadastro(); }
    void rentabilidade_data();
    void rentabilidade() { vek::test::comparaCasoDoCadastro(); }
    void planos_data();
    void planos() { vek::test::comparaCasoDoCadastro(); }
};

// The title depends on up to three inputs: the column, the indicator and whether the line belongs
// to a fund. Column names come in capitals and in mixed case, and both spellings must be
// recognised.
void TestRegrasBensPlanos::tituloCampoBem_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("indicador");
    QTest::addColumn<bool>("fundo");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("real estate valuation") << "BMVVALORAVALIACAO" << "I" << false << "Valor do Imóvel";
    QTest::newRow("other valuation") << "bmvValorAvaliacao" << "T" << false << "Valor de Avaliação";
    QTest::newRow("unit value of other investments") << "BMVVALORUNITARIO" << "M" << false << "Valor Unitário";
    QTest::newRow("unit price of bonds") << "BMVVALORUNITARIO" << "T" << false << "Preço Unitário";
    // This row and the next share column and indicator, so the fund flag alone turns "Títulos"
    // into "Quotas".
    QTest::newRow("quotas") << "BMVQUANTIDADE" << "O" << true << "Quantidade Quotas";
    QTest::newRow("bonds") << "BMVQUANTIDADE" << "O" << false << "Quantidade de Títulos";
    QTest::newRow("a fixed label") << "bmvTaxaJuros" << "T" << false << "Taxa de Juros/Indexador";
    // A column without a title comes back under its own name, spelled as it was passed in.
    QTest::newRow("no label of its own") << "bmvSituPlano" << "T" << false << "bmvSituPlano";
}

void TestRegrasBensPlanos::tituloCampoBem()
{
    QFETCH(QString, coluna);
    QFETCH(QString, indicador);
    QFETCH(bool, fundo);
    QFETCH(QString, titulo);
    QCOMPARE(TituloCampoBem(coluna, indicador, fundo), titulo);
}

// Covers the mandatory columns of an asset line (5806, 6786), the maturity against the reference
// month (5991) and the asset code 4600 in quadro 48 (6722).
void TestRegrasBensPlanos::bens_data()
{
    vek::test::colunasDoCadastro();
    const QDate junho = vek::test::Junho2010;
    const QString quotas = obrigatorio(5806, "O-15-N-4600", "Quantidade Quotas", "Para o Quadro Q48 -PRSA e Para o Bem 4600");
    QTest::newRow("5806 a quota of plan type 15") << 5806 << "04321" << junho << "" << QStringList{quotas};
    QTest::newRow("5806 two columns missing, in their order")
        << 5806 << "04321" << junho << "UPDATE BensVinculados SET bmvCGCEmitente = NULL WHERE BMVID = 1"
        << QStringList{obrigatorio(5806, "O-15-N-4600", "CNPJ do Emitente", "Para o Quadro Q48 -PRSA e Para o Bem 4600"),
                       quotas};
    QTest::newRow("5806 real estate of blocked plans")
        << 5806 << "04321" << junho
        << "INSERT INTO BensVinculados (ENTCODIGO, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada, bmvSituPlano, "
           "BMVVALORAVALIACAO, bmvDataAvaliacao) VALUES ('04321', '2010-06-01', 4, '1100', 'S', 'B', 100, '2010-06-01')"
        << QStringList{obrigatorio(5806, "I-S-B-1100", "Número do RGI", "Para o Quadro Q24I  - Planos bloqueados e Para o Bem 1100"),
                       quotas};
    QTest::newRow("5806 a line of no combination")
        << 5806 << "04321" << junho << "UPDATE BensVinculados SET bmvSituPlano = 'B' WHERE BMVID = 1" << QStringList();
    QTest::newRow("6786 a fund's bond without maturity")
        << 6786 << "04321" << junho << ""
        << QStringList{obrigatorio(6786, "T-7-N-3100", "Data de Vencimento", "Para o Quadro Q47B -VGBL e Para o Bem 3100")};

    const QString maio = vencimento(Titulos17T, "Para Tipo: Notas do Tesouro Nacional, para Cetip/Selic: 760199, para "
                                                "Dt.Vencimento:  31/05/2010");
    QTest::newRow("5991 a bond maturing the month before") << 5991 << "04321" << junho << "" << QStringList{maio};
    const QString marco = "UPDATE BensVinculados SET mrfMesAno = '%1', BMVDATAVENCIMENTO = '%2' WHERE BMVID = 2";
    const QDate marco2010(2010, 3, 1);
    QTest::newRow("5991 May against March") << 5991 << "04321" << marco2010 << marco.arg("2010-03-01", "2010-05-15")
                                            << QStringList();
    // The limit is inclusive: a maturity of 01/03/2010 against the month 01/03/2010 passes, while
    // 28/02/2010 in the next row is reported.
    QTest::newRow("5991 the first of the month") << 5991 << "04321" << marco2010 << marco.arg("2010-03-01", "2010-03-01")
                                                 << QStringList();
    QTest::newRow("5991 the last of the month before")
        << 5991 << "04321" << marco2010 << marco.arg("2010-03-01", "2010-02-28")
        << QStringList{vencimento(Titulos17T, "Para Tipo: Notas do Tesouro Nacional, para Cetip/Selic: 760199, para "
                                              "Dt.Vencimento:  28/02/2010")};
    // Crosses the year: 31/12/2009 lies before 01/01/2010 although December is the higher month
    // number. A comparison by month alone would let it pass, 12 against 1.
    QTest::newRow("5991 December against January")
        << 5991 << "04321" << QDate(2010, 1, 1) << marco.arg("2010-01-01", "2009-12-31")
        << QStringList{vencimento(Titulos17T, "Para Tipo: Notas do Tesouro Nacional, para Cetip/Selic: 760199, para "
                                              "Dt.Vencimento:  31/12/2009")};
    const QString outra = "INSERT INTO BensVinculados (ENTCODIGO, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada, "
                          "bmvSituPlano, FUNCGC, bmvCGCEmitente, BMVDATAVENCIMENTO) VALUES ('04321', '2010-06-01', 5, "
                          "'%1', '%2', 'N', '22333444000172', '33444555000166', '2010-01-10')";
    QTest::newRow("5991 other investments of a plan")
        << 5991 << "04321" << junho << outra.arg("4100", "Z")
        << QStringList{maio, vencimento("Quadro 48 - Ativos - Outras Aplicações - VRSA",
                                        "Para Tipo: Certificados de Depósito Bancário, para Emitente: 33444555000166, "
                                        "para Dt.Vencimento:  10/01/2010, para Fundo: 22333444000172")};
    QTest::newRow("5991 an excluded kind") << 5991 << "04321" << junho << outra.arg("5300", "7") << QStringList{maio};
    QTest::newRow("5991 free assets") << 5991 << "04321" << junho << outra.arg("4100", "L") << QStringList{maio};

    const QString bem4600 = "O Bem 4600 - Quotas de Fundos de Investimento Especialmente Constituídos não deve ser "
                            "preenchido para o quadro 48 - Ativos de Fundos - Quotas de Fundos de Investimento "
                            "Especialmente Constituídos - ";
    QTest::newRow("6722 for PRSA") << 6722 << "04321" << junho << ""
                                   << QStringList{item(6722, "", bem4600 + "PRSA", "Para o Emitente: 11222333000181",
                                                       "Campo preenchido de forma inadequada.")};
    QTest::newRow("6722 for plan type 16 only")
        << 6722 << "04321" << junho << "UPDATE BensVinculados SET bmvOperacaoVinculada = 'X' WHERE BMVID = 1"
        << QStringList{item(6722, "", bem4600 + "PRI - Previdência", "Para o Emitente: 11222333000181",
                            "Campo preenchido de forma inadequada.")};
    QTest::newRow("6722 among the tied assets") << 6722 << "04321" << junho
                                                << "UPDATE BensVinculados SET bmvOperacaoVinculada = 'S' WHERE BMVID = 1"
                                                << QStringList();
}

// The rules ask whether a fund of the company has return rows for the quadro. The company's PGBL
// and VGBL flags decide which funds are asked about.
void TestRegrasBensPlanos::rentabilidade_data()
{
    vek::test::colunasDoCadastro();
    const QDate junho = vek::test::Junho2010;
    const QString q49a = "Q49A - PGBL - Rentabilidade - Período de Diferimento";
    const QString vgbl = semRentabilidade(6729, q49a, "VGBL", "22333444000172");
    const QString pgbl = semRentabilidade(6729, q49a, "PGBL", "11222333000181");
    // Removes the returns that the PGBL fund has in the month, so that both funds lack them. The
    // closing semicolon lets a row append a second statement.
    const QString semRetornos = "DELETE FROM PGBLRENT;";
    QTest::newRow("6729 a fund without returns") << 6729 << "04321" << junho << "" << QStringList{vgbl};
    QTest::newRow("6729 both funds") << 6729 << "04321" << junho << semRetornos << QStringList{pgbl, vgbl};
    QTest::newRow("6729 an insurer of VGBL only")
        << 6729 << "04321" << junho << semRetornos + "UPDATE Entidades SET pdeOperPGBL = 0" << QStringList{vgbl};
    QTest::newRow("6729 an insurer of PGBL only")
        << 6729 << "04321" << junho << semRetornos + "UPDATE Entidades SET pdeOperVGBL = 0" << QStringList{pgbl};
    // With both flags at 0 no fund is asked about, so the two missing returns raise nothing.
    QTest::newRow("6729 an insurer of neither")
        << 6729 << "04321" << junho << semRetornos + "UPDATE Entidades SET pdeOperPGBL = 0, pdeOperVGBL = 0"
        << QStringList();
    // A separate company with one fund of type 9; %1 is its PGBL flag.
    const QString entidade = "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, pdeOperPGBL) VALUES "
                             "('14321', '2010-06-01', 'Previdência Exemplo', %1);"
                             "INSERT INTO CNPJFIE (ENTCODIGO, CNPJFUNDO, TPCODIGO) VALUES "
                             "('14321', '55666777000188', 9)";
    // A null flag is not the same as 0. Null lifts the restriction by type, so even the type 9
    // fund is reported, as VRGP, while 0 in the next row silences the rule.
    QTest::newRow("6729 a pension entity whose PGBL flag is null: every type")
        << 6729 << "14321" << junho << entidade.arg("NULL")
        << QStringList{semRentabilidade(6729, q49a, "VRGP", "55666777000188")};
    QTest::newRow("6729 a pension entity without PGBL") << 6729 << "14321" << junho << entidade.arg("0")
                                                        << QStringList();
    QTest::newRow("6730 the benefit quadro")
        << 6730 << "04321" << junho << ""
        << QStringList{semRentabilidade(6730, "Q49B - PGBL - Rentabilidade - Período de Benefício", "VGBL",
                                        "22333444000172")};
    QTest::newRow("6772 the funds' returns")
        << 6772 << "04321" << junho << ""
        << QStringList{semRentabilidade(6772, "Q49C - Patrimônio em Diferimento", "PGBL", "11222333000181")};
    // The month as it stands breaks 6773 for this fund. One return row with QuaID 341 is enough to
    // clear it, whichever of the two quadros it was filed under.
    QTest::newRow("6773 returns of the other quadro count")
        << 6773 << "04321" << junho
        << "INSERT INTO RentabilidadeFundos (entCodigo, mrfMesAno, FUNCGC, QuaID) VALUES "
           "('04321', '2010-06-01', '11222333000181', 341)"
        << QStringList();
}

// The fields a plan must have filled in depend on its type, its payment and its event. Rule 6792
// is exercised on plan 10 and on a new plan, rule 6793 on plan 11.
void TestRegrasBensPlanos::planos_data()
{
    vek::test::colunasDoCadastro();
    const QDate junho = vek::test::Junho2010;
    const QString aprovacao = plano(6792, "Data de Aprovação", "VGBL", Vgbl);
    // Plan 10 has a date stored, but the zero date, and that counts as not filled in. The same
    // plan gives nothing for May 2010 in the next row.
    QTest::newRow("6792 the zero date") << 6792 << "04321" << junho << "" << QStringList{aprovacao};
    QTest::newRow("6792 not before June 2010") << 6792 << "04321" << QDate(2010, 5, 1) << "" << QStringList();
    // Fills in the approval date, so that the rows which append their own change are not left with
    // the finding on the date.
    const QString completo = "UPDATE Planos SET plnDataAprovacao = '2009-01-15' WHERE plnCodigo = 10;";
    // Both the income type and plnPartRV are cleared, but one finding is expected: with this form
    // of payment the missing share is not asked for.
    QTest::newRow("6792 income to be paid without its type, and no second check")
        << 6792 << "04321" << junho << completo + "UPDATE Planos SET tprenid = NULL, plnPartRV = NULL WHERE plnCodigo = 10"
        << QStringList{plano(6792, "Tipo de Renda", "VGBL", Vgbl)};
    // With tppgid 1 the share becomes mandatory. The process number is cleared in the same step,
    // so the three findings end in an empty number.
    QTest::newRow("6792 a variable contribution plan without its shares")
        << 6792 << "04321" << junho
        << completo + "UPDATE Planos SET tppgid = 1, plnPartRV = NULL, plnNumProc = NULL, plnNomeFantasia = NULL "
                      "WHERE plnCodigo = 10"
        << QStringList{plano(6792, "Número do Processo", "VGBL", ""), plano(6792, "Nome Fantasia", "VGBL", ""),
                       plano(6792, "Percentual Mínimo em Renda e\\ou Participação em Renda Variável", "VGBL", "",
                             "Campos de preenchimento obrigatório")};
    QTest::newRow("6792 an entity of pension only") << 6792 << "04321" << junho
                                                    << "UPDATE Entidades SET pdeOperVida = 0" << QStringList();
    // The company has no flag set and its plan is of type 1, yet the plan is checked. The other
    // mandatory fields are filled in, and the sales date of 1899-12-30 is the zero date, so that
    // one field is reported.
    QTest::newRow("6792 an entity of neither: every type")
        << 6792 << "14321" << junho
        << "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('14321', '2010-06-01', 'Previdência');"
           "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, plnDataAprovacao, "
           "plnDataComercializacao, plnNomeFantasia, plnTipo, plnPrazoResgates, plnPrazoCarencia, tppgid, tpcid, "
           "tpdid, trgCodigo, plnTaxaJuros, pnlCarregamento) VALUES ('14321', 1, 1, '1', 1, '2009-01-01', "
           "'1899-12-30 00:00:00', 'Plano', 'D', 60, 24, 1, 1, 1, 1, 0.06, 0.02)"
        << QStringList{plano(6792, "Data de Comercialização", "Previdência Tradicional", "1")};

    const QString peculio = plano(6793, "Tipo de Pagamento do Pecúlio", "Previdência Tradicional", Pensao);
    const QString renda = plano(6793, "Tipo de Renda", "Previdência Tradicional", Pensao);
    // Gives plan 11 an income to be paid, of type %1. Types 0 and 10 count as not chosen and type
    // 5 as valid. The finding on the lump sum's payment stays in the three rows because nothing
    // here fills it in.
    const QString tipoRenda = "UPDATE Planos SET tppgid = 2, tprenid = '%1' WHERE plnCodigo = 11";
    QTest::newRow("6793 event 3 without its payment") << 6793 << "04321" << junho << "" << QStringList{peculio};
    QTest::newRow("6793 income type 0") << 6793 << "04321" << junho << tipoRenda.arg("0") << QStringList{renda, peculio};
    QTest::newRow("6793 income type 10") << 6793 << "04321" << junho << tipoRenda.arg("10") << QStringList{renda, peculio};
    QTest::newRow("6793 income type 5") << 6793 << "04321" << junho << tipoRenda.arg("5") << QStringList{peculio};
    // Plan 11 keeps its gap and just changes owner, which shows that the company's code is what
    // exempts it.
    QTest::newRow("6793 not for a local reinsurer")
        << 6793 << "31234" << junho << "UPDATE Planos SET entCodigo = '31234' WHERE plnCodigo = 11" << QStringList();
    // Under event 1 the type of coverage is what the rule requires. tppsid is cleared as well, and
    // its absence raises nothing.
    QTest::newRow("6793 events 1 and 2 need tpcbid")
        << 6793 << "04321" << junho << "UPDATE Planos SET tpevid = 1, tppsid = NULL, tpcbid = NULL WHERE plnCodigo = 11"
        << QStringList{plano(6793, "Tipo de Cobertura do Benefício", "Previdência Tradicional", Pensao)};
}

// Supplies a main without a graphical application, so the tests run with no display. The moc file
// has to be included after the class because the class, with its Q_OBJECT, is declared in this
// source file.
QTEST_GUILESS_MAIN(TestRegrasBensPlanos)
#include "tst_regrasbensplanos.moc"
