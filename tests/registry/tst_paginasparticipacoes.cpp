// The shareholders and participations page: the persons connected to the
// company (a cycle of holdings ends), the holdings kept when one person's is
// removed (a table of graphs), the content page a person's flags choose, the
// removal of a tree node (its subtree, its reverse holding, a node another
// path keeps, a failure that leaves everything), the trees' menus, and the
// page as a user drives it: the grid form of 2006 and the trees of 2009.

#include "app/Princ.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "frame/Caderno.h"
#include "registry/CadAcionistaParticipada.h"
#include "registry/DMCad.h"
#include "registry/DadosCadastrais.h"
#include "registry/EdicaoArvores.h"
#include "registry/IncluiPessoa.h"
#include "registry/ParticipacoesCadastro.h"
#include "support/Conteudo.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/PreviewRecorder.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using vek::test::controle;

using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

const QDate Maio2006(2006, 5, 1);
const QDate Junho2009(2009, 6, 1);

// The insurer 01234 (and 05678, with the same numbers) in both months: the
// company (0), two holdings (1, 3), a natural person (2), a company (4) and
// a foreign one without a number (5).
const char *const Empresas = R"(
    INSERT INTO ListaEntidades (entCodigo, ENTNOME) VALUES ('01234', 'Seguradora'), ('05678', 'Outra');
    INSERT INTO MesesReferencia VALUES ('2006-05-01'), ('2009-06-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entFinsLucrativos, pdeOperSeguros)
        SELECT L.entCodigo, M.mrfMesAno, 'SEGURADORA DE TESTES E DEMONSTRACOES GERAIS S.A.', 'C', -1
        FROM ListaEntidades L, MesesReferencia M;
    INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial, pesQtdTotalOrdinaria)
        SELECT L.entCodigo, M.mrfMesAno, P.* FROM ListaEntidades L, MesesReferencia M, (
            SELECT 0, 'J', '33000167000101', 'SEGURADORA', 1000 UNION ALL
            SELECT 1, 'J', '11444777000161', 'HOLDING ALFA', 500 UNION ALL
            SELECT 2, 'F', '11144477735', 'MARIA SOCIA', NULL UNION ALL
            SELECT 3, 'J', '33445566000186', 'HOLDING BETA', NULL UNION ALL
            SELECT 4, 'J', '55667788000186', 'GAMMA PARTICIPACOES', NULL UNION ALL
            SELECT 5, 'J', NULL, 'GLOBAL INVESTMENTS', NULL) AS P;
    INSERT INTO AtoSocietarioProcesso (ATSID, ENTCODIGO, ATOID, ATSNUMPROCESSO, ATSDATAPROCESSO)
        VALUES (1, '01234', 5, '15414.000321/2006-11', '2006-03-10');
)";

// The holdings of 05/2006 (grid form): ALFA and MARIA hold the company,
// BETA holds ALFA and MARIA holds BETA; the company holds GAMMA.
const char *const Grade = R"(
    INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid, prtQtdAcaoON)
        VALUES ('01234', '2006-05-01', 1, 0, 0, 600), ('01234', '2006-05-01', 2, 0, 0, 400),
               ('01234', '2006-05-01', 3, 1, 0, 100), ('01234', '2006-05-01', 2, 3, 0, 50),
               ('01234', '2006-05-01', 0, 4, 0, 30);
)";

// The shareholder tree of 06/2009: ALFA (node 1) and MARIA (2) under the
// company; BETA (3) under ALFA, GAMMA (4) under BETA; the company holding
// ALFA (5, the reverse of node 1) under ALFA; GLOBAL (6) under MARIA and
// also under BETA. The participation tree holds GAMMA under the company.
const char *const Arvore = R"(
    INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid, unoid)
        SELECT L.entCodigo, '2009-06-01', P.* FROM ListaEntidades L, (
            SELECT 1, 0, 3, 1 UNION ALL SELECT 2, 0, 3, 2 UNION ALL SELECT 3, 1, 3, 3 UNION ALL SELECT 4, 3, 3, 4
            UNION ALL SELECT 0, 1, 3, 5 UNION ALL SELECT 5, 2, 3, 6 UNION ALL SELECT 0, 4, 4, 1) AS P;
    INSERT INTO RelacionamentoAcionista (entCodigo, mrfMesAno, rloid, tpoid, unoid, unoidfilha)
        SELECT L.entCodigo, '2009-06-01', P.* FROM ListaEntidades L, (
            SELECT 1, 3, 0, 1 UNION ALL SELECT 2, 3, 0, 2 UNION ALL SELECT 3, 3, 1, 3 UNION ALL SELECT 4, 3, 3, 4
            UNION ALL SELECT 5, 3, 1, 5 UNION ALL SELECT 6, 3, 2, 6 UNION ALL SELECT 7, 3, 3, 6
            UNION ALL SELECT 1, 4, 0, 1) AS P;
)";

