// The statistics validation run over a fixture rule base with test rules,
// the error and justification files, the error list window and its report.
#include "frame/Global.h"
#include "frame/QuadrosVigentes.h"
#include "platform/report/Layout.h"
#include "platform/report/Output.h"
#include "platform/system/ProgramDir.h"
#include "platform/text/Cp1252.h"
#include "frame/KERVOGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "statistics/ArquivosErrosEst.h"
#include "statistics/FuncoesEst.h"
#include "statistics/GeradorEst.h"
#include "statistics/ProcessaEstatisticos.h"
#include "statistics/ProgRegrasEstatisticos.h"
#include "statistics/RelValidacaoEst.h"
#include "statistics/ValidacaoEstatisticos.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/Referencia.h"
#include "support/RegraRamo66Est.h"
#include "support/Sandbox.h"
#include "support/TestDb.h"
#include "validation/Aguarde.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/Princ.h"

using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// The same company stands in the ERROS rows the tests insert and at the head of the expected file
// lines. Mes is the first day of the month, the form rule selection takes, while the criticisms
// carry the last day, 20100131.
const QString Empresa = QStringLiteral("05432");
const QDate Mes(2010, 1, 1);

// The rules that ran, in order.
QList<int> Executadas;

// Rule 9921 (table 270): a criticism 21 for a line of line of business 66.
class TRegra9921 : public vek::test::TRegraRamo66Est {
public:
    // The rule is noted when its object is built, so Executadas tells which rules the run created
    // and in what order, whether or not they read a line. Shipped rules that run beside the test
    // rules leave no trace in it.
    TRegra9921() : TRegraRamo66Est(parametros(9921, 270)) { Executadas << 9921; }

    // Shared by all four test rules. Any table but 270 gets the benefits prefix and EBISEQ; here
    // that is 302, so a test rule for a third table would need a case of its own.
    static est::TParametrosRegraEst parametros(int id, int tabela)
    {
        est::TParametrosRegraEst p;
        p.RegID = id;
        p.Tabela = tabela;
        p.Prefixo = tabela == 270 ? "Sinistros Retidos" : "Movimento Mensal de Benefícios";
        p.CampoSequencia = tabela == 270 ? "ESRSEQ" : "EBISEQ";
        return p;
    }
};

// What the progress display showed at each line 9922 read: the gauge and
// its maximum; and the line at which an event posted at its first line ran.
QList<QPair<int, int>> Andamento9922;
// Passo overwrites Linha9922 at each line and the posted event copies it. An event that had to
// wait for the end of the pass would therefore copy the number of the last line, which is what the
// progress test rules out.
int Linha9922 = 0;
int AtendidoNaLinha9922 = 0;

class TRegra9922 : public est::TRegraEst {
public:
    TRegra9922() : TRegraEst(TRegra9921::parametros(9922, 270)) { Executadas << 9922; }

protected:
    // Takes its notes before the inherited step, so the gauge is seen as it stood on arriving at
    // the line. One entry is added per line read.
    void Passo() override
    {
        Linha9922 = Leitor.NumeroLinhaEst();
        // A zero timer runs only when someone handles events. During the pass that can only be the
        // progress display, so the line copied into AtendidoNaLinha9922 shows how soon it let
        // events through.
        if (Linha9922 == 1)
            QTimer::singleShot(0, QCoreApplication::instance(), [] { AtendidoNaLinha9922 = Linha9922; });
        // The wait window exists only while a run shows it, and the tests check that the pointer
        // is null afterwards, hence the guard.
        if (frmAgValidacao)
            Andamento9922.append({frmAgValidacao->pgbValidacao->value(), frmAgValidacao->pgbValidacao->maximum()});
        TRegraEst::Passo();
    }
};

// Adds nothing to the inherited pass. It belongs to table 302 with an id below those of table 270,
// which lets a test tell table order from id order.
class TRegra9919 : public est::TRegraEst {
public:
    TRegra9919() : TRegraEst(TRegra9921::parametros(9919, 302)) { Executadas << 9919; }
};

// What rule 9923 fails with.
QString FalhaRegra9923;

// Fails in its constructor, before it is noted in Executadas, and reads FalhaRegra9923 at that
// moment: a test must set the text before starting the run.
class TRegra9923 : public est::TRegraEst {
public:
    TRegra9923() : TRegraEst(TRegra9921::parametros(9923, 270)) { throw EVekError(FalhaRegra9923); }
};

// Registration only ties an id to a class; a rule runs when the rule base also links it to a table
// in force. 9923 is registered here but has no row in regrasTeste, so only the test that inserts
// that row meets it.
REGISTRA_REGRA_EST(9921, TRegra9921);
REGISTRA_REGRA_EST(9922, TRegra9922);
REGISTRA_REGRA_EST(9919, TRegra9919);
REGISTRA_REGRA_EST(9923, TRegra9923);

// Rules 9921 and 9922 of table 270 and 9919 of 302 in force from 2009; 9925
// of kind "X" and 9926, out of force, never run. Table 270 is kept in force
// by a second market row.
void regrasTeste(vek::test::TestDb &db)
{
    // The end date is inclusive and compared with the first of the month: 9926, ending 2009-12-01,
    // is still selected for December 2009 and gone in January 2010. 9925 has good dates and a
    // table, so its kind alone keeps it out.
    db.exec(QStringLiteral(
        "INSERT INTO REGRAS (REGID, REGTIPO, REGINICIOVIGENCIA, REGFIMVIGENCIA) VALUES "
        "(9921, 'E', '2009-01-01', '2100-01-01'), (9922, 'E', '2009-01-01', '2100-01-01'), "
        "(9919, 'E', '2009-01-01', '2100-01-01'), (9925, 'X', '2009-01-01', '2100-01-01'), "
        "(9926, 'E', '2005-01-01', '2009-12-01');"
        "INSERT INTO QuadrosRegras (QUAID, REGID) VALUES (270, 9921), (270, 9922), (302, 9919), (270, 9925), "
        "(270, 9926);"
        "INSERT INTO QuadrosMercado (QUAID, MERCODIGO, quaInicioVigencia, quaFimVigencia) VALUES "
        "(270, 1, '2009-01-01', '2100-01-01');"));
}

// The claims retained rule of the month (6570) weighs the generated claims
// against the sample company's quadro 6 and the register of reinsurers: the
// runs that look at the test rules alone take it out of the rule base.
void semRegraRetidos(vek::test::TestDb &db)
{
    // Only the link to table 270 goes; the REGRAS row stays. Call it before the run, since the
    // selection reads the rule base then.
    db.exec(QStringLiteral("DELETE FROM QuadrosRegras WHERE QUAID = 270 AND REGID = 6570;"));
}

// Builds the bytes of a data file, lines numbered from 1 and each ended by CR LF. Lines listed in
// ramo66 get RAMCODIGO 0166 after any defect was applied: arquivoEst(270, 3, {2}) gives three
// lines of which only the second is caught by rule 9921. The month inside is January 2010 even
// where a test moves MesAnoEst; those runs stop before a test rule is built.
QByteArray arquivoEst(int quadro, int linhas, const QList<int> &ramo66 = {}, const QMap<int, est::DefeitoEst> &defeitos = {})
{
    est::TGeradorEst g({.Quadro = quadro, .Empresa = Empresa, .Mes = QDate(2010, 1, 31).addDays(0)}, 7);
    QByteArray r;
    for (int n = 1; n <= linhas; ++n) {
        QByteArray l = defeitos.contains(n) ? g.LinhaComDefeito(n, defeitos[n]) : g.Linha(n);
        if (ramo66.contains(n))
            l = g.Substitui(l, "RAMCODIGO", "0166");
        r += l + "\r\n";
    }
    return r;
}

