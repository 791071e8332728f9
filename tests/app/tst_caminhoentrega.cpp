// The road from a new month to its delivery, on the insurer (05432, March
// 2010 made from February) and the pension entity (10022, February 2011 made
// from January), each month made by the new-month window with every copy
// option: the package delivered by disk into a folder and through the web
// sending to a local HTTP server (refused once, then accepted), the month's
// statistics files written by vekgeraest validated in their window and sent
// the same way, and the program closed with typed values in a window and
// opened again on the same database and settings. A failure names its step.

#include "app/Princ.h"
#include "database/NovoMes.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVOGrid.h"
#include "frame/kstrgrid.h"
#include "operations/Balanco.h"
#include "platform/settings/Registry.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/Dialogs.h"
#include "statistics/DadosEstatisticos.h"
#include "statistics/ErrosEst.h"
#include "statistics/ProcessaEstatisticos.h"
#include "submission/EnviaDadosWeb.h"
#include "submission/EnvioWeb.h"
#include "submission/GeraArquivo.h"
#include "submission/GeraDisco.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/HttpServer.h"
#include "support/MainWindowFixture.h"
#include "support/Pacote.h"
#include "support/Sandbox.h"
#include "support/Tool.h"
#include "support/Typing.h"
#include "validation/Validacao.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <memory>

using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// One part of a multipart/form-data body.
struct Parte {
    // The name and file name come from the part's header and stay empty when the header has none;
    // dados keeps the raw bytes, so a binary package survives intact.
    QByteArray nome, arquivo, dados;
};

// Walks the body from one boundary line to the next. A part starts two bytes past its separator,
// after the line break, and ends at the line break before the following separator. The closing
// separator has no other after it, so the search there gives -1 and the loop stops. A body without
// the boundary gives an empty list.
QList<Parte> partes(const vek::test::HttpRequestSeen &r)
{
    QList<Parte> lista;
    const QByteArray separador = "--" + r.header("boundary");
    qsizetype i = r.body.indexOf(separador);
    while (i >= 0) {
        const qsizetype inicio = i + separador.size() + 2;
        const qsizetype fim = r.body.indexOf("\r\n" + separador, inicio);
        if (fim < 0)
            break;
        const QByteArray parte = r.body.mid(inicio, fim - inicio);
        // The first blank line divides the part's header from its data, so blank lines inside the
        // data do no harm; the four bytes of the two line breaks are skipped below.
        const qsizetype corpo = parte.indexOf("\r\n\r\n");
        const QByteArray cabeca = parte.left(corpo);
        Parte p;
        // Takes the text between the quotes after the attribute's name. In name="FILE1" with a =
        // 0, the value starts at 0 + 4 + 2 = 6, the closing quote is at 11 and the length is 11 -
        // 0 - 4 - 2 = 5. The search for name=" would also match inside filename=", so the header
        // has to give name first.
        auto atributo = [&cabeca](const QByteArray &nome) {
            const qsizetype a = cabeca.indexOf(nome + "=\"");
            if (a < 0)
                return QByteArray();
            const qsizetype b = cabeca.indexOf('"', a + nome.size() + 2);
            return cabeca.mid(a + nome.size() + 2, b - a - nome.size() - 2);
        };
        p.nome = atributo("name");
        p.arquivo = atributo("filename");
        p.dados = parte.mid(corpo + 4);
        lista << p;
        // Leaves i on the next separator itself, past the line break that ended this part.
        i = fim + 2;
    }
    return lista;
}

// The first part with that name wins. A missing field and an empty one both come back as empty
// bytes, so a comparison with the expected text fails in either case.
QByteArray campo(const vek::test::HttpRequestSeen &r, const QByteArray &nome)
{
    for (const Parte &p : partes(r))
        if (p.nome == nome)
            return p.dados;
    return {};
}

