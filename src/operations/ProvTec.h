#pragma once

// The technical provisions: Quadro 16 of new plans and of blocked plans and
// Quadro 16A (foreign currency), single value grids over ValoresProvTec kept
// under the plan situation of the window ("N" or "B"). The new-plans and the
// blocked-plans windows are classes of their own, so that both can be open at
// once. docs/operations.md describes them.

#include "frame/JanelaGradeQuadro.h"

#include <QDate>

namespace vek::sql {
class Connection;
}

constexpr int QuadroProvTec = 33;     // Quadro 16
constexpr int QuadroProvTecEstr = 150; // Quadro 16A

// The statements of the grid of Quadro 16 (only fields of a version of the
// quadro in force) or 16A (no version clause), keyed by valSituPlano.
TGradeCatalogo GradeProvTec(int quaID);
// Whether the month is among the configured months (MesesReferencia).
bool MesConfigurado(vek::sql::Connection &conexao, QDate mes);
// The captions of the windows.
QString LegendaProvTec(QChar situacao, bool planosNovos);
QString LegendaProvTecEstr(bool planosNovos);

class TfrmProvTec : public TfrmGradeQuadro {
    Q_OBJECT
public:
    explicit TfrmProvTec(QWidget *owner = nullptr, int quaID = QuadroProvTec);
    // The plan situation of the window, set when it opens and never changed.
    QString Situacao = QStringLiteral("N");

protected:
    void Parametros() override;
};

class TfrmProvTecNovo : public TfrmProvTec {
    Q_OBJECT
public:
    using TfrmProvTec::TfrmProvTec;
};

class TfrmProvTecBloq : public TfrmProvTec {
    Q_OBJECT
public:
    using TfrmProvTec::TfrmProvTec;
};

class TfrmProvTecEstr : public TfrmProvTec {
    Q_OBJECT
public:
    explicit TfrmProvTecEstr(QWidget *owner = nullptr) : TfrmProvTec(owner, QuadroProvTecEstr) {}
};

// Each raises EVekError when the current month is not configured; otherwise
// opens (or brings forward) its window.
TfrmProvTecNovo *AbreProvTec(bool planosNovos);
TfrmProvTecBloq *AbreProvTecBloqueados();
TfrmProvTecEstr *AbreProvTecEstr(bool planosNovos);
