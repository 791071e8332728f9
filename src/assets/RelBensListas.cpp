/*
 * Builds eleven asset listings for the current company and month out of two tables: Listas says
 * what each listing selects and how it is titled, LayoutDe gives the cells it prints. SqlListaBens
 * turns a row of Listas into the query. The TRptBensLista constructor sets that query, adds
 * calculated text fields, creates Partes, lets MontaColunas draw the bands and finally calls
 * AbreConsulta. PreparaParte switches to another part and opens the query again. ImprimeBensLista
 * starts it all for one listing.
 */
#include "assets/RelBensListas.h"

#include "assets/DetalheBens.h"
#include "frame/FormatoCPFCNPJ.h"
#include "frame/Global.h"
#include "frame/RelatLista.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"

#include <array>
#include <vector>

namespace rpt = vek::report;

namespace relbenslistas_detail {

using L = TLayoutBens;

// The eleven listings, in the order of TRelBens.
const TListaBens Listas[] = {
    {.quaID = 31, .quadro = "17", .layout = L::Titulos, .posicao = "S",
     .excetoPosicao = false, .indicadores = "T", .titulo = "Quadro 17 - Bens Vinculados - Títulos Públicos",
     .tituloNovos = "Quadro 17 - Bens Vinculados - Títulos Públicos - Planos Novos",
     .tituloBloqueados = "Quadro 17 - Bens Vinculados - Títulos Públicos - Planos Bloqueados", .avisaVazio = false,
     .total = false, .semVar = false},
    {.quaID = 32, .quadro = "18", .layout = L::Acoes, .posicao = "S",
     .excetoPosicao = false, .indicadores = "A", .titulo = "Quadro 18 - Bens Vinculados - Ações",
     .tituloNovos = "Quadro 18 - Bens Vinculados - Ações - Planos Novos",
     .tituloBloqueados = "Quadro 18 - Bens Vinculados - Ações - Planos Bloqueados", .avisaVazio = false, .total = false,
     .semVar = false},
    {.quaID = 60, .quadro = "19", .layout = L::Imoveis, .posicao = "L",
     .excetoPosicao = true, .indicadores = "I", .titulo = "Quadro 19 - Bens Vinculados - Imóveis",
     .tituloNovos = "Quadro 19 - Bens Vinculados - Imóveis - Planos Novos",
     .tituloBloqueados = "Quadro 19 - Bens Vinculados - Imóveis - Planos Bloqueados", .avisaVazio = true,
     .total = false, .semVar = false},
    {.quaID = 61, .quadro = "20", .layout = L::Outras, .posicao = "S",
     .excetoPosicao = false, .indicadores = "OM", .titulo = "Quadro 20  - Bens Vinculados - Outras Aplicações",
     .tituloNovos = "Quadro 20  - Bens Vinculados - Outras Aplicações - Planos Novos",
     .tituloBloqueados = "Quadro 20  - Bens Vinculados - Outras Aplicações - Planos Bloqueados", .avisaVazio = false,
     .total = false, .semVar = false},
    {.quaID = 243, .quadro = "17A", .layout = L::Titulos, .posicao = "L",
     .excetoPosicao = false, .indicadores = "T", .titulo = "Quadro 17A - Bens Livres - Títulos Públicos",
     .tituloNovos = "Quadro 17A - Bens Livres - Títulos Públicos",
     .tituloBloqueados = "Quadro 17A - Bens Livres - Títulos Públicos", .avisaVazio = false, .total = false,
     .semVar = false},
    {.quaID = 244, .quadro = "18A", .layout = L::Acoes, .posicao = "L",
     .excetoPosicao = false, .indicadores = "A", .titulo = "Quadro 18A - Bens Livres - Ações",
     .tituloNovos = "Quadro 18A - Bens Livres - Ações", .tituloBloqueados = "Quadro 18A - Bens Livres - Ações",
     .avisaVazio = false, .total = false, .semVar = false},
    {.quaID = 245, .quadro = "19A", .layout = L::Imoveis, .posicao = "L",
     .excetoPosicao = false, .indicadores = "I", .titulo = "Quadro 19A - Bens Livres - Imóveis",
     .tituloNovos = "Quadro 19A - Bens Livres - Imóveis", .tituloBloqueados = "Quadro 19A - Bens Livres - Imóveis",
     .avisaVazio = true, .total = false, .semVar = false},
    {.quaID = 246, .quadro = "20A", .layout = L::Outras, .posicao = "L",
     .excetoPosicao = false, .indicadores = "OM", .titulo = "Quadro 20A  - Bens Livres - Outras Aplicações",
     .tituloNovos = "Quadro 20A  - Bens Livres - Outras Aplicações",
     .tituloBloqueados = "Quadro 20A  - Bens Livres - Outras Aplicações", .avisaVazio = false, .total = false,
     .semVar = false},
    {.quaID = 275, .quadro = "17T", .layout = L::Titulos, .posicao = "T",
     .excetoPosicao = false, .indicadores = "T", .titulo = "Quadro 17T - Ativos Totais - Títulos Públicos",
     .tituloNovos = "Quadro 17T - Ativos Totais - Títulos Públicos",
     .tituloBloqueados = "Quadro 17T - Ativos Totais - Títulos Públicos", .avisaVazio = false, .total = true,
     .semVar = false},
    {.quaID = 276, .quadro = "18T", .layout = L::Acoes, .posicao = "T",
     .excetoPosicao = false, .indicadores = "A", .titulo = "Quadro 18T - Ativos Totais - Ações",
     .tituloNovos = "Quadro 18T - Ativos Totais - Ações", .tituloBloqueados = "Quadro 18T - Ativos Totais - Ações",
     .avisaVazio = false, .total = true, .semVar = true},
    {.quaID = 277, .quadro = "20T", .layout = L::Outras, .posicao = "T",
     .excetoPosicao = false, .indicadores = "OM", .titulo = "Quadro 20T  - Ativos Totais - Outras Aplicações",
     .tituloNovos = "Quadro 20T  - Ativos Totais - Outras Aplicações",
     .tituloBloqueados = "Quadro 20T  - Ativos Totais - Outras Aplicações", .avisaVazio = false, .total = true,
     .semVar = false},
};
// Only the number of rows is checked. The order has to be kept by hand, because ListaBens uses the
// enum value as the index.
static_assert(std::size(Listas) == size_t(TRelBens::Quantidade),
              "a listing for every TRelBens, in its order");

using Opcao = TOpcaoCelulaBens;
using CelulaLista = TCelulaBens;
using LayoutLista = TColunasBens;

constexpr Qt::Alignment D = Qt::AlignRight;
constexpr Qt::Alignment C = Qt::AlignHCenter;

// The masks go into the second place of a value cell; a cell with nullptr there is printed without
// a mask.
const char *const Data = "dd/mm/yyyy";
// Used for the valuations of all four layouts and again for their totals, so that the sums look
// like the amounts above them.
const char *const Avaliacao = "#,##0.00";
// Five decimals, for the unit prices of bonds and shares and for the bonds' rate. The other
// investments print a ready-made text instead, because their decimals change from line to line.
const char *const Unitario = "###,##0.00000";

// A cell gives name, text, left edge, width and line within the block, then alignment and the
// option that Mostra tests. The text is the caption in a header cell and the mask in a value cell.
// All four layouts are built on the first call and live to the end of the run, so the returned
// reference may be kept.
const LayoutLista &LayoutDe(TLayoutBens l)
{
    static const LayoutLista titulos{
        {{"lblCodigoNome", "Código  /  Nome do Bem", 0, 225, 0},
         {"lblSelic", "Código Selic / Cetip", 0, 225, 1},
         {"lblG", "G", 228, 12, 0, C, Opcao::Grupo},
         {"lblQuantidade", nullptr, 243, 118, 0, D}, // the caption is the listing's
         {"lblEmissao", "Data de Emissão", 366, 90, 0},
         {"lblVencimento", "Vencimento", 366, 90, 1},
         {"lblCompra", "Compra", 366, 90, 2},
         {"lblPrePos", "Pré / Pós", 460, 50, 0},
         {"lblNegociacao", "Tipo de Negociação", 514, 140, 0},
         {"lblMarcacao", "Tipo de Marcação", 658, 110, 0},
         {"lblTaxa", "Taxa de Juros/Indexador", 772, 132, 0, D},
         {"lblUnitario", "Valor Unitário", 772, 132, 1, D},
         {"lblPrecoCompra", "Preço de Compra", 910, 137, 0, D},
         {"lblAvaliacao", "Valor de Avaliação Total", 910, 137, 1, D}},
        {{"bemCodigo", nullptr, 0, 40, 0},
         {"bemNome", nullptr, 42, 183, 0},
         {"bmvCodSelicCetip", nullptr, 0, 225, 1},
         {"grpCodigo", nullptr, 228, 12, 0, C, Opcao::Grupo},
         {"bmvQuantidade", nullptr, 243, 118, 0, D},
         {"bmvDataEmissao", Data, 366, 90, 0},
         {"bmvDataVencimento", Data, 366, 90, 1},
         {"bmvDataAquisicao", Data, 366, 90, 2},
         {"bmvTipoFixado", nullptr, 460, 50, 0},
         {"NegociacaoCalc", nullptr, 514, 140, 0},
         {"MarcacaoCalc", nullptr, 658, 110, 0},
         {"bmvTaxaJuros", Unitario, 772, 132, 0, D},
         {"bmvValorUnitario", Unitario, 772, 132, 1, D},
         {"bmvValorCompra", "###,##0.000000", 910, 137, 0, D},
         {"bmvValorAvaliacao", Avaliacao, 910, 137, 1, D}},
        910, 137, 3};
    // The only layout with two lines. The Total caption has no value cell under it; the totals
    // share its left edge, 930, and its width, 117. The right edge, 930 + 117 = 1047, is the same
    // as in the other layouts.
    static const LayoutLista acoes{
        {{"lblCodigoNome", "Código  /  Nome do Bem", 0, 290, 0},
         {"lblEmitente", "CNPJ  /  Nome do Emitente", 0, 290, 1},
         {"lblG", "G", 294, 12, 0, C, Opcao::Grupo},
         {"lblNomeAcao", "Nome da Ação", 310, 160, 0},
         {"lblCodigoAcao", "Código da Ação", 310, 88, 1},
         {"lblTipo", "Tipo", 400, 70, 1},
         {"lblNegociacao", "Tipo de Negociação", 474, 170, 0},
         {"lblUnitario", "Valor Unitário", 648, 100, 0, D},
         {"lblQuantidade", "Ações/Quotas", 752, 90, 0, D},
         {"lblVar", "V.A.R.", 846, 80, 0, D, Opcao::Var},
         {"lblAvaliacao", "Valor de Avaliação", 930, 117, 0, D},
         {"lblTotal", "Total", 930, 117, 1, D}},
        {{"bemCodigo", nullptr, 0, 40, 0},
         {"bemNome", nullptr, 42, 248, 0},
         {"CGCEmitenteCalc", nullptr, 0, 100, 1},
         {"bmvNomeEmitente", nullptr, 102, 188, 1},
         {"grpCodigo", nullptr, 294, 12, 0, C, Opcao::Grupo},
         {"acNomeFantasia", nullptr, 310, 160, 0},
         {"acCodigo", nullptr, 310, 88, 1},
         {"acEspPapel", nullptr, 400, 70, 1},
         {"NegociacaoCalc", nullptr, 474, 170, 0},
         {"bmvValorUnitario", Unitario, 648, 100, 0, D},
         {"bmvQuantidade", nullptr, 752, 90, 0, D},
         {"VarCalc", nullptr, 846, 80, 0, D, Opcao::Var},
         {"bmvValorAvaliacao", Avaliacao, 930, 117, 0, D}},
        930, 117, 2};
    // No group column, although the lines are grouped by their group code.
    static const LayoutLista imoveis{
        {{"lblCodigoNome", "Código  /  Nome do Bem", 0, 460, 0},
         {"lblEndereco", "Endereço (Rua, Bairro, Cidade, UF, CEP)", 0, 460, 1},
         {"lblMetragem", "Metragem", 470, 280, 0},
         {"lblCartorio", "Cartório", 470, 280, 1},
         {"lblRegistro", "Registro do Imóvel", 470, 280, 2},
         {"lblAquisicao", "Data de Aquisição", 760, 110, 0},
         {"lblReavaliacao", "Reavaliação", 760, 110, 1},
         {"lblAvaliacao", "Valor do Imóvel", 880, 167, 0, D}},
        {{"bemCodigo", nullptr, 0, 40, 0},
         {"bemNome", nullptr, 42, 418, 0},
         {"Endereco", nullptr, 0, 460, 1},
         {"imoValorM2", "#,##0", 470, 280, 0},
         {"imoCartorio", nullptr, 470, 280, 1},
         {"imoRGI", nullptr, 470, 280, 2},
         {"imoDataAquisicao", Data, 760, 110, 0},
         {"bmvDataAvaliacao", Data, 760, 110, 1},
         {"bmvValorAvaliacao", Avaliacao, 880, 167, 0, D}},
        880, 167, 3};
    // The quantity (nine decimals for a fund's quotas) and the V.A.R. (six
    // and "%") hold the widest their fields hold: the group code stands
    // right after the name.
    static const LayoutLista outras{
        {{"lblCodigoNome", "Código  /  Nome do Bem", 0, 250, 0},
         {"lblEmitente", "CNPJ/ Nome do Emitente  ", 0, 250, 1},
         {"lblFundo", "CNPJ do fundo  ", 0, 250, 2},
         {"lblSelic", "Código Selic / Cetip", 254, 106, 2},
         {"lblG", "G", 254, 12, 0, C, Opcao::Grupo},
         {"lblQuantidade", "Ações/ Quotas", 270, 150, 0, D},
         {"lblEmissao", "Data de Emissão", 424, 90, 0},
         {"lblVencimento", "Vencimento", 424, 90, 1},
         {"lblCompra", "Compra", 424, 90, 2},
         {"lblNegociacao", "Tipo de Negociação", 518, 106, 0},
         {"lblPrePos", "Pré / Pós", 628, 48, 0},
         {"lblTaxa", "Taxa de Juros/Indexador", 680, 130, 0, D},
         {"lblUnitario", "Valor Unitário", 680, 130, 1, D},
         {"lblVar", "V.A.R.", 814, 132, 0, D, Opcao::Var},
         {"lblAvaliacao", "Valor de Avaliação", 949, 98, 0, D},
         {"lblTotal", "Total", 949, 98, 1, D}},
        {{"bemCodigo", nullptr, 0, 40, 0},
         {"bemNome", nullptr, 42, 208, 0},
         {"CGCEmitenteCalc", nullptr, 0, 100, 1},
         {"bmvNomeEmitente", nullptr, 102, 318, 1}, // up to the dates: nothing else on its line before them
         {"CGCFundoCalc", nullptr, 0, 100, 2},
         {"bmvCodSelicCetip", nullptr, 254, 106, 2},
         {"grpCodigo", nullptr, 254, 12, 0, C, Opcao::Grupo},
         {"QuantidadeCalc", nullptr, 270, 150, 0, D},
         {"bmvDataEmissao", Data, 424, 90, 0},
         {"bmvDataVencimento", Data, 424, 90, 1},
         {"bmvDataAquisicao", Data, 424, 90, 2},
         {"NegociacaoCalc", nullptr, 518, 106, 0},
         {"bmvTipoFixado", nullptr, 628, 48, 0},
         {"bmvTaxaJuros", "###,##0.00", 680, 130, 0, D},
         {"UnitarioCalc", nullptr, 680, 130, 1, D},
         {"VarCalc", nullptr, 814, 132, 0, D, Opcao::Var},
         {"bmvValorAvaliacao", Avaliacao, 949, 98, 0, D}},
        949, 98, 3};
    // Outras leaves the switch and is returned after it, so there is a return value on each path.
    switch (l) {
    case L::Titulos: return titulos;
    case L::Acoes: return acoes;
    case L::Imoveis: return imoveis;
    case L::Outras: break;
    }
    return outras;
}

// Asked for header and value cells alike, so a column goes together with its caption. The group
// column is dropped where total is set and the V.A.R. where semVar is set: 18T loses both, 20T
// only the group.
bool Mostra(const TListaBens &lista, Opcao opcao)
{
    return opcao == Opcao::Sempre || (opcao == Opcao::Grupo && !lista.total) || (opcao == Opcao::Var && !lista.semVar);
}

// The letters of the family's table as SQL literals (never a user's text).
QString Letras(const char *letras)
{
    // "OM" becomes 'O', 'M', ready to stand inside IN (...). At least one letter is needed, since
    // an empty text would leave the brackets empty and the query invalid.
    QStringList r;
    for (const char *c = letras; *c; ++c)
        r << QStringLiteral("'%1'").arg(QLatin1Char(*c));
    return r.join(QStringLiteral(", "));
}

QString Texto(const rpt::DataSource &ds, const char *campo)
{
    return vek::sql::toText(ds.value(QLatin1String(campo)));
}

} // namespace relbenslistas_detail