// Read without text mode, so line endings are kept and files can be compared byte for byte. A file
// that does not open reads as empty.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every row of the company's month in each table of a database holding
// entCodigo and mrfMesAno, as text, by table.
QMap<QString, QStringList> linhasDoMes(vek::sql::Connection &c, const QString &empresa, QDate mes)
{
    QMap<QString, QStringList> r;
    vek::sql::Query t(c, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    t.exec();
    // The names are gathered before the tables are read one by one.
    QStringList tabelas;
    while (t.next())
        tabelas << t.value(0).toString();
    for (const QString &tabela : tabelas) {
        // Tables without both key columns have no month to compare and are left out, here whatever
        // the case of the column names.
        QStringList colunas = vek::sql::columnNames(c, tabela);
        if (!colunas.contains("entCodigo", Qt::CaseInsensitive) || !colunas.contains("mrfMesAno", Qt::CaseInsensitive))
            continue;
        // The columns by name, whatever order each database declares them in.
        std::sort(colunas.begin(), colunas.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QStringList lista;
        for (const QString &coluna : std::as_const(colunas))
            lista << vek::sql::identifierLiteral(coluna);
        // The column list is spelled out, not taken with an asterisk, because a row's text is
        // comparable between two databases only if its fields come in the same order.
        vek::sql::Query q(c, "SELECT " + lista.join(", ") + " FROM " + vek::sql::identifierLiteral(tabela)
                                 + " WHERE entCodigo = :e AND mrfMesAno = :m");
        q.bind("e", empresa);
        q.bind("m", mes);
        q.exec();
        QStringList linhas;
        while (q.next()) {
            QStringList l;
            for (int i = 0; i < colunas.size(); ++i)
                l << q.value(i).toString();
            linhas << l.join('|');
        }
        // The query asks for no order, so the rows are sorted as text here; two databases that
        // hold the same rows then give equal lists, duplicates included.
        linhas.sort();
        // A table with no row of the month gets no key. Callers read it with value(), which gives
        // an empty list, so an absent table and an empty one compare as equal. The keys are in
        // lower case so that the spelling of a table's name does not matter.
        if (!linhas.isEmpty())
            r.insert(tabela.toLower(), linhas);
    }
    return r;
}

} // namespace

// Qt Test runs init(), caminho() and cleanup() once for each row of caminho_data(). The private
// methods are the steps of caminho() and share one fixture, so each works on the database as the
// step before left it.
class TestCaminhoEntrega : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void caminho_data();
    void caminho();

private:
    void etapa(const QString &nome);
    // The menu item is shown and enabled, as the user needs it.
    bool disponivel(const char *item) const;
    void novoMes(const QString &empresa, QDate origem, QDate mes);
    void validacaoSegue(vek::test::DialogScript &script, const QString &acao);
    void entregaPorDisco(const QString &empresa, QDate mes);
    void entregaPelaWeb(const QString &empresa, QDate mes);
    // What janelaEstatisticos() is to expect: Limpa, the question that there are no errors;
    // Achados, findings that can all be justified and then sent; Formato, format errors that keep
    // everything from going.
    enum Validacao { Limpa, Achados, Formato };
    QMap<int, QString> geraEstatisticos(const QTemporaryDir &dir, const QString &empresa, QDate mes,
                                        const QList<int> &quadros);
    void janelaEstatisticos(const QMap<int, QString> &arquivos, const QString &empresa, QDate mes, Validacao validacao,
                            const QString &justificativa);
    void estatisticos(const QString &empresa, QDate mes, const QList<int> &quadros, bool achados);
    void fechaEReabre(const QString &empresa, QDate mes);
    void confereDoMes(const QString &base, const QString &empresa, QDate mes);

    // Created in novoMes() and released in cleanup(); the other steps need it and do not check for
    // null.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    std::unique_ptr<vek::test::TemporaryFolder> tmp;
    std::unique_ptr<TdmGeraArquivo> geracao;
    std::unique_ptr<TdmProcessaEstatisticos> modEst;
    // The current step, put before failure messages, since the same check, such as confereDoMes(),
    // runs in more than one step.
    QString etapa_;
    QSet<int> comAchados_; // the tables the statistics validation found something in
};

// These are globals of the program and outlive the fixture, so what one row leaves in them would
// reach the next.
void TestCaminhoEntrega::init()
{
    PedeConfirmacaoAlertas = PrimeiraValidacao = MostraErrosRegra = false;
    EnvioEstatistico = false;
    ListaQuadrosEst.clear();
    TipoRecarga = 0;
    comAchados_.clear();
}

// Qt Test calls this after a failed row too, and resetting a pointer that was never filled does
// nothing, so it also serves when novoMes() stopped early. The fixture goes first, while the
// modules created after it still exist, and the temporary folder goes last.
void TestCaminhoEntrega::cleanup()
{
    fx.reset();
    modEst.reset();
    geracao.reset();
    tmp.reset();
    EnvioEstatistico = false;
    ListaQuadrosEst.clear();
}

// A missing item counts as unavailable just like a hidden or disabled one. The callers check this
// before they trigger the item, as triggering it does not prove that a user could reach it.
bool TestCaminhoEntrega::disponivel(const char *item) const
{
    const QAction *a = fx->principal().ItemMenu(QString::fromLatin1(item));
    if (a && a->isVisible() && a->isEnabled())
        return true;
    qWarning("o item %s do menu não está à mão", item);
    return false;
}

void TestCaminhoEntrega::etapa(const QString &nome)
{
    etapa_ = nome;
    qInfo("etapa: %s", qPrintable(nome));
}

void TestCaminhoEntrega::caminho_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QDate>("origem");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QList<int>>("quadros"); // the statistics tables sent
    QTest::addColumn<bool>("achados");       // whether their validation finds anything
    // The tables numbered 270 to 272 depend on the lines of business of the month, which
    // estatisticos() may have to register first.
    QTest::newRow("seguradora 05432, 03/2010") << "05432" << QDate(2010, 2, 1) << QDate(2010, 3, 1)
                                              << QList<int>{270, 271, 272} << false;
    // The generated benefits do not follow the plans' register: findings to justify.
    QTest::newRow("previdência 10022, 02/2011") << "10022" << QDate(2011, 1, 1) << QDate(2011, 2, 1)
                                               << QList<int>{302, 306, 307} << true;
}