QString Texto(const QStringList &l)
{
    QStringList s = l;
    s.sort();
    return s.join(' ');
}

} // namespace

class TestPaginasParticipacoes : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void pessoasLigadas();
    void remocaoPelaGrade_data();
    void remocaoPelaGrade();
    void paginaDaPessoa_data();
    void paginaDaPessoa();
    void exclusaoDeNo();
    void exclusaoQueFalhaNaoApagaNada();
    void menusDasArvores_data();
    void menusDasArvores();

    void gradeDe2006();
    void quantidadeLargaMostradaInteira();
    void marcasNaPagina();
    void arvoresDe2009();

private:
    vek::test::TestDb &base(const char *linhas);
    TfrmDadosCadastrais *abre(QDate mes, const char *linhas, int entrada);
    QString valor(const QString &sql) { return con().scalar(sql).toString(); }
    vek::sql::Connection &con() { return fx ? fx->db().connection() : db->connection(); }
    std::unique_ptr<vek::test::TestDb> db;
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestPaginasParticipacoes::cleanup()
{
    fx.reset();
    db.reset();
}

vek::test::TestDb &TestPaginasParticipacoes::base(const char *linhas)
{
    db = std::make_unique<vek::test::TestDb>();
    db->exec(Empresas);
    db->exec(linhas);
    return *db;
}

TfrmDadosCadastrais *TestPaginasParticipacoes::abre(QDate mes, const char *linhas, int entrada)
{
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [linhas](vek::test::TestDb &d) {
            d.exec(Empresas);
            d.exec(linhas);
        },
        "01234", mes);
    fx->principal().ItemMenu("Entidades1")->trigger();
    auto *frm = fx->principal().findChild<TfrmDadosCadastrais *>("frmDadosCadastrais");
    frm->SelecionaEntrada(entrada);
    return frm;
}

// --- the rules alone ---------------------------------------------------------------------------

void TestPaginasParticipacoes::pessoasLigadas()
{
    vek::sql::Connection &c = base(Grade).connection();
    // MARIA holds BETA, which holds ALFA, which holds the company: reached
    // twice, listed once; a holding back to the company ends the walk.
    c.execute("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid) "
              "VALUES ('01234', '2006-05-01', 0, 1, 0), ('01234', '2006-05-01', 1, 3, 0)");
    QStringList acima;
    ColetaPessoasLigadas(c, "01234", Maio2006, 0, false, acima);
    QCOMPARE(Texto(acima), QString("0 1 2 3"));
    QCOMPARE(acima.first(), QString("0"));
    QStringList abaixo;
    ColetaPessoasLigadas(c, "01234", Maio2006, 0, true, abaixo);
    QCOMPARE(Texto(abaixo), QString("0 1 3 4"));
    // Another month has none.
    QStringList nada;
    ColetaPessoasLigadas(c, "01234", Junho2009, 0, false, nada);
    QCOMPARE(nada, QStringList{"0"});

    qint64 participada = 0, acionista = 0;
    SeparaLigacao(TextoLigacao(12, 7), participada, acionista);
    QCOMPARE(participada, qint64(12));
    QCOMPARE(acionista, qint64(7));
}

