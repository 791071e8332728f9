/*
 * Prints the PGBL and VGBL plan registers with one report class, and describes the register of
 * fund administrators as a list report. The plan kind selects a row with the family and title, and
 * the family supplies the plan types for the query. A table of columns then places each caption on
 * the title band and its value in the plan's group, while the detail band prints the fund numbers
 * row by row. The administrators' register has no class of its own: its query, columns and
 * calculated texts are data handed to ImprimeLista.
 */
#include "plans/RelPGBLs.h"

#include "frame/Global.h"
#include "platform/sql/Values.h"
#include "plans/RelCadPlanos.h"
#include "plans/RegrasPlanos.h"

namespace rpt = vek::report;

namespace relpgbls_detail {

// The first number is the kind RegistroPGBL searches for. The reports keep references to these
// rows, which live as long as the program.
const TRegistroPGBL Registros[] = {
    {4, &FamiliaPGBL, "Cadastro de Planos PGBL/PAGP/PRGP/PRSA/PRI"},
    {7, &FamiliaVGBL, "Cadastro de Planos VGBL/VAGP/VRGP/VRSA/PRI"},
};
const TRegistroPGBL Nenhum = {0, nullptr, "Cadastro de PGBL"};

// A caption over its value: the caption on the headings band, the value in
// the plan's block, both in the same row and column.
struct TColunaPGBL {
    const char *titulo;
    const char *campo;
    // Index into both YTitulos and YValores, so it must be 0 to 2. For example "Renda" has 2: its
    // caption goes at 48 on the title band and its value at 37 in the plan's block.
    int linha;
    double x, largura;
    // Left null, it becomes an empty format when the value is created.
    const char *mascara = nullptr;
};
// The field name also forms the names of the two report items, so a field may appear only once if
// those names are to stay distinct. In the first row columns are 4 units apart: the process ends
// at 116 and the plan type starts at 120.
const TColunaPGBL Colunas[] = {
    {"Número do Processo", "plnNumProc", 0, 0, 116},
    {"Tipo do Plano", "TipoPlano", 0, 120, 74},
    {"Nome Fantasia", "plnNomeFantasia", 0, 198, 190},
    {"Data de Comercialização", "plnDataComercializacao", 0, 392, 132},
    {"Prazo entre Resgates", "plnPrazoResgates", 0, 528, 114},
    {"Prazo de Carência", "plnPrazoCarencia", 0, 646, 98},
    {"Tipo", "Tipo", 0, 748, 56},
    {"Perc. Min. Renda Var.", "plnPercRendaMin", 0, 808, 116, "#,##0.00"},
    {"Perc. Max. Renda Var.", "plnPartRV", 0, 928, 116, "#,##0.00"},
    {"PLNCódigo", "plnCodigo", 1, 0, 115},
    {"Carregamento Máximo (%)", "pnlCarregamento", 1, 122, 140, "#,##0.00"},
    {"Tipo do Benefício", "tpbDescricao", 1, 275, 215},
    {"Conjugação", "tpcnome", 1, 497, 165},
    {"Diferimento", "tpdnome", 1, 670, 165},
    {"Regime Financeiro", "trgDescricao", 1, 845, 200},
    {"Taxa de Juros (%)", "plnTaxaJuros", 2, 0, 115, "#,##0.00"},
    {"Data de Aprovação", "plnDataAprovacao", 2, 122, 110},
    {"Pagamento de Benefícios", "tppgnome", 2, 240, 200},
    {"Renda", "tprenome", 2, 447, 195},
    {"Feminino", "tabMortFem", 2, 650, 120},
    {"Masculino", "tabMortMasc", 2, 777, 118},
    {"Tábua de Secessão ", "Ativo", 2, 902, 140},
};
// The headings' rows (the third has a caption over two columns) and the block's.
constexpr double YTitulos[] = {2, 18, 48}, YValores[] = {5, 21, 37}, AlturaLinha = 15;

} // namespace relpgbls_detail

// Does not fail on an unknown kind: it returns the row with a null family, which callers must test
// before using the family.
const TRegistroPGBL &RegistroPGBL(int tipo)
{
    for (const TRegistroPGBL &r : relpgbls_detail::Registros)
        if (r.tipo == tipo)
            return r;
    return relpgbls_detail::Nenhum;
}

