/*
 * Builds and prints the fund asset reports, which share one report class and differ by their row
 * of Membros and by the month. ImprimeRelAtivosFundos picks the row; the constructor turns it into
 * titles, a query and bands. The query's table and owner codes are gathered from the window
 * members, and the columns start from the asset listings' layout, altered by cell name in Colunas.
 * Calculated fields, bands and parameters are all set before the query is opened, and the grouping
 * relies on the query's order.
 */
#include "fundassets/RelAtivosFundos.h"

#include "assets/DetalheBens.h"
#include "frame/FormatoCPFCNPJ.h"
#include "frame/Global.h"
#include "frame/RelatLista.h"
#include "fundassets/RegrasAtivosFundos.h"
#include "platform/core/Exception.h"
#include "platform/sql/Values.h"

#include <algorithm>
#include <array>

namespace rpt = vek::report;

namespace relativosfundos_detail {

using L = TLayoutBens;
using R = TRelAtivosFundos;

// The six reports, in the order of TRelAtivosFundos.
const TMembroRelAtivosFundos Membros[] = {
    {.rel = R::Acoes, .layout = L::Acoes, .quadros = {55, 346}, .indicador = "A",
     .titulo = "Quadro 46 - Ativos  de Fundos - Ações", .nome = "Quadro 46 - Ativos de Fundos - Ações",
     .tituloA = "Quadro 46A - Ativos de Fundos - Ações", .rotuloFundo = "CNPJ FIE :", .rotuloTotal = "Total Geral :",
     .nomeK = "PRI-VIDA", .entidadeUltimoMes = false, .valorCompra = false},
    {.rel = R::Titulos, .layout = L::Titulos, .quadros = {56, 347},
     .indicador = "T", .titulo = "Quadro 47 - Ativos de Fundos - Títulos Públicos",
     .nome = "Quadro 47 - Ativos de Fundos - Títulos Públicos",
     .tituloA = "Quadro 47A - Ativos de Fundos - Títulos Públicos", .rotuloFundo = "CNPJ do FIE",
     .rotuloTotal = "Total Geral", .nomeK = "PRI-VI", .entidadeUltimoMes = false, .valorCompra = true},
    {.rel = R::Outras, .layout = L::Outras, .quadros = {57, 348}, .indicador = "O",
     .titulo = "Quadro 48 - Ativos de Fundos - Outras Aplicações",
     .nome = "Quadro 48 - Ativos de Fundos - Outras Aplicações",
     .tituloA = "Quadro 48A - Ativos de Fundos - Outras Aplicações", .rotuloFundo = "CNPJ do FIE",
     .rotuloTotal = "Total Geral", .nomeK = "PRI-VIDA", .entidadeUltimoMes = true, .valorCompra = false},
    {.rel = R::AcoesFIE, .layout = L::Acoes, .quadros = {350, 0}, .indicador = "A",
     .titulo = "Quadro 46B - Ativos  de Fundos - Ações", .nome = "Quadro 46B - Ativos de Fundos - Ações",
     .tituloA = nullptr, .rotuloFundo = "CNPJ FIE :", .rotuloTotal = "Total Geral :", .nomeK = "PRI-VIDA",
     .entidadeUltimoMes = false, .valorCompra = false},
    {.rel = R::TitulosFIE, .layout = L::Titulos, .quadros = {351, 0},
     .indicador = "T", .titulo = "Quadro 47B - Ativos de Fundos - Títulos Públicos",
     .nome = "Quadro 47B - Ativos de Fundos - Títulos Públicos", .tituloA = nullptr, .rotuloFundo = "CNPJ do FIE",
     .rotuloTotal = "Total Geral", .nomeK = "PRI-VI", .entidadeUltimoMes = false, .valorCompra = false},
    {.rel = R::OutrasFIE, .layout = L::Outras, .quadros = {352, 0},
     .indicador = "O", .titulo = "Quadro 48B - Ativos de Fundos - Outras Aplicações",
     .nome = "Quadro 48B - Ativos de Fundos - Outras Aplicações", .tituloA = nullptr, .rotuloFundo = "CNPJ do FIE",
     .rotuloTotal = "Total Geral", .nomeK = "PRI-VIDA", .entidadeUltimoMes = true, .valorCompra = false},
};
// The check covers the count alone. The order has to be kept by hand, because
// MembroRelAtivosFundos indexes the array with the enum value.
static_assert(std::size(Membros) == size_t(TRelAtivosFundos::Quantidade),
              "a report for every TRelAtivosFundos, in its order");

// The plan-type names by owner code ("K" is the member's own).
struct NomeTipo {
    char codigo;
    const char *nome;
};
// Code "0" has no entry, so the company's own funds get an empty plan-type name.
constexpr NomeTipo NomesTipos[] = {{'4', "PGBL"}, {'5', "PAGP"}, {'6', "PRGP"}, {'7', "VGBL"},     {'8', "VAGP"},
                                   {'9', "VRGP"}, {'Z', "VRSA"}, {'V', "PRSA"}, {'X', "PRI-PREV."}};

// A change to one of the listings' cells, by its name: what is given replaces.
struct Troca {
    // A null pointer or -1 leaves the listing's value as it is; 0 is a real position, which is why
    // the defaults are negative.
    const char *nome;
    const char *texto = nullptr; // heading: the caption; value: the mask
    double x = -1, largura = -1;
    int linha = -1;
    const char *novoNome = nullptr; // a value read from another field
};

constexpr Qt::Alignment D = Qt::AlignRight;

// Cells are removed first, then changed, then added. A change that names a removed or unknown cell
// therefore throws instead of getting lost, and no change can reach the cells in novas.
void Aplica(std::vector<TCelulaBens> &celulas, std::initializer_list<Troca> trocas,
            std::initializer_list<TCelulaBens> novas)
{
    // The group code and V.A.R. columns are the listings' own.
    std::erase_if(celulas, [](const TCelulaBens &c) { return c.opcao != TOpcaoCelulaBens::Sempre; });
    for (const Troca &t : trocas) {
        auto it = std::find_if(celulas.begin(), celulas.end(),
                               [&](const TCelulaBens &c) { return qstrcmp(c.nome, t.nome) == 0; });
        if (it == celulas.end())
            throw vek::Exception(QStringLiteral("Coluna %1 inexistente.").arg(QLatin1String(t.nome)));
        if (t.texto)
            it->texto = t.texto;
        if (t.x >= 0)
            it->x = t.x;
        if (t.largura >= 0)
            it->largura = t.largura;
        if (t.linha >= 0)
            it->linha = t.linha;
        // The name is also the field the cell reads, so this redirects the value: QuantidadeCalc
        // becomes bmvQuantidade, which the query returns, whereas this report calculates no
        // QuantidadeCalc.
        if (t.novoNome)
            it->nome = t.novoNome;
    }
    celulas.insert(celulas.end(), novas);
}

// The columns of a layout: the listing's, with the captions, places and
// fields that differ, and the plan type.
TColunasBens Colunas(TLayoutBens layout)
{
    TColunasBens c = ColunasBens(layout);
    switch (layout) {
    case L::Acoes:
        Aplica(c.cabecalhos,
               {{"lblCodigoNome", "Código / Nome do Bem"},
                {"lblEmitente", "CNPJ / Nome do Emitente ou administrador"},
                {"lblNomeAcao", "Nome Fantasia", -1, 88},
                {"lblCodigoAcao", "Cód. Ação", 400, 70, 0},
                {"lblTipo", "Papel"},
                {"lblQuantidade", "Quantidade"},
                {"lblAvaliacao", "Valor Avaliação"}},
               {{"lblQuantidade2", "de Ações /", 752, 90, 1, D}, {"lblQuantidade3", "Quotas", 752, 90, 2, D},
                {"lblTipoPlano", "Tipo do Plano", 310, 88, 1}});
        // These values repeat the x and width of their headings; a change to one set needs the
        // same change in the other.
        Aplica(c.valores, {{"acNomeFantasia", nullptr, -1, 88}, {"acCodigo", nullptr, 400, 70, 0}},
               {{"TipoPlanoCalc", nullptr, 310, 88, 1}});
        break;
    case L::Titulos:
        // The plan type ends at 904 (772 + 132), short of lblTotal at 910.
        Aplica(c.cabecalhos,
               {{"lblCodigoNome", "Código / Nome Bem"},
                {"lblQuantidade", "Qtde de"},
                {"lblPrePos", "Pré/"},
                {"lblMarcacao", "Tipo de "},
                {"lblTaxa", "Taxa de Juros"},
                {"lblUnitario", "Preço Unitário", -1, -1, 2},
                {"lblAvaliacao", "Valor de Avaliação"}},
               {{"lblQuantidade2", "Títulos", 243, 118, 1, D}, {"lblPrePos2", "Pós", 460, 50, 1},
                {"lblMarcacao2", "Marcação", 658, 110, 1}, {"lblTipoPlano", "Tipo do Plano", 772, 132, 1, D},
                {"lblTotal", "Total", 910, 137, 2, D}});
        Aplica(c.valores, {{"bmvValorUnitario", nullptr, -1, -1, 2}}, {{"TipoPlanoCalc", nullptr, 772, 132, 1, D}});
        break;
    // Comes back as the listing has it, optional cells included; no row of Membros uses this
    // layout.
    case L::Imoveis: // not a fund asset layout
        break;
    // From the quantity on, the columns run 364 to 454, 460 to 560, 566 to 654, 658 to 768, 774 to
    // 808 and 814 to 942. Widening one means moving those after it, in headings and values alike.
    case L::Outras:
        // After the quantity its unit value, over the currency (a heading
        // alone); the columns to their right close up on the group and
        // V.A.R. columns these reports have not. The dates stand clear of
        // the unit value, wide enough for "Data de Emissão" on one line.
        Aplica(c.cabecalhos,
               {{"lblCodigoNome", "Código / Nome Bem"},
                {"lblEmitente", "CNPJ / Nome do Emitente"},
                {"lblFundo", "CNPJ Fundo de Aplicação"},
                {"lblQuantidade", "Qtde de", 364, 90},
                {"lblUnitario", nullptr, 460, 100, 0},
                {"lblEmissao", nullptr, 566, 88},
                {"lblVencimento", nullptr, 566, 88},
                {"lblCompra", nullptr, 566, 88},
                {"lblNegociacao", nullptr, 658, 110},
                {"lblPrePos", "Pré /", 774, 34},
                {"lblTaxa", "Taxa de Juros", 814, 128}},
               {{"lblQuantidade2", "Títulos", 364, 90, 1, D}, {"lblMoeda", "Moeda", 460, 100, 1, D},
                {"lblPrePos2", "Pos", 774, 34, 1}, {"lblTipoPlano", "Tipo de Plano", 814, 128, 1, D}});
        // The quantity as stored, in the general number format.
        Aplica(c.valores,
               {{"QuantidadeCalc", nullptr, 364, 90, 0, "bmvQuantidade"},
                {"UnitarioCalc", "###,##0.00000", 460, 100, 0, "bmvValorUnitario"},
                {"bmvDataEmissao", nullptr, 566, 88},
                {"bmvDataVencimento", nullptr, 566, 88},
                {"bmvDataAquisicao", nullptr, 566, 88},
                {"NegociacaoCalc", nullptr, 658, 110},
                {"bmvTipoFixado", nullptr, 774, 34},
                {"bmvTaxaJuros", nullptr, 814, 128}},
               {{"TipoPlanoCalc", nullptr, 814, 128, 1, D}});
        break;
    }
    return c;
}

bool DoTipoPlano(const TCelulaBens &c)
{
    // Matches both the heading and the value, so hiding the column takes both away; MontaColunas
    // also finds the caption by it.
    return qstrcmp(c.nome, "lblTipoPlano") == 0 || qstrcmp(c.nome, "TipoPlanoCalc") == 0;
}

// Owner codes are one letter of the fund asset members' table (never a user's text).
QString Literais(const QStringList &codigos)
{
    // Codes 4 and 5 give '4', '5' for the IN list.
    QStringList r;
    for (const QString &c : codigos)
        r << QStringLiteral("'%1'").arg(c);
    return r.join(QStringLiteral(", "));
}

QString Texto(const rpt::DataSource &ds, const char *campo)
{
    return vek::sql::toText(ds.value(QLatin1String(campo)));
}

} // namespace relativosfundos_detail