void TestPaginasParticipacoes::remocaoPelaGrade_data()
{
    QTest::addColumn<QString>("linhas");     // holdings as shareholder>held
    QTest::addColumn<qint64>("excluida");
    QTest::addColumn<bool>("pergunta");
    QTest::addColumn<QString>("ficam");
    // ALFA, above whom BETA and (through BETA) MARIA hang: they go, but
    // MARIA's holding of the company is reached without ALFA and stays.
    QTest::newRow("shareholder with two above") << "1>0 2>0 3>1 2>3 0>4" << qint64(1) << true << "0>4 2>0";
    // BETA hangs only on ALFA; MARIA stays by her own holding.
    QTest::newRow("shareholder above a shareholder") << "1>0 2>0 3>1 2>3 0>4" << qint64(3) << true << "0>4 1>0 2>0";
    QTest::newRow("a leaf") << "1>0 2>0 3>1" << qint64(3) << false << "1>0 2>0";
    QTest::newRow("the only holding") << "1>0" << qint64(1) << false << "";
    QTest::newRow("a participation") << "1>0 0>4 4>5" << qint64(4) << true << "1>0";
    // A cycle between ALFA and BETA is walked once.
    QTest::newRow("cycle") << "1>0 3>1 1>3 2>0" << qint64(2) << false << "1>0 1>3 3>1";
}

void TestPaginasParticipacoes::remocaoPelaGrade()
{
    QFETCH(QString, linhas);
    QFETCH(qint64, excluida);
    QFETCH(bool, pergunta);
    QFETCH(QString, ficam);
    vek::sql::Connection &c = base("").connection();
    for (const QString &l : linhas.split(' ', Qt::SkipEmptyParts)) {
        const QStringList p = l.split('>');
        for (const char *e : {"01234", "05678"})
            IncluiParticipacaoGrade(c, e, Maio2006, p[0].toLongLong(), p[1].toLongLong());
    }
    const TRemocaoParticipacao r = PreparaRemocaoParticipacao(c, "01234", Maio2006, excluida);
    QCOMPARE(r.Pergunta(), pergunta);
    ExcluiParticipacoesForaDe(c, "01234", Maio2006, r.Mantidas);
    auto restantes = [&](const char *e) {
        return c.scalar(QString("SELECT IFNULL(group_concat(par, ' '), '') FROM (SELECT pesIDAcionista || '>' || "
                                "pesIDParticipada AS par FROM ParticipacoesAcionarias WHERE entCodigo = '%1' "
                                "ORDER BY par)")
                            .arg(e))
            .toString();
    };
    QCOMPARE(restantes("01234"), ficam);
    QCOMPARE(restantes("05678").split(' ').size(), linhas.split(' ').size());
}

void TestPaginasParticipacoes::paginaDaPessoa_data()
{
    namespace P = PaginasParticipacao;
    QTest::addColumn<bool>("participacoes");
    QTest::addColumn<bool>("pulverizado");
    QTest::addColumn<bool>("naoAplicavel");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("pagina");
    const QDate julho(2006, 7, 1), agosto(2006, 8, 1);
    QTest::newRow("shareholders, grid") << false << false << false << julho << P::Grade;
    QTest::newRow("shareholders, tree") << false << false << false << agosto << P::OrgAcionista;
    QTest::newRow("participations, tree") << true << false << false << agosto << P::OrgParticipada;
    QTest::newRow("dispersed first") << false << true << true << agosto << P::AcionistasPulverizado;
    QTest::newRow("shareholders n/a") << false << false << true << julho << P::AcionistasNA;
    QTest::newRow("participations dispersed") << true << true << false << julho << P::ParticipadasPulverizado;
    QTest::newRow("no participation") << true << false << true << agosto << P::ParticipadasNA;
}

void TestPaginasParticipacoes::paginaDaPessoa()
{
    QFETCH(bool, participacoes);
    QFETCH(bool, pulverizado);
    QFETCH(bool, naoAplicavel);
    QFETCH(QDate, mes);
    QFETCH(QString, pagina);
    QCOMPARE(PaginaParticipacao(participacoes, pulverizado, naoAplicavel, mes), pagina);
}

namespace {
QString Nos(vek::sql::Connection &c, const char *empresa, int tipo)
{
    return vek::test::linhasDaArvore(c, "ParticipacoesAcionarias", "unoid", empresa, tipo, "unoid");
}
QString Arestas(vek::sql::Connection &c, const char *empresa, int tipo)
{
    return vek::test::linhasDaArvore(c, "RelacionamentoAcionista", "unoid || '>' || unoidfilha", empresa, tipo, "rloid");
}
} // namespace

