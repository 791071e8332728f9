/*
 * Builds the list definitions of five fund return reports from a table of members and hands them
 * to the common list printer. ListaRentabilidade takes the member's row and the month, chooses
 * between two queries and their matching field names, then lays out the columns, calculated cells
 * and totals. The plan cell goes back through the same table, because each member names its own
 * set of plan kinds. The print procedures differ only in the member they pass, and they read the
 * month from the global MesAnoAtual.
 */
#include "reports/RelRentabilidade.h"

#include "frame/FormatoCPFCNPJ.h"
#include "frame/Global.h"
#include "frame/Vigencia.h"

#include <algorithm>
#include <vector>

namespace relrentabilidade_detail {

// One row of the member table. An empty planos does more than drop the plan column:
// ListaRentabilidade takes it as the mark of a fund report and switches query and field names with
// it, so plano may be null only in such a row.
struct TMembroRentabilidade {
    int quadro;
    const char *titulo;
    const char *vazio;
    std::vector<int> planos;                 // the plan kinds whose short names it prints; none: no plan column
    QString (*plano)(const QString &);       // the plan cell from tpCodigo
};

const TMembroRentabilidade &Membro(TRentabilidade membro);

// Holds the names for the whole family, whichever member prints them. NomeCurtoPlano narrows them
// to the member's own kinds, so a new kind needs a case here and an entry in planos of each member
// that should show it.
QString NomeCurto(int tpCodigo)
{
    switch (tpCodigo) {
    case 4: return QStringLiteral("PGBL");
    case 5: return QStringLiteral("PAGP");
    case 6: return QStringLiteral("PRGP");
    case 7: return QStringLiteral("VGBL");
    case 8: return QStringLiteral("VAGP");
    case 9: return QStringLiteral("VRGP");
    case 15: return QStringLiteral("PRSA");
    case 16: return QStringLiteral("PRI-Prev.");
    case 17: return QStringLiteral("VRSA");
    case 18: return QStringLiteral("PRI-VIDA");
    default: return {};
    }
}

// The plano field is a plain function pointer that receives only the cell's text, so the member is
// fixed as a template argument instead. Text that is not a whole number, including empty text,
// gives an empty cell.
template <TRentabilidade M>
QString Plano(const QString &tpCodigo)
{
    bool ok = false;
    const int tp = tpCodigo.toInt(&ok);
    return ok ? NomeCurtoPlano(M, tp) : QString();
}

const TMembroRentabilidade &Membro(TRentabilidade membro)
{
    // Rows are found by the enumerator's value, so they must stand in the order of TRentabilidade.
    // The member given to Plano in a row must be that row's own, or the cell would be filtered by
    // another member's kinds.
    static const TMembroRentabilidade membros[] = {
        {58, "Quadro 49 - PGBL - Rentabilidade",
         "Não foram preenchidas informações para o Quadro 49 - PGBL - Rentabilidade.", {4, 5, 6, 7, 8, 9},
         Plano<TRentabilidade::PGBL>},
        {231, "Quadro 49A - PGBL/VGBL - Cobertura/Rentabilidade - Diferimento",
         "Não foram preenchidas informações para o Quadro 49A - PGBL/VGBL - Coberture/Rentabilidade diferimento.",
         {4, 5, 6, 7, 8, 9, 15, 17}, Plano<TRentabilidade::Diferimento>},
        {232, "Quadro 49B - PGBL/VGBL - Cobertura/Rentabilidade - Benefício",
         "Não foram preenchidas informações para o Quadro 49B - PGBL/VGBL - Cobertura/Rentabilidade. Benefício",
         {4, 5, 6, 7, 8, 9, 15, 16, 17, 18}, Plano<TRentabilidade::Beneficio>},
        {341, "Quadro 49C - PGBL/VGBL - Patrimônio em Diferimento",
         "Não foram preenchidas informações para o Quadro 49C - PGBL/VGBL - Patrimônio em Diferimento.", {}, nullptr},
        {342, "Quadro 49D - PGBL/VGBL - Patrimônio em Benefício",
         "Não foram preenchidas informações para o Quadro 49D - PGBL/VGBL - Patrimônio em Benefício.", {}, nullptr},
    };
    // This compares only the counts: a missing row stops the build, but two rows swapped would
    // still compile.
    static_assert(std::size(membros) == size_t(TRentabilidade::Quantidade),
                  "a member for every TRentabilidade, in its order");
    return membros[static_cast<int>(membro)];
}

// The company's name comes from its latest month.
const char *const EntidadeRecente =
    "JOIN Entidades T2 ON T2.entCodigo = T1.entCodigo\n"
    "     AND T2.mrfMesAno = (SELECT MAX(E.mrfMesAno) FROM Entidades E WHERE E.entCodigo = T1.entCodigo)\n";

// 49, 49A, 49B: the stored CETIP code, or from April 2009 (49A, 49B) the
// register's mnemonic of the fund and plan kind (a fund not registered is left out).
QString SqlPlanos(int quadro, bool mnemonico)
{
    QString sql = QStringLiteral("SELECT T1.entCodigo, T1.mrfMesAno, T1.QuaID, T1.pbrtRentabAno, T1.pbrtRentabMes,\n"
                                 "       T1.pbrtValorCota, T1.pbrtValorPatrLiq, T1.pbrtQtdCotas, T1.pbrtQtdCotasResg,\n");
    sql += mnemonico ? QStringLiteral("       CF.CNFMNEMONICO AS pbrtCodCetip,") : QStringLiteral("       T1.pbrtCodCetip,");
    sql += QStringLiteral(" T2.entNome, T1.funCGC, T1.tpCodigo\nFROM PGBLRENT T1\n") + QLatin1String(EntidadeRecente);
    // The register is keyed by the first five characters of the company code, hence the substr on
    // both sides. Matching on the plan kind too lets one fund carry a different mnemonic for each
    // kind.
    if (mnemonico)
        sql += QStringLiteral("JOIN CNPJFIE CF ON CF.ENTCODIGO = substr(T2.entCodigo, 1, 5) AND CF.ENTCODIGO = substr(T1.entCodigo, 1, 5)\n"
                              "     AND CF.CNPJFUNDO = T1.FUNCGC AND CF.TPCODIGO = T1.tpCodigo\n");
    // The call to arg applies to this last literal alone, so a percent sign in the text before it
    // would be left untouched.
    return sql + QStringLiteral("WHERE T1.entCodigo = :entCodigo AND T1.mrfMesAno = :mrfMesAno AND T1.QuaID = %1\n"
                                "ORDER BY T1.tpCodigo, T1.funCGC")
                     .arg(quadro);
}

// 49C, 49D: the funds registered in the month; equal lines print once.
QString SqlFundos(int quadro)
{
    // The same text serves as the select list and as the GROUP BY, which is what folds equal lines
    // into one. A column added here enters both, and lines differing only in that column would
    // then print separately.
    const QString colunas = QStringLiteral(
        "T1.rtfnRentabAno, T1.rtfnRentabMes, T1.rtfnValorCota, T1.rtfnValorPatrLiq, T1.rtfnQtdCotas,\n"
        "       T1.rtfnQtdCotasResg, CF.CNFMNEMONICO, T2.entNome, T1.FUNCGC");
    return QStringLiteral("SELECT ") + colunas + QStringLiteral("\nFROM RentabilidadeFundos T1\n")
        + QLatin1String(EntidadeRecente)
        + QStringLiteral("JOIN CNPJFIE CF ON CF.ENTCODIGO = substr(T2.entCodigo, 1, 5) AND CF.ENTCODIGO = substr(T1.entCodigo, 1, 5)\n"
                         "     AND CF.CNPJFUNDO = T1.FUNCGC\n"
                         "     AND ")
        + CondicaoVigente(TCatalogoVigencia::FundosCNPJ, QStringLiteral("CF"), QStringLiteral(":mrfMesAno"))
        + QStringLiteral("\nWHERE T1.entCodigo = :entCodigo AND T1.mrfMesAno = :mrfMesAno AND T1.QuaID = %1\n"
                         "GROUP BY ")
              .arg(quadro)
        + colunas + QStringLiteral("\nORDER BY T1.FUNCGC");
}

// The names of the six amounts of a member's rows.
struct TValores {
    // Filled by position with plain strings, so a name out of order compiles and puts an amount
    // under the wrong heading.
    const char *ano, *mes, *cota, *pl, *qtd, *resg;
};
constexpr TValores ValoresPlanos{"pbrtRentabAno", "pbrtRentabMes", "pbrtValorCota", "pbrtValorPatrLiq", "pbrtQtdCotas",
                                 "pbrtQtdCotasResg"};
constexpr TValores ValoresFundos{"rtfnRentabAno", "rtfnRentabMes", "rtfnValorCota", "rtfnValorPatrLiq", "rtfnQtdCotas",
                                 "rtfnQtdCotasResg"};

} // namespace relrentabilidade_detail

