#pragma once

// The persons register of the company's month: the list window (filter by
// kind), the entry through which other windows create a person, and the
// deletion checks. The detail window is TfrmCadPessoasDet.

#include "frame/NovoModelCad.h"

#include <QDate>

class QComboBox;

class TfrmCadPessoas : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadPessoas(QWidget *owner = nullptr);
    ~TfrmCadPessoas() override;

    // Required fields of the register's quadro, the statement (base text +
    // filter + order) for the current company and month, opened.
    void DoChangeFilter() override;
    // The list statement without filter and order.
    QString TextoBase() const;

    QComboBox *cmbBusca;       // "Todas", "Físicas", "Jurídicas"
    QString TextoFiltro;       // "", " and pesNatureza = 'F'" or " and pesNatureza = 'J'"

    void cmbBuscaChange();
    // Opens the list statement for the current company and month.
    void AbreLista(const QString &sql);

protected:
    void FormShow() override;

private:
    void Titulos(const QString &nome, const QString &numero);
    void ApresentaCampos(vek::data::DataSet &dados);
    void VerificaExclusao(vek::data::DataSet &dados);
};

extern TfrmCadPessoas *frmCadPessoas;

// Opens the register (or brings it to the front).
void AbreCadPessoas();

// Creates a person through the register's detail window. True, with the
// person's company, month and pesID in the outputs, when one was stored;
// false (outputs untouched) otherwise. The kind ("F", "J" or empty) is what
// the caller wants; the user chooses the type in the window. The register is
// closed afterwards, also when it was open before.
bool IncluiNovaPessoa(QString &entCodigo, QDate &mrfMesAno, qint64 &pesID, const QString &tipo);
