/*
 * Prints the free, covering and total amounts of each asset type for the current company and
 * month. The constructor sets the query, gives Partes the split by plan situation, lays out the
 * bands from the Colunas table, and only then binds the parameters and opens the query.
 * ImprimeAtivosTotais builds the report and hands it on for preview or printing, with the message
 * for an empty result.
 */
#include "assets/RelAtivosTotais.h"

#include "assets/RelBensListas.h"

#include "frame/Global.h"
#include "frame/RelatLista.h"

namespace rpt = vek::report;

namespace relativostotais_detail {

// Serves both as the report's caption and as the general title given to Partes.
const char *const Titulo = "Quadro 21 - Bens Vinculados - Ativos Totais";

// campo must be a column of the query below; it also ends the names of the items made for it, as
// in dbatlTotal.
struct ColunaAtivos {
    const char *campo;
    const char *cabecalho;
    double x;
};

// One row places caption, value and sum, so the three stay aligned. The columns start 150 apart
// and are 137 wide, which leaves gaps of 13; the last ends at 910 + 137 = 1047.
const ColunaAtivos Colunas[] = {
    {"atlLivreCobertura", "Ativo Livre", 610},
    {"atlCobertura", "Ativo de Cobertura", 760},
    {"atlTotal", "Total do Ativo", 910},
};
constexpr double LarguraValor = 137;

} // namespace relativostotais_detail

TRptAtivosTotais::TRptAtivosTotais()
{
    namespace d = relativostotais_detail;
    DefinePaisagem();
    lblTitulo->caption = QString::fromUtf8(d::Titulo);
    // Entidades is joined by month as well as by company, otherwise a company present in several
    // months would repeat each row. The situation leads the order, so the rows of one part stand
    // together.
    sqlEntidade.setSql(QStringLiteral(
        "SELECT DISTINCT AL.bemCodigo, AL.entCodigo, AL.mrfMesAno, AL.atlCobertura, AL.atlLivreCobertura, AL.atlTotal,\n"
        "  AL.atlSituPlano, E.entNome, TB.bemNome\n"
        "FROM AtivosLivres AL\n"
        "INNER JOIN Entidades E ON E.entCodigo = AL.entCodigo AND E.mrfMesAno = AL.mrfMesAno\n"
        "INNER JOIN TiposBens TB ON TB.bemCodigo = AL.bemCodigo\n"
        "WHERE AL.entCodigo = :CodEnt AND AL.mrfMesAno = :MesAno\n"
        "ORDER BY %1, AL.bemCodigo")
                          .arg(OrdemSituacao(QStringLiteral("AL.atlSituPlano"))));
    qrBasico.dataSource = &sqlEntidade;
    Partes = std::make_unique<TPartesSituacao>(
        *this, QStringLiteral("atlSituPlano"),
        TTitulosSituacao{QStringLiteral("Quadro 21 - Bens Vinculados - Ativos Totais - Planos Novos"),
                         QStringLiteral("Quadro 21 - Bens Vinculados - Ativos Totais - Planos Bloqueados"),
                         QString::fromUtf8(d::Titulo)},
        TNumeracaoPartes::Continua);

    const QString mascara = QStringLiteral("#,##0.00");
    qrbCabecalho = qrBasico.addBand(rpt::BandType::ColumnHeader, QStringLiteral("qrbCabecalho"), 24);
    RotuloRelatorio(qrbCabecalho, QStringLiteral("lblBem"), QRectF(0, 4, 200, 15), QStringLiteral("Bem"));
    qrbCabecalho->addShape(QStringLiteral("shpCabecalho"), QRectF(0, 21, qrbCabecalho->width(), 2),
                           rpt::ShapeKind::HorizontalLine);
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 18);
    DadoRelatorio(qrbDetalhe, QStringLiteral("dbbemCodigo"), QRectF(0, 2, 45, 15), &sqlEntidade,
                  QStringLiteral("bemCodigo"));
    DadoRelatorio(qrbDetalhe, QStringLiteral("dbbemNome"), QRectF(50, 2, 540, 15), &sqlEntidade,
                  QStringLiteral("bemNome"));
    qrbResumo = qrBasico.addBand(rpt::BandType::Summary, QStringLiteral("qrbResumo"), 24);
    qrbResumo->addShape(QStringLiteral("shpResumo"), QRectF(0, 1, qrbResumo->width(), 2), rpt::ShapeKind::HorizontalLine);
    RotuloRelatorio(qrbResumo, QStringLiteral("lblTotal"), QRectF(0, 5, 100, 15), QStringLiteral("Total"));
    // Adds one item per column to each of the three bands, which therefore must exist already.
    for (const d::ColunaAtivos &c : d::Colunas) {
        const QString campo = QLatin1String(c.campo);
        rpt::Item *cab = RotuloRelatorio(qrbCabecalho, QStringLiteral("lbl") + campo,
                                         QRectF(c.x, 4, d::LarguraValor, 15), QString::fromUtf8(c.cabecalho));
        cab->alignment = Qt::AlignRight | Qt::AlignTop;
        rpt::Item *v = DadoRelatorio(qrbDetalhe, QStringLiteral("db") + campo, QRectF(c.x, 2, d::LarguraValor, 15),
                                     &sqlEntidade, campo, mascara);
        v->alignment = Qt::AlignRight | Qt::AlignTop;
        // The sums print as plain numbers.
        rpt::Item *s = qrbResumo->addAggregate(QStringLiteral("qrxSoma") + campo, QRectF(c.x, 5, d::LarguraValor, 15),
                                               rpt::Aggregate::Sum, campo);
        s->font = rpt::designFont(QStringLiteral("Arial"), 8, true);
        s->alignment = Qt::AlignRight | Qt::AlignTop;
    }

    // Parameters are set before the query opens, and Partes is told afterwards, when the rows can
    // be read.
    DefineParametro(sqlEntidade, QStringLiteral("CodEnt"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(sqlEntidade, QStringLiteral("MesAno"), MesAnoAtual, vek::FieldType::DateTime);
    sqlEntidade.open();
    Partes->AoAbrir();
}

// The query has already run when the report is tested for data, so a failing query raises before a
// message or preview appears.
void ImprimeAtivosTotais(bool Preview)
{
    ImprimeSeHouverDados(*MontaComAmpulheta<TRptAtivosTotais>(), Preview,
                         QStringLiteral("Não foram preenchidas informações para o Quadro 21 - Bens Vinculados - Ativos "
                                        "Totais."));
}