void TestPaginasParticipacoes::exclusaoDeNo()
{
    vek::sql::Connection &c = base(Arvore).connection();
    // ALFA: its holding, BETA and GAMMA below it, the company's holding of
    // ALFA (its reverse) go; GLOBAL stays under MARIA, without its link from BETA.
    QCOMPARE(ExcluiNoParticipacao(c, {"01234", Junho2009, 3}, 1, 1, 0), 4);
    QCOMPARE(Nos(c, "01234", 3), QString("2 6"));
    QCOMPARE(Arestas(c, "01234", 3), QString("0>2 2>6"));
    // The other tree, the other company.
    QCOMPARE(Nos(c, "01234", 4), QString("1"));
    QCOMPARE(Nos(c, "05678", 3), QString("1 2 3 4 5 6"));
    QCOMPARE(Arestas(c, "05678", 3), QString("0>1 0>2 1>3 3>4 1>5 2>6 3>6"));
    // A leaf: its node and its link only.
    QCOMPARE(ExcluiNoParticipacao(c, {"01234", Junho2009, 3}, 6, 5, 2), 1);
    QCOMPARE(Arestas(c, "01234", 3), QString("0>2"));
}

void TestPaginasParticipacoes::exclusaoQueFalhaNaoApagaNada()
{
    vek::sql::Connection &c = base(Arvore).connection();
    c.execute("CREATE TRIGGER falha BEFORE DELETE ON ParticipacoesAcionarias WHEN OLD.unoid = 4 "
              "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    QVERIFY_THROWS_EXCEPTION(vek::Exception, ExcluiNoParticipacao(c, {"01234", Junho2009, 3}, 1, 1, 0));
    QCOMPARE(Nos(c, "01234", 3), QString("1 2 3 4 5 6"));
    QCOMPARE(Arestas(c, "01234", 3), QString("0>1 0>2 1>3 3>4 1>5 2>6 3>6"));
}

void TestPaginasParticipacoes::menusDasArvores_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<bool>("marcada");
    QTest::addColumn<bool>("fisica");
    QTest::addColumn<QString>("itens");
    QTest::newRow("root") << 0 << true << true << "100";
    QTest::newRow("legal person") << 3 << false << false << "111";
    QTest::newRow("natural person") << 3 << false << true << "011";
    QTest::newRow("marked") << 3 << true << false << "011";
}

void TestPaginasParticipacoes::menusDasArvores()
{
    QFETCH(int, indice);
    QFETCH(bool, marcada);
    QFETCH(bool, fisica);
    QFETCH(QString, itens);
    const TMenuArvore m = MenuArvoreParticipacao(indice, marcada, fisica);
    QCOMPARE(QString("%1%2%3").arg(int(m.Primeiro)).arg(int(m.Segundo)).arg(int(m.Terceiro)), itens);
}

// --- the page ----------------------------------------------------------------------------------

