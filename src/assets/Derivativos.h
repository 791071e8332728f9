#pragma once

// The derivatives window: the company's futures and swaps (quadro 76) and
// options (quadro 77) of the month, each a list page of asset lines whose
// detail windows are the first rows of the two derivative designs.

#include "assets/DerivativosRegras.h"
#include "assets/MestreBens.h"

class TfrmDerivativos : public TFrmMestreBens, public TMestreDerivativos {
    Q_OBJECT
public:
    explicit TfrmDerivativos(QWidget *owner = nullptr);

    vek::data::DataSet *cdsFuturos, *cdsOpcoes;

    void ReabreFuturos();
    void ReabreOpcoes();
    // The page selection again and both lists read again.
    void DoChangeFilter() override;

    QVariant CNPJFundo(const QString &rotina) const override;
    void DefineUltimoBmvID(int bmvID) override;

protected:
    TClasseDetalhe ClasseDetalhePagina(int pagina) const override;
    QString TituloItem(int item) const override;
};

void AbreDerivativos();
