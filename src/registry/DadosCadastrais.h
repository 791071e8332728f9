#pragma once

// The registration window "Dados Cadastrais" (Quadro 1) of the current
// company and month: an outline of 23 entries on the left chooses the page of
// a notebook of 28 pages on the right. Every page edits through the data
// module TdmCadastrais, created and freed with the window. A page's edits are
// posted when the user leaves it, validates or closes; a failed post brings
// the user back to the page. What the window decides without its controls is
// in RegrasDadosCadastrais.h; docs/registry.md tells how a page is added.
//
// The window's code is split by page: DadosCadastrais.cpp (the frame),
// DadosCadastraisEmpresa.cpp ("Cadastro", "Operações", "Dados Básicos"),
// DadosCadastraisApolice.cpp ("Apólice/Endosso", "OuvidoriaDPVAT", "Regiões"),
// DadosCadastraisListas.cpp (the list pages), DadosCadastraisOperacoes.cpp
// (lines, reinsurers and groups operated), DadosCadastraisParticipacoes.cpp
// (shareholders and participations, organisation charts, the shareholder and
// participation trees) and DadosCadastraisPaginas.cpp (the table of the pages
// with loads and saves of their own).

#include "frame/FormVEK.h"
#include "frame/PaginaEsboco.h"
#include "registry/OperacoesCadastro.h"
#include "registry/RegrasDadosCadastrais.h"

#include <QMap>
#include <QPointer>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TCaderno;
class TdmCadastrais;
class TFrameFiltroCadastro;
class TKERVODBCPFCNPJ;
class TKERVODBCtrlGridVEKTipo2;
class TKERVODBDateEdit;
class TKERVODBGrid;
class TKERVOFloatEdit;

namespace vek::ui {
class DateEdit;
}
namespace vek::data {
class DataSet;
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
}

