/*
 * Describes six list reports of quadro 1 as data and prints them through one common routine,
 * ImprimeLista. Each entry of a static table holds the title, the query, the columns and the
 * message, with optional settings after them. TListaCadastral is the index into that table, so the
 * enumeration and the entries must keep the same order. The print functions only pick an entry and
 * pass it on with the preview flag.
 */
#include "registry/RelListasCadastrais.h"

#include "frame/Vigencia.h"
#include "registry/RelCadastrais.h"

#include <iterator>

namespace rellistascadastrais_detail {

// In the order of TListaCadastral.
const TRelatorioLista &Lista(TListaCadastral lista)
{
    // The table is built on the first call and kept until the program ends, so nothing in it may
    // depend on the current company or month: the queries, and the condition from CondicaoVigente,
    // name them as parameters. The values of an entry are positional. Representação passes true
    // after its message, and its columns run to 1047 where the others end by 718; the accounts
    // pass false there only to reach the last value, which pairs VinculadoStr with its source
    // column.
    static const TRelatorioLista listas[] = {
        {QStringLiteral("Quadro 1 - Dados Cadastrais Ramos em que opera"),
         QStringLiteral("select distinct V.ramCodigo, R.ramNome\n"
                        "from RamosOperacao V, RamosSeguros R\n"
                        "where V.ramCodigo = R.ramCodigo and V.graCodigo = R.graCodigo\n"
                        "and V.entCodigo = :entCodigo and V.mrfMesAno = :mrfMesAno\n"
                        "and ")
             + CondicaoVigente(TCatalogoVigencia::Ramos, QStringLiteral("R"), QStringLiteral(":mrfMesAno"))
             + QStringLiteral("\norder by R.ramNome"),
         {{"Ramo de Seguro", "ramCodigo", 0, 120}, {"Nome do Ramo de Seguro", "ramNome", 130, 580}},
         MensagemQuadro1(QStringLiteral("Ramos em que opera."))},

        {QStringLiteral("Quadro 1 - Dados Cadastrais Grupo em que opera"),
         QStringLiteral("select distinct O.grrCodigo, R.grrNome\n"
                        "from GruposOperacao O, GruposResseguros R\n"
                        "where O.grrCodigo = R.grrCodigo\n"
                        "and O.entCodigo = :entCodigo and O.mrfMesAno = :mrfMesAno\n"
                        "order by R.grrNome"),
         {{"Grupo de Resseguro", "grrCodigo", 0, 130}, {"Nome do Grupo de Resseguro", "grrNome", 140, 570}},
         MensagemQuadro1(QStringLiteral("Grupo em que opera."))},

        {QStringLiteral("Quadro 1 - Dados Cadastrais -  Rating"),
         QStringLiteral("SELECT R.*, A.agrNome, T.ratDescricao\n"
                        "FROM RatingRessegAdmitidas R\n"
                        "INNER JOIN AgenciasRating A ON A.agrID = R.rraAgenciaRating\n"
                        "INNER JOIN TiposRating T ON T.ratID = R.rraRating\n"
                        "WHERE R.entCodigo = :entCodigo AND R.mrfMesAno = :mrfMesAno\n"
                        "ORDER BY A.agrNome"),
         {{"Agência:", "agrNome", 0, 400}, {"Rating:", "ratDescricao", 420, 290}},
         MensagemQuadro1(QStringLiteral("Rating."))},

        {QStringLiteral("Quadro 1 - Dados Cadastrais - Contas Moeda Estrangeira"),
         QStringLiteral("SELECT C.*,\n"
                        "  (select b.bncNome from Bancos b where b.bncID = C.cmeInstBancaria) AS instBancariaStr\n"
                        "FROM ContasMoedaEstrangeira C\n"
                        "WHERE C.entCodigo = :entCodigo AND C.mrfMesAno = :mrfMesAno\n"
                        "ORDER BY C.cmeInstBancaria"),
         {{"SALDO MÍN. INICIAL", "cmeSaldoMinimo", 0, 110, Qt::AlignRight, "#,##0.00"},
          {"INSTITUIÇÃO BANCÁRIA", "instBancariaStr", 120, 250},
          {"AGÊNCIA", "cmeAgencia", 380, 80},
          {"NÚM. DA CONTA", "cmeNumConta", 470, 120},
          {"VINCULADO À KERVO", "VinculadoStr", 600, 118}},
         MensagemQuadro1(QStringLiteral("Contas Moeda Estrangeira.")),
         false,
         {{"VinculadoStr", "cmeVinculadoKervo"}}},

        {QStringLiteral("Quadro 1 - Dados Cadastrais -  Representação"),
         QStringLiteral("SELECT R.*, P.paisNome\n"
                        "FROM Representacao R\n"
                        "LEFT JOIN Paises P ON P.paisID = R.repPais\n"
                        "WHERE R.entCodigo = :entCodigo AND R.mrfMesAno = :mrfMesAno\n"
                        "ORDER BY R.repRua"),
         {{"Endereço:", "repRua", 0, 220},
          {"Bairro:", "repBairro", 225, 110},
          {"Cidade:", "repCidade", 340, 110},
          {"UF:", "repUF", 455, 25},
          {"CEP:", "repCEP", 485, 70},
          {"DDD:", "repDDD", 560, 35},
          {"Telefone:", "repTelefone", 600, 80},
          {"Fax:", "repFax", 685, 80},
          {"País:", "paisNome", 770, 100},
          {"E-mail", "repEmail", 875, 172}},
         MensagemQuadro1(QStringLiteral("Representação.")),
         true},

        {QStringLiteral("Quadro 1 - Dados Cadastrais - Apólice Responsabilidade Civil"),
         QStringLiteral("SELECT A.*,\n"
                        "  (select S.sgsNome from SegKervo S where S.sgsID = A.arcSeguradora) AS SeguradoraStr\n"
                        "FROM ApoliceResponsabilidadeCivil A\n"
                        "WHERE A.entCodigo = :entCodigo AND A.mrfMesAno = :mrfMesAno\n"
                        "ORDER BY A.arcNumero"),
         {{"NÚM. APÓLICE", "arcNumero", 0, 110},
          {"SEGURADORA", "SeguradoraStr", 115, 215},
          {"VALOR SEGURADO", "arcValorSegurado", 335, 100, Qt::AlignRight, "#,##0.00"},
          {"FRANQUIA", "arcFranquia", 440, 90, Qt::AlignRight, "#,##0.00"},
          {"INÍCIO VIGÊNCIA", "arcVigenciaIni", 545, 85, Qt::AlignLeft, "dd/mm/yyyy"},
          {"FIM VIGÊNCIA", "arcVigenciaFim", 635, 83, Qt::AlignLeft, "dd/mm/yyyy"}},
         MensagemQuadro1(QStringLiteral("Apólice de Responsabilidade Civil."))},
    };
    // This catches an entry forgotten or left over when the enumeration changes, but it compares
    // only the counts: two entries in the wrong order still compile, and each would print under
    // the other's name. Quantidade has to remain the last enumerator for its value to be the
    // count.
    static_assert(std::size(listas) == size_t(TListaCadastral::Quantidade), "a list for every TListaCadastral, in its order");
    // The index is not checked, so Quantidade itself must not be passed: the six entries have the
    // indexes 0 to 5.
    return listas[size_t(lista)];
}

} // namespace rellistascadastrais_detail

