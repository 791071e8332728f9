// Cost of merging a reference-table distribution: a distribution whose field
// catalogue and field validity hold n rows each (half of them already in the
// working database with other values, half new) merged into a working
// database built from data/. Usage: bench_atualizafixas [n] (default 20000).
#include "BenchTable.h"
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
    // An empty path stands for a cancelled chooser, and the 0 of execDialog equals
    // QDialog::Rejected, so nothing here waits for a user.
    QString chooseFolder(QWidget *, const QString &, const QString &) override { return {}; }
    QString chooseOpenFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString chooseSaveFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    int execDialog(QDialog *) override { return 0; }
};

// n fields from id 100000 on, each with one validity row; "versao" marks the values.
void preencheCampos(vek::sql::Connection &c, int inicio, int n, const QString &versao)
{
    // One transaction holds all 2n inserts; without it SQLite would commit each row on its own and
    // the setup would take far longer.
    vek::sql::Transaction t(c);
    vek::sql::Query campo(c, QStringLiteral("INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo, cmpHelpText, "
                                            "cmpCasasDecimais) VALUES (:id, :nome, 'ValoresMovRamos', 143, :titulo, :ajuda, 2)"));
    vek::sql::Query vigencia(c, QStringLiteral("INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) "
                                               "VALUES (:id, :numero, '2009-01-01', '2099-12-01')"));
    // The id depends on i alone, so filling both databases from 0 makes their rows meet: with n =
    // 20000 the distribution holds 100000 to 119999 and the working database 100000 to 109999.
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
    // Qt reads the platform when QApplication is built, so this must come first; offscreen lets
    // the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = vek::bench::tamanho(argc, argv, 20000);
    SemDialogos dialogos;
    // Set before the merge, whose message boxes would otherwise wait for an answer.
    vek::ui::setDialogBackend(&dialogos);

    QTemporaryDir dir;
    vek::system::setProgramDirectory(dir.path());
    const QString base = vek::bench::criaBase(dir, QStringLiteral("VEK.MDB"));
    const QString dist = dir.filePath(QString::fromLatin1(NomeArquivoDistribuicao));
    // Copied before either side gets its rows, so the two files differ only by what is written
    // below.
    QFile::copy(base, dist);
    {
        vek::sql::Connection c;
        c.open(dist);
        preencheCampos(c, 0, n, QStringLiteral("nova"));
        // Both files start with the same version; adding one makes the distribution the newer of
        // the two.
        c.execute(QStringLiteral("UPDATE CONSTS SET cntVersaoTabelasFixas = cntVersaoTabelasFixas + 1"));
    }
    vek::sql::Connection c;
    c.open(base);
    // The division rounds down: n = 5 gives 2 old rows here and leaves 3 that only the
    // distribution has.
    preencheCampos(c, 0, n / 2, QStringLiteral("antiga"));

    QElapsedTimer t;
    t.start();
    AtualizaTabelasFixas(c);
    const double ms = t.nsecsElapsed() / 1e6;
    const int campos = c.scalar(QStringLiteral("SELECT COUNT(*) FROM bib_DefCampos WHERE cmpID >= 100000")).toInt();
    const int novos = c.scalar(QStringLiteral("SELECT COUNT(*) FROM bib_DefCampos WHERE cmpTitulo LIKE '%(nova)'")).toInt();
    // The first count rules out lost or doubled fields, the second shows that the old titles were
    // overwritten: a field left as "(antiga)" would make novos less than n. The merge must also
    // have removed the distribution file.
    const bool certo = campos == n && novos == n && !QFile::exists(dist);
    vek::bench::ms(QStringLiteral("merge of %1 fields and validity rows").arg(n), ms,
                   certo ? QStringLiteral("%1 updated, %2 new").arg(n / 2).arg(n - n / 2) : QStringLiteral("WRONG RESULT"));
    // The backend is a local of main, so the pointer is withdrawn before the object is destroyed.
    vek::ui::setDialogBackend(nullptr);
    return certo ? 0 : 1;
}
