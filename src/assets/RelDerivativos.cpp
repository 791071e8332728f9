/*
 * Prints the derivatives reports, futures and swaps or options, and supplies the pieces the fund
 * composition reports share with them. Column definitions pair titles with fields and formats; a
 * layout places them, and MontaColunasPosicao turns it into title labels and cells that read the
 * current position when they print. SqlPosicoes gives the positions of a company and month,
 * optionally of one fund, while TLookupPosicao holds code descriptions in memory for the
 * calculated fields. TRptRelDerivativo joins these for one table row and opens its positions last.
 */
#include "assets/RelDerivativos.h"

#include "frame/Global.h"
#include "frame/RelatLista.h"
#include "frame/Vigencia.h"
#include "platform/report/DataSource.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"

#include <memory>
#include <stdexcept>

namespace rpt = vek::report;

// Turns the side's code into the printed word. The codes are the two that the funds' totals count,
// and any other value prints as an empty cell.
QString TextoPosicao(const QVariant &posicao)
{
    const QString p = vek::sql::toText(posicao);
    if (p == QLatin1String("C"))
        return QStringLiteral("Comprada");
    if (p == QLatin1String("V"))
        return QStringLiteral("Vendida");
    return {};
}

QString TextoCelula(TFormatoCelula formato, const QVariant &valor)
{
    // Nulls are settled before any format applies, so a missing number prints as a blank and not
    // as zero.
    if (vek::sql::isNull(valor))
        return {};
    using F = TFormatoCelula;
    switch (formato) {
    case F::Texto: return vek::sql::toText(valor);
    case F::Posicao: return TextoPosicao(valor);
    case F::Data: {
        const QDate d = vek::sql::toDate(valor);
        // A value that does not convert to a valid date also prints as a blank.
        return d.isValid() ? vek::text::formatDate(QStringLiteral("dd/mm/yyyy"), d) : QString();
    }
    // A fund's sum (EXACTSUM's text) prints with every digit it has.
    case F::Geral: return rpt::displayValue(valor, vek::FieldType::Float);
    case F::Valor: return rpt::displayValue(valor, vek::FieldType::Float, QStringLiteral("#,##0.00"));
    case F::Taxa: return rpt::displayValue(valor, vek::FieldType::Float, QStringLiteral(",#0.00000"));
    case F::Unitario: return rpt::displayValue(valor, vek::FieldType::Float, QStringLiteral("#,##0.000000"));
    case F::Compra: return rpt::displayValue(valor, vek::FieldType::Float, QStringLiteral("###,##0.000000"));
    }
    return {};
}

