#pragma once

// The window "Termo de Responsabilidade para transmissão de disco à KERVO":
// the company's declaration for the month, which the user must agree to
// ("Concordo") before "&Continuar..." lets the sending go on.

#include "frame/FormVEK.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// The term as shipped, with its four marks.
QString TextoTermoResponsabilidade();
// "Janeiro" ... "Dezembro".
QString NomeMesExtenso(int Mes);
// The term with the first occurrence of each mark replaced: <<ENTNOME>> by
// the company's name and "." (none added to a name that ends with one),
// <<ENTCODIGOVEK>> by the code as "1006-5.",
// <<MRFMESANO_MMMM>> by the month's name, <<MRFMESANO_YYYY>> by its year.
QString PreencheTermo(QString Texto, const QString &NomeEmpresa, const QString &Codigo, QDate MesAno);

class TfrmTermoResponsabilidade : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmTermoResponsabilidade(QWidget *owner = nullptr);

    QPlainTextEdit *txtTermoResponsabilidade;
    QCheckBox *chkConcorda;
    QPushButton *btnOk, *btnCancelar;
};

// Shows the term modally; true when the user agreed and pressed "&Continuar...".
bool AbreTermoResponsabilidade();
