#pragma once

// The composition of the company's exclusive funds by fund category (quadros
// 78A to 81D): for short-term, referenced, foreign-exchange and fixed-income
// funds the futures and swaps, options, other assets and results of one fund
// at a time. Its funds are always the company's register. Leaving a page
// stores the results page left and reads only the list shown; reading the
// funds again completes the four results pages with zeros.

#include "assets/MestreComposicao.h"

class TFrmComposicaoFundos : public TFrmMestreComposicao {
  Q_OBJECT
public:
  explicit TFrmComposicaoFundos(QWidget *owner = nullptr);

  void CarregaFundos() override;
  void SaiPagina() override;
  void EscolheFundo(int pagina) override;
  void IniciaZero(int pagina) override;
  // Stores what the results pages hold under the reference it was typed for,
  // reads them for the new one and chooses the page again.
  void DoChangeFilter() override;

protected:
  void FormShow() override;

private:
  std::vector<int> resultados_;
};

void AbreComposicaoFundos();