namespace colunasposicao {
using F = TFormatoCelula;
// Futures and swaps.
const TColunaPosicao TipoDerivativo{"TipoDerivativo", "Tipo\nDerivativos", Qt::AlignHCenter, {{"lkpTipoDerivativo"}}};
const TColunaPosicao Posicao{"Posicao", "Posição", Qt::AlignHCenter, {{"bmvPosicao", F::Posicao}}};
const TColunaPosicao DatasAquisicao{"Datas",
                                    "Data de Aquisição\nVencimento",
                                    Qt::AlignHCenter,
                                    {{"bmvDataAquisicao", F::Data}, {"bmvDataVencimento", F::Data, 1}},
                                    true};
const TColunaPosicao Principal{"Principal", "Principal", Qt::AlignRight, {{"bmvPrincipal", F::Valor}}};
// A column's name becomes part of its item names and is the key ColunaLayout searches by.
// QuantidadeTitulos bears the same name as this one, which works as long as no layout holds both.
const TColunaPosicao Quantidade{"Quantidade", "Quantidade", Qt::AlignRight, {{"bmvQuantidade", F::Geral}}};
const TColunaPosicao Taxa{"Taxa", "Taxa de Juros", Qt::AlignRight, {{"bmvTaxaJuros", F::Taxa}}};
const TColunaPosicao Indice{"Indice", "Índice", Qt::AlignLeft, {{"lkpTipoIndice"}}};
// Options.
const TColunaPosicao SelicCetip{"SelicCetip", "Código Selic/Cetip", Qt::AlignLeft, {{"bmvCodSelicCetip"}}};
const TColunaPosicao Bolsa{"Bolsa", "Bolsa", Qt::AlignLeft, {{"lkpBolsa"}}};
const TColunaPosicao Vencimento{"Vencimento", "Vencimento", Qt::AlignHCenter, {{"bmvDataVencimento", F::Data}}};
// Assets, three lines each.
const TColunaPosicao CodigoNomeBem{"CodigoNome",
                                   "Código / Nome Bem\nCódigo Selic/Cetip",
                                   Qt::AlignLeft,
                                   {{"CodigoNomeBem"}, {"bmvCodSelicCetip", F::Texto, 1}}};
const TColunaPosicao QuantidadeTitulos{"Quantidade", "Qtde. de\nTítulos", Qt::AlignLeft, {{"bmvQuantidade", F::Geral}}};
const TColunaPosicao PrecoUnitario{"Unitario", "Preço Unitário", Qt::AlignRight, {{"bmvValorUnitario", F::Unitario}}};
const TColunaPosicao DatasAtivo{"Datas",
                                "Data de Emissão\nVencimento\nCompra",
                                Qt::AlignHCenter,
                                {{"bmvDataEmissao", F::Data}, {"bmvDataVencimento", F::Data, 1}, {"bmvDataAquisicao", F::Data, 2}}};
const TColunaPosicao Negociacao{"Negociacao", "Tipo de Negociação", Qt::AlignHCenter, {{"lkpTipoNegociacao"}}};
const TColunaPosicao Marcacao{"Marcacao", "Tipo de\nMarcação", Qt::AlignHCenter, {{"lkpTipoMarcacao"}}};
const TColunaPosicao PrePos{"PrePos", "Pré/\nPós", Qt::AlignHCenter, {{"bmvTipoFixado"}}};
// The name is the same as that of the futures' rate column, so the totals find the rate under
// "Taxa" in either layout.
const TColunaPosicao TaxaAtivo{"Taxa", "Taxa de Juros", Qt::AlignRight, {{"bmvTaxaJuros", F::Geral}}};
// Line numbers may be fractions: with lines of 15 units, 0.5 puts the purchase price at 2 + 7.5 =
// 9.5 and 2 puts the valuation at 2 + 30 = 32.
const TColunaPosicao ValoresAtivo{"Valor",
                                  "Preço de Compra\nValor de Avaliação\nTotal",
                                  Qt::AlignRight,
                                  {{"BmvValorCompra", F::Compra, 0.5}, {"bmvValorAvaliacao", F::Valor, 2}}};
} // namespace colunasposicao

// Creates one title and its cells for each column of the layout. The cells keep the pointer to the
// data source and read it at print time, so the source must live as long as the band but need not
// be open yet.
void MontaColunasPosicao(rpt::Band *titulos, rpt::Band *linha, rpt::DataSource *posicoes,
                         std::span<const TColunaLayout> colunas, double alturaLinha)
{
    for (const TColunaLayout &c : colunas) {
        const TColunaPosicao &col = *c.coluna;
        const QString nome = QString::fromUtf8(col.nome);
        // The layout's alignment counts only when its flag is set, and the title and cells of a
        // column share the result. A title, by contrast, replaces the shared one whenever it is
        // not null.
        const Qt::Alignment alinhamento = (c.alinhamentoProprio ? c.alinhamento : col.alinhamento) | Qt::AlignTop;
        const QString titulo = QString::fromUtf8(c.titulo ? c.titulo : col.titulo);
        // The title's height grows with its line breaks: "Data de Emissão\nVencimento\nCompra" has
        // two, giving 3 * 15 = 45 units.
        rpt::Item *t = RotuloRelatorio(titulos, QStringLiteral("lbl") + nome,
                                       QRectF(c.x, 2, c.largura, 15 * (titulo.count(QLatin1Char('\n')) + 1)), titulo);
        t->alignment = alinhamento;
        int n = 0;
        for (const TLinhaCelula &l : col.linhas) {
            // An entry without a field is an unused place in the column's list and gets no cell.
            if (!l.campo)
                continue;
            const QString campo = QLatin1String(l.campo);
            const TFormatoCelula formato = l.formato;
            // Cells are numbered from 1 within their column, so the two dates become dbDatas1 and
            // dbDatas2. In a column with a rule, lines from 1 on move down 5 units: the second
            // date starts at 2 + 15 + 5 = 22 instead of 17.
            rpt::Item *d = linha->addExpression(QStringLiteral("db%1%2").arg(nome).arg(++n),
                                                QRectF(c.x, 2 + l.linha * alturaLinha + (col.filete && l.linha >= 1 ? 5 : 0),
                                                       c.largura, alturaLinha),
                                                [posicoes, campo, formato] {
                                                    return QVariant(TextoCelula(formato, posicoes->value(campo)));
                                                });
            d->font = rpt::designFont(QStringLiteral("Arial"), 8);
            d->alignment = alinhamento;
        }
        if (col.filete) {
            // The rule fills the middle third of the column just below the first line: for a width
            // of 95 it starts about 31.7 units in, at height 17.
            const double curto = c.largura / 3;
            linha->addShape(QStringLiteral("shp") + nome, QRectF(c.x + curto, 2 + alturaLinha, curto, 1),
                            rpt::ShapeKind::HorizontalLine);
        }
    }
}

