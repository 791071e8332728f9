// Each quadro has one name: its Quadros row, read by TituloQuadro for a
// window's caption and by the chooser and its messages. The table below is
// every quadro's title as its paper, window and printed report give it; a row
// that says another fails, and so does a quadro added without its title here.

#include "frame/Global.h"
#include "frame/QuadrosVigentes.h"
#include "platform/sql/Query.h"
#include "support/TestDb.h"

#include <QMap>
#include <QtTest>

namespace {

// Pairs a quadro's id with the title it must show. cadaQuadroTemSeuTitulo loads these entries into
// a map and compares them in both directions with the Quadros rows of a fresh TestDb, while
// tituloDeUmaLinha leaves them aside and makes rows of its own. Both tests lend their database to
// TituloQuadro through the global ConexaoBase, because that function takes only an id, and both
// take it back before they check a result.
struct TituloEsperado {
    // The id of the Quadros row, not the number printed in the title: quadro 9 is titled "Quadro 1
    // - ...", while quadro 270 happens to carry its own id. An id may stand here once only, since
    // a second entry would replace the first in the map the test builds.
    int quadro;
    // Holds accented text, so it is decoded with QString::fromUtf8 before it is compared. Titles
    // need not be unique: ids 11 and 65 share one. Nor must a title begin with a number: 280, 285,
    // 290 and 296 begin with the name.
    const char *titulo;
};

// Number, name and sub-name, " - " between them.
const TituloEsperado Titulos[] = {
    {1, "Quadro 1 - Cadastro de Pessoas Físicas/Jurídicas"},
    {2, "Quadro 2 - Cadastro de Planos de Previdência Tradicional"},
    {3, "Quadro 3 - Cadastro de Imóveis"},
    {4, "Quadro 4 - Cadastro de Planos PGBL/PAGP/PRGP/PRSA/PRI"},
    {9, "Quadro 1 - Dados Cadastrais - Ramos em que Opera"},
    {10, "Quadro 1 - Dados Cadastrais - Administradores"},
    {11, "Quadro 1 - Dados Cadastrais - Dados Básicos"},
    {12, "Quadro 1 - Dados Cadastrais - Acionistas"},
    {13, "Quadro 1 - Dados Cadastrais - Participadas"},
    {14, "Quadro 1 - Dados Cadastrais - Dependências"},
    {16, "Quadro 2 - Prêmio Ganho"},
    {17, "Quadro 3 - Provisões"},
    {18, "Quadro 4 - Prêmios Não Ganhos"},
    {19, "Quadro 5 - Prêmios a Receber e Direito Creditório"},
    {20, "Quadro 6 - Sinistros Retidos"},
    {21, "Quadro 7 - Sinistros A Liquidar e Recp. com Resseguro"},
    {22, "Quadro 8 - Desp. de Comerc.- Despesas"},
    {23, "Quadro 9 - Desp. de Comerc.- Variação"},
    {24, "Quadro 10 - Desp.de Comerc.- Difer. e Desc. Difer."},
    {25, "Quadro 11 - Resultado Líquido de Prêmios Ganhos"},
    {26, "Quadro 13 - Importâncias Seguradas"},
    {28, "Quadro 14A - Distribuição Regional - Seguros"},
    {29, "Quadro 14B - Distribuição Regional - Previdência Tradicional"},
    {30, "Quadro 5 - Cadastro de Administradores de Fundos"},
    {31, "Quadro 17 - Bens Vinculados - Títulos Públicos"},
    {32, "Quadro 18 - Bens Vinculados - Ações"},
    {33, "Quadro 16 - Provisões Técnicas"},
    {34, "Quadro 22A - Balanço Patrimonial - Ativo"},
    {35, "Quadro 22P - Balanço Patrimonial - Passivo"},
    {36, "Quadro 23 - Demonstração - Resultado no Período"},
    {37, "Quadro 24 - Demonstração - Mutações do Patrimônio Líquido"},
    {38, "Quadro 25 - Demonstração - Origens e Aplicações de Receitas"},
    {40, "Quadro 27 - Demonstração - Margem de Solvência"},
    {41, "Quadro 28 - Demonstração - Patrimônio Líquido Ajustado"},
    {44, "Quadro 29 - Demonstração - Carteira de Ações"},
    {45, "Quadro 30 - Direitos Creditórios"},
    {46, "Quadro 31 - Provisões de Sinistros - IBNR"},
    {47, "Quadro 40 - Contribuições Arrecadadas - Previdência Tradicional"},
    {48, "Quadro 41 - Benefícios Pagos - Previdência Tradicional"},
    {49, "Quadro 42 - Resgates Pagos - Previdência Tradicional"},
    {50, "Quadro 43 - Provisões Matemáticas - Previdência Tradicional"},
    {51, "Quadro 44A - Portabilidades Internas"},
    {52, "Quadro 45 - Movimento de Planos/Fundos - Provisões"},
    {53, "Quadro 45 - Movimento de Planos/Fundos - Resgates"},
    {54, "Quadro 45 - Movimento de Planos/Fundos - Contribuições"},
    {55, "Quadro 46 - Ativos de Fundos - Ações"},
    {56, "Quadro 47 - Ativos de Fundos - Títulos Públicos"},
    {57, "Quadro 48 - Ativos de Fundos - Outras Aplicações"},
    {58, "Quadro 49 - Rentabilidade - PGBL/VGBL"},
    {59, "Quadro 14D - Distribuição Regional - PGBL/PRGP/PAGP/PRSA/PRI"},
    {60, "Quadro 19 - Bens Vinculados - Imóveis"},
    {61, "Quadro 20 - Bens Vinculados - Outras Aplicações"},
    {62, "Quadro 21 - Bens Vinculados - Ativos Totais"},
    {63, "Quadro 1 - Dados Cadastrais - Cadastro"},
    {64, "Quadro 1 - Dados Cadastrais - Operações"},
    {65, "Quadro 1 - Dados Cadastrais - Dados Básicos"},
    {66, "Quadro 26 - Demonstração - Empresas Ligadas"},
    {123, "Quadro 60 - Questionário Trimestral - Seguros"},
    {125, "Quadro 70 - Cadastro de Resseguradoras Eventuais"},
    {126, "Quadro 71 - Cadastro de Contratos de Resseguro"},
    {132, "Quadro 1 - Dados Cadastrais - Operação com Resseguradoras"},
    {133, "Quadro 51 - Movimentação de Resseguros - Repasse"},
    {134, "Quadro 65 - Provisão de Sinistros a Liquidar com Resseguradoras Estrangeiras"},
    {135, "Quadro 66 - Provisão de Sinistros a Liquidar com Resseguradoras Locais"},
    {137, "Quadro 67 - Rating de Resseguradoras Eventuais"},
    {138, "Quadro 24 - Bens Vinculados"},
    {139, "Quadro 0 - Dados Cadastrais"},
    {140, "Quadro 22 - Balanço/Demonstrações"},
    {143, "Quadro 10 - Mapas Demonstrativos"},
    {144, "Quadro 29 - Previdência Tradicional"},
    {146, "Quadro 45 - Fundos - PGBL/PAGP/PRGP"},
    {147, "Quadro 44 - Movimento - Período de Diferimento - PGBL/PAGP/PRGP"},
    {148, "Quadro 75 - Operação com Resseguros"},
    {149, "Quadro 76 - Resseguros - Cadastros"},
    {150, "Quadro 16A - Provisões Técnicas em Moeda Estrangeira"},
    {151, "Quadro 65 - Garantias de Provisão de Sinistros com Resseguradoras Estrangeiras - Cartas de Crédito"},
    {152, "Quadro 65 - Garantias de Provisão de Sinistros com Resseguradoras Estrangeiras - Depósitos"},
    {157, "Quadro 52 - Limite de Retenção"},
    {158, "Quadro 53 - Débitos com Seguros e Resseguros"},
    {200, "Quadro 58 - Benefícios Pagos - Vida Individual/Dotal"},
    {201, "Quadro 57 - Prêmios Retidos - Vida Individual/Dotal"},
    {202, "Quadro 59 - Resgates - Vida Individual/Dotal"},
    {204, "Quadro 55 - Provisão de Títulos de Capitalização"},
    {205, "Quadro 56 - Movimento dos Títulos de Capitalização"},
    {206, "Quadro 54 - Provisões de Benefícios Concedidos"},
    {210, "Quadro 38 - Vida Individual/Dotal"},
    {211, "Quadro 68 - Mapas por Vigência"},
    {212, "Quadro 6 - Cadastro de Planos de Vida Individual/Dotal"},
    {213, "Quadro 7 - Cadastro de Planos de Capitalização"},
    {214, "Quadro 60 - Provisões Matemáticas - Vida Individual/Dotal"},
    {215, "Quadro 41 - PGBL/PAGP/PRGP/PRSA/PRI"},
    {216, "Quadro 61 - Contribuições Arrecadadas - PGBL/PAGP/PRGP/PRSA/PRI"},
    {217, "Quadro 62 - Benefícios Pagos - PGBL/PAGP/PRGP/PRSA/PRI"},
    {218, "Quadro 63 - Resgates - PGBL/PAGP/PRGP/PRSA/PRI"},
    {219, "Quadro 64 - Provisões Matemáticas - PGBL/PAGP/PRGP/PRSA/PRI"},
    {220, "Quadro 92 - Capitalização"},
    {221, "Quadro 14C - Distribuição Regional - Capitalização"},
    {222, "Quadro 24A - Demonstração - Mutações do Patrimônio Líquido - Entidades sem fins lucrativos"},
    {223, "Quadro 25A - Demonstração - Origens e Aplicações de Receitas - Entidades sem fins lucrativos"},
    {225, "Quadro 42 - VGBL/VAGP/VRGP/VRSA/PRI"},
    {226, "Quadro 8 - Cadastro de Planos VGBL/VAGP/VRGP/VRSA/PRI"},
    {227, "Quadro 71 - Prêmios Retidos - VGBL/VAGP/VRGP/VRSA/PRI"},
    {228, "Quadro 72 - Benefícios Pagos - VGBL/VAGP/VRGP/VRSA/PRI"},
    {229, "Quadro 73 - Resgates - VGBL/VAGP/VRGP/VRSA/PRI"},
    {230, "Quadro 74 - Provisões Matemáticas - VGBL/VAGP/VRGP/VRSA/PRI"},
    {231, "Quadro 49A - Rentabilidade/Cobertura em Diferimento"},
    {232, "Quadro 49B - Rentabilidade/Cobertura em Benefício"},
    {233, "Quadro 50A - Distribuição Regional - VGBL/VRGP/VAGP/VRSA/PRI"},
    {234, "Quadro 61 - Questionário Trimestral - Previdência"},
    {235, "Quadro 62 - Questionário Trimestral - Capitalização"},
    {236, "Quadro 23C - DRE por Modelo de Publicação - Capitalização"},
    {237, "Quadro 23P - DRE por Modelo de Publicação - Previdência"},
    {238, "Quadro 23S - DRE por Modelo de Publicação - Seguros"},
    {239, "Quadro 23PS - DRE por Modelo de Publicação - Previdência e Seguros"},
    {240, "Quadro 23SP - DRE por Modelo de Publicação - Seguros e Previdência"},
    {241, "Quadro 68 - Mapas por Vigência - 2003"},
    {242, "Quadro 25 - Bens Livres"},
    {243, "Quadro 17A - Bens Livres - Títulos Públicos"},
    {244, "Quadro 18A - Bens Livres - Ações"},
    {245, "Quadro 19A - Bens Livres - Imóveis"},
    {246, "Quadro 20A - Bens Livres - Outras Aplicações"},
    {247, "Quadro 75A - Resultados e Outros Valores - FIE"},
    {260, "Quadro 1 - Dados Cadastrais - Pessoas de Contato"},
    {261, "Quadro 26 - Derivativos"},
    {262, "Quadro 76 - Derivativos - Futuros e Swaps"},
    {263, "Quadro 77 - Derivativos - Opções"},
    {264, "Quadro 26A - Composição dos Fundos Exclusivos de Títulos Públicos"},
    {265, "Quadro 78 - Composição dos Fundos - Futuros e Swaps"},
    {266, "Quadro 79 - Composição dos Fundos - Opções"},
    {267, "Quadro 80 - Composição dos Fundos - Ativos"},
    {268, "Quadro 81 - Composição dos Fundos - Resultados e Outros Valores"},
    {269, "Quadro 63 - Questionário Trimestral"},
    {270, "Quadro 270 - Dados Estatísticos - Sinistros Retidos"},
    {271, "Quadro 271 - Dados Estatísticos - Sinistros a Liquidar"},
    {272, "Quadro 272 - Dados Estatísticos - Prêmios"},
    {273, "Quadro 64 - Questionário de Riscos - Seguros"},
    {274, "Quadro 24T - Ativos Totais"},
    {275, "Quadro 17T - Ativos Totais - Títulos Públicos"},
    {276, "Quadro 18T - Ativos Totais - Ações"},
    {277, "Quadro 20T - Ativos Totais - Outras Aplicações"},
    {278, "Quadro 9 - Ouvidorias"},
    {279, "Quadro 65 - Questionário de Riscos - Previdência"},
    {280, "Fundos de Curto Prazo - Investimento de Curto Prazo"},
    {281, "Quadro 78A - Fundos de Curto Prazo - Futuros e Swaps"},
    {282, "Quadro 79A - Fundos de Curto Prazo - Opções"},
    {283, "Quadro 80A - Fundos de Curto Prazo - Ativos"},
    {284, "Quadro 81A - Fundos de Curto Prazo - Resultados e Outros Valores"},
    {285, "Fundos Referenciados - Investimento Referenciado"},
    {286, "Quadro 78B - Fundos Referenciados - Futuros e Swaps"},
    {287, "Quadro 79B - Fundos Referenciados - Opções"},
    {288, "Quadro 80B - Fundos Referenciados - Ativos"},
    {289, "Quadro 81B - Fundos Referenciados - Resultados e Outros Valores"},
    {290, "Fundos Cambiais - Investimento Cambial"},
    {291, "Quadro 78C - Fundos Cambiais - Futuros e Swaps"},
    {292, "Quadro 79C - Fundos Cambiais - Opções"},
    {293, "Quadro 80C - Fundos Cambiais - Ativos"},
    {294, "Quadro 81C - Fundos Cambiais - Resultados e Outros Valores"},
    {295, "Quadro 26B - Composição de Fundos Exclusivos de Títulos Públicos"},
    {296, "Fundos de Renda Fixa - Investimento de Renda Fixa"},
    {297, "Quadro 78D - Fundos de Renda Fixa - Futuros e Swaps"},
    {298, "Quadro 79D - Fundos de Renda Fixa - Opções"},
    {299, "Quadro 80D - Fundos de Renda Fixa - Ativos"},
    {300, "Quadro 81D - Fundos de Renda Fixa - Resultados e Outros Valores"},
    {301, "Quadro 66 - Questionário de Informática"},
    {302, "Quadro 302 - Dados Estatísticos - Movimento Mensal de Benefícios"},
    {303, "Quadro 303 - Dados Estatísticos - Benefícios a Regularizar"},
    {304, "Quadro 1 - Dados Cadastrais - Apólice/Endosso"},
    {305, "Quadro 1 - Dados Cadastrais - Ouvidoria DPVAT"},
    {306, "Quadro 306 - Dados Estatísticos - Benefícios Concedidos"},
    {307, "Quadro 307 - Dados Estatísticos - Estatísticas de Contribuições"},
    {308, "Quadro 1 - Dados Cadastrais - Regiões"},
    {309, "Quadro 82 - Sinistros / Prêmios Projetados"},
    {311, "Quadro 23R - Resultado no Período - Resseguros"},
    {312, "Quadro 9A - Processo do Ato Societário"},
    {313, "Quadro 1 - Dados Cadastrais - Representação"},
    {314, "Quadro 1 - Dados Cadastrais - Rating"},
    {315, "Quadro 1 - Dados Cadastrais - Contas Moeda Estrangeira"},
    {316, "Quadro 44B - Portabilidades Externas"},
    {317, "Quadro 22PN - Balanço Patrimonial - Passivo não Operacional"},
    {318, "Quadro 51A - Movimentação de Resseguros - Aceites"},
    {319, "Quadro 83 - Movimentação de Conta de Moeda Estrangeira Vinculada"},
    {320, "Quadro 1 - Dados Cadastrais - Apólice Responsabilidade Civil"},
    {321, "Quadro 100 - Movimentação de Resseguros - Aceites"},
    {322, "Quadro 322 - Dados Estatísticos - Sinistros Retidos (Seguros de Pessoas)"},
    {323, "Quadro 323 - Dados Estatísticos - Sinistros a Liquidar (Seguros de Pessoas)"},
    {324, "Quadro 324 - Dados Estatísticos - Prêmios (Seguros de Pessoas)"},
    {325, "Quadro 100 - Movimentação de Resseguros por Cedentes"},
    {326, "Quadro 10G - Mapas Demonstrativos por Grupos"},
    {327, "Quadro 2R - Prêmios Ganhos - Por Grupo de Resseguro"},
    {328, "Quadro 3R - Provisão de Resseguro - Por Grupo de Resseguro"},
    {329, "Quadro 6R - Sinistros Retidos - Por Grupo de Resseguro"},
    {330, "Quadro 7R - Sinistros a Liquidar - Por Grupo de Resseguro"},
    {331, "Quadro 52R - Limite de Retenção - Por Grupo de Resseguro"},
    {332, "Quadro 51R - Movimentação de Resseguros - Repasse - Por Grupo de Resseguro"},
    {333, "Quadro 51AR - Movimentação de Resseguros - Aceites - Por Grupo de Resseguro"},
    {334, "Quadro 71R - Cadastro de Contratos de Resseguro"},
    {335, "Quadro 1 - Dados Cadastrais - Grupo em que Opera"},
    {336, "Quadro 100 - Movimentação de Resseguros por Cedentes - Moeda Estrangeira"},
    {337, "Quadro 51R - Movimentação de Resseguros - Repasse"},
    {338, "Quadro 25B - Demonstração - Fluxos de Caixa"},
    {339, "Quadro 51AR - Movimentação de Resseguros - Aceite"},
    {340, "Quadro 75B - Resultados e Outros Valores - FIFE"},
    {341, "Quadro 49C - Patrimônio em Diferimento - FIE"},
    {342, "Quadro 49D - Patrimônio em Benefício - FIE"},
    {343, "Quadro 48G - FIE"},
    {344, "Quadro 75C - Resultados e Outros Valores - FIE"},
    {345, "Quadro 75D - Resultados e Outros Valores - FIFE"},
    {346, "Quadro 46A - Ativos de Fundos - Ações"},
    {347, "Quadro 47A - Ativos de Fundos - Títulos Públicos"},
    {348, "Quadro 48A - Ativos de Fundos - Outras Aplicações"},
    {349, "Quadro 48E - Ativos - FIE"},
    {350, "Quadro 46B - Ativos de Fundos - Ações"},
    {351, "Quadro 47B - Ativos de Fundos - Títulos Públicos"},
    {352, "Quadro 48B - Ativos de Fundos - Outras Aplicações"},
    {353, "Quadro 48F - Ativos - FIE - Seguros"},
    {354, "Quadro 84 - Capital Adicional - Parcela 1 (CAcred1) - Ressegurador - Seguros"},
    {355, "Quadro 85 - Capital Adicional - Parcela 1 (CAcred1) - Seguradoras e EAPC's - Seguros"},
    {357, "Quadro 86 - Capital Adicional - Parcela 1 (CAcred1) - Segurador - Resseguros"},
    {358, "Quadro 87 - Capital Adicional - Parcela 1 (CAcred1) - Previdência"},
    {359, "Quadro 88 - Capital Adicional - Parcela 1 (CAcred1) - Capitalização"},
    {360, "Quadro 89 - Capital Adicional - Parcela 1 (CAcred1) - Ressegurador - Resseguros"},
    {361, "Quadro 89 - Capital Adicional - Parcela 1 (CAcred1) - Seguros"},
    {362, "Quadro 89R - Capital Adicional - Parcela 1 (CAcred1) - Resseguros"},
    {363, "Quadro 90 - Capital Adicional - Parcela 2 (CACred2)"},
    {364, "Quadro 88 - Capital Adicional baseado nos Riscos de Crédito"},
    {365, "Quadro 64A - Provisões Matemáticas por Fundo - PGBL/PAGP/PRGP/PRSA/PRI"},
    {366, "Quadro 74A - Provisões Matemáticas por Fundo - VGBL/VAGP/VRGP/VRSA/PRI"},
    {367, "Quadro 91 - Prêmios e Sinistros Retidos - Resseguros Proporcionais"},
};

} // namespace