QString NomeCurtoPlano(TRentabilidade membro, int tpCodigo)
{
    // The member's list is checked before the name is looked up. For example, kind 16 has the name
    // "PRI-Prev." and prints it in 49B, but gives an empty text in 49A, whose list goes from 15 to
    // 17.
    const auto &planos = relrentabilidade_detail::Membro(membro).planos;
    return std::find(planos.cbegin(), planos.cend(), tpCodigo) != planos.cend()
        ? relrentabilidade_detail::NomeCurto(tpCodigo)
        : QString();
}

TRelatorioLista ListaRentabilidade(TRentabilidade membro, QDate mes)
{
    namespace d = relrentabilidade_detail;
    const d::TMembroRentabilidade &m = d::Membro(membro);
    const bool fundos = m.planos.empty();
    // The first of April 2009 already counts as the mnemonic's period, while a date in March 2009
    // still takes the stored code. Quadro 49 keeps the stored code in every month, and the fund
    // reports use the mnemonic whatever the month. The flag must drive both the query and the
    // column heading.
    const bool mnemonico = fundos || (membro != TRentabilidade::PGBL && mes >= InicioMnemonico);
    const d::TValores &v = fundos ? d::ValoresFundos : d::ValoresPlanos;
    // The plan column is 70 wide and leaves a gap of 5. The last column therefore ends at 75 + 825
    // + 135 = 1035 with it, and at 960 without it.
    const double x = fundos ? 0 : 75; // after the plan column

    TRelatorioLista lista;
    lista.titulo = QString::fromUtf8(m.titulo);
    lista.sql = fundos ? d::SqlFundos(m.quadro) : d::SqlPlanos(m.quadro, mnemonico);
    if (!fundos)
        lista.colunas.push_back({"Plano", "Plano", 0, 70});
    const Qt::Alignment direita = Qt::AlignRight;
    // The second value of each column is the field it shows. CNPJFundo, like Plano above, is no
    // column of the query: it is produced by the entry of the same name in calculos, so the two
    // names must agree.
    lista.colunas.insert(lista.colunas.end(), {
        {"CNPJ do Fundo", "CNPJFundo", x, 115},
        {mnemonico ? "Mnemônico" : "Código CETIP", fundos ? "CNFMNEMONICO" : "pbrtCodCetip", x + 120, 110},
        {"Rentab. Anual", v.ano, x + 235, 100, direita, "#,##0.00"},
        {"Valor da Cota", v.cota, x + 340, 110, direita, "#,##0.00"},
        {"Número de Cotas", v.qtd, x + 455, 120, direita, "#,##0.00"},
        {"Rentabilidade\nMensal", v.mes, x + 580, 100, direita, "#,##0.00"},
        {"Valor do PL", v.pl, x + 685, 135, direita, "#,##0.00"},
        {"Número de\nCotas Resgatadas", v.resg, x + 825, 135, direita, "#,##0.00"},
    });
    lista.vazio = QString::fromUtf8(m.vazio);
    lista.paisagem = true;
    lista.calculos = {{"CNPJFundo", "funCGC", [](const QString &t) { return FormataCPFCNPJ(t, TFormatoCPFCNPJ::CNPJ); }}};
    // Added under the same condition as the plan column, since m.plano is null for the fund
    // reports.
    if (!fundos)
        lista.calculos.push_back({"Plano", "tpCodigo", m.plano});
    // The totals name the same six fields as the columns, but their mask has no thousands
    // grouping.
    lista.resumo = {"TOTAL:", {v.ano, v.cota, v.qtd, v.mes, v.pl, v.resg}, "#0.00"};
    return lista;
}

void ImprimePGBLRent(bool Preview)
{
    // The month is read at the time of the call, so MesAnoAtual must be set before printing.
    ImprimeLista(ListaRentabilidade(TRentabilidade::PGBL, MesAnoAtual), Preview);
}

void ImprimePGBLRentdiferimento(bool Preview)
{
    ImprimeLista(ListaRentabilidade(TRentabilidade::Diferimento, MesAnoAtual), Preview);
}

void ImprimePGBLRentBeneficio(bool Preview)
{
    ImprimeLista(ListaRentabilidade(TRentabilidade::Beneficio, MesAnoAtual), Preview);
}

void ImprimeRentFundosDiferimento(bool Preview)
{
    // A fund member ignores the month when the list is built; the month still reaches the query
    // through the :mrfMesAno parameter.
    ImprimeLista(ListaRentabilidade(TRentabilidade::FundosDiferimento, MesAnoAtual), Preview);
}

void ImprimeRentFundosBeneficio(bool Preview)
{
    ImprimeLista(ListaRentabilidade(TRentabilidade::FundosBeneficio, MesAnoAtual), Preview);
}
