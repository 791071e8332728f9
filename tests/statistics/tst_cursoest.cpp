// The course of the programmed statistics rules: the leading checks and
// their variants per rule, the recording that keeps what a check does not
// set, the check families and the plan checks. The lines come from the
// file generator, with the fields a case needs replaced.
#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "statistics/GeradorEst.h"
#include "statistics/ProgRegrasEstatisticos.h"
#include "support/AchadosEst.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using vek::test::achadosEst;
using vek::test::seqEst;

// The letter in the code is needed: the leading checks write it as 0a234 to show that check 5
// compares with case, which an all-digit code could not show.
const QString Empresa = QStringLiteral("0A234");
// The expected values hang on this month: check 6 expects 200912, check 18 expects day 31, and the
// second year window runs from 1979 to 2039, thirty years either side of 2009. Changing it means
// changing those texts too.
const QDate Mes(2009, 12, 1);
const QString P = QStringLiteral("Movimento Mensal de Benefícios");

using Campos = QList<QPair<const char *, QByteArray>>;

// A valid line of the table, numbered so, with the named fields replaced.
QByteArray linha(int quadro, int numero, const Campos &campos = {})
{
    // The line number goes to the generator twice, as its second argument and to Linha, so a line
    // written at its own position passes the sequence check unless a case replaces that field.
    est::TGeradorEst g({.Quadro = quadro, .Empresa = Empresa, .Mes = Mes}, std::uint64_t(numero));
    QByteArray l = g.Linha(numero);
    // Replacements are applied in order, so when a field is named twice the later value stays. The
    // families cases rely on this to override one field of a base list.
    for (const auto &[nome, valor] : campos)
        l = g.Substitui(l, nome, valor);
    return l;
}

// Every text of a finding: "number kind|left|right|operator|found>expected".
QStringList textos()
{
    QStringList r;
    // The texts go through one arg call with many arguments, which fills all the places in a
    // single pass, so a percent sign inside a finding's text is not taken for a place. The letter
    // after the check number is c for a justifiable finding and e for the others. Linha and Chave
    // are left out, and a test that cares about them compares them itself.
    for (const est::TErroEst &e : *est::ListaErrosEst)
        r << QStringLiteral("%1%2|%3|%4|%5|%6>%7")
                 .arg(e.Critica, e.Justificavel ? QStringLiteral("c") : QStringLiteral("e"), e.TextoEsq, e.TextoDir,
                      e.Operador, e.ValorEsq, e.ValorDir);
    return r;
}