const TColunasBens &ColunasBens(TLayoutBens layout)
{
    return relbenslistas_detail::LayoutDe(layout);
}

// The value is used as an index without a test. Quantidade is the number of listings, one past the
// last row, and must not be passed.
const TListaBens &ListaBens(TRelBens rel)
{
    return relbenslistas_detail::Listas[size_t(rel)];
}

// Made from the general title, not from that of a part, so quadro 19 gives one message whichever
// plans are missing.
QString MensagemVaziaBens(const TListaBens &lista)
{
    return QStringLiteral("Não foram preenchidas informações para o ") + QString::fromUtf8(lista.titulo)
           + QLatin1Char('.');
}

// Company and month stay parameters; what is put into the text comes from the constants of Listas.
// Quadro 20 asks for bmvOperacaoVinculada = 'S' with the indicators 'O' and 'M', while quadro 19
// asks for <> 'L' with 'I'.
QString SqlListaBens(const TListaBens &lista)
{
    using relbenslistas_detail::Letras;
    const bool imoveis = lista.layout == TLayoutBens::Imoveis;
    QString sql = QStringLiteral(
        "SELECT BV.entCodigo, BV.mrfMesAno, BV.grpCodigo, BV.bemCodigo, BV.bmvSituPlano, BV.bmvValorAvaliacao,\n"
        "  BV.bmvValorUnitario, BV.bmvQuantidade, BV.bmvCGCEmitente, BV.bmvNomeEmitente, BV.bmvCGCFundo, BV.acCodigo,\n"
        "  BV.bmvDataEmissao, BV.bmvDataVencimento, BV.bmvDataAquisicao, BV.bmvTipoFixado, BV.bmvCodSelicCetip,\n"
        "  BV.bmvTaxaJuros, BV.bmvValorCompra, BV.bmvVAR, BV.Tpnid, BV.Tpmid, BV.imoCodigo, BV.bmvValorCobertura,\n"
        "  BV.bmvDataAvaliacao, BV.bmvID, E.entNome, TB.bemNome, TB.bemFundo, A.acNomeFantasia, A.acEspPapel,\n"
        "  TN.TpnDescricao, TM.TpmDescricao");
    // The added columns begin with a comma because the list before them ends without one. They use
    // the alias I, which exists only through the join added below under the same condition.
    if (imoveis)
        sql += QStringLiteral(",\n  I.imoRGI, I.imoCartorio, I.imoDataAquisicao, I.imoValorM2, I.imoEndereco, I.imoBairro,\n"
                              "  I.imoCidade, I.ufSigla, I.imoCEP");
    // The left joins keep a line that has no share, trading type or marking type. The inner joins
    // drop one whose asset type is unknown or whose company has no row in the same month.
    sql += QStringLiteral("\nFROM BensVinculados BV\n"
                          "INNER JOIN TiposBens TB ON TB.bemCodigo = BV.bemCodigo\n"
                          "INNER JOIN Entidades E ON E.entCodigo = BV.entCodigo AND E.mrfMesAno = BV.mrfMesAno\n"
                          "LEFT JOIN Acoes A ON A.acCodigo = BV.acCodigo\n"
                          "LEFT JOIN TipoNegociacao TN ON TN.TpnID = BV.Tpnid\n"
                          "LEFT JOIN TipoMarcacao TM ON TM.TpmID = BV.Tpmid\n");
    // A real-estate line whose property is not in the register is not listed.
    if (imoveis)
        sql += QStringLiteral("INNER JOIN Imoveis I ON I.imoCodigo = BV.imoCodigo AND I.entCodigo = BV.entCodigo\n");
    // With <> a row whose position is null is left out as well, because an SQL comparison with
    // null is not true.
    sql += QStringLiteral("WHERE BV.entCodigo = :CodEnt AND BV.mrfMesAno = :MesAno AND BV.bmvOperacaoVinculada %1 '%2'\n"
                          "  AND TB.bemIndicador IN (%3)\n")
               .arg(lista.excetoPosicao ? QStringLiteral("<>") : QStringLiteral("="), QLatin1String(lista.posicao),
                    Letras(lista.indicadores));
    // The order inside a group: shares by the issuer's CNPJ, real estate by the asset's name,
    // bonds and other investments by the issuer's name.
    const char *ordem = lista.layout == TLayoutBens::Acoes     ? "BV.bmvCGCEmitente"
                        : lista.layout == TLayoutBens::Imoveis ? "TB.bemNome"
                                                               : "BV.bmvNomeEmitente";
    // Situation and group come first because the parts and the group header need their rows side
    // by side. bmvID settles ties between lines that are equal in the other columns.
    sql += QStringLiteral("ORDER BY %1, BV.grpCodigo, %2, BV.bmvID").arg(OrdemSituacao(QStringLiteral("BV.bmvSituPlano")),
                                                                        QLatin1String(ordem));
    return sql;
}

