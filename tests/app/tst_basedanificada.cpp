// A working database found damaged while the program runs, over the sample:
// the window whose table sits on the damaged page says so, naming the file,
// is not seen behind that box and does not stay open to be filled in; nothing more is written into the
// file; the program then offers to restore a backup or to end. Actions that
// write check the file first. Where every table reads whole, the way back
// rebuilds the file: rows on which a table and its index disagree are shown
// for the user to choose, and a rebuild accepted that cannot start is
// offered again once its cause is gone.

#include "app/Princ.h"
#include "database/Backup.h"
#include "database/EscolhaConflitos.h"
#include "database/Referencia.h"
#include "frame/ConfigValidacao.h"
#include "frame/Global.h"
#include "frame/JanelaGradeQuadro.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVOEdits.h"
#include "platform/sql/Connection.h"
#include "platform/sql/DatabaseFile.h"
#include "support/BaseDanificada.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"

#include <QButtonGroup>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QtTest>
#include <sqlite3.h>
#include <utility>

using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// A script that notes, as each box comes, which windows of the MDI area the
// user sees behind it.
class ScriptVendoJanelas : public vek::test::DialogScript {
public:
    explicit ScriptVendoJanelas(QMdiArea *area) : area_(area) {}
    vek::ui::Answer showMessage(QWidget *parent, const vek::ui::Message &m) override
    {
        QStringList vistas;
        for (const QMdiSubWindow *j : area_->subWindowList())
            if (j->isVisible())
                vistas << j->windowTitle();
        visiveis << vistas;
        return DialogScript::showMessage(parent, m);
    }
    QList<QStringList> visiveis; // one list for each box

private:
    QMdiArea *area_;
};

// A row of the sample's lines' values (05432, line 14/01), straight from the
// engine: "month|value" of each row, read without the indexes.
QString LinhasDoCampo(const QString &arquivo, int campo, const QString &mes = QString())
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = QStringLiteral("SELECT group_concat(mrfMesAno || '|' || vdrValor, ' ') FROM (SELECT * FROM "
                                          "ValoresMovRamos NOT INDEXED WHERE entCodigo = '05432' AND ramCodigo = '14' "
                                          "AND graCodigo = '01' AND cmpID = %1%2 ORDER BY mrfMesAno, vdrValor)")
                               .arg(campo)
                               .arg(mes.isEmpty() ? QString() : QStringLiteral(" AND mrfMesAno = '%1'").arg(mes))
                               .toUtf8();
    sqlite3_stmt *st = nullptr;
    QString r;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        r = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
}

// The key of the sample's row of 05432 in a month, line 14/01, a field (5996
// holds 120,75 in 01/2010) as the engine writes it in a row and in an index
// entry: the texts one after another, then the field as a two-byte integer.
QByteArray ChaveComMes(const char *mes, quint16 campo = 5996)
{
    return QByteArray("05432") + mes + "1401" + char(campo >> 8) + char(campo & 0xff);
}

// Arquivo > Backup > Gerar on the damaged file: the backup is refused, and
// the damage box says that the rebuild comes next.
void GeraBackupRecusado(vek::test::DialogScript &script, const QTemporaryDir &dir, const QString &base)
{
    script
        .dialog("frmBackup",
                [&dir](QDialog *d) {
                    d->findChild<QLineEdit *>("txtNomeGera")->setText(dir.filePath("copia"));
                    d->findChild<QPushButton *>("btnGera")->click();
                })
        .message(MessageType::Error, "Erro ao gerar o backup.")
        .message(MessageType::Error, QString("A base de dados %1 está danificada ou não é uma base de dados válida. "
                                             "Para não agravar o dano, nada mais será gravado nela.\nTodas as tabelas "
                                             "puderam ser lidas por inteiro")
                                         .arg(base));
}

// The damaged file, kept beside the rebuilt one byte for byte.
void GuardadaTalComoEstava(const QString &base, const QByteArray &danificada)
{
    const QDir pasta = QFileInfo(base).dir();
    const QStringList guardadas = pasta.entryList({"VEKDanificada_*.mdb"}, QDir::Files);
    QCOMPARE(guardadas.size(), 1);
    QCOMPARE(vek::test::ConteudoArquivo(pasta.filePath(guardadas.first())), danificada);
}

} // namespace

