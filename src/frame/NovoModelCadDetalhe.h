#pragma once

// The modal detail window of the list/detail pair: it edits or shows the
// current record of the list's dataset. A register's detail window is a short
// subclass that adds its controls (AdicionaCampo); the list frame opens it
// through ShowDetail. docs/model-windows.md shows a complete pair.

#include "frame/DBNavigatorVek.h"
#include "frame/FormVEK.h"
#include "platform/data/DataSource.h"

#include <QFormLayout>
#include <QVariant>
#include <functional>
#include <optional>

class QFrame;
class QToolButton;
class TfrmNovoModelCadDetalhe;

namespace vek::data {
class DataSet;
class Field;
}

// What the list frame keeps as its detail window class: opens (AbreFormulario)
// a window of the class into the instance variable and returns it.
using TClasseDetalhe = std::function<TfrmNovoModelCadDetalhe *(TfrmNovoModelCadDetalhe *&instancia)>;

// The detail class T (a subclass of TfrmNovoModelCadDetalhe with a constructor T(QWidget *owner)).
template <class T>
TClasseDetalhe ClasseDetalheDe()
{
    return [](TfrmNovoModelCadDetalhe *&instancia) -> TfrmNovoModelCadDetalhe * {
        T *janela = nullptr;
        AbreFormulario(janela);
        instancia = janela;
        return janela;
    };
}

// The detail class of a window built from a row of its family's member table
// (W(const M &membro, QWidget *owner)); classe, the row's class name, is the window's key.
template <class W, class M>
TClasseDetalhe ClasseDetalheMembro(const M &membro, const char *classe)
{
    return [m = &membro, classe](TfrmNovoModelCadDetalhe *&instancia) -> TfrmNovoModelCadDetalhe * {
        formvek_Ampulheta(true);
        struct Apaga {
            ~Apaga() { formvek_Ampulheta(false); }
        } apaga;
        auto *janela = new W(*m, DonoFormularios());
        formvek_DefineChave(janela, QLatin1String(classe));
        janela->ConcluiCriacao();
        instancia = janela;
        return janela;
    };
}

class TfrmNovoModelCadDetalhe : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmNovoModelCadDetalhe(QWidget *owner = nullptr);

    // Opens a window of the class over the dataset, editable while the dataset
    // is in insert or edit state, read-only otherwise; shows it modally and
    // destroys it, setting the instance variable back to null, whatever happened.
    // The result is the key of the record the window stored (ChaveGravada), or
    // nothing when it stored none.
    static std::optional<QVariant> ShowDetail(vek::data::DataSet *dataset, const TClasseDetalhe &classe,
                                              TfrmNovoModelCadDetalhe *&instancia);
    // The same for a caller that does not follow the open window.
    static std::optional<QVariant> ShowDetail(vek::data::DataSet *dataset, const TClasseDetalhe &classe)
    {
        TfrmNovoModelCadDetalhe *instancia = nullptr;
        return ShowDetail(dataset, classe, instancia);
    }

    // The navigator shows post and cancel when editable, first, prior, next
    // and last otherwise; every input control of the window becomes white and
    // editable, or grey and read-only (or disabled). An edit built read-only stays grey.
    void SetEditMode(bool editable, QWidget *janela);
    // Before a post: a date edit that checks its date and holds an invalid one
    // stops the post silently (vek::Abort); a CPF/CNPJ edit with wrong check
    // digits takes the focus and throws its message.
    void ValidatePost(QWidget *controle);

    // --- components
    QFrame *Bevel1;
    TDBNavigatorVek *DBNavigatorVek1;
    QToolButton *btnSair;
    vek::data::DataSource *DataSource1;
    QWidget *pnlCampos;        // where the subclass puts its controls
    QFormLayout *layCampos;    // pnlCampos's layout: one row per control

    // After a successful post the window stays open, on the saved record,
    // until "Sair" or the navigator's cancel; a window that should close once
    // its record is saved turns this on (a refused post never closes it).
    bool FechaAoGravar = false;

signals:
    // The record is stored; its key as ChaveGravada gives it.
    void gravado(const QVariant &chave);

protected:
    vek::data::DataSet *Dados() const; // the list's dataset
    // The record as the window showed it, or as it was last stored: what
    // closing compares with (a default the window sets as it opens is no
    // change). A window that stores the record itself calls it once stored.
    void GuardaRegistro();
    bool Inserindo() const;
    bool Editando() const;             // inserting or editing

    // The hooks of the navigator, in the order they run on a post: the base's
    // checks (date and CPF/CNPJ edits, unless VerificacoesBase is off), the
    // record updated from the controls, VerificaGravacao (throw to refuse: the
    // record stays as typed), the navigator's post, then AposGravar and the
    // signal gravado, then the window closes when FechaAoGravar is on.
    virtual void VerificaGravacao() {}
    bool VerificacoesBase = true;
    virtual void AposGravar() {}
    // The key gravado and ShowDetail hand back: none unless the window says.
    virtual QVariant ChaveGravada() const { return {}; }
    // Before the navigator's cancel, which closes the window.
    virtual void AntesDeCancelar() {}
    // After first, prior, next or last (viewing).
    virtual void NavegadorClicado() {}
    // Changes the window holds besides its record and its value grids (rows
    // kept for the post, a choice not bound to a field): closing asks about them too.
    virtual bool AlteracoesProprias() const { return false; }
    // A window whose post writes again what it holds in memory (rows kept
    // for the post), changed or not, returns true: its post on an unchanged
    // record runs as any other.
    virtual bool GravaSemAlteracoes() const { return false; }
    // A field of the record changed (nullptr: the whole record, as after a
    // move or a cancel); DataSource1's data-change handler calls it.
    virtual void CampoMudou(vek::data::Field *campo) { Q_UNUSED(campo) }

    // A control of class C bound to a field of DataSource1, named nome, in a
    // new row of layCampos with its caption.
    template <class C>
    C *AdicionaCampo(const QString &nome, const QString &rotulo, const QString &campo)
    {
        auto *c = new C(pnlCampos);
        c->setObjectName(nome);
        c->setDataSource(DataSource1);
        c->setDataField(campo);
        layCampos->addRow(rotulo, c);
        return c;
    }

    // Closing an editable window with unsaved changes ("Sair", the close box,
    // Escape) asks "Deseja salvar as alterações?": "Sim" posts as the
    // navigator's post does and closes only when it succeeded, "Não" closes
    // discarding them, "Cancelar" stays. The navigator's cancel never asks.
    bool PodeFechar() override;
    void FormClose(AcaoFechamento &Acao) override;
    void showEvent(QShowEvent *e) override;

public:
    // The record (with the text still in its controls), a value grid or
    // AlteracoesProprias holds what is not stored.
    bool TemAlteracoes();

private:
    void DBNavigatorVek1BeforeAction(TNavigateBtn botao);
    void DBNavigatorVek1Click(TNavigateBtn botao);
    void AjustaControle(QWidget *controle, bool editable);
    std::optional<QVariant> chaveGravada_;
    QVariantList registroMostrado_;
    bool livreTocado_ = false;        // the user changed a control bound to no field
    bool livresAcompanhados_ = false;
    bool cancelando_ = false;      // the navigator's cancel closes the window
    bool gravandoAoFechar_ = false; // the post "Sim" asked for while closing
};
