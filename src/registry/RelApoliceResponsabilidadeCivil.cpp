/*
 * Lists the month's civil-liability policies with insurer, insured amount, deductible and term.
 * The query and title go to the base class, the constructor opens the data and lays out the
 * columns, and the print function runs it all.
 */
#include "registry/RelApoliceResponsabilidadeCivil.h"

// The insurer's name comes from a sub-select, not a join, so a policy whose arcSeguradora has no
// match in SegKervo is still listed, with SeguradoraStr null.
TRptApoliceResponsabilidadeCivil::TRptApoliceResponsabilidadeCivil()
    : TRelCadastral(QStringLiteral("Quadro 1 - Dados Cadastrais - Apólice Responsabilidade Civil"),
                    QStringLiteral("SELECT A.*,\n"
                                   "  (select S.sgsNome from SegKervo S where S.sgsID = A.arcSeguradora) AS SeguradoraStr\n"
                                   "FROM ApoliceResponsabilidadeCivil A\n"
                                   "WHERE A.entCodigo = :entCodigo AND A.mrfMesAno = :mrfMesAno\n"
                                   "ORDER BY A.arcNumero"))
{
    AbreDados();
    DefineLista({{"NÚM. APÓLICE", "arcNumero", 0, 110},
                 {"SEGURADORA", "SeguradoraStr", 115, 215},
                 {"VALOR SEGURADO", "arcValorSegurado", 335, 100, Qt::AlignRight, "#,##0.00"},
                 {"FRANQUIA", "arcFranquia", 440, 90, Qt::AlignRight, "#,##0.00"},
                 {"INÍCIO VIGÊNCIA", "arcVigenciaIni", 545, 85, Qt::AlignLeft, "dd/mm/yyyy"},
                 {"FIM VIGÊNCIA", "arcVigenciaFim", 635, 83, Qt::AlignLeft, "dd/mm/yyyy"}});
}

void ImprimeApoliceResponsabilidadeCivil(bool Preview)
{
    TRptApoliceResponsabilidadeCivil rel;
    ImprimeSeHouverDados(rel, Preview, MensagemQuadro1(QStringLiteral("Apólice de Responsabilidade Civil.")));
}