class TestBaseDanificada : public QObject {
    Q_OBJECT
private slots:
    void janelaSobreAPaginaDanificadaNaoAbre_data();
    void janelaSobreAPaginaDanificadaNaoAbre();
    void acaoQueNaoLeAPaginaDanificadaRecusada_data();
    void acaoQueNaoLeAPaginaDanificadaRecusada();
    void linhasEmConflitoEscolhidas_data();
    void linhasEmConflitoEscolhidas();
    void escolhasPadraoGuardamCadaLinha_data();
    void escolhasPadraoGuardamCadaLinha();
    void reconstrucaoQueNaoComecaEOferecidaDeNovo_data();
    void reconstrucaoQueNaoComecaEOferecidaDeNovo();
};

void TestBaseDanificada::janelaSobreAPaginaDanificadaNaoAbre_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QDate>("mes");
    QTest::newRow("Provisões Técnicas") << "ProvTec1" << "ValoresProvTec" << QDate(2011, 1, 1);
    // Its grid loads in the handler of its list's choice, which shows the
    // error itself: the window closes all the same, rather than say that no
    // quadro is in force.
    QTest::newRow("Mapas Demonstrativos") << "Mapas1" << "ValoresMovRamos" << QDate(2010, 1, 1);
}

void TestBaseDanificada::janelaSobreAPaginaDanificadaNaoAbre()
{
    QFETCH(QString, comando);
    QFETCH(QString, tabela);
    QFETCH(QDate, mes);
    const auto fx = vek::test::MainWindowFixture::withSample(QStringLiteral("05432"), mes);
    TfrmPrinc &principal = fx->principal();
    const QString base = principal.dbVEK->databaseName();
    principal.dbVEK->close();
    vek::test::DanificaPaginaDe(base, tabela,
                                QString("entCodigo = '05432' AND mrfMesAno = '%1'").arg(mes.toString(Qt::ISODate)));
    const QByteArray danificada = vek::test::ConteudoArquivo(base);
    bool finalizou = false;
    const auto finaliza = std::exchange(FinalizaSistema, [&finalizou] { finalizou = true; });
    const auto repoe = qScopeGuard([&finaliza] { FinalizaSistema = finaliza; });
    ScriptVendoJanelas script(principal.AreaMDI);
    script.message(MessageType::Error, QString("A base de dados %1 está danificada ou não é uma base de dados válida. "
                                               "Para não agravar o dano, nada mais será gravado nela.\n"
                                               "Recupere o backup mais recente da base")
                                           .arg(base))
        .message(MessageType::Confirmation,
                 QString("A base de dados %1 está danificada.\nDeseja recuperar um backup").arg(base), Answer::No);
    principal.ExecutaComandoMenu(comando);
    QTRY_VERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY2(script.shown().first().text.endsWith("database disk image is malformed"),
             qPrintable(script.shown().first().text));
    // Nothing it could not read is shown behind the box.
    QVERIFY2(script.visiveis.first().isEmpty(), qPrintable(script.visiveis.first().join(", ")));
    QTRY_COMPARE(principal.AreaMDI->subWindowList().size(), 0);
    QVERIFY(finalizou);
    // Whatever is stored afterwards is refused with the same words.
    try {
        principal.dbVEK->execute("UPDATE ValoresBalanDemon SET vdrValor = vdrValor + 1");
        QFAIL("a write into the damaged file was taken");
    } catch (const vek::DatabaseError &e) {
        QVERIFY2(e.message().startsWith(QString("A base de dados %1 está danificada").arg(base)), qPrintable(e.message()));
    }
    principal.dbVEK->close();
    QCOMPARE(vek::test::ConteudoArquivo(base), danificada);
}

void TestBaseDanificada::acaoQueNaoLeAPaginaDanificadaRecusada_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("escolheQuadros"); // the validation's choice of quadros comes first
    QTest::newRow("Alterar nome/CNPJ") << "AlterarnomeCGCdaempresa1" << false;
    QTest::newRow("validation") << "mnuValidacao" << true;
}