class TfrmDadosCadastrais : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmDadosCadastrais(QWidget *owner = nullptr);
    ~TfrmDadosCadastrais() override;

    void DoChangeFilter() override;

    TdmCadastrais *dm;

    // --- the frame
    QTreeWidget *outPaginas;
    QLabel *pnlNomePagina;
    TCaderno *bokDados;
    QPushButton *btnValidar, *btnSair;

    // --- window state
    int PaginaAtual = -1;            // the entry of the last completed switch; -1 before the first
    bool RecargaSuspensa = false;    // DoChangeFilter does nothing while set
    bool AtualizandoEntidade = false; // the company row is being reloaded and corrected
    static bool TrocandoPagina;      // a page switch is under way (one for the whole program)
    int ContextoAjuda = 0;

    // --- what the window shows
    int EntradaSelecionada() const;  // 1 to 23, 0 when none
    QTreeWidgetItem *ItemEntrada(int entrada) const { return itens_.at(size_t(entrada - 1)); }
    QString PaginaMostrada() const;  // the name of the notebook page on the screen
    // Selects an entry as the user does (the switch runs).
    void SelecionaEntrada(int entrada);

    // --- frame routines
    void outPaginasClick();
    bool VerificaPagina();
    void btnValidarClick();
    void btnSairClick();
    // Posts the company row, the administrators and the branches when they are being edited.
    void GravaEdicoes();

    // ===== "Cadastro", "Operações", "Dados Básicos" (DadosCadastraisEmpresa.cpp)
    TKERVODBCPFCNPJ *txtCGC;
    vek::data::DBLookupComboBox *cmbAtivEcon, *cmbGrupo, *cmbVinculo, *cmbUF, *dblkcbbentpais;
    QLineEdit *txtAtivEcon, *txtGrupo;
    vek::data::DBEdit *txtNumPortaria, *txtRua, *txtBairro, *txtCEP, *txtCidade, *txtDDD, *txtTelefone, *txtFax,
        *txtDDI, *txtEstEstrangeiro, *txtEMail, *txtSite;
    vek::data::DBRadioGroup *pnlTipoSociedade;
    QGroupBox *grpDPVAT;
    QCheckBox *CbDPVAT, *cbTermo;
    QLabel *lblNumProcesso;
    vek::data::DBEdit *txtNumProcesso, *txtCarta;
    TKERVODBDateEdit *SDBDataEntradaDPVAT, *SDBDEDataInicioDPVAT, *SDBDataSaidaDPVAT;
    QPushButton *btnCancel2;

    vek::data::DBCheckBox *chkOperSeguros, *chkOperVida, *chkOperVGBL, *chkOperPGBL, *chkOperPrevidencia,
        *chkOperPrevidenciaBlq, *chkOperCorretora;
    QPushButton *btnCancel1;

    vek::data::DBLookupComboBox *txtAtoNormativo;
    vek::data::DBEdit *txtCartaPatente;
    TKERVODBDateEdit *txtDataFundacao, *txtDataAssembleia;
    QComboBox *cmbTipoCapital;
    vek::data::DBEdit *txtQtdFuncionarios, *txtCapitalSocial, *txtFundoConst, *txtCapitalSocialAprov;
    QGroupBox *grpResponsaveis;
    vek::data::DBLookupComboBox *cmbContador, *cmbAtuario, *cmbAuditor;
    vek::data::DBEdit *txtContadorReg, *txtAtuarioReg, *txtAuditorReg;
    QToolButton *btnIncluiContador, *btnIncluiAtuario, *btnIncluiAuditor;
    QGroupBox *pnlAcoes;
    std::array<vek::data::DBEdit *, 12> edtAcoes{}; // ordinary then preferred; private, state, foreign; quantity, percentage
    QComboBox *CbRamo, *CbRegiao;
    QPushButton *btnCancel3;

    void CbDPVATClick();
    void cbTermoClick();
    void btnCancel2Click();
    void btnCancel1Click();
    void btnCancel3Click();
    void pnlTipoSociedadeChange();
    void chkOperSegurosClick();
    void chkOperVidaClick();
    void dblkcbbentpaisClick();
    void AjustaEnderecoPais();
    void cmbTipoCapitalClick();
    void CbRamoClick();
    void CbRegiaoClick();
    void IncluiResponsavel(vek::data::DBLookupComboBox *caixa, const QString &coluna);
    // The editable state of the three pages by market and company type.
    void PreparaPaginasEmpresa();
    // The responsible persons and the capital being approved: not for markets 4 and 8.
    void HabilitaResponsaveis();
    // The DPVAT boxes from the company row, and the inputs by the boxes.
    void MostraDPVAT();
    void AplicaCaixasDPVAT();

    // ===== "Apólice/Endosso", "OuvidoriaDPVAT", "Regiões" (DadosCadastraisApolice.cpp)
    QTabWidget *PageControl1;
    std::array<vek::data::DBLookupComboBox *, 5> DBLBoxApolice{};  // DBLBox1 to DBLBox5
    std::array<vek::data::DBLookupComboBox *, 6> DBLBoxEndosso{};  // DBLBox7 to DBLBox12
    vek::data::DBMemo *DBMemo2, *DBMemo1;
    QCheckBox *CbOuvDPVAT;
    QLineEdit *edtNumProcesso, *edtCartaGab;
    vek::ui::DateEdit *dteDataRec;
    QPushButton *BtnDesfazer3;
    QLineEdit *edtRegNumProcesso;
    std::array<vek::data::DBCheckBox *, 8> chkRegioes{};
    QPushButton *btnCancelRegioes;

    void AbreChavesApolice();
    void SalvaChavesApolice();
    void DBLBoxClick(bool endosso, int posicao);
    void PageControl1Change();
    void CbOuvDPVATClick();
    // The process inputs by the ombudsman box, and the ombudsman of the month.
    void AplicaOuvidoriaDPVAT();
    void BtnDesfazer3Click();
    void GravaProcesso();
    // The company's row and its DPVAT process, in one transaction.
    void GravaEmpresaEProcesso();
    void MostraProcessoDPVAT();
    void CarregaRegioes();
    void SalvaDadosRegioes();
    // Saves the region edits and posts the row, when the row is open.
    void GravaRegioes();
    void btnCancelRegioesClick();
    void MostraCamposProcesso(bool mostra);

    // ===== the list pages (DadosCadastraisListas.cpp)
    // 1 branches, 2 administrators, 3 contacts, 4 ratings of admitted
    // reinsurers, 5 other ratings, 6 foreign-currency accounts, 7
    // representation, 8 civil-liability policies.
    TFrameFiltroCadastro *FrameFiltroCadastro1, *FrameFiltroCadastro2, *FrameFiltroCadastro3, *FrameFiltroCadastro4,
        *FrameFiltroCadastro5, *FrameFiltroCadastro6, *FrameFiltroCadastro7, *FrameFiltroCadastro8;
    QComboBox *txtTipoContato;

    void DefineDetalhes();
    void CarregaAdministradores();
    void CarregaDependencias();
    void CarregaPessoasFisicas();
    void CarregaTiposContato();
    void CarregaContatos();
    void txtTipoContatoChange();
    void CarregaRatingAdmitidas();
    void CarregaRatingDemais();
    void CarregaContasMoedaEstrangeira();
    void CarregaRepresentacao();
    void CarregaApoliceRespCivil();
    void DefineDetalheRatingAdmitidas();
    void DefineDetalheRatingDemais();
    void DefineDetalheContasMoedaEstrangeira();
    void DefineDetalheRepresentacao();
    void DefineDetalheApoliceRespCivil();

    // ===== lines, reinsurers and groups operated (DadosCadastraisOperacoes.cpp)
    vek::data::DBLookupComboBox *cmbGrupoRamo;
    TKERVODBCtrlGridVEKTipo2 *grpRamosSelecionados, *grpResseguradoras, *grpGruposSelecionados;
    QStackedWidget *pgcResseguradoras;   // the check list (0) or the company lists (1, from 09/2008)
    QListWidget *lbxCompanhiasDisponiveis, *lbxCompanhiasSelecionadas;
    QPushButton *btnAdd, *btnRemove;
    QGroupBox *gbxLegenda;

    void CarregaRamos();
    void GravaRamos();
    void CarregaResseguradoras();
    void GravaResseguradoras();
    void CarregaGrupos();
    void GravaGrupos();
    void PrimeiroGrupoRamo();
    void cmbGrupoRamoClick();
    // The check lists' clicks (the clicked box as sender).
    void grpRamosSelecionadosClick(QObject *caixa);
    void grpResseguradorasClick(QObject *caixa);
    void grpGruposSelecionadosClick(QObject *caixa);
    void grpResseguradorasBeforeInsert(vek::data::DataSet &q);
    void CarregaCompanhias();
    void btnAddClick();
    void btnRemoveClick();
    void lbxCompanhiasDoubleClick(QListWidgetItem *item, bool disponiveis);

    // ===== shareholders and participations; organisation charts and the
    // shareholder and participation trees (DadosCadastraisParticipacoes.cpp).
    // The page "Acionistas" serves both entries; "Empresa" shows the charts.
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
    QTreeWidget *TRVUNIDADES;
    QMenu *PopupMenu1;
    QPushButton *btnImprimir;

    bool ModoParticipadas = false;
    QStringList PessoasLigadas;
    // The tree shown (1, 2 charts; 3, 4 shareholder and participation trees)
    // and its selection: the node's absolute index (0 the root, or none).
    int TipoOrganograma = 0;
    int IndiceSelecionado = 0;
    int QtdRelacionamentos = 0;
    QString SiglaSelecionada;
    // One item per node of the shareholder or participation tree shown, by absolute index.
    struct TItemOrganograma {
        int Indice = 0;
        qint64 Unoid = 0, PessoaNo = 0, PessoaLigada = 0;
    };
    std::vector<TItemOrganograma> ItensOrganograma;

    // The chart of the company (1) or of its holding (2) on the "Empresa" page.
    void MontaOrganograma(int tipo);
    void TRVUNIDADESChange();
    void MontaPopup();
    void Inserir1Click();
    void Editar1Click();
    void Excluir1Click();
    void btnImprimirClick();
    // The unit dialog: false when cancelled.
    bool ObterNome(QString &sigla, QString &descricao, bool edicao);

    // The shareholders' (false) or participations' (true) page: its grid
    // form before 08/2006, its tree form from then on, then its data.
    void MostraGradeParticipacoes(bool participadas);
    void MostraArvoreParticipacoes(bool participadas);
    void CarregaParticipacoes(bool participadas);
    void cmbAcionistasClick();
    void MostraPaginaParticipacao();
    void chkMarcaClick(QCheckBox *caixa);
    void btnIncluiAcionistaClick();
    void btnExcluiAcionistaClick();
    void srcParticipacoesDataChange();
    // Stores the share quantities (and totals) being typed and reopens them
    // for the grid's current holding.
    void AbreQtdAcoes();
    void AbreTotaisParticipada();
    void AcoesChange(int classe);
    void dbProcessoClick();
    void DesabilitaPessoa();
    void RegistraCamposAcoes(bool participadas);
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

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    // Moves the outline without running the switch.
    void MarcaEntrada(int entrada);
    void AjustaTextoEntrada12();
    TReferenciaCadastro Referencia() const;
    void HabilitaOperacoes();
    void CorrigeEntidade();
    // Saves the check list of the page being left.
    void GravaListaDaPagina(int pagina);
    // The failure path of a switch: the previous entry and its page again.
    void VoltaPaginaAnterior();
    void CarregaPaginaEscolhida(const TEscolhaPagina &escolha);
    // The atos normativos again and the people in charge of the "Dados Básicos" page.
    void CarregaDadosBasicos();
    // The shareholders (entry 9) or the holdings (entry 10) of the page they
    // share, as a grid or as a tree by the month; nothing for entry 8.
    void CarregaParticipacoesDaEntrada();
    // The data pages with their own loads and saves, by notebook name
    // (DadosCadastraisPaginas.cpp); the others load with the company row.
    void RegistraPaginas();
    TPaginasEsboco paginas_;

    void MontaPaginasEmpresa();
    void MontaPaginaCadastro();
    void MontaPaginaOperacoes();
    void MontaPaginaDadosBasicos();
    void MontaPaginasApolice();
    void MontaPaginasListas();
    void MontaPaginasParticipacoes();
    void MontaPaginasOperacoes();
    void MontaPaginaAcionistas();
    void MontaPaginaEmpresa();
    // Asks and removes the data hanging on an unchecked item of a check list.
    void DesmarcaItem(TKERVODBCtrlGridVEKTipo2 *grade, int linha, const TCascata &cascata, const vek::sql::Params &chave,
                      const QString &pergunta);
    QList<TCompanhia> CompanhiasEscolhidas(bool disponiveis) const;
    void ExecutaLoteCompanhias(QPushButton *botao, const std::function<void()> &lote);
    std::function<bool(const QString &)> ConfirmaCompanhia();
    QTreeWidget *ArvoreParticipacao() const;
    bool MarcaDaArvore() const;
    void SelecionaNo(QTreeWidget *arvore, int indice);
    void ConfiguraListas();
    void ConectaListas();
    // Frames 4 to 8: the detail class, the action, and the list read again in every case.
    void AcaoLista(TFrameFiltroCadastro *frame, void (TfrmDadosCadastrais::*defineDetalhe)(),
                   void (TfrmDadosCadastrais::*carrega)(), void (TFrameFiltroCadastro::*acao)());
    void ExcluiDaLista(TFrameFiltroCadastro *frame, const QString &tabela, const QString &chave,
                       void (TfrmDadosCadastrais::*carrega)());
    void HabilitaBotoesContatos();
    void EnderecoEditavel(QWidget *controle, bool editavel);

    std::array<QTreeWidgetItem *, EntradasCadastro> itens_{};
    QStringList paginasAoMostrar_; // loaded whenever shown, also when the entry's check failed
    bool modoCompanhias_ = false; // entry 12 reads "Operação com Companhias"
    QList<TCompanhia> companhiasDisponiveis_, companhiasSelecionadas_;
};

// Opens the window (or brings it to the front).
void AbreDadosCadastrais();