// Qt Test calls the private slots by itself. A slot ending in _data is not a test: it fills the
// table from which the slot of the same name without the suffix runs once per row. Renaming one of
// the pair without the other leaves QFETCH with nothing to fetch.
class TestNomesQuadros : public QObject {
    Q_OBJECT
private slots:
    void cadaQuadroTemSeuTitulo();
    void tituloDeUmaLinha_data();
    void tituloDeUmaLinha();
};

// Compares two sets: every row needs an entry with the same text, and every entry needs a row.
// Differences are gathered instead of stopping at the first, so one run lists every title that
// disagrees. Nothing is inserted here, so the rows compared are the ones TestDb itself provides.
void TestNomesQuadros::cadaQuadroTemSeuTitulo()
{
    // Lives until the slot returns, so ConexaoBase may point at its connection only inside this
    // function.
    vek::test::TestDb db;
    ConexaoBase = &db.connection();
    // Keyed by id and kept in ascending order by QMap, so the last loop reports titles without a
    // row in id order.
    QMap<int, QString> esperados;
    for (const TituloEsperado &t : Titulos)
        esperados.insert(t.quadro, QString::fromUtf8(t.titulo));
    QStringList erros;
    // Only the ids are read here. The text comes from TituloQuadro, so the way a title is put
    // together is checked along with the stored row. The ORDER BY keeps the messages in the same
    // order from run to run.
    vek::sql::Query q(db.connection(), "SELECT quaID FROM Quadros ORDER BY quaID");
    q.exec();
    // The ids are all read before the first title is asked for, so no result set is being stepped
    // through while TituloQuadro works on the same connection. The reverse check below uses the
    // list again.
    QList<int> linhas;
    while (q.next())
        linhas << q.value(0).toInt();
    // Gives at most one message per row. If the name of row 16 became "Prêmio", TituloQuadro would
    // return "Quadro 2 - Prêmio", which differs from "Quadro 2 - Prêmio Ganho", and the message
    // would show both texts.
    for (int quadro : linhas) {
        // The missing entry has to be ruled out first: value() returns an empty string for an
        // unknown key, so a new quadro would otherwise be reported as having a wrong title instead
        // of none.
        if (!esperados.contains(quadro))
            erros << QString("%1: no title in the table, the row says \"%2\"").arg(quadro).arg(TituloQuadro(quadro));
        else if (TituloQuadro(quadro) != esperados.value(quadro))
            erros << QString("%1: the row says \"%2\", its title is \"%3\"")
                         .arg(quadro)
                         .arg(TituloQuadro(quadro), esperados.value(quadro));
    }
    // Catches what the loop over the rows cannot, an entry whose row is gone. A row renumbered
    // from 158 to 159 gives two messages: 159 has no title in the table, and 158 is a title
    // without a row.
    for (auto it = esperados.begin(); it != esperados.end(); ++it)
        if (!linhas.contains(it.key()))
            erros << QString("%1: a title without a row").arg(it.key());
    // Cleared before the check, because QVERIFY2 returns from the slot when it fails. A reset
    // placed after it would be skipped, and the global would go on pointing into a database
    // already destroyed.
    ConexaoBase = nullptr;
    QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
}

