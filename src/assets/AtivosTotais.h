#pragma once

// The total-assets window: every asset of the company in the month, quadros
// 17T public bonds, 18T shares and 20T other investments (lines of code "T")
// beside the real-estate lines of the tied windows (quadro 19, code "S", new
// plans and, for a company with blocked plans, blocked plans) and of the free
// window (quadro 19A, code "L"). Its outline follows the company: the
// blocked-plan real estate is an item only when the company has blocked plans.

#include "assets/MestreBens.h"

#include <vector>

const TMestreBens &MestreAtivosTotais();

// The notebook pages (1 based) of the outline items, in outline order: five
// items without blocked plans (the blocked-plan page left out), six with them.
std::vector<int> PaginasItensAtivosTotais(bool bloqueada);
// The page of an outline item (1 based) and its quadro; 0 for no item.
int PaginaItemAtivosTotais(int item, bool bloqueada);
int QuadroItemAtivosTotais(int item, bool bloqueada);
// The title bar of a real-estate page (1 based), which replaces the one made
// from the item's text; empty for the other pages.
QString TituloFixoAtivosTotais(int pagina);

class TFrmAtivosTotais : public TFrmMestreBens {
    Q_OBJECT
public:
    explicit TFrmAtivosTotais(QWidget *owner = nullptr) : TFrmMestreBens(MestreAtivosTotais(), owner) {}
    void DoChangeFilter() override;

protected:
    QString TituloItem(int item) const override;
    void FormShow() override;

private:
    // Clears the outline and adds the company's items.
    void MontaEsbocoEmpresa();
};

void AbreAtivosTotais();
