// Time to fill a value grid of a quadro's fields (Load), to show it (the
// first paint) and to rewrite every row (Save), offscreen, loading the same
// grid again after each save as a window does: the first Load builds the
// rows, the later ones fill them again. The first Load is timed elapsed and
// in processor time.
//
//     bench_valuegrid [fields]        (1000 by default)
#include "BenchTable.h"
#include "support/QuadroFx.h"
#include "frame/KERVODBCtrlGrid.h"
#include "platform/sql/Loader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int fields = vek::bench::tamanho(argc, argv, 1000);
    QTemporaryDir dir;
    const QString path = vek::bench::criaBase(dir, QStringLiteral("bench.db"));
    vek::sql::Connection c;
    c.open(path);
    const int primeiro = 900001; // above the reference catalogue
    vek::test::createQuadroFx(c, fields, primeiro);

    vek::data::DataSet source(c, vek::test::quadroFxSource());
    vek::data::DataSet insert(c, vek::test::quadroFxInsert());
    vek::data::DataSet remove(c, vek::test::quadroFxDelete());
    QWidget window;
    window.resize(600, 500);
    auto *grid = new TKERVODBCtrlGridVEKTipo1(&window);
    grid->setObjectName(QStringLiteral("grdValores"));
    grid->setGeometry(0, 0, 600, 500);
    grid->SetParamSQLSource(&source);
    grid->SetParamSQLInsert(&insert);
    grid->SetParamSQLDelete(&remove);
    grid->AddParam(QStringLiteral("entCodigo"), QStringLiteral("01234"), vek::FieldType::String);
    grid->AddParam(QStringLiteral("mrfMesAno"), QDate(2009, 7, 1), vek::FieldType::DateTime);
    grid->AddParam(QStringLiteral("ramCodigo"), QStringLiteral("01"), vek::FieldType::String);
    grid->AddParam(QStringLiteral("quaID"), 9900, vek::FieldType::Integer);
    window.show();
    QApplication::processEvents();

    const int rounds = 6;
    QElapsedTimer t;
    double primeira = 0, primeiraCpu = 0, load = 0, show = 0, save = 0;
    bool certo = true;
    for (int r = 0; r < rounds; ++r) {
        const double cpu = vek::bench::cpuMs();
        t.start();
        grid->Load();
        (r == 0 ? primeira : load) += t.nsecsElapsed() / 1e6;
        if (r == 0)
            primeiraCpu = vek::bench::cpuMs() - cpu;
        t.restart();
        QApplication::processEvents(); // the first paint of the rows
        show += t.nsecsElapsed() / 1e6;
        // What the previous round saved is what this load shows.
        for (int i = 0; i < grid->RowCount(); i += 3)
            certo = certo && (r == 0 || grid->Edit(i)->Value() == i + r - 1);
        for (int i = 0; i < grid->RowCount(); i += 3)
            grid->Edit(i)->setText(QString::number(i + r));
        t.restart();
        grid->Save();
        save += t.nsecsElapsed() / 1e6;
    }
    certo = certo && grid->RowCount() == fields;
    // The goals are those of 1000 fields, the full size.
    const QString nota = certo ? QString() : QStringLiteral("WRONG RESULT");
    vek::bench::msMeta(QStringLiteral("first Load of %1 fields (builds the rows)").arg(fields), primeira, 60, nota);
    vek::bench::msMeta(QStringLiteral("first Load of %1 fields, processor").arg(fields), primeiraCpu, 40, nota);
    vek::bench::msMeta(QStringLiteral("Load of %1 fields").arg(fields), load / (rounds - 1), 50, nota);
    vek::bench::ms(QStringLiteral("first paint after Load"), show / rounds, nota);
    vek::bench::msMeta(QStringLiteral("Save of %1 fields").arg(fields), save / rounds, 50, nota);
    return vek::bench::saida(certo);
}