// A file that cannot be opened gives "<ausente>" instead of nothing, so that a missing file never
// compares equal to an empty one and shows by name in the failure text.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// One complete criticism with every part of the key filled. Tests vary the table, the number,
// whether it may be justified and the left value; two calls with the same arguments give the same
// key.
est::TErroEst erro(int quaId, const QString &critica, bool justificavel, const QString &valorEsq = QStringLiteral("0166"))
{
    est::TErroEst e;
    e.EntCodigo = Empresa;
    e.MesAnoRef = QStringLiteral("20100131");
    e.RegID = 9921;
    e.QuaID = quaId;
    e.CmpID = 1771;
    e.Critica = critica;
    e.Operador = QStringLiteral("deveria ser diferente a");
    e.Linha = QStringLiteral("(Linha 2)");
    e.TextoEsq = QStringLiteral("Sinistros Retidos - Ramo(RAMCODIGO)inválido");
    e.TextoDir = QStringLiteral("Preenchimento inválido para este ramo");
    e.ValorEsq = valorEsq;
    e.ValorDir = QStringLiteral("(66)");
    e.Chave = QStringLiteral("2");
    e.Justificavel = justificavel;
    return e;
}

// Finds a control by object name at any depth below the window. A missing one ends the whole test
// program through qFatal, so callers may use the pointer without a check; renaming a control in
// the window breaks the tests here.
template <typename T>
T *filho(QWidget *w, const char *nome)
{
    T *c = w->findChild<T *>(QLatin1String(nome));
    if (!c)
        qFatal("no control %s", nome);
    return c;
}

} // namespace

// Each test runs between init and cleanup with its own database, program folder and data folder.
// The code under test works on globals such as ConexaoBase, EmpresaEst, MesAnoEst, ListaQuadrosEst
// and ListaErrosEst, so init sets them and cleanup lets go of what points into the fixtures. A
// usual test chooses data files, scripts the boxes it expects, runs ExecutaValidacaoEst and then
// looks at the files, the flags and the rules noted.
class TestValidacaoEst : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void selecaoDoMes_data();
    void selecaoDoMes();
    void tabelasEstatisticasNaoSaoDigitadas();
    void regrasDeTesteUmaVezPorTabelaNaOrdem();
    void semRegrasNoMes();
    void passagemLongaMostraAndamento();
    void arquivoSemRegraVigenteParaAntes();
    void falhaDeRegraEncerraExecucao_data();
    void falhaDeRegraEncerraExecucao();
    void semAchadosApagaArquivosAntigos_data();
    void semAchadosApagaArquivosAntigos();
    void modoMenuApagaOrigem2();

    void linhasDosArquivos();
    void gravaPorTabelaEApagaVazios();
    void falhaNaGravacaoGuardaArquivosAntigos_data();
    void falhaNaGravacaoGuardaArquivosAntigos();
    void trocaTudoOuNada_data();
    void trocaTudoOuNada();
    void justificativaVoltaPelaChaveExata();
    void falhaDeGravacaoRestauraJanela();

    void janelaSoComErrosDeFormatacao();
    void janelaJustificaCopiaEGrava();

    void relatorioPaginas();
    void relatorioPdf();

    void comandoOcultoNaAmostra();

private:
    // All four are made anew in init. cleanup frees the first three in a fixed order; dados lasts
    // until the next init replaces it or the test object ends.
    std::unique_ptr<vek::test::Sandbox> sandbox;
    std::unique_ptr<vek::test::TestDb> db;
    std::unique_ptr<TdmProcessaEstatisticos> modulo;
    std::unique_ptr<QTemporaryDir> dados;

    // The data file of a table chosen, as the files window does.
    void escolhe(int quadro, const QByteArray &conteudo)
    {
        // Writes EST270.txt, say, into the data folder, apart from the program folder whose file
        // lists the tests compare. ListaQuadrosEst must already be loaded: for a table not in it
        // the file is written but nothing is chosen.
        const QString caminho = dados->filePath(QStringLiteral("EST%1.txt").arg(quadro));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        for (TQuadrosEst &q : ListaQuadrosEst)
            if (q.QuaId == quadro)
                q.ArquivoDados = caminho;
    }
    int linhasErros()
    {
        // Counts every row, whatever its company, month or origin, so a deletion that reaches too
        // far shows up as well.
        return int(db->connection().scalar(QStringLiteral("SELECT COUNT(*) FROM ERROS")).toInt());
    }
};

// Gives each test the same start: January 2010, the sample database plus the test rules, no data
// file chosen and the mode of the files window.
void TestValidacaoEst::init()
{
    sandbox = std::make_unique<vek::test::Sandbox>(vek::test::Sandbox::Empty);
    db = std::make_unique<vek::test::TestDb>(vek::test::TestDb::WithSample);
    regrasTeste(*db);
    // A plain pointer into db, which does not own the connection. It must be cleared before db
    // goes, as cleanup does.
    ConexaoBase = &db->connection();
    dados = std::make_unique<QTemporaryDir>();
    modulo = std::make_unique<TdmProcessaEstatisticos>();
    EmpresaEst = Empresa;
    MesAnoEst = Mes;
    vek::test::FixaReferencia({.Empresa = Empresa, .MesAno = Mes});
    // Mode 1 is the run from the files window, which takes only the tables with a data file. Mode
    // 2 is the run from the menu, which calls the rules of all tables and deletes stored errors of
    // origin 2.
    ModoProcessamentoEst = 1;
    EnviarArquivosEst = false;
    TipoMercadoEst.clear();
    ListaQuadrosEst.clear();
    // Emptied just before and loaded afresh, so that no file chosen by an earlier test remains.
    // Tests rely on entry 0 being table 270.
    est::CarregaQuadrosEst();
    Executadas.clear();
}

// Runs after a failed test too, so it must cope with whatever state the test stopped in. What uses
// the connection goes before the connection, and the global pointer is cleared before the database
// it points into.
void TestValidacaoEst::cleanup()
{
    est::ListaErrosEst.reset();
    ListaQuadrosEst.clear();
    modulo.reset();
    ConexaoBase = nullptr;
    db.reset();
    sandbox.reset();
    // Objects given to deleteLater wait for an event loop, and none runs between two tests.
    // Sending the deferred deletes by hand frees them now rather than in the middle of the next
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each row names a table, a month and the exact ids expected, an empty list where no rule is in
// force. Pairs on both sides of a change of rule catch an error of one month at the boundary.
void TestValidacaoEst::selecaoDoMes_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<int>("quadro");
    QTest::addColumn<QList<int>>("regras");
    // The shipped rules hand over in time; 322-324 begin in 2010.
    QTest::newRow("270 10/2004") << QDate(2004, 10, 1) << 270 << QList<int>{5710};
    // Table 272 passes from 5712 to 5713 between December 2004 and January 2005: neither month may
    // get both rules or none.
    QTest::newRow("272 12/2004") << QDate(2004, 12, 1) << 272 << QList<int>{5712};
    QTest::newRow("272 01/2005") << QDate(2005, 1, 1) << 272 << QList<int>{5713};
    // 9926 is in force here because it began in 2005, while 9921 and 9922 begin only in 2009 and
    // stay out.
    QTest::newRow("270 01/2006") << QDate(2006, 1, 1) << 270 << QList<int>{5766, 9926};
    QTest::newRow("271 06/2009") << QDate(2009, 6, 1) << 271 << QList<int>{5971};
    QTest::newRow("271 12/2009") << QDate(2009, 12, 1) << 271 << QList<int>{5971};
    // The hand-over of table 271: 5971 still holds in December 2009 and 6569 takes over in January
    // 2010.
    QTest::newRow("271 01/2010") << QDate(2010, 1, 1) << 271 << QList<int>{6569};
    QTest::newRow("272 12/2009") << QDate(2009, 12, 1) << 272 << QList<int>{5768};
    QTest::newRow("302 09/2004") << QDate(2004, 9, 1) << 302 << QList<int>{};
    QTest::newRow("322 12/2009") << QDate(2009, 12, 1) << 322 << QList<int>{};
    QTest::newRow("322 01/2010") << QDate(2010, 1, 1) << 322 << QList<int>{6573};
    QTest::newRow("307 01/2010") << QDate(2010, 1, 1) << 307 << QList<int>{5997};
    // The test rules beside the shipped one: in REGID order, once although two
    // market rows keep 270 in force; kind "X" and 9926 (ended in 2009) left out.
    QTest::newRow("270 01/2010") << QDate(2010, 1, 1) << 270 << QList<int>{6570, 9921, 9922};
    // The month equals the last day of 9926, which still counts, so it follows 9922 here and is
    // absent from the January row.
    QTest::newRow("270 12/2009") << QDate(2009, 12, 1) << 270 << QList<int>{5970, 9921, 9922, 9926};
}

