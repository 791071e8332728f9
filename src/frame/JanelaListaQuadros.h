#pragma once

// The windows whose left side is a flat list of the quadros valid for the
// reference, in the order of QuadrosValidos, and whose right side is the page
// of the chosen quadro (a value grid or a notice): the maps by line and by
// group. The base keeps the list, the item table it is rebuilt from, the title
// bar and the notebook, and runs the choice of an item: availability, save of
// what was loaded, load of the chosen quadro, the previous item back when
// either fails. The window says what an item's page is, how to save and load
// it, and which quadros are available. docs/operations.md shows the maps.

#include "frame/FormVEK.h"

#include <QString>
#include <QStringList>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;
class TCaderno;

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

protected:
    // The notice page when the chosen quadro cannot be edited in the month,
    // empty when it can. Default: not among the valid quadros.
    virtual QString PaginaIndisponivel(int quaID) const;
    virtual void GravaQuadro() = 0;
    virtual void CarregaQuadro() = 0;
    // After a handled choice shows its page.
    virtual void QuadroMostrado(const TItemListaQuadros &item) { Q_UNUSED(item) }
    // The previous item back, without handling it.
    void VoltaItem(int item);
    // Checks the chosen quadro: the notice page and the buttons when it is not available.
    bool QuadroDisponivel();
    QHBoxLayout *layBotoes;

private:
    std::vector<TQuadroLista> tabela_;
    std::vector<TItemListaQuadros> itens_;
    TEstadoListaQuadros &estado_;
    bool disponivel_ = false;
    int contextoAjuda_ = 0;
};
