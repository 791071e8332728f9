#pragma once

// The composition of exclusive funds: per fund, its futures and swaps, its
// options, its other assets (lines of BensVinculados told apart by their
// code) and its results and other values (rows of ValoresResOutros under a
// type code). A composition window is a row of TComposicao with its table of
// pages; the exclusive funds window (quadros 78 to 81) is one, the windows by
// fund category add theirs. Plain functions: the windows and the tests call
// them. docs/assets.md.

#include "assets/MestreBens.h"
#include "frame/GradeCatalogo.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <span>

namespace vek::sql {
class Connection;
}

// What a page of a composition window holds.
enum class TConteudoComposicao {
  Titulo,     // an outline heading: choosing it chooses the item below it
  Futuros,    // futures and swaps of the fund (joined to Tipo_Derivativos)
  Opcoes,     // options (joined to Tipo_Bolsa_negociacao)
  Ativos,     // other assets (joined to the asset types in force)
  Resultados, // the value grid of the fund's results and other values
};

// One outline item and its notebook page.
struct TPaginaComposicao {
  const char *Item; // outline text
  TConteudoComposicao Conteudo;
  const char *Pagina;     // notebook page
  int QuaID;              // its validity decides "Vigência"; 0 for a heading
  const char *CaixaFundo; // the page's fund box
  const char *ConsultaFundo; // the box's query
  const char *BotaoFundo;    // the include-fund button
  const char *Lista;         // list frame, or the results page's value grid
  const char *Dados; // the list's dataset; the grid's header on a results page
  const char *Operacao; // bmvOperacaoVinculada of the page's lines
  const char *Detalhe;  // the detail window of a line (a row of its design)
  const char
      *RotinaCNPJ; // the routine through which the detail window reads the fund
  int TipoValores; // tpcodigo of a results page's value rows
  const char *Desfazer; // a results page's "Desfazer" and "Apagar"
  const char *Apagar;
  std::array<TColunaMestre, 5> Colunas;
};

struct TComposicao {
  const char *Classe;
  const char *Legenda;
  const char *ValidaQuadros;
  int QuadroBase;
  // Up to June 2004 the funds are those of the 1188 lines of the month (else
  // the register).
  bool ModoAntigo;
  std::span<const TPaginaComposicao> Paginas;
  QSize Tamanho;
  // A results page's zero fill runs once its quadro is found valid in the
  // month (the category windows); otherwise it runs before any other step of
  // choosing the page.
  bool ZeroAposVigencia = false;
};

// --- funds
// From July 2004 on the funds are the company's register (Fundos); up to
// June 2004 the fund CNPJs of its free and tied lines of type 1188.
inline const QDate InicioCadastroFundos(2004, 7, 1);
bool ModoAntigoFundos(QDate mes);
// The asset type whose lines name the funds of the old mode.
inline const QString BemQuotasFundos = QStringLiteral("1188");
inline const QString MensagemSemFundo =
    QStringLiteral("Não há CNPJ cadastrado para o Bem 1188 - Quotas Fundos "
                   "Invest - Títulos Públicos");
// The fund query: old mode over :EntCodigo and :MrfMesAno, register over
// :entCodigo.
QString SqlFundosComposicao(bool antigo);
// Its key and shown column.
QString CampoFundoComposicao(bool antigo);
// How many 1188 lines ("L", "S") of the company's month carry a fund CNPJ.
int ContaFundosAntigos(vek::sql::Connection &c, const QString &empresa,
                       QDate mes);
// The quadros of the free and tied other investments (20 and 20A), one of
// which must be valid for the old mode to look for funds.
bool QuadrosFundosAntigos(const QStringList &validos);

// What opening the exclusive funds window does in a month.
enum class TAberturaFundos {
  Abre,     // opens
  Nada,     // an old-mode month without quadro 20 or 20A: nothing, silently
  SemFundo, // an old-mode month without a fund: MensagemSemFundo
};
// conta: the old-mode fund count, asked only when needed.
TAberturaFundos AberturaFundosExclusivos(QDate mes, const QStringList &validos,
                                         const std::function<int()> &conta);

// --- the list pages
// The lines of a page: :entCodigo, :mrfMesAno, the page's fund :CNPJ and code
// :Operacao; futures and options only with a type or exchange the reference
// tables hold, assets only of a type in force in the month.
QString SqlListaComposicao(TConteudoComposicao conteudo);

// --- the results pages
// The value grid of a results page: ValoresResOutros keyed by company, month,
// type code, the company again and the fund, fields of the quadro in force.
TGradeCatalogo GradeResultadosComposicao();
// Completes a fund's value rows of the quadro with zeros: when the fund has a
// row of the type code in the month for some field valid in the month, every
// other such field gets one with 0, in one transaction. A fund with no row,
// every field filled or no fund at all gets nothing. Gives the rows inserted.
int IniciaZeroResultados(vek::sql::Connection &c, const QString &empresa,
                         QDate mes, int quaID, int tpCodigo,
                         const QString &fundo);

// --- the exclusive funds window
const TComposicao &ComposicaoFundosExclusivos();

// --- the composition by fund category (quadros 78A to 81D)
const TComposicao &ComposicaoFundosCategorias();