// Returns a pointer into the caller's own table, valid as long as that table is, or null when no
// column has the name. With a repeated name the first one is found.
const TColunaLayout *ColunaLayout(std::span<const TColunaLayout> colunas, const char *nome)
{
    for (const TColunaLayout &c : colunas)
        if (qstrcmp(c.coluna->nome, nome) == 0)
            return &c;
    return nullptr;
}

// Reads the whole table into memory once, so that printing a line needs no query of its own. The
// statement must select the integer code first and the description second. Clearing first lets a
// second call replace the old contents.
void TLookupPosicao::Abre(const QString &sql)
{
    descricoes_.clear();
    vek::sql::Query q(*ConexaoBase, sql);
    q.exec();
    while (q.next())
        descricoes_.insert(vek::sql::toInt(q.value(0)), vek::sql::toText(q.value(1)));
}

QString TLookupPosicao::Texto(const QVariant &chave) const
{
    // A null code is answered before the conversion to an integer, so it cannot be taken for a
    // real code. A code absent from the table also gives an empty text.
    if (vek::sql::isNull(chave))
        return {};
    return descricoes_.value(vek::sql::toInt(chave));
}

// Builds the statement for both report families. A caller asking for one fund must also define
// :CGCFundo before opening the query; the other three parameters are needed either way.
QString SqlPosicoes(bool porFundo)
{
    // The validity condition belongs to the join and not to WHERE: a position whose type is not
    // valid in the month stays in the report with a null bemNome, where a filter would drop it.
    // The condition must pick at most one row per type, or the join would repeat the position.
    return QStringLiteral("SELECT BV.*, TB.bemNome FROM BensVinculados BV\n"
                          "LEFT JOIN TiposBens TB ON TB.bemCodigo = BV.bemCodigo\n"
                          "  AND ")
           + CondicaoVigente(TCatalogoVigencia::TiposBens, QStringLiteral("TB"), QStringLiteral(":mrfMesAno"))
           + QStringLiteral("\nWHERE BV.entCodigo = :entCodigo AND BV.mrfMesAno = :mrfMesAno "
                          "AND BV.bmvOperacaoVinculada = :Operacao%1\n"
                          "ORDER BY BV.bmvID")
        .arg(porFundo ? QStringLiteral(" AND BV.bmvCGCFundo = :CGCFundo") : QString());
}

