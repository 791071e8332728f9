#include "app/Princ.h"
#include "database/ManutencaoBase.h"
#include "frame/Global.h"
#include "platform/sql/Loader.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "submission/GeraArquivo.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <memory>

using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// Every row of the company in the month tables, table by table, in a fixed order.
QStringList linhasEmpresa(vek::sql::Connection &c)
{
    QStringList r;
    vek::sql::Query t(c, "SELECT tabNome FROM bib_Tabelas WHERE tabMensal <> 0 OR tabTrimestral <> 0 ORDER BY tabNome");
    t.exec();
    QStringList tabelas;
    while (t.next())
        tabelas << t.value(0).toString();
    for (const QString &tabela : tabelas) {
        if (!vek::sql::columnNames(c, tabela).contains("entCodigo", Qt::CaseInsensitive))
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

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    std::unique_ptr<TdmGeraArquivo> modulo;
};

void TestManutencaoBase::init()
{
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [](vek::test::TestDb &db) {
            vek::sql::loadRows(db.connection(), QDir(vek::test::dataDir()).filePath("sample"));
        },
        "05432", QDate(2010, 5, 1));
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

QTEST_MAIN(TestManutencaoBase)
#include "tst_manutencaobase.moc"
