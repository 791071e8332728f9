#include "app/Princ.h"
#include "database/ManutencaoBase.h"
#include "database/Referencia.h"
#include "frame/Global.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"
#include "platform/system/ProgramDir.h"
#include "platform/ui/WindowMessage.h"
#include "submission/GeraArquivo.h"
#include "support/BaseDanificada.h"
#include "support/DialogScript.h"
#include "support/DiscoCheio.h"
#include "support/Falha.h"
#include "support/MainWindowFixture.h"
#include "support/VerificacoesContadas.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// Every row of the company in the month tables (those the working database's
// catalogue lists), table by table, in a fixed order.
QStringList linhasEmpresa(vek::sql::Connection &c)
{
    QStringList r;
    vek::sql::Query t(*ConexaoBase, "SELECT tabNome FROM bib_Tabelas WHERE tabMensal <> 0 OR tabTrimestral <> 0 ORDER BY tabNome");
    t.exec();
    QStringList tabelas;
    while (t.next())
        tabelas << t.value(0).toString();
    for (const QString &tabela : tabelas) {
        if (!vek::sql::tableExists(c, tabela) || !vek::sql::columnNames(c, tabela).contains("entCodigo", Qt::CaseInsensitive))
            continue;
        vek::sql::Query q(c, QString("SELECT * FROM %1 WHERE entCodigo = '05432'").arg(tabela));
        q.exec();
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < q.record().count(); ++i)
                v << q.value(i).toString();
            r << tabela + ": " + v.join('|');
        }
    }
    std::sort(r.begin(), r.end());
    return r;
}

// The rows of the company in a file (none when there is no such file).
QStringList linhasEmpresa(const QString &arquivo)
{
    if (!QFileInfo::exists(arquivo))
        return {};
    vek::sql::Connection c;
    c.open(arquivo);
    return linhasEmpresa(c);
}

// Sees every event an object receives, before the object does.
class Espia : public QObject {
public:
    Espia(QObject *alvo, std::function<void(QEvent *)> ver) : ver_(std::move(ver)) { alvo->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        ver_(e);
        return false;
    }

private:
    std::function<void(QEvent *)> ver_;
};

// Drops from the lines' values index one row of the company's month, as an
// index page written back from before it came would: only the full check
// sees it, and what reads through the index (a copy, a deletion) misses it.
void tiraLinhaDoIndice(const QString &arquivo, const QString &mes)
{
    vek::test::TiraDoIndice(arquivo, "sqlite_autoindex_ValoresMovRamos_1", "ValoresMovRamos",
                            QString("rowid = (SELECT MIN(rowid) FROM ValoresMovRamos WHERE entCodigo = '05432' "
                                    "AND mrfMesAno = '%1')")
                                .arg(mes));
}

// While it lives the program's end is only noted: the restore offered after
// damage is answered "Não" in these tests.
class FimNotado {
public:
    FimNotado() : anterior_(std::exchange(FinalizaSistema, [this] { finalizou = true; })) {}
    ~FimNotado() { FinalizaSistema = anterior_; }
    bool finalizou = false;

private:
    std::function<void()> anterior_;
};

int meses(vek::sql::Connection &c, const QString &ano)
{
    return c.scalar("SELECT COUNT(*) FROM Entidades WHERE entCodigo = '05432' AND substr(mrfMesAno, 1, 4) = :a",
                    {{"a", ano}})
        .toInt();
}

} // namespace

class TestManutencaoBase : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void nomesEArquivos();
    void exportaEImportaDevolveAsMesmasLinhas();
    void exportacaoRecusada();
    void importacaoQueFalhaDeixaABaseComoEstava_data();
    void importacaoQueFalhaDeixaABaseComoEstava();
    void arquivoQueNaoSeApagaGuardaOsAnos();
    void exportacaoQueFalhaDeixaOsArquivos_data();
    void exportacaoQueFalhaDeixaOsArquivos();
    void arquivoRecusadoAoSerEscolhido_data();
    void arquivoRecusadoAoSerEscolhido();
    void baseDanificadaNadaMove_data();
    void baseDanificadaNadaMove();
    void copiaQueEncontraABaseDanificada();
    void importacaoQueEncontraOArquivoDanificado();
    void compactacaoSemEspacoDepoisDeImportar();
    void compactacaoComABaseEmUsoDepoisDeImportar();
    void apagaMesesNumaTransacaoGrande();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    std::unique_ptr<TdmGeraArquivo> modulo;
    QString arquivoDoAno(int ano, const QString &nome = "05432@DadosExp_20110309.fbk");
    void importa(const QString &arquivo, const std::function<void()> &antesDeImportar,
                 const QList<QPair<MessageType, QString>> &caixas);
};

void TestManutencaoBase::init()
{
    fx = vek::test::MainWindowFixture::withSample("05432", QDate(2010, 5, 1));
    fx->db().connection().close();
    modulo = std::make_unique<TdmGeraArquivo>();
}

void TestManutencaoBase::cleanup()
{
    modulo.reset();
    fx.reset();
}

