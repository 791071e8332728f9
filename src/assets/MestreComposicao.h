#pragma once

// The shell of the exclusive-fund composition windows: an outline of headings
// and quadros beside a notebook, one fund box (with its include-fund button)
// per page, list pages of the fund's lines by code whose detail windows read
// the fund through CNPJFundo, and results pages holding the fund's values in
// a value grid, completed with zeros. A window is a TComposicao row
// (assets/ComposicaoFundosRegras.h); its class overrides the steps its
// window does otherwise. docs/assets.md.

#include "assets/ComposicaoFundosRegras.h"
#include "assets/DerivativosRegras.h"
#include "frame/FormVEK.h"
#include "frame/NovoModelCadDetalhe.h"

#include <QVariant>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TCaderno;
class TFrameFiltroCadastro;
class TKERVODBCtrlGridVEKTipo1;

namespace vek::data {
class DBLookupComboBox;
class DataSet;
} // namespace vek::data

class TFrmMestreComposicao : public TFormVEKMDI, public TMestreDerivativos {
  Q_OBJECT
public:
  TFrmMestreComposicao(const TComposicao &composicao, QWidget *owner);
  ~TFrmMestreComposicao() override;

  // --- components
  QTreeWidget *outPaginas;
  QLabel *pnlNomePagina;
  TCaderno *bokDados;
  QPushButton *btnValidar, *btnSair;

  // The line a detail window stored last, or the line being edited.
  QVariant UltimoBmvID;
  // An insert command of a list page is running: a new reference changes
  // nothing.
  bool Inserindo = false;

  const TComposicao &Composicao() const { return composicao_; }
  const TPaginaComposicao &Pagina(int pagina) const {
    return composicao_.Paginas[size_t(pagina)];
  }
  int ItemSelecionado() const; // 1 based; 0: none
  int ItemMostrado() const { return mostrado_; }
  // The item shown before the last page switch; 0: none.
  int ItemAnterior() const { return anterior_; }
  // Selects the item as the program does and runs the page navigation.
  void SelecionaItem(int item);
  // The page of a component name (fund box, its query, list, dataset or grid);
  // -1: none.
  int PaginaDe(const QString &componente) const;
  vek::data::DataSet *Dados(int pagina) const { return dados_[size_t(pagina)]; }
  vek::data::DataSet *ConsultaFundo(int pagina) const {
    return fundos_[size_t(pagina)];
  }
  vek::data::DBLookupComboBox *CaixaFundo(int pagina) const {
    return caixas_[size_t(pagina)];
  }
  QToolButton *BotaoFundo(int pagina) const { return botoes_[size_t(pagina)]; }
  TFrameFiltroCadastro *Frame(int pagina) const {
    return frames_[size_t(pagina)];
  }
  TKERVODBCtrlGridVEKTipo1 *Grade(int pagina) const {
    return grades_[size_t(pagina)];
  }
  QPushButton *BotaoDesfazer(int pagina) const {
    return desfazer_[size_t(pagina)];
  }

  // --- the master of the detail windows
  QVariant CNPJFundo(const QString &rotina) const override;
  void DefineUltimoBmvID(int bmvID) override;
  // The greatest line number of the company's month plus 1; 0 in an empty
  // month.
  static int ProximoBmvID(const QString &empresa, QDate mes);

  // --- the steps
  // The funds of the month: up to June 2004 (a window with the old mode)
  // those of the 1188 lines, else the register.
  bool ModoAntigo() const;
  // The fund queries again, each on the fund its box showed (or its first),
  // and the lists of the list pages.
  virtual void CarregaFundos();
  void CarregaLista(int pagina);
  void CarregaValores(int pagina);
  void GravaValores(int pagina);
  void LimpaValores(int pagina);
  virtual void IniciaZero(int pagina);
  // Run before a page is left and by "Validar".
  virtual void SaiPagina();
  // The chosen page's quadro is valid ("Vigência" and "Validar" off otherwise);
  // a heading passes to the item below it first (redirecionado).
  bool PaginaVigente(bool &redirecionado);
  void outPaginasClick();
  void btnValidarClick();
  // The fund a page's query stands on; empty when the query is empty.
  QString FundoAtual(int pagina) const;
  // The page's box shows a fund.
  bool MostraFundo(int pagina) const;
  // The list commands of a page.
  void Insere(int pagina);
  void Edita(int pagina);
  void Exclui(int pagina);
  // Registers a new fund and makes it the page's fund.
  void IncluiFundo(int pagina);
  // The user chose a fund in the page's box.
  virtual void EscolheFundo(int pagina);

protected:
  void FormShow() override;
  void FormClose(AcaoFechamento &Acao) override;
  void Loaded() override;
  // Reopens the page's fund query on the fund its box shows, or its first.
  void ReabreFundo(int pagina);

private:
  void MontaPaginaLista(int pagina, QWidget *p);
  void MontaPaginaResultados(int pagina, QWidget *p);
  QWidget *LinhaFundo(int pagina, QWidget *p);
  void Localiza(int pagina);
  void ComandoLista(int pagina, const std::function<void()> &comando);
  void EscreveTitulo();
  TClasseDetalhe ClasseDetalhePagina(int pagina) const;

  const TComposicao &composicao_;
  std::vector<QTreeWidgetItem *> itens_;
  std::vector<vek::data::DataSet *> dados_, fundos_;
  std::vector<vek::data::DBLookupComboBox *> caixas_;
  std::vector<QToolButton *> botoes_;
  std::vector<TFrameFiltroCadastro *> frames_;
  std::vector<TKERVODBCtrlGridVEKTipo1 *> grades_;
  std::vector<QPushButton *> desfazer_;
  std::vector<QVariant> cnpjLista_; // the fund each list was last read for
  int mostrado_ = 0;                // the item whose page is shown; 0: none yet
  int anterior_ = 0;                // the item shown before it
  bool trocando_ = false;           // a page switch is running
};
