// A full validation of one company's month with a few thousand value rules
// (compiled from generated expressions over a generated catalogue), beside
// the time SQLite alone takes to run the same compiled statements (each the
// best of three), and how much of that is the statements' preparation; at
// full size, the instructions of both sides too, on which the ratio is
// judged (counted under callgrind, unmoved by the machine's load). The
// findings of the run must be those that the rows of SQLite alone give. Then
// the same run with one month of the company's plan tables stored and with
// sixty: the run rounds its own month only, so its time must not grow with
// the months kept.
//
//     bench_validacao [rules [file]]   (3000 by default)
//
// With a file, the compiled text of every rule (REGRAS and RegrasDetalhes)
// is written there, so that two builds of the compiler can be compared.
#include "BenchTable.h"
#include "support/MesExemplo.h"
#include "support/Referencia.h"
#include "frame/Global.h"
#include "platform/sql/Loader.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"
#include "validation/ArredondaBase.h"
#include "validation/ProcessaValidacao.h"
#include "validation/ValidaRegras.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

constexpr int Campos = 400;  // generated balance-sheet fields, cmpID 900000..., clear of the catalogue
constexpr int Ramos = 20;    // generated lines of business, fields 993 and 990 each

void geraCatalogoEValores(vek::sql::Connection &c)
{
    vek::sql::Transaction t(c);
    vek::sql::Query campo(c, QStringLiteral("INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo, "
                                            "cmpObrigatorio, cmpCasasDecimais, cmpReqVg) VALUES (:id, :nome, "
                                            "'VALORESBALANDEMON', 34, :nome, 0, 2, 0)"));
    vek::sql::Query valor(c, QStringLiteral("INSERT INTO ValoresBalanDemon VALUES ('01234', :mes, 'N', :id, :valor)"));
    for (int i = 0; i < Campos; ++i) {
        const int id = 900000 + i;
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

// The months of the comparison: the run's month last, the others before it.
constexpr int MesesGuardados = 60;

// Rows of the company's plan tables in the month: one per plan in each table,
// every number with more decimals than its field keeps, so that a month not
// yet rounded gives the rounding its whole work.
void geraMesPlanos(vek::sql::Connection &c, QDate mes, int planos)
{
    vek::sql::Transaction t(c);
    for (const char *tabela : {"Contribuicoes", "Beneficios", "Resgates"}) {
        QStringList colunas;
        for (const vek::sql::ColumnInfo &coluna : vek::sql::columns(c, QString::fromLatin1(tabela)))
            if (coluna.typeCode == 5)
                colunas << coluna.name;
        QStringList valores;
        for (int i = 0; i < colunas.size(); ++i)
            valores << QStringLiteral(":p * %1.0123456789").arg(i + 1);
        vek::sql::Query q(c, QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, plnCodigo, %2) VALUES ('01234', :mes, :p, %3)")
                                 .arg(QLatin1String(tabela), colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
        for (int p = 1; p <= planos; ++p) {
            q.bind(QStringLiteral("mes"), mes).bind(QStringLiteral("p"), p);
            q.exec();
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

// "rule|pivot|operand 1|operand 2" of every value finding of the generated rules.
template <typename Lista>
void achados(const Lista &lista, int ate, QSet<QString> &r)
{
    for (const auto &a : lista)
        if (a->Regra >= 10000 && a->Regra < ate)
            r.insert(QStringLiteral("%1|%2|%3|%4")
                         .arg(a->Regra)
                         .arg(vek::sql::toText(a->Pivot))
                         .arg(vek::sql::toDouble(a->ValorOp1), 0, 'g', 17)
                         .arg(vek::sql::toDouble(a->ValorOp2), 0, 'g', 17));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = vek::bench::tamanho(argc, argv, 3000);
    QTemporaryDir dir;
    const QString path = vek::bench::criaBase(dir, QStringLiteral("VEK.MDB"));
    vek::sql::Connection c;
    c.open(path);
    // Generating and compiling commit once per rule: without waiting for the
    // disk there (the run itself is timed with the usual setting).
    const QVariant sincronizacao = c.scalar(QStringLiteral("PRAGMA synchronous"));
    c.executeScript(QStringLiteral("PRAGMA synchronous = OFF"));
    c.executeScript(QString::fromUtf8(vek::test::MesExemplo));
    geraCatalogoEValores(c);
    geraRegras(c, n);

    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2009, 8, 1)});
    ConexaoBase = &c;
    TdmValidaRegras compilador;
    compilador.DefineConexao(&c);
    TdmProcessaValidacao modulo;
    modulo.DefineConexao(&c);
    QElapsedTimer t;
    const double cpuCompilacao = vek::bench::cpuMs();
    t.start();
    compilador.CompilaTodas();
    const double compilacao = t.nsecsElapsed() / 1e6;
    const double compilacaoCpu = vek::bench::cpuMs() - cpuCompilacao;
    if (argc > 2) {
        QFile saida(QString::fromLocal8Bit(argv[2]));
        if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        for (const char *sql : {"SELECT REGID, REGNUMCAMPOSPIVOT, REGSQLEXP FROM REGRAS ORDER BY REGID",
                                "SELECT regId, rgcPosExp, cmpID, quaId, rgcRef, rgcsqlOp FROM RegrasDetalhes "
                                "ORDER BY regId, rgcPosExp, rgcsqlOp, cmpID"}) {
            vek::sql::Query q(c, QString::fromLatin1(sql));
            q.exec();
            while (q.next()) {
                QStringList linha;
                for (int i = 0; i < q.record().count(); ++i)
                    linha << q.value(i).toString();
                saida.write(linha.join(QLatin1Char('|')).toUtf8() + '\n');
            }
        }
    }
    c.executeScript(QStringLiteral("PRAGMA synchronous = ") + sincronizacao.toString());
    const int regras = int(c.scalar(QStringLiteral("SELECT COUNT(*) FROM REGRAS WHERE REGTIPO IN ('V', 'A', 'S', 'O', 'C') "
                                                   "AND REGTRATADOPELOPROG = 0")).toInt());

    // The two sides: the run, and the same statements with SQLite alone
    // (parameters written in beforehand, each statement prepared, stepped to
    // its last row and finalised).
    TListaRegra erros, errosCampos;
    TListaRegraW avisos, avisosCampos;
    QStringList mensagens;
    int total = 0;
    const auto validacao = [&] {
        total = modulo.ExecutaValidacao(QStringLiteral("01234"), QString(), MesAnoAtual, erros, errosCampos, avisos,
                                        avisosCampos, mensagens, 0);
    };
    struct Comando {
        int regra;
        QString operador;
        double tolerancia;
        int toleranciaEsp, chaves;
        QByteArray sql;
    };
    std::vector<Comando> comandos;
    qint64 linhas = 0;
    bool sqliteFalhou = false;
    const auto sqliteSo = [&] {
        linhas = 0;
        for (const Comando &k : comandos) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(c.handle(), k.sql.constData(), int(k.sql.size()), &st, nullptr) != SQLITE_OK) {
                std::printf("falhou: %s\n", sqlite3_errmsg(c.handle()));
                sqliteFalhou = true;
                return;
            }
            while (sqlite3_step(st) == SQLITE_ROW)
                ++linhas;
            sqlite3_finalize(st);
        }
    };
    const auto leComandos = [&] {
        modulo.DefineParametrosPadrao(EmpresaAtual, nullptr, MesAnoAtual);
        QStringList textos;
        vek::sql::Query q(c, QStringLiteral("SELECT REGID, OPCODIGO, REGTOLERANCIA, REGTOLERANCIAESP, REGNUMCHAVESPIVOT, "
                                            "REGSQLEXP FROM REGRAS WHERE REGTIPO IN ('V', 'A', 'S', 'C') "
                                            "AND REGVALIDAPROG = 'N' AND REGTRATADOPELOPROG = 0 ORDER BY REGID"));
        q.exec();
        while (q.next()) {
            comandos.push_back({int(vek::sql::toInt(q.value(0))), vek::sql::toText(q.value(1)),
                                vek::sql::toDouble(q.value(2)), int(vek::sql::toInt(q.value(3))),
                                int(vek::sql::toInt(q.value(4))), {}});
            textos << vek::sql::toText(q.value(5));
        }
        for (size_t i = 0; i < comandos.size(); ++i)
            comandos[i].sql = modulo.ParametrosExecucao.SubstituiParametros(c, textos[int(i)]).toUtf8();
    };

    // Under callgrind: each side once untimed (the run rounds values that
    // the later runs find rounded), then once counted.
    if (vek::bench::contando()) {
        validacao();
        vek::bench::conta("validacao", validacao);
        leComandos();
        sqliteSo();
        vek::bench::conta("sqlite", sqliteSo);
        return sqliteFalhou ? 1 : 0;
    }

    // The run: once untimed, then the best of three.
    const int vezes = 3;
    double execucao = 0, execucaoCpu = 0;
    for (int vez = 0; vez <= vezes; ++vez) {
        const double cpu = vek::bench::cpuMs();
        t.restart();
        validacao();
        const double ms = t.nsecsElapsed() / 1e6, msCpu = vek::bench::cpuMs() - cpu;
        if (vez == 1 || (vez > 1 && ms < execucao))
            execucao = ms;
        if (vez == 1 || (vez > 1 && msCpu < execucaoCpu))
            execucaoCpu = msCpu;
    }
    QSet<QString> daExecucao;
    achados(erros, 10000 + n, daExecucao);
    achados(avisos, 10000 + n, daExecucao);

    t.restart();
    leComandos();
    const double substituicao = t.nsecsElapsed() / 1e6;
    // The best of three passes, as for the run.
    double sqlite = 0, sqliteCpu = 0;
    for (int vez = 0; vez < vezes; ++vez) {
        const double cpu = vek::bench::cpuMs();
        t.restart();
        sqliteSo();
        if (sqliteFalhou)
            return 1;
        const double ms = t.nsecsElapsed() / 1e6, msCpu = vek::bench::cpuMs() - cpu;
        if (vez == 0 || ms < sqlite)
            sqlite = ms;
        if (vez == 0 || msCpu < sqliteCpu)
            sqliteCpu = msCpu;
    }

    // The part of it that is preparation: the same statements prepared and
    // finalised without a step, the best of three.
    double preparacao = 0;
    for (int vez = 0; vez < vezes; ++vez) {
        t.restart();
        for (const Comando &k : comandos) {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(c.handle(), k.sql.constData(), int(k.sql.size()), &st, nullptr);
            sqlite3_finalize(st);
        }
        const double ms = t.nsecsElapsed() / 1e6;
        if (vez == 0 || ms < preparacao)
            preparacao = ms;
    }

    // The findings those rows give, untimed.
    QSet<QString> esperados;
    for (const Comando &k : comandos) {
        if (k.regra < 10000 || k.regra >= 10000 + n)
            continue;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(c.handle(), k.sql.constData(), int(k.sql.size()), &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const double a = sqlite3_column_double(st, 0), b = sqlite3_column_double(st, 1);
            if (ComparaComTolerancia(k.toleranciaEsp, k.operador, a, b, k.tolerancia))
                continue;
            QStringList pivot;
            for (int i = 2; i < k.chaves + 2 && i < sqlite3_column_count(st); ++i)
                pivot << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
            esperados.insert(QStringLiteral("%1|%2|%3|%4")
                                 .arg(k.regra)
                                 .arg(sqlite3_column_count(st) <= 2 ? QString::number(k.regra) : pivot.join(QLatin1Char('-')))
                                 .arg(a, 0, 'g', 17)
                                 .arg(b, 0, 'g', 17));
        }
        sqlite3_finalize(st);
    }
    bool certo = !esperados.isEmpty() && daExecucao == esperados;

    std::printf("%d generated value rules (%d rules run by SQL), %d findings (%lld of the generated rules), "
                "%lld result rows\n",
                n, regras, total, (long long)daExecucao.size(), (long long)linhas);
    const QString porRegra = QStringLiteral("%1 us per rule");
    vek::bench::ms(QStringLiteral("compilation of %1 rules (no sync)").arg(n), compilacao,
                   porRegra.arg(compilacao * 1000 / regras, 0, 'f', 1)
                       + QStringLiteral(" (%1 in processor time), goal <= 300").arg(compilacaoCpu * 1000 / regras, 0, 'f', 1));
    vek::bench::ms(QStringLiteral("validation run, %1 rules").arg(n), execucao,
                   certo ? porRegra.arg(execucao * 1000 / regras, 0, 'f', 1)
                         : QStringLiteral("WRONG RESULT: the findings differ from those of the rows"));
    vek::bench::ms(QStringLiteral("SQLite alone, the same %1 statements").arg(comandos.size()), sqlite,
                   QStringLiteral("%1 result rows").arg(linhas));
    // Judged on instructions, counted at full size only; the times' ratios
    // are printed beside.
    vek::bench::razaoSemMeta(QStringLiteral("validation run / SQLite alone"), execucao, sqlite,
                             QStringLiteral("elapsed, not judged"));
    vek::bench::razaoSemMeta(QStringLiteral("the same in processor time"), execucaoCpu, sqliteCpu,
                             QStringLiteral("not judged"));
    certo = vek::bench::razaoInstrucoes(argv[0], n, "validacao", QStringLiteral("validation run, instructions"), "sqlite",
                                QStringLiteral("SQLite alone, instructions"),
                                QStringLiteral("validation run / SQLite alone, instructions"), 1.25)
            && certo;
    vek::bench::ms(QStringLiteral("parameters written into those statements"), substituicao);
    vek::bench::ms(QStringLiteral("SQLite alone, preparation only"), preparacao,
                   QStringLiteral("%1 % of SQLite alone").arg(sqlite > 0 ? 100 * preparacao / sqlite : 0, 0, 'f', 0));

    // The months kept: the run with the plans of its own month only, then with
    // those of 59 months before it too.
    const int planos = std::max(2, n / 5);
    {
        vek::sql::Transaction t(c);
        vek::sql::Query plano(c, QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo) VALUES ('01234', :p)"));
        for (int p = 1; p <= planos; ++p) {
            plano.bind(QStringLiteral("p"), p);
            plano.exec();
        }
        t.commit();
    }
    // The best of five after an untimed pass, in processor time: the two
    // figures are compared with each other, not with a rate.
    const auto melhorDeCinco = [&](const std::function<void()> &passo) {
        double melhor = 0;
        for (int vez = 0; vez <= 5; ++vez) {
            const double cpu = vek::bench::cpuMs();
            passo();
            const double msCpu = vek::bench::cpuMs() - cpu;
            if (vez == 1 || (vez > 1 && msCpu < melhor))
                melhor = msCpu;
        }
        return melhor;
    };
    // The rounding alone, as the run calls it.
    const auto arredonda = [&] {
        ArredondaValores(c, QStringLiteral("01234"), ChaveTrimestre(), MesAnoAtual, nullptr, nullptr);
    };
    const auto valorOutroMes = [&c] {
        return vek::sql::toDouble(c.scalar(QStringLiteral("SELECT ctaContribuicao1 FROM Contribuicoes WHERE entCodigo = "
                                                          "'01234' AND mrfMesAno = '2009-07-01' AND plnCodigo = 1")));
    };
    geraMesPlanos(c, MesAnoAtual, planos);
    const double umMes = melhorDeCinco(validacao), umMesArredondamento = melhorDeCinco(arredonda);
    for (int k = 1; k < MesesGuardados; ++k)
        geraMesPlanos(c, MesAnoAtual.addMonths(-k), planos);
    const double guardado = valorOutroMes();
    const double sessentaMeses = melhorDeCinco(validacao), sessentaMesesArredondamento = melhorDeCinco(arredonda);
    // Another month keeps its figures as they were stored.
    const bool outroMesIntacto = valorOutroMes() == guardado;
    certo = certo && outroMesIntacto;
    const QString linhasPlanos = QStringLiteral("%1 plans in 3 tables a month").arg(planos);
    const QString sessenta = QStringLiteral("%1 months stored").arg(MesesGuardados);
    vek::bench::ms(QStringLiteral("validation run, 1 month stored (processor)"), umMes, linhasPlanos);
    vek::bench::ms(QStringLiteral("validation run, %1 (processor)").arg(sessenta), sessentaMeses,
                   outroMesIntacto ? linhasPlanos : QStringLiteral("WRONG RESULT: another month was rounded"));
    vek::bench::razao(QStringLiteral("validation run, %1 / 1 month").arg(sessenta), sessentaMeses, umMes, 1.25);
    vek::bench::ms(QStringLiteral("its rounding, 1 month stored (processor)"), umMesArredondamento);
    vek::bench::ms(QStringLiteral("its rounding, %1 (processor)").arg(sessenta), sessentaMesesArredondamento);
    vek::bench::razao(QStringLiteral("its rounding, %1 / 1 month").arg(sessenta), sessentaMesesArredondamento,
                      umMesArredondamento, 1.5);
    return vek::bench::saida(certo);
}
