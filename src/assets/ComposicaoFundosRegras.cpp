/*
 * Holds the page tables of the two fund composition windows and the rules they share. The month
 * decides where the funds come from, the register or the month's own asset lines, and that choice
 * fixes both the fund query and the column read from it. For the fund chosen, a list page runs a
 * query picked by its content, while a results page uses a grid over ValoresResOutros whose
 * missing fields are filled with zeros. The two windows read the same tables, so what keeps their
 * rows apart is the letter or type code in each page row.
 */
#include "assets/ComposicaoFundosRegras.h"
#include "assets/ResOutrosValoresRegras.h"

#include "frame/Vigencia.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"

#include <QStringList>

namespace composicaofundos_detail {

using C = TConteudoComposicao;

// This column and Quantidade serve both page tables, so a new width or caption shows in the
// exclusive funds window and in the category window alike.
constexpr TColunaMestre Vencimento{"bmvDataVencimento", "Vencimento", 100};
constexpr TColunaMestre Quantidade{"bmvQuantidade", "Quantidade", 100};

// Item, content, page, quadro, fund box, its query, include button, list or
// grid, dataset or header, code, detail window, fund routine, type code, undo
// and clear buttons, columns.
constexpr std::array<TPaginaComposicao, 5> PaginasExclusivos{{
    {"Fundos", C::Titulo, "", 0, "", "", "", "", "", "", "", "", 0, "", "", {}},
    {"Quadro 78  - Futuros e Swaps",
     C::Futuros,
     "Futuros",
     265,
     "cmbCNPJFuturos",
     "SqlCNPJ",
     "btnIncluiFundo",
     "FrameFiltroCadastro1",
     "cdsFuturos",
     "F",
     "TFrmDerFundosDet",
     "CNPJFundoFuturos",
     0,
     "",
     "",
     {TColunaMestre{"TpdiD", "Código", 60},
      {"TpdDescricao", "Tipo", 120},
      Vencimento,
      Quantidade}},
    {"Quadro 79  - Opções ",
     C::Opcoes,
     "Opcoes",
     266,
     "cmbCNPJOpcoes",
     "SqlCNPJOpcoes",
     "BtnIncluiFundosOpcoes",
     "FrameFiltroCadastro2",
     "cdsOpcoes",
     "E",
     "TFrmDerFundosSwapDet",
     "CNPJFundoOpcoes",
     0,
     "",
     "",
     {TColunaMestre{"bmvCodSelicCetip", "SELIC/CETIP", 100},
      {"TpbDescricao", "Bolsa", 100},
      {"bmvPosicao", "Posição", 60},
      {"bmvDataVencimento", "Data Vencimento", 110},
      Quantidade}},
    {"Quadro 80  - Ativos",
     C::Ativos,
     "Ativos",
     267,
     "cmbCNPJAtivos",
     "SqlCNPJAtivos",
     "BtnIncluiFundoAtivo",
     "FrameFiltroCadastro3",
     "cdsAtivosTipos",
     "A",
     "TFrmDerivativosDet",
     "CNPJFundoAtivos",
     0,
     "",
     "",
     {TColunaMestre{"bemCodigo", "Código", 60},
      {"BemNome", "Tipo", 220},
      {"bmvCodSelicCetip", "CETIP/SELIC", 110}}},
    {"Quadro 81  - Resultados e Outros Valores",
     C::Resultados,
     "OutrosValores",
     268,
     "CmbResFundos",
     "sqlFundos",
     "BtnIncluiFundoValores",
     "grpQ2",
     "Header1",
     "",
     "",
     "",
     10,
     "btnDesfazer1",
     "btnApaga",
     {}},
}};

// ZeroAposVigencia is not given here and keeps its default of false, unlike in Categorias, which
// sets it as its last value. ModoAntigo is true only here, so this is the window whose funds may
// come from the 1188 lines.
const TComposicao Exclusivos{"TfrmFundosExclusivos",
                             "Composição de Fundos",
                             "265,266,267,268",
                             264,
                             true,
                             PaginasExclusivos,
                             {720, 440}};

// The composition by fund category: four headings, each with the futures,
// options, assets and results of one category. The futures lists of C and D
// show the quantity before the maturity; the titles differ as the pages do.
constexpr TColunaMestre Codigo{"TpdiD", "Código", 60};
constexpr TColunaMestre TipoDerivativo{"TpdDescricao", "Tipo", 120};
constexpr TColunaMestre Bolsa{"TpbDescricao", "Bolsa", 100};
constexpr TColunaMestre Posicao{"bmvPosicao", "Posição", 60};
// Reads the same field as Vencimento, under the longer caption and width of the options pages; the
// futures pages take Vencimento.
constexpr TColunaMestre DataVencimento{"bmvDataVencimento", "Data Vencimento", 110};
// Captioned "Código" like Codigo, but reads the asset code of the line, the field the assets query
// sorts by, where Codigo reads the derivative type.
constexpr TColunaMestre CodigoBem{"bemCodigo", "Código", 60};
constexpr TColunaMestre NomeBem{"BemNome", "Tipo", 220};

// clang-format off
constexpr std::array<TPaginaComposicao, 20> PaginasCategorias{{
    {"Investimento de Curto Prazo ", C::Titulo, "", 0, "", "", "", "", "", "", "", "", 0, "", "", {}},
    {"Quadro 78A  - Futuros e Swaps", C::Futuros, "Futuros", 281, "cmbCNPJFuturos", "SqlCNPJ", "btnIncluiFundo", "FrameFiltroCadastro1", "cdsFuturos", "B", "TFrmCompFundosFuturosA", "CNPJFundoFuturosA", 0, "", "", {Codigo, TipoDerivativo, Vencimento, Quantidade}},
    {"Quadro 79A  - Opções ", C::Opcoes, "Opcoes", 282, "cmbCNPJOpcoes", "SqlCNPJOpcoes", "BtnIncluiFundosOpcoes", "FrameFiltroCadastro2", "cdsOpcoes", "C", "TFrmCompFundosSwapA", "CNPJFundoOpcoesA", 0, "", "", {TColunaMestre{"bmvCodSelicCetip", "SELIC/CETIP", 100}, Bolsa, Posicao, DataVencimento, Quantidade}},
    {"Quadro 80A  - Ativos", C::Ativos, "Ativos", 283, "cmbCNPJAtivos", "SqlCNPJAtivos", "BtnIncluiFundoAtivo", "FrameFiltroCadastro3", "cdsAtivosTipos", "G", "TFrmComposicaoFundosAtivosA", "CNPJFundoAtivosA", 0, "", "", {CodigoBem, NomeBem, TColunaMestre{"bmvCodSelicCetip", "CETIP/SELIC", 110}}},
    {"Quadro 81A  - Resultados e Outros Valores", C::Resultados, "OutrosValores", 284, "CmbResFundos", "sqlFundos", "BtnIncluiFundoValores", "grpQ2", "Header1", "", "", "", 11, "btnDesfazer1", "btnApaga", {}},
    {"Investimento Referenciado ", C::Titulo, "", 0, "", "", "", "", "", "", "", "", 0, "", "", {}},
    {"Quadro 78B  - Futuros e Swaps", C::Futuros, "FuturosB", 286, "CmbCNPJFuturosB", "SqlCNPJFuturosB", "BtnIncluiFundoFuB", "FrameFiltroCadastro4", "cdsFuturosB", "H", "TFrmCompFundosFuturosB", "CNPJFundoFuturosB", 0, "", "", {Codigo, TipoDerivativo, Vencimento, Quantidade}},
    {"Quadro 79B  - Opções ", C::Opcoes, "OpcoesB", 287, "cmbCNPJOpcoesB", "SqlCNPJOpcoesB", "BtnIncluiFundosOpcoesB", "FrameFiltroCadastro5", "cdsOpcoesB", "I", "TFrmCompFundosSwapB", "CNPJFundoOpcoesB", 0, "", "", {TColunaMestre{"bmvCodSelicCetip", "SELIC/CETIP", 100}, Bolsa, Posicao, DataVencimento, Quantidade}},
    {"Quadro 80B  - Ativos", C::Ativos, "AtivosB", 288, "cmbCNPJAtivosB", "SqlCNPJAtivosB", "BtnIncluiFundoAtivoB", "FrameFiltroCadastro6", "cdsAtivosTiposB", "J", "TFrmComposicaoFundosAtivosB", "CNPJFundoAtivosB", 0, "", "", {CodigoBem, NomeBem, TColunaMestre{"bmvCodSelicCetip", "CETIP/SELIC", 110}}},
    {"Quadro 81B  - Resultados e Outros Valores", C::Resultados, "OutrosValoresB", 289, "CmbResFundosB", "sqlFundosB", "BtnIncluiFundoValoresB", "GrpQ3", "Header2", "", "", "", 12, "BtnDesfazerB", "BtnApagaB", {}},
    {"Investimento Cambial ", C::Titulo, "", 0, "", "", "", "", "", "", "", "", 0, "", "", {}},
    {"Quadro 78C  - Futuros e Swaps", C::Futuros, "FuturosC", 291, "CmbCNPJFuturosC", "SqlCNPJFuturosC", "btnIncluiFundoC", "FrameFiltroCadastro7", "cdsFuturosC", "M", "TFrmCompFundosFuturosC", "CNPJFundoFuturosC", 0, "", "", {Codigo, TipoDerivativo, Quantidade, Vencimento}},
    {"Quadro 79C  - Opções ", C::Opcoes, "OpcoesC", 292, "cmbCNPJOpcoesC", "SqlCNPJOpcoesC", "BtnIncluiFundosOpcoesC", "FrameFiltroCadastro8", "cdsOpcoesC", "N", "TFrmCompFundosSwapC", "CNPJFundoOpcoesC", 0, "", "", {TColunaMestre{"bmvCodSelicCetip", "Selic/Cetip", 100}, Bolsa, Posicao, DataVencimento, Quantidade}},
    {"Quadro 80C  - Ativos", C::Ativos, "AtivosC", 293, "cmbCNPJAtivosC", "SqlCNPJAtivosC", "BtnIncluiFundoAtivoC", "FrameFiltroCadastro9", "cdsAtivosTiposC", "P", "TFrmComposicaoFundosAtivosC", "CNPJFundoAtivosC", 0, "", "", {CodigoBem, NomeBem, TColunaMestre{"bmvCodSelicCetip", "CETIP/SELIC", 110}}},
    {"Quadro 81C  - Resultados e Outros Valores", C::Resultados, "OutrosValoresC", 294, "CmbResFundosC", "sqlFundosC", "BtnIncluiFundoValoresC", "GrpQ4", "Header3", "", "", "", 13, "BtnDesfazerC", "BtnApagaC", {}},
    {"Investimento de Renda Fixa", C::Titulo, "", 0, "", "", "", "", "", "", "", "", 0, "", "", {}},
    {"Quadro 78D  - Futuros e Swaps", C::Futuros, "FuturosD", 297, "cmbCNPJFuturosD", "SqlCNPJFuturosD", "BtnIncluiFundoD", "FrameFiltroCadastro10", "cdsFuturosD", "Q", "TFrmCompFundosFuturosD", "CNPJFundoFuturosD", 0, "", "", {Codigo, TipoDerivativo, Quantidade, Vencimento}},
    {"Quadro 79D  - Opções ", C::Opcoes, "OpcoesD", 298, "cmbCNPJOpcoesD", "SqlCNPJOpcoesD", "BtnIncluiFundosOpcoesD", "FrameFiltroCadastro11", "cdsOpcoesD", "R", "TFrmCompFundosSwapD", "CNPJFundoOpcoesD", 0, "", "", {TColunaMestre{"bmvCodSelicCetip", "Selic / Cetip", 100}, Bolsa, Posicao, DataVencimento, Quantidade}},
    {"Quadro 80D  - Ativos", C::Ativos, "AtivosD", 299, "cmbCNPJAtivosD", "SqlCNPJAtivosD", "BtnIncluiFundoAtivoD", "FrameFiltroCadastro12", "cdsAtivosTiposD", "U", "TFrmComposicaoFundosAtivosD", "CNPJFundoAtivosD", 0, "", "", {CodigoBem, NomeBem, TColunaMestre{"bmvCodSelicCetip", "CETIP / SELIC", 110}}},
    {"Quadro 81D  - Resultados e Outros Valores", C::Resultados, "OutrosValoresD", 300, "CmbResFundosD", "sqlFundosD", "BtnIncluiFundoValoresD", "GrpQ5", "Header4", "", "", "", 14, "BtnDesfazerD", "BtnApagaD", {}},
}};
// clang-format on

const TComposicao Categorias{"TFrmComposicaoFundos",
                             "Composição de Fundos Exclusivos de Títulos Públicos",
                             "280,281,282,283,284,285,286,287,288,289,290,291,"
                             "292,293,294,295,296,297,298,299,300",
                             295,
                             false,
                             PaginasCategorias,
                             {780, 500},
                             true};

} // namespace composicaofundos_detail