// Asks the selection directly, without running any rule. Comparing whole lists checks the order
// and the absence of duplicates along with the ids.
void TestValidacaoEst::selecaoDoMes()
{
    QFETCH(QDate, mes);
    QFETCH(int, quadro);
    QFETCH(QList<int>, regras);
    QList<int> achadas;
    for (const TRegraSelecionadaEst &r : SelecionaRegrasEst(db->connection(), mes, quadro))
        achadas << r.RegID;
    QCOMPARE(achadas, regras);
}

// Looks at the list that offers tables for data entry, for both markets, and expects none of the
// four statistical tables in it.
void TestValidacaoEst::tabelasEstatisticasNaoSaoDigitadas()
{
    // In force for both markets, yet no data-entry window is offered for them.
    for (const int mercado : {1, 2}) {
        QStringList quadros;
        CarregaQuadrosVigentesMercado(db->connection(), mercado, 3, Mes, false, quadros);
        // An empty list would pass the checks below without proving anything, so it must hold some
        // table first.
        QVERIFY(!quadros.isEmpty());
        for (const char *tabela : {"270", "272", "302", "322"})
            QVERIFY2(!quadros.contains(QLatin1String(tabela)), tabela);
    }
}

// Runs twice in the mode of the files window: first with files for 270 and 302, then for 302
// alone.
void TestValidacaoEst::regrasDeTesteUmaVezPorTabelaNaOrdem()
{
    // 302's rule has the lowest id, but tables go in quaID order.
    semRegraRetidos(*db);
    escolhe(270, arquivoEst(270, 3));
    escolhe(302, arquivoEst(302, 2));
    vek::test::DialogScript script;
    // The expected box and its answer are queued before the run, because the box opens inside
    // ExecutaValidacaoEst, which does not return until it is answered. The text given is only part
    // of the message.
    script.message(MessageType::Confirmation, QStringLiteral("Não há erros de validação. Deseja enviar"), Answer::No);
    modulo->ExecutaValidacaoEst();
    // 9921 and 9922 belong to 270 and come first; 9919 belongs to 302. Sorting by rule id alone
    // would have put 9919 in front.
    QCOMPARE(Executadas, (QList<int>{9921, 9922, 9919}));

    // Only the tables with a file are checked from the files window.
    Executadas.clear();
    // Entry 0 is table 270. Without its file its rules are not even built, so the second run notes
    // 9919 alone.
    ListaQuadrosEst[0].ArquivoDados.clear();
    script.message(MessageType::Confirmation, QStringLiteral("Não há erros de validação."), Answer::No);
    modulo->ExecutaValidacaoEst();
    QCOMPARE(Executadas, QList<int>{9919});
    // The list of errors and the wait window belong to one run; both must be gone once it ends
    // without criticisms.
    QVERIFY(!est::ListaErrosEst);
    QVERIFY(!frmAgValidacao);
    QVERIFY(script.finished());
}

// Checks from inside the rule what the user sees during a long pass, using the notes rule 9922
// takes at each line.
void TestValidacaoEst::passagemLongaMostraAndamento()
{
    // Rules over a long file: while the last one (9922) reads it, the display
    // paints (an event posted at its first line runs long before its last)
    // and the gauge climbs through the rule's step.
    semRegraRetidos(*db);
    // Three full progress intervals and ten lines more: the pass crosses several updates and ends
    // between two of them. The size follows LinhasAndamentoEst, so the test holds if that interval
    // changes.
    const int linhas = 3 * est::LinhasAndamentoEst + 10;
    escolhe(270, arquivoEst(270, linhas));
    Andamento9922.clear();
    AtendidoNaLinha9922 = 0;
    vek::test::DialogScript script;
    script.message(MessageType::Confirmation, QStringLiteral("Não há erros de validação."), Answer::No);
    modulo->ExecutaValidacaoEst();
    QVERIFY(script.finished());
    QCOMPARE(Andamento9922.size(), linhas);
    const int passo = TdmProcessaEstatisticos::EscalaPassoRegraEst;
    // 9922 is the last rule of the run, so its share of the gauge is the last step below the
    // maximum. At its first line the gauge must stand exactly at the start of that share.
    const int inicio = Andamento9922.first().second - passo;
    QCOMPARE(Andamento9922.first().first, inicio);
    QVERIFY2(AtendidoNaLinha9922 > 1 && AtendidoNaLinha9922 <= est::LinhasAndamentoEst + 1,
             qPrintable(QString::number(AtendidoNaLinha9922)));
    int anterior = inicio;
    // The gauge may stand still between updates but not go back, and it may not touch its maximum
    // while lines are still being read.
    for (const auto &[valor, maximo] : std::as_const(Andamento9922)) {
        QVERIFY(valor >= anterior && valor < maximo);
        anterior = valor;
    }
    // Rising is not enough: a gauge that moved by one would pass the loop. By the last line at
    // least three quarters of the step must be covered.
    QVERIFY2(anterior >= inicio + passo * 3 / 4, qPrintable(QString::number(anterior)));
    QVERIFY(!est::AndamentoPassagemEst);
}

// A month before any rule of table 270 begins gives an information box and a normal return, not an
// exception. No rule is built, no list is left and the files are not released for sending.
void TestValidacaoEst::semRegrasNoMes()
{
    MesAnoEst = QDate(2003, 1, 1);
    escolhe(270, arquivoEst(270, 1));
    vek::test::DialogScript script;
    script.message(MessageType::Information, QStringLiteral("Não existem regras para validação no mês"));
    modulo->ExecutaValidacaoEst();
    QVERIFY(Executadas.isEmpty());
    QVERIFY(!est::ListaErrosEst);
    QVERIFY(!EnviarArquivosEst);
}

// Table 270 has rules in December 2009, but 322 has none. The run must find this out before it
// starts, so that not even the rules of 270 are built; the message names the table that lacks a
// rule.
void TestValidacaoEst::arquivoSemRegraVigenteParaAntes()
{
    MesAnoEst = QDate(2009, 12, 1); // 322 has no rule before 2010
    escolhe(270, arquivoEst(270, 1));
    escolhe(322, arquivoEst(322, 1));
    try {
        modulo->ExecutaValidacaoEst();
        QFAIL("no error");
    } catch (const EVekError &e) {
        QCOMPARE(e.message(), QStringLiteral("Não existem regras vigentes para este quadro "
                                             "(Sinistros Retidos (Seguros de Pessoas))"));
    }
    QVERIFY(Executadas.isEmpty());
    QVERIFY(!est::ListaErrosEst);
    QVERIFY(!frmAgValidacao);
}

// An ordinary failure comes out wrapped in an introductory sentence. The message of the full list
// is expected unchanged, so the run has to tell it from the others by its text.
void TestValidacaoEst::falhaDeRegraEncerraExecucao_data()
{
    QTest::addColumn<QString>("falha");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("regra") << QStringLiteral("falha de teste")
                           << QStringLiteral("Ocorreu um erro no processamento com a seguinte mensagem: falha de teste");
    // The full error list keeps its own text.
    QTest::newRow("lista cheia") << est::TListaErrosEst::MensagemLimite << est::TListaErrosEst::MensagemLimite;
}