// Covers the types of both families in one switch, so it does not tell which family a type belongs
// to. Types 10 to 14 fall to the default and give an empty text.
QString SiglaRegistroPGBL(int tpCodigo)
{
    switch (tpCodigo) {
    case 4: return QStringLiteral("PGBL");
    case 5: return QStringLiteral("PAGP");
    case 6: return QStringLiteral("PRGP");
    case 7: return QStringLiteral("VGBL");
    case 8: return QStringLiteral("VAGP");
    case 9: return QStringLiteral("VRGP");
    case 15: return QStringLiteral("PRSA");
    case 16: return QStringLiteral("PRI-PREV.");
    case 17: return QStringLiteral("VRSA");
    case 18: return QStringLiteral("PRI-VIDA");
    default: return {};
    }
}

TRptPGBLs::TRptPGBLs(int tipo) : Registro(RegistroPGBL(tipo))
{
    namespace d = relpgbls_detail;
    DefinePaisagem();
    lblTitulo->caption = QString::fromUtf8(Registro.titulo);
    // The two left joins keep a plan that has no fund, and multiply the rows of one that has
    // several: 2 funds and 3 surplus funds give 6 rows. Ordering by process and plan before the
    // funds keeps a plan's rows together for the group on plnCodigo. Without a family the type
    // list becomes IN (NULL), which matches no row, so the register comes out empty.
    sqlEntidade.setSql(
        SqlPlanosComAtributos(QStringLiteral(", F.funCGC AS CNPJFundo, FE.funCGC AS FuncgcEFBen"),
                              QStringLiteral("LEFT JOIN PlanosCNPJ F ON F.plnCodigo = P.plnCodigo AND F.entCodigo = P.entCodigo\n"
                                             "LEFT JOIN PlanosCNPJEFBEN FE ON FE.plnCodigo = P.plnCodigo "
                                             "AND FE.entCodigo = P.entCodigo\n")) +
        QStringLiteral("WHERE P.entCodigo = :entCodigo AND P.tpCodigo IN (%1)\n"
                       "ORDER BY P.entCodigo, P.plnNumProc, P.plnCodigo, F.funCGC, FE.funCGC, P.tpCodigo, B.tpbDescricao")
            .arg(Registro.familia ? Registro.familia->TiposSql() : QStringLiteral("NULL")));
    sqlEntidade.addCalculatedField(QStringLiteral("TipoPlano"), [](const rpt::DataSource &ds) {
        return QVariant(SiglaRegistroPGBL(int(vek::sql::toInt(ds.value(QStringLiteral("tpCodigo"))))));
    });
    // "Renda Fixa", "Composto" or "Soberano" for the family's base kind, "N/A" for the others.
    sqlEntidade.addCalculatedField(QStringLiteral("Tipo"), [this](const rpt::DataSource &ds) {
        // TipoTexto takes the family by reference, so a null one must be stopped here.
        if (!Registro.familia)
            return QVariant(QString());
        return QVariant(TipoTexto(*Registro.familia, int(vek::sql::toInt(ds.value(QStringLiteral("tpCodigo")))),
                                  vek::sql::toText(ds.value(QStringLiteral("plnTipo")))));
    });
    // Turns pnltabsecessao into the text that the column table prints under the field name
    // "Ativo".
    CampoSimNao(sqlEntidade, QStringLiteral("Ativo"), QStringLiteral("pnltabsecessao"));
    CampoTexto(sqlEntidade, QStringLiteral("CNPJformatado"), QStringLiteral("CNPJFundo"), FormataCPFCNPJ);
    CampoTexto(sqlEntidade, QStringLiteral("CNPJEFBENFormatado"), QStringLiteral("FuncgcEFBen"), FormataCPFCNPJ);
    AbreEntidade();
    qrBasico.dataSource = &sqlEntidade;

    qrbTitulos = qrBasico.addBand(rpt::BandType::Title, QStringLiteral("qrbTitulos"), 86);
    // The 54 units hold the three rows of values: the last starts at 37 and ends at 52. A change
    // to YValores or AlturaLinha must keep within this height.
    qrgPlano = qrBasico.addGroup(QStringLiteral("qrgPlano"), 54, QStringLiteral("plnCodigo"));
    // Caption and value share x and width, which keeps them aligned although they sit on different
    // bands.
    for (const d::TColunaPGBL &c : d::Colunas) {
        const QString campo = QLatin1String(c.campo);
        RotuloRelatorio(qrbTitulos, QStringLiteral("lbl") + campo, QRectF(c.x, d::YTitulos[c.linha], c.largura, d::AlturaLinha),
                        QString::fromUtf8(c.titulo));
        DadoRelatorio(qrgPlano, QStringLiteral("db") + campo, QRectF(c.x, d::YValores[c.linha], c.largura, d::AlturaLinha),
                      &sqlEntidade, campo, c.mascara ? QString::fromUtf8(c.mascara) : QString());
    }
    // Spans the "Feminino" and "Masculino" columns, from 650 to 777 + 118 = 895, hence the width
    // of 245. Moving either column means adjusting this caption too.
    RotuloRelatorio(qrbTitulos, QStringLiteral("lblTabuaMortalidade"), QRectF(650, 34, 245, d::AlturaLinha),
                    QStringLiteral("Tabua de Mortalidade Geral "));
    // The two fund captions are placed by hand because their values are on the detail band, not in
    // the plan's block. Their x positions, 0 and 250, must match those of the values below.
    RotuloRelatorio(qrbTitulos, QStringLiteral("lblCNPJformatado"), QRectF(0, 66, 200, d::AlturaLinha),
                    QStringLiteral("CNPJ do Fundo"));
    RotuloRelatorio(qrbTitulos, QStringLiteral("lblCNPJEFBENFormatado"), QRectF(250, 66, 300, d::AlturaLinha),
                    QStringLiteral("CNPJ do Fundo Excedente Fase Benefício"));
    qrbTitulos->addShape(QStringLiteral("shpTitulos"), QRectF(0, 83, qrbTitulos->width(), 2), rpt::ShapeKind::HorizontalLine);
    qrgPlano->addShape(QStringLiteral("shpPlano"), QRectF(0, 1, qrgPlano->width(), 1), rpt::ShapeKind::HorizontalLine);

    // Prints for each row of the query, so the fund numbers vary from line to line under a plan
    // whose other data is printed once by the group.
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 17);
    DadoRelatorio(qrbDetalhe, QStringLiteral("dbCNPJformatado"), QRectF(0, 1, 200, d::AlturaLinha), &sqlEntidade,
                  QStringLiteral("CNPJformatado"));
    DadoRelatorio(qrbDetalhe, QStringLiteral("dbCNPJEFBENFormatado"), QRectF(250, 1, 300, d::AlturaLinha), &sqlEntidade,
                  QStringLiteral("CNPJEFBENFormatado"));
}

