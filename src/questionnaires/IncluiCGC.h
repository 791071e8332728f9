#pragma once

// The small dialogs of the quarterly questionnaire's pages: the CNPJ (or
// CNPJ/CPF) of a new row, asked before the row is made, and the choice of a
// registered property that a property page does not list yet.

#include "frame/FormVEK.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TKERVODBGrid;
namespace vek::data {
class DataSet;
class DataSource;
} // namespace vek::data

class TfrmIncluiCGC : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmIncluiCGC(QWidget *owner = nullptr);

    // True and the CNPJ's 14 digits when the user accepts a valid CNPJ;
    // false and an empty text when the user cancels.
    static bool ExecutaCNPJ(QString &texto);
    // The same for a CNPJ or a CPF typed without mask.
    static bool ExecutaCNPJCPF(QString &texto);

    // "&Incluir": refuses an empty or invalid text, else closes with OK.
    void btnIncluirClick();
    QString Texto() const;

protected:
    void FormShow() override;

private:
    static bool Executa(const QString &titulo, const QString &rotulo, const QString &mascara, QString &texto);

    QLabel *lblCGC;
    QLineEdit *txtCGC;
    QPushButton *btnIncluir, *btnCancelar;
};

class TfrmSelecionaImovel : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmSelecionaImovel(QWidget *owner = nullptr);

    // The company's properties not yet on the page: mode 1 those without a
    // situation in the quarter, 2 without a sale ("15a"), 3 without a purchase
    // ("15b"). True with the chosen imoCodigo when the user accepts a row.
    static bool Executa(int &codigo, int modo, int trimestre);

    // "Ca&dastrar": registers a new property and chooses it at once.
    void btnIncluiClick();

private:
    vek::data::DataSet *sqlImoveis;
    vek::data::DataSource *srcImoveis;
    TKERVODBGrid *grdImoveis;
    QPushButton *btnInclui, *btnAceitar, *btnCancelar;
};

// The list of the picker's mode (1, 2 or 3); parameters :entCodigo,
// :dtrTrimestre and, in modes 2 and 3, :qstCodigo.
QString SqlImoveisSelecao(int modo);
// The question of a negotiation mode: "15a" (2), "15b" (3), empty otherwise.
QString QuestaoImoveisSelecao(int modo);
