/*
 * Builds and prints the portability reports from one table of variants indexed by the report's
 * enum value. The constructor takes title and SQL from the variant, adds calculated text columns
 * for the plan kinds and processes, opens the data and then lays out one detail band per transfer.
 * Internal and external transfers differ in table, fields and band height, while the plan family
 * changes the filter, a few captions and the words for the direction. The print functions at the
 * end build a report and pass it on with the variant's text for empty data.
 */
#include "reports/RelPortabilidades.h"

#include "frame/Global.h"
#include "plans/RegrasTransferencias.h"
#include "platform/sql/Values.h"

namespace rpt = vek::report;

namespace relportabilidades_detail {

struct TMembroPortabilidade {
    bool externa;
    bool pgbl;      // the PGBL family; otherwise the other plans
    const char *titulo;
    const char *vazio;
};

// Membro() indexes this table by enum value, so PortaExtOutros, value 2, must find the third
// entry. The static_assert below compares only the count; the order has to be kept by hand.
const TMembroPortabilidade Membros[] = {
    {false, false, "Quadro 44A - Portabilidades Internas - Outros Planos",
     "Não foram preenchidas informações para o Quadro 44A - Portabilidades Internas - Outros Planos."},
    {false, true, "Quadro 44A - Portabilidades Internas - PGBL",
     "Não foram preenchidas informações para o Quadro 44A - Portabilidades Internas - PGBL/PAGP/PRGP/PRSA/VRSA/PRI"},
    {true, false, "Quadro 44B - Portabilidades Externas - Outros Planos",
     "Não foram preenchidas informações para o Quadro 44B - Portabilidades Externas - Outros Planos."},
    {true, true, "Quadro 44B - Portabilidades Externas - PGBL",
     "Não foram preenchidas informações para o Quadro 44B - Portabilidades Externas - PGBL/PAGP/PRGP/PRSA/VRSA/PRI"},
};
static_assert(std::size(Membros) == size_t(TPortabilidadeRel::Quantidade), "a member for every TPortabilidadeRel, in its order");

// Quantidade is a count and not a report: passing it would read past the end of the table.
const TMembroPortabilidade &Membro(TPortabilidadeRel m)
{
    return Membros[static_cast<int>(m)];
}

QString Sql(const TMembroPortabilidade &m)
{
    // Both texts begin with a space because they are appended straight to a column name:
    // "tpCodigo" becomes "tpCodigo = 1".
    const QString tipos = m.pgbl ? QStringLiteral(" IN (4, 5, 6, 7, 8, 9, 15, 16, 17, 18)") : QStringLiteral(" = 1");
    if (m.externa)
        return QStringLiteral("SELECT * FROM TransferenciasExternas\n"
                              "WHERE EntCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND tpCodigo")
            + tipos + QStringLiteral("\nORDER BY traSeq");
    // An internal transfer carries two plan kinds, and the origin alone decides which report lists
    // it. A transfer from kind 1 to kind 4 prints with the other plans and not with the PGBL
    // family.
    return QStringLiteral("SELECT * FROM Transferencias\n"
                          "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND tpCodigoOrigem")
        + tipos + QStringLiteral("\nORDER BY traSeq");
}

} // namespace relportabilidades_detail

// In the PGBL family the letter is compared exactly, so a lower-case "r" prints nothing.
QString TipoTransfPortabilidade(TPortabilidadeRel membro, const QString &traTipoTransf)
{
    if (!relportabilidades_detail::Membro(membro).pgbl)
        return DirecaoTransferencia(traTipoTransf);
    if (traTipoTransf == QLatin1String("R"))
        return QStringLiteral("Receita");
    if (traTipoTransf == QLatin1String("D"))
        return QStringLiteral("Despesa");
    return {};
}