// Opens the sample on the origin month, creates the new month from it through the window and makes
// the new month current. The later steps go through the menu of the main window, so they depend on
// the company and month set here.
void TestCaminhoEntrega::novoMes(const QString &empresa, QDate origem, QDate mes)
{
    etapa("novo mês");
    fx = vek::test::MainWindowFixture::withSample(empresa, origem);
    // Made after the fixture: the template databases live in the system's folder.
    tmp = std::make_unique<vek::test::TemporaryFolder>();
    geracao = std::make_unique<TdmGeraArquivo>();
    modEst = std::make_unique<TdmProcessaEstatisticos>();
    const QString nome = fx->db().connection()
                             .scalar("SELECT entNome FROM Entidades WHERE entCodigo = :e AND mrfMesAno = :m",
                                     {{"e", empresa}, {"m", origem}})
                             .toString();
    // The answers are laid down before the window is opened, because AbreNovoMes() comes back only
    // when the window is done, with the created month in criado.
    vek::test::DialogScript script;
    script.dialog("frmNovoMes", [&](QDialog *d) {
        auto *n = static_cast<TfrmNovoMes *>(d);
        // Month and year only: 1 March 2010 is typed as 03/2010.
        vek::test::typeInto(n->txtMesAno, mes.toString("MM/yyyy"));
        n->btnCriar->click();
        // The window has to propose the expected origin before anything is copied; otherwise the
        // later comparisons would run on data of another month.
        QCOMPARE(n->MesOrigem, origem);
        n->BtnTodos->click();
        n->btnCopiar->click();
    });
    QDate criado;
    QVERIFY(AbreNovoMes(empresa, nome, QString(), criado));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(criado, mes);
    // Creating the month does not by itself serve the later steps: they act on the current
    // reference, checked in the two globals below.
    fx->principal().DefineReferencia(empresa, mes);
    QCOMPARE(EmpresaAtual, empresa);
    QCOMPARE(MesAnoAtual, mes);
}

// The validation before a delivery: its findings are listed, the user goes on
// and confirms.
void TestCaminhoEntrega::validacaoSegue(vek::test::DialogScript &script, const QString &acao)
{
    // Only adds two expectations to the script, in the order they occur: the list of findings,
    // then the question. The caller has to place this call between the windows that come before
    // and after them.
    script.dialog("frmValidacao", [](QDialog *d) {
        auto *v = static_cast<TfrmValidacao *>(d);
        // The findings may be in either grid, so only the sum of the rows has to be above zero.
        QVERIFY(v->grdValidacaoCampos->RowCount() + v->grdValidacao->RowCount() > 0);
        v->btnIncluir->click();
    });
    // The action completes the question: "gerar o disco" gives "Existem erros de validação. Deseja
    // gerar o disco assim mesmo?".
    script.message(MessageType::Confirmation, "Existem erros de validação. Deseja " + acao + " assim mesmo?", Answer::Yes);
}

// The package read back holds the month of the working database, row for row.
void TestCaminhoEntrega::confereDoMes(const QString &base, const QString &empresa, QDate mes)
{
    // An empty path means that the extraction gave no database; without this stop the code below
    // would open nothing useful.
    QVERIFY2(!base.isEmpty(), qPrintable(etapa_ + ": o pacote não se lê"));
    vek::sql::Connection c;
    c.open(base);
    const QMap<QString, QStringList> pacote = linhasDoMes(c, empresa, mes);
    const QMap<QString, QStringList> trabalho = linhasDoMes(fx->db().connection(), empresa, mes);
    // With no table at all in the package the loop below would have nothing to compare and would
    // pass, so one table that must have a row is asked for first.
    QVERIFY2(pacote.contains("entidades"), qPrintable(etapa_));
    // This direction catches rows that are in the package but differ from the working database. It
    // cannot see a table that the package lacks, which the second loop does.
    for (auto it = pacote.cbegin(); it != pacote.cend(); ++it)
        QVERIFY2(it.value() == trabalho.value(it.key()), qPrintable(etapa_ + ": tabela " + it.key()));
    // And every monthly table of the month went.
    vek::sql::Query mensais(fx->db().connection(), "SELECT LOWER(tabNome) FROM bib_Tabelas WHERE tabMensal <> 0 "
                                                   "AND tabNome <> 'Organogramas'");
    mensais.exec();
    // A table empty in both databases passes, as both sides give an empty list. Organogramas is
    // excused only from having to be present: if the package has rows of it, the first loop has
    // already compared them.
    while (mensais.next()) {
        const QString tabela = mensais.value(0).toString();
        QVERIFY2(pacote.value(tabela) == trabalho.value(tabela), qPrintable(etapa_ + ": faltou a tabela " + tabela));
    }
    // Nothing of another month or company.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM Entidades").toInt(), 1);
}