namespace raf = relativosfundos_detail;

const TMembroRelAtivosFundos &MembroRelAtivosFundos(TRelAtivosFundos rel)
{
    // The enum value is the index, so rel must be a real report and not Quantidade.
    return raf::Membros[size_t(rel)];
}

TOrigemAtivosFundos OrigemRelAtivosFundos(const TMembroRelAtivosFundos &membro)
{
    // A report takes its lines from the members whose quadro for this layout is one of its two.
    // Acoes {55, 346} matches the ten plan-type members and the own funds, so eleven codes in
    // BensVinculados; AcoesFIE {350, 0} matches the register alone, code "0" in BensAtivosFIE.
    TOrigemAtivosFundos r;
    for (const TMembroAtivosFundos &m : MembrosAtivosFundos()) {
        const int quadro = membro.layout == TLayoutBens::Acoes     ? m.QuadroAcoes
                           : membro.layout == TLayoutBens::Titulos ? m.QuadroTitulos
                                                                   : m.QuadroOutras;
        // A 0 in quadros stands for no second one; it matches nothing as long as no member has 0
        // in these three columns.
        if (quadro != membro.quadros[0] && quadro != membro.quadros[1])
            continue;
        const QString tabela = QLatin1String(m.Tabela);
        // The query reads a single table, so members with different ones cannot share a report.
        if (!r.tabela.isEmpty() && r.tabela != tabela)
            throw vek::Exception(QStringLiteral("Os membros de %1 usam tabelas diferentes.").arg(QString::fromUtf8(membro.titulo)));
        r.tabela = tabela;
        if (!r.codigos.contains(QLatin1String(m.Operacao)))
            r.codigos << QLatin1String(m.Operacao);
    }
    // Without codes the query would end up with an empty IN (), so it stops here.
    if (r.codigos.isEmpty())
        throw vek::Exception(QStringLiteral("Nenhum membro para %1.").arg(QString::fromUtf8(membro.titulo)));
    return r;
}

