// The statistics files window: which tables the month's values make
// necessary, the checks of the picked files, the flags of the sending, and
// the way from the menu (web) and from the about box (socket) to the server.
#include "submission/ServidorHttp.h"

#include "app/About.h"
#include "app/Princ.h"
#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "platform/system/ProgramDir.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "statistics/DadosEstatisticos.h"
#include "statistics/FuncoesEst.h"
#include "statistics/GeradorEst.h"
#include "statistics/ProcessaEstatisticos.h"
#include "statistics/ProgRegrasEstatisticos.h"
#include "submission/EnviaDados.h"
#include "submission/EnviaDadosWeb.h"
#include "submission/GeraArquivo.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Referencia.h"
#include "support/RegraRamo66Est.h"
#include "support/Sandbox.h"
#include "support/ServidorTransmissao.h"
#include "support/TestDb.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// The company of the sample data. The generated files, the reference and the names of the uploads
// (05432-...) must all agree on this code.
const QString Empresa = QStringLiteral("05432");

// Rule 9931 (table 270): a criticism for each line of line of business 66.
class TRegra9931 : public vek::test::TRegraRamo66Est {
public:
    // The base class takes its parameters at construction, before this object exists, so
    // parametros() has to be static.
    TRegra9931() : TRegraRamo66Est(parametros()) {}

    static est::TParametrosRegraEst parametros()
    {
        est::TParametrosRegraEst p;
        p.RegID = 9931;
        // Same number as the QUAID that regraTeste() gives rule 9931 in QuadrosRegras.
        p.Tabela = 270;
        p.Prefixo = "Sinistros Retidos";
        p.CampoSequencia = "ESRSEQ";
        return p;
    }
};

// Ties number 9931 to the class. The rule takes part only where regraTeste() has also put that
// number into REGRAS and QuadrosRegras.
REGISTRA_REGRA_EST(9931, TRegra9931);

// Table 270 checked by the test rule alone: the claims retained rule of 2010
// (6570) would weigh the generated claims against the sample's quadro 6.
void regraTeste(vek::test::TestDb &db)
{
    // One string holds four statements. The validity from 2009 to 2100 covers January 2010, the
    // reference month of these tests. The DELETE touches only the link of 6570 to table 270, so
    // the rule itself stays in REGRAS.
    db.exec(QStringLiteral("INSERT INTO REGRAS (REGID, REGTIPO, REGINICIOVIGENCIA, REGFIMVIGENCIA) VALUES "
                           "(9931, 'E', '2009-01-01', '2100-01-01');"
                           "INSERT INTO QuadrosRegras (QUAID, REGID) VALUES (270, 9931);"
                           "DELETE FROM QuadrosRegras WHERE QUAID = 270 AND REGID = 6570;"
                           "INSERT INTO QuadrosMercado (QUAID, MERCODIGO, quaInicioVigencia, quaFimVigencia) VALUES "
                           "(270, 1, '2009-01-01', '2100-01-01');"));
}

// A statistics file of table 270 for the sample company in January 2010.
QByteArray arquivo270(int linhas, int ramo66 = 0)
{
    // The generator gets the last day of the month, while the reference set elsewhere in the tests
    // uses the first day. Both mean January 2010.
    est::TGeradorEst g({.Quadro = 270, .Empresa = Empresa, .Mes = QDate(2010, 1, 31)}, 7);
    QByteArray r;
    // Lines count from 1, so the default ramo66 = 0 matches no line and the file raises no
    // criticism from rule 9931. arquivo270(3, 2) gives three lines with 0166 in the second one
    // only. Each line ends in CRLF.
    for (int n = 1; n <= linhas; ++n)
        r += (n == ramo66 ? g.Substitui(g.Linha(n), "RAMCODIGO", "0166") : g.Linha(n)) + "\r\n";
    return r;
}

// Writes the file and returns its path, so a call can stand directly in an assignment. An existing
// file is truncated, and empty content leaves a file of zero bytes. The QFile closes on return, so
// the content is on disk before the caller uses the path. It fails with qFatal because the QVERIFY
// macros return without a value and cannot be used in a function that returns one.
QString grava(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
        qFatal("cannot write %s", qPrintable(caminho));
    return caminho;
}

} // namespace

