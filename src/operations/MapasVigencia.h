#pragma once

// The maps by term of cover (Quadro 68): one window for both generations,
// driven by the generation's table of term buckets. A map is one company,
// month, group, line and field; its row is written only once a figure is
// typed, and never deleted here.

#include "frame/FormVEK.h"
#include "operations/MapasVigenciaRegras.h"

#include <QMap>

class QListWidget;
class QPushButton;
class TKERVOFloatEdit;
namespace vek::data {
class DataSet;
class DataSource;
class DBLookupComboBox;
}

class TJanelaMapasVigencia : public TFormVEK {
    Q_OBJECT
public:
    TJanelaMapasVigencia(QWidget *owner, const TGeracaoMapasVigencia &geracao);
    ~TJanelaMapasVigencia() override;

    QListWidget *outCampos;
    vek::data::DBLookupComboBox *cmbGrupos;
    vek::data::DBLookupComboBox *cmbRamos;
    vek::data::DataSet *qryGrupos; // the lists of the two boxes
    vek::data::DataSet *sqlRamos;
    QPushButton *btnValidar;
    QPushButton *btnSair;
    QMap<QString, TKERVOFloatEdit *> Edits; // figures and totals by column name

    void DoChangeFilter() override;
    // Writes what was typed into the map loaded (a row only when one figure is filled).
    void Posta();
    void CarregaMapa();

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    bool event(QEvent *e) override;

private:
    void AbreGrupos();
    void AbreRamos(bool primeiro);
    void outCamposClick();
    void AtualizaTotais();
    int CampoEscolhido() const;

    const TGeracaoMapasVigencia &geracao_;
    vek::data::DataSource *dtsGrupos;
    vek::data::DataSource *dtsRamos;
    // The keys the figures shown were loaded under, whether that row exists
    // and whether anything was typed since.
    QString empresa_, ramo_, grupo_;
    QDate mes_;
    int campo_ = 0;
    bool carregado_ = false, existe_ = false, alterado_ = false, carregando_ = false;
    bool fechamentoPedido_ = false;
};

class TfrmMapasVigencia : public TJanelaMapasVigencia {
    Q_OBJECT
public:
    explicit TfrmMapasVigencia(QWidget *owner = nullptr) : TJanelaMapasVigencia(owner, GeracaoMapasVigencia()) {}
};

class TFrmMapasVigencia2003 : public TJanelaMapasVigencia {
    Q_OBJECT
public:
    explicit TFrmMapasVigencia2003(QWidget *owner = nullptr) : TJanelaMapasVigencia(owner, GeracaoMapasVigencia2003()) {}
};

void AbreMapasVigencia();
void AbreMapasVigencia2003();
