/*
 * Fills a temporary directory, opens the dialog on it and reads the list through the dialog's
 * proxy model, without showing a window. QFileSystemModel gathers directory entries in the
 * background, so the first comparisons retry until the rows arrive. Paths are looked up in the
 * source model and then mapped to the proxy, where the filter and the displayed texts are checked.
 */
#include "platform/ui/FileDialog.h"

#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QtTest>

// The program's file dialog speaks Portuguese whatever the system's locale
// (the tests run under C): type names, dates, sizes and column titles.
class TestFileDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void listShowsPortugueseTexts();
    void filterMatchesAnyCase();
};

void TestFileDialog::listShowsPortugueseTexts()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("Backups"));
    QFile f(dir.filePath("VEK.mdb"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1536, 'x'));
    f.close();
    // setFileTime needs an open file. Closing after the write first flushes the data, so a late
    // write cannot replace the 2009 time.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime(QDate(2009, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime));
    f.close();

    auto d = vek::ui::createFileDialog(nullptr, "Abrir", dir.path(), "Bases (*.mdb)");
    QAbstractProxyModel *lista = d->proxyModel();
    QVERIFY(lista);
    auto *arquivos = qobject_cast<QFileSystemModel *>(lista->sourceModel());
    QVERIFY(arquivos);
    // The path gives an index in the source; its row and parent in the proxy then lead to the
    // wanted column.
    auto celula = [&](const QString &nome, int coluna) {
        const QModelIndex i = lista->mapFromSource(arquivos->index(dir.filePath(nome)));
        return lista->index(i.row(), coluna, i.parent()).data().toString();
    };
    QTRY_COMPARE(celula("Backups", 2), QString("Pasta"));
    QTRY_COMPARE(celula("VEK.mdb", 3), QString("05/03/2009 14:07"));
    QCOMPARE(celula("VEK.mdb", 2), QString("Arquivo MDB"));
    // 1536 bytes / 1024 = 1.5, written with a decimal comma.
    QCOMPARE(celula("VEK.mdb", 1), QString("1,5 kB"));
    QCOMPARE(lista->headerData(3, Qt::Horizontal).toString(), QString("Data de modificação"));
    QCOMPARE(vek::ui::fileTypeName(QFileInfo("/")), QString("Unidade"));
}

// "*.txt" lists the files however their names are written (EST270.TXT
// comes from systems that do not tell case apart).
void TestFileDialog::filterMatchesAnyCase()
{
    QTemporaryDir dir;
    for (const char *nome : {"EST270.TXT", "est271.txt", "EST272.Txt", "EST272.csv"}) {
        QFile f(dir.filePath(QString::fromLatin1(nome)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    auto d = vek::ui::createFileDialog(nullptr, "Prêmios", dir.path(), "Arquivo Texto (*.txt)");
    QAbstractProxyModel *lista = d->proxyModel();
    auto *arquivos = qobject_cast<QFileSystemModel *>(lista->sourceModel());
    QVERIFY(arquivos);
    const auto nomes = [&] {
        QStringList r;
        const QModelIndex pasta = lista->mapFromSource(arquivos->index(dir.path()));
        for (int i = 0; i < lista->rowCount(pasta); ++i)
            r << lista->index(i, 0, pasta).data().toString();
        // Sorting goes by character code, so "EST272.Txt" comes before "est271.txt" and the order
        // of the model's rows does not matter.
        r.sort();
        return r;
    };
    QTRY_COMPARE(nomes(), (QStringList{"EST270.TXT", "EST272.Txt", "est271.txt"}));
}

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