// The engine sees damage only on the pages a statement reads: an action that
// writes is refused on a damaged file even when the damaged page is not one
// it reads, before anything is written, and the restore is offered.
void TestBaseDanificada::acaoQueNaoLeAPaginaDanificadaRecusada()
{
    QFETCH(QString, comando);
    QFETCH(bool, escolheQuadros);
    const auto fx = vek::test::MainWindowFixture::withSample(
        QStringLiteral("05432"), QDate(2011, 1, 1),
        "CREATE TABLE DanoFx (n INTEGER, t TEXT);"
        "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 500) "
        "INSERT INTO DanoFx SELECT i, printf('%0200d', i) FROM s");
    TfrmPrinc &principal = fx->principal();
    const QString base = principal.dbVEK->databaseName();
    principal.dbVEK->close();
    vek::test::DanificaPaginaDe(base, "DanoFx");
    const QByteArray danificada = vek::test::ConteudoArquivo(base);
    bool finalizou = false;
    const auto finaliza = std::exchange(FinalizaSistema, [&finalizou] { finalizou = true; });
    const auto repoe = qScopeGuard([&finaliza] { FinalizaSistema = finaliza; });
    vek::test::DialogScript script;
    if (escolheQuadros)
        script.dialog("frmConfigValidacao", [](QDialog *d) { static_cast<TfrmConfigValidacao *>(d)->btnOk->click(); });
    script.message(MessageType::Error, QString("A base de dados %1 está danificada").arg(base))
        .message(MessageType::Confirmation,
                 QString("A base de dados %1 está danificada.\nDeseja recuperar um backup").arg(base), Answer::No);
    principal.ExecutaComandoMenu(comando);
    QTRY_VERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(finalizou);
    principal.dbVEK->close();
    QCOMPARE(vek::test::ConteudoArquivo(base), danificada);
}

void TestBaseDanificada::linhasEmConflitoEscolhidas_data()
{
    QTest::addColumn<QString>("dano");
    QTest::addColumn<QList<int>>("escolhas"); // the version kept, each time the chooser shows
    QTest::addColumn<int>("recusada");        // the version that cannot be kept, -1 none
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("fica");        // the field's rows, as they stay
    // The row is found under the index's month: the windows showed 120,75 in 01/2010.
    QTest::newRow("a month changed in a table page, the index's kept")
        << "05" << QList<int>{1} << -1 << 5996 << "2009-12-01|120.75 2010-01-01|120.75";
    QTest::newRow("a month changed in a table page, the table's kept")
        << "05" << QList<int>{0} << -1 << 5996 << "2009-12-01|120.75 2010-05-01|120.75";
    // A month the company lacks: the row would refer to nothing, where the
    // index's version refers to the company's month; it cannot be chosen.
    QTest::newRow("a month changed to one the company lacks, the table's refused")
        << "03" << QList<int>{1} << 0 << 5996 << "2009-12-01|120.75 2010-01-01|120.75";
    // Its index entry lost, the field showed empty; 999 typed was stored
    // beside the 200 under the same key.
    QTest::newRow("two rows under one key, the one typed kept")
        << "duas" << QList<int>{1} << -1 << 990 << "2007-06-01|260.0 2009-12-01|200.0 2010-01-01|999.0 2010-05-01|200.0";
    QTest::newRow("two rows under one key, the other kept")
        << "duas" << QList<int>{0} << -1 << 990 << "2007-06-01|260.0 2009-12-01|200.0 2010-01-01|200.0 2010-05-01|200.0";
}

