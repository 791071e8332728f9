#pragma once

// "Acionistas" of the registration window, the page of the entries
// "Acionistas" and "Participadas": the holdings of one person as a grid with
// its share quantities before 08/2006, the shareholder and participation
// trees from then on, and the "Pulverizado" and not-applicable marks of the
// person. What it decides and writes without its controls is in
// ParticipacoesCadastro.h and EdicaoArvores.h; the trees are read by
// ArvoresCadastro.h.

#include "registry/PaginaCadastro.h"

#include <QStringList>
#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class TCaderno;
class TKERVODBGrid;
class TKERVOFloatEdit;

namespace vek::data {
class DBEdit;
}

class TPaginaAcionistas : public TPaginaCadastro {
public:
    explicit TPaginaAcionistas(TJanelaCadastro &janela);
    // The shareholders (entry 9) or the holdings (entry 10), as a grid or as
    // a tree by the month; nothing for entry 8.
    void Carrega() override;
    // The notice "Preparação de dados" while the holdings are first read.
    void AoEntrar() override;
    // The share quantities being typed are stored as the entry is left.
    void AoSair() override;
    // The person box usable again as the window shows.
    void AoExibir() override;
    // The tree shown: the node chosen (0 the root, or none) and the person of each node.
    int NoSelecionado() const { return IndiceSelecionado; }
    std::vector<qint64> PessoasDaArvore() const;

private:
    // Stores the share quantities (and totals) being typed and reopens them
    // for the grid's current holding.
    void AbreQtdAcoes();
    void MostraGradeParticipacoes(bool participadas);
    void MostraArvoreParticipacoes(bool participadas);
    void CarregaParticipacoes(bool participadas);
    void cmbAcionistasClick();
    void MostraPaginaParticipacao();
    void chkMarcaClick(QCheckBox *caixa);
    void btnIncluiAcionistaClick();
    void btnExcluiAcionistaClick();
    void srcParticipacoesDataChange();
    void AbreTotaisParticipada();
    void AcoesChange(int classe);
    void dbProcessoClick();
    void DesabilitaPessoa();
    void RegistraCamposAcoes(bool participadas);
    void MostraCamposProcesso(bool mostra);
    // The person chosen in the person box (0 when none).
    qint64 PessoaEscolhida() const;

    // The shareholder (3) or participation (4) tree of the page.
    void montaOrganogramaAcioPart();
    void TRVParticipacaoChange(QTreeWidget *arvore);
    void MontaPopupParticipacao();
    void IncluirParticipacaoClick();
    void EditarParticipacaoClick();
    void ExcluirParticipacaoClick();
    void bbtnImprimeOrgClick();
    QTreeWidget *ArvoreParticipacao() const;
    bool MarcaDaArvore() const;

    QLabel *lblProcesso;
    vek::data::DBLookupComboBox *dbProcesso;
    QLineEdit *edtProcesso;
    vek::data::DBLookupComboBox *cmbAcionistas;
    QLineEdit *txtNomePessoa;
    QStackedWidget *bokPulverizado;      // its pages "Acionistas" (0) and "Participadas" (1)
    QCheckBox *chkPulverizadoAcionistas, *chkNAAcionistas, *chkPulverizadoParticipadas, *chkNAParticipadas;
    TCaderno *bokPreenchimento;
    QLabel *lblTipoParticipacao;
    QPushButton *btnIncluiAcionista, *btnExcluiAcionista;
    TKERVODBGrid *grdAcionistas;
    std::array<QGroupBox *, 3> pnlClassesAcoes{};                // ON, PN without vote, PN with vote
    std::array<vek::data::DBEdit *, 3> txtTotalAcoes{}, txtQtdAcoes{};
    std::array<TKERVOFloatEdit *, 3> txtPercAcoes{};
    QTreeWidget *TRVAcionista, *TRVParticipada;
    QMenu *PPMAcionista, *PPMParticipada;
    QPushButton *bbtnImprimeOrgAcion, *bbtnImprimeOrgPartic;

    bool ModoParticipadas = false;
    QStringList PessoasLigadas;
    // The tree shown (3, 4) and its selection: the node's absolute index (0 the root, or none).
    int TipoOrganograma = 0;
    int IndiceSelecionado = 0;
    int QtdRelacionamentos = 0;
    QString SiglaSelecionada;
    // One item per node of the tree shown, by absolute index.
    struct TItemOrganograma {
        int Indice = 0;
        qint64 Unoid = 0, PessoaNo = 0, PessoaLigada = 0;
    };
    std::vector<TItemOrganograma> ItensOrganograma;
};
