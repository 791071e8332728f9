#pragma once

// The tied-asset windows, one design for new plans (Pn) and blocked plans
// (Pb): quadros 17 public bonds, 18 shares, 19 real estate, 20 other
// investments (asset lines of code "S") and 21 the totals by asset type.

#include "assets/MestreBens.h"

const TMestreBens &MestreBensVinculadosPn();
const TMestreBens &MestreBensVinculadosPb();

class TFrmBensVinculadosPn : public TFrmMestreBens {
    Q_OBJECT
public:
    explicit TFrmBensVinculadosPn(QWidget *owner = nullptr) : TFrmMestreBens(MestreBensVinculadosPn(), owner) {}
};

class TFrmBensVinculadosPb : public TFrmMestreBens {
    Q_OBJECT
public:
    explicit TFrmBensVinculadosPb(QWidget *owner = nullptr) : TFrmMestreBens(MestreBensVinculadosPb(), owner) {}
};

void AbreBensVinculadosPn();
void AbreBensVinculadosPb();
