#pragma once

// The validation dialog "Configuração da Validação" that every "Validar"
// button and the main menu's validation command open: the quadros valid for
// the current reference in a check list, the caller's quadros checked; on
// "&Aceitar" the validation window runs over the chosen quadros.

#include "frame/FormVEK.h"

#include <QString>
#include <functional>

class QPushButton;
class TfraListaQuadros;

// Opens the validation window over the chosen quadros (empty: every quadro);
// todos: the dialog was opened without a list (the main menu), so the other
// windows are closed first when every quadro is validated (and the window is
// modal). The main window connects the validation window here when it is
// created; while nothing is connected, accepting the dialog opens nothing.
extern std::function<void(const QString &quadros, bool todos)> AbreValidacaoEscolhida;

class TfrmConfigValidacao : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmConfigValidacao(QWidget *owner = nullptr);

    // The one entry point: the dialog with the quadros of the list checked
    // (every quadro for an empty list); on acceptance the validation window.
    // The dialog is released in every case.
    static void Executa(const QString &quadros);

    // --- components
    TfraListaQuadros *fraListaQuadros1;
    QPushButton *btnOk, *btnCancel, *BtnTodos, *btnDesmarcaTodos;

    QString Escolhidos; // the chosen list: empty when every box is checked

    // "&Aceitar" is enabled exactly when a box with a quadro is checked.
    void HabilitaAceitar();
    int LarguraTexto(const QString &texto) const;

private:
    void btnOkClick();
};