// The comparison is strict: 30 June 2004 gives true and 1 July 2004 gives false. An invalid QDate
// orders before every valid one and so gives true.
bool ModoAntigoFundos(QDate mes) { return mes < InicioCadastroFundos; }

// The two queries return differently named columns and take different parameters, so the caller
// must pass the same flag here and to CampoFundoComposicao, and bind the month for the old mode
// only.
QString SqlFundosComposicao(bool antigo) {
  // DISTINCT is needed because several lines may name one fund: three 1188 lines over two CNPJs
  // give two rows in the box.
  if (antigo)
    return QStringLiteral(
        "SELECT DISTINCT BMVCGCFUNDO FROM BensVinculados "
        "WHERE EntCodigo = :EntCodigo AND MrfMesAno = :MrfMesAno AND bemCodigo "
        "= '1188' "
        "AND BMVCGCFUNDO IS NOT NULL AND bmvOperacaoVinculada IN ('L', 'S') "
        "ORDER BY BMVCGCFUNDO");
  // The register is read without a month, so the same funds are offered for every reference of the
  // company.
  return QStringLiteral("SELECT funCGC, entCodigo FROM Fundos WHERE entCodigo "
                        "= :entCodigo ORDER BY funCGC");
}

// Must agree with the SELECT lists in SqlFundosComposicao; the register query has no BMVCGCFUNDO
// and the old one no funCGC.
QString CampoFundoComposicao(bool antigo) {
  return antigo ? QStringLiteral("BMVCGCFUNDO") : QStringLiteral("funCGC");
}

