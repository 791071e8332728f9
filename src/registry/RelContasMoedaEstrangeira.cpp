/*
 * Lists the company's foreign-currency accounts of the month, one line per account. The
 * constructor passes title and query to the base, adds the derived text column, opens the data and
 * then sets the columns.
 */
#include "registry/RelContasMoedaEstrangeira.h"

// The bank's name comes from a subquery, so an account whose bank is not found keeps its line,
// without a name. The order follows the bank's code, not its name.
TRptContasMoedaEstrangeira::TRptContasMoedaEstrangeira()
    : TRelCadastral(QStringLiteral("Quadro 1 - Dados Cadastrais - Contas Moeda Estrangeira"),
                    QStringLiteral("SELECT C.*,\n"
                                   "  (select b.bncNome from Bancos b where b.bncID = C.cmeInstBancaria) AS instBancariaStr\n"
                                   "FROM ContasMoedaEstrangeira C\n"
                                   "WHERE C.entCodigo = :entCodigo AND C.mrfMesAno = :mrfMesAno\n"
                                   "ORDER BY C.cmeInstBancaria"))
{
    // The query has no VinculadoStr: it is derived here from cmeVinculadoKervo, for the last
    // column to name.
    CampoSimNao(qryDados, QStringLiteral("VinculadoStr"), QStringLiteral("cmeVinculadoKervo"));
    AbreDados();
    DefineLista({{"SALDO MÍN. INICIAL", "cmeSaldoMinimo", 0, 110, Qt::AlignRight, "#,##0.00"},
                 {"INSTITUIÇÃO BANCÁRIA", "instBancariaStr", 120, 250},
                 {"AGÊNCIA", "cmeAgencia", 380, 80},
                 {"NÚM. DA CONTA", "cmeNumConta", 470, 120},
                 {"VINCULADO À KERVO", "VinculadoStr", 600, 118}});
}

void ImprimeContasMoedaEstrangeira(bool Preview)
{
    TRptContasMoedaEstrangeira rel;
    ImprimeSeHouverDados(rel, Preview, MensagemQuadro1(QStringLiteral("Contas Moeda Estrangeira.")));
}