// 9923 is linked to 270 and follows 9921 and 9922 by id, so it fails in the middle of the run,
// with the rule of 302 still to come.
void TestValidacaoEst::falhaDeRegraEncerraExecucao()
{
    QFETCH(QString, falha);
    QFETCH(QString, mensagem);
    FalhaRegra9923 = falha;
    // Rule 6570 stays linked in this test. Whatever it finds does not matter, because the run ends
    // in the exception and its list is dropped.
    db->exec(QStringLiteral("INSERT INTO REGRAS (REGID, REGTIPO, REGINICIOVIGENCIA, REGFIMVIGENCIA) VALUES "
                            "(9923, 'E', '2009-01-01', '2100-01-01');"
                            "INSERT INTO QuadrosRegras (QUAID, REGID) VALUES (270, 9923);"));
    escolhe(270, arquivoEst(270, 2));
    escolhe(302, arquivoEst(302, 2));
    try {
        modulo->ExecutaValidacaoEst();
        QFAIL("no error");
    } catch (const EVekError &e) {
        QCOMPARE(e.message(), mensagem);
    }
    // The rules after it did not run; the run let go of its state.
    QCOMPARE(Executadas, (QList<int>{9921, 9922}));
    // An exception must leave the globals as a normal end does: no list, no current rule object
    // and no wait window.
    QVERIFY(!est::ListaErrosEst);
    QVERIFY(!est::ObjetoRegrasEst);
    QVERIFY(!frmAgValidacao);
}

void TestValidacaoEst::semAchadosApagaArquivosAntigos_data()
{
    QTest::addColumn<bool>("envia");
    QTest::newRow("sim") << true;
    QTest::newRow("não") << false;
}

// With nothing found, the error files of earlier runs are out of date and must go, whichever
// answer is given. The answer decides only whether the data files are released for sending.
void TestValidacaoEst::semAchadosApagaArquivosAntigos()
{
    QFETCH(bool, envia);
    // The names cover both kinds of file, a different letter case and tables 302 and 324, which
    // have no data file in this run. All of them must disappear, not only those of table 270.
    for (const char *nome : {"ERROS270.txt", "ERROSJUST270.txt", "erros302.TXT", "ERROS324.txt"})
        sandbox->writeFile(QLatin1String(nome), "x\r\n");
    semRegraRetidos(*db);
    escolhe(270, arquivoEst(270, 3));
    // Loaded again after the old files were written, because loading is what fills in
    // ArquivoJustificativas. Without it the check at the end that the field was emptied would
    // prove nothing.
    est::CarregaQuadrosEst();
    QVERIFY(!ListaQuadrosEst[0].ArquivoJustificativas.isEmpty());
    vek::test::DialogScript script;
    script.message(MessageType::Confirmation, QStringLiteral("Não há erros de validação. Deseja enviar o(s) arquivo(s) "
                                                             "estatísticos?"),
                   envia ? Answer::Yes : Answer::No);
    modulo->ExecutaValidacaoEst();
    QCOMPARE(EnviarArquivosEst, envia);
    // The program folder must be completely empty. The chosen data file does not count here, as it
    // lies in the data folder.
    QCOMPARE(QDir(sandbox->programDir()).entryList(QDir::Files), QStringList());
    QVERIFY(ListaQuadrosEst[0].ArquivoJustificativas.isEmpty());
}

// Only a run from the menu clears stored errors, and only those of origin 2 for the company and
// month being checked.
void TestValidacaoEst::modoMenuApagaOrigem2()
{
    // Row 2 is the one to be deleted for January 2010. Row 1 differs by origin, row 3 by month and
    // row 4 by company, so each condition of the deletion has a row that would reveal its absence.
    db->exec(QStringLiteral(
        "INSERT INTO ERROS (ENTCODIGO, MRFMESANO, ERRORIGEM, ERRSEQ) VALUES "
        "('05432', '2010-01-01', 1, 1), ('05432', '2010-01-01', 2, 2), ('05432', '2009-12-01', 2, 3), "
        "('09999', '2010-01-01', 2, 4);"));
    vek::test::DialogScript script;
    // From the files window: nothing deleted.
    script.message(MessageType::Confirmation, QStringLiteral("Não há erros de validação."), Answer::No);
    escolhe(302, arquivoEst(302, 1));
    modulo->ExecutaValidacaoEst();
    QCOMPARE(linhasErros(), 4);

    // From the menu, with no rule in force: deleted all the same.
    ModoProcessamentoEst = 2;
    MesAnoEst = QDate(2003, 1, 1);
    // A fifth row, for the month without rules. The count goes from 4 to 5 here and back to 4
    // after the run, which shows that the deletion does not depend on a rule being in force.
    db->exec(QStringLiteral("INSERT INTO ERROS (ENTCODIGO, MRFMESANO, ERRORIGEM, ERRSEQ) VALUES "
                            "('05432', '2003-01-01', 2, 5);"));
    script.message(MessageType::Information, QStringLiteral("Não existem regras para validação no mês"));
    modulo->ExecutaValidacaoEst();
    QCOMPARE(linhasErros(), 4);

    // From the menu in force: every table's rules are called, those without a
    // file end at once; nothing failed.
    MesAnoEst = Mes;
    Executadas.clear();
    // With no table listed at all, the rules of 270 and 302 are still called: the menu run does
    // not take its tables from the chosen files.
    ListaQuadrosEst.clear();
    // From the menu the user gets a plain notice instead of a question, and a run without
    // criticisms releases the files at once.
    script.message(MessageType::Information, QStringLiteral("Não há erros de validação."));
    modulo->ExecutaValidacaoEst();
    QCOMPARE(Executadas, (QList<int>{9921, 9922, 9919}));
    QVERIFY(EnviarArquivosEst);
    QCOMPARE(db->connection()
                 .scalar(QStringLiteral("SELECT GROUP_CONCAT(ERRSEQ) FROM (SELECT ERRSEQ FROM ERROS ORDER BY ERRSEQ)"))
                 .toString(),
             QStringLiteral("1,3,4"));
    QVERIFY(script.finished());
}

// Fixes both line formats byte by byte, since they are read back later and leave the program as
// files.
void TestValidacaoEst::linhasDosArquivos()
{
    // Characters that would break a line are replaced: the value becomes "01,6|x", the semicolon
    // turned into a comma and the CR LF pair into a single bar.
    est::TErroEst e = erro(270, QStringLiteral("21"), true, QStringLiteral("01;6\r\nx"));
    e.Justificativa = est::JustificativaGuardada(QStringLiteral("Ramo em extinção;\nver carta"));
    // Text goes out in code page 1252, one byte per accented letter, such as \xe7 for ç. The field
    // before the table number and the closing sentence exist only in this line, not in the
    // justification line.
    QCOMPARE(est::LinhaErroEst(e),
             QByteArray("05432;20100131;1;270;9921;21;1771;2;01,6|x;(66);Ramo em extin\xe7\xe3o,|ver carta;"
                        "Sinistros Retidos - Ramo(RAMCODIGO)inv\xe1lido deveria ser diferente a Preenchimento "
                        "inv\xe1lido para este ramo\r\n"));
    QCOMPARE(est::LinhaJustificativaEst(e),
             QByteArray("05432;20100131;270;9921;21;1771;2;01,6|x;(66);Ramo em extin\xe7\xe3o,|ver carta\r\n"));
    // The bar turns back into a line break, but the comma stays: a semicolon once replaced cannot
    // be recovered.
    QCOMPARE(est::JustificativaDigitada(e.Justificativa), QStringLiteral("Ramo em extinção,\nver carta"));
}