// Counts lines, not different funds: three lines over two CNPJs give 3 although the box lists two.
// That is enough for AberturaFundosExclusivos, which only tests for zero.
int ContaFundosAntigos(vek::sql::Connection &c, const QString &empresa,
                       QDate mes) {
  // The conditions have to match those of the old fund query, or the window could open with an
  // empty box. The code 1188 is written out in both texts, so changing BemQuotasFundos alone would
  // not reach them.
  return c
      .scalar(QStringLiteral("SELECT COUNT(BMVCGCFUNDO) FROM BensVinculados "
                             "WHERE EntCodigo = :EntCodigo "
                             "AND MrfMesAno = :MrfMesAno AND bemCodigo = "
                             "'1188' AND BMVCGCFUNDO IS NOT NULL "
                             "AND bmvOperacaoVinculada IN ('L', 'S')"),
              {{QStringLiteral("EntCodigo"), empresa},
               {QStringLiteral("MrfMesAno"), mes}})
      .toInt();
}

// The numbers are those of the "Outras Aplicações" pages, 61 in the tied window and 246 in the
// free one. Entries are compared whole, so "161" does not count as "61".
bool QuadrosFundosAntigos(const QStringList &validos) {
  return validos.contains(QStringLiteral("61")) ||
         validos.contains(QStringLiteral("246"));
}