void ImprimePGBLs(int tipo, bool Preview)
{
    TRptPGBLs rel(tipo);
    ImprimeSeHouverDados(rel, Preview, QString());
}

// The list is built on the first call and the same object is returned afterwards, so the reference
// stays valid. The columns with formatted numbers name the calculated fields, not the table's:
// funCGC is read, passed through FormataCPFCNPJ and printed as FundoFormatado. The inner join
// leaves out administrators whose company has no header row in the same month.
const TRelatorioLista &ListaPGBLAdmin()
{
    static const TRelatorioLista lista = {
        .titulo = QStringLiteral("Cadastro de Administradores de Fundos"),
        .sql = QStringLiteral("SELECT A.*, E.entNome FROM PGBLADMIN A "
                              "JOIN Entidades E ON E.entCodigo = A.entCodigo AND E.mrfMesAno = A.mrfMesAno "
                              "WHERE A.entCodigo = :entCodigo AND A.mrfMesAno = :mrfMesAno "
                              "ORDER BY A.funCGC, A.pbadDataAlteracao"),
        .colunas = {{"CNPJ do Fundo", "FundoFormatado", 0, 115},
                    {"Administradora", "pbadNome", 120, 190},
                    {"Data de\nAlteração", "pbadDataAlteracao", 315, 65},
                    {"Nome do\nDelegado", "pbadNomeDelegado", 385, 170},
                    {"Nome do\nEstatuário", "pbadNomeEstatutario", 560, 150},
                    {"CNPJ da\nAdministradora", "AdministradoraFormatado", 715, 110},
                    {"CNPJ do\nDelegado", "DelegadoFormatado", 830, 110},
                    {"CPF do\nEstatuário", "EstatutarioFormatado", 945, 100}},
        .vazio = {},
        .paisagem = true,
        .calculos = {{"FundoFormatado", "funCGC", FormataCPFCNPJ},
                     {"AdministradoraFormatado", "pbadCGC", FormataCPFCNPJ},
                     {"DelegadoFormatado", "pbadCGCDelegado", FormataCPFCNPJ},
                     {"EstatutarioFormatado", "pbadCPFEstatutario", FormataCPFCNPJ}},
        .reacao = TReacaoVazio::Silenciosa,
    };
    return lista;
}

void ImprimePGBLAdmin(bool Preview)
{
    ImprimeLista(ListaPGBLAdmin(), Preview);
}