class TestDadosEstatisticos : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void necessidadeDeEnvio_data();
    void necessidadeDeEnvio();
    void verificaArquivos_data();
    void verificaArquivos();
    void envioEstatisticoFalsoEmCadaSaida_data();
    void envioEstatisticoFalsoEmCadaSaida();

    void janelaEscolheAvisaEEnviaPelaWeb();
    void teclaF6EnviaPelaTransmissao();

private:
    // A new folder for each test row, since init() and cleanup() run around every row; files of
    // the same name from two rows never meet.
    std::unique_ptr<QTemporaryDir> dados;
    // Made only by the two tests that open the main window; null in the others, where the reset in
    // cleanup() does nothing.
    std::unique_ptr<vek::test::TemporaryFolder> tmpdir;
};

void TestDadosEstatisticos::init()
{
    dados = std::make_unique<QTemporaryDir>();
    // These are globals of the program and outlive a test, so each row starts from known values
    // whatever the row before left in them.
    EnvioEstatistico = false;
    EnviarArquivosEst = false;
    TipoMercadoEst.clear();
    ListaQuadrosEst.clear();
}

void TestDadosEstatisticos::cleanup()
{
    est::ListaErrosEst.reset();
    ListaQuadrosEst.clear();
    // A failed check returns from the test at once and skips its own clearing of the pointer.
    // Without this line the next test could find the address of a TestDb that is already
    // destroyed.
    ConexaoBase = nullptr;
    EnvioEstatistico = false;
    dados.reset();
    tmpdir.reset();
    // No event loop runs between two tests, so objects given to deleteLater() would live on into
    // the next one. This carries out those deletions now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestDadosEstatisticos::necessidadeDeEnvio_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QList<int>>("necessarios");
    QTest::newRow("07001") << "07001" << QDate(2010, 1, 1) << QList<int>{303, 307, 323};
    QTest::newRow("07002") << "07002" << QDate(2010, 1, 1) << QList<int>{306, 322, 324};
    // The row inserted in Entidades for 07002 is of January, yet the February value 4 in field
    // 2721 is expected to ask for 303. January's values must not show up here.
    QTest::newRow("07002 em fevereiro") << "07002" << QDate(2010, 2, 1) << QList<int>{303};
    // Values without the company's header row count for nothing.
    QTest::newRow("07003 sem entidade") << "07003" << QDate(2010, 1, 1) << QList<int>{};
    QTest::newRow("amostra") << Empresa << QDate(2010, 1, 1) << QList<int>{324};
}

void TestDadosEstatisticos::necessidadeDeEnvio()
{
    QFETCH(QString, empresa);
    QFETCH(QDate, mes);
    QFETCH(QList<int>, necessarios);
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    // Fields 6030 and 6976 are not in this catalogue: the rows go in without their keys.
    db.exec(QStringLiteral(
        "PRAGMA foreign_keys = OFF;"
        "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('07001', '2010-01-01', 'Um'), "
        "('07002', '2010-01-01', 'Dois');"
        "INSERT INTO Planos (entCodigo, plnCodigo) VALUES ('07001', 1), ('07002', 2), ('07003', 1);"
        // 07001: a negative 303 value, a zero 306 value, a contribution of a plan, 6976 on a listed
        // line, 6030 on an unlisted line, 7022 zero.
        "INSERT INTO ValoresProvMat (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES "
        "('07001', '2010-01-01', 1, 2813, -3), ('07001', '2010-01-01', 1, 2727, 0), "
        // 07002: 306 by field 3086; a 303 value in February only.
        "('07002', '2010-01-01', 2, 3086, 2), ('07002', '2010-02-01', 2, 2721, 4), "
        "('07003', '2010-01-01', 1, 2721, 9);"
        "INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo, ctaContribuicao1) VALUES "
        "('07001', '2010-01-01', 1, NULL), ('07002', '2010-01-01', 9, 5), ('07003', '2010-01-01', 1, 5);"
        "INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) VALUES "
        "('07001', '2010-01-01', '93', '09', 6976, 5), ('07001', '2010-01-01', '31', '05', 6030, 7), "
        "('07001', '2010-01-01', '29', '09', 7022, 0), "
        "('07002', '2010-01-01', '36', '09', 6030, 1), ('07002', '2010-01-01', '84', '09', 7022, -9), "
        "('07003', '2010-01-01', '93', '09', 6030, 1);"));
    // The tables are asked in ascending order, so the expected lists must be ascending too. 270,
    // 271, 272 and 302 are in no expected list: the check also proves that they are not reported.
    QList<int> achados;
    for (int quadro : {270, 271, 272, 302, 303, 306, 307, 322, 323, 324})
        if (est::QuadroNecessitaEnvioEst(db.connection(), quadro, empresa, mes))
            achados << quadro;
    QCOMPARE(achados, necessarios);
    // A quote in the company code is a value, not SQL.
    QVERIFY(!est::QuadroNecessitaEnvioEst(db.connection(), 303, QStringLiteral("07001' OR '1'='1"), mes));
}