// Null gives an empty cell, not a zero percentage. The value is already a percentage: the sign is
// appended and nothing is multiplied, so a stored 1.5 prints as one and a half percent, with six
// decimals for the other investments.
QString TextoVar(const QVariant &var, bool outras)
{
    if (vek::sql::isNull(var))
        return {};
    const QString valor = outras ? vek::text::formatFloat(QStringLiteral("#,##0.000000"), vek::sql::toDouble(var))
                                 : rpt::displayValue(var, vek::FieldType::Float);
    return valor + QLatin1Char('%');
}

// Follows the precision used when the line is entered: nine decimals for a fund quota, six for the
// rest. A stored 2.5 therefore prints with eight zeros after the 5 for a quota and with five
// otherwise.
QString TextoDecimaisOutras(const QVariant &valor, bool fundo)
{
    // Tested before the conversion, so that an absent number leaves the cell empty and does not
    // print as a row of zeros.
    if (vek::sql::isNull(valor) || vek::sql::toText(valor).trimmed().isEmpty())
        return {};
    return vek::text::formatFloat(fundo ? QStringLiteral(",#0.000000000") : QStringLiteral(",#0.000000"),
                                  vek::sql::toDouble(valor));
}

// Blank parts are left out together with their comma: a street, an empty district and a city give
// "street, city". The parts keep the order in which they are passed.
QString TextoEndereco(const QStringList &partes)
{
    QStringList r;
    for (const QString &p : partes)
        if (!p.trimmed().isEmpty())
            r << p.trimmed();
    return r.join(QStringLiteral(", "));
}

