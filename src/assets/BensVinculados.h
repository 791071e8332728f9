#pragma once

// The tied-asset windows, one design for new plans (Pn) and blocked plans
// (Pb): quadros 17 public bonds, 18 shares, 19 real estate, 20 other
// investments (asset lines of code "S") and 21 the totals by asset type.

#include "assets/MestreBens.h"

// The pages of both windows, in outline order.
std::span<const TPaginaMestre> PaginasBensVinculados();
const TMestreBens &MestreBensVinculadosPn();
const TMestreBens &MestreBensVinculadosPb();

class TFrmBensVinculadosPn : public TFrmMestreBens {
    Q_OBJECT
public:
    explicit TFrmBensVinculadosPn(QWidget *owner = nullptr) : TFrmMestreBens(MestreBensVinculadosPn(), owner) {}
    // The number of a new share or real-estate line (0 in an empty month) and
    // of a new bond or other-investment line (1 in an empty month) of the
    // company's current month; also left in the open window's UltimoBmvID.
    static int ProximoBmvIDAcoes(const QString &empresa);
    static int ProximoBmvID(const QString &empresa, QDate mes);
    // Stores a new line of the family with its number, taken in the same
    // transaction (GravaLinhaNova); the number is left in UltimoBmvID. A
    // detail window calls it from VerificaGravacao when inserting.
    static int GravaLinha(vek::data::DataSet &linha, bool acoes);

protected:
    TClasseDetalhe ClasseDetalhePagina(int pagina) const override;
};

class TFrmBensVinculadosPb : public TFrmMestreBens {
    Q_OBJECT
public:
    explicit TFrmBensVinculadosPb(QWidget *owner = nullptr) : TFrmMestreBens(MestreBensVinculadosPb(), owner) {}
    static int ProximoBmvIDAcoes(const QString &empresa);
    static int ProximoBmvID(const QString &empresa, QDate mes);
    static int GravaLinha(vek::data::DataSet &linha, bool acoes);

protected:
    TClasseDetalhe ClasseDetalhePagina(int pagina) const override;
};

void AbreBensVinculadosPn();
void AbreBensVinculadosPb();
