#pragma once

// The picker of the other side of a shareholding: the persons of the company
// and month that may still be chosen, and "&Nova" to create one.

#include "frame/FormVEK.h"

#include <QDate>

class QToolButton;
class TKERVODBGrid;

namespace vek::data {
class DataSet;
class DataSource;
}

class TfrmIncluiPessoa : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmIncluiPessoa(QWidget *owner = nullptr);

    // The pesID the user chose for the person pesID of the company and month
    // (a company it may hold shares of in participada mode, a shareholder
    // otherwise), or -1 when the user cancels.
    static qint64 EscolhePessoa(const QString &entCodigo, qint64 pesID, bool participada, QDate mesAno);

    bool ModoParticipada = false;
    TKERVODBGrid *grdPessoas;
    QToolButton *btnIncluir, *btnCancelar, *btnNova;
    vek::data::DataSource *srcPessoas;
    // Before 08/2006: sqlParticipada, sqlAcionista; from then on the
    // organisation-tree kinds qryParticipadaOrg, qryAcionistaOrg.
    vek::data::DataSet *sqlParticipada, *sqlAcionista, *qryParticipadaOrg, *qryAcionistaOrg;

    void btnNovaClick();

private:
    vek::data::DataSet *Candidatos(const char *outroLado, const char *estaPessoa, int tpoid);
};