void TestPaginasParticipacoes::gradeDe2006()
{
    TfrmDadosCadastrais *frm = abre(Maio2006, Grade, 9);
    QCOMPARE(frm->PaginaMostrada(), PaginasCadastro::Acionistas);
    QCOMPARE(controle<TCaderno>(frm, "bokPreenchimento")->Mostrada(), PaginasParticipacao::Grade);
    QCOMPARE(controle<QLabel>(frm, "lblTipoParticipacao")->text(), QString("Acionistas"));
    QVERIFY(controle<vek::data::DBLookupComboBox>(frm, "cmbAcionistas")->isEnabled());
    // The connected persons that may have shareholders: no natural person.
    vek::data::DataSet *pessoas = frm->dm->sqlEmpresas;
    QStringList listadas;
    for (pessoas->first(); !pessoas->eof(); pessoas->next())
        listadas << pessoas->fieldByName("pesID").asString();
    QCOMPARE(Texto(listadas), QString("0 1 3"));
    QCOMPARE(controle<QLineEdit>(frm, "txtNomePessoa")->text(), QString("SEGURADORA"));

    // The company's shareholders; the first holding's shares against the company's total.
    vek::data::DataSet *grade = frm->dm->srcParticipacoes->dataSet();
    QCOMPARE(grade->recordCount(), 2);
    QVERIFY(grade->locate("pesIDAcionista", 1));
    QCOMPARE(controle<vek::data::DBEdit>(frm, "txtQtdAcoesON")->text(), QString("600"));
    QCOMPARE(controle<TKERVOFloatEdit>(frm, "txtPercAcoesON")->text(), QString("60,0000"));
    typeInto(controle<vek::data::DBEdit>(frm, "txtQtdAcoesON"), "1");
    typeInto(controle<vek::data::DBEdit>(frm, "txtTotalAcoesON"), "3");
    QCOMPARE(controle<TKERVOFloatEdit>(frm, "txtPercAcoesON")->text(), QString("33,3333"));
    // "1.000" typed passes through "1.", no number yet: no percentage then, and no box.
    typeInto(controle<vek::data::DBEdit>(frm, "txtTotalAcoesON"), "1.");
    QCOMPARE(controle<TKERVOFloatEdit>(frm, "txtPercAcoesON")->text(), QString());
    QTest::keyClicks(controle<vek::data::DBEdit>(frm, "txtTotalAcoesON"), "000");
    QCOMPARE(controle<TKERVOFloatEdit>(frm, "txtPercAcoesON")->text(), QString("0,1000"));
    typeInto(controle<vek::data::DBEdit>(frm, "txtTotalAcoesON"), "3");
    // Stored when the page is left.
    frm->SelecionaEntrada(1);
    QCOMPARE(valor("SELECT '' || prtQtdAcaoON FROM ParticipacoesAcionarias WHERE entCodigo = '01234' AND pesIDAcionista = 1 "
                   "AND pesIDParticipada = 0"),
             QString("1.0"));
    QCOMPARE(valor("SELECT '' || pesQtdTotalOrdinaria FROM Pessoas WHERE entCodigo = '01234' AND mrfMesAno = '2006-05-01' "
                   "AND pesID = 0"),
             QString("3.0"));

    // A process named on the holding.
    frm->SelecionaEntrada(9);
    QVERIFY(grade->locate("pesIDAcionista", 1));
    emit controle<vek::data::DBLookupComboBox>(frm, "dbProcesso")->activated(0);
    QCOMPARE(valor("SELECT atsid FROM ParticipacoesAcionarias WHERE entCodigo = '01234' AND pesIDAcionista = 1 "
                   "AND pesIDParticipada = 0"),
             QString("1"));

    // A new shareholder through the picker, with empty quantities.
    {
        DialogScript script;
        script.dialog("frmIncluiPessoa", [](QDialog *d) {
            auto *p = static_cast<TfrmIncluiPessoa *>(d);
            QVERIFY(p->srcPessoas->dataSet()->locate("pesID", 5));
            p->btnIncluir->click();
        });
        controle<QPushButton>(frm, "btnIncluiAcionista")->click();
        QVERIFY(script.finished());
    }
    QCOMPARE(valor("SELECT tpoid || '/' || IFNULL(prtQtdAcaoON, '-') FROM ParticipacoesAcionarias "
                   "WHERE entCodigo = '01234' AND pesIDAcionista = 5 AND pesIDParticipada = 0"),
             QString("0/-"));
    QCOMPARE(grade->recordCount(), 3);

    // Removing ALFA takes BETA, which hangs on it only, after the question;
    // MARIA keeps her own holding of the company.
    QVERIFY(grade->locate("pesIDAcionista", 1));
    {
        DialogScript script;
        script.message(MessageType::Confirmation, MsgRemocaoParticipacao, Answer::Yes);
        controle<QPushButton>(frm, "btnExcluiAcionista")->click();
        QVERIFY(script.finished());
    }
    QCOMPARE(valor("SELECT group_concat(p, ' ') FROM (SELECT pesIDAcionista || '>' || pesIDParticipada AS p FROM "
                   "ParticipacoesAcionarias WHERE entCodigo = '01234' ORDER BY p)"),
             QString("0>4 2>0 5>0"));
    QCOMPARE(grade->recordCount(), 2);
}

