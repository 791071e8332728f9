/*
 * Describes three printed lists as data, each with its query, columns, computed fields and totals,
 * and hands them to the shared list printer. Each description is a function-local static, built at
 * the first call and returned by reference, so company and month stay as query parameters and are
 * not part of the stored text. The share portfolio takes a longer path than the other two: its
 * report is built first, then given an extra heading and another entity query before it is
 * printed.
 */
#include "operations/RelLigadasCarteira.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/Vigencia.h"

// Serves as the conversion of a computed column in CarteiraAcoes. Blanks and case are ignored, so
// " d " gives Dividendos; a null or unknown state prints as an empty cell rather than as the raw
// letter.
QString EstadoDireito(const QString &estado)
{
    const QString e = estado.trimmed().toUpper();
    if (e == QLatin1String("D"))
        return QStringLiteral("Dividendos");
    if (e == QLatin1String("B"))
        return QStringLiteral("Bonificação");
    if (e == QLatin1String("S"))
        return QStringLiteral("Subscrição");
    return {};
}

// The Entidades and Pessoas joins both include the month, so names and registration data are those
// of the reference being printed, not the latest. The column CGCCPFFormat does not exist in the
// query: it is computed from pesCPFCGC, and its name must be the same in the column and in the
// computed field. The name column has no caption of its own and stands under the first one, with
// five amounts to the right that are all totalled.
const TRelatorioLista &EmpresasLigadas()
{
    // A related company without its person row of the month is not listed.
    static const TRelatorioLista lista = {
        QStringLiteral("Quadro 26 - Demonstração - Empresas Ligadas"),
        QStringLiteral("SELECT DISTINCT t1.entCodigo, t1.mrfMesAno, t2.entNome, t3.pesCPFCGC, t3.pesRazaoSocial,\n"
                       "  t3.pesNatureza, t1.entlGrauRel, t1.entlObrigacoes, t1.entlReceitas, t1.entlDespesas,\n"
                       "  t1.entlDireitos, t1.entlTotal\n"
                       "FROM EntidadesLigadas t1\n"
                       "INNER JOIN Entidades t2 ON t2.entCodigo = t1.entCodigo AND t2.mrfMesAno = t1.mrfMesAno\n"
                       "INNER JOIN Pessoas t3 ON t3.entCodigo = t1.entCodigo AND t3.pesID = t1.pesID\n"
                       "  AND t3.mrfMesAno = t1.mrfMesAno\n"
                       "WHERE t1.entCodigo = :entCodigo AND t1.mrfMesAno = :mrfMesAno\n"
                       "ORDER BY t3.pesRazaoSocial, t3.pesCPFCGC"),
        // Clear of the grid's rules, which stand halfway between the columns.
        {{"Empresas Ligadas", "CGCCPFFormat", 4, 110},
         {"", "pesRazaoSocial", 119, 262},
         {"Grau de\nRelacionamento", "entlGrauRel", 391, 95},
         {"Direitos", "entlDireitos", 496, 100, Qt::AlignRight, "#,##0.00"},
         {"Obrigações", "entlObrigacoes", 606, 100, Qt::AlignRight, "#,##0.00"},
         {"Receitas", "entlReceitas", 716, 100, Qt::AlignRight, "#,##0.00"},
         {"Despesas", "entlDespesas", 826, 100, Qt::AlignRight, "#,##0.00"},
         {"Total do\nInvestimento", "entlTotal", 936, 107, Qt::AlignRight, "#,##0.00"}},
        {},
        true,
        {{"CGCCPFFormat", "pesCPFCGC", FormataCPFCNPJ}},
        {"Total", {"entlDireitos", "entlObrigacoes", "entlReceitas", "entlDespesas", "entlTotal"}, "#,##0.00"},
        TReacaoVazio::TituloSobre,
        true,
    };
    return lista;
}

