// A full validation of one company's month with a few thousand value rules
// (compiled from generated expressions over a generated catalogue), beside
// the time SQLite alone takes to run the same compiled statements.
//
//     bench_validacao [rules]        (3000 by default)
#include "../tests/support/MesExemplo.h"
#include "frame/Global.h"
#include "platform/sql/Loader.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "validation/ProcessaValidacao.h"
#include "validation/ValidaRegras.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int Campos = 400;  // generated balance-sheet fields, cmpID 30000...
constexpr int Ramos = 20;    // generated lines of business, fields 993 and 990 each

void geraCatalogoEValores(vek::sql::Connection &c)
{
    vek::sql::Transaction t(c);
    vek::sql::Query campo(c, QStringLiteral("INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo, "
                                            "cmpObrigatorio, cmpCasasDecimais, cmpReqVg) VALUES (:id, :nome, "
                                            "'VALORESBALANDEMON', 34, :nome, 0, 2, 0)"));
    vek::sql::Query valor(c, QStringLiteral("INSERT INTO ValoresBalanDemon VALUES ('01234', :mes, 'N', :id, :valor)"));
    for (int i = 0; i < Campos; ++i) {
        const int id = 30000 + i;
        campo.bind(QStringLiteral("id"), id).bind(QStringLiteral("nome"), QStringLiteral("BENCH%1").arg(i));
        campo.exec();
        for (const QDate mes : {QDate(2009, 7, 1), QDate(2009, 8, 1)}) {
            valor.bind(QStringLiteral("mes"), mes).bind(QStringLiteral("id"), id);
            valor.bind(QStringLiteral("valor"), (i % 97) * 10.5 + mes.month());
            valor.exec();
        }
    }
    vek::sql::Query ramo(c, QStringLiteral("INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES (:r, '07', :n)"));
    vek::sql::Query opera(c, QStringLiteral("INSERT INTO RamosOperacao VALUES ('01234', '2009-08-01', :r, '07')"));
    vek::sql::Query linha(c, QStringLiteral("INSERT INTO ValoresMovRamos VALUES ('01234', '2009-08-01', :r, '07', :id, :v)"));
    for (int r = 0; r < Ramos; ++r) {
        const QString codigo = QStringLiteral("%1").arg(40 + r);
        ramo.bind(QStringLiteral("r"), codigo).bind(QStringLiteral("n"), QStringLiteral("Ramo %1").arg(codigo));
        ramo.exec();
        opera.bind(QStringLiteral("r"), codigo);
        opera.exec();
        for (const int id : {990, 993}) {
            linha.bind(QStringLiteral("r"), codigo).bind(QStringLiteral("id"), id).bind(QStringLiteral("v"), 100.0 * r + id);
            linha.exec();
        }
    }
    t.commit();
}

