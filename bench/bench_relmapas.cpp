// Cost of building and laying out a statement map printed as a crosstab:
// quadro 2 of a company operating many lines of business, each with a value
// in each of 40 fields (goal: under 1 s for 300 lines by 40 fields).
//
//     bench_relmapas [lines]        (300 by default)
#include "BenchTable.h"
#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "reports/RelMapas.h"
#include "support/Referencia.h"

#include <QElapsedTimer>
#include <QGuiApplication>

// Gives quadro 16 exactly 40 fields, fills a value for each line and field, then times the map
// from construction through Monta to the laid-out document. The checks on its shape come after the
// clock is read.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int n = vek::bench::tamanho(argc, argv, 300);
    constexpr int campos = 40;
    QTemporaryDir dir;
    vek::sql::Connection c;
    c.open(vek::bench::criaBase(dir, QStringLiteral("mapas.db")));
    // Fields already in quaID 16 are moved away first, so that only those inserted below remain
    // and the count of 40 checked at the end holds. The transaction spares a commit for each of
    // the many inserts.
    QString sql = QStringLiteral("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES ('01234', '2010-01-01', "
                                 "'Seguradora Exemplo');\nBEGIN;\nUPDATE bib_DefCampos SET quaID = 9999 WHERE quaID = 16;\n");
    for (int k = 0; k < campos; ++k)
        sql += QStringLiteral("INSERT INTO bib_DefCampos (cmpID, quaID, cmpTitulo) VALUES (%1, 16, 'Campo %2');\n"
                              "INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) "
                              "VALUES (%1, %2, '2001-01-01', '2100-01-01');\n")
                   .arg(900000 + k)
                   .arg(k + 1);
    // Line codes have two digits, so each hundred lines gets a group of its own: i = 237 is line
    // '37' of group 'X2'. The group is shared by its lines, hence the OR IGNORE.
    for (int i = 0; i < n; ++i) {
        const QString ramo = QStringLiteral("%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        const QString grupo = QStringLiteral("X%1").arg(i / 100);
        // One SELECT gives the line a value in each field: for i = 237, field 900005 holds 900.005
        // + 237 = 1137.005.
        sql += QStringLiteral("INSERT OR IGNORE INTO GruposRamos (graCodigo) VALUES ('%1');\n"
                              "INSERT OR IGNORE INTO RamosSeguros VALUES ('%2', '%1', 'Ramo %3', '2001-01-01', '2100-01-01');\n"
                              "INSERT INTO RamosOperacao VALUES ('01234', '2010-01-01', '%2', '%1');\n"
                              "INSERT INTO ValoresMovRamos SELECT '01234', '2010-01-01', '%2', '%1', cmpID, cmpID / 1000.0 + %3 "
                              "FROM bib_DefCampos WHERE quaID = 16;\n")
                   .arg(grupo, ramo)
                   .arg(i);
    }
    sql += QStringLiteral("COMMIT;\n");
    c.executeScript(sql);
    ConexaoBase = &c;
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2010, 1, 1), .Mercado = 2});

    QElapsedTimer timer;
    timer.start();
    TRptMapa rel(TMapa::PremiosEmitidos);
    rel.Monta();
    const vek::report::Document doc = rel.Documento();
    const double ms = timer.nsecsElapsed() / 1e6;
    vek::bench::msMeta(QStringLiteral("quadro 2 map of %1 lines by %2 fields").arg(n).arg(campos), ms, 1000,
                       QStringLiteral("%1 pages").arg(doc.pageCount()));
    // The map must hold one record more than there are lines.
    const bool certo = rel.CamposDados() == campos && rel.sqlMapas.recordCount() == n + 1;
    ConexaoBase = nullptr;
    return vek::bench::saida(certo);
}
