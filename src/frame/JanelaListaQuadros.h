#pragma once

// The windows whose left side is a flat list of the quadros valid for the
// reference, in the order of QuadrosValidos, and whose right side is the page
// of the chosen quadro (a value grid or a notice): the maps by line and by
// group. The base keeps the list, the item table it is rebuilt from, the title
// bar and the notebook, the value grids of its quadros, and runs the choice
// of an item: availability, save of what was loaded, load of the chosen
// quadro, the previous item back when either fails. A grid is loaded for the
// keys the window has chosen (a line and its group, a reinsurance group) and
// saved under the keys it was loaded with. The window says which keys it
// chose, what an item's page is and which quadros are available.
// docs/operations.md shows the maps.

#include "frame/FormVEK.h"
#include "frame/GradeCatalogo.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;
class TCaderno;
class TKERVODBCtrlGridVEKTipo1;

// A row of a window's table of quadros.
struct TQuadroLista {
    int QuaID;
    const char *Texto; // the list's text
    const char *Pagina; // the notebook page that shows it
    int Ajuda;         // help context while it is chosen
};

// An item of the list, as rebuilt for the reference.
struct TItemListaQuadros {
    int QuaID = 0;
    QString Texto, Pagina;
    int Ajuda = 0;
};

// The rows of tabela whose quadro is among the valid quadros, in the order of validos.
std::vector<TItemListaQuadros> MontaItensListaQuadros(const QStringList &validos,
                                                      const std::vector<TQuadroLista> &tabela);
// The item of the quadro, -1 when the list has none.
int ProcuraItemQuadro(const std::vector<TItemListaQuadros> &itens, int quaID);

// What a window class shares among its instances: the last item whose choice
// was handled and a choice being handled.
struct TEstadoListaQuadros {
    int ItemAnterior = -1;
    bool Tratando = false;
};

// The notice pages of the base.
namespace PaginasListaQuadros {
inline const QString NaoVigente = QStringLiteral("NaoVigente");
inline const QString Nenhum = QStringLiteral("Nenhum");
} // namespace PaginasListaQuadros

class TfrmListaQuadros : public TFormVEKMDI {
    Q_OBJECT
public:
    TfrmListaQuadros(QWidget *owner, const std::vector<TQuadroLista> &tabela, TEstadoListaQuadros &estado);

    QWidget *pnlFiltro;       // above the list and the page: the window's choices
    QListWidget *outPaginas;
    QLabel *pnlNomePagina;
    TCaderno *bokDados;
    QPushButton *btnApaga, *btnDesfaz, *btnValidar, *btnSair;

    // Rebuilds the list and the item table from QuadrosValidos; nothing chosen.
    void MontaListaQuadros();
    const std::vector<TItemListaQuadros> &Itens() const { return itens_; }
    int ItemSelecionado() const; // 0-based, -1 when none
    int QuadroSelecionado() const; // 0 when none
    // Chooses the item as the user does (the choice is handled).
    void SelecionaItem(int item);
    bool Disponivel() const { return disponivel_; }
    int ContextoAjuda() const { return contextoAjuda_; }
    // On while the window moves its choices without saving or loading.
    bool TravaRecarga = false;

    // The choice of an item: whatever chose it (the list, a line, activation, "Sai&r").
    void outPaginasClick();

    // The grid of a quadro, null for a quadro shown otherwise.
    TKERVODBCtrlGridVEKTipo1 *Grade(int quaID) const;
    // The keys the grids were last loaded with, in the order of ChavesEscolhidas.
    const QStringList &ChavesCarregadas() const { return chavesCarregadas_; }
    int QuadroCarregado() const { return quadroCarregado_; }

    // The grid of the chosen quadro for the chosen keys, "Desfazer" off;
    // nothing is read without the first key or a grid.
    virtual void CarregaQuadro();
    // The grid last loaded, when it changed, under the keys of its load.
    virtual void GravaQuadro();
    // "Apagar": empties the chosen quadro's grid without writing.
    void ApagaQuadro();
    void btnDesfazClick();
    void btnValidarClick();
    void btnSairClick();

protected:
    // The window's keys (grid parameter, chosen value); the first one empty
    // means nothing is chosen.
    using TChaves = std::vector<std::pair<QString, QString>>;
    virtual TChaves ChavesEscolhidas() const = 0;
    // A notebook page holding the quadro's value grid on g; a change enables "Desfazer".
    TKERVODBCtrlGridVEKTipo1 *CriaGrade(const TQuadroLista &q, const TGradeCatalogo &g,
                                        const std::function<void(QWidget *)> &depois = {});
    // The list rebuilt for the reference, with the quadro chosen before chosen
    // again when it is still there, else the first.
    void RecarregaLista();
    // Back on this window: what was typed is saved and the quadro read again.
    void FormAtivada() override;
    void FormClose(AcaoFechamento &Acao) override;
    // The notice page when the chosen quadro cannot be edited in the month,
    // empty when it can. Default: not among the valid quadros.
    virtual QString PaginaIndisponivel(int quaID) const;
    // After a handled choice shows its page.
    virtual void QuadroMostrado(const TItemListaQuadros &item) { Q_UNUSED(item) }
    // Before any choice is handled, whether its quadro is available or not:
    // what the window edits besides its grids is put away.
    virtual void EscolhaIniciada() {}
    // The previous item back, without handling it.
    void VoltaItem(int item);
    // Checks the chosen quadro: the notice page and the buttons when it is not available.
    bool QuadroDisponivel();
    // The window widened, within the free area of the main window, until the
    // grid shows a caption legenda pixels wide whole beside its values; never narrowed.
    void AlargaParaLegenda(const TKERVODBCtrlGridVEKTipo1 *grade, int legenda);
    QHBoxLayout *layBotoes;

private:
    // Wide enough for the widest title the catalogue gives the fields of the
    // listed quadros with a grid in the month.
    void AlargaParaCatalogo();

    std::vector<TQuadroLista> tabela_;
    std::vector<TItemListaQuadros> itens_;
    std::map<int, TKERVODBCtrlGridVEKTipo1 *> grades_;
    QStringList chavesCarregadas_;
    int quadroCarregado_ = 0;
    TEstadoListaQuadros &estado_;
    bool disponivel_ = false;
    int contextoAjuda_ = 0;
};