void TestDadosEstatisticos::verificaArquivos_data()
{
    // The entries: table=file name in the temporary folder ("" none).
    // The files made: name=content, with "!" after the name read-only.
    QTest::addColumn<QStringList>("entradas");
    // A name ending in "/" makes a folder instead of a file.
    QTest::addColumn<QStringList>("arquivos");
    QTest::addColumn<QString>("mensagem"); // "%D" the folder; "" passes
    // Empty when the failure brings no title of its own; only the read-only row expects one.
    QTest::addColumn<QString>("titulo");
    const QString nome270 = QStringLiteral("O nome do arquivo de Sinistros Retidos deve ser EST270.txt");
    // Entry and file are written in the same case in this row and the next, so both pass on file
    // systems that tell the cases apart as well.
    QTest::newRow("minúsculas") << QStringList{"270=est270.txt"} << QStringList{"est270.txt=x"} << "" << "";
    QTest::newRow("maiúsculas") << QStringList{"270=EST270.TXT"} << QStringList{"EST270.TXT=x"} << "" << "";
    QTest::newRow("nome com sufixo") << QStringList{"270=EST270.TXT.bak"} << QStringList{"EST270.TXT.bak=x"} << nome270 << "";
    QTest::newRow("outra tabela") << QStringList{"270=EST271.txt"} << QStringList{"EST271.txt=x"} << nome270 << "";
    // The name is right in any case of the letters, so the check gets past it and fails on the
    // missing file.
    QTest::newRow("ausente em maiúsculas") << QStringList{"270=EST270.TXT"} << QStringList{}
                                           << "Caminho inválido para o arquivo de Sinistros Retidos" << "";
    QTest::newRow("pasta com o nome") << QStringList{"270=EST270.txt"} << QStringList{"EST270.txt/"}
                                      << "Caminho inválido para o arquivo de Sinistros Retidos" << "";
    // Zero bytes are refused, while the two bytes of the next row pass: an empty line already
    // counts as content for this check.
    QTest::newRow("vazio") << QStringList{"272=EST272.txt"} << QStringList{"EST272.txt="}
                           << "Arquivo de Prêmios sem informações para validação." << "";
    QTest::newRow("só uma linha vazia") << QStringList{"272=EST272.txt"} << QStringList{"EST272.txt=\r\n"} << "" << "";
    QTest::newRow("somente leitura")
        << QStringList{"271=EST271.txt"} << QStringList{"EST271.txt!=x"}
        << "O arquivo: %D/EST271.txt encontra-se com atributo \"Somente Leitura\",\rfavor retirar este atributo!"
        << "Atenção";
    // Table 270 has no file chosen and is passed over, not reported as an invalid path.
    QTest::newRow("tabela sem arquivo") << QStringList{"270=", "324=EST324.txt"} << QStringList{"EST324.txt=x"} << "" << "";
    // 302 is in order, 271 has no file and 272 is empty. Only the failure of 271 comes back,
    // because the check stops at the first one.
    QTest::newRow("duas falhas, a primeira") << QStringList{"302=EST302.txt", "271=EST271.txt", "272=EST272.txt"}
                                             << QStringList{"EST302.txt=x", "EST272.txt="}
                                             << "Caminho inválido para o arquivo de Sinistros a Liquidar" << "";
}

