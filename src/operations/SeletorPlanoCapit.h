#pragma once

// The plan selectors of the capitalisation quadros, written once for both
// windows: the process combo (cmbNumProc), the plan combo (cmbNomePlano) and
// the chosen plan's name, fantasy name and capitalisation period, read-only.

#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "operations/TitulosCapit.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;

class TPainelPlanoCapit : public QWidget {
    Q_OBJECT
public:
    explicit TPainelPlanoCapit(QWidget *pai);

    // Reads the company's processes and shows the first with its first plan.
    void Carrega(const QString &empresa);
    int CodigoPlano() const { return Seletor.CodigoPlano(); }
    bool TemPlano() const { return Seletor.CodigoPlano() > 0; }
    // Chooses a process or a plan as the user does.
    void EscolheProcesso(int indice);
    void EscolhePlano(int indice);

    // Runs before a choice moves the plan (a saving point); an exception
    // stops the choice and the combos show the plan they showed.
    std::function<void()> AntesDeMudar;
    // Runs after the plan changed by a choice of the user.
    std::function<void()> PlanoEscolhido;

    TSeletorPlanosCapit Seletor;
    QComboBox *cmbNumProc, *cmbNomePlano;
    QLineEdit *txtNomePlano, *txtNomeFantasia, *txtPeriodo;

private:
    void Muda(const std::function<void()> &escolha);
    void Mostra();
};

// The show procedure of both windows: the company's plans are counted before
// any window is made (EVekError when there is none).
template <class T>
T *AbreJanelaPlanosCapit()
{
    VerificaPlanosCapitCadastrados(*ConexaoBase, EmpresaAtual);
    T *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
    return frm;
}

// Tells that the company has no capitalisation plan left and closes the
// window once the message is answered.
void AvisaSemPlanoCapit(TFormVEK *janela);