// Writes a list with criticisms of two tables mixed together and expects them sorted into one pair
// of files per table.
void TestValidacaoEst::gravaPorTabelaEApagaVazios()
{
    // The content is not read here. The entry only needs a data file to count as part of the run,
    // which is what allows old files of its table to be removed.
    escolhe(270, "x");
    escolhe(302, "x");
    // Old files of a table without criticisms this time go.
    sandbox->writeFile(QStringLiteral("ERROSJUST302.txt"), "velho\r\n");
    est::TListaErrosEst lista;
    est::TVariaveis v;
    // AdicionaErroEst takes its data from v and the date but gets no company, so the company is
    // put on the new last entry. Texts never set in v stay empty, which is why the expected lines
    // end in just the two joining spaces.
    auto adiciona = [&](const est::TErroEst &e) {
        v.RegID = e.RegID;
        v.QuaID = e.QuaID;
        v.CmpID = e.CmpID;
        v.Critica = e.Critica;
        v.Justificavel = e.Justificavel;
        v.ValorEsq = e.ValorEsq;
        v.Chave = e.Chave;
        lista.AdicionaErroEst(v, e.MesAnoRef);
        lista[lista.Count() - 1].EntCodigo = Empresa;
    };
    adiciona(erro(270, QStringLiteral("21"), true, QStringLiteral("A")));
    adiciona(erro(302, QStringLiteral("22"), true, QStringLiteral("B")));
    // Criticism 9 may not be justified and is expected in neither file of table 270.
    adiciona(erro(270, QStringLiteral("9"), false, QStringLiteral("C")));
    adiciona(erro(270, QStringLiteral("21"), true, QStringLiteral("D")));
    // Entry 3 is the one with value D. It is the only justified one, so ERROSJUST270.txt holds a
    // single line while ERROS270.txt holds two.
    lista[3].Justificativa = QStringLiteral("justa");
    est::GravaArquivosErrosEst(lista, est::CriticasDaExecucaoEst(lista));

    // 270's two criticisms in one file, its justified one in the other; 302
    // without justification keeps no justification file.
    QCOMPARE(le(sandbox->path("ERROS270.txt")),
             QByteArray("05432;20100131;1;270;9921;21;1771;2;A;;;  \r\n"
                        "05432;20100131;1;270;9921;21;1771;2;D;;justa;  \r\n"));
    QCOMPARE(le(sandbox->path("ERROSJUST270.txt")), QByteArray("05432;20100131;270;9921;21;1771;2;D;;justa\r\n"));
    QCOMPARE(le(sandbox->path("ERROS302.txt")), QByteArray("05432;20100131;1;302;9921;22;1771;2;B;;;  \r\n"));
    QVERIFY(!QFile::exists(sandbox->path("ERROSJUST302.txt")));
    // After writing, the entry of the table points to its new error file.
    QCOMPARE(ListaQuadrosEst[0].ArquivoJustificativas, sandbox->path("ERROS270.txt"));
}

void TestValidacaoEst::falhaNaGravacaoGuardaArquivosAntigos_data()
{
    QTest::addColumn<bool>("pastaNoCaminho"); // else the writing fails on 302's criticism
    QTest::newRow("a new file cannot be written") << false;
    QTest::newRow("an old file cannot be replaced") << true;
}

// Whatever stops the writing, the earlier files must stay byte for byte: a new 270 beside an old
// 302 would mix two runs.
void TestValidacaoEst::falhaNaGravacaoGuardaArquivosAntigos()
{
    // Tables 270 and 302 hold the pairs of an earlier run; this run fails
    // on the way, after 270's new pair was written.
    QFETCH(bool, pastaNoCaminho);
    escolhe(270, "x");
    escolhe(302, "x");
    const QMap<QString, QByteArray> antigos{{QStringLiteral("ERROS270.txt"), "erros 270\r\n"},
                                            {QStringLiteral("ERROSJUST270.txt"), "justificativas 270\r\n"},
                                            {QStringLiteral("ERROS302.txt"), "erros 302\r\n"}};
    for (auto a = antigos.cbegin(); a != antigos.cend(); ++a)
        sandbox->writeFile(a.key(), a.value());
    // A folder under the name of a justification file lets the new contents be written but blocks
    // the replacement, so the failure comes in the later phase.
    if (pastaNoCaminho)
        QVERIFY(QDir(sandbox->programDir()).mkdir(QStringLiteral("ERROSJUST302.txt")));
    est::TListaErrosEst lista;
    est::TVariaveis v;
    v.RegID = 9921;
    v.CmpID = 1771;
    v.Justificavel = true;
    for (const int tabela : {270, 302}) {
        v.QuaID = tabela;
        v.Critica = QStringLiteral("21");
        lista.AdicionaErroEst(v, QStringLiteral("20100131"));
        lista[lista.Count() - 1].EntCodigo = Empresa;
        lista[lista.Count() - 1].Justificativa = QStringLiteral("nova");
    }
    // The callback is called once per criticism written. The first call belongs to 270 and the
    // second to 302, so throwing at 2 stops the run when the first table is done. In the folder
    // case it only counts, and both calls are still expected.
    int escritas = 0;
    const auto avanca = [&] {
        if (++escritas == 2 && !pastaNoCaminho)
            throw EVekError(QStringLiteral("ERRO: não foi possível gravar o arquivo ERROS302.txt. Disco cheio."));
    };
    // Lists files only, so the blocking folder is not in it and the comparison after the failure
    // is about files alone.
    const QStringList antes = QDir(sandbox->programDir()).entryList(QDir::Files);
    QVERIFY_THROWS_EXCEPTION(EVekError, est::GravaArquivosErrosEst(lista, est::CriticasDaExecucaoEst(lista), avanca));
    QCOMPARE(escritas, 2);
    for (auto a = antigos.cbegin(); a != antigos.cend(); ++a)
        QCOMPARE(le(sandbox->path(a.key())), a.value());
    QCOMPARE(QDir(sandbox->programDir()).entryList(QDir::Files), antes); // no temporary file left

    // The cause gone, the same run replaces them all.
    QDir(sandbox->programDir()).rmdir(QStringLiteral("ERROSJUST302.txt"));
    // The same list is written again without the callback. The fields for key, left and right
    // value were never set, hence the run of semicolons before "nova".
    est::GravaArquivosErrosEst(lista, est::CriticasDaExecucaoEst(lista));
    QCOMPARE(le(sandbox->path("ERROSJUST270.txt")), QByteArray("05432;20100131;270;9921;21;1771;;;;nova\r\n"));
    QCOMPARE(le(sandbox->path("ERROSJUST302.txt")), QByteArray("05432;20100131;302;9921;21;1771;;;;nova\r\n"));
    QVERIFY(le(sandbox->path("ERROS302.txt")).startsWith("05432;20100131;1;302;9921;21;"));
    QCOMPARE(QDir(sandbox->programDir()).entryList({QStringLiteral("*.novo")}, QDir::Files), QStringList());
}

// The old files are moved aside under the suffix ".antigo" and the new ones renamed into place.
// The rows break this at different points: early, at the last new file, and while moving away
// files that get no successor.
void TestValidacaoEst::trocaTudoOuNada_data()
{
    // The rename that fails, named by where it goes.
    QTest::addColumn<QString>("falhaPara");
    QTest::newRow("a new file put in place") << QStringLiteral("ERROS271.txt");
    QTest::newRow("the last new file put in place") << QStringLiteral("ERROS270.txt");
    QTest::newRow("an emptied justification file") << QStringLiteral("ERROSJUST271.txt.antigo");
    QTest::newRow("a stale pair") << QStringLiteral("ERROSJUST302.txt.antigo");
}

