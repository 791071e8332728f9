#pragma once

// The dialog "Tipo de Transmissão": a total reload of the month, or a partial
// reload limited to chosen modules of quadros, written to a disk (the disk
// window) or sent by the socket transmission after the responsibility term.
// It sets TipoTransmissao and TipoRecarga, which the submission database
// reads, and hands the chosen modules to the disk window or the sending.
// docs/envio-web.md.

#include "frame/FormVEK.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class TKERVODBGrid;

namespace vek::sql {
class Connection;
}

// The modules offered for the valid quadros, each "id description": those
// with a quadro among the valid ones, but module 19 only to a company that
// operates pension (flag 2) and modules 13 and 14 only to one that operates
// life insurance (flag 8).
QStringList ModulosOferecidos(vek::sql::Connection &Conexao, const QStringList &Quadros, quint8 Operacoes);
// The id of a module entry: its first two characters, trimmed, as a number.
int IdModulo(const QString &Entrada);
// The modules of a partial reload for the chosen entries: the first two
// characters of each (trimmed) entry followed by "," ("2 ," for module 2,
// "11," for 11).
QString MontaModulosSelecionados(const QStringList &Escolhidos);
// The quadros of a module (parameter :id) among the valid ones, without
// quadro 212 for a company that does not operate life insurance.
QString SqlQuadrosModulo(const QStringList &Quadros, quint8 Operacoes);

class TfrmModulos : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmModulos(QWidget *owner = nullptr);

    QComboBox *cboTTransmissao;
    QListWidget *DGModulos, *lbModulosSel;
    QToolButton *btnSel, *btnNSel;
    TKERVODBGrid *dGridQuadros;
    QLabel *lblQuadros, *lblModulos, *lblModulosSel, *lblMesReferencia;
    QPushButton *btnTransmissao, *btnSair;
    vek::data::DataSet qryQModulos;
    vek::data::DataSet qryMRecargas;
    vek::data::DataSource dtsMRecargas{&qryMRecargas};

    // The entries offered since the partial reload was last chosen.
    QStringList ModulosDisponiveis;

    // The chosen entries as MontaModulosSelecionados writes them.
    QString ModulosEscolhidos() const;
    void IncluiModulo();
    void RetiraModulo();
    // Back to "Recarga Total", the lists empty, nothing chosen.
    void ReiniciaDialogo();

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void cboTTransmissaoChange();
    void CarregaModulos();
    void DGModulosClick();
    void btnTransmissaoClick();
    void HabilitaListas(bool habilita);
};

// The two openers of the main menu: for a disk or for the Internet.
void AbreModulos(bool EmDisco);