namespace rbl = relbenslistas_detail;

// The order of the steps matters: the calculated fields and Partes must be there before
// MontaColunas, which places cells by field name and asks Partes for the header band, and the
// query opens last.
TRptBensLista::TRptBensLista(const TListaBens &lista) : Lista(lista)
{
    DefinePaisagem();
    lblTitulo->caption = QString::fromUtf8(lista.titulo);
    qrBasico.title = QString::fromUtf8(lista.titulo);
    sqlEntidade.setSql(SqlListaBens(lista));

    // Registers a field that is worked out from the columns of a row. Its name must match the one
    // used in a value cell of the layout, such as VarCalc.
    auto calculo = [this](const char *nome, rpt::RowsDataSource::Calculation c) {
        sqlEntidade.addCalculatedField(QLatin1String(nome), std::move(c));
    };
    // The description comes from a left join and can be null, so the code is passed along with it.
    calculo("NegociacaoCalc", [](const rpt::DataSource &ds) -> QVariant {
        return TextoNegociacao(ds.value(QStringLiteral("Tpnid")), ds.value(QStringLiteral("TpnDescricao")));
    });
    calculo("MarcacaoCalc", [](const rpt::DataSource &ds) -> QVariant {
        return TextoMarcacao(ds.value(QStringLiteral("Tpmid")), ds.value(QStringLiteral("TpmDescricao")));
    });
    // Copied into the calculation below, which is kept after the constructor has returned; a
    // reference to this local would no longer be valid then.
    const bool outras = lista.layout == TLayoutBens::Outras;
    calculo("VarCalc", [outras](const rpt::DataSource &ds) -> QVariant {
        return TextoVar(ds.value(QStringLiteral("bmvVAR")), outras);
    });
    // The fund flag is read for each row, so one listing can mix quotas with nine decimals and
    // other lines with six. A fixed mask on the cell could not do that.
    calculo("QuantidadeCalc", [](const rpt::DataSource &ds) -> QVariant {
        return TextoDecimaisOutras(ds.value(QStringLiteral("bmvQuantidade")),
                                   vek::sql::toBool(ds.value(QStringLiteral("bemFundo"))));
    });
    calculo("UnitarioCalc", [](const rpt::DataSource &ds) -> QVariant {
        return TextoDecimaisOutras(ds.value(QStringLiteral("bmvValorUnitario")),
                                   vek::sql::toBool(ds.value(QStringLiteral("bemFundo"))));
    });
    calculo("CGCEmitenteCalc", [](const rpt::DataSource &ds) -> QVariant {
        return FormataCPFCNPJ(rbl::Texto(ds, "bmvCGCEmitente"), TFormatoCPFCNPJ::CNPJ);
    });
    calculo("CGCFundoCalc", [](const rpt::DataSource &ds) -> QVariant {
        return FormataCPFCNPJ(rbl::Texto(ds, "bmvCGCFundo"), TFormatoCPFCNPJ::CNPJ);
    });
    // The address columns are selected only for the real-estate layout, so the field is added only
    // there.
    if (lista.layout == TLayoutBens::Imoveis)
        calculo("Endereco", [](const rpt::DataSource &ds) -> QVariant {
            return TextoEndereco({rbl::Texto(ds, "imoEndereco"), rbl::Texto(ds, "imoBairro"),
                                  rbl::Texto(ds, "imoCidade"), rbl::Texto(ds, "ufSigla"), rbl::Texto(ds, "imoCEP")});
        });
    qrBasico.dataSource = &sqlEntidade;

    // The tied listings have a title of their own for new and for blocked plans. In the free and
    // total listings the three titles are equal, so the heading stays the same in both parts.
    Partes = std::make_unique<TPartesSituacao>(
        *this, QStringLiteral("bmvSituPlano"),
        TTitulosSituacao{QString::fromUtf8(lista.tituloNovos), QString::fromUtf8(lista.tituloBloqueados),
                         QString::fromUtf8(lista.titulo)},
        TNumeracaoPartes::PorParte);
    MontaColunas();
    AbreConsulta();
}

