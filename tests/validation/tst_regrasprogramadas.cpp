// The frame of the programmed rules (how a report becomes a record), the
// records of a run as the validation window shows them, and the cases of the
// rules that have no family test of their own (the example quadro's).
#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "support/TestDb.h"
#include "validation/ListasCampos.h"
#include "validation/MesRegrasProgramadas.h"
#include "validation/ProcessaValidacao.h"
#include "validation/ProgRegras.h"
#include "validation/RegistrosValidacao.h"

#include <QtTest>

namespace {

int chamadas = 0;

// Reports once what the previous call left (nothing: Variaveis are emptied).
void Regra9101(TContextoRegra &r)
{
    ++chamadas;
    r.Variaveis.TextoOp2 = "segundo operando";
    r.Reporta();
    r.Variaveis.ValorOp1 = 1.5;
}
REGISTRA_REGRA_PROGRAMADA(9101, Regra9101);

} // namespace

class TestRegrasProgramadas : public QObject {
    Q_OBJECT
private slots:
    void roteamento_data();
    void roteamento();
    void chamada();
    void mesInteiro();
    void casos_data();
    void casos();
    void arredondaExibicao_data();
    void arredondaExibicao();
    void formataValor_data();
    void formataValor();
    void camposObrigInterface();
};

void TestRegrasProgramadas::roteamento_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("textoOp2");
    QTest::addColumn<QString>("lista");    // E, EC, A, AC
    QTest::addColumn<QString>("registro"); // kind, title, description as stored
    QTest::newRow("value error") << "V" << "N" << "zero" << "E" << "V||Prêmio deveria ser maior que zero";
    QTest::newRow("value rule without second text") << "V" << "N" << "" << "EC"
                                                    << "O|(Regra 5621)|Prêmio (Para Ramo 31) (Informação incorreta)";
    QTest::newRow("value warning") << "V" << "W" << "zero" << "A" << "V||Prêmio deveria ser maior que zero";
    QTest::newRow("value warning without second text") << "V" << "W" << "" << "AC"
                                                       << "C|(Regra 5621)|Prêmio (Para Ramo 31) (Informação incorreta)";
    QTest::newRow("conditional error") << "C" << "N" << "Informe o ramo" << "EC"
                                       << "O|Quadro 10|(Para Ramo 31) (Informe o ramo)";
    QTest::newRow("conditional without message") << "C" << "N" << "" << "EC"
                                                 << "O|Quadro 10|(Para Ramo 31) (Campo obrigatório não preenchido)";
    QTest::newRow("conditional warning") << "C" << "W" << "" << "AC"
                                         << "C|Quadro 10|(Para Ramo 31) (Campo obrigatório não preenchido)";
}

void TestRegrasProgramadas::roteamento()
{
    QFETCH(QString, tipo);
    QFETCH(QString, aviso);
    QFETCH(QString, textoOp2);
    QFETCH(QString, lista);
    QFETCH(QString, registro);
    TListaRegra erros, errosCampos;
    TListaRegraW avisos, avisosCampos;
    TContextoRegra c;
    c.TipoRegraAtual = tipo;
    c.Listas = {&erros, &errosCampos, &avisos, &avisosCampos};
    c.AdicionaErroRegra(5621, "31", "Prêmio", textoOp2, "(Para Ramo 31)", "deveria ser maior que", 10, 0, aviso,
                        "Quadro 10");
    const QMap<QString, int> tamanhos{{"E", erros.Count()}, {"EC", errosCampos.Count()}, {"A", avisos.Count()},
                                      {"AC", avisosCampos.Count()}};
    for (auto it = tamanhos.begin(); it != tamanhos.end(); ++it)
        QCOMPARE(it.value(), it.key() == lista ? 1 : 0);
    const TInfoRegra &r = lista == "E" ? erros[0] : lista == "EC" ? errosCampos[0] : lista == "A" ? avisos[0] : avisosCampos[0];
    QCOMPARE(QStringList({r.TipoRegistro, r.TituloCampo, r.DescricaoErro()}).join('|'), registro);
    QCOMPARE(r.Regra, 5621);
    QCOMPARE(r.Pivot.toString(), QString("31"));
    QVERIFY(r.CampoErro.isNull());
    if (lista == "A")
        QCOMPARE(avisos[0].Alerta, QString("W"));
    if (r.RegistroDeValor())
        QCOMPARE(r.TextoPivot, QString("(Para Ramo 31)"));
}

void TestRegrasProgramadas::chamada()
{
    TListaRegra erros, errosCampos;
    TListaRegraW avisos, avisosCampos;
    ContextoRegras.TipoRegraAtual = "V";
    ContextoRegras.IdRegraAtual = 9101;
    ContextoRegras.AvisoRegraAtual = "N";
    ExecutaRegraProgramada("REGRA9101", avisos, avisosCampos, erros, errosCampos);
    ExecutaRegraProgramada("regra9101", avisos, avisosCampos, erros, errosCampos);
    QCOMPARE(chamadas, 2);
    QCOMPARE(erros.Count(), 2);
    QVERIFY(erros[1].ValorOp1.isNull()); // not what the first call left
    // A rule id without a function does nothing.
    ExecutaRegraProgramada("Regra9102", avisos, avisosCampos, erros, errosCampos);
    ExecutaRegraProgramada("Regra09101", avisos, avisosCampos, erros, errosCampos);
    QCOMPARE(chamadas, 2);
    QCOMPARE(erros.Count() + errosCampos.Count() + avisos.Count() + avisosCampos.Count(), 2);
}