void TestCaminhoEntrega::entregaPorDisco(const QString &empresa, QDate mes)
{
    etapa("entrega por disco");
    QTemporaryDir destino;
    // Taken before the generation, to be compared with the folder's files at the end.
    const QStringList antes = QDir(fx->db().dir()).entryList(QDir::Files);
    vek::test::DialogScript script;
    // The click on btnGera runs the whole generation, so the expectations added below are met
    // while this handler is still inside that click. Only then does it check that the window is
    // back on its page of buttons, and leave.
    script.dialog("frmGeraDisco", [](QDialog *d) {
        auto *g = static_cast<TfrmGeraDisco *>(d);
        g->cmbDrives->clear(); // no removable volume here
        g->btnGera->click();
        QCOMPARE(g->bokGera->currentWidget(), g->pgBotoes);
        g->btnSai->click();
    });
    validacaoSegue(script, "gerar o disco");
    // With the list of drives empty, the destination is asked for as a folder, answered here; the
    // closing message comes after it.
    script.folder(destino.path()).message(MessageType::Information, "Geração terminada com sucesso");
    QVERIFY2(disponivel("Geraodedisquete1"), qPrintable(etapa_));
    fx->principal().ItemMenu("Geraodedisquete1")->trigger();
    QVERIFY2(script.finished(), qPrintable(etapa_ + ": " + script.pending()));

    const QStringList escritos = QDir(destino.path()).entryList(QDir::Files);
    QCOMPARE(escritos.size(), 1);
    // The name begins with company and month: for the insurer "05432-201003@", and it ends in
    // .VEK.
    QVERIFY2(escritos.first().startsWith(empresa + "-" + mes.toString("yyyyMM") + "@")
                 && escritos.first().endsWith(".VEK"),
             qPrintable(escritos.first()));
    // The package is extracted under the name lido in the same folder, which is why the count of
    // written files is checked before this.
    confereDoMes(vek::test::ExtraiPacote(destino.filePath(escritos.first()), destino.filePath("lido")), empresa, mes);
    // The working copy of the package is gone from beside the database.
    QCOMPARE(QDir(fx->db().dir()).entryList(QDir::Files), antes);
}