// A quantity stored wider than the 14 characters a share box asks for shows
// whole, and the page left untouched keeps it. What is typed is never cut to
// fit: a number longer than the box takes is refused whole as the page is
// left, naming the box's bound.
void TestPaginasParticipacoes::quantidadeLargaMostradaInteira()
{
    TfrmDadosCadastrais *frm = abre(Maio2006, Grade, 9);
    const QString sql = "SELECT '' || prtQtdAcaoON FROM ParticipacoesAcionarias WHERE entCodigo = '01234' "
                        "AND pesIDAcionista = 1 AND pesIDParticipada = 0";
    con().execute("UPDATE ParticipacoesAcionarias SET prtQtdAcaoON = 999999999999.99 WHERE entCodigo = '01234' "
                  "AND pesIDAcionista = 1 AND pesIDParticipada = 0");
    frm->SelecionaEntrada(1);
    frm->SelecionaEntrada(9);
    vek::data::DataSet *grade = frm->dm->srcParticipacoes->dataSet();
    QVERIFY(grade->locate("pesIDAcionista", 1));
    auto *quantidade = controle<vek::data::DBEdit>(frm, "txtQtdAcoesON");
    QCOMPARE(quantidade->text(), QString("1.000.000.000.000")); // shown without decimals
    frm->SelecionaEntrada(1);
    QCOMPARE(valor(sql), QString("999999999999.99"));

    frm->SelecionaEntrada(9);
    QVERIFY(grade->locate("pesIDAcionista", 1));
    typeInto(quantidade, QString(20, QChar('1')));
    QCOMPARE(quantidade->text(), QString(20, QChar('1')));
    DialogScript script;
    script.message(MessageType::Error, "O valor '11111111111111111111' excede o tamanho do campo: no máximo 14 "
                                       "caracteres.");
    frm->SelecionaEntrada(1);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor(sql), QString("999999999999.99"));
}

void TestPaginasParticipacoes::marcasNaPagina()
{
    TfrmDadosCadastrais *frm = abre(Maio2006, Grade, 9);
    // Shareholders exist: refused, nothing stored.
    {
        DialogScript script;
        script.message(MessageType::Error, "Não é possível definir \"Pulverizado\" enquanto existirem acionistas");
        controle<QCheckBox>(frm, "chkPulverizadoAcionistas")->click();
        QVERIFY(script.finished());
    }
    QVERIFY(!controle<QCheckBox>(frm, "chkPulverizadoAcionistas")->isChecked());
    QCOMPARE(valor("SELECT pesAcionistaPulverizada FROM Pessoas WHERE entCodigo = '01234' AND mrfMesAno = '2006-05-01' "
                   "AND pesID = 0"),
             QString("0"));

    // GAMMA has no participations: "Sem participação" is stored, the other
    // flag cleared, and its page shown.
    frm->SelecionaEntrada(10);
    QCOMPARE(controle<QLabel>(frm, "lblTipoParticipacao")->text(), QString("Participadas"));
    QVERIFY(!controle<QLabel>(frm, "lblProcesso")->isVisibleTo(frm));
    vek::test::chooseKey(controle<vek::data::DBLookupComboBox>(frm, "cmbAcionistas"), frm->dm->sqlEmpresas, "pesID", 4);
    QCOMPARE(controle<QLineEdit>(frm, "txtNomePessoa")->text(), QString("GAMMA PARTICIPACOES"));
    controle<QCheckBox>(frm, "chkPulverizadoParticipadas")->click();
    controle<QCheckBox>(frm, "chkNAParticipadas")->click();
    QVERIFY(!controle<QCheckBox>(frm, "chkPulverizadoParticipadas")->isChecked());
    QCOMPARE(controle<TCaderno>(frm, "bokPreenchimento")->Mostrada(), PaginasParticipacao::ParticipadasNA);
    QCOMPARE(valor("SELECT pesParticipPulverizada || '/' || pesParticipNaoPreenchida FROM Pessoas "
                   "WHERE entCodigo = '01234' AND mrfMesAno = '2006-05-01' AND pesID = 4"),
             QString("0/-1"));
    controle<QCheckBox>(frm, "chkNAParticipadas")->click();
    QCOMPARE(controle<TCaderno>(frm, "bokPreenchimento")->Mostrada(), PaginasParticipacao::Grade);
}

