#pragma once

// The exclusive funds window (quadros 78 to 81): the composition of each of
// the company's exclusive funds, page by page. Up to June 2004 its funds are
// those the company's free and tied 1188 lines name; from July 2004 on, its
// fund register.

#include "assets/MestreComposicao.h"

class TfrmFundosExclusivos : public TFrmMestreComposicao {
  Q_OBJECT
public:
  explicit TfrmFundosExclusivos(QWidget *owner = nullptr);

  // --- components, by their page
  vek::data::DataSet *cdsFuturos, *cdsOpcoes, *cdsAtivosTipos;
  vek::data::DataSet *SqlCNPJ, *SqlCNPJOpcoes, *SqlCNPJAtivos, *sqlFundos;
  vek::data::DBLookupComboBox *cmbCNPJFuturos, *cmbCNPJOpcoes, *cmbCNPJAtivos,
      *CmbResFundos;
  TKERVODBCtrlGridVEKTipo1 *grpQ2;

  // The funds the detail windows of each page store with a new line.
  QString CNPJFundoFuturos() const;
  QString CNPJFundoOpcoes() const;
  QString CNPJFundoAtivos() const;

  // Reloads for the new reference; in an old-mode month without funds the
  // window warns (when the change came from the reference dialog) and closes.
  void DoChangeFilter() override;

protected:
  bool event(QEvent *e) override;

private:
  int resultados_;
};

void AbreFundosExclusivos();