TTrocasMesAtivosFundos TrocasMesAtivosFundos(const TMembroRelAtivosFundos &membro, QDate mes)
{
    const QString prefixo = QStringLiteral("Não foram preenchidas informações para o ");
    if (!membro.tituloA) // the fund register's: always the same
        return {QString::fromUtf8(membro.titulo), prefixo + QString::fromUtf8(membro.nome) + QLatin1Char('.'), false,
                true};
    // From InicioQuadrosA on, title and message both use tituloA and the plan-type column goes.
    // Before it the title uses titulo and the message nome, which for Quadro 46 differ by a space.
    // The feeder group follows its own start month.
    const bool a = mes >= InicioQuadrosA;
    const QString nome = QString::fromUtf8(a ? membro.tituloA : membro.nome);
    return {a ? nome : QString::fromUtf8(membro.titulo), prefixo + nome + QLatin1Char('.'), !a, mes >= InicioFundosFIQE};
}

QString NomeTipoPlanoFundo(const TMembroRelAtivosFundos &membro, const QString &codigo)
{
    // Upper and lower case count alike: z gives VRSA. An empty, longer or unlisted code gives an
    // empty name, which the fund heading uses to leave out its plan-type caption.
    if (codigo.size() != 1)
        return {};
    const char c = codigo.at(0).toUpper().toLatin1();
    if (c == 'K')
        return QString::fromUtf8(membro.nomeK);
    for (const raf::NomeTipo &n : raf::NomesTipos)
        if (n.codigo == c)
            return QString::fromUtf8(n.nome);
    return {};
}