// Prepares and opens the company's query and links the page header to it, then takes the code and
// month from the rows being printed. Both callers open those rows after this call, so it must not
// read them itself. The query belongs to the caller and has to outlive the header that reads it.
void AbreEmpresaCabecalho(TfrmRelat &rel, rpt::QueryDataSource &qryEntidade, rpt::DataSource &linhas)
{
    qryEntidade.setConnection(ConexaoBase);
    qryEntidade.setSql(QStringLiteral("SELECT entcodigo, entnome, mrfmesano FROM Entidades "
                                      "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"));
    // The header's fields are set up before the query opens, in the same order the callers follow
    // for their own rows.
    TfrmRelat::CamposCabecalho(qryEntidade);
    DefineParametro(qryEntidade, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(qryEntidade, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::DateTime);
    qryEntidade.open();
    rel.LigaCabecalho(&qryEntidade);
    rel.LigaCodigoEMes(&linhas);
}

namespace relderivativos_detail {

namespace c = colunasposicao;

// The rate comes last here, after the index, unlike in the funds' layout of the same columns. No
// alignment or title is replaced.
const TColunaLayout Colunas76[] = {
    {&c::TipoDerivativo, 0, 90}, {&c::Posicao, 95, 65},     {&c::DatasAquisicao, 165, 95}, {&c::Principal, 265, 110},
    {&c::Quantidade, 380, 85},   {&c::Indice, 480, 90},     {&c::Taxa, 575, 110},
};
const TColunaLayout Colunas77[] = {
    {&c::SelicCetip, 0, 140}, {&c::Posicao, 150, 80}, {&c::Bolsa, 240, 120}, {&c::Vencimento, 370, 100},
    {&c::Quantidade, 480, 110},
};

const TMembroDerivativo Membros[] = {
    {262, "D", "Quadro 76 - Derivativos  - Futuros e Swaps",
     "Não foram preenchidas informações para o Quadro 76 - Derivativos - Futuros e Swaps.", Colunas76, "DI"},
    {263, "O", "Quadro 77 - Derivativos - Opções",
     "Não foram preenchidas informações para o Quadro 77 - Derivativos - Opções.", Colunas77, "B"},
};

} // namespace relderivativos_detail

// The reference points into the static table, so the report can keep it. An id not listed throws
// before any report is built.
const TMembroDerivativo &MembroDerivativo(int quaID)
{
    for (const TMembroDerivativo &m : relderivativos_detail::Membros)
        if (m.quaID == quaID)
            return m;
    throw std::out_of_range("quadro de derivativos");
}

// Sets up the whole report for one row of the table. The positions form a flat list over the
// company and month, without the grouping by fund or the totals of the composition reports.
TRptRelDerivativo::TRptRelDerivativo(const TMembroDerivativo &membro) : Membro(membro)
{
    lblTitulo->caption = QString::fromUtf8(Membro.titulo);
    const QString lookups = QLatin1String(Membro.lookups);
    if (lookups.contains(QLatin1Char('D'))) {
        qryTiposDerivativo.Abre(QStringLiteral("Select TpDID, TpDDescricao from Tipo_Derivativos"));
        // The description is found for each row as it is read, from the table loaded just above;
        // that table is a member, so the captured pointer stays valid while the report exists.
        sqlEntidade.addCalculatedField(QStringLiteral("lkpTipoDerivativo"), [this](const rpt::DataSource &ds) {
            return qryTiposDerivativo.Texto(ds.value(QStringLiteral("TpDID")));
        });
    }
    if (lookups.contains(QLatin1Char('I'))) {
        qryTipoIndice.Abre(QStringLiteral("Select TID, TIDDESCRICAO from Tipo_Indice_Derivativos"));
        sqlEntidade.addCalculatedField(QStringLiteral("lkpTipoIndice"), [this](const rpt::DataSource &ds) {
            return qryTipoIndice.Texto(ds.value(QStringLiteral("Tid")));
        });
    }
    if (lookups.contains(QLatin1Char('B'))) {
        QryBolsa.Abre(QStringLiteral("Select TpBId, TpBDescricao from Tipo_Bolsa_negociacao"));
        sqlEntidade.addCalculatedField(QStringLiteral("lkpBolsa"), [this](const rpt::DataSource &ds) {
            return QryBolsa.Texto(ds.value(QStringLiteral("TpBId")));
        });
    }
    // Without the fund condition the query takes no :CGCFundo, so the three parameters set at the
    // end are enough to open it.
    sqlEntidade.setSql(SqlPosicoes(false));
    qrBasico.dataSource = &sqlEntidade;

    qrbTitulos = qrBasico.addBand(rpt::BandType::ColumnHeader, QStringLiteral("qrbTitulos"), 38);
    qrbTitulos->addShape(QStringLiteral("shpTitulos"), QRectF(0, 35, qrbTitulos->width(), 2),
                         rpt::ShapeKind::HorizontalLine);
    // The height of 39 fits the two dates with their rule, whose second line ends at 37; the
    // one-line options use the same height.
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 39);
    MontaColunasPosicao(qrbTitulos, qrbDetalhe, &sqlEntidade, Membro.colunas, 15);

    AbreEmpresaCabecalho(*this, qryEntidade, sqlEntidade);
    DefineParametro(sqlEntidade, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(sqlEntidade, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::DateTime);
    DefineParametro(sqlEntidade, QStringLiteral("Operacao"), QString::fromUtf8(Membro.operacao), vek::FieldType::String);
    // Opened after its parameters are set and after the header has been linked to these rows.
    sqlEntidade.open();
}

// Looks the member up first, so a wrong id throws before the report is built, and passes the row's
// message along for the case of no positions.
void ImprimeRelDerivativo(int quaID, bool Preview)
{
    const auto rel = MontaComAmpulheta<TRptRelDerivativo>(MembroDerivativo(quaID));
    ImprimeSeHouverDados(*rel, Preview, QString::fromUtf8(rel->Membro.mensagem));
}