// Table 302's families and its plan existence, in the order that rule runs them.
class TRegraFamilias final : public est::TRegraEst {
public:
    TRegraFamilias() : TRegraEst(est::ParametrosProgramaEst(5825)) {}

protected:
    void ChecagensFormato() override
    {
        static constexpr int tipos[] = {1, 5, 11, 12, 13};
        const char *tituloTipo = " - Código do tipo de movimento (TPMOID) inválido";
        // The movement type decides what the later checks ask, so a bad one ends the line here.
        // 00A1 gives check 9 alone and 0002 gives check 10 alone, with nothing after them even if
        // other fields are wrong.
        if (!ChecaCodigoInteiro({"9"}, "TPMOID", "  - Código do tipo de movimento (TPMOID) inválido")
            || !ChecaCodigoLista({"10"}, "TPMOID", tituloTipo, "Tipos Movimentos", tipos, "1,5,11,12 ou 13"))
            return;
        // Read only after both type checks have passed, so the value is one of the listed codes.
        const int tipo = Inteiro("TPMOID");
        // One check number with two titles: the first is for a field that is no number, the second
        // for a number that is no CPF. 1234567890A gets the first. -1114447773 reads as a number
        // because of its sign, so it gets the second.
        ChecaCPF({"16"}, "EBICPFPART", "  - Número do CPF do Participante (EBICPFPART) inválido",
                 " - CPF do Participante (EBICPFPART) inválido");
        // The day is checked first and the whole date only if that passes, so a line gets one
        // finding at most. 20091230 stops at the day, reported as 30 against 31. 2009123A has no
        // day to compare, goes through the first check unreported and is caught by the second.
        if (ChecaDiaReferencia({"18"}, " - Dia do mês referência (MRFMESANO) inválido"))
            ChecaData({"18"}, "MRFMESANO", " - Data do mês referência (MRFMESANO) inválida");
        const char *ocorrencia = " - Data de ocorrência do Evento (EBIDATAOCORR) inválida";
        // The chain stops at the first failure, so check 19 is recorded once per line. 20091301 is
        // no date. 18500101 falls outside the window of mode 1, 1901 to 2099, and would also fail
        // mode 2 if it were asked. 20450101 passes mode 1 and fails mode 2, 1979 to 2039. The true
        // in the check marks its findings as justifiable.
        if (ChecaData({"19", true}, "EBIDATAOCORR", " - Data de Ocorrência do Evento (EBIDATAOCORR) inválida", tipo)
            && ChecaAnoData({"19", true}, "EBIDATAOCORR", ocorrencia, 1, tipo))
            ChecaAnoData({"19", true}, "EBIDATAOCORR", ocorrencia, 2, tipo);
        const char *beneficio = " - Valor monetário do Benefício (EBIVALORBEN) inválido";
        // Type 1 is the notice, which carries a benefit, so any well-formed amount will do. The
        // other types must hold zero, and that is asked only once the amount is known to be
        // readable, so a malformed one is not reported twice.
        if (ChecaValor({"21"}, "EBIVALORBEN", beneficio) && tipo != 1)
            ChecaValorSemTipo({"21"}, "EBIVALORBEN", beneficio, tipo);
        ChecaPlanoExiste({"51", true}, 302);
    }
};

// Keeps the plan codes of the lines without a pending error and, after the
// last line, reports the company's plans the file lacks.
class TRegraPlanos final : public est::TRegraEst {
public:
    TRegraPlanos() : TRegraEst(est::ParametrosProgramaEst(5826)) {}
    // Starts at -1, a size no list can have, so that the 0 the test expects also proves that
    // ChecaTotais ran.
    qsizetype PlanosAoFim = -1;

protected:
    void ChecagensFormato() override
    {
        // A plan code on a failed line does not count as present in the file, so that plan is
        // reported as missing unless a good line also names it.
        if (!LinhaComErro)
            GuardaPlanoEst();
    }
    void ChecaTotais() override
    {
        // The order by code fixes the order of the findings, plan 1 before plan 12, which the test
        // compares as a list. The company filter keeps plan 77 of company 09999 out of them.
        vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT plnCodigo AS PLNCODIGO FROM Planos "
                                                       "WHERE entCodigo = :empresa ORDER BY plnCodigo"));
        q.bind(QStringLiteral("empresa"), EmpresaEst);
        ChecaPlanosAusentes({"23", true}, q, 303);
        // Read after the comparison, because the test expects the list of kept plans to be empty
        // by then and nothing of this file to remain for a next run.
        PlanosAoFim = ListaPlanosEst.size();
    }
};

// Sets a key and a field id on its first line only.
class TRegraMembros final : public est::TRegraEst {
public:
    TRegraMembros() : TRegraEst(est::ParametrosProgramaEst(5997)) {}

protected:
    void ChecagensFormato() override
    {
        if (Leitor.NumeroLinhaEst() == 1)
            RegistraChecagem({"25", true}, {.TextoEsq = QStringLiteral("Estatísticas de Contribuições - teste"),
                                            .TextoDir = QStringLiteral("-"),
                                            .Operador = QStringLiteral("-"),
                                            .ValorEsq = QStringLiteral("1"),
                                            .ValorDir = QStringLiteral("2"),
                                            .Chave = QStringLiteral("0000000000000000001"),
                                            .CmpID = 3416});
    }
};

} // namespace