// Gives other code access to the same entries the print functions use. The reference is to the
// static table and stays valid, so callers need no copy.
const TRelatorioLista &ListaCadastral(TListaCadastral lista)
{
    return rellistascadastrais_detail::Lista(lista);
}

// A line of business is matched by its code and its group together, since the query joins on
// ramCodigo and graCodigo; only those valid in the month are listed, and distinct removes repeated
// lines.
void ImprimeRamosOpera(bool Preview)
{
    ImprimeLista(ListaCadastral(TListaCadastral::RamosOpera), Preview);
}

void ImprimeGruposOpera(bool Preview)
{
    ImprimeLista(ListaCadastral(TListaCadastral::GruposOpera), Preview);
}

// The agency and the rating are inner joins: a rating whose agency or type is not in its catalogue
// does not appear.
void ImprimeRating(bool Preview)
{
    ImprimeLista(ListaCadastral(TListaCadastral::Rating), Preview);
}

// The bank's name is a subquery, so an account with an unknown bank is still listed, with that
// column empty.
void ImprimeContasMoedaEstrangeira(bool Preview)
{
    ImprimeLista(ListaCadastral(TListaCadastral::ContasMoedaEstrangeira), Preview);
}

// The country is a left join, so an address without one is kept; the lines are ordered by street.
void ImprimeRepresentacao(bool Preview)
{
    ImprimeLista(ListaCadastral(TListaCadastral::Representacao), Preview);
}

// As with the banks, an insurer that is not found leaves only its name empty, and the policy keeps
// its line.
void ImprimeApoliceResponsabilidadeCivil(bool Preview)
{
    ImprimeLista(ListaCadastral(TListaCadastral::ApoliceResponsabilidadeCivil), Preview);
}