// Where a table and its index disagree on a row, the rebuild settles nothing
// by itself: the chooser shows each version, the one the windows showed
// marked and chosen by default; the version kept is in the rebuilt file,
// which passes the full check and the references' check, and the damaged
// file is kept byte for byte.
void TestBaseDanificada::linhasEmConflitoEscolhidas()
{
    QFETCH(QString, dano);
    QFETCH(QList<int>, escolhas);
    QFETCH(int, recusada);
    QFETCH(int, campo);
    QFETCH(QString, fica);
    const auto fx = vek::test::MainWindowFixture::withSample(QStringLiteral("05432"), QDate(2010, 1, 1));
    TfrmPrinc &principal = fx->principal();
    const QString base = principal.dbVEK->databaseName();
    principal.dbVEK->close();
    if (dano == "duas") {
        vek::test::TiraDoIndice(base, "sqlite_autoindex_ValoresMovRamos_1", "ValoresMovRamos",
                                "entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND ramCodigo = '14' AND cmpID = 990");
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(base).constData(), &db);
        QCOMPARE(sqlite3_exec(db, "INSERT INTO ValoresMovRamos VALUES ('05432', '2010-01-01', '14', '01', 990, 999)",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
    } else {
        vek::test::TrocaBytes(base, "ValoresMovRamos", ChaveComMes("2010-01-01"),
                              ChaveComMes(dano == "05" ? "2010-05-01" : "2003-01-01"));
    }
    const QByteArray danificada = vek::test::ConteudoArquivo(base);
    QTemporaryDir dir;
    vek::test::DialogScript script;
    GeraBackupRecusado(script, dir, base);
    for (qsizetype n = 0; n < escolhas.size(); ++n) {
        const int escolha = escolhas.at(n);
        script.dialog("frmConflitosIndices", [escolha, recusada, dano](QDialog *d) {
            const auto *janela = static_cast<TfrmConflitosIndices *>(d);
            QCOMPARE(janela->Grupos.size(), 1);
            const QList<QAbstractButton *> versoes = janela->Grupos.first()->buttons();
            QCOMPARE(versoes.size(), 2);
            // What the windows showed is marked, and kept unless another is chosen.
            QVERIFY2(versoes.at(1)->text().endsWith("mostrada nas janelas"), qPrintable(versoes.at(1)->text()));
            QVERIFY2(!versoes.at(0)->text().contains("mostrada"), qPrintable(versoes.at(0)->text()));
            QVERIFY(versoes.at(1)->isChecked());
            // Each version named as the windows name it.
            const auto *tabela = d->findChild<QLabel *>("conflito0versao0linhas");
            QVERIFY(tabela);
            QCOMPARE(tabela->text().section('\n', 0, 0),
                     dano == "duas" ? "Valor: 200,00" : dano == "05" ? "Mês: 05/2010" : "Mês: 01/2003");
            for (int v = 0; v < 2; ++v) {
                QCOMPARE(versoes.at(v)->isEnabled(), v != recusada);
                // Itself, referring to a month the company lacks.
                const auto *linhas = d->findChild<QLabel *>(QString("conflito0versao%1linhas").arg(v));
                QVERIFY2((linhas && linhas->text().contains("Não pode ficar: deixaria uma linha sem o registro a que "
                                                            "se refere: Quadro "))
                             == (v == recusada),
                         qPrintable(linhas ? linhas->text() : QString()));
            }
            versoes.at(escolha)->click();
            d->findChild<QPushButton *>("btnReconstroi")->click();
        });
        if (n + 1 < escolhas.size())
            script.message(MessageType::Error, QString("A base de dados %1 não foi reconstruída e ficou como estava.\n\n"
                                                       "Uma versão escolhida deixa uma linha")
                                                   .arg(base));
    }
    script.message(MessageType::Information, "Reconstrução concluída.");
    AbreBackupGeracao();
    QTRY_VERIFY2(script.finished(), qPrintable(script.pending()));
    const QString concluida = script.shown().last().text;
    QVERIFY2(concluida.contains("com a versão escolhida de cada linha em conflito")
                 && concluida.endsWith("O que você pedia quando o dano foi encontrado não foi feito: peça de novo."),
             qPrintable(concluida));

    GuardadaTalComoEstava(base, danificada);
    QCOMPARE(vek::test::Integridade(base), QString("ok"));
    QCOMPARE(vek::test::Referencias(base), QString());
    QCOMPARE(LinhasDoCampo(base, campo), fica);
    QVERIFY(!vek::sql::isDamaged(base));
    // Written again, and read through its index.
    QTRY_VERIFY(principal.dbVEK->isOpen());
    principal.dbVEK->execute("UPDATE ValoresMovRamos SET vdrValor = 1 WHERE entCodigo = '05432' AND mrfMesAno = "
                             "'2010-01-01' AND ramCodigo = '14' AND cmpID = 993");
    QCOMPARE(LinhasDoCampo(base, 993, "2010-01-01"), QString("2010-01-01|1.0"));
}

void TestBaseDanificada::escolhasPadraoGuardamCadaLinha_data()
{
    QTest::addColumn<QString>("objeto"); // the table or index whose page took a wrong byte
    QTest::addColumn<QByteArray>("de");
    QTest::addColumn<QByteArray>("para");
    QTest::addColumn<int>("grupos");
    QTest::addColumn<int>("recusada"); // the version of the first row that cannot be kept, -1 none
    // A value's month changed in its table page onto the key the same field
    // holds in 05/2010: the row differs from its index, and shares a key with
    // the other row; the windows showed each under its own month.
    QTest::newRow("a row in two conflicts") << "ValoresMovRamos" << ChaveComMes("2010-01-01", 990)
                                             << ChaveComMes("2010-05-01", 990) << 2 << -1;
    // The company's month changed in the entry of its key's index (a second
    // index, by month, still holds the table's): the index's version would
    // leave the month's people, lines and values referring to nothing.
    QTest::newRow("a company's month changed in its key's index")
        << "sqlite_autoindex_Entidades_1" << QByteArray("054322010-01-01") << QByteArray("054322010-01-02") << 1 << 1;
    // Changed in its table row: the table's would.
    QTest::newRow("a company's month changed in its table row")
        << "Entidades" << QByteArray("054322010-01-01") << QByteArray("054322010-01-02") << 1 << 0;
}

// Where the versions the windows showed, kept together, are the file as it
// was before the damage, the chooser offers them, one marked in each row, and
// the rebuild with them keeps every row and every reference: the file read
// without its indexes is the file before the damage. A version that would
// leave rows referring to nothing is not offered, and names them.
void TestBaseDanificada::escolhasPadraoGuardamCadaLinha()
{
    QFETCH(QString, objeto);
    QFETCH(QByteArray, de);
    QFETCH(QByteArray, para);
    QFETCH(int, grupos);
    QFETCH(int, recusada);
    const auto fx = vek::test::MainWindowFixture::withSample(QStringLiteral("05432"), QDate(2010, 1, 1));
    TfrmPrinc &principal = fx->principal();
    const QString base = principal.dbVEK->databaseName();
    principal.dbVEK->close();
    const QStringList antes = vek::test::LinhasSemIndices(base);
    const QString referencias = vek::test::Referencias(base);
    vek::test::TrocaBytes(base, objeto, de, para);
    const QByteArray danificada = vek::test::ConteudoArquivo(base);
    QTemporaryDir dir;
    vek::test::DialogScript script;
    GeraBackupRecusado(script, dir, base);
    script
        .dialog("frmConflitosIndices",
                [grupos, recusada](QDialog *d) {
                    const auto *janela = static_cast<TfrmConflitosIndices *>(d);
                    QCOMPARE(janela->Grupos.size(), grupos);
                    for (const QButtonGroup *g : janela->Grupos) {
                        int marcadas = 0;
                        for (const QAbstractButton *b : g->buttons())
                            marcadas += b->text().contains("mostrada nas janelas") ? 1 : 0;
                        QCOMPARE(marcadas, 1);
                    }
                    const QList<QAbstractButton *> versoes = janela->Grupos.first()->buttons();
                    for (int v = 0; v < versoes.size(); ++v) {
                        QCOMPARE(versoes.at(v)->isEnabled(), v != recusada);
                        // The month's 11 people, 3 lines, 3 foreign-currency
                        // movements and 2 retained premiums.
                        const auto *linhas = d->findChild<QLabel *>(QString("conflito0versao%1linhas").arg(v));
                        const QString texto = linhas ? linhas->text() : QString();
                        QVERIFY2(texto.contains("Não pode ficar: deixaria 19 linhas sem o registro") == (v == recusada),
                                 qPrintable(texto));
                    }
                    d->findChild<QPushButton *>("btnReconstroi")->click();
                })
        .message(MessageType::Information, "Reconstrução concluída.");
    AbreBackupGeracao();
    QTRY_VERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY2(!script.shown().last().text.contains("deixada"), qPrintable(script.shown().last().text));
    GuardadaTalComoEstava(base, danificada);
    QCOMPARE(vek::test::Integridade(base), QString("ok"));
    QCOMPARE(vek::test::Referencias(base), referencias);
    QCOMPARE(vek::test::LinhasSemIndices(base), antes);
}

void TestBaseDanificada::reconstrucaoQueNaoComecaEOferecidaDeNovo_data()
{
    QTest::addColumn<QString>("causa");
    QTest::newRow("a value typed and not stored in an open window") << "janela";
    QTest::newRow("another copy of the program on the file") << "outro programa";
}

// A rebuild accepted that cannot start says why, and comes again once its
// cause is gone (the value typed dropped and its window closed, the other
// copy of the program closed), never the restore in its place; the damage
// boxes meanwhile say what follows.
void TestBaseDanificada::reconstrucaoQueNaoComecaEOferecidaDeNovo()
{
    QFETCH(QString, causa);
    const auto fx = vek::test::MainWindowFixture::withSample(QStringLiteral("05432"), QDate(2010, 1, 1));
    TfrmPrinc &principal = fx->principal();
    const QString base = principal.dbVEK->databaseName();
    principal.dbVEK->close();
    vek::test::TiraDoIndice(base, "sqlite_autoindex_ValoresMovRamos_1", "ValoresMovRamos",
                            "entCodigo = '05432' AND mrfMesAno = '2010-01-01' AND ramCodigo = '14' AND cmpID = 990");
    const QString linhas = LinhasDoCampo(base, 990);
    bool finalizou = false;
    const auto finaliza = std::exchange(FinalizaSistema, [&finalizou] { finalizou = true; });
    const auto repoe = qScopeGuard([&finaliza] { FinalizaSistema = finaliza; });
    TfrmGradeQuadro *provisoes = nullptr;
    QLineEdit *valor = nullptr;
    if (causa == "janela") {
        principal.ExecutaComandoMenu("ProvTec1");
        provisoes = principal.findChild<TfrmGradeQuadro *>("frmProvTec");
        QVERIFY(provisoes);
        valor = provisoes->dbControle->Edit(0);
        vek::test::typeInto(valor, "777,77");
    }
    vek::sql::Connection outroPrograma;
    vek::sql::holdUseLock(outroPrograma);
    if (causa == "outro programa")
        outroPrograma.open(base);
    const QString oferta = QString("A base de dados %1 está danificada, mas todas as linhas das tabelas puderam ser "
                                   "lidas")
                               .arg(base);
    vek::test::DialogScript script;
    script.message(MessageType::Error, QString("A base de dados %1 está danificada").arg(base))
        .message(MessageType::Confirmation, oferta, Answer::Yes);
    if (causa == "janela") {
        // The window cannot store 777,77 into the damaged file: its box says what follows.
        script.message(MessageType::Error, QString("A base de dados %1 está danificada ou não é uma base de dados "
                                                   "válida. Para não agravar o dano, nada mais será gravado nela.\nA "
                                                   "reconstrução aceita espera que as janelas se fechem")
                                               .arg(base))
            .message(MessageType::Information, QString("A reconstrução da base de dados %1 não começou").arg(base));
    } else {
        script.message(MessageType::Confirmation,
                       QString("A reconstrução da base de dados %1 não pôde começar, e a base ficou como estava.\n\n"
                               "A base de dados %1 está aberta em outra cópia do programa")
                           .arg(base),
                       Answer::Yes, [&outroPrograma] { outroPrograma.close(); })
            .message(MessageType::Information, "Reconstrução concluída.");
    }
    principal.ExecutaComandoMenu("mnuApagaMes");
    QTRY_VERIFY2(script.finished(), qPrintable(script.pending()));
    if (causa == "janela") {
        // Dropped and closed: the rebuild comes again.
        QVERIFY(valor);
        QTest::keyClick(valor, Qt::Key_Escape);
        script.message(MessageType::Confirmation, oferta, Answer::Yes);
        script.message(MessageType::Information, "Reconstrução concluída.");
        provisoes->close();
        QTRY_VERIFY2_WITH_TIMEOUT(script.finished(), qPrintable(script.pending()), 10000);
    }
    QVERIFY(!finalizou);
    QCOMPARE(vek::test::Integridade(base), QString("ok"));
    QCOMPARE(LinhasDoCampo(base, 990), linhas);
    QCOMPARE(principal.AreaMDI->subWindowList().size(), 0);
}

QTEST_MAIN(TestBaseDanificada)
#include "tst_basedanificada.moc"