void TestManutencaoBase::nomesEArquivos()
{
    const QDate hoje(2011, 3, 9);
    QCOMPARE(NomeArquivoAnos("05432", hoje), QString("05432@DadosExp_20110309.fbk"));
    QTemporaryDir d;
    QCOMPARE(QFileInfo(NomeBackupLivre(d.path(), hoje)).fileName(), QString("VEK20110309_1.fbk"));
    QFile(d.filePath("VEK20110309_1.fbk")).open(QIODevice::WriteOnly);
    QCOMPARE(QFileInfo(NomeBackupLivre(d.path(), hoje)).fileName(), QString("VEK20110309_2.fbk"));
    // The sample grows: its years include these, in order and once each.
    const QList<int> anos = AnosEmpresa(*ConexaoBase, "05432");
    for (const int ano : {2004, 2006, 2009, 2010, 2011})
        QVERIFY2(anos.count(ano) == 1, qPrintable(QString::number(ano)));
    QVERIFY(std::is_sorted(anos.cbegin(), anos.cend()));
    const QList<QDate> meses2010 = MesesDoAno(*ConexaoBase, "05432", 2010);
    QVERIFY(meses2010.contains(QDate(2010, 1, 1)) && meses2010.contains(QDate(2010, 5, 1)));
    QVERIFY(std::is_sorted(meses2010.cbegin(), meses2010.cend()));
    QVERIFY(!meses2010.contains(QDate(2009, 12, 1)));
}