// The tests run from month to quadros to count, and each one can settle the answer. August 2004
// gives Abre at once; May 2004 with only "31" valid gives Nada; May 2004 with "61" valid gives
// SemFundo for a count of 0 and Abre for a count of 2.
TAberturaFundos AberturaFundosExclusivos(QDate mes, const QStringList &validos,
                                         const std::function<int()> &conta) {
  if (!ModoAntigoFundos(mes))
    return TAberturaFundos::Abre;
  // Comes before the count so that a month without either quadro stays silent rather than showing
  // the message about a missing fund.
  if (!QuadrosFundosAntigos(validos))
    return TAberturaFundos::Nada;
  // The only place conta is called, so the database is asked at most once, and a caller that never
  // gets here pays nothing. It must hold a function by then, since calling an empty std::function
  // throws.
  return conta() == 0 ? TAberturaFundos::SemFundo : TAberturaFundos::Abre;
}

// Joins a SELECT chosen by content to one shared filter. The text carries placeholders only; the
// caller binds company, month, fund and the letter of the page, which is what tells "F" futures
// from "B" futures of the same fund.
QString SqlListaComposicao(TConteudoComposicao conteudo) {
  // Written against the alias BV, which every branch must therefore give to BensVinculados.
  // Dropping the :Operacao condition would mix the lines of different pages, since they all lie in
  // this one table.
  const QString filtro =
      QStringLiteral("WHERE BV.entCodigo = :entCodigo AND BV.mrfMesAno = "
                     ":mrfMesAno AND BV.bmvCGCFundo = :CNPJ "
                     "AND BV.bmvOperacaoVinculada = :Operacao");
  switch (conteudo) {
  // The inner join supplies TpDDescricao for the type column and also leaves out a line whose
  // TpdID is null or unknown to Tipo_Derivativos. There is no ORDER BY, so the order of the rows
  // is up to the database.
  case TConteudoComposicao::Futuros:
    return QStringLiteral(
               "SELECT BV.entCodigo, BV.bemCodigo, BV.bmvOperacaoVinculada, "
               "BV.bmvCGCFundo, BV.entCodigoFundo, "
               "BV.TpdID, BV.bmvPosicao, BV.bmvQuantidade, BV.bmvPrincipal, "
               "BV.bmvDataAquisicao, BV.mrfMesAno, "
               "BV.bmvID, BV.Tid, BV.bmvTaxaJuros, BV.bmvDataVencimento, "
               "TD.TpDDescricao\n"
               "FROM BensVinculados BV INNER JOIN Tipo_Derivativos TD ON "
               "BV.TpdID = TD.TpDID\n") +
           filtro;
  // Works like the futures query, with the exchange in place of the type: a line without a known
  // TpBId does not appear. Here too the order is left open.
  case TConteudoComposicao::Opcoes:
    return QStringLiteral(
               "SELECT BV.entCodigo, BV.bemCodigo, BV.bmvOperacaoVinculada, "
               "BV.bmvCGCFundo, BV.bmvPosicao, "
               "BV.bmvQuantidade, BV.mrfMesAno, BV.bmvID, "
               "BV.bmvDataVencimento, BV.TpBId, BV.bmvCodSelicCetip, "
               "BV.entCodigoFundo, TB.TpBDescricao\n"
               "FROM BensVinculados BV INNER JOIN Tipo_Bolsa_negociacao TB ON "
               "BV.TpBId = TB.TpBId\n") +
           filtro;
  // The validity condition completes the ON clause, after the closing "AND ", so a line is joined
  // only to a type row in force in the month. It reuses :mrfMesAno, which thus stands twice in the
  // finished text under one name.
  case TConteudoComposicao::Ativos:
    // The alias BemNome is the field name the page tables use for the type column. The line break
    // added after the condition keeps it from running into the WHERE of the filter.
    return QStringLiteral(
               "SELECT BV.entCodigo, BV.mrfMesAno, BV.bmvID, "
               "BV.bmvOperacaoVinculada, BV.entCodigoFundo, "
               "BV.bmvCGCFundo, BV.grpCodigo, BV.bmvSituPlano, BV.bemCodigo, "
               "BV.acCodigo, BV.entCodigoImovel, "
               "BV.imoCodigo, BV.bmvValorAvaliacao, BV.bmvValorUnitario, "
               "BV.bmvQuantidade, BV.bmvCGCEmitente, "
               "BV.bmvNomeEmitente, BV.bmvDataEmissao, BV.bmvDataVencimento, "
               "BV.bmvDataAquisicao, "
               "BV.bmvTaxaJuros, BV.bmvTipoFixado, BV.bmvCodSelicCetip, "
               "BV.bmvDataAvaliacao, "
               "BV.bmvValorCobertura, BV.Tpmid, BV.Tpnid, BV.bmvVAR, "
               "TB.bemNome AS BemNome, BV.bmvValorCompra\n"
               "FROM BensVinculados BV INNER JOIN TiposBens TB ON TB.bemCodigo "
               "= BV.bemCodigo "
               "AND ") +
           CondicaoVigente(TCatalogoVigencia::TiposBens, QStringLiteral("TB"), QStringLiteral(":mrfMesAno")) +
           QLatin1Char('\n') +
           filtro + QStringLiteral("\nORDER BY BV.bemCodigo");
  // Headings have no rows and results pages use the value grid, so neither has a list query. They
  // are named instead of left to a default, which lets a compiler warn when a new content is added
  // to the enum without a case.
  case TConteudoComposicao::Titulo:
  case TConteudoComposicao::Resultados:
    break;
  }
  // Callers get an empty string for these two contents and should not run it as a query.
  return {};
}