void TRptBensLista::MontaColunas()
{
    const rbl::LayoutLista &l = rbl::LayoutDe(Lista.layout);
    constexpr double Linha = 13;
    // The header has room for three lines whatever the layout: 3 * 13 + 8 = 47. It belongs to a
    // group on grpCodigo, which relies on the query's order by situation and group.
    qrbCabecalho = Partes->Grupo(QStringLiteral("grpCodigo"), 3 * Linha + 8);
    for (const rbl::CelulaLista &c : l.cabecalhos) {
        if (!rbl::Mostra(Lista, c.opcao))
            continue;
        QString texto = c.texto ? QString::fromUtf8(c.texto) : QString();
        // Only the bonds' quantity has no caption in its layout. Quadro 17, with position "S",
        // gets the long wording, 17A and 17T the short one. The texts are wrapped for the
        // comparison because two plain char pointers would be compared by address.
        if (!c.texto) // the bonds' quantity
            texto = QLatin1String(Lista.posicao) == QLatin1String("S") ? QStringLiteral("Quantidade de Títulos")
                                                                       : QStringLiteral("Qtde. de Títulos");
        rpt::Item *it = RotuloRelatorio(qrbCabecalho, QLatin1String(c.nome),
                                        QRectF(c.x, 2 + c.linha * Linha, c.largura, 14), texto);
        it->alignment = c.alinhamento | Qt::AlignTop;
    }
    // The line is drawn at 3 * 13 + 4 = 43, just below the third caption line, which starts at 28
    // and is 14 high.
    qrbCabecalho->addShape(QStringLiteral("shpCabecalho"), QRectF(0, 3 * Linha + 4, qrbCabecalho->width(), 2),
                           rpt::ShapeKind::HorizontalLine);

    // Unlike the header, this band follows the layout: 2 * 13 + 5 = 31 for shares and 3 * 13 + 5 =
    // 44 for the others.
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), l.linhas * Linha + 5);
    for (const rbl::CelulaLista &c : l.valores) {
        // The same test as for the captions; with different ones a value could stand without its
        // heading.
        if (!rbl::Mostra(Lista, c.opcao))
            continue;
        const QString campo = QLatin1String(c.nome);
        // The longer type descriptions go on over the block's next lines.
        const bool quebra = campo == QLatin1String("NegociacaoCalc") || campo == QLatin1String("MarcacaoCalc");
        const double altura = quebra ? (l.linhas - c.linha) * Linha : 14;
        rpt::Item *it = DadoRelatorio(qrbDetalhe, QStringLiteral("db") + campo,
                                      QRectF(c.x, 2 + c.linha * Linha, c.largura, altura), &sqlEntidade, campo,
                                      c.texto ? QString::fromUtf8(c.texto) : QString());
        it->alignment = c.alinhamento | Qt::AlignTop;
        it->wordWrap = quebra;
    }
    // Placed by the layout's own edge and width, so the sums stand in the valuation column.
    // Changing that column's cell means changing the layout's closing numbers too.
    Partes->Totais(QStringLiteral("bmvValorAvaliacao"), QRectF(l.xValor, 0, l.larguraValor, 15),
                   QString::fromLatin1(rbl::Avaliacao));
}

// Used for the first opening and for each later part. The parameters are set before the query
// opens, and Partes is called after it, when there are rows to look at.
void TRptBensLista::AbreConsulta()
{
    DefineParametro(sqlEntidade, QStringLiteral("CodEnt"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(sqlEntidade, QStringLiteral("MesAno"), MesAnoAtual, vek::FieldType::DateTime);
    sqlEntidade.open();
    Partes->AoAbrir();
}

// The part is set first, so that it is in place when AbreConsulta calls Partes. Mind the sense of
// the result: true means that the part has no rows.
bool TRptBensLista::PreparaParte(const QString &Parte)
{
    Partes->SituacaoAtual = Parte;
    AbreConsulta();
    return sqlEntidade.isEmpty();
}

// Only the two real-estate listings, 19 and 19A, have avisaVazio set and pass a message for an
// empty result; the others pass an empty text. The report has already run its query when it is
// tested for data.
void ImprimeBensLista(TRelBens rel, bool Preview)
{
    const TListaBens &lista = ListaBens(rel);
    ImprimeSeHouverDados(*MontaComAmpulheta<TRptBensLista>(lista), Preview,
                         lista.avisaVazio ? MensagemVaziaBens(lista) : QString());
}

