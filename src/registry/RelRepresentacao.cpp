/*
 * Lists the month's representation offices with their address and contact columns, and goes
 * through ImprimeSeHouverDados with a message naming the list.
 */
#include "registry/RelRepresentacao.h"

// The left join keeps an office whose repPais matches no country; only its country column is then
// blank.
TRptRepresentacao::TRptRepresentacao()
    : TRelCadastral(QStringLiteral("Quadro 1 - Dados Cadastrais -  Representação"),
                    QStringLiteral("SELECT R.*, P.paisNome\n"
                                   "FROM Representacao R\n"
                                   "LEFT JOIN Paises P ON P.paisID = R.repPais\n"
                                   "WHERE R.entCodigo = :entCodigo AND R.mrfMesAno = :mrfMesAno\n"
                                   "ORDER BY R.repRua"),
                    true)
{
    AbreDados();
    // The columns run to 875 + 172 = 1047 units, which is why this list needs the wide page; a new
    // column has to take its width from the others.
    DefineLista({{"Endereço:", "repRua", 0, 220},
                 {"Bairro:", "repBairro", 225, 110},
                 {"Cidade:", "repCidade", 340, 110},
                 {"UF:", "repUF", 455, 25},
                 {"CEP:", "repCEP", 485, 70},
                 {"DDD:", "repDDD", 560, 35},
                 {"Telefone:", "repTelefone", 600, 80},
                 {"Fax:", "repFax", 685, 80},
                 {"País:", "paisNome", 770, 100},
                 {"E-mail", "repEmail", 875, 172}});
}

void ImprimeRepresentacao(bool Preview)
{
    TRptRepresentacao rel;
    ImprimeSeHouverDados(rel, Preview, MensagemQuadro1(QStringLiteral("Representação.")));
}
