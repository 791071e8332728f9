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
};

void TestFileDialog::listShowsPortugueseTexts()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("Backups"));
    QFile f(dir.filePath("VEK.mdb"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1536, 'x'));
    f.close();
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime(QDate(2009, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime));
    f.close();

    auto d = vek::ui::createFileDialog(nullptr, "Abrir", dir.path(), "Bases (*.mdb)");
    QAbstractProxyModel *lista = d->proxyModel();
    QVERIFY(lista);
    auto *arquivos = qobject_cast<QFileSystemModel *>(lista->sourceModel());
    QVERIFY(arquivos);
    auto celula = [&](const QString &nome, int coluna) {
        const QModelIndex i = lista->mapFromSource(arquivos->index(dir.filePath(nome)));
        return lista->index(i.row(), coluna, i.parent()).data().toString();
    };
    QTRY_COMPARE(celula("Backups", 2), QString("Pasta"));
    QTRY_COMPARE(celula("VEK.mdb", 3), QString("05/03/2009 14:07"));
    QCOMPARE(celula("VEK.mdb", 2), QString("Arquivo MDB"));
    QCOMPARE(celula("VEK.mdb", 1), QString("1,5 kB"));
    QCOMPARE(lista->headerData(3, Qt::Horizontal).toString(), QString("Data de modificação"));
    QCOMPARE(vek::ui::fileTypeName(QFileInfo("/")), QString("Unidade"));
}

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