// Replaces the rename function so that one chosen step of the exchange fails, then checks that the
// steps already done were undone.
void TestValidacaoEst::trocaTudoOuNada()
{
    // 270 and 271 get new pairs (271 without justifications), 302 has a
    // data file and no criticism left: its pair goes. One rename fails after
    // others succeeded: every old file is as it was, nothing else is left.
    QFETCH(QString, falhaPara);
    for (const int tabela : {270, 271, 302})
        escolhe(tabela, "x");
    QMap<QString, QByteArray> antigos;
    for (const int tabela : {270, 271, 302}) {
        antigos.insert(est::NomeArquivoErros(tabela), "erros " + QByteArray::number(tabela) + "\r\n");
        antigos.insert(est::NomeArquivoJustificativas(tabela), "justificativas " + QByteArray::number(tabela) + "\r\n");
    }
    for (auto a = antigos.cbegin(); a != antigos.cend(); ++a)
        sandbox->writeFile(a.key(), a.value());
    est::TListaErrosEst lista;
    est::TVariaveis v;
    v.RegID = 9921;
    v.CmpID = 1771;
    v.Justificavel = true;
    v.Critica = QStringLiteral("21");
    // 271 is added first, so that ERROS270.txt is the last new file put in place, as the data row
    // says. Only 270 gets a justification, so the old ERROSJUST271.txt has to go without a
    // successor.
    for (const int tabela : {271, 270}) {
        v.QuaID = tabela;
        lista.AdicionaErroEst(v, QStringLiteral("20100131"));
        lista[lista.Count() - 1].EntCodigo = Empresa;
        lista[lista.Count() - 1].Justificativa = tabela == 270 ? QStringLiteral("nova") : QString();
    }
    const QStringList antes = QDir(sandbox->programDir()).entryList(QDir::Files);

    // A reference to the function the writing code itself calls; assigning to it changes the
    // behaviour of that code. The copy in original is needed both to pass calls through and to
    // restore it.
    auto &renomeia = est::arquivoserros_detail::renomeia;
    const auto original = renomeia;
    bool falhou = false;
    renomeia = [&](const QString &de, const QString &para) {
        // Fails only the first time. The undoing renames files too, possibly to the same name, and
        // those calls must succeed or the old state could not come back.
        if (!falhou && QFileInfo(para).fileName() == falhaPara) {
            falhou = true;
            // Imitates the C rename: -1 with the reason in errno.
            errno = EACCES;
            return -1;
        }
        return original(de, para);
    };
    // A failed check returns early from the test, so the restoring is left to a guard. The
    // replacement refers to local variables and must not outlive them.
    const auto restaura = qScopeGuard([&] { renomeia = original; });
    QVERIFY_THROWS_EXCEPTION(EVekError, est::GravaArquivosErrosEst(lista, est::CriticasDaExecucaoEst(lista)));
    QVERIFY(falhou);
    for (auto a = antigos.cbegin(); a != antigos.cend(); ++a)
        QCOMPARE(le(sandbox->path(a.key())), a.value());
    QCOMPARE(QDir(sandbox->programDir()).entryList(QDir::Files), antes);

    // Once the rename works, the same run replaces them all.
    est::GravaArquivosErrosEst(lista, est::CriticasDaExecucaoEst(lista));
    QCOMPARE(le(sandbox->path("ERROSJUST270.txt")), QByteArray("05432;20100131;270;9921;21;1771;;;;nova\r\n"));
    QVERIFY(le(sandbox->path("ERROS271.txt")).startsWith("05432;20100131;1;271;9921;21;"));
    QCOMPARE(QDir(sandbox->programDir()).entryList(QDir::Files),
             (QStringList{QStringLiteral("ERROS270.txt"), QStringLiteral("ERROS271.txt"), QStringLiteral("ERROSJUST270.txt")}));
}

// Looks up justifications in a file made to mislead a search by partial text.
void TestValidacaoEst::justificativaVoltaPelaChaveExata()
{
    // A line for value "12" and a line whose justification holds the whole
    // key of value "1": value "1" finds neither. Of two lines of one key the
    // first gives the justification. A three-line justification comes back
    // whole, although the error file is larger than any limit.
    est::TErroEst doze = erro(270, QStringLiteral("21"), true, QStringLiteral("12"));
    doze.Justificativa = QStringLiteral("doze");
    est::TErroEst dozeDepois = doze;
    dozeDepois.Justificativa = QStringLiteral("doze, depois");
    est::TErroEst um = erro(270, QStringLiteral("21"), true, QStringLiteral("1"));
    est::TErroEst tres = erro(270, QStringLiteral("21"), true, QStringLiteral("3"));
    tres.Justificativa = est::JustificativaGuardada(QStringLiteral("linha um\nlinha dois\nlinha três"));
    est::TErroEst outro = erro(270, QStringLiteral("21"), true, QStringLiteral("X"));
    // Puts the line of value "1", with commas for semicolons, into the justification of another
    // criticism. Only a comparison of the key fields themselves avoids taking that text for a key.
    outro.Justificativa = QString::fromLatin1(est::LinhaJustificativaEst(um)).trimmed().replace(';', ',');
    QFile just(sandbox->path("ERROSJUST270.txt"));
    QVERIFY(just.open(QIODevice::WriteOnly));
    // "doze" is written before "doze, depois" under the same key, and the lookup must return the
    // first.
    just.write(est::LinhaJustificativaEst(doze) + est::LinhaJustificativaEst(outro) + est::LinhaJustificativaEst(tres)
               + est::LinhaJustificativaEst(dozeDepois));
    just.close();
    QFile erros(sandbox->path("ERROS270.txt"));
    QVERIFY(erros.open(QIODevice::WriteOnly));
    // Only the presence and the size of the error file matter here. It holds no usable line, so
    // the justifications found can come only from the other file.
    QVERIFY(erros.resize(16000000));
    erros.close();

    est::TJustificativasEst j;
    QCOMPARE(j.Busca(um), QString());
    QCOMPARE(j.Busca(doze), QStringLiteral("doze"));
    QCOMPARE(est::JustificativaDigitada(j.Busca(tres)), QStringLiteral("linha um\nlinha dois\nlinha três"));
    // Another table's check, or one without the error file, finds nothing.
    QCOMPARE(j.Busca(erro(302, QStringLiteral("21"), true, QStringLiteral("12"))), QString());
    QVERIFY(QFile::remove(sandbox->path("ERROS270.txt")));
    // A fresh object is used, so that nothing the first one may have kept from the file can
    // answer. Without ERROS270.txt the justification file alone counts for nothing.
    QCOMPARE(est::TJustificativasEst().Busca(doze), QString());
}

// When OK cannot write the files, the window must stay open and usable, and the data files must
// not be released for sending.
void TestValidacaoEst::falhaDeGravacaoRestauraJanela()
{
    // A folder where the justification file should go: it cannot be deleted
    // nor written.
    QVERIFY(QDir(sandbox->programDir()).mkdir(QStringLiteral("ERROSJUST270.txt")));
    escolhe(270, "x");
    est::ListaErrosEst = std::make_unique<est::TListaErrosEst>();
    est::TVariaveis v;
    v.RegID = 9921;
    v.QuaID = 270;
    v.Critica = QStringLiteral("21");
    est::ListaErrosEst->AdicionaErroEst(v, QStringLiteral("20100131"));

    TfrmValidacaoEstatisticos janela;
    vek::test::DialogScript script;
    script.dialog(QStringLiteral("frmValidacaoEstatisticos"), [&script](QDialog *d) {
        // Queued inside the handler just before the click, because the click opens the error box
        // and returns only after it was answered.
        script.message(MessageType::Error, QStringLiteral("ERRO: não foi possível apagar o arquivo"));
        QTest::mouseClick(filho<QPushButton>(d, "btnOk"), Qt::LeftButton);
        QVERIFY(d->isVisible());
        // While writing, the window shows a panel and locks its pages. Both must be back to normal
        // after the failure, or the user could not try again.
        QVERIFY(!filho<QWidget>(d, "pnlErro")->isVisible());
        QVERIFY(filho<QWidget>(d, "bokEst")->isEnabled());
    });
    vek::ui::execDialog(&janela);
    QVERIFY(script.finished());
    QVERIFY(!EnviarArquivosEst);
}

// Criticisms that cannot be justified leave nothing to decide: OK, save and the text field are
// off, and the only way out is to correct the data.
void TestValidacaoEst::janelaSoComErrosDeFormatacao()
{
    est::ListaErrosEst = std::make_unique<est::TListaErrosEst>();
    for (const char *c : {"1", "7"}) {
        est::TVariaveis v;
        v.RegID = 9921;
        v.QuaID = 270;
        v.Critica = QLatin1String(c);
        v.Justificavel = false;
        est::ListaErrosEst->AdicionaErroEst(v, QStringLiteral("20100131"));
    }
    TfrmValidacaoEstatisticos janela;
    // The boxes already shown when the list of errors was first drawn.
    struct Pintura : QObject {
        // Watches the grid and keeps how many boxes the script had seen when the first paint came;
        // -1 means not yet painted. It returns false so that the grid still gets the event and
        // draws itself.
        const vek::test::DialogScript *script = nullptr;
        qsizetype caixasAntes = -1;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && caixasAntes < 0)
                caixasAntes = script->shown().size();
            return false;
        }
    } pintura;
    vek::test::DialogScript script;
    // Set only now because the script is declared after the watcher; it must be in place before
    // the window is shown.
    pintura.script = &script;
    filho<QAbstractScrollArea>(&janela, "grdValidacaoEst")->viewport()->installEventFilter(&pintura);
    script.dialog(QStringLiteral("frmValidacaoEstatisticos"), [&script](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Validação dos dados estatísticos - Total de linhas : 2"));
        QVERIFY(!filho<QPushButton>(d, "btnOk")->isEnabled());
        QVERIFY(!filho<QPushButton>(d, "btnGravar")->isEnabled());
        auto *memo = filho<QPlainTextEdit>(d, "memJustEst");
        QVERIFY(!memo->isEnabled());
        QCOMPARE(memo->palette().color(QPalette::Base), vek::ui::fromTColor(CorSomenteLeitura));
        QVERIFY(!filho<QPushButton>(d, "btnCopiaJust")->isVisible());
        script.message(MessageType::Information,
                       QStringLiteral("Corrigir os erros de formatação antes do envio dos arquivos."));
        // The notice opens by itself once the window is up, so the handler lets events run until
        // the script has dealt with it.
        QTRY_VERIFY(script.finished());
    });
    QCOMPARE(vek::ui::execDialog(&janela), int(QDialog::Rejected));
    // The box came over the list it speaks of, once that was on the screen.
    QCOMPARE(pintura.caixasAntes, qsizetype(1));
    QVERIFY(script.finished());
    QVERIFY(!EnviarArquivosEst);
}