// The columns are packed tightly, so moving one means checking its neighbours: the quantity runs
// from 337 to 441 and the average cost starts at 444. The captions of the date and the quotation
// begin with a line break, which leaves their first line free for the shared heading added in
// ImprimeCarteiraAcoes. The totals take in book cost, market value and gain or loss; quantity,
// average cost and quotation are left out, being figures of a single share or counts of different
// shares.
const TRelatorioLista &CarteiraAcoes()
{
    // A holding whose share is not in the register is not listed; the company
    // name is the one of its latest month.
    static const TRelatorioLista lista = {
        QStringLiteral("Quadro 29 - Demonstração - Carteira de Ações"),
        QStringLiteral("SELECT t1.carEstadoDireito, t1.carQtdAcPossuidas, t1.carCustoContabil, t1.carCustoMedio,\n"
                       "  t1.carValorCotMedia, t1.carDataCotMedia, t1.carValorMercado, t1.carValorLucroPerda,\n"
                       "  t2.entNome, t3.acCodigo, t3.acNomeFantasia, t3.acEspPapel, t3.acBolsa\n"
                       "FROM CarteirasAcoes t1\n"
                       "INNER JOIN Acoes t3 ON t3.acCodigo = t1.acCodigo\n"
                       "INNER JOIN Entidades t2 ON t2.entCodigo = t1.entCodigo\n"
                       "  AND t2.mrfMesAno = (SELECT MAX(t4.mrfMesAno) FROM Entidades t4 WHERE t4.entCodigo = t1.entCodigo)\n"
                       "WHERE t1.entCodigo = :entCodigo AND t1.mrfMesAno = :mrfMesAno\n"
                       "ORDER BY t3.acNomeFantasia, t1.carSeq"),
        // Each amount's column holds the widest its field holds (15 digits,
        // with six decimals where it shows them, and the sign) in a type not
        // much smaller than the list's, a blank from the next; the texts
        // give it room and wrap; the date stands clear of the amount before
        // it. "Cotação Média" heads both its columns.
        {{"Descrição do Título\nEmpresa", "acNomeFantasia", 0, 122},
         {"", "acEspPapel", 124, 40},
         {"Código\nda Ação", "acCodigo", 166, 50},
         {"Estado de\nDireito", "EstadoDireito", 218, 54},
         {"Bolsa de\nReferência", "acBolsa", 274, 60},
         {"Quantidade\nPossuída", "carQtdAcPossuidas", 337, 104, Qt::AlignRight, "#,##0.00"},
         {"Custo\nMédio", "carCustoMedio", 444, 106, Qt::AlignRight, "#,##0.000000"},
         {"Custo\nContábil", "carCustoContabil", 553, 106, Qt::AlignRight, "#,##0.000000"},
         {"\nData", "carDataCotMedia", 664, 56, Qt::AlignLeft, "dd/mm/yyyy"},
         {"\nValor", "carValorCotMedia", 723, 106, Qt::AlignRight, "#,##0.000000"},
         {"Valor de\nMercado", "carValorMercado", 832, 106, Qt::AlignRight, "#,##0.000000"},
         {"Lucros/Perdas\nNão Realizados", "carValorLucroPerda", 941, 106, Qt::AlignRight, "#,##0.000000"}},
        {},
        true,
        {{"EstadoDireito", "carEstadoDireito", EstadoDireito}},
        {"Total", {"carCustoContabil", "carValorMercado", "carValorLucroPerda"}, "#,##0.000000"},
        TReacaoVazio::TituloSobre,
    };
    return lista;
}

