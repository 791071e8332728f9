// Every window the main menu opens, on the sample companies in the months
// their quadros need, opened and closed again without a key typed, writes
// nothing to the database: no empty row, no row changed. Each modal window is
// closed by its own close (as the title bar's close box does), each window of
// the document area by closing its frame, and every box is answered with its
// negative button. A failure names the reference, the menu item and the
// tables written.

#include "app/Princ.h"
#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "support/MainWindowFixture.h"
#include "support/MenuJanelas.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QMdiArea>
#include <QSqlRecord>
#include <QtTest>

namespace {

struct Referencia {
    const char *empresa;
    QDate mes;
};

const Referencia Referencias[] = {
    {"05432", QDate(2010, 1, 1)},  {"05432", QDate(2010, 5, 1)}, {"05432", QDate(2009, 12, 1)},
    {"05432", QDate(2004, 9, 1)},  {"05432", QDate(2011, 1, 1)}, {"05432", QDate(2010, 2, 1)},
    {"20011", QDate(2010, 5, 1)},  {"30015", QDate(2009, 1, 1)},
};

// Windows that store a value as they load, on purpose: the item, the table
// it writes, why.
struct Gravacao {
    const char *item;
    const char *tabela;
    const char *porque;
};
const Gravacao GravamAoAbrir[] = {
    {"Entidades1", "Entidades", "the company type of a market other than 1 is put right to \"C\" as the registration loads"},
};

bool Prevista(const QString &item, const QString &tabela)
{
    for (const Gravacao &g : GravamAoAbrir)
        if (item == QLatin1String(g.item) && tabela == QLatin1String(g.tabela))
            return true;
    return false;
}

// Each table's rows, as one digest, so that a window that writes shows which.
QMap<QString, QByteArray> Conteudo(vek::sql::Connection &c)
{
    QStringList tabelas;
    vek::sql::Query nomes(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    nomes.exec();
    while (nomes.next())
        tabelas << nomes.value(0).toString();
    QMap<QString, QByteArray> r;
    for (const QString &t : std::as_const(tabelas)) {
        vek::sql::Query q(c, QStringLiteral("SELECT * FROM \"%1\"").arg(t));
        q.exec();
        const int colunas = q.record().count();
        QStringList linhas;
        while (q.next()) {
            QString linha;
            for (int i = 0; i < colunas; ++i)
                linha += q.value(i).isNull() ? QStringLiteral("\x01") : q.value(i).toString() + QLatin1Char('\x02');
            linhas << linha;
        }
        linhas.sort();
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const QString &l : std::as_const(linhas))
            h.addData(l.toUtf8());
        r.insert(t, h.result());
    }
    return r;
}

// Closes each modal window by its own close, as the user would untouched.
class Fecha : public vek::test::RespostasNegativas {
public:
    int execDialog(QDialog *d) override
    {
        d->show();
        QCoreApplication::processEvents();
        d->close();
        if (d->isVisible())
            d->reject();
        return QDialog::Rejected;
    }
};

} // namespace

class TestFechaIntocada : public QObject {
    Q_OBJECT
private slots:
    void janelasNaoGravamSemDigitar();
};

void TestFechaIntocada::janelasNaoGravamSemDigitar()
{
    auto fx = vek::test::MainWindowFixture::withSample(QStringLiteral("05432"), QDate(2010, 1, 1));
    TfrmPrinc &principal = fx->principal();
    QMdiArea *area = principal.AreaDocumentos();
    vek::sql::Connection &c = *ConexaoBase;
    QStringList falhas;
    Fecha fecha;
    for (const Referencia &r : Referencias) {
        principal.DefineReferencia(QString::fromLatin1(r.empresa), r.mes);
        QCoreApplication::processEvents();
        const QString ref = QStringLiteral("%1 %2").arg(QString::fromLatin1(r.empresa), r.mes.toString("MM/yyyy"));
        QMap<QString, QByteArray> antes = Conteudo(c);
        for (const QString &item : vek::test::ItensDoMenu(&principal)) {
            if (vek::test::ItensSemJanela().contains(item))
                continue;
            QAction *a = vek::test::AcaoDoItem(&principal, item);
            if (!a)
                continue;
            const qint64 escritas = c.scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
            a->trigger();
            QCoreApplication::processEvents();
            area->closeAllSubWindows();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (c.scalar(QStringLiteral("SELECT total_changes()")).toLongLong() == escritas)
                continue;
            const QMap<QString, QByteArray> depois = Conteudo(c);
            QStringList tabelas;
            for (auto it = depois.cbegin(); it != depois.cend(); ++it)
                if (antes.value(it.key()) != it.value() && !Prevista(item, it.key()))
                    tabelas << it.key();
            if (!tabelas.isEmpty())
                falhas << QStringLiteral("%1 %2: %3").arg(ref, item, tabelas.join(QStringLiteral(", ")));
            antes = depois;
        }
    }
    for (const QString &f : std::as_const(falhas))
        qWarning().noquote() << f;
    QVERIFY2(falhas.isEmpty(), qPrintable(QStringLiteral("%1 janelas gravaram sem nada digitado (acima)").arg(falhas.size())));
}

QTEST_MAIN(TestFechaIntocada)
#include "tst_fechaintocada.moc"
