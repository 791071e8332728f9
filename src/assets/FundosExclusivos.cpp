/*
 * Shows the fund compositions of the current company and month, and closes itself when an old-mode
 * month turns out to have no funds. The constructor only looks up, by name, components the base
 * window has already built. A change of reference saves pending values, reloads funds and values,
 * then decides whether the window may stay. Opening applies a similar test beforehand, so a
 * refused window is never created.
 */
#include "assets/FundosExclusivos.h"

#include "database/Referencia.h"
#include "frame/Global.h"
#include "frame/Principal.h"
#include "frame/QuadrosVigentes.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowMessage.h"

#include <QCoreApplication>

namespace fundosexclusivos_detail {

// The warning after a change of reference that leaves the window without funds.
constexpr int WM_SEM_FUNDOS = vek::ui::WM_USER;

// Finds the page that holds the named component, then asks that page for it through the given
// getter; T follows from the getter's return type, so one helper serves datasets, fund queries and
// combos.
template <class T>
T *Componente(const TFrmMestreComposicao &j, const char *nome,
              T *(TFrmMestreComposicao::*de)(int) const) {
  return (j.*de)(j.PaginaDe(QLatin1String(nome)));
}

} // namespace fundosexclusivos_detail

TfrmFundosExclusivos::TfrmFundosExclusivos(QWidget *owner)
    : TFrmMestreComposicao(ComposicaoFundosExclusivos(), owner) {
  using fundosexclusivos_detail::Componente;
  using M = TFrmMestreComposicao;
  cdsFuturos = Componente(*this, "cdsFuturos", &M::Dados);
  cdsOpcoes = Componente(*this, "cdsOpcoes", &M::Dados);
  cdsAtivosTipos = Componente(*this, "cdsAtivosTipos", &M::Dados);
  SqlCNPJ = Componente(*this, "SqlCNPJ", &M::ConsultaFundo);
  SqlCNPJOpcoes = Componente(*this, "SqlCNPJOpcoes", &M::ConsultaFundo);
  SqlCNPJAtivos = Componente(*this, "SqlCNPJAtivos", &M::ConsultaFundo);
  sqlFundos = Componente(*this, "sqlFundos", &M::ConsultaFundo);
  cmbCNPJFuturos = Componente(*this, "cmbCNPJFuturos", &M::CaixaFundo);
  cmbCNPJOpcoes = Componente(*this, "cmbCNPJOpcoes", &M::CaixaFundo);
  cmbCNPJAtivos = Componente(*this, "cmbCNPJAtivos", &M::CaixaFundo);
  CmbResFundos = Componente(*this, "CmbResFundos", &M::CaixaFundo);
  resultados_ = PaginaDe(QStringLiteral("grpQ2"));
  grpQ2 = Grade(resultados_);
}

QString TfrmFundosExclusivos::CNPJFundoFuturos() const {
  return CNPJFundo(QStringLiteral("CNPJFundoFuturos")).toString();
}

QString TfrmFundosExclusivos::CNPJFundoOpcoes() const {
  return CNPJFundo(QStringLiteral("CNPJFundoOpcoes")).toString();
}

QString TfrmFundosExclusivos::CNPJFundoAtivos() const {
  return CNPJFundo(QStringLiteral("CNPJFundoAtivos")).toString();
}

void TfrmFundosExclusivos::DoChangeFilter() {
  // A line being inserted keeps its window as it is: nothing is saved or reloaded.
  if (Inserindo)
    return;
  const AmpulhetaEscopo ampulheta;
  if (TServicosPrincipal *principal = Principal())
    principal->AtualizaMesAnoSQL();
  // Pending values are saved under the reference they were typed for.
  if (MostraFundo(resultados_))
    GravaValores(resultados_);
  CarregaFundos();
  CarregaValores(resultados_);
  outPaginasClick();
  if (!ModoAntigoFundos(MesAnoAtual)) {
    CarregaFundos();
    return;
  }
  if (!QuadrosFundosAntigos(QuadrosValidos))
    return;
  // Only a count of zero goes on to close the window.
  if (ContaFundosAntigos(*ConexaoBase, EmpresaAtual, MesAnoAtual) > 0) {
    CarregaFundos();
    return;
  }
  if (formvek_Procura(typeid(TfrmReferencia),
                      TfrmReferencia::ChaveFormulario())) {
    // Shown once the reload is over, then the window closes.
    vek::ui::postMessage(this, fundosexclusivos_detail::WM_SEM_FUNDOS);
    // Delivers the message just posted, so the warning and Fecha run before this method returns.
    QCoreApplication::sendPostedEvents(this,
                                       fundosexclusivos_detail::WM_SEM_FUNDOS);
  } else {
    Fecha();
  }
}

bool TfrmFundosExclusivos::event(QEvent *e) {
  if (vek::ui::isWindowMessage(e, fundosexclusivos_detail::WM_SEM_FUNDOS)) {
    vek::ui::showWarning(MensagemSemFundo, this);
    Fecha();
    return true;
  }
  return TFrmMestreComposicao::event(e);
}

void AbreFundosExclusivos() {
  // The count is passed as a function, so its query runs only if the decision calls for it.
  switch (AberturaFundosExclusivos(MesAnoAtual, QuadrosValidos, [] {
    return ContaFundosAntigos(*ConexaoBase, EmpresaAtual, MesAnoAtual);
  })) {
  case TAberturaFundos::Nada:
    return;
  case TAberturaFundos::SemFundo:
    // Thrown before the form is created, so nothing has to be closed.
    throw EVekError(MensagemSemFundo);
  case TAberturaFundos::Abre:
    break;
  }
  TfrmFundosExclusivos *frm = nullptr;
  AbreFormulario(frm);
  MostraMDI(frm);
}
