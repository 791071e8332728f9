#pragma once

// "Empresa" of the registration window: the organisation chart of the
// company (entries "Organogramas" and "Empresa") or of its holding
// ("Holding"), a tree of units edited through its context menu and printed
// with its relations. The holding's entry shows its chart on this page; its
// own notebook page ("Holding") stays empty.

#include "registry/PaginaCadastro.h"

class QMenu;
class QPushButton;
class QTreeWidget;

class TPaginaOrganograma : public TPaginaCadastro {
public:
    explicit TPaginaOrganograma(TJanelaCadastro &janela);
    // Entry 15 shows the chart of the holding, the others of the company;
    // what the pages are editing is posted first.
    void AoEscolher(int entrada) override;
    // Shows the chart of the company (1) or of its holding (2).
    void Monta(int tipo);
    int Tipo() const { return TipoOrganograma; }
    // The abbreviation of the unit chosen.
    const QString &Sigla() const { return SiglaSelecionada; }

private:
    void UnidadeChange();
    void MontaPopup();
    void Insere();
    void Edita();
    void Exclui();
    void Imprime();
    void SelecionaNo(QTreeWidget *arvore, int indice);
    // The unit dialog: false when cancelled.
    bool ObterNome(QString &sigla, QString &descricao, bool edicao);

    QTreeWidget *TRVUNIDADES;
    QMenu *PopupMenu1;
    QPushButton *btnImprimir;
    // The chart shown and its selection: the node's absolute index (0 the root, or none).
    int TipoOrganograma = 0;
    int IndiceSelecionado = 0;
    int QtdRelacionamentos = 0;
    QString SiglaSelecionada;
};

// "Holding": the entry shows the holding's chart on the "Empresa" page.
class TPaginaHolding : public TPaginaCadastro {
public:
    explicit TPaginaHolding(TJanelaCadastro &janela);
};