void TestDadosEstatisticos::verificaArquivos()
{
    QFETCH(QStringList, entradas);
    QFETCH(QStringList, arquivos);
    QFETCH(QString, mensagem);
    QFETCH(QString, titulo);
    vek::test::TestDb db(vek::test::TestDb::Reference);
    const QDir d(dados->path());
    // Makes the files of the row. "EST271.txt!=x" splits at the first "=" into the name
    // "EST271.txt!" and the content "x"; the "!" is then cut off the name.
    for (const QString &a : arquivos) {
        QString nome = a.section(QLatin1Char('='), 0, 0);
        if (nome.endsWith(QLatin1Char('/'))) {
            QVERIFY(d.mkdir(nome.chopped(1)));
            continue;
        }
        const bool somenteLeitura = nome.endsWith(QLatin1Char('!'));
        if (somenteLeitura)
            nome.chop(1);
        grava(d.filePath(nome), a.section(QLatin1Char('='), 1).toLatin1());
        // The permission comes after the writing, since grava() could not open a read-only file
        // for writing.
        if (somenteLeitura)
            QVERIFY(QFile::setPermissions(d.filePath(nome), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    QList<TQuadrosEst> quadros;
    for (const QString &e : entradas) {
        const QString nome = e.section(QLatin1Char('='), 1);
        // An entry such as "270=" must get an empty path. filePath() of an empty name would give
        // the folder itself, and the row would no longer stand for a table without a file.
        quadros.append({e.section(QLatin1Char('='), 0, 0).toInt(), QString(), nome.isEmpty() ? QString() : d.filePath(nome), QString()});
    }
    // No value means that all entries passed; the comparisons below turn that into empty texts,
    // which is how the data rows write a pass.
    const std::optional<est::TFalhaArquivoEst> falha = est::VerificaArquivosEst(db.connection(), quadros);
    QCOMPARE(falha ? falha->Texto : QString(), QString(mensagem).replace(QStringLiteral("%D"), d.path()));
    QCOMPARE(falha ? falha->Titulo : QString(), titulo);
}

void TestDadosEstatisticos::envioEstatisticoFalsoEmCadaSaida_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("arquivo recusado") << "recusado";
    QTest::newRow("execução falha") << "falha";
    QTest::newRow("usuário não envia") << "naoEnvia";
}

// Leaves ValidaEEnviaEst() in three ways, by a refused file, by an exception and by the user's No,
// and demands that both sending flags are false after each.
void TestDadosEstatisticos::envioEstatisticoFalsoEmCadaSaida()
{
    QFETCH(QString, caso);
    vek::test::Sandbox sandbox(vek::test::Sandbox::Empty);
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    regraTeste(db);
    ConexaoBase = &db.connection();
    TdmProcessaEstatisticos modulo;
    // The reference and the connection are set before CarregaQuadrosEst() fills ListaQuadrosEst,
    // which init() left empty. The branches below index that list: position 0 is table 270 and
    // position 1 is table 271.
    vek::test::FixaReferencia({.Empresa = Empresa, .MesAno = QDate(2010, 1, 1)});
    est::CarregaQuadrosEst();
    const QDir d(dados->path());
    vek::test::DialogScript script;
    if (caso == QLatin1String("recusado")) {
        ListaQuadrosEst[0].ArquivoDados = grava(d.filePath("EST270.txt"), "");
        script.message(MessageType::Information, QStringLiteral("Arquivo de Sinistros Retidos sem informações"));
        est::ValidaEEnviaEst(QString());
    } else if (caso == QLatin1String("falha")) {
        // Table 271 without a rule in force: the run raises.
        db.exec(QStringLiteral("DELETE FROM QuadrosRegras WHERE QUAID = 271"));
        ListaQuadrosEst[1].ArquivoDados = grava(d.filePath("EST271.txt"), "x\r\n");
        // The exception leaves the function halfway, so the flag checks at the end also cover the
        // path where no normal return resets them.
        QVERIFY_THROWS_EXCEPTION(EVekError, est::ValidaEEnviaEst(QString()));
    } else {
        // Two lines without line of business 66 raise no criticism, so the run reaches the
        // question about sending.
        ListaQuadrosEst[0].ArquivoDados = grava(d.filePath("EST270.txt"), arquivo270(2));
        script.message(MessageType::Confirmation, QStringLiteral("Não há erros de validação. Deseja enviar"), Answer::No);
        est::ValidaEEnviaEst(QString());
    }
    // An expected message that never appeared would still be waiting in the script and fails here.
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!EnvioEstatistico);
    QVERIFY(!EnviarArquivosEst);
    // db is destroyed at the end of this function; the global must not go on pointing at its
    // connection.
    ConexaoBase = nullptr;
}

void TestDadosEstatisticos::janelaEscolheAvisaEEnviaPelaWeb()
{
    tmpdir = std::make_unique<vek::test::TemporaryFolder>();
    auto fx = vek::test::MainWindowFixture::withSample([](vek::test::TestDb &b) { regraTeste(b); });
    servidorhttp::Servidor srv;
    QVERIFY(srv.ativo());
    TdmProcessaEstatisticos modulo;
    TdmGeraArquivo geracao;
    const QString est270 = grava(QDir(dados->path()).filePath("Est270.TXT"), arquivo270(3, 2));
    const QString erros270 = vek::system::besideProgramForWriting(QStringLiteral("ERROS270.txt"));
    // A file left by an earlier run could satisfy the check of the justification at the end, so it
    // goes first.
    QFile::remove(erros270);

    vek::test::DialogScript script;
    // Registered before the menu command, because the window is modal and the command returns only
    // after it closes. The whole conversation therefore runs inside this handler, and the windows
    // opened from it are scripted in the same way.
    script.dialog(QStringLiteral("frmDadosEstatisticos"), [&](QDialog *d) {
        auto *janela = static_cast<TfrmDadosEstatisticos *>(d);
        QCOMPARE(frmDadosEstatisticos.data(), d);
        QCOMPARE(vek::test::controle<QTabWidget>(d, "PCGDadosEst")->currentIndex(), 0);
        auto *carga = vek::test::controle<QPushButton>(d, "btnCarga");
        QLineEdit *campo = janela->CampoArquivo(270);
        // Nothing is chosen yet, so there is nothing to load: the button is disabled and the field
        // is read-only in its grey state until a file arrives.
        QVERIFY(!carga->isEnabled());
        QVERIFY(campo->isReadOnly());
        QCOMPARE(campo->palette().color(QPalette::Base), vek::ui::fromTColor(CorSomenteLeitura));
        // A dialog cancelled changes nothing; a file chosen fills the field.
        script.openFile(QString());
        vek::test::controle<QToolButton>(d, "btnSinistroRetido")->click();
        QVERIFY(!carga->isEnabled());
        script.openFile(est270);
        vek::test::controle<QToolButton>(d, "btnSinistroRetido")->click();
        // The filter the user reads, matched in any case of the letters.
        QCOMPARE(script.shown().last().filter, QStringLiteral("Arquivo Texto (*.txt)"));
        QCOMPARE(campo->text(), est270);
        QVERIFY(carga->isEnabled());
        QVERIFY(!campo->isReadOnly());
        QCOMPARE(campo->palette().color(QPalette::Base), QColor(Qt::white));
        // Choosing the file of 270 must open that field alone; the one of 271 keeps the read-only
        // colour.
        QCOMPARE(janela->CampoArquivo(271)->palette().color(QPalette::Base), vek::ui::fromTColor(CorSomenteLeitura));

        // The sample's premiums of line 93 want table 324; the validation goes on.
        script.message(MessageType::Information,
                       QStringLiteral("Quadros que necessitam de envio e não foram selecionados\n\n-> Quadro 324"));
        script.dialog(QStringLiteral("frmValidacaoEstatisticos"), [](QDialog *v) {
            vek::test::controle<QPlainTextEdit>(v, "memJustEst")->setPlainText(QStringLiteral("ramo em extinção"));
            vek::test::controle<QPushButton>(v, "btnOk")->click();
        });
        script.dialog(QStringLiteral("frmEnviaDadosWeb"), [](QDialog *w) {
            // The flag is true while the sending window is open and must be false again once the
            // click on btnCarga returns.
            QVERIFY(EnvioEstatistico);
            auto *envio = static_cast<TfrmEnviaDadosWeb *>(w);
            envio->btnEnviarDados->click();
            vek::test::controle<QPushButton>(envio, "BitBtn2")->click();
        });
        // Returns only after the notice, the justification and the sending windows have all
        // closed, so everything they need is scripted above.
        carga->click();
        QVERIFY(!EnvioEstatistico);
        QVERIFY(!EnviarArquivosEst);
        QVERIFY(d->isVisible()); // the window stays open
        vek::test::controle<QPushButton>(d, "btnSair")->click();
    });
    fx->principal().ExecutaComandoMenu(QStringLiteral("mnuTransEst"));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The global pointer is empty again once the window has closed, so the next opening starts
    // afresh.
    QVERIFY(!frmDadosEstatisticos);

    const QList<servidorhttp::Pedido> p = srv.pedidos();
    QCOMPARE(p.size(), 3);
    QCOMPARE(p[0].campo("tipoarquivo"), QString("10"));
    // The picked file was Est270.TXT: the company code goes in front, the extension becomes lower
    // case and the rest of the name keeps its case.
    QCOMPARE(QFileInfo(p[0].arquivo()->arquivo).fileName(), QString("05432-Est270.txt"));
    QCOMPARE(p[1].campo("tipoarquivo"), QString("30"));
    QCOMPARE(p[1].arquivo()->tipo, QString("application/TXT"));
    // ERROS270.txt arrives without its first two letters, as ROS270.txt, behind the company code.
    QCOMPARE(QFileInfo(p[1].arquivo()->arquivo).fileName(), QString("05432-ROS270.txt"));
    // The error file sent holds the justification typed.
    QFile erros(erros270);
    QVERIFY(erros.open(QIODevice::ReadOnly));
    // The bytes e7 and e3 are "ç" and "ã" in Latin-1; in UTF-8 each letter would take two bytes
    // and the search would fail. The semicolons show that the text fills a whole field.
    QVERIFY(erros.readAll().contains(";ramo em extin\xe7\xe3o;"));
    erros.close();
    QFile::remove(erros270);
}

void TestDadosEstatisticos::teclaF6EnviaPelaTransmissao()
{
    tmpdir = std::make_unique<vek::test::TemporaryFolder>();
    vek::test::ServidorTransmissao servidor;
    // Replaces the program's waiting times with those for tests. They are global, so the last line
    // of this test puts the defaults back.
    TemposTransmissao = vek::test::TemposDeTeste();
    const quint16 porta = servidor.porta();
    auto fx = vek::test::MainWindowFixture::withSample([porta](vek::test::TestDb &b) {
        regraTeste(b);
        // Points the transmission at the local test server, whose port is known only at run time
        // and is therefore bound as a parameter.
        b.connection().execute(QStringLiteral("UPDATE CONSTS SET cntServidorKERVO = '127.0.0.1', cntPortaKERVO = :porta"),
                               {{QStringLiteral("porta"), porta}});
    });
    TdmProcessaEstatisticos modulo;
    TdmGeraArquivo geracao;
    // No line of business 66 here, so there is no criticism: the question about sending takes the
    // place of the justification window.
    const QString est270 = grava(QDir(dados->path()).filePath("EST270.txt"), arquivo270(2));
    // Without the sample's premiums of line 93 no table is needed: no notice.
    fx->db().exec(QStringLiteral("DELETE FROM ValoresMovRamos WHERE cmpID = 7022"));

    vek::test::DialogScript script;
    script.dialog(QStringLiteral("frmAbout"), [&](QDialog *about) {
        script.dialog(QStringLiteral("frmDadosEstatisticos"), [&](QDialog *d) {
            auto *janela = static_cast<TfrmDadosEstatisticos *>(d);
            QCOMPARE(janela->ModoEnvio, QStringLiteral("P"));
            // The path is set directly, without the file dialog. This must enable btnCarga as
            // well, since click() on a disabled button does nothing.
            janela->CampoArquivo(270)->setText(est270);
            script.message(MessageType::Confirmation, QStringLiteral("Não há erros de validação. Deseja enviar"), Answer::Yes);
            script.dialog(QStringLiteral("frmEnviaDados"), [](QDialog *e) {
                QVERIFY(EnvioEstatistico);
                // The sending runs by itself. The macro keeps handling events until the window
                // closes, for at most 20 seconds; on failure its return leaves only the inner
                // lambda.
                [&] { QTRY_VERIFY_WITH_TIMEOUT(!e->isVisible(), 20000); }();
            });
            script.dialog(QStringLiteral("frmDlgFinal"), [](QDialog *) {});
            script.dialog(QStringLiteral("frmDlgFinal"), [](QDialog *) {});
            vek::test::controle<QPushButton>(d, "btnCarga")->click();
            QVERIFY(!EnvioEstatistico);
            // The window stays open after the sending and has to be closed here, or the key press
            // in the about box would never return.
            d->reject();
        });
        QTest::keyClick(about, Qt::Key_F6);
        about->reject();
    });
    // Blocks until the about box closes; the F6 key, the statistics window and the sending all
    // happen inside this call.
    AbreAbout();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The data file, then its error file.
    const QList<vek::test::EnvioRecebido> envios = servidor.envios();
    QStringList tipos;
    for (const vek::test::EnvioRecebido &e : envios)
        tipos << e.tipoArquivo;
    QCOMPARE(tipos, (QStringList{"10", "30"}));
    TemposTransmissao = TTemposTransmissao();
}

QTEST_MAIN(TestDadosEstatisticos)
#include "tst_dadosestatisticos.moc"