void TestCaminhoEntrega::entregaPelaWeb(const QString &empresa, QDate mes)
{
    etapa("entrega pela web");
    // Declared before the server, whose handler holds it by reference, so it is destroyed after
    // the server.
    int pedidos = 0;
    vek::test::HttpServer srv([&pedidos](const vek::test::HttpRequestSeen &) {
        vek::test::HttpAnswer a;
        a.contentType = "text/html; charset=iso-8859-1";
        // The counter is read before it goes up: request 0 gets the 503, and every later one the
        // default status, which the window is to show as 200.
        if (pedidos++ == 0) {
            a.status = 503;
            a.reason = "Service Unavailable";
            a.body = "<html><body><h1>Servidor ocupado</h1></body></html>";
        } else {
            a.body = "<html><body><p>Arquivo recebido. Protocolo 2010-000777</p></body></html>";
        }
        return a;
    });
    // The program takes the server's address from this setting. It is written before the menu item
    // is triggered, with the port the local server got for this run.
    vek::settings::RegistryKey(ChaveVEKKERVO).writeString(ValorServidorWeb, QString("127.0.0.1:%1").arg(srv.port()));
    QList<QByteArray> enviados; // the package as it was when each press sent it
    vek::test::DialogScript script;
    // The order is the statement of responsibility, the findings with their question, and then the
    // sending window; the box has to be ticked before the OK.
    script.dialog("frmTermoResponsabilidade", [](QDialog *d) {
        d->findChild<QCheckBox *>("chkConcorda")->click();
        d->findChild<QPushButton *>("btnOk")->click();
    });
    validacaoSegue(script, "transmitir os dados");
    script.dialog("frmEnviaDadosWeb", [&](QDialog *d) {
        auto *w = static_cast<TfrmEnviaDadosWeb *>(d);
        // Refused: the window says so and offers nothing as done.
        w->btnEnviarDados->click();
        // Read right after the press, while the window still holds the file, for the byte
        // comparison made once the window is closed.
        enviados << conteudo(w->ArquivoEnvio);
        QCOMPARE(srv.requests.size(), 1);
        QVERIFY2(w->lblStatusHttp->text().contains("ERRO 503"), qPrintable(w->lblStatusHttp->text()));
        QVERIFY(w->webResultado->toPlainText().contains("Servidor ocupado"));
        // Sent again: accepted.
        w->btnEnviarDados->click();
        enviados << conteudo(w->ArquivoEnvio);
        QCOMPARE(srv.requests.size(), 2);
        QCOMPARE(w->lblStatusHttp->text(), QString("Resposta do servidor: HTTP 200 OK"));
        QVERIFY(w->webResultado->toPlainText().contains("Protocolo 2010-000777"));
        QVERIFY(w->lblEntidade->text().startsWith("Entidade: " + empresa + " - "));
        QCOMPARE(w->lblReferencia->text(), "Referência: " + mes.toString("dd/MM/yyyy"));
        vek::test::controle<QPushButton>(w, "BitBtn2")->click();
    });
    QVERIFY2(disponivel("mnuTransmissao"), qPrintable(etapa_));
    // Comes back after the sending window was closed, so all requests have been seen by then.
    fx->principal().ItemMenu("mnuTransmissao")->trigger();
    QVERIFY2(script.finished(), qPrintable(etapa_ + ": " + script.pending()));
    QCOMPARE(srv.requests.size(), 2);
    // The refused request is checked as strictly as the accepted one: both must carry the whole
    // package and the same fields, so the retry cannot send a shortened or altered file.
    for (int i = 0; i < 2; ++i) {
        const vek::test::HttpRequestSeen &r = srv.requests[i];
        QCOMPARE(r.path, QByteArray(PaginaEnvioUpload.toLatin1()));
        QCOMPARE(campo(r, "entcodigo"), empresa.toLatin1());
        QCOMPARE(campo(r, "mrfmesano"), mes.toString("dd/MM/yyyy").toLatin1());
        QCOMPARE(campo(r, "tipoarquivo"), QByteArray("0"));
        const QByteArray arquivo = campo(r, "FILE1");
        QVERIFY2(arquivo == enviados.value(i), qPrintable(QString("%1: envio %2 difere do pacote").arg(etapa_).arg(i + 1)));
        // The index in both names keeps the second package from meeting the files of the first.
        QFile f(tmp->filePath(QString("recebido%1.VEK").arg(i)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(arquivo);
        f.close();
        confereDoMes(vek::test::ExtraiPacote(f.fileName(), tmp->filePath(QString("lido%1").arg(i))), empresa, mes);
    }
}

// The tables' files written by vekgeraest for the company's month, by table.
QMap<int, QString> TestCaminhoEntrega::geraEstatisticos(const QTemporaryDir &dir, const QString &empresa, QDate mes,
                                                         const QList<int> &quadros)
{
    // Runs the tool once for each table on the working database itself, asking for five lines, and
    // expects a file named after the table, such as EST270.txt.
    QMap<int, QString> arquivos;
    for (int q : quadros) {
        const vek::test::ToolRun r = vek::test::runTool(
            QStringLiteral(VEK_BIN_DIR "/vekgeraest"),
            {"--quadro", QString::number(q), "--empresa", empresa, "--mes", mes.toString("yyyyMM"), "--linhas", "5",
             "--base", fx->db().connection().databaseName(), "--saida", dir.path()});
        const QString caminho = dir.filePath(QString("EST%1.txt").arg(q));
        // QVERIFY returns without a value and cannot be used in a function that gives one back, so
        // the failure is recorded directly. The loop goes on and the path is stored all the same;
        // callers must check currentTestFailed() before they use the map.
        if (r.exitCode != 0 || !QFile::exists(caminho))
            QTest::qFail(qPrintable(QString("%1: vekgeraest %2: %3").arg(etapa_).arg(q).arg(QString::fromUtf8(r.err))),
                         __FILE__, __LINE__);
        arquivos[q] = caminho;
    }
    return arquivos;
}

// The statistics window as a user runs it: the files given, "Validar", the
// notice of the tables the month needs, then what the validation finds.
void TestCaminhoEntrega::janelaEstatisticos(const QMap<int, QString> &arquivos, const QString &empresa, QDate mes,
                                            Validacao validacao, const QString &justificativa)
{
    // Which windows follow depends on the files and on the kind of validation, so the first
    // handler adds the later expectations itself, before it presses btnCarga.
    vek::test::DialogScript script;
    script.dialog("frmDadosEstatisticos", [&](QDialog *d) {
        auto *janela = static_cast<TfrmDadosEstatisticos *>(d);
        // Each file chosen with the button beside its table's field.
        const QMap<int, const char *> botoes{{270, "btnSinistroRetido"}, {271, "btnSinistroLiquidar"},
                                             {272, "btnPremio"},         {302, "BtnBen"},
                                             {306, "BtnBenCon"},         {307, "BtnEstCont"}};
        for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it) {
            // The answer to the file chooser must be waiting before the click that opens it.
            script.openFile(it.value());
            vek::test::controle<QToolButton>(d, botoes.value(it.key()))->click();
            QCOMPARE(janela->CampoArquivo(it.key())->text(), it.value());
        }
        QList<int> faltando;
        // A table counts as missing when no file is given for it and the month needs it. The
        // program's own rule is asked here, so this checks that the window shows the notice, not
        // that the rule is right.
        for (int quadro : est::QuadrosVerificadosEst)
            if (!arquivos.contains(quadro) && est::QuadroNecessitaEnvioEst(*ConexaoBase, quadro, empresa, mes))
                faltando << quadro;
        if (!faltando.isEmpty())
            script.message(MessageType::Information, est::AvisoQuadrosEst(faltando));
        if (validacao == Limpa) {
            script.message(MessageType::Confirmation, "Não há erros de validação. Deseja enviar", Answer::Yes);
        } else {
            script.dialog("frmValidacaoEstatisticos", [&](QDialog *v) {
                auto *grade = vek::test::controle<TKervoStringGridEx>(v, "grdValidacaoEst");
                auto *ok = vek::test::controle<QPushButton>(v, "btnOk");
                QVERIFY(grade->RowCount() > 0);
                if (validacao == Formato) {
                    // Nothing may go: the user can only leave, once told why
                    // over the list.
                    QVERIFY(!ok->isEnabled());
                    const QString aviso("Corrigir os erros de formatação antes do envio dos arquivos.");
                    // The notice is shown after the window, so the check keeps trying for a while
                    // instead of looking once; the window is cancelled only after the notice was
                    // seen.
                    QTRY_VERIFY(std::any_of(script.shown().cbegin(), script.shown().cend(),
                                            [&](const auto &m) { return m.text == aviso; }));
                    vek::test::controle<QPushButton>(v, "btnCancelar")->click();
                    return;
                }
                // Each error must be of the kind that can be justified, and its table is noted in
                // comAchados_. The counts of loads and requests further on rest on that set; the
                // format case returned above and leaves it empty.
                for (const est::TErroEst &e : *est::ListaErrosEst) {
                    QVERIFY2(e.Justificavel, qPrintable(e.Critica + " " + e.Linha));
                    comAchados_ << e.QuaID;
                }
                // Each finding justified in turn.
                for (int r = 0; r < grade->RowCount(); ++r) {
                    // The text box belongs to the active row, so the row is chosen before the text
                    // is set.
                    grade->SetActiveRow(r);
                    vek::test::controle<QPlainTextEdit>(v, "memJustEst")->setPlainText(justificativa);
                }
                // With every finding justified the button must have become available, in contrast
                // to the format case.
                QVERIFY(ok->isEnabled());
                ok->click();
            });
            // Told once the window has drawn its list.
            if (validacao == Formato)
                script.message(MessageType::Information, "Corrigir os erros de formatação antes do envio dos arquivos.");
        }
        // With format errors no sending window is expected.
        if (validacao != Formato)
            script.dialog("frmEnviaDadosWeb", [&](QDialog *w) {
                auto *e = static_cast<TfrmEnviaDadosWeb *>(w);
                // The server refuses the first file: the window says so, and
                // the receipts' answer that follows does not cover it.
                e->btnEnviarDados->click();
                QVERIFY2(e->lblStatusHttp->text().contains("ERRO 503"), qPrintable(e->lblStatusHttp->text()));
                QVERIFY2(e->lblEnviar->text().contains("não aceito"), qPrintable(e->lblEnviar->text()));
                // Sent again, everything is accepted.
                e->btnEnviarDados->click();
                QCOMPARE(e->lblStatusHttp->text(), QString("Resposta do servidor: HTTP 200 OK"));
                QCOMPARE(e->lblEnviar->text(), QString("Envio de Dados do Estatístico."));
                // Each data file is a load, and so is each justification file
                // with something in it (an empty one is not sent).
                qsizetype cargas = arquivos.size();
                // Three files with findings in two of their tables make 3 + 2 = 5 records; with a
                // clean validation the count stays at three.
                for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it)
                    cargas += comAchados_.contains(it.key()) ? 1 : 0;
                QCOMPARE(e->cdsEnvio.recordCount(), cargas);
                vek::test::controle<QPushButton>(e, "BitBtn2")->click();
            });
        // This click runs the whole chain laid down above, from the notice to the closing of the
        // sending window, and only then is the window left.
        vek::test::controle<QPushButton>(d, "btnCarga")->click();
        vek::test::controle<QPushButton>(d, "btnSair")->click();
    });
    QVERIFY2(disponivel("mnuTransEst"), qPrintable(etapa_));
    fx->principal().ItemMenu("mnuTransEst")->trigger();
    QVERIFY2(script.finished(), qPrintable(etapa_ + ": " + script.pending()));
    // The program's flag for a statistics sending must be down again, or it would carry over into
    // what the user does next.
    QVERIFY(!EnvioEstatistico);
}

