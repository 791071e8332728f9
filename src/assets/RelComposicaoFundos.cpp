/*
 * Builds and prints the fund composition reports: one class lays out futures and swaps, options or
 * assets, according to the table row found for the quadro id. The constructor prepares queries,
 * calculated fields, bands and header links, and opens the query of funds last. During a run
 * PreparaFundo reopens the positions and sums for each fund's CNPJ, and band hooks feed Totais as
 * lines print. Futures and swaps are summed here position by position; options and assets take
 * each fund's sums from the database and only the grand totals are added here.
 */
#include "assets/RelComposicaoFundos.h"

#include "assets/ComposicaoFundosRegras.h"
#include "assets/DetalheBens.h"
#include "frame/FormatoCPFCNPJ.h"
#include "frame/Global.h"
#include "frame/RelatLista.h"
#include "platform/core/Exception.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

namespace rpt = vek::report;

namespace relcomposicao_detail {

using F = TFormaComposicao;

// The decimals amounts ("#,##0.00") and rates (",#0.00000") print with.
constexpr int DecimaisValor = 2, DecimaisTaxa = 5;

// The titles as the quadros have them, blanks included.
const TMembroComposicao Membros[] = {
    {265, "78", F::Futuros, "Quadro 78 - Composição dos Fundos - Futuros e Swaps"},
    {266, "79", F::Opcoes, "Quadro 79 - Composição dos Fundos - Opções"},
    {267, "80", F::Ativos, "Quadro 80 - Composição dos Fundos - Ativos"},
    {281, "78A", F::Futuros,
     "Quadro 78A - Composição de Fundos Exclusivos de Títulos Públicos -  Investimento de Curto Prazo  - Futuros e Swaps"},
    {282, "79A", F::Opcoes,
     "Quadro 79A - Composição de Fundos Exclusivos de Títulos Públicos - Investimento de Curto Prazo - Opções"},
    {283, "80A", F::Ativos,
     "Quadro 80A - Composição de Fundos Exclusivos de Títulos Públicos - Investimento de Curto Prazo -  Ativos"},
    {286, "78B", F::Futuros,
     "Quadro 78B - Composição de Fundos Exclusivos de Títulos Públicos -  Investimento Referenciado  - Futuros e Swaps"},
    {287, "79B", F::Opcoes,
     "Quadro 79B - Composição de Fundos Exclusivos de Títulos Públicos - Investimento Referenciado - Opções"},
    {288, "80B", F::Ativos,
     "Quadro 80B - Composição de Fundos Exclusivos de Títulos Públicos - Investimento Referenciado  -  Ativos"},
    {291, "78C", F::Futuros,
     "Quadro 78C - Composição de Fundos Exclusivos de Títulos Públicos -  Investimento Cambial  - Futuros e Swaps"},
    {292, "79C", F::Opcoes,
     "Quadro 79C - Composição de Fundos Exclusivos de Títulos Públicos - Investimento Cambial - Opções"},
    {293, "80C", F::Ativos,
     "Quadro 80C - Composição de Fundos Exclusivos de Títulos Públicos - Investimento Cambial -  Ativos"},
    {297, "78D", F::Futuros,
     "Quadro 78D - Composição de Fundos Exclusivos de Títulos Públicos -  Investimento de Renda Fixa  - Futuros e Swaps"},
    {298, "79D", F::Opcoes,
     "Quadro 79D - Composição de Fundos Exclusivos de Títulos Públicos - Investimento de Renda Fixa - Opções"},
    {299, "80D", F::Ativos,
     "Quadro 80D - Composição de Fundos Exclusivos de Títulos Públicos - Investimento de Renda Fixa -  Ativos"},
};

namespace c = colunasposicao;

// Each row places a shared column at an x position with a width, and may replace its title or
// alignment. The rows hold only addresses of the column definitions, so the order in which the two
// source files initialise their constants does not matter.
const TColunaLayout ColunasFuturos[] = {
    {&c::TipoDerivativo, 0, 85, "Tipo\nDerivativo"},
    {&c::Posicao, 90, 65},
    {&c::DatasAquisicao, 160, 95},
    {&c::Principal, 260, 110},
    {&c::Quantidade, 375, 80},
    {&c::Taxa, 460, 110},
    {&c::Indice, 575, 100, "Indice", Qt::AlignHCenter, true},
};
// A null title keeps the shared one, so a row can change the alignment alone. The final true is
// what makes the row's alignment count; without it the shared column's alignment is used.
const TColunaLayout ColunasOpcoes[] = {
    {&c::SelicCetip, 0, 140},
    {&c::Posicao, 150, 80},
    {&c::Bolsa, 240, 120, nullptr, Qt::AlignHCenter, true},
    {&c::Vencimento, 370, 100},
    {&c::Quantidade, 480, 110, nullptr, Qt::AlignHCenter, true},
};
// The quantity, the unit price (six decimals) and the rate with its sums
// (five) as wide as the widest their fields hold; the name and the
// negotiation's text wrap.
const TColunaLayout ColunasAtivos[] = {
    {&c::CodigoNomeBem, 0, 192},    {&c::QuantidadeTitulos, 195, 100}, {&c::PrecoUnitario, 300, 130},
    {&c::DatasAtivo, 435, 90},      {&c::Negociacao, 530, 100},       {&c::Marcacao, 635, 105},
    {&c::PrePos, 745, 35},          {&c::TaxaAtivo, 785, 125},        {&c::ValoresAtivo, 915, 132},
};

// The spans point at static tables, so they may be kept and copied freely, as MontaTotais does
// when it captures one in a lambda.
std::span<const TColunaLayout> Colunas(F forma)
{
    switch (forma) {
    case F::Futuros: return ColunasFuturos;
    case F::Opcoes: return ColunasOpcoes;
    case F::Ativos: return ColunasAtivos;
    }
    return {};
}

// A text line is 15 units; a future takes two with a rule between, an asset three.
double AlturaPosicao(F forma)
{
    // The cells start 2 units down. An option ends at 2 + 15 = 17 of 19; a future's second date
    // starts at 2 + 15 + 5 = 22 and ends at 37 of 39; an asset's third line ends at 2 + 3 * 15 =
    // 47 of 49. A column with more lines needs a taller band here.
    return forma == F::Opcoes ? 19 : forma == F::Futuros ? 39 : 49;
}

// A fund's sums, as decimals: the fund's line prints them to the last decimal.
QString SqlTotal(F forma)
{
    // For options and assets the aliases are the names MontaTotais reads from qryTotal, so an
    // alias and its reader must change together.
    const char *somas = forma == F::Futuros ? "EXACTSUM(bmvPrincipal) AS Valor, EXACTSUM(bmvquantidade) AS Quantidade, "
                                              "EXACTSUM(bmvTaxaJuros) AS Juros"
                        : forma == F::Opcoes ? "EXACTSUM(bmvquantidade) AS Quantidade"
                                             : "EXACTSUM(bmvTaxaJuros) AS Taxa, EXACTSUM(bmvValorAvaliacao) AS Valor";
    // With the filter on one CNPJ the grouping gives at most one row, and none for a fund without
    // positions; an aggregate without GROUP BY would give a row even then.
    return QStringLiteral("SELECT bmvCGCFundo, %1 FROM BensVinculados\n"
                          "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND bmvOperacaoVinculada = :Operacao "
                          "AND bmvCGCFundo = :FunCGC\n"
                          "GROUP BY bmvCGCFundo")
        .arg(QLatin1String(somas));
}

// Shared by the 32-bit checks and by the decimal sums that turn a range failure into EVekError, so
// both kinds of overflow show the same text.
const QString MensagemEstouro =
    QStringLiteral("Estouro de inteiro: o total ultrapassa o maior número inteiro que o relatório soma.");

// Adds with the overflow tested by the compiler's builtin, since a plain signed overflow is
// undefined in C++. 2147483647 + 1 throws instead of wrapping to a negative total.
qint32 Soma32(qint32 a, qint32 b)
{
    qint32 r;
    if (__builtin_add_overflow(a, b, &r))
        throw EVekError(MensagemEstouro);
    return r;
}

// Halves to the even neighbour, whatever the floating-point rounding mode.
double ParMaisProximo(double v)
{
    // The floor keeps the remainder non-negative for negative values too: -2.5 gives -3 and 0.5,
    // not -2 and -0.5.
    const double baixo = std::floor(v);
    const double resto = v - baixo;
    if (resto > 0.5)
        return baixo + 1;
    if (resto < 0.5)
        return baixo;
    // Only exact halves come here. 2.5 has the even floor 2 and stays there, 3.5 has the odd floor
    // 3 and goes to 4, and -2.5 goes from -3 to -2.
    return std::fmod(baixo, 2.0) == 0 ? baixo : baixo + 1;
}


} // namespace relcomposicao_detail

