#pragma once

// What the two derivative line windows share (futures and swaps, options):
// the row's caption and quadro, closing once the line is stored, the
// "Posição" radio group, the opening and saving steps of a line and its key.

#include "assets/DerivativosRegras.h"
#include "assets/JanelaDetalheBens.h"

namespace vek::data {
class DBRadioGroup;
}

class TFrmDetalheDerivativo : public TFrmDetalheLinhaBens {
    Q_OBJECT
public:
    TFrmDetalheDerivativo(const TLinhaDerivativo &linha, QWidget *owner);

    vek::data::DBRadioGroup *DbPosicao;

protected:
    // On the first showing of a new line: the position "C" and the row's opening columns.
    void AbreLinhaNova();
    // After the checks: the row's saving steps (the number, the master's line).
    void GravaLinha();

private:
    const TLinhaDerivativo &linha_;
};