// Sends the month's statistics through the window and then reads the requests back one by one. The
// order and number of requests are part of what is checked.
void TestCaminhoEntrega::estatisticos(const QString &empresa, QDate mes, const QList<int> &quadros, bool achados)
{
    etapa("estatísticos");
    int pedidos = 0;
    vek::test::HttpServer srv([&pedidos](const vek::test::HttpRequestSeen &) {
        vek::test::HttpAnswer a;
        a.contentType = "text/html";
        a.body = "<html><body>Recebido</body></html>";
        if (pedidos++ == 0) {
            a.status = 503;
            a.reason = "Service Unavailable";
            a.body = "<html><body>Servidor ocupado</body></html>";
        }
        return a;
    });
    vek::settings::RegistryKey(ChaveVEKKERVO).writeString(ValorServidorWeb, QString("127.0.0.1:%1").arg(srv.port()));
    vek::sql::Connection &db = fx->db().connection();
    QTemporaryDir dir;
    // Tables outside 300 to 320 are taken as depending on the lines of business: 270 gives true,
    // while 302, 306 and 307 give false.
    const bool porRamo = std::any_of(quadros.begin(), quadros.end(), [](int q) { return q < 300 || q > 320; });
    // When no table depends on them the query is skipped and the answer is true.
    const bool temRamos = !porRamo ||
        db.scalar("SELECT COUNT(*) FROM RamosOperacao WHERE entCodigo = :e AND mrfMesAno = :m", {{"e", empresa}, {"m", mes}})
            .toInt()
        > 0;
    if (!temRamos) {
        // The month carried no line of business (its origin had none): every
        // line of the files is refused and nothing goes.
        const QMap<int, QString> arquivos = geraEstatisticos(dir, empresa, mes, quadros);
        if (QTest::currentTestFailed())
            return;
        janelaEstatisticos(arquivos, empresa, mes, Formato, {});
        if (QTest::currentTestFailed())
            return;
        // As nothing reached the server, its counter is still at zero and the refusal is still due
        // for the first file of the second run.
        QCOMPARE(srv.requests.size(), 0);
        // The company's lines registered for the month, as in its other months.
        db.execute("INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) "
                   "SELECT entCodigo, :m, ramCodigo, graCodigo FROM RamosOperacao "
                   "WHERE entCodigo = :e AND mrfMesAno = (SELECT MAX(mrfMesAno) FROM RamosOperacao WHERE entCodigo = :e)",
                   {{"e", empresa}, {"m", mes}});
    }
    // Written here even if a first set exists, because that one came from a month without lines of
    // business. Folder and names are the same, and the comparison below reads these files.
    const QMap<int, QString> arquivos = geraEstatisticos(dir, empresa, mes, quadros);
    if (QTest::currentTestFailed())
        return;
    const QString justificativa = "dados de teste do estatístico";
    janelaEstatisticos(arquivos, empresa, mes, achados ? Achados : Limpa, justificativa);
    if (QTest::currentTestFailed())
        return;

    // Each table's file as it was written, then its error file where the
    // validation found something in it (an empty one is not sent), one load
    // time for the two; then the receipts of the loads.
    // The first press sent everything too (the refusal reported), the second
    // the same again.
    int porEnvio = int(quadros.size()) + 1;
    // For three clean tables one press makes 3 + 1 = 4 requests, the last for the receipts, so 8
    // in all. With findings in all three it makes 3 + 3 + 1 = 7, so 14 in all.
    for (int q : quadros)
        porEnvio += comAchados_.contains(q) ? 1 : 0;
    QCOMPARE(srv.requests.size(), 2 * porEnvio);
    // Starts at the first request of the second press: index 4 with clean tables, 7 with findings
    // in all three.
    int i = porEnvio;
    for (int q : quadros) {
        const vek::test::HttpRequestSeen &dados = srv.requests[i++];
        // The expected file type is looked up in the database by table and not written here, so it
        // follows the register.
        const QString tipo = fx->db().connection()
                                 .scalar("SELECT TpaID FROM TiposArquivos WHERE QuaID = :q", {{"q", q}})
                                 .toString();
        QCOMPARE(QString::fromLatin1(campo(dados, "tipoarquivo")), tipo);
        QCOMPARE(campo(dados, "entcodigo"), empresa.toLatin1());
        QCOMPARE(campo(dados, "mrfmesano"), mes.toString("dd/MM/yyyy").toLatin1());
        // The file field is written to the temporary folder and extracted there, and the content
        // of the extracted file comes back. The name must differ for each call, hence the prefix
        // and the table's number.
        auto leZip = [&](const vek::test::HttpRequestSeen &r, const QString &nome) {
            QFile f(tmp->filePath(nome + ".zip"));
            if (!f.open(QIODevice::WriteOnly))
                return QByteArray();
            f.write(campo(r, "FILE1"));
            f.close();
            return conteudo(vek::test::ExtraiPacote(f.fileName(), tmp->filePath(nome)));
        };
        QVERIFY2(leZip(dados, QString("dados%1").arg(q)) == conteudo(arquivos[q]),
                 qPrintable(QString("%1: o arquivo %2 enviado difere do escrito").arg(etapa_).arg(q)));
        // No error file was sent for this table, so the index must stay where it is, on the next
        // table's data.
        if (!comAchados_.contains(q))
            continue;
        const vek::test::HttpRequestSeen &erros = srv.requests[i++];
        QCOMPARE(campo(erros, "tipoarquivo"), QByteArray("30"));
        QCOMPARE(campo(dados, "datacarga"), campo(erros, "datacarga"));
        QCOMPARE(campo(erros, "entcodigo"), empresa.toLatin1());
        QCOMPARE(campo(erros, "mrfmesano"), mes.toString("dd/MM/yyyy").toLatin1());
        // The justification typed goes in the error file of each table with findings.
        const QByteArray justificativas = leZip(erros, QString("erros%1").arg(q));
        // The file is in Windows-1252 and the test's text in Unicode, so the text is converted
        // before the search: the "í" is one byte there and two in UTF-8. The semicolons make sure
        // that it fills a whole field.
        QVERIFY(justificativas.contains(";" + vek::text::toCp1252(justificativa) + ";"));
    }
    // After the loop the index is on the last request of the second press, which goes to the
    // receipts page.
    QCOMPARE(srv.requests[i].path, QByteArray(PaginaConsultaRecibos.toLatin1()));
    QCOMPARE(campo(srv.requests[i], "entcodigo"), empresa.toLatin1());
}