// Finds the row by a linear search and returns a reference into the static table, which a report
// can hold for its whole life. An id outside the table throws, so no report is built for it.
const TMembroComposicao &MembroComposicao(int quaID)
{
    for (const TMembroComposicao &m : relcomposicao_detail::Membros)
        if (m.quaID == quaID)
            return m;
    throw std::out_of_range("quadro de composição de fundos");
}

// The code is not kept in the member table but read from the composition pages, matched by quadro
// id, so that the report selects the positions under the same code as the page. The first matching
// page wins, and without a match the result is a null string.
QString OperacaoComposicao(const TMembroComposicao &membro)
{
    for (const TComposicao *c : {&ComposicaoFundosExclusivos(), &ComposicaoFundosCategorias()})
        for (const TPaginaComposicao &p : c->Paginas)
            if (p.QuaID == membro.quaID)
                return QString::fromUtf8(p.Operacao);
    return {};
}

QString MensagemComposicao(const TMembroComposicao &membro)
{
    using F = TFormaComposicao;
    const char *fim = membro.forma == F::Futuros ? "Futuros e Swaps." : membro.forma == F::Opcoes ? "Opções." : "Ativos.";
    // Both texts go in through one arg call, which fills %1 and %2 together; two chained calls
    // would search the text already inserted for further markers.
    return QStringLiteral("Não foram preenchidas informações para o Quadro %1 - Composição dos Fundos - %2")
        .arg(QLatin1String(membro.quadro), QString::fromUtf8(fim));
}

