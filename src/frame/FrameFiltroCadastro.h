#pragma once

// The list frame of the registers: a grid over the list's dataset and the
// buttons insert, delete, edit, view and "&Validar". Insert, edit and view open
// the frame's detail window class over the current record (ShowDetail);
// delete asks and deletes the current record. The list window
// TfrmNovoModelCad holds one; windows with several lists hold several.

#include "frame/NovoModelCadDetalhe.h"

#include <QString>
#include <QWidget>
#include <functional>

class QFrame;
class QToolButton;
class TKERVODBGrid;

namespace vek::data {
class DataSet;
class DataSource;
}

class TFrameFiltroCadastro : public QWidget {
    Q_OBJECT
public:
    explicit TFrameFiltroCadastro(QWidget *parent = nullptr);

    // --- components
    QFrame *Bevel1;
    QToolButton *btnInsere, *btnDeleta, *btnEdita, *btnVisualiza;
    QToolButton *SpeedButton1;       // "&Validar"
    TKERVODBGrid *grdCadastro;
    vek::data::DataSource *dtsCadastro;  // the list's dataset; no automatic edit

    // --- set by the window that holds the frame
    TClasseDetalhe ClasseDetalhe;              // ClasseDetalheDe<TfrmXDet>()
    TfrmNovoModelCadDetalhe *FormDetalhe = nullptr; // the detail window while it is open
    QString QuadrosValidar;                    // the quadros of "&Validar" ("16,17")
    // The delete confirmation; empty: "Confirma a exclusão do registro ?";
    // "SIM": no question.
    QString MensagemExclusao;
    // When not blank, the statement that deletes the current record instead of
    // the dataset's own delete. Its parameters named as fields of the dataset
    // take the current record's values ("DELETE FROM Planos WHERE entCodigo =
    // :entCodigo AND plnID = :plnID"). The frame does not reload the list.
    QString SQLExclusao;

    // What a click on each button runs; empty: the frame's own handler below.
    // The window that holds the frame points them at its own handlers, which
    // usually call the frame's.
    std::function<void()> OnInsereClick, OnDeletaClick, OnEditaClick, OnVisualizaClick, OnValidarClick;

    vek::data::DataSet *DataSet() const;

    // --- the frame's own handlers
    // Insert state, the detail window, then an insert or edit still pending is cancelled.
    void btnInsereClick();
    // The same, handing back the key of the record the detail window stored
    // (nothing when it stored none).
    std::optional<QVariant> Insere();
    // With records: the confirmation, then SQLExclusao or the dataset's delete.
    void btnDeletaClick();
    // With records: edit state, the detail window, then a pending edit is cancelled.
    void btnEditaClick();
    // With records: the detail window over the record, read-only.
    void btnVisualizaClick();
    // The validation dialog with QuadrosValidar.
    void SpeedButton1Click();
    // The view button's command, when the button is enabled.
    void grdCadastroDblClick();

signals:
    // SQLExclusao ran: the list still shows the record until its window reads it again.
    void ExcluidoPorSQL();

private:
    QToolButton *CriaBotao(const char *nome, const QString &dica, int figura);
    void Clique(const std::function<void()> &ligado, void (TFrameFiltroCadastro::*proprio)());
    bool TemRegistros() const;
    std::optional<QVariant> MostraDetalhe();
};