// The validity conditions are spliced in as text with the :mrfMesAno placeholder, so the static
// statement serves whatever month is bound later. A row stands for one field on one line of
// business: if two fields have values for the same line, its name is printed twice, in the order
// of cmpNumero, since the field name is not a column. A stored zero is listed; only a null is left
// out. When nothing is found the list carries a message of its own instead of the TituloSobre
// reaction of the other two.
const TRelatorioLista &ProvisaoIBNR()
{
    // The fields of the quadro in force in the month, on the lines the company
    // operates in the month that are in force then; a line without a stored
    // value is not listed.
    static const TRelatorioLista lista = {
        QStringLiteral("Quadro 31 - Mapas Demonstrativos Provisões de Sinistros - IBNR"),
        QStringLiteral("SELECT B.cmpNome, R.ramNome, V.vdrValor\n"
                       "FROM bib_DefCampos B\n"
                       "INNER JOIN VigenciaCampos VC ON VC.cmpID = B.cmpID\n"
                       "  AND ") + CondicaoCampoVigente(QStringLiteral("VC"), QStringLiteral(":mrfMesAno")) + QStringLiteral("\n"
                       "INNER JOIN ValoresMovRamos V ON V.cmpID = B.cmpID\n"
                       "  AND V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno\n"
                       "INNER JOIN RamosSeguros R ON R.ramCodigo = V.ramCodigo AND R.graCodigo = V.graCodigo\n"
                       "INNER JOIN RamosOperacao RO ON RO.ramCodigo = R.ramCodigo AND RO.graCodigo = R.graCodigo\n"
                       "  AND RO.entCodigo = :entCodigo AND RO.mrfMesAno = :mrfMesAno\n"
                       "WHERE B.quaID = 46 AND V.vdrValor IS NOT NULL\n"
                       "  AND ")
            + CondicaoVigente(TCatalogoVigencia::Ramos, QStringLiteral("R"), QStringLiteral(":mrfMesAno"))
            + QStringLiteral("\n"
                       "ORDER BY R.ramNome, VC.cmpNumero, B.cmpID"),
        {{"Ramo de Seguro", "ramNome", 0, 500}, {"Valor", "vdrValor", 520, 160, Qt::AlignRight, "#,##0.00"}},
        QStringLiteral("Não foram preenchidas informações sobre Quadro 31 - Mapas Demonstrativos Provisões de "
                       "Sinistros - IBNR."),
        false,
        {},
        {"Total", {"vdrValor"}, "#,##0.00"},
    };
    return lista;
}

void ImprimeEmpresasLigadas(bool Preview)
{
    ImprimeLista(EmpresasLigadas(), Preview);
}

void ImprimeCarteiraAcoes(bool Preview)
{
    // ImprimeLista would build and print in one step; building the report here leaves room to
    // alter it before its data is opened. The pointer owns the report until the function returns.
    const std::unique_ptr<TRelDadosMes> rel = MontaLista(CarteiraAcoes());
    // Spans 682 to 840, over the date column (664 to 720) and the quotation column (723 to 829),
    // on the line their captions leave blank.
    RotuloRelatorio(rel->qrbTitulos, QStringLiteral("lblCotacaoMedia"), QRectF(682, 4, 158, 15),
                    QStringLiteral("Cotação Média"));
    // E fixes the company and the month printed, while L supplies the name from the company's
    // latest month, the same rule the list's own query follows. With rows for January and March, a
    // January report shows January as its month and the March name.
    rel->sqlEntidade.setSql(
        QStringLiteral("SELECT E.entCodigo, L.entNome, E.mrfMesAno\n"
                       "FROM Entidades E\n"
                       "INNER JOIN Entidades L ON L.entCodigo = E.entCodigo\n"
                       "  AND L.mrfMesAno = (SELECT MAX(M.mrfMesAno) FROM Entidades M WHERE M.entCodigo = E.entCodigo)\n"
                       "WHERE E.entCodigo = :entCodigo AND E.mrfMesAno = :mrfMesAno"));
    // Must follow setSql, so that the replaced statement is the one opened.
    rel->AbreEntidade();
    // Repeats the reaction given in CarteiraAcoes, because this path does not go through
    // ImprimeLista; change both together.
    ImprimeSeHouverDados(*rel, Preview, TReacaoVazio::TituloSobre);
}

void ImprimeProvisaoIBNR(bool Preview)
{
    ImprimeLista(ProvisaoIBNR(), Preview);
}
