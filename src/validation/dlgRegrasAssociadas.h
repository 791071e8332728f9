#pragma once

// The associated-rules dialog "Regras Associadas": the rules in force in the
// current month that read one catalogue field. It only shows what its caller
// puts in; the query that fills it is RegrasAssociadasCampo.

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

class QLineEdit;
class QPushButton;
class TKervoStringGridEx;

// One rule that reads a field: its number, the numbers of the quadros whose
// fields it reads ("16,33") and its text ("Total do Ativo = Total do Passivo").
struct TRegraAssociada {
    QString Regra;
    QString Quadro;
    QString Descricao;
};

// The rules other than kind X, valid in the month, that read a field of this
// name and have an operator in Operadores, by number.
QList<TRegraAssociada> RegrasAssociadasCampo(const QString &campo, QDate mesAno);

class TfrmDlgRegrasAssociadas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDlgRegrasAssociadas(QWidget *parent = nullptr);

    QLineEdit *edtCampo;
    TKervoStringGridEx *grdRegras;
    QPushButton *btnSair;

    // "Campo:" gets the title, the grid one row per rule.
    void Preenche(const QString &titulo, const QList<TRegraAssociada> &regras);
};

// Fills the dialog, shows it modally and frees it.
void MostraRegrasAssociadas(const QString &titulo, const QList<TRegraAssociada> &regras);
