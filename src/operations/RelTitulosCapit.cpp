/*
 * Prints two quadros plan by plan, each from a master query of the company's plans and a detail
 * query for one plan. The constructors open the plans first, because a detail takes its plnCodigo
 * from the master's current record, and then build the group header and the detail band. While
 * printing, beforeRows reopens the detail for the plan reached, and beforePrint adapts the items
 * to the row at hand. Quadro 56 is driven by constant tables that give the place, caption and
 * display pattern of its cells. The two print functions show a message instead of the report when
 * their emptiness test holds.
 */
#include "operations/RelTitulosCapit.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/RelatLista.h"
#include "operations/TitulosCapit.h"
#include "platform/sql/Values.h"
#include "plans/RegrasPlanosCapit.h"
#include "frame/RelatBase.h"

namespace rpt = vek::report;

namespace reltituloscapit_detail {

constexpr double AlturaLinha = 15;

// The company's capitalisation plans.
void AbrePlanos(rpt::QueryDataSource &planos)
{
    // Both plan queries use these two parameter names, and their SQL has to be set before the
    // call, since it ends by opening the query.
    DefineParametro(planos, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(planos, QStringLiteral("tpCodigo"), TipoPlanoCapitalizacao, vek::FieldType::Integer);
    planos.open();
}

// Binds the company, the month and the master's plan to a detail and opens it.
void AbreDetalhe(rpt::QueryDataSource &detalhe, const rpt::DataSource &planos)
{
    DefineParametro(detalhe, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(detalhe, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::DateTime);
    // Comes from the master's current record, so the master must be open and standing on the
    // wanted plan.
    DefineParametro(detalhe, QStringLiteral("plnCodigo"), planos.value(QStringLiteral("plnCodigo")),
                    vek::FieldType::Integer);
    // Runs again for each plan on the same query object, with the new plan bound. Other
    // parameters, such as quaID of Quadro 55, are not touched here and keep the value the
    // constructor gave them.
    detalhe.open();
}

// The movement columns: their display pattern and whether a zero prints
// "0" (a quantity) or "0,00" (a value) in its place.
enum class TZero { Mantem, Quantidade, Valor };
struct TColunaMov {
    const char *coluna;
    const char *mascara;
    TZero zero;
};
// Holds an entry for each column named in CelulasMov. The calculated provision, the two
// adjustments and the penalty are marked Mantem: a zero there keeps the column's own pattern.
constexpr TColunaMov ColunasMov[] = {
    {"mvtQtdEmDia", "#0", TZero::Quantidade},
    {"mvtQtdSuspensos", "#0", TZero::Quantidade},
    {"mvtQtdCancelados", "#0", TZero::Quantidade},
    {"mvtQtdResgatados", "#0", TZero::Quantidade},
    {"mvtQtdTransfer", "", TZero::Quantidade},
    {"mvtQtdResgtCompr", "", TZero::Quantidade},
    {"mvtQtdProvResgtCompr", "", TZero::Quantidade},
    {"mvtQtdProvMat", "", TZero::Quantidade},
    {"mvtValEmDia", ",#.00", TZero::Valor},
    {"mvtValSuspensos", ",#.00", TZero::Valor},
    {"mvtValCancelados", ",#.00", TZero::Valor},
    {"mvtValResgatados", ",#.00", TZero::Valor},
    {"mvtValorResgatadoTotal", ",#.00", TZero::Valor},
    {"mvtValorResgatadoParcial", ",#.00", TZero::Valor},
    {"mvtValEmDiaCap", "", TZero::Valor},
    {"mvtValEmDiaNaoCap", "", TZero::Valor},
    {"mvtValTransfer", "", TZero::Valor},
    {"mvtValResgtCompr", "", TZero::Valor},
    {"mvtValProvResgtCompr", "", TZero::Valor},
    {"mvtProvisaoCalculada", ",#.00", TZero::Mantem},
    {"mvtValAjustePR", "", TZero::Mantem},
    {"mvtValAjustePM", "", TZero::Mantem},
    {"mvtValPenalidadePM", "", TZero::Mantem},
};

// Finds the entry of a column, ignoring case. The result points into the constant table, so the
// caller must not free it; it is null for a column that is not listed.
const TColunaMov *ColunaMov(const QString &coluna)
{
    for (const TColunaMov &c : ColunasMov)
        if (coluna.compare(QLatin1String(c.coluna), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// A printed cell of a movement row: its caption (none for the quantity and
// value pair of the first column's value) and its column, in the text row
// and column block the headings stand over.
struct TCelulaMov {
    // The text row runs from 0 to 3. The block is an index into BlocosMov, from 1 to 5 here,
    // because block 0 holds the start month, which the constructor places by itself.
    int linha, bloco;
    // Null marks the value that shares the caption of the quantity in the same row of block 1; the
    // constructor also uses it to choose the right-hand part of that block.
    const char *rotulo;
    const char *coluna;
};
// A column added here also needs an entry in ColunasMov, or MascaraMovimentoTitulo returns an
// empty pattern for it. Row 3 has no cell in block 4.
constexpr TCelulaMov CelulasMov[] = {
    {0, 1, "Em Dia :", "mvtQtdEmDia"},
    {0, 1, nullptr, "mvtValEmDia"},
    {0, 2, "Arrec. À Capitaliz.:", "mvtValEmDiaCap"},
    {0, 3, "Valor - Totais :", "mvtValorResgatadoTotal"},
    {0, 4, "Valor :", "mvtValProvResgtCompr"},
    {0, 5, "Valor :", "mvtProvisaoCalculada"},
    {1, 1, "Suspensos :", "mvtQtdSuspensos"},
    {1, 1, nullptr, "mvtValSuspensos"},
    {1, 2, "Arrec. Não Capitaliz.:", "mvtValEmDiaNaoCap"},
    {1, 3, "Valor - Parciais :", "mvtValorResgatadoParcial"},
    {1, 4, "Qtde :", "mvtQtdProvResgtCompr"},
    {1, 5, "Qtde :", "mvtQtdProvMat"},
    {2, 1, "Cancelados :", "mvtQtdCancelados"},
    {2, 1, nullptr, "mvtValCancelados"},
    {2, 2, "Valor Transferido :", "mvtValTransfer"},
    {2, 3, "Valor(Compr) :", "mvtValResgtCompr"},
    {2, 4, "Ajustes :", "mvtValAjustePR"},
    {2, 5, "Ajustes :", "mvtValAjustePM"},
    {3, 1, "Resgatados :", "mvtQtdResgatados"},
    {3, 1, nullptr, "mvtValResgatados"},
    {3, 2, "Qtde. Transferida :", "mvtQtdTransfer"},
    {3, 3, "Qtde.(Compr) :", "mvtQtdResgtCompr"},
    {3, 5, "Penalidade :", "mvtValPenalidadePM"},
};

// The column blocks of Quadro 56 across the landscape page: where the caption
// starts, its width, and where the value goes and its width. Block 1 holds a
// quantity and a value after its caption. Every caption fits its width; an
// amount of 13 digits fits its value's (in a smaller type).
struct TBlocoMov {
    // The value starts at x + rotulo, so rotulo is both the width of the caption and the offset of
    // the value.
    double x, rotulo, largura;
};
// Block 2 starts at 306, its value at 412 (306 + 106), and it ends at 516 (412 + 104), 6 before
// block 3 at 522. Widening a block means moving those to its right; the headings follow, as they
// are computed from this table.
constexpr TBlocoMov BlocosMov[] = {
    {0, 0, 62}, {66, 66, 168}, {306, 106, 104}, {522, 82, 104}, {714, 46, 104}, {870, 62, 104},
};

} // namespace reltituloscapit_detail

// Chooses the pattern from the column and the value together, so it has to be asked again for each
// row. An unknown column gets an empty pattern.
QString MascaraMovimentoTitulo(const QString &coluna, const QVariant &valor)
{
    namespace d = reltituloscapit_detail;
    const d::TColunaMov *c = d::ColunaMov(coluna);
    if (!c)
        return {};
    // A NULL is kept apart from zero and retains the column's pattern. For mvtValEmDia, 0 gives
    // the pattern "0.00" and 1500 gives ",#.00"; for mvtQtdEmDia, 0 gives "0"; for
    // mvtProvisaoCalculada, 0 still gives ",#.00".
    if (c->zero != d::TZero::Mantem && !vek::sql::isNull(valor) && vek::sql::toDouble(valor) == 0)
        return c->zero == d::TZero::Quantidade ? QStringLiteral("0") : QStringLiteral("0.00");
    return QLatin1String(c->mascara);
}

// ---------------------------------------------------------------- Quadro 55

TfrmRelatProvTit::TfrmRelatProvTit() : sqlPlanos(ConexaoBase), sqlProvTit(ConexaoBase)
{
    namespace d = reltituloscapit_detail;
    AbreEntidade();
    lblTitulo->caption = QStringLiteral("Q55 - Provisão de Títulos de Capitalização");
    // The plan code at the end of the sort keeps plans with equal names in a fixed order.
    sqlPlanos.setSql(QStringLiteral("SELECT plnCodigo, plnNumProc, plnNomePlano, plnNomeFantasia, plnPeriodo FROM Planos "
                                    "WHERE entCodigo = :entCodigo AND tpCodigo = :tpCodigo "
                                    "ORDER BY plnNomePlano, plnNomeFantasia, plnCodigo"));
    d::AbrePlanos(sqlPlanos);
    // The LEFT JOIN keeps a catalogue line that has no value for the plan, with vdrValor NULL. The
    // company, month and plan conditions on P belong in the ON clause: in the WHERE they would
    // drop those lines.
    sqlProvTit.setSql(QStringLiteral(
        "SELECT B.cmpTitulo, P.vdrValor, B.cmpFormatacao FROM bib_DefCampos B "
        "JOIN VigenciaCampos VC ON VC.cmpID = B.cmpID AND ")
        + CondicaoCampoVigente(QStringLiteral("VC"), QStringLiteral(":mrfMesAno")) + QStringLiteral(" "
        "LEFT JOIN ValoresProvTit P ON P.cmpID = B.cmpID AND P.entCodigo = :entCodigo AND P.mrfMesAno = :mrfMesAno "
        "AND P.plnCodigo = :plnCodigo "
        "WHERE B.quaID = :quaID AND B.cmpSuperNormal <> 0 ORDER BY VC.cmpNumero"));
    // Bound once, because the quadro is the same for each plan; AbreProvisoes rebinds the rest.
    DefineParametro(sqlProvTit, QStringLiteral("quaID"), QuadroProvTitulos, vek::FieldType::Integer);
    // Has to follow AbrePlanos, whose first record supplies the plan code.
    AbreProvisoes();
    qrBasico.dataSource = &sqlPlanos;

    QRGroup1 = qrBasico.addGroup(QStringLiteral("QRGroup1"), 64, QStringLiteral("plnCodigo"));
    CamposRelatorio(QRGroup1, &sqlPlanos,
                    {{"Plano:", "plnNomePlano", 0, 6, 45, 348},
                     {"Nome Fantasia:", "plnNomeFantasia", 0, 22, 85, 308},
                     {"Período de Capitalização:", "plnPeriodo", 400, 6, 140, 60},
                     {"Processo:", "plnNumProc", 400, 22, 60, 200}});
    RotuloRelatorio(QRGroup1, QStringLiteral("lblProvisoes"), QRectF(10, 44, 200, d::AlturaLinha),
                    QStringLiteral("Provisões"));
    // Has the same left edge and width as the values in the detail band, so that the right-aligned
    // heading stands over them.
    rpt::Item *valores = RotuloRelatorio(QRGroup1, QStringLiteral("lblValores"), QRectF(560, 44, 148, d::AlturaLinha),
                                         QStringLiteral("Valores"));
    valores->alignment = Qt::AlignRight | Qt::AlignTop;
    QRGroup1->addShape(QStringLiteral("shpPlano"), QRectF(0, 61, QRGroup1->width(), 1), rpt::ShapeKind::HorizontalLine);
    // The numbering restarts with each plan's header, which prints before the plan's lines.
    QRGroup1->beforePrint = [this](rpt::Band &, bool &) { Contador = 0; };

    QRSubDetail1 = qrBasico.addBand(rpt::BandType::SubDetail, QStringLiteral("QRSubDetail1"), 17);
    QRSubDetail1->dataSource = &sqlProvTit;
    // Without this the band would go on showing the lines of the plan opened before.
    QRSubDetail1->beforeRows = [this](rpt::Band &) { AbreProvisoes(); };
    rpt::Item *titulo = DadoRelatorio(QRSubDetail1, QStringLiteral("dbcmpTitulo"), QRectF(10, 1, 540, d::AlturaLinha),
                                      &sqlProvTit, QStringLiteral("cmpTitulo"));
    // Counts as it prints: the counter is raised first, so the first line of a plan gets number 1.
    // The line's cmpFormatacao is then applied to this same item, so its look is set anew for each
    // row.
    titulo->onPrint = [this](rpt::Item &item, QString &texto) {
        texto = TituloNumerado(++Contador, texto);
        AplicaFormatacao(quint8(vek::sql::toInt(sqlProvTit.value(QStringLiteral("cmpFormatacao")))), &item);
    };
    rpt::Item *valor = DadoRelatorio(QRSubDetail1, QStringLiteral("dbvdrValor"), QRectF(560, 1, 148, d::AlturaLinha),
                                     &sqlProvTit, QStringLiteral("vdrValor"), QStringLiteral("#0.00"));
    valor->alignment = Qt::AlignRight | Qt::AlignTop;
    // Lies exactly over the value's rectangle; beforePrint turns it on just for the rows where
    // there is no value to print.
    rpt::Item *traco = RotuloRelatorio(QRSubDetail1, QStringLiteral("lblTraco"), QRectF(560, 1, 148, d::AlturaLinha),
                                       QStringLiteral("---"), false);
    traco->alignment = Qt::AlignRight | Qt::AlignTop;
    // Tests for NULL and not for zero: a stored 0 is a value and prints through its own pattern,
    // without the dashes. The item's pointer is captured by copy because the local variable ends
    // with the constructor.
    QRSubDetail1->beforePrint = [this, traco](rpt::Band &, bool &) {
        traco->enabled = vek::sql::isNull(sqlProvTit.value(QStringLiteral("vdrValor")));
    };
}

void TfrmRelatProvTit::AbreProvisoes()
{
    reltituloscapit_detail::AbreDetalhe(sqlProvTit, sqlPlanos);
}

// Looking at the first plan is enough, because the lines come from the catalogue and are the same
// for each plan; only the values differ. A plan with lines but no values therefore does not count
// as empty. The call leaves sqlPlanos on its first record and the detail open for it.
bool TfrmRelatProvTit::Vazio()
{
    if (sqlPlanos.isEmpty())
        return true;
    sqlPlanos.first();
    AbreProvisoes();
    return sqlProvTit.isEmpty();
}

void ImprimeRelatProvTit(bool Preview)
{
    TfrmRelatProvTit rel;
    if (rel.Vazio()) {
        AvisoRelatorio(QStringLiteral(
            "Não foram preenchidas informações sobre o Quadro 55 - Provisão de Títulos de Capitalização."));
        return;
    }
    rel.Imprime(Preview);
}

// ---------------------------------------------------------------- Quadro 56

TfrmRelatMovTit::TfrmRelatMovTit() : sqlMovTit(ConexaoBase), sqlMovimentos(ConexaoBase)
{
    namespace d = reltituloscapit_detail;
    // The blocks reach 1036 across (870 + 62 + 104), which needs the landscape page. It is set
    // before the bands are built, since their width is read below to draw the rules.
    DefinePaisagem();
    AbreEntidade();
    lblTitulo->caption = QStringLiteral("Q56 - Movimento dos Títulos de Capitalização");
    sqlMovTit.setSql(QStringLiteral("SELECT plnCodigo, plnNomePlano, tpCodigo, plnNumProc, plnNomeFantasia, plnPeriodo "
                                    "FROM Planos WHERE entCodigo = :entCodigo AND tpCodigo = :tpCodigo "
                                    "ORDER BY plnNomePlano, plnCodigo"));
    d::AbrePlanos(sqlMovTit);
    // Takes the whole row, so that the cells can name their columns in CelulasMov alone. The rows
    // of a plan follow the start month.
    sqlMovimentos.setSql(QStringLiteral("SELECT * FROM MovimentoTitulos WHERE entCodigo = :entCodigo "
                                        "AND mrfMesAno = :mrfMesAno AND plnCodigo = :plnCodigo "
                                        "ORDER BY mvtInicioVigTitulo"));
    // Needs the plan query already open, for its plan code.
    AbreMovimentos();
    qrBasico.dataSource = &sqlMovTit;

    qrgPlano = qrBasico.addGroup(QStringLiteral("qrgPlano"), 78, QStringLiteral("plnCodigo"));
    CamposRelatorio(qrgPlano, &sqlMovTit,
                    {{"Processo:", "plnNumProc", 0, 6, 60, 200},
                     {"Plano:", "plnNomePlano", 300, 6, 45, 360},
                     {"Nome Fantasia:", "plnNomeFantasia", 0, 22, 85, 308},
                     {"Período de Capitalização:", "plnPeriodo", 400, 22, 140, 60}});
    // The column headings over the blocks.
    struct Titulo {
        const char *nome, *texto;
        double x, y, largura;
    };
    const d::TBlocoMov *b = d::BlocosMov;
    // The positions come from BlocosMov, so the headings stay over their cells. In block 1 the
    // quantity heading starts at 132 (66 + 66) and the value heading at 196, the same offset of 64
    // that the cells use.
    const Titulo titulos[] = {
        {"lblInicio", "Início", b[0].x, 44, b[0].largura},
        {"lblDeVigencia", "de Vigência", b[0].x, 58, b[0].largura},
        {"lblArrecadacao", "Arrecadação", b[1].x, 44, b[1].rotulo + b[1].largura},
        {"lblQtde", "Qtde.:", b[1].x + b[1].rotulo, 58, 60},
        {"lblValor", "Valor :", b[1].x + b[1].rotulo + 64, 58, 90},
        {"lblArrecadacao2", "Arrecadação /", b[2].x, 44, b[2].rotulo + b[2].largura},
        {"lblTransferencias", "Transferências :", b[2].x, 58, b[2].rotulo + b[2].largura},
        {"lblResgates", "Resgates :", b[3].x, 44, b[3].rotulo + b[3].largura},
        {"lblProvResgate", "Provisão de Resgate ", b[4].x, 44, b[4].rotulo + b[4].largura},
        {"lblDeTitulos", " de Títulos :", b[4].x, 58, b[4].rotulo + b[4].largura},
        {"lblProvMatematica", "Provisão Matemática :", b[5].x, 44, b[5].rotulo + b[5].largura},
    };
    for (const Titulo &t : titulos)
        RotuloRelatorio(qrgPlano, QLatin1String(t.nome), QRectF(t.x, t.y, t.largura, d::AlturaLinha),
                        QString::fromUtf8(t.texto));
    qrgPlano->addShape(QStringLiteral("shpPlano"), QRectF(0, 75, qrgPlano->width(), 1), rpt::ShapeKind::HorizontalLine);

    // Four rows of 15 plus 8 make 68: the rows start at 2, 17, 32 and 47, and the closing rule
    // lies at 65.
    qrbMovimento = qrBasico.addBand(rpt::BandType::SubDetail, QStringLiteral("qrbMovimento"), 4 * d::AlturaLinha + 8);
    qrbMovimento->dataSource = &sqlMovimentos;
    qrbMovimento->beforeRows = [this](rpt::Band &) { AbreMovimentos(); };
    DadoRelatorio(qrbMovimento, QStringLiteral("dbmvtInicioVigTitulo"), QRectF(b[0].x, 2, b[0].largura, d::AlturaLinha),
                  &sqlMovimentos, QStringLiteral("mvtInicioVigTitulo"));
    QList<rpt::Item *> valores;
    for (const d::TCelulaMov &c : d::CelulasMov) {
        const d::TBlocoMov &bloco = b[c.bloco];
        const double y = 2 + c.linha * d::AlturaLinha;
        const QString coluna = QLatin1String(c.coluna);
        QRectF r(bloco.x + bloco.rotulo, y, bloco.largura, d::AlturaLinha);
        // The quantity takes 132 to 192 and the value 196 to 300, so the pair fills the block's
        // 168 with a gap of 4 between them.
        if (c.bloco == 1) // the quantity, then the value
            r = c.rotulo ? QRectF(bloco.x + bloco.rotulo, y, 60, d::AlturaLinha)
                         : QRectF(bloco.x + bloco.rotulo + 64, y, bloco.largura - 64, d::AlturaLinha);
        if (c.rotulo)
            RotuloRelatorio(qrbMovimento, QStringLiteral("lbl") + coluna, QRectF(bloco.x, y, bloco.rotulo, d::AlturaLinha),
                            QString::fromUtf8(c.rotulo), false);
        rpt::Item *v = DadoRelatorio(qrbMovimento, QStringLiteral("db") + coluna, r, &sqlMovimentos, coluna);
        v->alignment = Qt::AlignRight | Qt::AlignTop;
        valores << v;
    }
    qrbMovimento->addShape(QStringLiteral("shpMovimento"), QRectF(0, 4 * d::AlturaLinha + 5, qrbMovimento->width(), 1),
                           rpt::ShapeKind::HorizontalLine);
    // The pattern is set again for each row; otherwise the one chosen for a zero would stay on the
    // item for the next row's amount. The list is captured by copy, as the local one ends with the
    // constructor.
    qrbMovimento->beforePrint = [this, valores](rpt::Band &, bool &) {
        for (rpt::Item *v : valores)
            v->mask = MascaraMovimentoTitulo(v->field, sqlMovimentos.value(v->field));
    };
}

void TfrmRelatMovTit::AbreMovimentos()
{
    reltituloscapit_detail::AbreDetalhe(sqlMovimentos, sqlMovTit);
}

void ImprimeRelatMovTit(bool Preview)
{
    TfrmRelatMovTit rel;
    // Looks at the plans alone: a company with plans but no movement in the month still gets the
    // report.
    if (rel.sqlMovTit.isEmpty()) {
        AvisoRelatorio(QStringLiteral(
            "Não foram preenchidas informações sobre o Quadro 56 - Movimento dos Títulos de Capitalização."));
        return;
    }
    rel.Imprime(Preview);
}