void TestPaginasParticipacoes::arvoresDe2009()
{
    TfrmDadosCadastrais *frm = abre(Junho2009, Arvore, 9);
    QCOMPARE(controle<TCaderno>(frm, "bokPreenchimento")->Mostrada(), PaginasParticipacao::OrgAcionista);
    QVERIFY(!controle<vek::data::DBLookupComboBox>(frm, "cmbAcionistas")->isEnabled());
    QTreeWidget *t = controle<QTreeWidget>(frm, "TRVAcionista");
    QStringList nos;
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        nos << (*it)->text(0);
    // Depth first; the root is the first 35 characters of the company's name;
    // GLOBAL hangs under MARIA and under BETA.
    QCOMPARE(nos, QStringList({"SEGURADORA DE TESTES E DEMONSTRACOE", "HOLDING ALFA", "HOLDING BETA",
                               "GAMMA PARTICIPACOES", "GLOBAL INVESTMENTS", "SEGURADORA", "MARIA SOCIA",
                               "GLOBAL INVESTMENTS"}));
    QCOMPARE(frm->PessoasDaArvore().size(), size_t(8));
    QCOMPARE(frm->PessoasDaArvore()[6], qint64(2));
    auto visiveis = [frm] {
        QString r;
        for (QAction *a : controle<QMenu>(frm, "PPMAcionista")->actions())
            r += a->isVisible() ? '1' : '0';
        return r;
    };
    QCOMPARE(visiveis(), QString("100"));
    t->setCurrentItem(t->topLevelItem(0)->child(1));   // MARIA, a natural person
    QCOMPARE(frm->NoSelecionado(), 6);
    QCOMPARE(visiveis(), QString("011"));
    t->setCurrentItem(t->topLevelItem(0)->child(0));   // ALFA
    QCOMPARE(visiveis(), QString("111"));

    // Adding under ALFA hands the holding window its node and person.
    {
        DialogScript script;
        script.dialog("frmCadAcionistaParticipada", [](QDialog *d) {
            auto *w = static_cast<TfrmCadAcionistaParticipada *>(d);
            QCOMPARE(w->Modo, QString("inserir"));
            QCOMPARE(w->UnidadePai, qint64(1));
            QCOMPARE(w->PessoaBase, qint64(1));
            w->btnCancelar->click();
        });
        controle<QMenu>(frm, "PPMAcionista")->actions().at(0)->trigger();
        QVERIFY(script.finished());
    }
    QCOMPARE(frm->NoSelecionado(), 0);

    // Removing ALFA: asked, then the subtree and its reverse holding go and
    // the tree is read again.
    t->setCurrentItem(t->topLevelItem(0)->child(0));
    {
        DialogScript script;
        script.message(MessageType::Confirmation, MsgExclusaoPessoaArvore("HOLDING ALFA"), Answer::Cancel);
        controle<QMenu>(frm, "PPMAcionista")->actions().at(2)->trigger();
        script.message(MessageType::Confirmation, MsgExclusaoPessoaArvore("HOLDING ALFA"), Answer::Ok);
        controle<QMenu>(frm, "PPMAcionista")->actions().at(2)->trigger();
        QVERIFY(script.finished());
        QCOMPARE(script.shown().last().caption, QString("Atenção"));
    }
    QCOMPARE(t->topLevelItem(0)->childCount(), 1);
    QCOMPARE(valor("SELECT COUNT(*) FROM ParticipacoesAcionarias WHERE entCodigo = '01234' AND tpoid = 3"), QString("2"));

    // Printed under the page's title.
    {
        vek::test::PreviewRecorder recorder;
        controle<QPushButton>(frm, "bbtnImprimeOrgAcion")->click();
        QCOMPARE(recorder.documents.size(), 1);
        const QStringList textos = recorder.documents.first().texts();
        QVERIFY(textos.contains("MARIA SOCIA"));
        QVERIFY(textos.contains(controle<QLabel>(frm, "pnlNomePagina")->text()));
    }

    // The participation tree; a marked "Pulverizado" leaves only edit and delete on a node.
    frm->SelecionaEntrada(10);
    QCOMPARE(controle<TCaderno>(frm, "bokPreenchimento")->Mostrada(), PaginasParticipacao::OrgParticipada);
    QTreeWidget *participadas = controle<QTreeWidget>(frm, "TRVParticipada");
    QCOMPARE(participadas->topLevelItem(0)->child(0)->text(0), QString("GAMMA PARTICIPACOES"));
    con().execute("UPDATE Pessoas SET pesParticipPulverizada = -1 WHERE entCodigo = '01234' AND pesID = 0");
    frm->SelecionaEntrada(9);
    frm->SelecionaEntrada(10);
    QCOMPARE(controle<TCaderno>(frm, "bokPreenchimento")->Mostrada(), PaginasParticipacao::ParticipadasPulverizado);
    participadas->setCurrentItem(participadas->topLevelItem(0)->child(0));
    QVERIFY(!controle<QMenu>(frm, "PPMParticipada")->actions().at(0)->isVisible());
}

QTEST_MAIN(TestPaginasParticipacoes)
#include "tst_paginasparticipacoes.moc"