void TestManutencaoBase::exportaEImportaDevolveAsMesmasLinhas()
{
    vek::sql::Connection &c = *ConexaoBase;
    const QStringList antes = linhasEmpresa(c);
    const int quadrimestrais = c.scalar("SELECT COUNT(*) FROM TrimRespostas").toInt();
    QVERIFY(antes.size() > 40);
    const int meses2010 = meses(c, "2010");
    const QString hoje = QDate::currentDate().toString("yyyyMMdd");
    const QString arquivo = JuntaCaminho(CaminhoBase, "05432@DadosExp_" + hoje + ".fbk");
    const QList<int> anos = AnosEmpresa(c, "05432");
    const int posicao2010 = static_cast<int>(anos.indexOf(2010)) - 1; // once 2009 has gone

    vek::test::DialogScript script;
    script
        .dialog("FrmManutencaoBase",
                [&anos, posicao2010](QDialog *d) {
                    auto *m = static_cast<TFrmManutencaoBase *>(d);
                    QCOMPARE(m->btnSelecao->text(), QString("Exportar"));
                    QCOMPARE(m->chkAno->count(), anos.size());
                    m->MarcaAno(2009, true);
                    m->btnSelecao->click();
                    // The list shows what is left.
                    QCOMPARE(m->chkAno->count(), anos.size() - 1);
                    QCOMPARE(m->chkAno->item(posicao2010)->text(), QString("2010"));
                })
        .message(MessageType::Information, "Exportação de Dados finalizada com sucesso. Caminho da base gerada: ");
    fx->principal().ExecutaComando("ManutenodaBase1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    QCOMPARE(meses(c, "2009"), 0);
    QCOMPARE(meses(c, "2010"), meses2010);
    // December has no quarter: the quarterly answers of January's quarter stay.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM TrimRespostas").toInt(), quadrimestrais);
    QVERIFY(QFileInfo::exists(arquivo));
    {
        vek::sql::Connection a;
        a.open(arquivo);
        QCOMPARE(meses(a, "2009"), 1);
        QCOMPARE(a.scalar("SELECT COUNT(*) FROM ValoresBalanDemon").toInt(), 30);
    }
    // The first compaction's backup stays, the final one's does not.
    QCOMPARE(QDir(CaminhoBase).entryList({"VEK" + hoje + "_*.fbk"}, QDir::Files), QStringList({"VEK" + hoje + "_1.fbk"}));

    script
        .dialog("FrmManutencaoBase",
                [](QDialog *d) {
                    auto *m = static_cast<TFrmManutencaoBase *>(d);
                    m->cboSelecao->setCurrentIndex(1);
                    QCOMPARE(m->btnSelecao->text(), QString("Importar"));
                    QCOMPARE(m->chkAno->count(), 0);
                    m->btnBase->click();
                    QCOMPARE(m->chkAno->count(), 1);
                    m->MarcaAno(2009, true);
                    m->btnSelecao->click();
                })
        .openFile(arquivo)
        .message(MessageType::Information, "Importação de Dados finalizada com sucesso.");
    fx->principal().ExecutaComando("ManutenodaBase1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    QCOMPARE(linhasEmpresa(*ConexaoBase), antes);
    // Every year of the archive came back: the archive is gone.
    QVERIFY(!QFileInfo::exists(arquivo));
}

void TestManutencaoBase::exportacaoRecusada()
{
    const int meses2010 = meses(*ConexaoBase, "2010");
    const QList<int> anos = AnosEmpresa(*ConexaoBase, "05432");
    vek::test::DialogScript script;
    script
        .dialog("FrmManutencaoBase",
                [&anos](QDialog *d) {
                    auto *m = static_cast<TFrmManutencaoBase *>(d);
                    for (const int ano : anos)
                        m->MarcaAno(ano, true);
                    m->btnSelecao->click();
                })
        .message(MessageType::Error, "Não possível exportar os seus dados. Você deve deixar pelo menos um ano desmarcado");
    fx->principal().ExecutaComando("ManutenodaBase1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // One year left: the database must keep it.
    for (const int ano : anos)
        if (ano != 2010)
            for (const QDate &mes : MesesDoAno(*ConexaoBase, "05432", ano))
                ApagaMesArquivo(*ConexaoBase, "05432", mes);
    script
        .dialog("FrmManutencaoBase",
                [](QDialog *d) {
                    auto *m = static_cast<TFrmManutencaoBase *>(d);
                    QCOMPARE(m->chkAno->count(), 1);
                    m->btnSelecao->click();
                })
        .message(MessageType::Error, "Não foi possível exportar os seus dados. Você deve possuir mais de um ano");
    fx->principal().ExecutaComando("ManutenodaBase1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(meses(*ConexaoBase, "2010"), meses2010);
    QCOMPARE(QDir(CaminhoBase).entryList({"*.fbk"}, QDir::Files), QStringList());
}

// An archive of the company's year, made as an export makes it, whose values
// differ from the database's: an import that went through would show.
QString TestManutencaoBase::arquivoDoAno(int ano, const QString &nome)
{
    const QString arquivo = JuntaCaminho(CaminhoBase, nome);
    if (!QFile::copy(vek::system::besideProgram("Expt.dat"), arquivo))
        return {};
    QFile::setPermissions(arquivo, QFile::permissions(arquivo) | QFileDevice::WriteOwner);
    modulo->dbExport->open(arquivo);
    if (!modulo->GeraBaseAnos(nullptr, MesesDoAno(*ConexaoBase, "05432", ano), ConexaoBase->databaseName(),
                              SentidoAnos::Exportacao)
             .isEmpty())
        return {};
    modulo->dbExport->execute("UPDATE ValoresBalanDemon SET vdrValor = vdrValor + 1");
    modulo->dbExport->close();
    return arquivo;
}

// Chooses the archive in the window, runs antesDeImportar, checks the year
// and imports it, answering "Sim" to the replacement of the months; then come
// the boxes given (%1 in a text: the archive's name).
void TestManutencaoBase::importa(const QString &arquivo, const std::function<void()> &antesDeImportar,
                                 const QList<QPair<MessageType, QString>> &caixas)
{
    vek::test::DialogScript script;
    script
        .dialog("FrmManutencaoBase",
                [&antesDeImportar](QDialog *d) {
                    auto *m = static_cast<TFrmManutencaoBase *>(d);
                    m->cboSelecao->setCurrentIndex(1);
                    m->btnBase->click();
                    QCOMPARE(m->chkAno->count(), 1);
                    antesDeImportar();
                    m->MarcaAno(2010, true);
                    m->btnSelecao->click();
                })
        .openFile(arquivo)
        .message(MessageType::Confirmation, "Existem dados referente ao ano selecionado", Answer::Yes);
    for (const auto &[tipo, texto] : caixas)
        script.message(tipo, texto.contains("%1") ? texto.arg(arquivo) : texto);
    fx->principal().ExecutaComando("ManutenodaBase1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

enum FalhaImportacao { ArquivoDanificado, ArquivoComIndiceDanificado, ArquivoSemTabela, UltimaTabelaFalha };

void TestManutencaoBase::importacaoQueFalhaDeixaABaseComoEstava_data()
{
    QTest::addColumn<int>("falha");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("arquivo com uma página danificada") << int(ArquivoDanificado) << "A base de dados %1 está danificada";
    // Only the full check sees it; a copy through that index would lack rows.
    QTest::newRow("arquivo com um índice danificado")
        << int(ArquivoComIndiceDanificado) << "A base de dados %1 está danificada";
    QTest::newRow("arquivo sem uma tabela") << int(ArquivoSemTabela) << "O arquivo %1 não tem a(s) tabela(s) ValoresProvTec,";
    QTest::newRow("cópia que falha na última tabela") << int(UltimaTabelaFalha) << "Os dados do arquivo %1 não foram importados";
}

// Whatever fails, the months the import would replace stay in the database as
// they were, the archive keeps them too, and the box names the archive.
void TestManutencaoBase::importacaoQueFalhaDeixaABaseComoEstava()
{
    QFETCH(int, falha);
    QFETCH(QString, aviso);
    const QString arquivo = arquivoDoAno(2010);
    QVERIFY(!arquivo.isEmpty());
    const QStringList antes = linhasEmpresa(*ConexaoBase);
    QVERIFY(antes.filter(": 05432|2010-").size() > 20);
    QByteArray arquivoAntes;
    const QDate mesAtual = MesAnoAtual;

    importa(arquivo, [&] {
        vek::sql::Connection a;
        a.open(arquivo);
        if (falha == ArquivoSemTabela) {
            a.execute("PRAGMA foreign_keys = OFF");
            a.execute("DROP TABLE ValoresProvTec");
        } else if (falha == UltimaTabelaFalha) {
            // The last table in copy order that has rows to copy.
            vek::sql::Query q(*ConexaoBase, "SELECT tabNome FROM bib_Tabelas WHERE tabMensal <> 0 OR tabTrimestral <> 0 "
                                            "ORDER BY tabInsertOrder DESC");
            q.exec();
            QString ultima;
            while (ultima.isEmpty() && q.next())
                if (vek::sql::tableExists(a, q.value(0).toString())
                    && a.scalar(QString("SELECT COUNT(*) FROM %1").arg(q.value(0).toString())).toInt() > 0
                    && q.value(0).toString().compare("Entidades", Qt::CaseInsensitive) != 0)
                    ultima = q.value(0).toString();
            QVERIFY(!ultima.isEmpty());
            ConexaoBase->execute(QString("CREATE TRIGGER falha BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'recusada'); END")
                                     .arg(ultima));
        }
        a.close();
        if (falha == ArquivoDanificado)
            vek::test::DanificaPagina(arquivo);
        else if (falha == ArquivoComIndiceDanificado)
            vek::test::DanificaIndice(arquivo);
        arquivoAntes = vek::test::ConteudoArquivo(arquivo);
    }, {{MessageType::Error, aviso}});
    QVERIFY(!arquivoAntes.isEmpty());
    QCOMPARE(linhasEmpresa(*ConexaoBase), antes);
    QCOMPARE(vek::test::ConteudoArquivo(arquivo), arquivoAntes);
    QCOMPARE(MesAnoAtual, mesAtual);
}

// The copy went through but the archive refuses to let the months go: the
// database keeps them, the box says the archive still holds them, and the
// reference leaves the month the archive's year lacked.
void TestManutencaoBase::arquivoQueNaoSeApagaGuardaOsAnos()
{
    const QString arquivo = arquivoDoAno(2010);
    QVERIFY(!arquivo.isEmpty());
    QCOMPARE(MesAnoAtual, QDate(2010, 5, 1));
    {
        vek::sql::Connection a;
        a.open(arquivo);
        ApagaMesArquivo(a, "05432", QDate(2010, 5, 1));
        a.execute("CREATE TRIGGER guarda BEFORE DELETE ON Entidades BEGIN SELECT RAISE(ABORT, 'protegido'); END");
    }
    const auto mesesArquivo = [&arquivo] {
        vek::sql::Connection a;
        a.open(arquivo);
        return MesesDoAno(a, "05432", 2010);
    };
    const QList<QDate> doArquivo = mesesArquivo();
    QVERIFY(doArquivo.size() > 1 && !doArquivo.contains(QDate(2010, 5, 1)));

    importa(arquivo, [] {},
            {{MessageType::Warning, "Os dados foram importados para a base de dados, mas não foi possível apagá-los do "
                                    "arquivo %1, que ainda os guarda."}});
    QCOMPARE(MesesDoAno(*ConexaoBase, "05432", 2010), doArquivo);
    QCOMPARE(mesesArquivo(), doArquivo);
    const QDate ultimo = vek::sql::toDate(ConexaoBase->scalar("SELECT MAX(mrfMesAno) FROM Entidades WHERE entCodigo = '05432'"));
    QCOMPARE(MesAnoAtual, ultimo);
}

enum FalhaExportacao { CopiaFalha, ArquivoGravadoDanificado, ApagarFalha, ArquivoDoDiaDanificado, DiscoCheioNoArquivo };

void TestManutencaoBase::exportacaoQueFalhaDeixaOsArquivos_data()
{
    QTest::addColumn<int>("falha");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("o arquivo do dia recusa o último mês") << int(CopiaFalha) << "Os dados não foram exportados para o arquivo %1";
    // Damaged once the copy is in it, as a disk that lost a write would leave it.
    QTest::newRow("o arquivo gravado está danificado")
        << int(ArquivoGravadoDanificado)
        << "Os anos exportados não foram apagados da base de dados, que ficou como estava antes da exportação; o "
           "arquivo %1 também ficou como estava.";
    // The day's archive, which the export would add its years to, has a row
    // missing from an index: only the full check sees it.
    QTest::newRow("o arquivo do dia tem um índice danificado")
        << int(ArquivoDoDiaDanificado) << "A base de dados %1 está danificada";
    // The disk has no room for the months in the archive: said as the
    // compaction says it.
    QTest::newRow("o disco não tem espaço para o arquivo")
        << int(DiscoCheioNoArquivo) << "Os dados não foram exportados para o arquivo %1";
    QTest::newRow("a base recusa apagar os meses") << int(ApagarFalha)
                                                   << "Os anos exportados não foram apagados da base de dados, que ficou como estava antes da "
                                                      "exportação; o arquivo %1 também ficou como estava.";
}

// A failure anywhere leaves the database's rows and the archive's as they
// were before the command (an archive the export made goes with it).
void TestManutencaoBase::exportacaoQueFalhaDeixaOsArquivos()
{
    QFETCH(int, falha);
    QFETCH(QString, aviso);
    const QString arquivo = JuntaCaminho(CaminhoBase, NomeArquivoAnos("05432", QDate::currentDate()));
    QList<QDate> exportados = MesesDoAno(*ConexaoBase, "05432", 2004) + MesesDoAno(*ConexaoBase, "05432", 2009);
    QVERIFY(exportados.size() > 1);
    if (falha == CopiaFalha) {
        QVERIFY(QFile::copy(vek::system::besideProgram("Expt.dat"), arquivo));
        QFile::setPermissions(arquivo, QFile::permissions(arquivo) | QFileDevice::WriteOwner);
        vek::sql::Connection a;
        a.open(arquivo);
        a.execute(QString("CREATE TRIGGER falha BEFORE INSERT ON Entidades WHEN NEW.mrfMesAno = '%1' "
                          "BEGIN SELECT RAISE(ABORT, 'recusada'); END")
                      .arg(exportados.last().toString(Qt::ISODate)));
    } else if (falha == ApagarFalha) {
        ConexaoBase->execute("CREATE TRIGGER falha BEFORE DELETE ON Entidades BEGIN SELECT RAISE(ABORT, 'recusada'); END");
    } else if (falha == ArquivoDoDiaDanificado) {
        // An earlier export of the day moved 2010 into it.
        QVERIFY(QFile::copy(vek::system::besideProgram("Expt.dat"), arquivo));
        QFile::setPermissions(arquivo, QFile::permissions(arquivo) | QFileDevice::WriteOwner);
        modulo->dbExport->open(arquivo);
        QVERIFY(modulo->GeraBaseAnos(nullptr, MesesDoAno(*ConexaoBase, "05432", 2010), ConexaoBase->databaseName(),
                                     SentidoAnos::Exportacao)
                    .isEmpty());
        modulo->dbExport->close();
        tiraLinhaDoIndice(arquivo, "2010-01-01");
    }
    const QStringList antes = linhasEmpresa(*ConexaoBase);
    const QStringList arquivoAntes = linhasEmpresa(arquivo);
    const QByteArray bytesAntes = vek::test::ConteudoArquivo(arquivo);
    const bool existia = QFileInfo::exists(arquivo);

    // The end of the copy (its last progress message) is when the archive is damaged.
    bool danificado = false;
    const auto fimDaCopia = [&](QEvent *e) {
        if (falha == ArquivoGravadoDanificado && vek::ui::isWindowMessage(e, MsgFimGeracao) && !danificado) {
            danificado = true;
            vek::test::DanificaPagina(arquivo);
        }
    };
    std::unique_ptr<vek::test::DiscoCheio> cheio;
    if (falha == DiscoCheioNoArquivo)
        cheio = std::make_unique<vek::test::DiscoCheio>(".fbk", 4096);
    vek::test::DialogScript script;
    script
        .dialog("FrmManutencaoBase",
                [&fimDaCopia](QDialog *d) {
                    auto *m = static_cast<TFrmManutencaoBase *>(d);
                    const Espia espia(m, fimDaCopia);
                    m->MarcaAno(2004, true);
                    m->MarcaAno(2009, true);
                    m->btnSelecao->click();
                })
        .message(MessageType::Error, aviso.arg(arquivo));
    fx->principal().ExecutaComando("ManutenodaBase1");
    cheio.reset();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    if (falha == DiscoCheioNoArquivo)
        QVERIFY2(script.shown().last().text.contains(QString("Não há espaço livre no disco para o arquivo %1 (pasta %2)")
                                                         .arg(QFileInfo(arquivo).fileName(), QFileInfo(arquivo).absolutePath())),
                 qPrintable(script.shown().last().text));
    QCOMPARE(danificado, falha == ArquivoGravadoDanificado);
    QCOMPARE(linhasEmpresa(*ConexaoBase), antes);
    QCOMPARE(QFileInfo::exists(arquivo), existia);
    QCOMPARE(linhasEmpresa(arquivo), arquivoAntes);
    if (falha == ArquivoDoDiaDanificado) {
        QCOMPARE(vek::test::ConteudoArquivo(arquivo), bytesAntes);
        QVERIFY(vek::sql::isDamaged(arquivo));
    }
}

enum ArquivoRecusado { OutroPrograma, Danificado, IndiceDanificado, Ilegivel };

void TestManutencaoBase::arquivoRecusadoAoSerEscolhido_data()
{
    QTest::addColumn<int>("arquivo");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("de outro programa") << int(OutroPrograma)
                                       << "O arquivo %1 não é um arquivo de dados exportados do VEKKERVO";
    QTest::newRow("danificado") << int(Danificado) << "A base de dados %1 está danificada";
    QTest::newRow("com um índice danificado") << int(IndiceDanificado) << "A base de dados %1 está danificada";
    // The disk refuses ten pages: the check lists each; the box lists the
    // first few, as for damage.
    QTest::newRow("que o disco não lê") << int(Ilegivel) << "Não foi possível ler o arquivo %1.";
}

// The box names the file and says what to do; no year of it is offered.
void TestManutencaoBase::arquivoRecusadoAoSerEscolhido()
{
    QFETCH(int, arquivo);
    QFETCH(QString, aviso);
    QString nome;
    std::unique_ptr<vek::test::LeituraRecusada> recusa;
    if (arquivo != OutroPrograma) {
        nome = arquivoDoAno(2010);
        if (arquivo == Danificado) {
            vek::test::DanificaPagina(nome);
        } else if (arquivo == IndiceDanificado) {
            vek::test::DanificaIndice(nome);
        } else {
            // Ten pages from the middle of the file.
            const qint64 paginas = QFileInfo(nome).size() / 4096;
            QVERIFY(paginas > 40);
            recusa = std::make_unique<vek::test::LeituraRecusada>(nome, paginas / 2, -1, 10);
        }
    } else {
        nome = JuntaCaminho(CaminhoBase, "clientes.fbk");
        QFile(nome).open(QIODevice::WriteOnly);
        vek::sql::Connection a;
        a.open(nome);
        a.execute("CREATE TABLE Clientes (id INTEGER PRIMARY KEY, nome TEXT)");
    }
    vek::test::DialogScript script;
    script
        .dialog("FrmManutencaoBase",
                [](QDialog *d) {
                    auto *m = static_cast<TFrmManutencaoBase *>(d);
                    m->cboSelecao->setCurrentIndex(1);
                    m->btnBase->click();
                    QCOMPARE(m->chkAno->count(), 0);
                    QCOMPARE(m->EdtBase->text(), QString());
                })
        .openFile(nome)
        .message(MessageType::Error, aviso.arg(nome));
    fx->principal().ExecutaComando("ManutenodaBase1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    const QString texto = script.shown().last().text;
    QVERIFY2(texto.contains("Nada foi importado dele e a base de dados não foi alterada.")
                 || texto.contains("A base de dados de trabalho não foi alterada."),
             qPrintable(texto));
    // The program only reads it: it never says it writes no more into it.
    QVERIFY2(!texto.contains("nada mais será gravado"), qPrintable(texto));
    // The engine's findings, at most five lines of them.
    const QStringList detalhe = texto.section("\n\nDetalhe: ", 1).split('\n');
    QVERIFY2(detalhe.size() <= 6 && (detalhe.size() < 6 || detalhe.last() == "..."), qPrintable(texto));
    if (arquivo == Ilegivel)
        QVERIFY2(detalhe.size() == 6, qPrintable(texto));
    if (arquivo == OutroPrograma)
        return;
    recusa.reset();
    // An archive is only read: it is never marked, no descriptor of it is
    // kept, and a sound copy put over it (the same file) is taken when it is
    // chosen again.
    QVERIFY(!vek::sql::isDamaged(nome));
    const auto abertos = [&nome] {
        int n = 0;
        for (const QFileInfo &fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::NoDotAndDotDot))
            n += fd.symLinkTarget() == QFileInfo(nome).canonicalFilePath();
        return n;
    };
    QCOMPARE(abertos(), 0);
    const QString sa = arquivoDoAno(2010, "05432@DadosExp_sa.fbk");
    QVERIFY(!sa.isEmpty());
    {
        QFile f(nome);
        QVERIFY(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
        f.write(vek::test::ConteudoArquivo(sa));
    }
    script.dialog("FrmManutencaoBase", [](QDialog *d) {
        auto *m = static_cast<TFrmManutencaoBase *>(d);
        m->cboSelecao->setCurrentIndex(1);
        m->btnBase->click();
        QCOMPARE(m->chkAno->count(), 1);
    });
    script.openFile(nome);
    fx->principal().ExecutaComando("ManutenodaBase1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestManutencaoBase::baseDanificadaNadaMove_data()
{
    QTest::addColumn<bool>("importacao");
    QTest::addColumn<bool>("indice");
    QTest::newRow("export, a page overwritten") << false << false;
    // Only the full check sees it: the copy would miss the row, the deletion
    // leave it behind without its month.
    QTest::newRow("export, a row missing from an index") << false << true;
    // The months replaced would be deleted through that index, the row left
    // beside its copy: two rows under one key.
    QTest::newRow("import, a row missing from an index") << true << true;
}

// A damaged database is said to be so, by name, before anything is
// compacted or copied: it is marked and its restore offered; neither it, nor
// the archive, nor the folder changes.
void TestManutencaoBase::baseDanificadaNadaMove()
{
    QFETCH(bool, importacao);
    QFETCH(bool, indice);
    const QString arquivo = importacao ? arquivoDoAno(2010) : QString();
    const QString base = ConexaoBase->databaseName();
    ConexaoBase->close();
    if (indice)
        tiraLinhaDoIndice(base, importacao ? "2010-01-01" : "2009-12-01");
    else
        vek::test::DanificaPagina(base);
    const QByteArray antes = vek::test::ConteudoArquivo(base);
    const QByteArray arquivoAntes = vek::test::ConteudoArquivo(arquivo);
    const QStringList pasta = QDir(CaminhoBase).entryList(QDir::Files);
    FimNotado fim;
    vek::test::DialogScript script;
    script.dialog("FrmManutencaoBase", [importacao](QDialog *d) {
        auto *m = static_cast<TFrmManutencaoBase *>(d);
        if (importacao) {
            m->cboSelecao->setCurrentIndex(1);
            m->btnBase->click();
        }
        m->MarcaAno(importacao ? 2010 : 2009, true);
        m->btnSelecao->click();
    });
    if (importacao)
        script.openFile(arquivo);
    script.message(MessageType::Error, QString("A base de dados %1 está danificada").arg(base));
    // Damage in an index alone: its rebuild is offered first (declined here).
    if (indice)
        script.message(MessageType::Confirmation,
                       QString("A base de dados %1 está danificada, mas todas as linhas das tabelas puderam ser lidas")
                           .arg(base),
                       Answer::No);
    script.message(MessageType::Confirmation,
                   QString("A base de dados %1 está danificada.\nDeseja recuperar um backup").arg(base), Answer::No);
    fx->principal().ExecutaComando("ManutenodaBase1");
    QTRY_VERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(script.shown().at(importacao ? 2 : 1)
                .text.contains(indice ? "Todas as tabelas puderam ser lidas por inteiro"
                                      : "Recupere o backup mais recente da base"));
    QVERIFY(fim.finalizou);
    QVERIFY(vek::sql::isDamaged(base));
    ConexaoBase->close();
    QCOMPARE(vek::test::ConteudoArquivo(base), antes);
    QCOMPARE(vek::test::ConteudoArquivo(arquivo), arquivoAntes);
    QCOMPARE(QDir(CaminhoBase).entryList(QDir::Files), pasta);
}

// The database found damaged once the copy has begun (after the check
// before it): the box that calls it damaged is the damage's own. The file is
// marked, nothing more is written into it, and the restore is offered.
void TestManutencaoBase::copiaQueEncontraABaseDanificada()
{
    const QString base = ConexaoBase->databaseName();
    const QString arquivo = JuntaCaminho(CaminhoBase, NomeArquivoAnos("05432", QDate::currentDate()));
    QByteArray danificada;
    const auto inicioDaCopia = [&](QEvent *e) {
        if (vek::ui::isWindowMessage(e, MsgInicioCopia) && danificada.isEmpty()) {
            tiraLinhaDoIndice(base, "2009-12-01");
            danificada = vek::test::ConteudoArquivo(base);
        }
    };
    FimNotado fim;
    vek::test::DialogScript script;
    script
        .dialog("FrmManutencaoBase",
                [&inicioDaCopia](QDialog *d) {
                    auto *m = static_cast<TFrmManutencaoBase *>(d);
                    const Espia espia(m, inicioDaCopia);
                    m->MarcaAno(2009, true);
                    m->btnSelecao->click();
                })
        .message(MessageType::Error, QString("A base de dados %1 está danificada ou não é uma base de dados válida. "
                                             "Para não agravar o dano, nada mais será gravado nela.\nTodas as tabelas "
                                             "puderam ser lidas por inteiro")
                                         .arg(base))
        .message(MessageType::Confirmation,
                 QString("A base de dados %1 está danificada, mas todas as linhas das tabelas puderam ser lidas")
                     .arg(base),
                 Answer::No)
        .message(MessageType::Confirmation,
                 QString("A base de dados %1 está danificada.\nDeseja recuperar um backup").arg(base), Answer::No);
    fx->principal().ExecutaComando("ManutenodaBase1");
    QTRY_VERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!danificada.isEmpty());
    QVERIFY(fim.finalizou);
    QVERIFY(vek::sql::isDamaged(base));
    QVERIFY(!vek::test::MensagemDe([] { ConexaoBase->execute("UPDATE ValoresProvTec SET vdrValor = 4444.44"); }).isEmpty());
    ConexaoBase->close();
    QCOMPARE(vek::test::ConteudoArquivo(base), danificada);
    QVERIFY(!QFileInfo::exists(arquivo));
}

// The copy of an import meets a damaged page of the archive, after the
// checks before it: the box names the archive as damaged from the one check
// of each file the fault made, none more; the archive, only read, is not
// marked, and the database is as it was.
void TestManutencaoBase::importacaoQueEncontraOArquivoDanificado()
{
    const QString arquivo = arquivoDoAno(2010);
    QVERIFY(!arquivo.isEmpty());
    const QString base = ConexaoBase->databaseName();
    const QStringList antes = linhasEmpresa(*ConexaoBase);
    std::unique_ptr<vek::test::VerificacoesContadas> contadas;
    const auto inicioDaCopia = [&](QEvent *e) {
        if (vek::ui::isWindowMessage(e, MsgInicioCopia) && !contadas) {
            vek::test::DanificaPaginaDe(arquivo, "ValoresMovRamos", "entCodigo = '05432'");
            contadas = std::make_unique<vek::test::VerificacoesContadas>();
        }
    };
    vek::test::DialogScript script;
    script
        .dialog("FrmManutencaoBase",
                [&inicioDaCopia](QDialog *d) {
                    auto *m = static_cast<TFrmManutencaoBase *>(d);
                    m->cboSelecao->setCurrentIndex(1);
                    m->btnBase->click();
                    const Espia espia(m, inicioDaCopia);
                    m->MarcaAno(2010, true);
                    m->btnSelecao->click();
                })
        .openFile(arquivo)
        .message(MessageType::Confirmation, "Existem dados referente ao ano selecionado", Answer::Yes)
        .message(MessageType::Error, QString("A base de dados %1 está danificada").arg(arquivo));
    fx->principal().ExecutaComando("ManutenodaBase1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(contadas);
    QVERIFY2(script.shown().last().text.contains("Use outra cópia desse arquivo"), qPrintable(script.shown().last().text));
    QCOMPARE(contadas->de(arquivo), 1);
    QCOMPARE(contadas->de(base), 1);
    QVERIFY(!vek::sql::isDamaged(arquivo));
    QVERIFY(!vek::sql::isDamaged(base));
    QCOMPARE(linhasEmpresa(*ConexaoBase), antes);
}

// An import that went through on a disk left without room for the final
// compaction: the box says so instead of blaming another user, nothing is
// left beside the database, and the months imported stay.
void TestManutencaoBase::compactacaoSemEspacoDepoisDeImportar()
{
    const QString arquivo = arquivoDoAno(2010);
    QVERIFY(!arquivo.isEmpty());
    const QStringList importadas = linhasEmpresa(arquivo);
    QVERIFY(importadas.size() > 20);
    const QFileInfo base(ConexaoBase->databaseName());
    {
        const vek::test::DiscoCheio cheio(".cmp", 64 * 1024);
        importa(arquivo, [] {},
                {{MessageType::Information, "Importação de Dados finalizada com sucesso."},
                 {MessageType::Error, "Não foi possível gerar o backup de dados.\nNão há espaço livre no disco para a "
                                      "cópia compactada da base de dados (pasta " + base.absolutePath() + ","}});
    }
    QCOMPARE(base.dir().entryList({base.completeBaseName() + ".cmp*"}, QDir::Files), QStringList());
    const QStringList agora = linhasEmpresa(*ConexaoBase);
    for (const QString &linha : importadas)
        QVERIFY2(agora.contains(linha), qPrintable(linha));
}

// An import that went through while another copy of the program has the
// database open: the final compaction does not put another file under the
// name the other copy works on (its writes would go to a file nobody reads);
// the box says another user may be connected, nothing is left beside the
// database, and what the other copy writes is in the database.
void TestManutencaoBase::compactacaoComABaseEmUsoDepoisDeImportar()
{
    const QString arquivo = arquivoDoAno(2010);
    QVERIFY(!arquivo.isEmpty());
    const QFileInfo base(ConexaoBase->databaseName());
    const QStringList guardadas = base.dir().entryList({"VEK*.fbk"}, QDir::Files);
    vek::sql::Connection outro;
    vek::sql::holdUseLock(outro);
    outro.open(base.absoluteFilePath());
    importa(arquivo, [] {},
            {{MessageType::Information, "Importação de Dados finalizada com sucesso."},
             {MessageType::Error, "Não foi possível gerar o backup de dados.\nPode ser que outro usuário tenha se "
                                  "conectado a base."}});
    QCOMPARE(base.dir().entryList({base.completeBaseName() + ".cmp*"}, QDir::Files), QStringList());
    QCOMPARE(base.dir().entryList({"VEK*.fbk"}, QDir::Files), guardadas);
    outro.execute("UPDATE CONSTS SET cntMaxRegID = 4242");
    QCOMPARE(ConexaoBase->scalar("SELECT cntMaxRegID FROM CONSTS").toInt(), 4242);
}

// An import replaces months of the working database in a transaction of its
// own connection that, for a large year, writes more than the page cache
// holds: the catalogue of the months' tables is read through that
// connection, which then holds the file locked against the program's.
void TestManutencaoBase::apagaMesesNumaTransacaoGrande()
{
    const QList<QDate> meses2010 = MesesDoAno(*ConexaoBase, "05432", 2010);
    QVERIFY(meses2010.size() > 1);
    vek::sql::Connection c;
    c.open(ConexaoBase->databaseName());
    c.executeScript("PRAGMA cache_size = 5");
    vek::sql::Transaction t(c);
    for (const QDate mes : meses2010)
        ApagaMesArquivo(c, "05432", mes);
    t.commit();
    QCOMPARE(meses(*ConexaoBase, "2010"), 0);
}

QTEST_MAIN(TestManutencaoBase)
#include "tst_manutencaobase.moc"
