// Time to build a value grid of 300 and 1000 fields (Load) and to rewrite
// every row (Save), offscreen.
#include "../tests/support/QuadroFx.h"
#include "frame/KERVODBCtrlGrid.h"
#include "platform/sql/Loader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const int fields : {300, 1000}) {
        QTemporaryDir dir;
        vek::sql::BuildOptions o;
        o.dataDir = QStringLiteral(VEK_DATA_DIR);
        const QString path = dir.filePath(QStringLiteral("bench.db"));
        vek::sql::buildDatabase(path, o);
        vek::sql::Connection c;
        c.open(path);
        vek::test::createQuadroFx(c, fields);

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
        grid->AddParam(QStringLiteral("quaID"), 900, vek::FieldType::Integer);
        window.show();
        QApplication::processEvents();

        const int rounds = 5;
        QElapsedTimer t;
        double load = 0, show = 0, save = 0;
        for (int r = 0; r < rounds; ++r) {
            t.start();
            grid->Load();
            load += t.nsecsElapsed() / 1e6;
            t.restart();
            QApplication::processEvents(); // the first paint of the new rows
            show += t.nsecsElapsed() / 1e6;
            for (int i = 0; i < grid->RowCount(); i += 3)
                grid->Edit(i)->setText(QString::number(i));
            t.restart();
            grid->Save();
            save += t.nsecsElapsed() / 1e6;
        }
        std::printf("%4d fields (%d rows): Load %.1f ms, first paint %.1f ms, Save %.1f ms\n", fields, grid->RowCount(),
                    load / rounds, show / rounds, save / rounds);
    }
    return 0;
}