// How a row makes its title: with or without a sub-name or a number; the id
// alone for a quadro without a row.
void TestNomesQuadros::tituloDeUmaLinha_data()
{
    // The columns fix the order of the values streamed into each row, and their names and types
    // must match the QFETCH lines of the test. This one holds the VALUES tuple as SQL text, or
    // nothing when no row is to exist.
    QTest::addColumn<QString>("linha");
    QTest::addColumn<int>("quadro");
    QTest::addColumn<QString>("titulo");
    // The tuple follows the column list of the INSERT in the test: id, order, number, name,
    // sub-name. Ids 9001 and 9002 lie above 367, the highest in the table of titles, so they meet
    // no row the first test accepts. A NULL sub-name must not leave a second " - " behind.
    QTest::newRow("name") << "(9001, 90010, '93', 'Reserva', NULL)" << 9001 << "Quadro 93 - Reserva";
    // The word "Quadro" and both separators are added when the title is made; the row stores only
    // '17', 'Bens Vinculados' and 'Ações'.
    QTest::newRow("sub-name") << "(9001, 90010, '17', 'Bens Vinculados', 'Ações')" << 9001
                              << "Quadro 17 - Bens Vinculados - Ações";
    // An empty sub-name has to count like a NULL one, or the title would end in " - ". Blanks
    // around the stored parts are dropped too: ' 55 ' and 'Provisão ' give "Quadro 55 - Provisão".
    QTest::newRow("empty sub-name, blanks around") << "(9001, 90010, ' 55 ', 'Provisão ', '')" << 9001
                                                   << "Quadro 55 - Provisão";
    // Without a number the whole "Quadro n - " beginning goes, not just the number, which is how
    // titles such as that of quadro 280 come about.
    QTest::newRow("no number") << "(9001, 90010, NULL, 'Fundos', 'Investimento')" << 9001 << "Fundos - Investimento";
    // An empty tuple inserts nothing, so 9002 has no row and the title is made from the id asked
    // for.
    QTest::newRow("no row") << "" << 9002 << "Quadro 9002";
}

// Runs once per data row, each time on a new TestDb, which is why several rows can insert the same
// id 9001 without a conflict.
void TestNomesQuadros::tituloDeUmaLinha()
{
    QFETCH(QString, linha);
    QFETCH(int, quadro);
    QFETCH(QString, titulo);
    vek::test::TestDb db;
    // With an empty tuple the statement would end after VALUES and be a syntax error, so the case
    // without a row skips the INSERT.
    if (!linha.isEmpty())
        db.exec("INSERT INTO Quadros (QUAID, QUAORDEM, QUANUM, QUANOME, QUASUBNOME) VALUES " + linha);
    ConexaoBase = &db.connection();
    // Kept in a local so that the global can be cleared before QCOMPARE, which returns from the
    // slot on a mismatch.
    const QString lido = TituloQuadro(quadro);
    ConexaoBase = nullptr;
    QCOMPARE(lido, titulo);
}

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include after it has
// to stay, because a class with Q_OBJECT declared in a .cpp needs its generated meta-object code
// compiled in the same file.
QTEST_GUILESS_MAIN(TestNomesQuadros)
#include "tst_nomesquadros.moc"