TGradeCatalogo GradeResultadosComposicao() {
  TGradeCatalogo g;
  g.Tabela = QStringLiteral("ValoresResOutros");
  // The same five columns that IniciaZeroResultados fills in; a key added to one must be added to
  // the other, or the zeros would not land in the rows the grid shows. The type code separates the
  // windows and categories: 10 for the exclusive funds, 11 to 14 for the four categories.
  g.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"),
              QStringLiteral("tpCodigo"), QStringLiteral("ENTCODIGOFUN"),
              QStringLiteral("FUNCGC")};
  g.QuadroVigente = true;
  g.Numerar = true;
  return g;
}

int IniciaZeroResultados(vek::sql::Connection &c, const QString &empresa,
                         QDate mes, int quaID, int tpCodigo,
                         const QString &fundo) {
  // A fund of blanks counts as none and ends here before the connection is used. The trimmed text
  // serves this test only; the fund goes on as it was given.
  if (fundo.trimmed().isEmpty())
    return 0;
  // The company is bound twice, as owner of the rows and as ENTCODIGOFUN. By the rule given in the
  // header, a fund with rows for 2 of 5 valid fields gets 3 more and the result is 3; run again,
  // it finds nothing to add and gives 0.
  return CompletaZerosValores(c, QStringLiteral("ValoresResOutros"),
                              {{QStringLiteral("entCodigo"), empresa},
                               {QStringLiteral("mrfMesAno"), mes},
                               {QStringLiteral("tpCodigo"), tpCodigo},
                               {QStringLiteral("FUNCGC"), fundo},
                               {QStringLiteral("ENTCODIGOFUN"), empresa}},
                              quaID, mes);
}

// Gives a reference to a constant that lives as long as the program, as does the page table its
// span points at, so callers may keep it without copying.
const TComposicao &ComposicaoFundosExclusivos() {
  return composicaofundos_detail::Exclusivos;
}

const TComposicao &ComposicaoFundosCategorias() {
  return composicaofundos_detail::Categorias;
}