// Each case writes a file, runs a rule over it and reads what the rule left in the global
// ListaErrosEst. The rules take connection, company and month from globals too, so init must set
// them before a rule runs.
class TstCursoEst : public QObject {
    Q_OBJECT
    std::unique_ptr<vek::test::TestDb> db;
    QTemporaryDir dir;

    QString escreve(int quadro, const QByteArrayList &linhas) { return vek::test::escreveArquivoEst(dir, quadro, linhas); }
    void roda(int regId, const QByteArrayList &linhas)
    {
        // The base class is run without overrides, so only the leading checks speak. The table
        // comes from the rule's own parameters, and the file must be written before Executa reads
        // it.
        est::TRegraEst regra(est::ParametrosProgramaEst(regId));
        escreve(regra.Parametros().Tabela, linhas);
        regra.Executa();
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<vek::test::TestDb>();
        // Plans 1 and 12 belong to the test's company. Plan 77 belongs to another, so that a
        // lookup by code alone would wrongly find it.
        db->exec(QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo) VALUES ('0A234', 1), ('0A234', 12),"
                                "  ('09999', 77);"));
    }
    void cleanupTestCase() { db.reset(); }

    void init()
    {
        ConexaoBase = &db->connection();
        EmpresaEst = Empresa;
        MesAnoEst = Mes;
        ModoProcessamentoEst = 1;
        // QtTest calls init before every data row, so each one starts with an empty list and
        // compares only its own findings.
        est::ListaErrosEst = std::make_unique<est::TListaErrosEst>();
    }
    void cleanup()
    {
        est::ListaErrosEst.reset();
        ListaQuadrosEst.clear();
        // The connection belongs to db, which cleanupTestCase destroys after the last case, so the
        // global must not keep pointing at it.
        ConexaoBase = nullptr;
    }

    void leadingChecks_data()
    {
        QTest::addColumn<int>("regra");
        QTest::addColumn<QByteArrayList>("linhas");
        QTest::addColumn<QStringList>("esperados");

        QTest::newRow("empty line in the middle counts")
            << 5825 << QByteArrayList{linha(302, 1), "", linha(302, 3)} << QStringList{"1@(Linha 2):0>242"};
        QByteArrayList sete;
        // Holds six lines only. Each of the two rows below appends its own seventh.
        for (int i = 1; i <= 6; ++i)
            sete << linha(302, i);
        QTest::newRow("000007 passes on line 7") << 5825 << (QByteArrayList(sete) << linha(302, 7)) << QStringList{};
        // The found side is the field as written, zeros included, while the expected side is the
        // plain line count.
        QTest::newRow("000008 on line 7") << 5825 << (QByteArrayList(sete) << linha(302, 7, {{"EBISEQ", seqEst(8)}}))
                                          << QStringList{"4@(Linha 7):000008>7"};
        QTest::newRow("sequence with a letter: no check 4")
            << 5825 << QByteArrayList{linha(302, 1, {{"EBISEQ", "00000A"}})} << QStringList{"3@(Linha 1):00000A>-"};
        QTest::newRow("entity code differing only in case")
            << 5825 << QByteArrayList{linha(302, 1, {{"ENTCODIGO", "0a234"}})} << QStringList{"5@(Linha 1):0a234>0A234"};
        QTest::newRow("month 13: no check 6")
            << 5825 << QByteArrayList{linha(302, 1, {{"MRFMESANO", "20091331"}})} << QStringList{};
        // Check 6 compares year and month only, so the first of December passes here. The last day
        // of the month is asked by check 18, in the families.
        QTest::newRow("any day of the month") << 5825 << QByteArrayList{linha(302, 1, {{"MRFMESANO", "20091201"}})}
                                              << QStringList{};
        QTest::newRow("another month") << 5825 << QByteArrayList{linha(302, 1, {{"MRFMESANO", "20091130"}})}
                                       << QStringList{"6@(Linha 1):20091130>200912"};
        // Checks 7 and 8 exclude each other: 30A is no number and gives 7, while 301 in the next
        // row is a number but the wrong table and gives 8.
        QTest::newRow("QUAID with a letter: no check 8")
            << 5825 << QByteArrayList{linha(302, 1, {{"QUAID", "30A"}})} << QStringList{"7@(Linha 1):30A>302"};
        QTest::newRow("QUAID 301 in table 302")
            << 5825 << QByteArrayList{linha(302, 1, {{"QUAID", "301"}})} << QStringList{"8@(Linha 1):301>302"};
        // A wrong sequence, company, month or table does not stop the checks after it. Only a
        // wrong length can end the line, and only in some rules.
        QTest::newRow("four failures in check order")
            << 5825
            << QByteArrayList{linha(302, 1, {{"EBISEQ", seqEst(9)}, {"ENTCODIGO", "09999"}, {"MRFMESANO", "20081231"},
                                              {"QUAID", "301"}})}
            << QStringList{"4@(Linha 1):000009>1", "5@(Linha 1):09999>0A234", "6@(Linha 1):20081231>200912",
                           "8@(Linha 1):301>302"};
        QTest::newRow("a long line ends its pass in 302")
            << 5825 << QByteArrayList{linha(302, 1, {{"EBISEQ", seqEst(5)}}) + " "} << QStringList{"2@(Linha 1):243>242"};
        QTest::newRow("a long line goes on in 306")
            << 5996 << QByteArrayList{linha(306, 1, {{"PBCSEQ", seqEst(5)}}) + " "}
            << QStringList{"2@(Linha 1):154>153", "4@(Linha 1):000005>1"};
        // Fifteen characters hold the sequence (6), the company (5) and the first four of the
        // date, 2009. That is no full date, so check 6 says nothing, and QUAID is read as empty,
        // which check 7 reports.
        QTest::newRow("a short line's fields are cut in 306")
            << 5996 << QByteArrayList{linha(306, 1).left(15)} << QStringList{"2@(Linha 1):15>153", "7@(Linha 1):>306"};
    }
    void leadingChecks()
    {
        QFETCH(int, regra);
        QFETCH(QByteArrayList, linhas);
        QFETCH(QStringList, esperados);
        roda(regra, linhas);
        QCOMPARE(achadosEst(), esperados);
        for (const est::TErroEst &e : *est::ListaErrosEst)
            QVERIFY(!e.Justificavel);
    }

    // What each programmed rule does with a line of the wrong length, and
    // the titles of its checks 4 and 7.
    void variantsByRule_data()
    {
        QTest::addColumn<int>("regra");
        QTest::addColumn<bool>("encerra");
        QTest::addColumn<QString>("titulo4");
        QTest::addColumn<QString>("titulo7");
        const QString fora = QStringLiteral(" fora da sequencia");
        const QString um = QStringLiteral(" - Código do quadro (QUAID) inválido");
        const QString dois = QStringLiteral("  - Código do quadro (QUAID) inválido");
        // Builds the exact titles of checks 4 and 7. The rules differ in one or two spaces before
        // the dash and in the accent of the word for sequence, which only 5997 writes. The
        // comparison is literal, so these differences must stay.
        auto row = [&](int regra, bool encerra, const char *prefixo, const char *seq, const QString &f, const QString &q) {
            const QString p = QString::fromUtf8(prefixo);
            QTest::addRow("%d", regra) << regra << encerra << p + QStringLiteral(" - Campo ") + QLatin1String(seq) + f
                                       << p + q;
        };
        row(5825, true, "Movimento Mensal de Benefícios", "EBISEQ", fora, dois);
        row(5826, true, "Benefícios a Regularizar", "EBRSEQ", fora, dois);
        row(5996, false, "Benefícios Concedidos", "PBCSEQ", fora, um);
        row(5997, true, "Estatísticas de Contribuições", "ESCSEQ", QStringLiteral(" fora da sequência"), dois);
        row(6568, false, "Prêmios", "ESPSEQ", fora, um);
        row(6571, false, "Prêmios", "ESPSEQ", fora, um);
        row(6569, false, "Sinistros a Liquidar", "ESLSEQ", fora, um);
        row(5971, false, "Sinistros a Liquidar", "ESLSEQ", fora, um);
        row(6572, false, "Sinistros a Liquidar", "ESLSEQ", fora, um);
        row(6570, false, "Sinistros Retidos", "ESRSEQ", fora, um);
        row(5970, false, "Sinistros Retidos", "ESRSEQ", fora, um);
        row(6573, false, "Sinistros Retidos", "ESRSEQ", fora, um);
    }
    void variantsByRule()
    {
        QFETCH(int, regra);
        QFETCH(bool, encerra);
        QFETCH(QString, titulo4);
        QFETCH(QString, titulo7);
        const int quadro = est::ParametrosProgramaEst(regra).Tabela;
        const est::TLayoutEst &layout = *est::LayoutEst(quadro);
        // The sequence is the first field of each layout used here, so its name is taken from the
        // layout and one test serves every table.
        const char *campoSeq = layout.Campos[0].Nome;
        roda(regra, {linha(quadro, 1, {{"QUAID", "3A3"}}) + "0",
                     linha(quadro, 2, {{campoSeq, seqEst(3)}, {"QUAID", "3A3"}})});
        const QString tamanho = QString::number(layout.Tamanho);
        QStringList esperados{QStringLiteral("2@(Linha 1):%1>%2").arg(layout.Tamanho + 1).arg(tamanho)};
        if (!encerra)
            esperados << QStringLiteral("7@(Linha 1):3A3>%1").arg(quadro);
        esperados << QStringLiteral("4@(Linha 2):000003>2") << QStringLiteral("7@(Linha 2):3A3>%1").arg(quadro);
        QCOMPARE(achadosEst(), esperados);
        const qsizetype n = est::ListaErrosEst->Count();
        QCOMPARE((*est::ListaErrosEst)[n - 2].TextoEsq, titulo4);
        QCOMPARE((*est::ListaErrosEst)[n - 1].TextoEsq, titulo7);
        QCOMPARE((*est::ListaErrosEst)[0].RegID, regra);
        QCOMPARE((*est::ListaErrosEst)[0].QuaID, quadro);
    }

    // A check leaves the key and the field id of the last one; the shape of
    // the quadro rules empties them on a format error.
    void membersNotSetAreKept()
    {
        escreve(307, {linha(307, 1), linha(307, 2, {{"ESCSEQ", seqEst(5)}})});
        TRegraMembros regra;
        regra.Executa();
        QCOMPARE(achadosEst(), QStringList({"25@(Linha 1):1>2", "4@(Linha 2):000005>2"}));
        const est::TErroEst &quatro = (*est::ListaErrosEst)[1];
        QCOMPARE(quatro.Chave, QStringLiteral("0000000000000000001"));
        QCOMPARE(quatro.CmpID, 3416);
        QVERIFY(!quatro.Justificavel);
        QCOMPARE(quatro.TextoDir, QStringLiteral("Que é a sequência esperada"));
    }

    void families_data()
    {
        QTest::addColumn<Campos>("campos");
        QTest::addColumn<QStringList>("esperados");
        const QString igual = QStringLiteral("deveria ser igual a");
        auto t = [&](const char *numero, const QString &esq, const char *dir, const QString &op, const char *valores) {
            return QStringLiteral("%1|%2|%3|%4|%5").arg(QLatin1String(numero), esq, QString::fromUtf8(dir), op,
                                                        QString::fromUtf8(valores));
        };
        // A notice with a benefit, on a plan of the company.
        const Campos aviso{{"TPMOID", "0001"}, {"TPVAID", "0001"}, {"PLNCODIGO", "000001"},
                           {"EBIVALORBEN", "0000000100,00"}};
        // Works on a copy of the base line's fields and appends the changes, which win because
        // linha applies them last.
        auto com = [&](const Campos &mais) { return Campos(aviso) << mais; };
        QTest::newRow("valid") << aviso << QStringList{};
        QTest::newRow("integer code")
            << com({{"TPMOID", "00A1"}})
            << QStringList{t("9e", P + "  - Código do tipo de movimento (TPMOID) inválido", "Um número válido", igual,
                             "00A1>Numérico")};
        QTest::newRow("code in a list")
            << com({{"TPMOID", "0002"}})
            << QStringList{t("10e", P + " - Código do tipo de movimento (TPMOID) inválido",
                             "Valores da tabela Tipos Movimentos", igual, "0002>Valores (1,5,11,12 ou 13)")};
        QTest::newRow("money")
            << com({{"EBIVALORBEN", "0000000100.00"}})
            << QStringList{t("21e", P + " - Valor monetário do Benefício (EBIVALORBEN) inválido", "Caracter inválido",
                             igual, "0000000100.00>Numérico")};
        QTest::newRow("money the movement type does not carry")
            << com({{"TPMOID", "0005"}, {"TPVAID", "0000"}})
            << QStringList{t("21e", P + " - Valor monetário do Benefício (EBIVALORBEN) inválido",
                             "Sem informação para o tipo de movimento Cancelamento", igual,
                             "0000000100,00>0000000000000")};
        // The amount is compared as a number, so a negative sign and a different count of digits
        // do not matter.
        QTest::newRow("any zero is zero") << com({{"TPMOID", "0005"}, {"EBIVALORBEN", "-000000000,00"}})
                                          << QStringList{};
        QTest::newRow("CPF not a number")
            << com({{"EBICPFPART", "1234567890A"}})
            << QStringList{t("16e", P + "  - Número do CPF do Participante (EBICPFPART) inválido", "Um número válido",
                             igual, "1234567890A>Numérico")};
        QTest::newRow("CPF check digits")
            << com({{"EBICPFPART", "11144477736"}})
            << QStringList{t("16e", P + " - CPF do Participante (EBICPFPART) inválido", "Número válido para o CPF",
                             igual, "11144477736>CPF Válido")};
        QTest::newRow("CPF with a sign is no CPF")
            << com({{"EBICPFPART", "-1114447773"}})
            << QStringList{t("16e", P + " - CPF do Participante (EBICPFPART) inválido", "Número válido para o CPF",
                             igual, "-1114447773>CPF Válido")};
        QTest::newRow("reference day")
            << com({{"MRFMESANO", "20091230"}})
            << QStringList{t("18e", P + " - Dia do mês referência (MRFMESANO) inválido",
                             "Último dia do mês referência", igual, "30>31")};
        QTest::newRow("reference date")
            << com({{"MRFMESANO", "2009123A"}})
            << QStringList{t("18e", P + " - Data do mês referência (MRFMESANO) inválida", "Preenchimento obrigatório",
                             igual, "2009123A>Data válida")};
        QTest::newRow("date required by the movement type")
            << com({{"EBIDATAOCORR", "20091301"}})
            << QStringList{t("19c", P + " - Data de Ocorrência do Evento (EBIDATAOCORR) inválida",
                             "Preenchimento obrigatório para o tipo de movimento Aviso", igual,
                             "20091301>Data válida")};
        const QString ocorrencia = P + " - Data de ocorrência do Evento (EBIDATAOCORR) inválida";
        const char *intervalo = "Intervalo das datas válidas para o tipo de movimento Aviso";
        QTest::newRow("year window of mode 1")
            << com({{"EBIDATAOCORR", "18500101"}})
            << QStringList{t("19c", ocorrencia, intervalo, QStringLiteral("deveria estar entre o"),
                             "18500101>Ano de 1901 e 2099")};
        QTest::newRow("year window of mode 2")
            << com({{"EBIDATAOCORR", "20450101"}})
            << QStringList{t("19c", ocorrencia, intervalo, QStringLiteral("deveria estar entre o"),
                             "20450101>Ano de 1979 e 2039")};
        QTest::newRow("plan of no one")
            << com({{"PLNCODIGO", "000099"}})
            << QStringList{t("51c", QStringLiteral("Campo PLNCODIGO do arquivo EST302"),
                             "Algum dos PLNCODIGOS existente para o Cadastro de Planos", igual, "000099>Código Válido")};
        QTest::newRow("plan of another company")
            << com({{"PLNCODIGO", "000077"}})
            << QStringList{t("51c", QStringLiteral("Campo PLNCODIGO do arquivo EST302"),
                             "Algum dos PLNCODIGOS existente para o Cadastro de Planos", igual, "000077>Código Válido")};
        // +00012 is read as 12, which is a plan of the company, so the sign alone is no finding.
        QTest::newRow("plan with a sign is looked up as a number") << com({{"PLNCODIGO", "+00012"}}) << QStringList{};
        // A code that is no integer is never put to the database.
        QTest::newRow("plan with a quote") << com({{"PLNCODIGO", "1'OR'1"}}) << QStringList{};
        QTest::newRow("plan with a quote and a comment") << com({{"PLNCODIGO", "0'--  "}}) << QStringList{};
        QTest::newRow("plan with a letter") << com({{"PLNCODIGO", "00000A"}}) << QStringList{};
    }
    void families()
    {
        QFETCH(Campos, campos);
        QFETCH(QStringList, esperados);
        escreve(302, {linha(302, 1, campos)});
        TRegraFamilias regra;
        regra.Executa();
        // The texts do not include the line, so it is compared apart, below.
        QCOMPARE(textos(), esperados);
        for (const est::TErroEst &e : *est::ListaErrosEst)
            QCOMPARE(e.Linha, QStringLiteral("(Linha 1)"));
    }

    // The company's plans the file lacks: every one of them when no line
    // was kept.
    void plansMissingFromTheFile_data()
    {
        QTest::addColumn<QByteArrayList>("linhas");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("empty file") << QByteArrayList{} << QStringList{"23@:1>Um dos códigos do arquivo",
                                                                        "23@:12>Um dos códigos do arquivo"};
        QTest::newRow("plan 12 in the file")
            << QByteArrayList{linha(303, 1, {{"PLNCODIGO", "000012"}})} << QStringList{"23@:1>Um dos códigos do arquivo"};
        QTest::newRow("a line with an error is not kept")
            << QByteArrayList{linha(303, 1, {{"PLNCODIGO", "000012"}, {"QUAID", "302"}})}
            << QStringList{"8@(Linha 1):302>303", "23@:1>Um dos códigos do arquivo", "23@:12>Um dos códigos do arquivo"};
        QTest::newRow("six digits as text")
            << QByteArrayList{linha(303, 1, {{"PLNCODIGO", "12    "}}), linha(303, 2, {{"PLNCODIGO", "000001"}})}
            << QStringList{"23@:12>Um dos códigos do arquivo"};
    }
    void plansMissingFromTheFile()
    {
        QFETCH(QByteArrayList, linhas);
        QFETCH(QStringList, esperados);
        escreve(303, linhas);
        TRegraPlanos regra;
        regra.Executa();
        QCOMPARE(achadosEst(), esperados);
        QCOMPARE(regra.PlanosAoFim, 0);
        // The last finding is taken to be a missing plan, so every row must leave at least one of
        // the company's plans out of its file. A row with both plans present would have no such
        // finding to look at here.
        const est::TErroEst &ausente = *(est::ListaErrosEst->end() - 1);
        QCOMPARE(ausente.TextoEsq, QStringLiteral("Algum dos PLNCODIGOS existente para o Cadastro de Planos"));
        QCOMPARE(ausente.TextoDir, QStringLiteral("Campo PLNCODIGO do arquivo EST303"));
        QCOMPARE(ausente.Operador, QStringLiteral("deveria ser igual a"));
        QVERIFY(ausente.Justificavel);
    }
};

// No window is opened by these cases, so the test runs without a GUI application and needs no
// display.
QTEST_GUILESS_MAIN(TstCursoEst)
#include "tst_cursoest.moc"
