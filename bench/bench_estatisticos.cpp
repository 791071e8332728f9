// Cost of a statistics rule's pass over its file: the reader, the opening
// checks of every line and the accumulation into the totals, with the
// comparison at the end. The file is read one line at a time, so the memory
// the pass takes must not grow with the file. Then the generator writes a
// benefit-movement file and the programmed rules' course goes over it.
// Last, the claims rule by group and line (5766) checks a generated EST270
// in full, beside /usr/bin/python3 doing no more than cutting the fields of
// the same file (bench/corta_est270.py), each the best of three passes; the
// rule must take at most an eighth of the script's time, elapsed and
// processor.
//
//     bench_estatisticos [lines]        (999,999 lines of table 270 by default: the sequence field
//                                   has six digits; 1,000,000 for the claims rule)
#include "BenchTable.h"
#include "frame/Global.h"
#include "statistics/GeradorEst.h"
#include "statistics/ProgRegrasEstatisticos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <set>
#include <sys/resource.h>

namespace {

constexpr int CamposBench[] = {1771, 1772, 1774};

class TRegraBench final : public est::TRegraEst {
public:
    TRegraBench()
        : TRegraEst({.RegID = 9990, .Tabela = 270, .NomeVisao = "V_ESTSINR", .Prefixo = "Sinistros Retidos",
                     .CampoSequencia = "ESRSEQ", .Quadro = 20, .Campos = CamposBench,
                     .SqlQuadro = "SELECT V.RAMCODIGO AS RAMO, V.VDRVALOR AS VALOR, V.CMPID AS CAMPO "
                                  "FROM VALORESMOVRAMOS V WHERE V.ENTCODIGO = :entCodigo AND V.MRFMESANO = :mesAno",
                     .CriticaTotais = "30",
                     .TextoTotais = "Sinistros Retidos - O total do valor informado no campo ",
                     .ArquivoTotais = " do arquivo EST270",
                     .QuadroTotais = " do quadro 6"})
    {
    }

protected:
    void ChecagensFormato() override
    {
        for (const char *campo : {"TPMOID", "CMPID", "RAMCODIGO", "ESRFREQ"})
            if (!est::InteiroValido(Campo(campo)))
                RegistraFormato("9", {Titulo(" - Campo inválido"), QString(), QString(), Texto(campo), QString()});
        if (!est::NumeroValido(Campo("ESRVALORMOV")))
            RegistraFormato("14", {Titulo(" - Valor inválido"), QString(), QString(), Texto("ESRVALORMOV"), QString()});
        for (const char *campo : {"ESRDATAINICIO", "ESRDATAFIM", "ESRDATAOCORR", "ESRDATAVISO"})
            if (!est::DataValida(Campo(campo)))
                RegistraFormato("16", {Titulo(" - Data inválida"), QString(), QString(), Texto(campo), QString()});
    }
    void Acumula() override
    {
        const QByteArrayView ramo = Campo("RAMCODIGO");
        AcumulaValor(est::ValorInteiro(ramo.sliced(2)), 0, Inteiro("CMPID"), Valor("ESRVALORMOV"));
    }
};

// A figure of /proc/self/status in KiB ("VmRSS", "VmHWM").
long memoriaKiB(const char *chave)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(chave))
            return l.mid(int(qstrlen(chave)) + 1).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Starts the peak (VmHWM) again from the present size.
