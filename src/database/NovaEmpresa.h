#pragma once

// The new-company dialog ("Criação de Nova Empresa"): code, name and CNPJ of
// a company that is not yet in the database. It stores nothing: the
// reference dialog keeps what was typed, and the company comes into the
// database with its first month. docs/companies-and-months.md.

#include "frame/FormVEK.h"

#include <QString>
#include <QStringList>

class QLineEdit;
class QPushButton;

namespace vek::sql {
class Connection;
}

// What is wrong with a new company's data: the message and the field that
// takes the focus (0 code, 1 name, 2 CNPJ); an empty message when nothing is.
struct TErroNovaEmpresa {
    QString Mensagem;
    int Campo = -1;
};
// codigo: the five digits; cnpj: the digits without separators. A code is
// taken when the database has the company or it is among existentes (the
// companies of the reference dialog's list); its first digit must be the
// prefix of a market.
TErroNovaEmpresa VerificaNovaEmpresa(vek::sql::Connection &db, const QString &codigo, const QString &nome,
                                     const QString &cnpj, const QStringList &existentes = {});

class TfrmNovaEmpresa : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmNovaEmpresa(QWidget *owner = nullptr);

    QLineEdit *txtCodigo, *txtNome, *txtCGC;
    QPushButton *btnCria, *btnCancela;

    QString Codigo() const; // the digits typed
    QString Nome() const;
    QString CNPJ() const;   // the digits typed

    QStringList EmpresasExistentes; // codes taken besides those of the database

protected:
    void FormShow() override;

private:
    void btnCriaClick();
};

// Shows the dialog; true when it ended with "Criar", with what was typed.
// existentes: codes taken besides those of the database.
bool AbreNovaEmpresa(QString &codigo, QString &nome, QString &cnpj, const QStringList &existentes = {});