// Goes through the window as a user would: type, copy, save, print, confirm. The three criticisms
// are two of check 21 and one of check 22.
void TestValidacaoEst::janelaJustificaCopiaEGrava()
{
    escolhe(270, "x");
    est::ListaErrosEst = std::make_unique<est::TListaErrosEst>();
    for (const auto &[critica, valor] : {std::pair{"21", "A"}, {"21", "B"}, {"22", "C"}}) {
        est::TVariaveis v;
        v.RegID = 9921;
        v.QuaID = 270;
        v.Critica = QLatin1String(critica);
        v.ValorEsq = QLatin1String(valor);
        v.TextoEsq = QStringLiteral("Texto");
        v.Linha = QStringLiteral("(Linha 4)");
        est::ListaErrosEst->AdicionaErroEst(v, QStringLiteral("20100131"));
    }
    // Refers to the global list the window edits, so the checks below see each change as the
    // window makes it.
    const est::TListaErrosEst &lista = *est::ListaErrosEst;
    TfrmValidacaoEstatisticos janela;
    vek::test::DialogScript script;
    script.dialog(QStringLiteral("frmValidacaoEstatisticos"), [&](QDialog *d) {
        auto *memo = filho<QPlainTextEdit>(d, "memJustEst");
        auto *copia = filho<QPushButton>(d, "btnCopiaJust");
        auto *grade = filho<TKervoStringGridEx>(d, "grdValidacaoEst");
        QCOMPARE(grade->GetCell(0, 0), QStringLiteral("9921.21"));
        QCOMPARE(grade->GetCell(1, 0), QStringLiteral("Texto (Linha 4)"));
        QVERIFY(memo->isEnabled());
        QVERIFY(filho<QPushButton>(d, "btnOk")->isEnabled());
        QCOMPARE(copia->text(), QStringLiteral("Copiar esta justificativa para todas as críticas 9921.21 desta validação"));

        // ";" typed is refused and becomes ","; pasted, it is replaced.
        memo->setFocus();
        // Only one notice is queued, for the typed semicolon. The pasted "c;d" must be corrected
        // without a box.
        script.message(MessageType::Information,
                       QStringLiteral("Caracter \";\" não permitido, delimitador do arquivo de Justificativas"));
        QTest::keyClicks(memo, QStringLiteral("a;b"));
        QTest::keyClick(memo, Qt::Key_Return);
        memo->insertPlainText(QStringLiteral("c;d"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("a,b\nc,d"));
        // The list holds the text in its stored form, with a bar for the line break, at once and
        // without saving.
        QCOMPARE(lista[0].Justificativa, QStringLiteral("a,b|c,d"));
        // 300 characters are cut to 255. The text of before is put back afterwards, as the copy
        // and the files below are checked against it.
        memo->setPlainText(QString(300, QLatin1Char('z')));
        QCOMPARE(memo->toPlainText().size(), 255);
        memo->setPlainText(QStringLiteral("a,b\nc,d"));

        // Copied to the other row of check 21, not to check 22.
        QTest::mouseClick(copia, Qt::LeftButton);
        QCOMPARE(lista[1].Justificativa, QStringLiteral("a,b|c,d"));
        QCOMPARE(lista[2].Justificativa, QString());
        // Row 2 is the only one of check 22. Moving there must load its own empty justification
        // and change the check number on the copy button.
        grade->SetActiveRow(2);
        QCOMPARE(memo->toPlainText(), QString());
        QCOMPARE(copia->text(), QStringLiteral("Copiar esta justificativa para todas as críticas 9921.22 desta validação"));

        script.message(MessageType::Information, QStringLiteral("Gravação bem sucedida."));
        QTest::mouseClick(filho<QPushButton>(d, "btnGravar"), Qt::LeftButton);
        // The box says where the files went.
        QVERIFY2(script.shown().last().text.endsWith(
                     QDir::toNativeSeparators(QFileInfo(sandbox->path("ERROS270.txt")).absolutePath())),
                 qPrintable(script.shown().last().text));

        // With no printer installed the PDF file is the printer: the list is
        // previewed, to be printed into the file from there.
        vek::test::PreviewRecorder recorder;
        vek::report::currentPrinter().setOutputFileName(QString());
        // The order matters: an empty file name sets the printer back to its native format, so the
        // PDF format has to be chosen after it.
        vek::report::currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        QTest::mouseClick(filho<QPushButton>(d, "btnImprimeGeraDisco"), Qt::LeftButton);
        QCOMPARE(recorder.documents.size(), 1);
        QCOMPARE(recorder.documents[0].pages[0].named(QStringLiteral("lblCritica")).size(), 3);

        QTest::mouseClick(filho<QPushButton>(d, "btnOk"), Qt::LeftButton);
    });
    QCOMPARE(vek::ui::execDialog(&janela), int(QDialog::Accepted));
    QVERIFY(script.finished());
    QVERIFY(EnviarArquivosEst);
    // The tests never set a company on these criticisms, yet the file carries it. Only A and B
    // were justified, hence two lines here against three in the error file.
    QCOMPARE(le(sandbox->path("ERROSJUST270.txt")),
             QByteArray(";20100131;270;9921;21;0;;A;;a,b|c,d\r\n;20100131;270;9921;21;0;;B;;a,b|c,d\r\n")
                 .replace(";2010", "05432;2010"));
    QCOMPARE(le(sandbox->path("ERROS270.txt")).count("\r\n"), 3);
}

namespace {

// Three criticisms for the report: a justification of three lines, one check that cannot be
// justified and a justification of 30 lines. One TVariaveis is changed between the additions, so
// each entry has to keep its own values.
est::TListaErrosEst listaRelatorio()
{
    est::TListaErrosEst lista;
    est::TVariaveis v;
    v.RegID = 9921;
    v.QuaID = 270;
    v.Critica = QStringLiteral("21");
    v.TextoEsq = QStringLiteral("Sinistros Retidos - Ramo(RAMCODIGO)inválido");
    v.TextoDir = QStringLiteral("Preenchimento inválido para este ramo");
    v.Operador = QStringLiteral("deveria ser diferente a");
    v.Linha = QStringLiteral("(Linha 2)");
    v.ValorEsq = QStringLiteral("0166");
    v.ValorDir = QStringLiteral("(66)");
    lista.AdicionaErroEst(v, QStringLiteral("20100131"));
    v.Critica = QStringLiteral("07");
    v.Justificavel = false;
    lista.AdicionaErroEst(v, QStringLiteral("20100131"));
    v.Critica = QStringLiteral("23");
    v.Justificavel = true;
    lista.AdicionaErroEst(v, QStringLiteral("20100131"));
    lista[0].Justificativa = QStringLiteral("linha um|linha dois|linha três");
    QStringList longa;
    for (int i = 1; i <= 30; ++i)
        longa << QStringLiteral("parte %1").arg(i);
    lista[2].Justificativa = longa.join(QLatin1Char('|'));
    return lista;
}

} // namespace

// Checks the laid-out page item by item, before any printing or PDF is involved.
void TestValidacaoEst::relatorioPaginas()
{
    const est::TListaErrosEst lista = listaRelatorio();
    TrptRelValidacaoEst rel(lista);
    // The report prints the current time unless told otherwise; a fixed one keeps the page the
    // same on each run.
    rel.qrBasico.setFixedTime(QDateTime(QDate(2010, 2, 3), QTime(14, 5)));
    const vek::report::Document doc = rel.Documento();
    QCOMPARE(doc.pageCount(), 1);
    const vek::report::Page &p = doc.pages[0];
    QCOMPARE(p.orientation, vek::report::Orientation::Landscape);
    QCOMPARE(p.text(QStringLiteral("lblTitulo")), QStringLiteral("Relatório de Validação dos Dados Estatísticos"));
    QCOMPARE(p.text(QStringLiteral("lblEntCodigoPrinc")), Empresa);
    QCOMPARE(p.text(QStringLiteral("lblMesFormat")), QStringLiteral("01/2010"));
    QVERIFY(p.item(QStringLiteral("lblEntCodigo")) == nullptr);
    QStringList titulos;
    for (const char *c : {"Critica", "TextoEsq", "ValorEsq", "Operador", "ValorDir", "TextoDir", "Justificativa"})
        titulos << p.text(QStringLiteral("lblTit") + QLatin1String(c));
    QCOMPARE(titulos, (QStringList{"Crítica", "Texto Esquerdo", "Vlr.Esquerdo", "Operador", "Vlr.Direito",
                                   "Texto Direito", "Justificativa"}));

    // Every check in the order recorded, the number as an integer.
    QStringList criticas;
    for (const vek::report::PageItem *i : p.named(QStringLiteral("lblCritica")))
        criticas << i->text;
    // The number goes through an integer: "07" is recorded and 9921.7 is printed.
    QCOMPARE(criticas, (QStringList{"9921.21", "9921.7", "9921.23"}));
    const QList<const vek::report::PageItem *> textos = p.named(QStringLiteral("lblTextoEsq"));
    // The line of the data file has no column of its own and prints as a further line of the left
    // text.
    QVERIFY(textos[0]->lines.contains(QStringLiteral("(Linha 2)")));
    // Three lines print as three lines; a long justification prints whole,
    // its cell's frame grown to hold it.
    const QList<const vek::report::PageItem *> just = p.named(QStringLiteral("lblJustificativa"));
    QCOMPARE(just[0]->lines, (QStringList{"linha um", "linha dois", "linha três"}));
    QCOMPARE(just[2]->lines.size(), 30);
    QCOMPARE(just[2]->lines.first(), QStringLiteral("parte 1"));
    QCOMPARE(just[2]->lines.last(), QStringLiteral("parte 30"));
    QVERIFY(just[2]->rect.bottom() <= p.named(QStringLiteral("shpJustificativa"))[2]->rect.bottom());
    // The frames of a row are as high as its tallest text.
    const QList<const vek::report::PageItem *> quadros = p.named(QStringLiteral("shpTextoEsq"));
    // The height needed is the number of lines times the line height. A frame shorter than that
    // would cut through its text.
    QVERIFY(quadros[0]->rect.bottom() >= textos[0]->rect.top() + textos[0]->lines.size() * textos[0]->lineHeight);

    // Printing again starts from the first check.
    QCOMPARE(rel.Documento().pages[0].named(QStringLiteral("lblCritica")).size(), 3);
}

// Writes the same report as a real PDF and reads its text back, which also shows that accented
// letters survive the way through the file.
void TestValidacaoEst::relatorioPdf()
{
    const est::TListaErrosEst lista = listaRelatorio();
    TrptRelValidacaoEst rel(lista);
    const QString pdf = dados->filePath(QStringLiteral("relatorio.pdf"));
    vek::report::writePdf(rel.Documento(), pdf);
    const QString texto = vek::test::pdfText(pdf);
    QVERIFY2(texto.contains(QStringLiteral("Relatório de Validação dos Dados Estatísticos")), qPrintable(texto));
    QVERIFY(texto.contains(QStringLiteral("9921.21")));
    QVERIFY(texto.contains(QStringLiteral("linha três")));
    QVERIFY(texto.contains(QStringLiteral("Vlr.Direito")));
}

// Runs the whole way through the main window: a command whose menu item is hidden must still work
// when called by name.
void TestValidacaoEst::comandoOcultoNaAmostra()
{
    // The main window fixture brings a database of its own, so the one made by init is let go
    // first, its global pointer before it.
    ConexaoBase = nullptr;
    db.reset();
    auto fx = vek::test::MainWindowFixture::withSample([](vek::test::TestDb &b) {
        regrasTeste(b);
        semRegraRetidos(b);
        b.exec(QStringLiteral("INSERT INTO ERROS (ENTCODIGO, MRFMESANO, ERRORIGEM, ERRSEQ) VALUES "
                              "('05432', '2010-01-01', 2, 1), ('05432', '2010-01-01', 1, 2);"));
    });
    TipoMercadoEst.clear();
    est::CarregaQuadrosEst();
    escolhe(270, arquivoEst(270, 3, {2}));
    QVERIFY(!fx->principal().ItemMenu(QStringLiteral("mnuValEst"))->isVisible());

    vek::test::DialogScript script;
    vek::test::PreviewRecorder recorder;
    vek::report::currentPrinter().setOutputFileName(dados->filePath(QStringLiteral("menu.pdf")));
    script.dialog(QStringLiteral("frmValidacaoEstatisticos"), [&script](QDialog *d) {
        QCOMPARE(filho<TKervoStringGridEx>(d, "grdValidacaoEst")->RowCount(), 1);
        filho<QPlainTextEdit>(d, "memJustEst")->setPlainText(QStringLiteral("ramo 66\nem extinção"));
        QTest::mouseClick(filho<QPushButton>(d, "btnImprimeGeraDisco"), Qt::LeftButton);
        script.message(MessageType::Information, QStringLiteral("Gravação bem sucedida."));
        QTest::mouseClick(filho<QPushButton>(d, "btnGravar"), Qt::LeftButton);
        // Cancelled after saving: the files stay on disk while the data files are not released for
        // sending.
        QTest::mouseClick(filho<QPushButton>(d, "btnCancelar"), Qt::LeftButton);
    });
    fx->principal().ExecutaComandoMenu(QStringLiteral("mnuValEst"));
    vek::report::currentPrinter().setOutputFileName(QString());
    QVERIFY(script.finished());
    QCOMPARE(recorder.documents.size(), 1);
    QCOMPARE(recorder.documents[0].pages[0].text(QStringLiteral("lblValorEsq")), QStringLiteral("0166"));
    // Of the two rows inserted, the one of origin 2 is gone and origin 1 remains, which shows that
    // the command ran in the mode of the menu.
    QCOMPARE(fx->db().connection().scalar(QStringLiteral("SELECT GROUP_CONCAT(ERRORIGEM) FROM ERROS")).toString(),
             QStringLiteral("1"));
    // The main window's sandbox holds the files beside the program.
    const QByteArray erros = le(vek::system::besideProgram(QStringLiteral("ERROS270.txt")));
    QVERIFY2(erros.startsWith("05432;20100131;1;270;9921;21;"), erros.constData());
    QVERIFY(erros.contains(";ramo 66|em extin\xe7\xe3o;"));

    // The next run finds the justification again.
    script.dialog(QStringLiteral("frmValidacaoEstatisticos"), [](QDialog *d) {
        QCOMPARE(filho<QPlainTextEdit>(d, "memJustEst")->toPlainText(), QStringLiteral("ramo 66\nem extinção"));
    });
    fx->principal().ExecutaComandoMenu(QStringLiteral("mnuValEst"));
    QVERIFY(script.finished());
    QVERIFY(!EnviarArquivosEst);
    // The fixture owns the database the global pointer refers to, so the pointer is cleared once
    // the fixture is gone.
    fx.reset();
    ConexaoBase = nullptr;
}

QTEST_MAIN(TestValidacaoEst)
#include "tst_validacaoest.moc"
