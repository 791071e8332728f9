#pragma once

// Quadro 56, the movement of the capitalisation titles: per capitalisation
// plan, one record of quantities and values per start month of the titles.
// The list on the left holds the plan's start months; the group on the
// right edits the current one. A new start month comes from the dialog
// TfrmDlgInicioVig, which refuses an empty, invalid or repeated month.

#include "frame/FormVEK.h"

#include <QDate>
#include <QList>

class QGroupBox;
class QLineEdit;
class QPushButton;
class TKERVODBGrid;
class TPainelPlanoCapit;

namespace vek::data {
class DataSet;
class DataSource;
}

// Asks for the start month of the titles ("mm/yyyy"); Aceito tells whether
// the user accepted a valid month that the plan does not have yet.
class TfrmDlgInicioVig : public TFormVEK {
    Q_OBJECT
public:
    // existentes: the start months the plan already has in the month.
    TfrmDlgInicioVig(const QList<QDate> &existentes, QWidget *owner);
    bool Aceito = false;
    // The accepted month (its first day).
    QDate Mes() const { return mes_; }

    QLineEdit *txtInicioVig;
    QPushButton *btnOk, *btnCancel;

protected:
    void FormShow() override;

private:
    void btnOkClick();
    QList<QDate> existentes_;
    QDate mes_;
};

class TfrmMovTitulo : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmMovTitulo(QWidget *owner = nullptr);

    void DoChangeFilter() override;

    void btnInsInicVigClick();
    void btnRemInicVigClick();
    void btnValidarClick();

    TPainelPlanoCapit *pnlPlano;
    vek::data::DataSet *sqlMovTitulos;
    vek::data::DataSource *srcMovTitulo;
    TKERVODBGrid *grdVigencia;
    QGroupBox *grpDadosVigencia;
    QPushButton *btnInsInicVig, *btnRemInicVig, *btnValidar, *btnSair;

protected:
    void FormShow() override;
    void FormAtivada() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    void AbreMovimentos();
    void Posta();
    void srcMovTituloDataChange();
    // No capitalisation plan left: the pending edit is dropped, the user told
    // and the window closes.
    void FechaSemPlano();
    bool semPlano_ = false;
    bool obrigatoriosMarcados_ = false;
};

// Raises EVekError when the company has no capitalisation plan (no window is
// made); otherwise opens or brings forward the window.
TfrmMovTitulo *AbreMovTitulo();