QString SqlRelAtivosFundos(const TMembroRelAtivosFundos &membro)
{
    const TOrigemAtivosFundos origem = OrigemRelAtivosFundos(membro);
    // The purchase value is read from BensVinculados only; elsewhere the column is NULL under the
    // same name, so the field exists in every report.
    const bool compra = membro.valorCompra && origem.tabela.compare(QLatin1String("BensVinculados"), Qt::CaseInsensitive) == 0;
    // The inner joins drop a line whose asset type or company row is missing; the left joins keep
    // lines without a share, negotiation or marking row. The company row is that of the line's
    // month or, with entidadeUltimoMes, the company's latest. ORDER BY starts with the fields the
    // report groups on, so the rows of a group come in one run.
    return QStringLiteral(
               "SELECT BV.entCodigo, BV.mrfMesAno, BV.bmvID, BV.bmvOperacaoVinculada, BV.funCGC AS funCGC,\n"
               "  BV.cnpjfiqe AS cnpjFiqe, BV.bemCodigo, BV.bmvValorAvaliacao, BV.bmvValorUnitario, BV.bmvQuantidade,\n"
               "  BV.bmvCGCEmitente, BV.bmvNomeEmitente, BV.bmvCGCFundo, BV.acCodigo, BV.bmvDataEmissao,\n"
               "  BV.bmvDataVencimento, BV.bmvDataAquisicao, BV.bmvTaxaJuros, BV.bmvTipoFixado, BV.bmvCodSelicCetip,\n"
               "  BV.Tpnid, BV.Tpmid, %1 AS bmvValorCompra, E.entNome, TB.bemNome, TB.bemFundo, A.acNomeFantasia,\n"
               "  A.acEspPapel, TN.TpnDescricao, TM.TpmDescricao\n"
               "FROM %2 BV\n"
               "INNER JOIN TiposBens TB ON TB.bemCodigo = BV.bemCodigo\n"
               "INNER JOIN Entidades E ON E.entCodigo = BV.entCodigo AND E.mrfMesAno = %3\n"
               "LEFT JOIN Acoes A ON A.acCodigo = BV.acCodigo\n"
               "LEFT JOIN TipoNegociacao TN ON TN.TpnID = BV.Tpnid\n"
               "LEFT JOIN TipoMarcacao TM ON TM.TpmID = BV.Tpmid\n"
               "WHERE BV.entCodigo = :CodEnt AND BV.mrfMesAno = :MesAno AND BV.bmvOperacaoVinculada IN (%4)\n"
               "  AND TB.bemIndicador = '%5'\n"
               "ORDER BY BV.bmvOperacaoVinculada, BV.funCGC, BV.cnpjfiqe, BV.bmvID")
        .arg(compra ? QStringLiteral("BV.bmvValorCompra") : QStringLiteral("NULL"), origem.tabela,
             membro.entidadeUltimoMes
                 ? QStringLiteral("(SELECT MAX(E2.mrfMesAno) FROM Entidades E2 WHERE E2.entCodigo = BV.entCodigo)")
                 : QStringLiteral("BV.mrfMesAno"),
             raf::Literais(origem.codigos), QLatin1String(membro.indicador));
}