// Rule i compares sums of generated fields, some against the month before;
// every tenth is checked line by line over the maps.
void geraRegras(vek::sql::Connection &c, int n)
{
    vek::sql::Transaction t(c);
    vek::sql::Query regra(c, QStringLiteral(
        "INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGTOLERANCIA, REGPERIODICIDADE, REGINICIOVIGENCIA, "
        "REGFIMVIGENCIA, REGTEXTOOP1, REGTEXTOOP2, REGEXPOP1, REGEXPOP2, REGTEMPIVOT, REGSQLPIVOT, REGPIVOTLABEL, "
        "REGNUMCHAVESPIVOT, REGWARNING) VALUES (:id, 'V', :op, 0.5, 1, '2008-01-01', '2100-01-01', :t1, :t2, :e1, :e2, "
        ":pivot, :sqlpivot, 'Ramo', :chaves, :aviso)"));
    vek::sql::Query quadro(c, QStringLiteral("INSERT INTO QuadrosRegras VALUES (34, :id)"));
    const char *operadores[] = {"=", "<=", ">=", "<>"};
    for (int i = 0; i < n; ++i) {
        const int id = 10000 + i;
        const bool pivot = i % 10 == 0;
        const auto f = [i](int k) { return QStringLiteral("#ValoresBalanDemon.BENCH%1").arg((i * 7 + k * 13) % Campos); };
        regra.bind(QStringLiteral("id"), id).bind(QStringLiteral("op"), QString::fromLatin1(operadores[i % 4]));
        regra.bind(QStringLiteral("t1"), QStringLiteral("Primeiro operando %1").arg(i));
        regra.bind(QStringLiteral("t2"), QStringLiteral("Segundo operando %1").arg(i));
        if (pivot) {
            regra.bind(QStringLiteral("e1"), QStringLiteral("#ValoresMovRamos.PremioRetido"));
            regra.bind(QStringLiteral("e2"), QStringLiteral("#ValoresMovRamos.PremioEmitido"));
            regra.bind(QStringLiteral("sqlpivot"),
                       QStringLiteral("SELECT DISTINCT M.RAMCODIGO, M.GRACODIGO, R.RAMNOME FROM VALORESMOVRAMOS M "
                                      "LEFT JOIN RAMOSSEGUROS R ON R.RAMCODIGO = M.RAMCODIGO AND R.GRACODIGO = M.GRACODIGO "
                                      "WHERE M.ENTCODIGO = :ENTCODIGO AND M.MRFMESANO = :MRFMESANO"));
        } else {
            regra.bind(QStringLiteral("e1"), f(1) + QStringLiteral(" + ") + f(2));
            regra.bind(QStringLiteral("e2"), i % 3 == 0 ? f(3) + QStringLiteral("[1] * 2") : f(3) + QStringLiteral(" + ") + f(4));
            regra.bind(QStringLiteral("sqlpivot"), QVariant());
        }
        regra.bind(QStringLiteral("pivot"), pivot);
        regra.bind(QStringLiteral("chaves"), pivot ? QVariant(2) : QVariant());
        regra.bind(QStringLiteral("aviso"), i % 5 == 0 ? QStringLiteral("W") : QStringLiteral("N"));
        regra.exec();
        quadro.bind(QStringLiteral("id"), id);
        quadro.exec();
    }
    t.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 3000;
    QTemporaryDir dir;
    vek::sql::BuildOptions o;
    o.dataDir = QStringLiteral(VEK_DATA_DIR);
    const QString path = dir.filePath(QStringLiteral("VEK.MDB"));
    vek::sql::buildDatabase(path, o);
    vek::sql::Connection c;
    c.open(path);
    // Generating and compiling commit once per rule: without waiting for the
    // disk there (the run itself is timed with the usual setting).
    const QVariant sincronizacao = c.scalar(QStringLiteral("PRAGMA synchronous"));
    c.executeScript(QStringLiteral("PRAGMA synchronous = OFF"));
    c.executeScript(QString::fromUtf8(vek::test::MesExemplo));
    geraCatalogoEValores(c);
    geraRegras(c, n);

    EmpresaAtual = CodigoEmpresaAtual = QStringLiteral("01234");
    MesAnoAtual = QDate(2009, 8, 1);
    ConexaoBase = &c;
    TdmValidaRegras compilador;
    compilador.DefineConexao(&c);
    TdmProcessaValidacao modulo;
    modulo.DefineConexao(&c);
    QElapsedTimer t;
    t.start();
    compilador.CompilaTodas();
    const double compilacao = t.nsecsElapsed() / 1e6;
    c.executeScript(QStringLiteral("PRAGMA synchronous = ") + sincronizacao.toString());
    const int regras = int(c.scalar(QStringLiteral("SELECT COUNT(*) FROM REGRAS WHERE REGTIPO IN ('V', 'A', 'S', 'O', 'C') "
                                                   "AND REGTRATADOPELOPROG = 0")).toInt());

    // The run, twice: the first one rounds values that the second finds rounded.
    TListaRegra erros, errosCampos;
    TListaRegraW avisos, avisosCampos;
    QStringList mensagens;
    double execucao = 0;
    int achados = 0;
    for (int vez = 0; vez < 2; ++vez) {
        t.restart();
        achados = modulo.ExecutaValidacao(QStringLiteral("01234"), QString(), MesAnoAtual, erros, errosCampos, avisos,
                                          avisosCampos, mensagens, 0);
        execucao = t.nsecsElapsed() / 1e6;
    }

    // The same statements with SQLite alone: parameters written in beforehand,
    // each statement prepared, stepped to its last row and finalised.
    modulo.DefineParametrosPadrao(EmpresaAtual, nullptr, MesAnoAtual);
    QList<QByteArray> comandos;
    {
        vek::sql::Query q(c, QStringLiteral("SELECT REGSQLEXP FROM REGRAS WHERE REGTIPO IN ('V', 'A', 'S', 'C') "
                                            "AND REGVALIDAPROG = 'N' AND REGTRATADOPELOPROG = 0 ORDER BY REGID"));
        q.exec();
        QStringList textos;
        while (q.next())
            textos << vek::sql::toText(q.value(0));
        t.restart();
        for (const QString &s : textos)
            comandos << modulo.ParametrosExecucao.SubstituiParametros(c, s).toUtf8();
    }
    const double substituicao = t.nsecsElapsed() / 1e6;
    t.restart();
    qint64 linhas = 0;
    for (const QByteArray &sql : comandos) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(c.handle(), sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            std::printf("falhou: %s\n", sqlite3_errmsg(c.handle()));
            return 1;
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            ++linhas;
        sqlite3_finalize(st);
    }
    const double sqlite = t.nsecsElapsed() / 1e6;

    std::printf("%d generated value rules (%d rules run by SQL), %d findings, %lld result rows\n", n, regras, achados,
                (long long)linhas);
    std::printf("compilation (no sync): %9.1f ms  %7.1f us per rule\n", compilacao, compilacao * 1000 / regras);
    std::printf("validation run:       %9.1f ms  %7.1f us per rule\n", execucao, execucao * 1000 / regras);
    std::printf("  parameters written: %9.1f ms  %7.1f us per statement\n", substituicao,
                substituicao * 1000 / comandos.size());
    std::printf("SQLite alone:         %9.1f ms  %7.1f us per statement (%lld statements)\n", sqlite,
                sqlite * 1000 / comandos.size(), (long long)comandos.size());
    return 0;
}
