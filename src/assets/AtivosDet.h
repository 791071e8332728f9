#pragma once

// The quadro 21 detail window ("Ativos" page of the tied-asset windows): one
// row of AtivosLivres per asset type and plan situation, with the value that
// covers provisions, the free value and the total, all three typed (the total
// is not worked out). One window for both plan situations, configured by a
// row of MembrosAtivos(). docs/assets.md.

#include "assets/JanelaDetalheBens.h"

#include <QDate>
#include <span>

class QLineEdit;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DataSet;
class DataSource;
}
namespace vek::sql {
class Connection;
}

struct TMembroAtivos {
    const char *Classe;     // the window's key
    const char *Situacao;   // atlSituPlano written
};

std::span<const TMembroAtivos> MembrosAtivos();
const TMembroAtivos &MembroAtivos(const QString &classe);
TClasseDetalhe ClasseAtivosDet(const char *classe);

// The asset types a row may take in :MesAnoReferencia: every kind but "S", by code.
QString SqlTiposAtivos();
// Whether another row of the company, month, type and situation is stored;
// proprio: the type the edited row was stored with (Null for a new row), so
// that the row itself does not count.
bool AtivoJaInformado(vek::sql::Connection &c, const QString &empresa, QDate mes, const QString &bemCodigo,
                      const QString &situacao, const QVariant &proprio);

class TFrmDetalheAtivos : public TFrmDetalheLinhaBens {
    Q_OBJECT
public:
    TFrmDetalheAtivos(const TMembroAtivos &membro, QWidget *owner = nullptr);

    const TMembroAtivos &Membro;

    // --- components
    vek::data::DBLookupComboBox *cmbBemAtivos;
    QLineEdit *txtBemAtivos, *txtTipoNome;
    vek::data::DBEdit *txtAtivoCobertura, *txtAtivoLivreCobertura, *txtTotal;
    vek::data::DataSet *sqlBens;

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    void VerificaGravacao() override;
    QVariant ChaveGravada() const override;

private:
    void DataSource1DataChange(vek::data::Field *campo);
    void MostraNomes(const QVariant &nome, const QVariant &tipoNome);

    vek::data::DataSource *srcBens;
    bool mostrado_ = false;
};