TRptAtivosFundos::TRptAtivosFundos(const TMembroRelAtivosFundos &membro, QDate mes)
    : Membro(membro), Trocas(TrocasMesAtivosFundos(membro, mes))
{
    DefinePaisagem();
    lblTitulo->caption = Trocas.titulo;
    qrBasico.title = Trocas.titulo;
    sqlEntidade.setSql(SqlRelAtivosFundos(membro));

    auto calculo = [this](const char *nome, rpt::RowsDataSource::Calculation c) {
        sqlEntidade.addCalculatedField(QLatin1String(nome), std::move(c));
    };
    calculo("NegociacaoCalc", [](const rpt::DataSource &ds) -> QVariant {
        return TextoNegociacao(ds.value(QStringLiteral("Tpnid")), ds.value(QStringLiteral("TpnDescricao")));
    });
    calculo("MarcacaoCalc", [](const rpt::DataSource &ds) -> QVariant {
        return TextoMarcacao(ds.value(QStringLiteral("Tpmid")), ds.value(QStringLiteral("TpmDescricao")));
    });
    // membro is held by reference and used whenever a row is calculated, so the row passed in must
    // outlive the report, as those of Membros do.
    calculo("TipoPlanoCalc", [&membro](const rpt::DataSource &ds) -> QVariant {
        return NomeTipoPlanoFundo(membro, raf::Texto(ds, "bmvOperacaoVinculada"));
    });
    for (const auto &[nome, campo] : {std::pair{"CGCEmitenteCalc", "bmvCGCEmitente"}, std::pair{"CGCFundoCalc", "bmvCGCFundo"},
                                      std::pair{"CNPJFIECalc", "funCGC"}, std::pair{"CNPJFIFECalc", "cnpjFiqe"}}) {
        // The lambda holds its own copy of the field name, because it runs after this loop has
        // ended.
        const QString c = QLatin1String(campo);
        calculo(nome, [c](const rpt::DataSource &ds) -> QVariant {
            return FormataCPFCNPJ(vek::sql::toText(ds.value(c)), TFormatoCPFCNPJ::CNPJ);
        });
    }
    qrBasico.dataSource = &sqlEntidade;
    MontaColunas();

    // Both parameters have to be set before open(), which runs the query.
    DefineParametro(sqlEntidade, QStringLiteral("CodEnt"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(sqlEntidade, QStringLiteral("MesAno"), mes, vek::FieldType::DateTime);
    sqlEntidade.open();
}

void TRptAtivosFundos::MontaColunas()
{
    const TColunasBens l = raf::Colunas(Membro.layout);
    constexpr double Linha = 13;
    auto mostra = [this](const TCelulaBens &c) { return Trocas.tipoPlano || !raf::DoTipoPlano(c); };

    int linhasCabecalho = 0;
    // Lines count from 0, so the deepest cell plus one gives their number: three lines make a band
    // of 3 * 13 + 8 = 47 with the rule at 43. Hidden plan-type cells count too, so the height does
    // not depend on the month.
    for (const TCelulaBens &c : l.cabecalhos)
        linhasCabecalho = std::max(linhasCabecalho, c.linha + 1);
    qrbCabecalho = qrBasico.addBand(rpt::BandType::ColumnHeader, QStringLiteral("qrbCabecalho"), linhasCabecalho * Linha + 8);
    for (const TCelulaBens &c : l.cabecalhos) {
        if (!mostra(c))
            continue;
        rpt::Item *it = RotuloRelatorio(qrbCabecalho, QLatin1String(c.nome), QRectF(c.x, 2 + c.linha * Linha, c.largura, 14),
                                        QString::fromUtf8(c.texto));
        it->alignment = c.alinhamento | Qt::AlignTop;
    }
    qrbCabecalho->addShape(QStringLiteral("shpCabecalho"), QRectF(0, linhasCabecalho * Linha + 4, qrbCabecalho->width(), 2),
                           rpt::ShapeKind::HorizontalLine);

    // Fund by fund within the plan type, then by the fund of funds.
    auto chave = [this](std::initializer_list<const char *> campos) {
        // The key is built from the current row at each call. The names are copied into a vector
        // because an initializer_list's storage does not outlive the call to chave. The bar keeps
        // the fields apart: code 4 and fund F give 4|F.
        return [this, campos = std::vector<const char *>(campos)]() -> QVariant {
            QStringList partes;
            for (const char *c : campos)
                partes << raf::Texto(sqlEntidade, c);
            return partes.join(QLatin1Char('|'));
        };
    };
    qrgFundo = qrBasico.addGroup(QStringLiteral("qrgFundo"), 18, QString());
    // The owner code leads the key, so a fund held under two codes gets two groups.
    qrgFundo->groupExpression = chave({"bmvOperacaoVinculada", "funCGC"});
    RotuloRelatorio(qrgFundo, QStringLiteral("lblCNPJFIE"), QRectF(0, 3, 70, 14), QString::fromUtf8(Membro.rotuloFundo));
    DadoRelatorio(qrgFundo, QStringLiteral("dbCNPJFIE"), QRectF(74, 3, 140, 14), &sqlEntidade, QStringLiteral("CNPJFIECalc"));
    if (!Trocas.tipoPlano && Membro.tituloA) {
        // Without the plan-type column a fund held by several plan types
        // would head its groups alike: the heading names the plan type.
        const auto c = std::find_if(l.cabecalhos.cbegin(), l.cabecalhos.cend(), raf::DoTipoPlano);
        const QString rotulo = QString::fromUtf8(c->texto) + QStringLiteral(" :");
        // Worked out from the current row: for the own funds (code "0") the name is empty, and the
        // caption goes with it.
        rpt::Item *r = qrgFundo->addExpression(QStringLiteral("lblTipoPlanoFundo"), QRectF(230, 3, 90, 14), [this, rotulo] {
            return QVariant(raf::Texto(sqlEntidade, "TipoPlanoCalc").isEmpty() ? QString() : rotulo);
        });
        r->font = rpt::designFont(QStringLiteral("Arial"), 8, true);
        DadoRelatorio(qrgFundo, QStringLiteral("dbTipoPlanoFundo"), QRectF(324, 3, 130, 14), &sqlEntidade,
                      QStringLiteral("TipoPlanoCalc"));
    }
    qrgFIFE = qrBasico.addGroup(QStringLiteral("qrgFIFE"), 18, QString());
    // Repeats the outer group's fields, so the same feeder fund under the next fund still opens a
    // new group.
    qrgFIFE->groupExpression = chave({"bmvOperacaoVinculada", "funCGC", "cnpjFiqe"});
    // Before the funds of funds were reported the group prints nothing.
    qrgFIFE->enabled = Trocas.fife;
    RotuloRelatorio(qrgFIFE, QStringLiteral("lblCNPJFIFE"), QRectF(0, 3, 74, 14), QStringLiteral("CNPJ do FIFE"));
    DadoRelatorio(qrgFIFE, QStringLiteral("dbCNPJFIFE"), QRectF(76, 3, 140, 14), &sqlEntidade, QStringLiteral("CNPJFIFECalc"));

    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), l.linhas * Linha + 5);
    for (const TCelulaBens &c : l.valores) {
        if (!mostra(c))
            continue;
        const QString campo = QLatin1String(c.nome);
        // The longer type descriptions go on over the block's next lines.
        const bool quebra = campo == QLatin1String("NegociacaoCalc") || campo == QLatin1String("MarcacaoCalc");
        const double altura = quebra ? (l.linhas - c.linha) * Linha + 1 : 14;
        rpt::Item *it = DadoRelatorio(qrbDetalhe, QStringLiteral("db") + campo, QRectF(c.x, 2 + c.linha * Linha, c.largura, altura),
                                      &sqlEntidade, campo, c.texto ? QString::fromUtf8(c.texto) : QString());
        it->alignment = c.alinhamento | Qt::AlignTop;
        it->wordWrap = quebra;
    }

    // The rule and the total take the x and width of the layout's value column; the label, 100
    // wide and starting 110 to its left, leaves a gap of 10.
    qrbResumo = qrBasico.addBand(rpt::BandType::Summary, QStringLiteral("qrbResumo"), 22);
    qrbResumo->addShape(QStringLiteral("shpResumo"), QRectF(l.xValor, 1, l.larguraValor, 2), rpt::ShapeKind::HorizontalLine);
    RotuloRelatorio(qrbResumo, QStringLiteral("lblTotalGeral"), QRectF(l.xValor - 110, 5, 100, 14),
                    QString::fromUtf8(Membro.rotuloTotal))
        ->alignment = Qt::AlignRight | Qt::AlignTop;
    // This is the one total of the report: the groups above carry headings only.
    qrbResumo
        ->addAggregate(QStringLiteral("qrxTotalGeral"), QRectF(l.xValor, 5, l.larguraValor, 14), rpt::Aggregate::Sum,
                       QStringLiteral("bmvValorAvaliacao"), QStringLiteral("#,##0.00"))
        ->alignment = Qt::AlignRight | Qt::AlignTop;
}

void ImprimeRelAtivosFundos(TRelAtivosFundos rel, bool Preview)
{
    // The constructor has already run the query for the current month, and the message passed on
    // names the report as it is titled in that month.
    const auto r = MontaComAmpulheta<TRptAtivosFundos>(MembroRelAtivosFundos(rel), MesAnoAtual);
    ImprimeSeHouverDados(*r, Preview, r->Trocas.mensagem);
}

