#pragma once

// The list window of the list/detail pair: an MDI child with the list frame
// (grid and buttons insert, delete, edit, view, "&Validar") over its query
// sqlCadastro. A register's list window is a short subclass that gives the
// query, the grid's columns, the detail class and, when needed, the delete
// statement and question. docs/model-windows.md shows a complete pair.

#include "frame/FormVEK.h"
#include "frame/FrameFiltroCadastro.h"

class QToolButton;

namespace vek::data {
class DataSet;
}

class TfrmNovoModelCad : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmNovoModelCad(QWidget *owner = nullptr);

    // Reopens sqlCadastro with the current company and month as its
    // parameters entCodigo and mrfMesAno (those it has); a window whose query
    // needs more overrides it.
    void DoChangeFilter() override;

    // --- components
    TFrameFiltroCadastro *fraFiltroCadastro;
    QToolButton *btnSair;
    vek::data::DataSet *sqlCadastro;   // the list's query, the frame's dataset

    // --- handlers (the frame's insert, delete, edit and view buttons run the first four)
    // The frame's command with the window's repainting frozen meanwhile;
    // edit, view and delete only when the list has records. After a delete by
    // the frame's SQLExclusao the list is read again (ExcluidoPorSQL). An
    // insert hands back the key of the record stored (nothing when none was).
    std::optional<QVariant> fraFiltroCadastrobtnInsereClick();
    void fraFiltroCadastrobtnDeletaClick();
    void fraFiltroCadastrobtnEditaClick();
    void fraFiltroCadastrobtnVisualizaClick();
    // The validation dialog with the window's ValidaQuadros.
    void btnValidarClick();
    void btnSairClick();

protected:
    // A pending insert or edit is cancelled and the query closed; the window is released.
    void FormClose(AcaoFechamento &Acao) override;

private:
    bool TemRegistros() const;
    template <class R>
    R Congelado(R (TFrameFiltroCadastro::*comando)());
};
