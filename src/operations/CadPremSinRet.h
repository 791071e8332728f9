#pragma once

// Quadro 91, the retained premiums and claims of proportional reinsurance:
// the list of the rows of the company and month and the detail window that
// enters one row per group (and line) with its seven values.

#include "frame/NovoModelCad.h"
#include "frame/NovoModelCadDetalhe.h"
#include "operations/PremiosRetidos.h"

#include <QVariant>
#include <array>

class QLabel;
class TKERVOFloatEdit;

namespace vek::data {
class DBLookupComboBox;
class DataSet;
class DataSource;
}

class TfrmCadPremSinRet : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadPremSinRet(QWidget *owner = nullptr);
    // Reads the list again and keeps it on the same row when it is still there.
    void DoChangeFilter() override;

protected:
    void FormShow() override;
    // Back on the window (after the detail window, another window or a change
    // of month): the list read again.
    void FormAtivada() override;

private:
    // The window grows, as far as the free area allows, until the list shows
    // every column without scrolling sideways.
    void AlargaAGrade();
};

class TfrmCadPremSinRetDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadPremSinRetDet(QWidget *owner = nullptr);

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    // The test for repeated rows (on insert, and on edit when a look-up was
    // touched), then the row filled from the look-ups and the boxes.
    void VerificaGravacao() override;
    void NavegadorClicado() override;

private:
    void AbreRamos(const QVariant &graCodigo);
    void MostraRegistro();          // group, line and values of the current row
    void PreencheRegistro();        // the row from the look-ups and the boxes
    bool PorRamo() const;

    vek::data::DataSet *QryGrupoRamo;
    vek::data::DataSource *srcGrupoRamo;
    vek::data::DataSet *sqlRamos;
    vek::data::DataSource *srcRamos;
    vek::data::DBLookupComboBox *cmbGrupoRamo;
    vek::data::DBLookupComboBox *cmbRamos;
    QLabel *lblRamos;
    std::array<TKERVOFloatEdit *, 7> edtValores{};
    TAberturaPremSinRet abertura_;
    bool comboAlterado_ = false;
};


// Opens the list (or brings it to the front) when the company chose its
// breakdown in Quadro 1 and operates some group in the month.
void AbreCadPremSinRet();
