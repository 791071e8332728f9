#include "assets/ComposicaoFundos.h"

#include "assets/DetalheBens.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/Principal.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"

#include <QPushButton>
#include <QToolButton>

TFrmComposicaoFundos::TFrmComposicaoFundos(QWidget *owner)
    : TFrmMestreComposicao(ComposicaoFundosCategorias(), owner) {
  for (size_t i = 0; i < Composicao().Paginas.size(); ++i)
    if (Pagina(int(i)).Conteudo == TConteudoComposicao::Resultados)
      resultados_.push_back(int(i));
}

void TFrmComposicaoFundos::FormShow() {
  for (size_t i = 0; i < Composicao().Paginas.size(); ++i)
    if (QToolButton *b = BotaoFundo(int(i)))
      b->setEnabled(true);
  TFrmMestreComposicao::FormShow();
}

void TFrmComposicaoFundos::CarregaFundos() {
  const auto mostra = [this](int pagina) {
    const QString fundo = FundoAtual(pagina);
    CaixaFundo(pagina)->setKeyValue(fundo.isEmpty() ? QVariant()
                                                    : QVariant(fundo));
  };
  for (size_t i = 0; i < Composicao().Paginas.size(); ++i)
    if (ConsultaFundo(int(i)))
      ReabreFundo(int(i));
  // Each results page is completed for the fund its box now shows; the list
  // pages are read again only when shown or when their fund is chosen.
  for (int pagina : resultados_) {
    mostra(pagina);
    IniciaZero(pagina);
  }
  for (size_t i = 0; i < Composicao().Paginas.size(); ++i)
    if (Frame(int(i)))
      mostra(int(i));
}

void TFrmComposicaoFundos::SaiPagina() {
  const int antes = ItemAnterior();
  if (antes > 0 &&
      Pagina(antes - 1).Conteudo == TConteudoComposicao::Resultados) {
    if (MostraFundo(antes - 1))
      GravaValores(antes - 1);
    CarregaValores(antes - 1); // what was not stored is dropped
  }
  const int item = ItemSelecionado();
  if (item > 0 && Frame(item - 1))
    CarregaLista(item - 1);
  for (int pagina : resultados_)
    BotaoDesfazer(pagina)->setEnabled(false);
  CarregaFundos();
}

void TFrmComposicaoFundos::EscolheFundo(int pagina) {
  if (Pagina(pagina).Conteudo == TConteudoComposicao::Resultados) {
    IniciaZero(pagina);
    return;
  }
  // Only this page's list follows the fund chosen in its box.
  PosicionaLista(*ConsultaFundo(pagina), QStringLiteral("funCGC"),
                 CaixaFundo(pagina)->keyValue());
  CarregaLista(pagina);
}

void TFrmComposicaoFundos::IniciaZero(int pagina) {
  TFrmMestreComposicao::IniciaZero(pagina);
  // Without a fund the grid is read again with what it was last read for.
  TKERVODBCtrlGridVEKTipo1 *g = Grade(pagina);
  if (!MostraFundo(pagina) && g->ParamSQLSource() &&
      g->ParamSQLSource()->isActive())
    g->Load();
}

void TFrmComposicaoFundos::DoChangeFilter() {
  if (Inserindo)
    return;
  const AmpulhetaEscopo ampulheta;
  if (TServicosPrincipal *principal = Principal())
    principal->AtualizaMesAnoSQL();
  // Pending values are stored under the reference they were typed for.
  for (int pagina : resultados_)
    if (MostraFundo(pagina))
      GravaValores(pagina);
  for (int pagina : resultados_)
    CarregaValores(pagina);
  outPaginasClick();
}

void AbreComposicaoFundos() {
  TFrmComposicaoFundos *frm = nullptr;
  AbreFormulario(frm);
  MostraMDI(frm);
}