TRptPortabilidade::TRptPortabilidade(TPortabilidadeRel membro)
    : TRelDadosMes(QString::fromUtf8(relportabilidades_detail::Membro(membro).titulo),
                   relportabilidades_detail::Sql(relportabilidades_detail::Membro(membro)),
                   membro == TPortabilidadeRel::TransfOutros),
      Membro(membro)
{
    const relportabilidades_detail::TMembroPortabilidade &m = relportabilidades_detail::Membro(membro);
    vek::sql::Connection *conexao = ConexaoBase;
    const QString empresa = Referencia.Empresa;
    // The closure keeps the pointer coluna, not a copy of the text, and runs after the constructor
    // has returned. Pass string literals here.
    const auto nomeTipo = [this, conexao](const char *nome, const char *coluna) {
        qryDados.addCalculatedField(QLatin1String(nome), [conexao, coluna](const rpt::DataSource &ds) -> QVariant {
            return NomeTipoPlano(*conexao, ds.value(QLatin1String(coluna)));
        });
    };
    // The company is copied as it stands now, so the process texts keep to it for the whole life
    // of the report.
    const auto processo = [this, conexao, empresa](const char *nome, const char *coluna) {
        qryDados.addCalculatedField(QLatin1String(nome), [conexao, empresa, coluna](const rpt::DataSource &ds) -> QVariant {
            return ProcessoPlano(*conexao, empresa, ds.value(QLatin1String(coluna)));
        });
    };

    rpt::Band *b = nullptr;
    if (m.externa) {
        qryDados.addCalculatedField(QStringLiteral("TipoTransfSTR"), [membro](const rpt::DataSource &ds) -> QVariant {
            return TipoTransfPortabilidade(membro, vek::sql::toText(ds.value(QStringLiteral("traTipoTransf"))));
        });
        nomeTipo("TipoPlanoSTR", "tpCodigo");
        processo("ProcessoSTR", "plnCodigo");
        AbreDados();
        b = Detalhe(136);
        // The seven lines step by 18, from 4 to 112, and the separator falls at 132 of the band's
        // 136. One more line needs a taller band.
        CamposRelatorio(b, &qryDados,
                        {{"Tipo Transferência :", "TipoTransfSTR", 0, 4, 140, 200},
                         {m.pgbl ? "Tipo Plano Transferido :" : "Tipo Plano Transferido:", "TipoPlanoSTR", 0, 22, 140, 300},
                         {m.pgbl ? "Processo" : "Processo:", "ProcessoSTR", 0, 40, 140, 560},
                         {"Valor Transferido :", "traValor", 0, 58, 140, 120, "#,##0.00"},
                         {"Nº de Transferidos :", "traQtd", 0, 76, 140, 120},
                         {"Código da Entidade :", "traEntCodigo", 0, 94, 140, 120},
                         {"Carregamento :", "traCarregPost", 0, 112, 140, 120, "#,##0.00"}});
    } else {
        nomeTipo("TipoPlanoDestinoSTR", "tpCodigo");
        nomeTipo("TipoPlanoOrigemSTR", "tpCodigoOrigem");
        processo("ProcessoDestinoSTR", "plnCodigo");
        processo("ProcessoOrigemSTR", "plnCodigoOrigem");
        AbreDados();
        b = Detalhe(82);
        // The process texts take the width left after a 110 wide caption and a gap of 2.
        const double largura = b->width() - 112;
        CamposRelatorio(b, &qryDados,
                        {{"Tipo Plano Destino:", "TipoPlanoDestinoSTR", 0, 4, 110, 200},
                         {"Valor Transferido :", "traValor", 320, 4, 105, 100, "#,##0.00"},
                         {"Carregamento :", "traCarregPost", 535, 4, 84, 96, "#,##0.00"},
                         {"Tipo Plano Origem:", "TipoPlanoOrigemSTR", 0, 22, 110, 200},
                         {"Nº de Transferidos :", "traQtd", 320, 22, 105, 100},
                         {"Processo Destino:", "ProcessoDestinoSTR", 0, 40, 110, largura},
                         {"Processo Origem:", "ProcessoOrigemSTR", 0, 58, 110, largura}});
    }
    b->addShape(QStringLiteral("shpSeparador"), QRectF(0, b->height - 4, b->width(), 2), rpt::ShapeKind::HorizontalLine);
}

QString TRptPortabilidade::MensagemVazio() const
{
    return QString::fromUtf8(relportabilidades_detail::Membro(Membro).vazio);
}

namespace relportabilidades_detail {

void Imprime(TPortabilidadeRel membro, bool Preview)
{
    // The constructor has already opened the data, so the test for rows can follow at once. The
    // report lives until this function returns.
    TRptPortabilidade rel(membro);
    ImprimeSeHouverDados(rel, Preview, rel.MensagemVazio());
}

} // namespace relportabilidades_detail

void ImprimeTransfOutros(bool Preview)
{
    relportabilidades_detail::Imprime(TPortabilidadeRel::TransfOutros, Preview);
}

void ImprimeTransfPGBL(bool Preview)
{
    relportabilidades_detail::Imprime(TPortabilidadeRel::TransfPGBL, Preview);
}

void ImprimePortaExtOutros(bool Preview)
{
    relportabilidades_detail::Imprime(TPortabilidadeRel::PortaExtOutros, Preview);
}

void ImprimePortaExtPGBL(bool Preview)
{
    relportabilidades_detail::Imprime(TPortabilidadeRel::PortaExtPGBL, Preview);
}
