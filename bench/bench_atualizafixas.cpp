// Cost of merging a reference-table distribution: a distribution whose field
// catalogue and field validity hold n rows each (half of them already in the
// working database with other values, half new) merged into a working
// database built from data/. Usage: bench_atualizafixas [n] (default 20000).
#include "database/AtualizaFixas.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Loader.h"
#include "platform/sql/Query.h"
#include "platform/system/ProgramDir.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Answers every box with OK: the merge announces itself.
class SemDialogos : public vek::ui::DialogBackend {
public:
    vek::ui::Answer showMessage(QWidget *, const vek::ui::Message &) override { return vek::ui::Answer::Ok; }
    QString chooseFolder(QWidget *, const QString &, const QString &) override { return {}; }
    QString chooseOpenFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString chooseSaveFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    int execDialog(QDialog *) override { return 0; }
};

// n fields from id 100000 on, each with one validity row; "versao" marks the values.
void preencheCampos(vek::sql::Connection &c, int inicio, int n, const QString &versao)
{
    vek::sql::Transaction t(c);
    vek::sql::Query campo(c, QStringLiteral("INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo, cmpHelpText, "
                                            "cmpCasasDecimais) VALUES (:id, :nome, 'ValoresMovRamos', 143, :titulo, :ajuda, 2)"));
    vek::sql::Query vigencia(c, QStringLiteral("INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) "
                                               "VALUES (:id, :numero, '2009-01-01', '2099-12-01')"));
    for (int i = inicio; i < inicio + n; ++i) {
        campo.bind(QStringLiteral("id"), 100000 + i).bind(QStringLiteral("nome"), QStringLiteral("CAMPO%1").arg(i));
        campo.bind(QStringLiteral("titulo"), QStringLiteral("Campo %1 (%2)").arg(i).arg(versao));
        campo.bind(QStringLiteral("ajuda"), QStringLiteral("Texto de ajuda do campo %1, versão %2.").arg(i).arg(versao));
        campo.exec();
        vigencia.bind(QStringLiteral("id"), 100000 + i).bind(QStringLiteral("numero"), i % 500);
        vigencia.exec();
    }
    t.commit();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 20000;
    SemDialogos dialogos;
    vek::ui::setDialogBackend(&dialogos);

    QTemporaryDir dir;
    vek::system::setProgramDirectory(dir.path());
    vek::sql::BuildOptions o;
    o.dataDir = QStringLiteral(VEK_DATA_DIR);
    const QString base = dir.filePath(QStringLiteral("VEK.MDB"));
    const QString dist = dir.filePath(QString::fromLatin1(NomeArquivoDistribuicao));
    vek::sql::buildDatabase(base, o);
    QFile::copy(base, dist);
    {
        vek::sql::Connection c;
        c.open(dist);
        preencheCampos(c, 0, n, QStringLiteral("nova"));
        c.execute(QStringLiteral("UPDATE CONSTS SET cntVersaoTabelasFixas = cntVersaoTabelasFixas + 1"));
    }
    vek::sql::Connection c;
    c.open(base);
    preencheCampos(c, 0, n / 2, QStringLiteral("antiga"));

    QElapsedTimer t;
    t.start();
    AtualizaTabelasFixas(c);
    const double ms = t.nsecsElapsed() / 1e6;
    const int campos = c.scalar(QStringLiteral("SELECT COUNT(*) FROM bib_DefCampos WHERE cmpID >= 100000")).toInt();
    const int novos = c.scalar(QStringLiteral("SELECT COUNT(*) FROM bib_DefCampos WHERE cmpTitulo LIKE '%(nova)'")).toInt();
    std::printf("merge of %d fields and %d validity rows (%d updated, %d new): %.0f ms%s\n", n, n, n / 2, n - n / 2, ms,
                campos == n && novos == n && !QFile::exists(dist) ? "" : " (WRONG RESULT)");
    vek::ui::setDialogBackend(nullptr);
    return campos == n && novos == n ? 0 : 1;
}