QString CabecalhoFundo(const QVariant &cnpj)
{
    return QStringLiteral("CNPJ do Fundo : ") + FormataCPFCNPJ(vek::sql::toText(cnpj), TFormatoCPFCNPJ::CNPJ);
}

// Used for each futures and swaps quantity before it enters the 32-bit sums.
qint32 InteiroMaisProximo(double valor)
{
    const double n = relcomposicao_detail::ParMaisProximo(valor);
    // The range is tested after rounding, because rounding can cross the limit: 2147483647.5
    // becomes 2147483648 and throws, while 2147483647.4 becomes 2147483647 and passes. A NaN
    // passes both comparisons, so the finiteness test is what stops it; converting it to an
    // integer would be undefined.
    if (!std::isfinite(n) || n > std::numeric_limits<qint32>::max() || n < std::numeric_limits<qint32>::min())
        throw EVekError(relcomposicao_detail::MensagemEstouro);
    return qint32(n);
}

// --- totals

void TTotaisComposicao::Zera()
{
    *this = TTotaisComposicao();
}

// Clears the fund's sums and leaves the grand ones. FechaFundo does not clear them, so this must
// run before a fund's first position; otherwise the previous fund's figures would carry over and
// enter the grand totals a second time.
void TTotaisComposicao::ZeraFundo()
{
    PrincipalFundo = TaxaFundo = {};
    QuantidadeFundo = 0;
}

