#pragma once

// The free-assets window: quadros 17A public bonds, 18A shares, 19A real
// estate and 20A other investments, the asset lines of code "L" that the
// company holds free of the cover of its technical provisions.

#include "assets/MestreBens.h"

const TMestreBens &MestreBensLivres();

class TFrmBensLivres : public TFrmMestreBens {
    Q_OBJECT
public:
    explicit TFrmBensLivres(QWidget *owner = nullptr) : TFrmMestreBens(MestreBensLivres(), owner) {}
};

void AbreBensLivres();
