// The frame of the programmed rules (how a report becomes a record) and the
// records of a run as the validation window shows them.
#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "support/MesExemplo.h"
#include "support/TestDb.h"
#include "validation/ListasCampos.h"
#include "validation/ProcessaValidacao.h"
#include "validation/ProgRegras.h"
#include "validation/RegistrosValidacao.h"

#include <QtTest>

namespace {

int chamadas = 0;

// Reports once what the previous call left (nothing: Variaveis are emptied).
void Regra90101(TContextoRegra &r)
{
    ++chamadas;
    r.Variaveis.TextoOp2 = "segundo operando";
    r.Reporta();
    r.Variaveis.ValorOp1 = 1.5;
}
REGISTRA_REGRA_PROGRAMADA(90101, Regra90101);

// The example of docs/validation.md.
// Retained claims may not be negative, line by line.
void Regra5701(TContextoRegra &r)
{
    r.Variaveis.TextoOp1 = "Sinistros retidos";
    r.Variaveis.TextoOperador = "deveriam ser maiores ou iguais a";
    r.Variaveis.TextoOp2 = "zero";
    auto q = r.CriaConsultaRegra("SELECT M.RAMCODIGO, M.GRACODIGO, M.VDRVALOR FROM VALORESMOVRAMOS M "
                                 "WHERE M.ENTCODIGO = :ENTCODIGO AND M.MRFMESANO = " + MesAnterior(0, "S", MesAnoAtual) +
                                 " AND M.CMPID = 1781 AND M.VDRVALOR < 0");
    DefineParametro(*q, "ENTCODIGO", CodigoEmpresaAtual, vek::FieldType::String);
    q->exec();
    while (q->next()) {
        r.Variaveis.Pivot = q->value(0).toString() + "-" + q->value(1).toString();
        r.Variaveis.Detalhe = "(Para Ramo " + q->value(0).toString() + ")";
        r.Variaveis.ValorOp1 = q->value(2);
        r.Variaveis.ValorOp2 = 0;
        r.Reporta(); // files it by the rule's kind and REGWARNING
    }
}
REGISTRA_REGRA_PROGRAMADA(5701, Regra5701);

} // namespace

class TestRegrasProgramadas : public QObject {
    Q_OBJECT
private slots:
    void roteamento_data();
    void roteamento();
    void chamada();
    void exemploDaDocumentacao();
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
    ContextoRegras.IdRegraAtual = 90101;
    ContextoRegras.AvisoRegraAtual = "N";
    ExecutaRegraProgramada("REGRA90101", avisos, avisosCampos, erros, errosCampos);
    ExecutaRegraProgramada("regra90101", avisos, avisosCampos, erros, errosCampos);
    QCOMPARE(chamadas, 2);
    QCOMPARE(erros.Count(), 2);
    QVERIFY(erros[1].ValorOp1.isNull()); // not what the first call left
    // A rule id without a function does nothing.
    ExecutaRegraProgramada("Regra90102", avisos, avisosCampos, erros, errosCampos);
    ExecutaRegraProgramada("Regra090101", avisos, avisosCampos, erros, errosCampos);
    QCOMPARE(chamadas, 2);
    QCOMPARE(erros.Count() + errosCampos.Count() + avisos.Count() + avisosCampos.Count(), 2);
}

void TestRegrasProgramadas::exemploDaDocumentacao()
{
    vek::test::TestDb db;
    db.exec(vek::test::MesExemplo);
    db.exec("INSERT INTO REGRAS (REGID, REGTIPO, REGVALIDAPROG, REGWARNING, REGINICIOVIGENCIA, REGFIMVIGENCIA) "
            "VALUES (5701, 'V', 'S', 'N', '2008-01-01', '2100-01-01')");
    db.exec("INSERT INTO ValoresMovRamos VALUES ('01234', '2009-08-01', '31', '05', 1781, -20),"
            "('01234', '2009-07-01', '14', '01', 1781, -20), ('01234', '2009-08-01', '14', '01', 1781, 20)");
    TdmProcessaValidacao dm;
    dm.DefineConexao(&db.connection());
    TListaRegra erros, errosCampos;
    TListaRegraW avisos, avisosCampos;
    QStringList mensagens;
    QCOMPARE(dm.ExecutaValidacao("01234", "", QDate(2009, 8, 1), erros, errosCampos, avisos, avisosCampos,
                                 mensagens, 5701), 1);
    QCOMPARE(erros[0].Pivot.toString(), QString("31-05"));
    QCOMPARE(erros[0].DescricaoErro(), QString("Sinistros retidos deveriam ser maiores ou iguais a zero"));
    QCOMPARE(erros[0].TextoPivot, QString("(Para Ramo 31)"));
    QCOMPARE(erros[0].ValorOp1.toDouble(), -20.0);
}

void TestRegrasProgramadas::formataValor_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<int>("casas");
    QTest::addColumn<QString>("texto");
    QTest::newRow("floating, 2 places") << QVariant(1234.5) << 2 << "1.234,50";
    QTest::newRow("floating, 0 places") << QVariant(1234.56) << 0 << "1.235";
    QTest::newRow("negative") << QVariant(-1234567.125) << 3 << "-1.234.567,125";
    QTest::newRow("integer") << QVariant(qlonglong(1234567)) << 2 << "1234567";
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