void zeraPicoMemoria()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Processor time of the waited-for children in ms.
double cpuFilhosMs()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Every thousandth line (every tenth in a tiny run) broken by a defect the rule is sure to see (one per
// kind in turn); a date made invalid is left out, since it may fall on the
// columns the rule does not read.
constexpr est::DefeitoEst DefeitosBench[] = {
    est::DefeitoEst::Vazia,        est::DefeitoEst::Curta,        est::DefeitoEst::Longa,
    est::DefeitoEst::LetraNumero,  est::DefeitoEst::OutraEmpresa, est::DefeitoEst::OutroMes,
    est::DefeitoEst::ForaSequencia, est::DefeitoEst::OutroQuadro, est::DefeitoEst::TipoForaLista,
};

// Rule 5766 over a generated file of the fixture month beside the Python
// script; false when the lines with format findings are not those broken.
bool regraSinistros(int linhas, const QTemporaryDir &dir, vek::sql::Connection &db)
{
    const QDate mes(2007, 6, 1);
    for (const char *sql : {
             "INSERT OR IGNORE INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('31', '05', 'Auto'),"
             " ('14', '01', 'Incêndio'), ('93', '09', 'Vida')",
             "INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('05432', '2007-06-01')",
             "INSERT INTO RamosOperacao VALUES ('05432', '2007-06-01', '31', '05'), ('05432', '2007-06-01', '14', '01'),"
             " ('05432', '2007-06-01', '93', '09')",
             "INSERT INTO ValoresMovRamos VALUES ('05432', '2007-06-01', '31', '05', 1771, 1500),"
             " ('05432', '2007-06-01', '14', '01', 1772, 230.5)"})
        db.execute(QString::fromUtf8(sql));
    EmpresaEst = QStringLiteral("05432");
    MesAnoEst = mes;
    est::CarregaRamosGrupos(EmpresaEst, MesAnoEst);

    const QString caminho = dir.filePath(QStringLiteral("EST270.txt"));
    std::set<int> quebradas;
    {
        est::TGeradorEst g({.Quadro = 270, .Empresa = EmpresaEst, .Mes = mes, .Ramos = est::ListaRamosGrupos}, 5766);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        size_t defeito = 0;
        const int passo = linhas >= 10000 ? 1000 : 10; // a tiny run breaks lines too
        for (int n = 1; n <= linhas; ++n) {
            const bool quebra = n % passo == passo / 2;
            // Past 999,999 the line's number does not fit its six digits.
            if (quebra || n > 999999)
                quebradas.insert(n);
            f.write((quebra ? g.LinhaComDefeito(n, DefeitosBench[defeito++ % std::size(DefeitosBench)])
                                     : g.Linha(n))
                    + "\r\n");
        }
    }
    ListaQuadrosEst = {TQuadrosEst{270, QStringLiteral("Sinistros Retidos"), caminho, {}}};
    // Each side the best of three passes: one pass of either is short
    // enough for the machine's other work to tip the ratio.
    const int passes = 3;
    QElapsedTimer t;
    double ms = 0, cpu = 0;
    for (int p = 0; p < passes; ++p) {
        est::ListaErrosEst = std::make_unique<est::TListaErrosEst>();
        t.start();
        const double cpu0 = vek::bench::cpuMs();
        est::ExecutaRegraEst(est::ObjetoRegrasEst, QStringLiteral("Regra5766"));
        const double c = vek::bench::cpuMs() - cpu0, e = t.nsecsElapsed() / 1e6;
        ms = p == 0 ? e : std::min(ms, e);
        cpu = p == 0 ? c : std::min(cpu, c);
    }

    std::set<int> comFormato;
    static const QRegularExpression local(QStringLiteral("^\\(Linha (\\d+)\\)$"));
    for (const est::TErroEst &e : *est::ListaErrosEst)
        if (const QRegularExpressionMatch m = local.match(e.Linha); m.hasMatch() && !e.Justificavel)
            comFormato.insert(m.captured(1).toInt());
    vek::bench::ms(QStringLiteral("rule 5766 over %1 lines of EST270, elapsed").arg(linhas), ms,
                   QStringLiteral("%1 broken lines").arg(quebradas.size()));
    vek::bench::ms(QStringLiteral("rule 5766 over %1 lines of EST270, processor").arg(linhas), cpu);

    const QString script = QDir(QStringLiteral(VEK_DATA_DIR)).filePath(QStringLiteral("../bench/corta_est270.py"));
    double msPython = 0, cpuPython = 0;
    bool rodou = true;
    for (int p = 0; p < passes && rodou; ++p) {
        QProcess python;
        const double filhos0 = cpuFilhosMs();
        t.restart();
        python.start(QStringLiteral("/usr/bin/python3"), {script, caminho});
        rodou = python.waitForFinished(-1) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
        if (!rodou)
            std::printf("python3 did not run the script: %s\n", qPrintable(python.errorString()));
        const double e = t.nsecsElapsed() / 1e6, c = cpuFilhosMs() - filhos0;
        msPython = p == 0 ? e : std::min(msPython, e);
        cpuPython = p == 0 ? c : std::min(cpuPython, c);
    }
    if (rodou) {
        vek::bench::ms(QStringLiteral("python3 cutting the fields of the same file, elapsed"), msPython);
        vek::bench::ms(QStringLiteral("python3 cutting the fields of the same file, processor"), cpuPython);
        vek::bench::razaoMinima(QStringLiteral("python3 / rule 5766, elapsed"), msPython, ms, 8);
        vek::bench::razaoMinima(QStringLiteral("python3 / rule 5766, processor"), cpuPython, cpu, 8);
    }

    if (comFormato == quebradas)
        return true;
    std::printf("lines with format findings: %zu, lines broken: %zu\n", comFormato.size(), quebradas.size());
    return false;
}

} // namespace