// Must be the last step: it changes the month's data and closes the main window that the others
// use.
void TestCaminhoEntrega::fechaEReabre(const QString &empresa, QDate mes)
{
    etapa("fecha e reabre");
    // The reference is used again after reabre(), so the connection object has to stay the same
    // through the reopening.
    vek::sql::Connection &db = fx->db().connection();
    const QMap<QString, QStringList> antes = linhasDoMes(db, empresa, mes);
    QVERIFY2(disponivel("Balanco1"), qPrintable(etapa_));
    fx->principal().ItemMenu("Balanco1")->trigger();
    auto *frm = fx->principal().findChild<TfrmBalanco *>("frmBalanco");
    QVERIFY2(frm, qPrintable(etapa_ + ": o balanço não abriu"));
    auto *grade = frm->grpQBalPatri;
    QVERIFY(grade->RowCount() >= 2);
    // The row keys are the field codes under which the values are stored, kept for the queries on
    // the table.
    const int campo0 = grade->GetKey(0).toInt(), campo1 = grade->GetKey(1).toInt();
    // Typed with a decimal comma: "1234,56" is to be stored as 1234.56 and shown again as
    // "1.234,56"; "789" comes back as "789,00".
    vek::test::typeInto(grade->Edit(0), "1234,56");
    vek::test::typeInto(grade->Edit(1), "789");
    auto valor = [&](int cmpID) {
        return db.scalar("SELECT vdrValor FROM ValoresBalanDemon WHERE entCodigo = :e AND mrfMesAno = :m "
                         "AND cmpID = :c",
                         {{"e", empresa}, {"m", mes}, {"c", cmpID}});
    };
    // No value is stored yet although the text is typed, so the value found after the closing can
    // only have come from the closing. The count of new rows below needs this too.
    QVERIFY(!valor(campo0).isValid());

    // The program closes without a question: the window saves what it holds.
    {
        vek::test::DialogScript script;
        QVERIFY2(fx->principal().close(), qPrintable(etapa_ + ": o programa não fechou"));
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(valor(campo0).toDouble(), 1234.56);
    QCOMPARE(valor(campo1).toDouble(), 789.0);

    // The current company and month must come back by themselves; nothing here sets them again.
    fx->reabre();
    QCOMPARE(EmpresaAtual, empresa);
    QCOMPARE(MesAnoAtual, mes);
    // The two values and nothing else changed in the month.
    QMap<QString, QStringList> depois = linhasDoMes(db, empresa, mes);
    // Each old row removes one equal row from the new list, so duplicates are counted properly. An
    // old row that was changed or lost is not found and fails; what is left over are the rows
    // added.
    QStringList novas = depois.value("valoresbalandemon");
    for (const QString &l : antes.value("valoresbalandemon"))
        QVERIFY2(novas.removeOne(l), qPrintable(etapa_ + ": perdida " + l));
    QCOMPARE(novas.size(), 2);
    // The table with the two new values is dropped from both sides, so that the rest can be
    // required to be equal.
    depois.remove("valoresbalandemon");
    QMap<QString, QStringList> resto = antes;
    resto.remove("valoresbalandemon");
    for (auto it = resto.cbegin(); it != resto.cend(); ++it)
        QVERIFY2(depois.value(it.key()) == it.value(), qPrintable(etapa_ + ": tabela " + it.key()));
    // The loop above goes through the old tables only; comparing the keys also catches a table
    // that had no rows in the month before and has some now.
    QCOMPARE(depois.keys(), resto.keys());

    // The window opened again shows them.
    fx->principal().ItemMenu("Balanco1")->trigger();
    // Looked up again, as the pointer from before belongs to the window closed with the program.
    frm = fx->principal().findChild<TfrmBalanco *>("frmBalanco");
    QVERIFY(frm);
    QCOMPARE(frm->grpQBalPatri->Edit(0)->text(), QString("1.234,56"));
    QCOMPARE(frm->grpQBalPatri->Edit(1)->text(), QString("789,00"));
    frm->btnSair->click();
}

// A failed QVERIFY or QCOMPARE returns only from the function or handler it stands in, so each
// step is followed by a look at currentTestFailed(). Without it the next step would run on a month
// or a fixture left half done.
void TestCaminhoEntrega::caminho()
{
    QFETCH(QString, empresa);
    QFETCH(QDate, origem);
    QFETCH(QDate, mes);
    QFETCH(QList<int>, quadros);
    QFETCH(bool, achados);
    novoMes(empresa, origem, mes);
    if (QTest::currentTestFailed())
        return;
    entregaPorDisco(empresa, mes);
    if (QTest::currentTestFailed())
        return;
    entregaPelaWeb(empresa, mes);
    if (QTest::currentTestFailed())
        return;
    estatisticos(empresa, mes, quadros, achados);
    if (QTest::currentTestFailed())
        return;
    fechaEReabre(empresa, mes);
}

// Supplies main() with the application object the windows need and runs the rows.
QTEST_MAIN(TestCaminhoEntrega)
#include "tst_caminhoentrega.moc"