void TTotaisComposicao::SomaPosicao(const QVariant &posicao, const QVariant &principal, const QVariant &quantidade,
                                    const QVariant &taxa)
{
    const QString p = vek::sql::toText(posicao);
    const int sinal = p == QLatin1String("C") ? 1 : p == QLatin1String("V") ? -1 : 0;
    if (!sinal)
        return;
    // Each quantity is rounded by itself, not the sum: two positions of 0.5 count 0 + 0 = 0,
    // although together they make 1.
    const qint32 q = InteiroMaisProximo(vek::sql::toDouble(quantidade));
    // The lowest 32-bit integer has no positive counterpart, so negating it for a sale would
    // itself overflow; it is refused before the multiplication below.
    if (sinal < 0 && q == std::numeric_limits<qint32>::min())
        throw EVekError(relcomposicao_detail::MensagemEstouro);
    QuantidadeFundo = relcomposicao_detail::Soma32(QuantidadeFundo, sinal * q);
    // The figures as the position's line prints them.
    const vek::text::Decimal valor = vek::sql::toDecimal(principal).rounded(relcomposicao_detail::DecimaisValor),
                             juros = vek::sql::toDecimal(taxa).rounded(relcomposicao_detail::DecimaisTaxa);
    // Rounding comes before the sign is applied, so a purchase and a sale of the same principal
    // cancel out exactly.
    PrincipalFundo += sinal > 0 ? valor : -valor;
    TaxaFundo += sinal > 0 ? juros : -juros;
}

// Carries the closed fund into the grand totals. It must run once per fund, after its last
// position and before ZeraFundo clears the sums for the next one.
void TTotaisComposicao::FechaFundo()
{
    // A decimal sum beyond its range raises the platform's own exception, turned here into the
    // error the other totals raise.
    try {
        PrincipalGeral += PrincipalFundo;
        TaxaGeral += TaxaFundo;
    } catch (const vek::Exception &) {
        throw EVekError(relcomposicao_detail::MensagemEstouro);
    }
    QuantidadeGeral = relcomposicao_detail::Soma32(QuantidadeGeral, QuantidadeFundo);
}

void TTotaisComposicao::SomaOpcoesFundo(const QVariant &quantidade)
{
    // A null sum prints as an empty cell and adds nothing, so the grand total still agrees with
    // the lines above it.
    if (!vek::sql::isNull(quantidade))
        QuantidadeOpcoes += vek::sql::toDecimal(quantidade);
}

void TTotaisComposicao::SomaAtivosFundo(const QVariant &taxa, const QVariant &valor)
{
    // The two sums are tested separately, so a fund missing one of them still contributes the
    // other.
    if (!vek::sql::isNull(taxa))
        TaxaAtivos.Soma(vek::sql::toDecimal(taxa));
    // The valuation is first rounded to the two decimals its line shows, then counted in
    // ten-thousandths: 10.126 prints as 10.13 and adds 10.1300, not 10.1260.
    if (!vek::sql::isNull(valor))
        ValorAtivos.Soma(vek::sql::toDecimal(valor).rounded(relcomposicao_detail::DecimaisValor));
}

void TSomaImpressa::Soma(const vek::text::Decimal &figura)
{
    // The figure as it prints: rounded on its decimal digits.
    try {
        // Rounding each figure first makes the total agree with what a reader can add up. At five
        // decimals, three figures of 0.000004 print as 0.00000 and add zero, where their unrounded
        // sum would print 0.00001.
        soma_ += figura.rounded(decimais_);
    } catch (const vek::Exception &) {
        throw EVekError(relcomposicao_detail::MensagemEstouro);
    }
}