REGISTRA_REGRA_EST(9990, TRegraBench);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int linhas = qMin(999999, vek::bench::tamanho(argc, argv, 999999));

    QTemporaryDir dir;
    vek::sql::Connection db;
    db.open(vek::bench::criaBase(dir, QStringLiteral("VEK.MDB")));
    ConexaoBase = &db;
    EmpresaEst = QStringLiteral("05432");
    MesAnoEst = QDate(2009, 12, 1);
    ModoProcessamentoEst = 1;
    est::ListaRamosGrupos = {QStringLiteral("31"), QStringLiteral("14"), QStringLiteral("93")};

    const QString caminho = dir.filePath(QStringLiteral("EST270.txt"));
    {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        const char *ramos[] = {"0531", "0114", "0993"};
        const char *campos[] = {"1771", "1772", "1774"};
        QByteArray l;
        for (int i = 1; i <= linhas; ++i) {
            l = QByteArray::number(i).rightJustified(6, '0') + "05432" "20091231" "270" "0001" + campos[i % 3]
                + ramos[i % 3] + "20090101" "20091231" "20091201" "20091215" + "0000000010,25" + "20091215"
                + "     " + "0001" + "\r\n";
            f.write(l);
        }
    }
    ListaQuadrosEst = {TQuadrosEst{270, QStringLiteral("Sinistros Retidos"), caminho, {}}};
    est::ListaErrosEst = std::make_unique<est::TListaErrosEst>();

    zeraPicoMemoria();
    const long antes = memoriaKiB("VmRSS");
    QElapsedTimer t;
    t.start();
    est::ExecutaRegraEst(est::ObjetoRegrasEst, QStringLiteral("Regra9990"));
    const double ms = t.nsecsElapsed() / 1e6;
    const long depois = memoriaKiB("VmHWM");

    vek::bench::ms(QStringLiteral("rule over %1 lines of EST270").arg(linhas), ms,
                   QStringLiteral("%1 lines/s; goal: a million lines within 5 s")
                       .arg(linhas / (ms / 1000), 0, 'f', 0));
    vek::bench::linha(QStringLiteral("peak memory growth during the pass"), (depois - antes) / 1024.0, "MiB",
                      QStringLiteral("file of %1 MiB; goal: under 2 MiB, whatever the file's size")
                          .arg(QFileInfo(caminho).size() / 1048576.0, 0, 'f', 1));
    // Every line is well formed and the quadro has no values: one "Nulo" for
    // each of the three line and field pairs the file fills.
    if (est::ListaErrosEst->Count() != 3)
        return 1;

    // The generator writes a benefit-movement file of as many lines, and the
    // course of the programmed rules goes over it (the leading checks alone).
    const QString caminho302 = dir.filePath(QStringLiteral("EST302.txt"));
    t.restart();
    {
        est::TGeradorEst gerador({.Quadro = 302, .Empresa = EmpresaEst, .Mes = MesAnoEst}, 1);
        QFile f(caminho302);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 1; i <= linhas; ++i)
            f.write(gerador.Linha(i) + "\r\n");
    }
    vek::bench::ms(QStringLiteral("generator: %1 lines of EST302").arg(linhas), t.nsecsElapsed() / 1e6);
    ListaQuadrosEst = {TQuadrosEst{302, QStringLiteral("Movimento Mensal de Benefícios"), caminho302, {}}};
    est::ListaErrosEst = std::make_unique<est::TListaErrosEst>();
    t.restart();
    est::TRegraEst(est::ParametrosProgramaEst(5825)).Executa();
    const double ms302 = t.nsecsElapsed() / 1e6;
    vek::bench::ms(QStringLiteral("leading checks over %1 lines of EST302").arg(linhas), ms302,
                   QStringLiteral("%1 lines/s; goal: a million lines within 5 s").arg(linhas / (ms302 / 1000), 0, 'f', 0));
    if (!est::ListaErrosEst->isEmpty())
        return 1;

    // A file whose every line draws a criticism, from the files window: each
    // finding also goes into the list of those to write and justify.
    {
        est::TListaErrosEst lista;
        est::TVariaveis v;
        v.RegID = 6568;
        v.QuaID = 272;
        v.Critica = QStringLiteral("50");
        v.TextoEsq = QStringLiteral("Prêmios - código KERVO(ESPCODCESS)inválido");
        v.Justificavel = true;
        const QString mes = QStringLiteral("20091231");
        t.restart();
        for (int i = 1; i <= linhas; ++i) {
            v.Chave = QString::number(i);
            lista.AdicionaErroEst(v, mes);
        }
        vek::bench::ms(QStringLiteral("%1 criticisms recorded from the files window").arg(linhas), t.nsecsElapsed() / 1e6,
                       QStringLiteral("goal: a million within 20 s"));
        if (lista.IndicesJustificaveis().size() != linhas)
            return 1;
    }

    return vek::bench::saida(regraSinistros(qMin(1000000, vek::bench::tamanho(argc, argv, 1000000)), dir, db));
}
