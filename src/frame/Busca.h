#pragma once

// The record search dialog: lists the rows of one table of the current
// company and month and moves the caller's dataset to the row the user picks.

#include "frame/FormVEK.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataSet.h"

#include <QDialog>
#include <QSet>
#include <QStringList>

class QLabel;
class QPushButton;

class TfrmBusca : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmBusca(QWidget *parent = nullptr);
    ~TfrmBusca() override;

    // Campos: "field,caption,width,format" each (caption, width and format may
    // be empty; the format is a display format for numbers and dates, an edit
    // mask for other fields, or "CPFCGC"/"CGCCPF" for a CPF/CNPJ shown masked);
    // the first is the first sort field. Chaves: the fields that identify a row
    // in both datasets (the listed fields when none is given). The caller's
    // dataset moves to the chosen row, or stays where it was.
    static void BuscaRegistro(vek::data::DataSet &Dataset, const QString &Tabela, const QString &Where,
                              QStringList Campos, const QStringList &Chaves, bool FiltraEmpresa, bool FiltraMes);

    QLabel *Label1;
    QPushButton *btnCria;
    QPushButton *btnCancela;
    TKERVODBGrid *grdBusca;
    vek::data::DataSource *srcBusca;
    vek::data::DataSet *sqlBusca;

    // What the query is built from.
    QString Tabela;            // FROM text as given
    QString LinhaWhere;        // the whole WHERE line, or empty
    QString ListaSelect;       // listed fields, then the key fields not listed
    QString ListaOrderBy;      // listed fields
    QString ListaChaves;       // key names without qualifier, joined by ";"
    QStringList Titulos, Larguras, Formatos;   // one per listed field
    QSet<int> CamposOcultos;   // SELECT positions of the key fields added to the list
    QStringList Campos;        // listed fields (the first part of each field description)
    bool FiltraEmpresa = false;
    bool FiltraMes = false;
    bool Aceito = false;

    void MontaCampos(const QStringList &campos, const QStringList &chaves);
    void MontaSQL();
    // The alias the filters use: the text up to its first ",", after its first blank when it has one.
    static QString AliasTabela(const QString &tabela);
    static QString MontaWhere(const QString &alias, const QString &where, bool filtraEmpresa, bool filtraMes);
    // A field name without its table qualifier ("P.pesNome" gives "pesNome").
    static QString SemQualificador(const QString &campo);

    void btnCriaClick();
    void btnCancelaClick();
    void sqlBuscaBeforeOpen();
    void sqlBuscaAfterOpen();

protected:
    void resizeEvent(QResizeEvent *e) override;
};
