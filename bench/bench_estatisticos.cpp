// Cost of a statistics rule's pass over its file: the reader, the opening
// checks of every line and the accumulation into the totals, with the
// comparison at the end. The file is read one line at a time, so the memory
// the pass takes must not grow with the file. Then the generator writes a
// benefit-movement file and the programmed rules' course goes over it.
//
//     bench_estatisticos [lines]        (999,999 lines of table 270 by default: the sequence field
//                                   has six digits)
#include "BenchTable.h"
#include "frame/Global.h"
#include "statistics/GeradorEst.h"
#include "statistics/ProgRegrasEstatisticos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
    return est::ListaErrosEst->isEmpty() ? 0 : 1;
}
