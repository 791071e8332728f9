#pragma once

// The ombudsman register of the current company: the list window (one row
// per holder, the company's ombudsman process in its head) and its show
// procedure. The detail window is TfrmCadOuvidoriaDet, the process dialog
// TfrmCadOuvidoriaProc; the rules are in RegrasOuvidoria.h.

#include "frame/NovoModelCad.h"

#include <QStringList>
#include <optional>

class QLabel;
class QToolButton;

namespace vek::data {
class DataSet;
}

class TfrmCadOuvidoria : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadOuvidoria(QWidget *owner = nullptr);
    ~TfrmCadOuvidoria() override;

    // Clears stale marks, reads the company's process (refusing a second one:
    // the list keeps its rows) and the list.
    void DoChangeFilter() override;

    // Clears the mark of the current company's other holders (every month).
    static void LimpaOutrasAtuais(qint64 pesID);
    // The values of the list's current row, before an edit, for the change log.
    void GeraLogAnterior();

    // --- components
    QWidget *pnlProcesso;
    QLabel *lblDataProcesso, *lblNumProcesso; // the process's date and number
    QToolButton *btnHomolog;                  // "Homologação"
    vek::data::DataSet *qryProcesso;          // the company's ombudsman process

    // --- handlers
    void btnInsereClick();
    void btnEditaClick();
    void btnVisualizaClick();
    void btnDeletaClick();
    void btnHomologClick();

    // --- kept between the windows for the whole run
    static qint64 PesIdOuvidoria;   // holder of the record in the detail window; after a save, the one saved
    static int PosicaoCadastro;     // row of the list to return to
    static std::optional<QStringList> ValoresAnteriores; // the edited record's values, until its save

protected:
    void FormShow() override;

private:
    void CalculaCampos(vek::data::DataSet &d);
    void MostraProcesso();
};

extern TfrmCadOuvidoria *frmCadOuvidoria;

// Opens the register (or brings it to the front); refuses a company with more
// than one ombudsman process.
void AbreCadOuvidoria();
