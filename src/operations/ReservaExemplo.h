#pragma once

// Quadro 93, the example reserve of docs/adding-a-return.md: a single value
// grid. Its rows, table and fields are the tests' own
// (tests/support/reserva-exemplo), so the quadro is valid only in a test.

#include "frame/JanelaGradeQuadro.h"

inline constexpr int QuadroReservaExemplo = 9093; // Quadro 93

class TfrmReservaExemplo : public TfrmGradeQuadro {
    Q_OBJECT
public:
    explicit TfrmReservaExemplo(QWidget *owner = nullptr);
};

TfrmReservaExemplo *AbreReservaExemplo();