// Four decimals first, then two with halves away from zero: what the display
// shows, whatever the binary value just below a half.
void TestRegrasProgramadas::arredondaExibicao_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<double>("exibido");
    QTest::newRow("a half just below in binary") << 2.675 << 2.68;
    QTest::newRow("another") << 1.005 << 1.01;
    QTest::newRow("negative half, away from zero") << -2.675 << -2.68;
    QTest::newRow("exact half") << 0.125 << 0.13;
    QTest::newRow("four decimals first") << 0.00499999 << 0.01;
    QTest::newRow("below a half") << 0.0049 << 0.0;
    QTest::newRow("thousands") << 1234567.891 << 1234567.89;
}

void TestRegrasProgramadas::arredondaExibicao()
{
    QFETCH(double, valor);
    QFETCH(double, exibido);
    QCOMPARE(ArredondaExibicao(valor), exibido);
}

void TestRegrasProgramadas::mesInteiro()
{
    // The whole base over the month in which each programmed rule finds one
    // item: those items and nothing else, each in its list.
    QStringList achados;
    for (const QString &a : vek::test::achadosDoMes(0, QDate(2009, 2, 1), {}))
        achados << a.left(a.indexOf(']') + 1);
    // One item a line, in the order the run lists them: errors (E), errors of
    // a field (EC), warnings (A), warnings of a field (AC), each kind by rule.
    QCOMPARE(achados, QStringList({
        "E 5247 [31]",
        "E 5650 [11222333000181]",
        "E 5653 [Pensão por Morte]",
        "E 9093 [909301]",
        "EC 1151 [15414.000002/2006-22]",
        "EC 5628 [93]",
        "EC 5629 [18]",
        "EC 5630 [31]",
        "EC 7107 [ ]",
        "A 5618 [4030]",
        "A 5619 [4030]",
        "A 5627 [4059]",
        "AC 5621 [31]",
        "AC 5624 [14]",
        "AC 5632 [31]",
    }));
}

// A rule's cases over the month: the rule, the month, SQL that changes it, the
// findings as the window shows them.
void TestRegrasProgramadas::casos_data()
{
    vek::test::colunasDoMes();
    const QDate fevereiro(2009, 2, 1);
    QTest::newRow("9093 held below required") << 9093 << fevereiro << ""
        << QStringList{"E 9093 [909301] 140,00 | 150,00: Q93 - Reserva Constituída deveria ser maior ou igual a "
                       "Reserva Exigida"};
    QTest::newRow("9093 held as required") << 9093 << fevereiro
        << "UPDATE ValoresReservaEx SET vdrValor = 150 WHERE cmpID = 909301" << QStringList();
    QTest::newRow("9093 nothing held, nothing required") << 9093 << fevereiro << "DELETE FROM ValoresReservaEx"
                                                          << QStringList();
    QTest::newRow("9093 required without a reserve") << 9093 << fevereiro
        << "DELETE FROM ValoresReservaEx WHERE cmpID = 909301"
        << QStringList{"E 9093 [909301] 0,00 | 150,00: Q93 - Reserva Constituída deveria ser maior ou igual a "
                       "Reserva Exigida"};
    // The quadro's required field, checked by its table's rule of kind O.
    QTest::newRow("9094 required field left empty") << 9094 << fevereiro
        << "DELETE FROM ValoresReservaEx WHERE cmpID = 909302"
        << QStringList{"EC 9094 [93-909302] Reserva Exigida: Em Quadro 93 - Reserva de Exemplo/ "
                       "(Campo obrigatório não preenchido) | 909302"};
    QTest::newRow("9094 every field filled") << 9094 << fevereiro << "" << QStringList();
}

void TestRegrasProgramadas::casos()
{
    vek::test::comparaCasoDoMes();
}

void TestRegrasProgramadas::formataValor_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<int>("casas");
    QTest::addColumn<QString>("texto");
    QTest::newRow("floating, 2 places") << QVariant(1234.5) << 2 << "1.234,50";
    QTest::newRow("floating, 0 places") << QVariant(1234.56) << 0 << "1.235";
    QTest::newRow("negative") << QVariant(-1234567.125) << 3 << "-1.234.567,125";
    // A sum of whole values comes from the engine as an integer: it reads as any amount.
    QTest::newRow("integer") << QVariant(qlonglong(1234567)) << 2 << "1.234.567,00";
    QTest::newRow("integer zero") << QVariant(0) << 2 << "0,00";
    QTest::newRow("integer, 0 places") << QVariant(qlonglong(-7000)) << 0 << "-7.000";
    QTest::newRow("date") << QVariant(QDate(2009, 8, 1)) << 2 << "01/08/2009";
    QTest::newRow("text") << QVariant("0,00") << 2 << "0,00";
    QTest::newRow("null") << QVariant() << 2 << "";
    QTest::newRow("Boolean") << QVariant(true) << 2 << "";
}

void TestRegrasProgramadas::formataValor()
{
    QFETCH(QVariant, valor);
    QFETCH(int, casas);
    QFETCH(QString, texto);
    QCOMPARE(FormataValor(valor, casas), texto);
}

void TestRegrasProgramadas::camposObrigInterface()
{
    TListaCamposObrigInterface l;
    l.Adiciona("entNome", 139, "Nome da Empresa");
    l.Adiciona("ENTNOME", 139, "Outro título");
    QString titulo = "antes";
    QVERIFY(l.Obrigatorio("EntNome", "139", &titulo));
    QCOMPARE(titulo, QString("Nome da Empresa"));
    QVERIFY(!l.Obrigatorio("entCGC", "139", &titulo));
    QVERIFY(titulo.isEmpty());
}

QTEST_GUILESS_MAIN(TestRegrasProgramadas)
#include "tst_regrasprogramadas.moc"
