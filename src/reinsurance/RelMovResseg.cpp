/*
 * Prints the reinsurance amounts by ceding company, in one of two layouts chosen by the
 * TMovRessegCedente row it is given. SqlRelMovResseg builds the query, which the constructor puts
 * into sqlEntidade, so page header and rows share one data source. With EmMoeda set, each row
 * prints its currency and amounts in a detail band; otherwise the group footer prints the sums for
 * the ceding company.
 */
#include "reinsurance/RelMovResseg.h"

#include "frame/Global.h"
#include "frame/RelatLista.h"

namespace rpt = vek::report;

QString SqlRelMovResseg(const TMovRessegCedente &m)
{
    // EmMoeda adds the currency symbol and its join together, since the column needs the join.
    // Sorting by name and then Rssid keeps the rows of one ceding company adjacent even when two
    // share a name, as the group on Rssid requires.
    return QStringLiteral("SELECT mov.*, re.rssnome, e.entNome%1\n"
                          "  FROM %2 mov\n"
                          " INNER JOIN RessegKervo re ON re.rssid = mov.Rssid\n"
                          " INNER JOIN Entidades e ON e.entCodigo = mov.Entcodigo AND e.mrfMesAno = mov.mrfmesano\n"
                          "%3"
                          " WHERE mov.Entcodigo = :entCodigo AND mov.mrfmesano = :mrfMesAno\n"
                          " ORDER BY re.rssnome, mov.Rssid")
        .arg(m.EmMoeda ? QStringLiteral(", md.moeSimbolo AS moeSimbolo") : QString(), QLatin1String(m.Tabela),
             m.EmMoeda ? QStringLiteral(" INNER JOIN Moedas md ON md.moeCodigo = mov.moeCodigo\n") : QString());
}

// Membro is a reference, so the row passed in must outlive the report.
TRptMovResseg::TRptMovResseg(const TMovRessegCedente &m) : Membro(m)
{
    lblTitulo->caption = QStringLiteral("Quadro 100 - Movimentação de Resseguros por Cedentes ");
    qrBasico.title = lblTitulo->caption.trimmed();
    // The rows are the header's query too: the company's name comes with them.
    sqlEntidade.close();
    // The new text goes in while the query is closed, and AbreEntidade comes after it. The
    // parameters :entCodigo and :mrfMesAno are not bound in this constructor, so their names
    // should be kept.
    sqlEntidade.setSql(SqlRelMovResseg(m));
    AbreEntidade();
    const char *const valores[] = {"MrcPremios", "MrcIndenizacao", "MrcComissao"};
    for (const char *c : valores)
        sqlEntidade.setDisplayFormat(QLatin1String(c), QStringLiteral("###,##0.00"));
    qrBasico.dataSource = &sqlEntidade;

    // A ceding company is its id: two of one name print apart.
    qrgCedente = qrBasico.addGroup(QStringLiteral("qrgCedente"), 22, QStringLiteral("Rssid"));
    RotuloRelatorio(qrgCedente, QStringLiteral("lblCedente"), QRectF(0, 4, 60, 15), QStringLiteral("Cedente:"));
    DadoRelatorio(qrgCedente, QStringLiteral("dbrssnome"), QRectF(62, 4, 500, 15), &sqlEntidade,
                  QStringLiteral("rssnome"));

    const char *const rotulos[] = {"Prêmios:", "Indenização:", "Comissão:"};
    // Lays three caption and value pairs across a band, 190 units apart: 75 for the caption, 100
    // for the value and 15 of gap. Starting at 135, the pairs stand at 135, 325 and 515, and the
    // last value ends at 690.
    auto linha = [&](rpt::Band *b, double x0) {
        double x = x0;
        for (int i = 0; i < 3; ++i) {
            RotuloRelatorio(b, QStringLiteral("lbl") + QLatin1String(valores[i]), QRectF(x, 2, 75, 15),
                            QString::fromUtf8(rotulos[i]));
            rpt::Item *v;
            // Amounts in different currencies are not added up: each row shows its own fields.
            if (m.EmMoeda)
                v = DadoRelatorio(b, QStringLiteral("db") + QLatin1String(valores[i]), QRectF(x + 75, 2, 100, 15),
                                  &sqlEntidade, QLatin1String(valores[i]));
            else // the group's sum: one row per ceding company, but never the last row alone
                v = b->addAggregate(QStringLiteral("db") + QLatin1String(valores[i]), QRectF(x + 75, 2, 100, 15),
                                    rpt::Aggregate::Sum, QLatin1String(valores[i]), QStringLiteral("###,##0.00"),
                                    &sqlEntidade);
            v->font = rpt::designFont(QStringLiteral("Arial"), 8);
            v->alignment = Qt::AlignRight | Qt::AlignTop;
            x += 190;
        }
    };
    // Only one of the two bands is made; the pointer to the other stays null.
    if (m.EmMoeda) {
        qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 19);
        RotuloRelatorio(qrbDetalhe, QStringLiteral("lblMoeda"), QRectF(20, 2, 45, 15), QStringLiteral("Moeda:"));
        DadoRelatorio(qrbDetalhe, QStringLiteral("dbmoeSimbolo"), QRectF(65, 2, 50, 15), &sqlEntidade,
                      QStringLiteral("moeSimbolo"));
        linha(qrbDetalhe, 135);
    } else {
        qrbRodapeCedente = qrgCedente->addFooter(QStringLiteral("qrbRodapeCedente"), 22);
        linha(qrbRodapeCedente, 20);
    }
}

void ImprimeMovResseg(bool Preview)
{
    TRptMovResseg rel(MovRessegCedenteLocal);
    ImprimeSeHouverDados(rel, Preview, MsgSemMovRessegCedente);
}

void ImprimeMovRessegM(bool Preview)
{
    TRptMovResseg rel(MovRessegCedenteMoeda);
    ImprimeSeHouverDados(rel, Preview, MsgSemMovRessegCedente);
}