void TSomaDezMilesimos::Soma(const vek::text::Decimal &valor)
{
    // The largest count of ten-thousandths signed 64 bits hold.
    static const vek::text::Decimal limite =
        vek::text::Decimal::fromInt(922337203685477) + vek::text::Decimal::fromScaled(5807, 4);
    // The new sum is built apart and stored only after the range check, so a value that throws
    // leaves the former sum as it was.
    vek::text::Decimal soma;
    try {
        // Halves go to the even count: 0.00005 is half a ten-thousandth and adds 0, while 0.00015
        // is one and a half and adds 0.0002.
        soma = soma_ + valor.roundedHalfEven(4);
    } catch (const vek::Exception &) {
        throw EVekError(relcomposicao_detail::MensagemEstouro);
    }
    // The negative side reaches one ten-thousandth further than the positive one, as signed 64-bit
    // integers do.
    if (soma > limite || soma < -limite - vek::text::Decimal::fromScaled(1, 4))
        throw EVekError(relcomposicao_detail::MensagemEstouro);
    soma_ = soma;
}

// --- the report

TRptComposicaoFundos::TRptComposicaoFundos(const TMembroComposicao &membro) : Membro(membro)
{
    namespace d = relcomposicao_detail;
    using F = TFormaComposicao;
    const F forma = Membro.forma;
    // The assets' columns reach 915 + 132 = 1047 units across, against 675 for futures and 590 for
    // options, hence the wider page.
    if (forma == F::Ativos)
        DefinePaisagem();
    lblTitulo->caption = QString::fromUtf8(Membro.titulo);
    if (qstrlen(Membro.quadro) > 2) { // the fund classes' titles are longer: two lines, clear of the frame
        lblTitulo->font.setPointSizeF(10);
        lblTitulo->rect.adjust(8, 0, -8, 0);
    }

    const QString operacao = OperacaoComposicao(Membro);
    qryFundoCGC.setConnection(ConexaoBase);
    // DISTINCT gives one row per fund and so one group of positions for each. Company and month
    // are the same in all rows but must stay selected, because the page header reads them from
    // this query.
    qryFundoCGC.setSql(QStringLiteral("SELECT DISTINCT bmvCGCFundo AS FunCGC, entCodigo, mrfMesAno FROM BensVinculados\n"
                                      "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                      "AND bmvOperacaoVinculada = :Operacao AND bmvCGCFundo <> ''\n"
                                      "ORDER BY bmvCGCFundo"));
    qryTotal.setConnection(ConexaoBase);
    qryTotal.setSql(d::SqlTotal(forma));
    // The true adds the condition on :CGCFundo, a parameter that gets its value in PreparaFundo,
    // fund by fund.
    sqlEntidade.setSql(SqlPosicoes(true));
    // These three values hold for the whole run, so they are set once here; PreparaFundo changes
    // only the fund's CNPJ.
    for (rpt::QueryDataSource *q : {&qryFundoCGC, &qryTotal, &sqlEntidade}) {
        DefineParametro(*q, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
        DefineParametro(*q, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::DateTime);
        DefineParametro(*q, QStringLiteral("Operacao"), operacao, vek::FieldType::String);
    }

    auto lookup = [this](const char *campo, TLookupPosicao &tabela, const char *chave) {
        const QString coluna = QLatin1String(chave);
        // The function outlives this block: it copies the column name and refers to the lookup
        // table, which is a member of the report and lives as long as the query calling it.
        sqlEntidade.addCalculatedField(QLatin1String(campo), [&tabela, coluna](const rpt::DataSource &ds) {
            return tabela.Texto(ds.value(coluna));
        });
    };
    // Loads just the description tables this shape prints. The calculated field names are the ones
    // the shared column definitions ask for, so renaming one here would leave its column without a
    // source.
    switch (forma) {
    case F::Futuros:
        qryTiposDerivativo.Abre(QStringLiteral("Select TpDID, TpDDescricao from Tipo_Derivativos"));
        qryTipoIndice.Abre(QStringLiteral("Select TID, TIDDESCRICAO from Tipo_Indice_Derivativos"));
        lookup("lkpTipoDerivativo", qryTiposDerivativo, "TpDID");
        lookup("lkpTipoIndice", qryTipoIndice, "Tid");
        break;
    case F::Opcoes:
        QryBolsa.Abre(QStringLiteral("Select TpBId, TpBDescricao from Tipo_Bolsa_negociacao"));
        lookup("lkpBolsa", QryBolsa, "TpBId");
        break;
    case F::Ativos:
        QryNegociacao.Abre(QStringLiteral("select tpnid, tpndescricao from TipoNegociacao order by tpnid"));
        qryTipoMarcacao.Abre(QStringLiteral("select tpmid, tpmdescricao from TipoMarcacao order by tpmid"));
        sqlEntidade.addCalculatedField(QStringLiteral("lkpTipoNegociacao"), [this](const rpt::DataSource &ds) {
            const QVariant tipo = ds.value(QStringLiteral("Tpnid"));
            // The code goes along with the looked-up name, so the text can depend on either of
            // them.
            return TextoNegociacao(tipo, QryNegociacao.Texto(tipo));
        });
        sqlEntidade.addCalculatedField(QStringLiteral("lkpTipoMarcacao"), [this](const rpt::DataSource &ds) {
            const QVariant tipo = ds.value(QStringLiteral("Tpmid"));
            return TextoMarcacao(tipo, qryTipoMarcacao.Texto(tipo));
        });
        // A type not valid in the month has no name: its code and " - " alone.
        sqlEntidade.addCalculatedField(QStringLiteral("CodigoNomeBem"), [](const rpt::DataSource &ds) {
            return vek::sql::toText(ds.value(QStringLiteral("bemCodigo"))) + QStringLiteral(" - ")
                   + vek::sql::toText(ds.value(QStringLiteral("bemNome")));
        });
        break;
    }

    qrBasico.dataSource = &qryFundoCGC;
    // Every run starts its totals at zero: the preview and each printing.
    qrBasico.beforePrint = [this](rpt::Report &) { Totais.Zera(); };

    const std::span<const TColunaLayout> colunas = d::Colunas(forma);
    // The height follows the tallest title, and the rule lies 3 units above the bottom. Three
    // lines end at 2 + 45 = 47, above the assets' rule at 49; two lines end at 32, above the rule
    // at 35.
    const double alturaTitulos = forma == F::Ativos ? 52 : 38;
    qrbTitulos = qrBasico.addBand(rpt::BandType::ColumnHeader, QStringLiteral("qrbTitulos"), alturaTitulos);
    qrbTitulos->addShape(QStringLiteral("shpTitulos"), QRectF(0, alturaTitulos - 3, qrbTitulos->width(), 2),
                         rpt::ShapeKind::HorizontalLine);

    // A fund's positions under its heading: the heading is their band's
    // header, so that it never ends a page and stands again over the
    // positions a page goes on with.
    qrbPosicao = qrBasico.addBand(rpt::BandType::SubDetail, QStringLiteral("qrbPosicao"), d::AlturaPosicao(forma));
    qrbPosicao->dataSource = &sqlEntidade;
    // The positions depend on the current fund, so their query is reopened before the band reads
    // its rows.
    qrbPosicao->beforeRows = [this](rpt::Band &) { PreparaFundo(); };
    qrbFundo = qrbPosicao->addHeader(QStringLiteral("qrbFundo"), 22);
    rpt::Item *fundo = qrbFundo->addExpression(QStringLiteral("lblFundo"), QRectF(0, 4, 400, 15), [this] {
        return QVariant(CabecalhoFundo(qryFundoCGC.value(QStringLiteral("FunCGC"))));
    });
    fundo->font = rpt::designFont(QStringLiteral("Arial"), 8, true);
    if (forma == F::Futuros) // once a fund: a heading repeated on a new page runs no hook
        qrbFundo->beforePrint = [this](rpt::Band &, bool &) { Totais.ZeraFundo(); };
    // Adding after the line prints ties the sums to the lines shown. The other shapes have no such
    // hook, since their fund sums come from qryTotal.
    if (forma == F::Futuros)
        qrbPosicao->afterPrint = [this](rpt::Band &) {
            Totais.SomaPosicao(sqlEntidade.value(QStringLiteral("bmvPosicao")),
                               sqlEntidade.value(QStringLiteral("bmvPrincipal")),
                               sqlEntidade.value(QStringLiteral("bmvQuantidade")),
                               sqlEntidade.value(QStringLiteral("bmvTaxaJuros")));
        };
    MontaColunasPosicao(qrbTitulos, qrbPosicao, &sqlEntidade, colunas, 15);
    MontaTotais(colunas);

    // The header's code and month are the fund row's (those of its positions).
    CamposCabecalho(qryFundoCGC);
    AbreEmpresaCabecalho(*this, qryEntidade, qryFundoCGC);
    // Opened last, when its parameters, header fields and bands are in place. The positions stay
    // closed until the first fund is known.
    qryFundoCGC.open();
}

// Adds the fund's footer and the closing summary, with the totals each shape has. It needs
// qrbPosicao to exist already, because the fund's total is a footer of that band.
void TRptComposicaoFundos::MontaTotais(std::span<const TColunaLayout> colunas)
{
    using F = TFormaComposicao;
    qrbTotalFundo = qrbPosicao->addFooter(QStringLiteral("qrbTotalFundo"), 24);
    qrbResumo = qrBasico.addBand(rpt::BandType::Summary, QStringLiteral("qrbResumo"), 26);
    for (rpt::Band *b : {qrbTotalFundo, qrbResumo})
        b->addShape(QStringLiteral("shp") + b->name(), QRectF(0, 1, b->width(), 1), rpt::ShapeKind::HorizontalLine);
    RotuloRelatorio(qrbTotalFundo, QStringLiteral("lblTotalFundo"), QRectF(0, 5, 150, 15),
                    QStringLiteral("Total do CNPJ:"));
    RotuloRelatorio(qrbResumo, QStringLiteral("lblTotalGeral"), QRectF(0, 5, 150, 15), QStringLiteral("Total Geral:"));

    // A total under its column, right-aligned.
    auto total = [colunas](rpt::Band *banda, const char *prefixo, const char *coluna, std::function<QString()> texto) {
        // The search is by the column's name, and its result is used without a test: a name passed
        // to this helper must be in the shape's layout. Position and width come from the layout,
        // so a total follows its column when that is moved.
        const TColunaLayout *c = ColunaLayout(colunas, coluna);
        // The text function is stored and runs when the band prints, so it shows the sums at that
        // moment and not those at construction.
        rpt::Item *it = banda->addExpression(QLatin1String(prefixo) + QLatin1String(coluna),
                                             QRectF(c->x, 5, c->largura, 15),
                                             [texto = std::move(texto)] { return QVariant(texto()); });
        it->font = rpt::designFont(QStringLiteral("Arial"), 8, true);
        it->alignment = Qt::AlignRight | Qt::AlignTop;
    };
    auto formato = [](const char *mascara, const vek::text::Decimal &v) {
        return vek::text::formatDecimal(QLatin1String(mascara), v);
    };
    switch (Membro.forma) {
    case F::Futuros:
        total(qrbTotalFundo, "qrxFundo", "Principal", [this, formato] { return formato("#,##0.00", Totais.PrincipalFundo); });
        total(qrbTotalFundo, "qrxFundo", "Quantidade", [this] { return QString::number(Totais.QuantidadeFundo); });
        total(qrbTotalFundo, "qrxFundo", "Taxa", [this, formato] { return formato(",#0.00000", Totais.TaxaFundo); });
        total(qrbTotalFundo, "qrxFundo", "Indice", [] { return QStringLiteral("-"); });
        // Closes the fund only after its line has printed, so a total that has been printed is the
        // one carried into the grand sums.
        qrbTotalFundo->afterPrint = [this](rpt::Band &) { Totais.FechaFundo(); };
        total(qrbResumo, "qrxGeral", "Principal",
              [this, formato] { return formato("#,##0.00", Totais.PrincipalGeral); });
        total(qrbResumo, "qrxGeral", "Quantidade", [this] { return QString::number(Totais.QuantidadeGeral); });
        total(qrbResumo, "qrxGeral", "Taxa", [this, formato] { return formato(",#0.00000", Totais.TaxaGeral); });
        total(qrbResumo, "qrxGeral", "Indice", [] { return QStringLiteral("-"); });
        break;
    case F::Opcoes:
        // The fund's sum is the database's, printed with every digit; the hook below passes the
        // same field on to the grand total.
        total(qrbTotalFundo, "qrxFundo", "Quantidade", [this] {
            return TextoCelula(TFormatoCelula::Geral, qryTotal.value(QStringLiteral("Quantidade")));
        });
        qrbTotalFundo->afterPrint = [this](rpt::Band &) {
            Totais.SomaOpcoesFundo(qryTotal.value(QStringLiteral("Quantidade")));
        };
        total(qrbResumo, "qrxGeral", "Quantidade", [this] { return vek::text::decimalToStr(Totais.QuantidadeOpcoes); });
        break;
    case F::Ativos:
        // The two sums print with five and two decimals, the same precision at which
        // SomaAtivosFundo adds them.
        total(qrbTotalFundo, "qrxFundo", "Taxa", [this] {
            return TextoCelula(TFormatoCelula::Taxa, qryTotal.value(QStringLiteral("Taxa")));
        });
        total(qrbTotalFundo, "qrxFundo", "Valor", [this] {
            return TextoCelula(TFormatoCelula::Valor, qryTotal.value(QStringLiteral("Valor")));
        });
        qrbTotalFundo->afterPrint = [this](rpt::Band &) {
            Totais.SomaAtivosFundo(qryTotal.value(QStringLiteral("Taxa")), qryTotal.value(QStringLiteral("Valor")));
        };
        // The masks are the ones TextoCelula uses for the fund lines, so the grand totals look the
        // same as the figures above them.
        total(qrbResumo, "qrxGeral", "Taxa", [this, formato] { return formato(",#0.00000", Totais.TaxaAtivos.Valor()); });
        total(qrbResumo, "qrxGeral", "Valor", [this, formato] { return formato("#,##0.00", Totais.ValorAtivos.Valor()); });
        break;
    }
}

// Runs before each fund's rows, reading the CNPJ from the current row of qryFundoCGC. Each
// parameter is set before its query opens, and both queries must get the same fund, or the total
// would belong to other positions than those listed.
void TRptComposicaoFundos::PreparaFundo()
{
    const QVariant fundo = qryFundoCGC.value(QStringLiteral("FunCGC"));
    DefineParametro(sqlEntidade, QStringLiteral("CGCFundo"), fundo, vek::FieldType::String);
    sqlEntidade.open();
    DefineParametro(qryTotal, QStringLiteral("FunCGC"), fundo, vek::FieldType::String);
    qryTotal.open();
}

// The member is looked up before anything is built, so an unknown id throws at once. The message
// is made from the member the report holds, and so names the same quadro.
void ImprimeComposicaoFundos(int quaID, bool Preview)
{
    const auto rel = MontaComAmpulheta<TRptComposicaoFundos>(MembroComposicao(quaID));
    ImprimeSeHouverDados(*rel, Preview, MensagemComposicao(rel->Membro));
}

