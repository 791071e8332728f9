#pragma once

// The reinsurance movement pages of a map window: for each member of its
// table (operations/MovimentoContratosRegras.h) a notebook page with the
// contract chooser, the reinsurer chooser and the grid of the movements per
// kind, edited in place. The pages of one kind (ceded, accepted) share their
// lists, so the accepted pages of the maps by line show the same rows. The
// window calls EntraPagina after it showed the page of a chosen quadro and
// FechaContratos whenever a choice, a reference change or its closing leaves
// the page; a pending edit is posted then, when a cell is left and on Enter.

#include "operations/MovimentoContratosRegras.h"

#include <QObject>
#include <functional>
#include <vector>

class QLabel;
class TKERVODBGrid;
class TfrmListaQuadros;
namespace vek::data {
class DBLookupComboBox;
class DataSet;
class DataSource;
}

class TMovimentosMapa : public QObject {
    Q_OBJECT
public:
    // item gives the window's chosen item (the generation's item columns).
    TMovimentosMapa(TfrmListaQuadros *janela, const TGeracaoContratos &g, const std::vector<TPaginaMovimento> &paginas,
                    std::function<TItemMovimento()> item);
    ~TMovimentosMapa() override;

    // The lists of one kind.
    struct TListas {
        vek::data::DataSet *Contratos, *Resseguradoras, *Valores;
        vek::data::DataSource *dtsContratos, *dtsResseguradoras, *dtsValores;
    };
    // The controls of one page.
    struct TControles {
        const TPaginaMovimento *Membro;
        vek::data::DBLookupComboBox *Contratos, *Resseguradoras;
        TKERVODBGrid *Grade;
        QLabel *Texto; // null without the kind's title
    };

    const TListas &Listas(bool aceite) const { return aceite ? aceites_ : cessoes_; }
    const TControles *Controles(int quaID) const;

    // Handles the quadro when it has a movement page (true): the page is
    // remembered, "Apagar" and "Desfazer" hidden, the lists closed, and the
    // contracts of the kind opened, or a notice shown instead.
    bool EntraPagina(int quaID);

    bool ContratosCompletos() const;
    bool ExistemContratos() const;
    void AbreContratosCessao();
    void AbreContratosAceite();
    // Closes the lists; a row being edited is posted first.
    void FechaContratos();
    // Posts a row being edited on either kind.
    void PostaPendente();

    // The user's choices on a page (click; in the maps by line also leaving the contract chooser).
    void ContratoEscolhido(int quaID);
    void ResseguradoraEscolhida(int quaID);

    // The notice pages.
    static inline const QString PaginaIncompletos = QStringLiteral("ContratosIncompletos");
    static inline const QString PaginaSemContratos = QStringLiteral("SemContratos");

private:
    void CriaListas(TListas &l, bool aceite, const char *sufixo);
    void CriaPagina(const TPaginaMovimento &p);
    void AbreContratos(bool aceite);
    // Creates the missing rows; false (with the notice shown) when the contract has no kind.
    bool Prepara(bool aceite);
    // Posts the row being edited; then also closes the list.
    void PostaLista(const TListas &l);
    void FechaValores(const TListas &l);
    void MostraAviso(const QString &pagina);
    void MostraModalidade(bool aceite);
    TChaveMovimento ChaveEscolhida(const TControles &c) const;

    TfrmListaQuadros *janela_;
    const TGeracaoContratos &g_;
    std::function<TItemMovimento()> item_;
    TListas cessoes_{}, aceites_{};
    std::vector<TControles> controles_;
    const TPaginaMovimento *entrada_ = nullptr;
    const TControles *emUso_ = nullptr; // the page whose reinsurer was chosen last
    // The rows made for the choice shown, of each kind of movement (ceded,
    // accepted): those still empty go when the choice is left.
    struct TCriadas {
        TChaveMovimento Chave;
        QList<int> Tipos;
    };
    TCriadas criadas_[2];
};
