// The main menu: the tree of every item (component name, caption, tag,
// visibility at creation), the commands connected to items by component name,
// and the rebuilding of the menu for the current reference (the items of
// quadros not valid for it are hidden and the market's submenus are copied
// into the Edit menu from the hidden template "Invisivel").

#include "database/ApagaMes.h"
#include "database/Atualizacoes.h"
#include "database/Backup.h"
#include "database/DlgGauge.h"
#include "database/ForaVigencia.h"
#include "database/PreencheZeros.h"
#include "database/ManutencaoBase.h"
#include "database/MudaNome.h"
#include "app/About.h"
#include "assets/AtivosTotais.h"
#include "assets/BensLivres.h"
#include "assets/BensVinculados.h"
#include "assets/RelBensTotais.h"
#include "assets/Derivativos.h"
#include "fundassets/AtivosFundos.h"
#include "assets/FundosExclusivos.h"
#include "assets/ResOutrosValores.h"
#include "assets/ComposicaoFundos.h"
#include "frame/ConfigValidacao.h"
#include "frame/Global.h"
#include "frame/QuadrosVigentes.h"
#include "app/Princ.h"
#include "operations/Balanco.h"
#include "operations/CadPremSinRet.h"
#include "operations/CapAdRiscCred.h"
#include "operations/DistribRegional.h"
#include "operations/ExportacoesQuadros.h"
#include "operations/Mapas.h"
#include "operations/MapasGrupos.h"
#include "operations/MapasVigencia.h"
#include "operations/MovTitulo.h"
#include "operations/PGBLDistReg.h"
#include "operations/PGBLMovimento.h"
#include "operations/PGBLRentab.h"
#include "operations/ProvTec.h"
#include "operations/ProvTitulos.h"
#include "operations/ReservaExemplo.h"
#include "operations/SinistroPremioProjetado.h"
#include "platform/core/Exception.h"
#include "plans/CadImoveis.h"
#include "plans/BasePlanBen.h"
#include "plans/CadPlanos.h"
#include "plans/CadPlanosCapit.h"
#include "plans/CadPlanosFundos.h"
#include "plans/RelCadPlanos.h"
#include "plans/RelCadPlanosCapit.h"
#include "plans/RelPGBLs.h"
#include "plans/ProvMat.h"
#include "plans/Transferencias.h"
#include "plans/ExcluiFundo.h"
#include "plans/PGBLAdm.h"
#include "plans/RentabFundos.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mnemonics.h"
#include "questionnaires/FormQuestoesInformatica.h"
#include "questionnaires/FormQuestoesR.h"
#include "questionnaires/HtmlQuestionario.h"
#include "questionnaires/Questionario.h"
#include "questionnaires/Questoes.h"
#include "questionnaires/QuestoesImpressao.h"
#include "registry/CadAtoSocietario.h"
#include "registry/CadOuvidoria.h"
#include "registry/CadPessoas.h"
#include "registry/DadosCadastrais.h"
#include "registry/RelCadImoveis.h"
#include "registry/RelCadPessoasFJ.h"
#include "reinsurance/AgRating.h"
#include "reinsurance/CadContratosRsg.h"
#include "reinsurance/CadContratosRsgPrint.h"
#include "reinsurance/CadResseguradora.h"
#include "reinsurance/ManutencaoContrRess.h"
#include "reinsurance/ProvisoesResseguradoras.h"
#include "reinsurance/RelResseguradoras.h"
#include "reinsurance/MovResContrato.h"
#include "reinsurance/CadMovResseg.h"
#include "reinsurance/MovContaMoedaEstrang.h"
#include "reports/RelDemonstracoes.h"
#include "reports/RelatMapaCobProv.h"
#include "reports/Relatorios.h"
#include "statistics/DadosEstatisticos.h"
#include "statistics/MapaCobDataAtivos.h"
#include "statistics/ProcessaEstatisticos.h"
#include "submission/ConsultaEnvioWeb.h"
#include "submission/EnviaDados.h"
#include "submission/EnviaDadosWeb.h"
#include "submission/EnvioWeb.h"
#include "submission/GeraDisco.h"
#include "submission/Modulos.h"
#include "validation/MostraRegras.h"
#include "validation/RoteiroPlanoContas.h"
#include "validation/RelValidaLimiteRet.h"
#include "validation/RelatoriosOperadores.h"
#include "validation/Validacao.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <tuple>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace princmenu_detail {

// These four constants are plain bool aliases that keep the table rows short. V and C are both
// true and O and S both false, so swapping the last two columns of a row still compiles and
// silently changes its meaning.
constexpr bool V = true;  // visible at creation
constexpr bool O = false; // hidden at creation
constexpr bool C = true;  // runs a command (disabled until one is connected in ConectaComandos)
constexpr bool S = false; // no command: a submenu, a separator ("-") or an item that does nothing

// CriaMenus turns a row into one QAction, or into a QMenu with its menuAction when another row
// names it as parent. The rows are filled by position, so a new field goes at the end or every row
// has to change.
struct ItemMenu {
    // The name is the key of itensMenu_ and comandos_ and the text that PermiteComando compares,
    // so it must be unique in the table. It is read as Latin-1 and so stays without accents,
    // unlike the caption.
    const char *nome;    // component name: the QAction's objectName
    // The caption is read as UTF-8. The separator test compares the whole text with "-", and it is
    // reached only for a row that has a parent and no children.
    const char *legenda; // caption, "&" before the access key; "-" is a separator
    // The parent's row must stand earlier in the table, because CriaMenus looks the parent up
    // among the submenus built so far and uses the pointer at once.
    const char *pai;     // the parent item; nullptr for the menu bar
    // The number is stored as the action's data and looked up by AplicaVigenciaMenu in
    // QuadrosValidos. With 0 a plain item keeps the visibility that other code gave it.
    int tag;             // quaID of the quadro the item opens or belongs to; 0 for none
    // This is only the starting state. VisibilidadeInicialMenus changes some items right at the
    // start, and MontaMenus decides again for each reference.
    bool visivel;
    // True connects the item's signal to ExecutaComando. A command connected in ConectaComandos to
    // a row marked S would be stored under its name, but clicking the item would not run it.
    bool comando;
};

// In menu order; a parent comes before its children. What a command runs is
// written once, where ConectaComandos connects it.
const ItemMenu ItensMenu[] = {
    // Arquivo
    {"mnuArquivo", "&Arquivo", nullptr, 0, V, S},
    {"mnuTrocaReferencia", "Selecionar &empresa e mês de referência...", "mnuArquivo", 0, V, C},
    {"AlterarnomeCGCdaempresa1", "&Alterar nome/CNPJ da empresa...", "mnuArquivo", 0, V, C},
    {"Cadastros1", "&Cadastros", "mnuArquivo", 0, V, S},
    {"mnuOuvidorias", "Ouvidorias Mercado...", "Cadastros1", 278, V, C},
    {"AtoSocietrio1", "Processo do Ato Societário...", "Cadastros1", 312, V, C},
    {"CadPessoas", "&Pessoas Físicas/Jurídicas...", "Cadastros1", 1, V, C},
    {"CadImoveis", "&Imóveis...", "Cadastros1", 3, V, C},
    {"LinhaPGBL", "-", "Cadastros1", 0, V, S},
    {"CadPGBL", "Planos PGBL/PAGP/PRGP/PRSA/PRI...", "Cadastros1", 4, V, C},
    {"CadPlanBen", "P&lanos Previdência Tradicional...", "Cadastros1", 2, V, C},
    {"N13", "-", "Cadastros1", 0, V, S},
    {"mnuCadastroVGBL", "Planos VGBL/VAGP/VRGP/VRSA/PRI...", "Cadastros1", 226, V, C},
    {"CadAdmPGBL", "A&dministradores de Fundo...", "Cadastros1", 30, V, C},
    {"ExcluiFundo", "&Excluir Fundo de Investimento...", "Cadastros1", 4, V, C},
    {"CadastrodeplanosVidaInd", "Plan&os de Vida Individual/Dotal...", "Cadastros1", 212, V, C},
    {"PlanosdeCapitalizao1", "Pla&nos de capitalização...", "Cadastros1", 213, V, C},
    {"N11", "-", "Cadastros1", 0, V, S},
    {"Resseguro1", "&Resseguros", "Cadastros1", 149, V, S},
    {"Resseguradoras1", "&Resseguradoras Eventuais...", "Resseguro1", 125, V, C},
    // Both registers are in force for an insurer from 2008: the captions tell them apart.
    {"ContratosdeResseguro2", "&Contratos de Resseguro por Ramo...", "Resseguro1", 126, V, C},
    {"ContratodeResseguro1", "Contratos de Resseguro por &Grupo...", "Resseguro1", 334, V, C},
    {"MnuBensVinculados3", "Classificação de Bens", "Cadastros1", 0, V, S},
    {"MnuBensAtivos", "Classificação Ativos...", "MnuBensVinculados3", 0, V, S},
    {"LogClassificaodeAtivos1", "Log Classificação de Ativos...", "MnuBensVinculados3", 0, V, S},
    {"MnuTipoBensCat", "Classificação Tipos Bens...", "MnuBensVinculados3", 0, V, S},
    {"mnuLegislacao1", "Versão Legislação...", "MnuBensVinculados3", 0, V, S},
    {"mnuTiposBens1", "Tipos Bens...", "MnuBensVinculados3", 0, V, S},
    {"MnuCategBens", "Categorias...", "MnuBensVinculados3", 0, V, S},
    {"mnuGruposBens", "Grupos...", "MnuBensVinculados3", 0, V, S},
    {"N19", "-", "MnuBensVinculados3", 0, V, S},
    {"Imveis1", "Imóveis KERVO...", "MnuBensVinculados3", 0, O, S},
    {"AtivosEspeciais1", "Ativos Especiais...", "MnuBensVinculados3", 0, O, S},
    {"ImportaodeBensVinculados1", "Importação de Bens Vinculados...", "MnuBensVinculados3", 0, V, S},
    {"Ativo1", "Ajustes de ativos...", "MnuBensVinculados3", 0, O, S},
    {"Feriados1", "Feriados...", "Cadastros1", 0, V, S},
    {"PTax1", "PTax...", "Cadastros1", 0, O, S},
    {"CartaCircular1", "Carta Circular...", "Cadastros1", 0, O, S},
    {"RelatriosDinmicos1", "Relatórios Dinâmicos", "Cadastros1", 0, O, S},
    {"Grupos1", "Grupos...", "RelatriosDinmicos1", 0, V, S},
    {"Quadros2", "Quadros...", "RelatriosDinmicos1", 0, V, S},
    {"Linhas1", "Linhas...", "RelatriosDinmicos1", 0, V, S},
    {"ComposiodeValores1", "Composição de Valores...", "RelatriosDinmicos1", 0, V, S},
    {"VisualizarQuadros1", "Visualizar Quadros...", "RelatriosDinmicos1", 0, V, S},
    {"N2", "-", "mnuArquivo", 0, V, S},
    {"mnuBackup", "&Backup", "mnuArquivo", 0, V, S},
    {"Gerar1", "&Gerar...", "mnuBackup", 0, V, C},
    {"Recuperar1", "&Recuperar...", "mnuBackup", 0, V, C},
    {"mnuCompactaBase", "Reorganizar a base...", "mnuArquivo", 0, V, C},
    {"mnuApagaMes", "Apagar mês de referência...", "mnuArquivo", 0, V, C},
    {"Excluicamposforadoperododevigncia1", "Exclui campos fora do período de vigência...", "mnuArquivo", 0, V, C},
    {"Preenchercamposcomzero1", "Preencher campos com zero...", "mnuArquivo", 0, V, C},
    {"MnuManuContRess", "Manutenção de Contratos de Resseguro...", "mnuArquivo", 0, V, C},
    {"ManutenodaBase1", "Manutenção da Base...", "mnuArquivo", 0, O, C},
    {"N6", "-", "mnuArquivo", 0, V, S},
    {"mnuSelDirRede", "Selecionar &diretório da rede...", "mnuArquivo", 0, V, C},
    {"N9", "-", "mnuArquivo", 0, V, S},
    {"Sair1", "&Sair", "mnuArquivo", 0, V, C},
    // Editar
    {"mnuEditar", "&Editar", nullptr, 0, V, S},
    {"Entidades1", "&Dados cadastrais...", "mnuEditar", 139, V, C},
    {"mnuMercadoInicio", "-", "mnuEditar", 0, V, S},
    {"mnuMercadoFim", "-", "mnuEditar", 0, V, S},
    {"Questionrios1", "Questionários", "mnuEditar", 0, V, S},
    {"QuestionrioTrimestral2", "Trimestral...", "Questionrios1", 269, V, C},
    {"QuestionriodeRiscos3", "Riscos (Seguros)...", "Questionrios1", 273, V, C},
    {"QuestionarioRiscosPrevidencia1", "Riscos (Previdência)...", "Questionrios1", 279, V, C},
    {"QuestionriodeInformtica1", "Informática...", "Questionrios1", 301, V, C},
    {"FIE1", "FIE's", "mnuEditar", 343, V, S},
    {"PatrimonioEmDiferimento", "Patrimônio em Diferimento...", "FIE1", 341, V, C},
    {"PatrimonioEmBenefcio", "Patrimônio em Benefício...", "FIE1", 342, V, C},
    {"ResultadoseOutrosValoresFIE1", "Resultados e Outros Valores - FIE...", "FIE1", 344, V, C},
    {"ResultadoseOutrosValoresFIFE1", "Resultados e Outros Valores - FIFE...", "FIE1", 345, V, C},
    {"Ativos4", "Ativos...", "FIE1", 349, V, C},
    {"AtivosB1", "Ativos...", "FIE1", 353, V, C},
    {"ExtrairOrganogramasQuestdeRiscos1", "Extrair Organogramas do Quest. de Riscos...", "mnuEditar", 0, O, S},
    {"ProvTec1", "&Provisões Técnicas...", "mnuEditar", 33, V, C},
    {"ProvTec2", "&Provisões Técnicas", "mnuEditar", 33, V, S},
    {"PlanosNovos3", "Planos &Novos...", "ProvTec2", 33, V, C},
    {"PlanosBloqueados3", "Planos &Bloqueados...", "ProvTec2", 33, V, C},
    {"Provisestcnicasmoedaestrangeira1", "P&rovisões Técnicas (moeda estrangeira)...", "mnuEditar", 150, V, C},
    {"Balanco1", "&Balanço/Demonstrações...", "mnuEditar", 140, V, C},
    {"Bensvinculados1", "Bens &Vinculados...", "mnuEditar", 138, V, C},
    {"Bensvinculados2", "Bens &Vinculados", "mnuEditar", 138, V, S},
    {"PlanosNovos2", "Planos &Novos...", "Bensvinculados2", 138, V, C},
    {"PlanosBloqueados2", "Planos &Bloqueados...", "Bensvinculados2", 138, V, C},
    {"mnuBensVinculadosImportado", "Bens Vinculados (TAMBRIX)...", "mnuEditar", 0, O, S},
    {"BensLivres1", "Bens Livres ...", "mnuEditar", 242, V, C},
    {"Derivativos1", "Derivativos...", "mnuEditar", 261, V, C},
    {"ComposiodosFundosExclusivosdeTtulosPblicos1", "Composição dos Fundos Exclusivos de Títulos Públicos...", "mnuEditar", 264, V, C},
    {"mnuDistRegCap", "&Distribuição Regional...", "mnuEditar", 221, V, C},
    {"Transferencias", "&Portabilidades Internas...", "mnuEditar", 51, V, C},
    {"PortabilidasExternas1", "Portabilidades Externas...", "mnuEditar", 316, V, C},
    {"mnuAtivosTotais", "Ativos Totais...", "mnuEditar", 274, V, C},
    {"mnucompfundos", "Composição de Fundos Exclusivos de Títulos Públicos...", "mnuEditar", 295, V, C},
    {"mniMovContMoedaEstrang", "Movimentação de Contas de Moeda Estrangeira...", "mnuEditar", 319, V, C},
    {"PremiosSinistrosRetdosResseguroProporcionais1", "Prêmios Sinistros Retidos - Resseguro Proporcionais...", "mnuEditar", 367, V, C},
    {"ReservaExemplo1", "Reserva de E&xemplo...", "mnuEditar", 9093, V, C},
    // Editar
    {"mnuEditarTambrix", "&Editar", nullptr, 0, O, S},
    {"Entidades2", "Entidades", "mnuEditarTambrix", 0, V, S},
    {"mnuCadastroEntidades", "Cadastro de Entidades...", "Entidades2", 0, V, S},
    {"mnuAutorizaOperacoes", "&Autorização de Operação de Seguradoras...", "Entidades2", 0, V, S},
    {"TransfernciadedadosIntranet1", "Transferência de dados - Intranet...", "Entidades2", 0, O, S},
    {"TransfernciadedadosInternet1", "Transferência de dados - Internet...", "Entidades2", 0, O, S},
    {"N21", "-", "Entidades2", 0, V, S},
    {"VerificaodasVariaesdeDadosCadastrais1", "Verificação das Variações de Dados Cadastrais...", "Entidades2", 0, V, S},
    {"msn", "-", "mnuEditarTambrix", 0, V, S},
    {"mnuMargemSolvencia", "&Margem de Solvência...", "mnuEditarTambrix", 0, V, S},
    {"mnuEditarTambrixSep2", "-", "mnuEditarTambrix", 0, V, S},
    {"mnuCalculaTaxa", "&Taxa de Fiscalização...", "mnuEditarTambrix", 0, V, S},
    {"mnuImportaDARF_SIAS", "Importa DARFs &SIAS...", "mnuEditarTambrix", 0, V, S},
    {"mnuArrecadacaoDARFs", "Arrecadação de &DARFs...", "mnuEditarTambrix", 0, V, S},
    {"mnuGerarDARFsInternet", "Gerar DARFs - Intranet...", "mnuEditarTambrix", 0, V, S},
    {"GerarDARFsInternet1", "Gerar DARFs - Internet...", "mnuEditarTambrix", 0, V, S},
    {"mnuDivisoriaCadEmpregados", "-", "mnuEditarTambrix", 0, V, S},
    {"mnuCadastroEmpregados", "Cadastro de Empregados...", "mnuEditarTambrix", 0, V, S},
    {"mnuCadastroOrgaos", "Cadastro de Orgãos...", "mnuEditarTambrix", 0, V, S},
    // Conclusão
    {"mnuConclusao", "&Conclusão", nullptr, 0, V, S},
    {"mnuValidacao", "&Validação...", "mnuConclusao", 0, V, C},
    {"mnuMetaValidacao", "Meta Validação...", "mnuConclusao", 0, V, S},
    {"mnuMostraRegras", "&Mostra regras...", "mnuConclusao", 0, V, C},
    {"N7", "-", "mnuConclusao", 0, V, S},
    {"KERVO1", "KERVO", "mnuConclusao", 0, V, S},
    {"Disco1", "Disco", "KERVO1", 0, V, S},
    {"Geraodedisquete1", "&Geração de disquete mensal...", "Disco1", 0, V, C},
    {"mnuRecargaporMdulosDisco", "Recarga por Módulos...", "Disco1", 0, O, C},
    {"Geraodedisquete2", "Geração de disquete de administratores &PGBL...", "Disco1", 0, O, C},
    {"Internet1", "Internet", "KERVO1", 0, V, S},
    {"mnuTransmissao", "&Transmitir disco para KERVO...", "Internet1", 0, V, C},
    {"mnuTransEst", "Trans&mitir dados estatísticos para a KERVO...", "Internet1", 0, V, C},
    {"mnuProto", "Buscar protocolos de recebimento na KERVO...", "Internet1", 0, O, C},
    {"mnuTestarConexao", "Testar conexão com a KERVO...", "Internet1", 0, V, C},
    {"mnuRecargaporMdulosInternet", "Recarga por Módulos...", "Internet1", 0, O, C},
    {"ConsultaEnvioWeb1", "Consulta Envio Web...", "Internet1", 0, V, C},
    {"Mercado1", "Mercado", "mnuConclusao", 0, V, S},
    {"ANAPP1", "FENAPREVI", "Mercado1", 0, V, C},
    {"Transmitirdisco1", "Transmitir disco...", "ANAPP1", 0, V, C},
    {"BuscarProtocolosdeRecebimento1", "Buscar Protocolos de Recebimento...", "ANAPP1", 0, V, S},
    {"Testarconexo1", "Testar conexão...", "ANAPP1", 0, V, C},
    {"N3", "-", "Mercado1", 0, V, S},
    {"FENASEG1", "FENASEG", "Mercado1", 0, V, S},
    {"mnuFENASEG", "Transmitir disco...", "FENASEG1", 0, V, C},
    {"mnuProtoFENASEG", "Buscar protocolos de recebimento...", "FENASEG1", 0, V, C},
    {"mnuTesteFENASEG", "Testar conexão ...", "FENASEG1", 0, V, C},
    // Controle
    {"mnuControle", "C&ontrole", nullptr, 0, V, S},
    {"mnuCarga", "Carga...", "mnuControle", 0, O, S},
    {"mnuMapadeCarga", "Mapa de Carga...", "mnuControle", 0, V, S},
    {"mnuMapadeCargaEstatisticos", "Mapa de Cargas Estatísticos - Seguros...", "mnuControle", 0, O, S},
    {"mnuMapaCargaEstPrev", "Mapa de Cargas Estatísticos - Previdência...", "mnuControle", 0, V, S},
    {"MapadeAcompanhamentodeProjees1", "Mapa de Acompanhamento de Projeções...", "mnuControle", 0, V, S},
    {"mnuDefineConsultas", "Define Consultas...", "mnuControle", 0, V, S},
    {"mnuAdmin", "Administrativos", "mnuControle", 0, V, S},
    {"Regras1", "Regras...", "mnuAdmin", 0, V, S},
    {"mnuMostraRegraTambrix", "Mostra Regras...", "mnuAdmin", 0, V, C},
    {"MnuMontaTodas", "Montar todas as regras...", "mnuAdmin", 0, V, C},
    {"RoteirodoPlanodeContas1", "Roteiro do Plano de Contas...", "mnuAdmin", 0, V, C},
    {"N17", "-", "mnuAdmin", 0, V, S},
    {"mnuDadosFixos", "Transferência de Dados Fixos...", "mnuAdmin", 0, V, S},
    {"N18", "-", "mnuAdmin", 0, V, S},
    {"mnucargaManual", "Carga Manual...", "mnuAdmin", 0, O, S},
    {"N8", "-", "mnuAdmin", 0, V, S},
    {"AssociarUsuriosRoles1", "Associar Usuários/Roles...", "mnuAdmin", 0, V, S},
    {"N1", "-", "mnuControle", 0, V, S},
    {"mnuTBXValidacao", "Validação...", "mnuControle", 0, V, C},
    {"mnuValEst", "Validação de Dados Estatísticos...", "mnuControle", 0, V, C},
    {"mnuRevalidacao", "Revalidação de Regra...", "mnuControle", 0, V, S},
    {"mnuExportarTAMBRIXVEK", "Gera Base VEK...", "mnuControle", 0, O, S},
    // Relatórios
    {"mnuRelatorios", "&Relatórios", nullptr, 0, V, S},
    {"Quadros1", "Quadros...", "mnuRelatorios", 0, V, C},
    {"Mapas2", "Mapas", "mnuRelatorios", 0, O, S},
    {"MapadecoberturaVEKBV1", "Mapa de Cobertura VEK...", "Mapas2", 0, O, S},
    {"mnuMapaCobertura", "Mapa de Cobertura TAMBRIX...", "Mapas2", 0, V, C},
    {"mnuMapaCoberturaImportado", "Mapa de Cobertura antigo (TAMBRIX)...", "Mapas2", 0, O, S},
    {"mnuMapaCoberturaCons", "Mapa de Cobertura - Consolidado...", "Mapas2", 0, O, S},
    {"mnuMapadeCoberturaPeriodo", "Mapa de Cobertura - Período...", "Mapas2", 0, V, C},
    {"N23", "-", "Mapas2", 0, V, S},
    {"mnuMapadeCoberturaFundos", "Mapa de Composição de Fundos Previdenciários...", "Mapas2", 0, V, S},
    {"mnuMapadeComposiodeFundosPrevConsolidado", "Mapa de Composição de Fundos Prev. - Consolidado...", "Mapas2", 0, V, S},
    {"_", "-", "Mapas2", 0, V, S},
    {"RelComparativoFundos1", "Relatório Comparativo de Fundos", "Mapas2", 0, V, S},
    {"RelatrioComparativodeFundosInsuficincia1", "Relatório Comparativo de Fundos - Insuficiência", "Mapas2", 0, V, S},
    {"Cadastro1", "Cadastro", "mnuRelatorios", 0, V, S},
    {"mnuRelCadOuvidoria", "Cadastro de Ouvidorias...", "Cadastro1", 0, O, S},
    {"Cadastrodepessoasfsicasjurdicas1", "Cadastro de Pessoas Físicas/Jurídicas...", "Cadastro1", 1, V, C},
    {"CadastrodePlanosbenefcios1", "Cadastro de planos de Previdência Tradicional...", "Cadastro1", 2, V, C},
    {"Cadastrodeplanosdevidaindividual1", "Cadastro de Planos de Vida Individual/Dotal...", "Cadastro1", 212, V, C},
    {"Cadastrodeplanosdecapitalizao1", "Cadastro de Planos de Capitalização...", "Cadastro1", 213, V, C},
    {"Cadastrodeimveis1", "Cadastro de Imóveis ...", "Cadastro1", 3, V, C},
    {"CadastrodeplanosPGBL", "Cadastro de Planos de PGBL/PAGP/PRGP/PRSA/PRI ...", "Cadastro1", 4, V, C},
    {"CadastrodeadministradoresdefundosdePGBL1", "Cadastro de administradores de Fundos...", "Cadastro1", 30, V, C},
    {"CadastrodeplanosVGBL", "Cadastro de Planos de VGBL/VAGP/VRGP/VRSA/PRI...", "Cadastro1", 226, V, C},
    {"Cadastroderesseguradoraseventuais1", "Cadastro de Resseguradoras Eventuais...", "Cadastro1", 125, V, C},
    {"Cadastrodecontratosderesseguro1", "Cadastro de Contratos de Resseguro...", "Cadastro1", 126, V, C},
    {"CadastrodeContratosdeResseguro2", "Cadastro de Contratos de Resseguro...", "Cadastro1", 334, V, C},
    {"Questionrios2", "Questionários", "mnuRelatorios", 0, V, S},
    {"mnuRelQTrimPrev", "Trimestral...", "Questionrios2", 234, V, C},
    {"mnuRelQTrimSeg", "Trimestral...", "Questionrios2", 123, V, C},
    {"mnuRelQTrimCap", "Trimestral...", "Questionrios2", 235, V, C},
    {"QuestionrioTrimestral1", "Trimestral...", "Questionrios2", 269, V, C},
    {"QuestionriodeRiscos1", "Riscos (Seguros)...", "Questionrios2", 273, V, C},
    {"mniRiscosSegurosAnaltico1", "Riscos (Seguros) - Analítico...", "Questionrios2", 0, V, S},
    {"QuestionariodeRiscosPrevidencia1", "Riscos (Previdência)...", "Questionrios2", 279, V, C},
    {"QuestionriodeInformtica2", "Informática...", "Questionrios2", 301, V, C},
    {"benstotais1", "Ativos Totais...", "mnuRelatorios", 0, V, C},
    {"AtivosTotais1", "Ativos Totais...", "mnuRelatorios", 274, V, C},
    {"PrmioRetidoXRamo1", "Prêmio Retido X Ramo...", "mnuRelatorios", 0, V, S},
    {"N16", "-", "mnuRelatorios", 0, V, S},
    {"DREpormodelodePublicao2", "DRE por Modelo de Publicação", "mnuRelatorios", 0, V, S},
    {"Capitalizao", "Capitalização...", "DREpormodelodePublicao2", 236, V, C},
    {"Previdncia", "Previdência...", "DREpormodelodePublicao2", 237, V, C},
    {"Seguros", "Seguros...", "DREpormodelodePublicao2", 238, V, C},
    {"PrevidnciaeSeguros", "Previdência e Seguros...", "DREpormodelodePublicao2", 238, V, C},
    {"SegurosePrevidencia", "Seguros e Previdência...", "DREpormodelodePublicao2", 238, V, C},
    {"mnuSep", "-", "mnuRelatorios", 0, V, S},
    {"mnuRelatorioMapaCarga", "Mapa de Carga...", "mnuRelatorios", 0, V, S},
    {"mnuValidacaoLRTAMBRIX", "Cálculo do Limite de Retenção", "mnuRelatorios", 0, V, S},
    {"VLR1", "por Empresa...", "mnuValidacaoLRTAMBRIX", 0, V, C},
    {"VLRComErros1", "Empresas com Erros...", "mnuValidacaoLRTAMBRIX", 0, V, C},
    {"mnuValidacaoLRVEK", "Cálculo do Limite de Retenção...", "mnuRelatorios", 157, V, C},
    {"mnuRelAcoesImportado", "Bens Vinculados - Ações (TAMBRIX)...", "mnuRelatorios", 0, O, S},
    {"mnuRelTitulosImportado", "Bens Vinculados - Títulos Públicos (TAMBRIX)...", "mnuRelatorios", 0, O, S},
    {"mnuRelOutrasImportado", "Bens Vinculados - Outras Aplicações (TAMBRIX)...", "mnuRelatorios", 0, O, S},
    {"ClassificaodeBens1", "Classificação de Bens", "mnuRelatorios", 0, V, S},
    {"MnuRelCategGrupo", "Relatório de Categorias por Grupo...", "ClassificaodeBens1", 0, V, S},
    {"MnuRelCateg", "Relatório de Bens por Categoria...", "ClassificaodeBens1", 0, V, S},
    {"MnuRelVersoes", "Relatório de Versões...", "ClassificaodeBens1", 0, V, S},
    {"MnuRelTiposbens", "Relatório de Tipos Bens...", "ClassificaodeBens1", 0, V, S},
    {"MnuAutorizaodeOperao", "Autorização de Operação", "mnuRelatorios", 0, V, S},
    {"MnuRamoVida", "Ramo Vida...", "MnuAutorizaodeOperao", 0, V, S},
    {"mnuRamoElementar", "Ramo Elementar...", "MnuAutorizaodeOperao", 0, V, S},
    {"MnuTodososramos", "Todos os Ramos...", "MnuAutorizaodeOperao", 0, V, S},
    {"MnuEstatstico", "Estatístico...", "MnuAutorizaodeOperao", 0, V, S},
    {"mnuRelGerenciais", "Relatório Gerenciais", "mnuRelatorios", 0, V, S},
    {"P1", "Previdência", "mnuRelGerenciais", 0, V, S},
    {"PBar1", "PBaR...", "P1", 0, V, S},
    {"IBNR3", "IBNR...", "P1", 0, V, S},
    {"Danos1", "Danos", "mnuRelGerenciais", 0, V, S},
    {"PPNGRVNEIBNRPSLResseguros1", "PPNG, RVNE, IBNR, PSL, Resseguros...", "Danos1", 0, V, S},
    {"PPNG1", "PPNG...", "Danos1", 0, O, S},
    {"PPNGRVNE1", "PPNG-RVNE...", "Danos1", 0, O, S},
    {"IBNR1", "IBNR...", "Danos1", 0, O, S},
    {"PSL1", "PSL...", "Danos1", 0, O, S},
    {"PSLTestedeConsistncia1", "PSL Teste de Consistência...", "Danos1", 0, V, S},
    {"ResseguroPPNG1", "Resseguro_PPNG...", "Danos1", 0, O, S},
    {"ResseguroRVNE1", "Resseguro_RVNE...", "Danos1", 0, O, S},
    {"ResseguroPSL1", "Resseguro_PSL...", "Danos1", 0, O, S},
    {"ResseguroIBNR1", "Resseguro_IBNR...", "Danos1", 0, O, S},
    {"MENUSINADMOCORR", "SIN_ADM_OCORR...", "Danos1", 0, O, S},
    {"MENUSINJUDOCORR", "SIN_JUD_OCORR...", "Danos1", 0, O, S},
    {"RECSINADMOCORR1", "REC_SIN_ADM_OCORR...", "Danos1", 0, O, S},
    {"RECSINJUDOCORR1", "REC_SIN_JUD_OCORR...", "Danos1", 0, O, S},
    {"SINADMOCORRSINJUDOCORRREC1", "SIN_ADM_OCORR, SIN_JUD_OCORR, REC...", "Danos1", 0, V, S},
    {"ringulo1", "Triângulo", "Danos1", 0, V, S},
    {"IBNR4", "IBNR...", "ringulo1", 0, V, S},
    {"PPNGRVNE3", "PPNG-RVNE...", "ringulo1", 0, V, S},
    {"Pessoas1", "Pessoas", "mnuRelGerenciais", 0, V, S},
    {"PPNG2", "PPNG...", "Pessoas1", 0, V, S},
    {"PPNGRVNE2", "PPNG-RVNE...", "Pessoas1", 0, V, S},
    {"IBNR2", "IBNR...", "Pessoas1", 0, V, S},
    {"PSL2", "PSL...", "Pessoas1", 0, V, S},
    {"PSLTestedeConsistncia2", "PSL Teste de Consistência...", "Pessoas1", 0, V, S},
    {"ResseguroPPGN1", "Resseguro_PPNG...", "Pessoas1", 0, V, S},
    {"ResseguroRVNE2", "Resseguro_RVNE...", "Pessoas1", 0, V, S},
    {"ResseguroPSL2", "Resseguro_PSL...", "Pessoas1", 0, V, S},
    {"ResseguroIBNR2", "Resseguro_IBNR...", "Pessoas1", 0, V, S},
    {"ringulo2", "Triângulo", "Pessoas1", 0, V, S},
    {"IBNR5", "IBNR...", "ringulo2", 0, V, S},
    {"PPNG3", "PPNG-RVNE...", "ringulo2", 0, V, S},
    {"mnuQuadrosOp", "Quadros com operadores...", "mnuRelatorios", 0, V, C},
    {"N22", "-", "mnuRelatorios", 0, V, S},
    {"mnuRelOuvidorias", "Ouvidorias", "mnuRelatorios", 0, O, S},
    {"mnuOuvidoriasStatus", "Geral - Por Status...", "mnuRelOuvidorias", 0, V, S},
    {"GeralPorStatus1", "Por Empresa...", "mnuRelOuvidorias", 0, V, S},
    {"Feriados2", "Feriados", "mnuRelatorios", 0, V, S},
    {"Geral1", "Geral...", "Feriados2", 0, V, S},
    {"Ufs1", "Ufs...", "Feriados2", 0, V, S},
    {"MnuProvTecConsolid", "Provisões Técnicas Consolidado", "mnuRelatorios", 0, V, S},
    {"Previdncia1", "Previdência...", "MnuProvTecConsolid", 0, V, S},
    {"Seguros1", "Seguros...", "MnuProvTecConsolid", 0, V, S},
    {"SegurosePrevidncia1", "Seguros e Previdência...", "MnuProvTecConsolid", 0, O, S},
    {"ControleSaldoMnimoExigido1", "Controle Saldo Mínimo Exigido...", "mnuRelatorios", 0, O, S},
    {"CapitaldeSubscrio1", "Capital de Subscrição...", "mnuRelatorios", 0, O, S},
    {"SimulaesdeArrecadao1", "Simulações de Arrecadação...", "mnuRelatorios", 0, O, S},
    {"ComunicaesNegativas1", "Comunicações Negativas...", "mnuRelatorios", 0, O, S},
    {"Aplices1", "Apólice Ramo Garantia...", "mnuRelatorios", 0, O, S},
    {"ControledeofertadeResseguros1", "Controle Resseguro", "mnuRelatorios", 0, V, S},
    {"RankingdasResseguradoras1", "Ranking das Resseguradoras...", "ControledeofertadeResseguros1", 0, V, S},
    {"Oferta1", "Oferta...", "ControledeofertadeResseguros1", 0, V, S},
    {"Inconsistncia1", "Cruzamento", "ControledeofertadeResseguros1", 0, V, S},
    {"Seguradora1", "Quadro 2 X Quadro 51 ...", "Inconsistncia1", 0, V, S},
    {"mnuInconsistRL", "Quadro 2R X Quadro 51AR...", "Inconsistncia1", 0, V, S},
    {"RepasseSeguradorasXAceitesResseguradoraLocal1", "Repasse seguradoras X aceites resseguradora Local...", "Inconsistncia1", 0, V, S},
    {"LimitedecessoaRE1", "Limite de cessão a Resseguradoras Eventuais...", "ControledeofertadeResseguros1", 0, V, S},
    {"mnuOfertaTotal", "Limite de oferta total de resseguro", "ControledeofertadeResseguros1", 0, V, S},
    {"Seguros2", "Seguros...", "mnuOfertaTotal", 0, V, S},
    {"ResseguradorasLocais1", "Resseguro...", "mnuOfertaTotal", 0, V, S},
    {"Coberturadevidaporsobrevivnciaforadaslocais1", "Cobertura de vida por sobrevivência fora das locais...", "ControledeofertadeResseguros1", 0, V, S},
    {"mnuOperacaoPeriodo", "Operação no Período", "ControledeofertadeResseguros1", 0, V, S},
    {"Quadro2R1", "Quadro 2R...", "mnuOperacaoPeriodo", 0, V, S},
    {"Q511", "Quado 51...", "mnuOperacaoPeriodo", 0, V, S},
    {"Quadro1001", "Quadro 100...", "mnuOperacaoPeriodo", 0, V, S},
    {"PercentCessResseg", "Percentual de Cessão a cada Ressegurador...", "ControledeofertadeResseguros1", 0, V, S},
    {"ExportaparaExcel1", "Exportar para Excel", "mnuRelatorios", 0, V, S},
    {"Q22A1", "Q22A...", "ExportaparaExcel1", 34, V, C},
    {"Q22P1", "Q22P...", "ExportaparaExcel1", 35, V, C},
    {"Q231", "Q23...", "ExportaparaExcel1", 36, V, C},
    {"Q23R1", "Q23R...", "ExportaparaExcel1", 311, V, C},
    {"Q25B1", "Q25B...", "ExportaparaExcel1", 338, V, C},
    {"Q271", "Q27...", "ExportaparaExcel1", 40, V, C},
    {"Q281", "Q28...", "ExportaparaExcel1", 41, V, C},
    {"Q901", "Q90...", "ExportaparaExcel1", 363, V, C},
    {"ResseguradorasEventuais1", "Resseguradoras Eventuais ...", "mnuRelatorios", 0, V, S},
    // Consultas
    {"mnuConsulta", "Consultas", nullptr, 0, V, S},
    {"N4", "", "mnuConsulta", 0, V, S},
    // Janelas
    {"mnuJanelas", "&Janelas", nullptr, 0, V, S},
    {"Cascata1", "&Cascata", "mnuJanelas", 0, V, C},
    {"Arrumarcones1", "&Organizar ícones", "mnuJanelas", 0, V, C},
    {"N5", "&Minimizar todas", "mnuJanelas", 0, V, C},
    // ?
    {"mnuAjuda", "&?", nullptr, 0, V, S},
    {"mnuAtualizacoes", "A&tualizações das Publicações...", "mnuAjuda", 0, V, C},
    {"N20", "-", "mnuAjuda", 0, V, S},
    {"SobreoVEKdeseguradoras1", "&Sobre o VEK...", "mnuAjuda", 0, V, C},
    // Invisivel
    {"mnuMercados", "Invisivel", nullptr, 0, O, S},
    {"mnuSeguro", "&Seguros", "mnuMercados", 0, V, S},
    {"Mapas1", "&Mapas Demonstrativos...", "mnuSeguro", 143, V, C},
    {"Mapasporvigncia1", "&Mapas por Vigência...", "mnuSeguro", 211, V, C},
    {"Mapasporvigncia2", "&Mapas por Vigência...", "mnuSeguro", 241, V, C},
    {"mnuMovVidaIndividual", "&Vida Individual/Dotal", "mnuSeguro", 210, V, S},
    {"PremiosretidosVidaInd", "&Premios Retidos...", "mnuMovVidaIndividual", 201, V, C},
    {"BeneficiospagosVidaInd", "&Beneficios Pagos...", "mnuMovVidaIndividual", 200, V, C},
    {"ResgatesVidaInd", "&Resgates...", "mnuMovVidaIndividual", 202, V, C},
    {"Provisesmatemticas1", "&Provisões Matemáticas...", "mnuMovVidaIndividual", 214, V, C},
    {"mnuEditarVGBL", "VGBL/VAGP/VRGP/VRSA/PRI", "mnuSeguro", 225, O, S},
    {"ContribuiesArrecadadas4", "Prêmios retidos...", "mnuEditarVGBL", 227, V, C},
    {"BenefciosPagos4", "Benefícios pagos...", "mnuEditarVGBL", 228, V, C},
    {"ResgatesPagos4", "Resgates...", "mnuEditarVGBL", 229, V, C},
    {"ProvisesMatemticas3", "Provisões matemáticas...", "mnuEditarVGBL", 230, V, C},
    {"ProvisesmatemticasporFundo2", "&Provisões matemáticas por Fundo...", "mnuEditarVGBL", 0, V, C},
    {"Distribuioregional2", "&Distribuição regional...", "mnuEditarVGBL", 233, V, C},
    {"MnuPrevRentCobVgbl", "Rentabilidade", "mnuEditarVGBL", 58, O, C},
    {"MnuSegRentCobDif", "Ren&tabilidade/Cobertura em Diferimento", "mnuEditarVGBL", 231, O, S},
    {"MnuSegRentCobDifVgbl", "VGBL...", "MnuSegRentCobDif", 231, V, C},
    {"MnuSegRentCobDifVagp", "VAGP...", "MnuSegRentCobDif", 231, V, C},
    {"MnuSegRentCobDifVrgp", "VRGP...", "MnuSegRentCobDif", 231, V, C},
    {"VRSA1", "VRSA...", "MnuSegRentCobDif", 231, V, C},
    {"MnuSegRentCobBen", "Ren&tabilidade/Cobertura em Benefício", "mnuEditarVGBL", 232, O, S},
    {"MnuSegRentCobBenVgbl", "VGBL...", "MnuSegRentCobBen", 232, V, C},
    {"MnuSegRentCobBenVagp", "VAGP...", "MnuSegRentCobBen", 232, V, C},
    {"MnuSegRentCobBenVrgp", "VRGP...", "MnuSegRentCobBen", 232, V, C},
    {"VRSA2", "VRSA...", "MnuSegRentCobBen", 232, V, C},
    {"PRI1", "PRI...", "MnuSegRentCobBen", 232, V, C},
    {"N15", "-", "mnuEditarVGBL", 0, V, S},
    {"Fundos1", "&Fundos", "mnuEditarVGBL", 0, V, S},
    {"Ativos3", "Ativos", "Fundos1", 0, V, S},
    {"VGBL1", "VGBL...", "Ativos3", 0, V, C},
    {"VAGP1", "VAGP...", "Ativos3", 0, V, C},
    {"VRGP1", "VRGP...", "Ativos3", 0, V, C},
    {"VRSA3", "VRSA...", "Ativos3", 0, V, C},
    {"PRI2", "PRI...", "Ativos3", 0, V, C},
    {"ResultadoseOutrosValores2", "Resultados e Outros Valores - FIE", "Fundos1", 247, V, S},
    {"VGBL2", "VGBL...", "ResultadoseOutrosValores2", 0, V, C},
    {"VAGP2", "VAGP...", "ResultadoseOutrosValores2", 0, V, C},
    {"VRGP2", "VRGP...", "ResultadoseOutrosValores2", 0, V, C},
    {"VRSA4", "VRSA...", "ResultadoseOutrosValores2", 0, V, C},
    {"PRI3", "PRI...", "ResultadoseOutrosValores2", 0, V, C},
    {"ResultadoseOutrosValoresFIEFIQE1", "Resultados e Outros Valores - FIFE", "Fundos1", 340, V, S},
    {"VGBL3", "VGBL...", "ResultadoseOutrosValoresFIEFIQE1", 0, V, C},
    {"VAGP3", "VAGP...", "ResultadoseOutrosValoresFIEFIQE1", 0, V, C},
    {"VRGP3", "VRGP...", "ResultadoseOutrosValoresFIEFIQE1", 0, V, C},
    {"VRSA5", "VRSA...", "ResultadoseOutrosValoresFIEFIQE1", 0, V, C},
    {"PRI8", "PRI...", "ResultadoseOutrosValoresFIEFIQE1", 0, V, C},
    {"OperacaoResseg", "Operação com &resseguros", "mnuSeguro", 148, V, S},
    {"ResseguradorasLocais", "Provisão de sinistros junto a Resseguradoras Locais...", "OperacaoResseg", 135, V, C},
    {"ResseguradorasEstrangeiras", "Provisão de sinistros junto a Resseguradoras Estrangeiras...", "OperacaoResseg", 134, V, C},
    {"N10", "-", "OperacaoResseg", 0, V, S},
    {"Informaesderating1", "Rating de Resseguradoras Eventuais...", "OperacaoResseg", 137, V, C},
    {"mnuDistRegSeg", "&Distribuição regional...", "mnuSeguro", 28, V, C},
    {"mnuQTSeg", "&Questionário Trimestral...", "mnuSeguro", 123, V, C},
    {"SinistroPrmioProjetado1", "Sinistro / Prêmio Projetado...", "mnuSeguro", 0, V, C},
    {"CapitalAdicionalbaseadonosRiscosdeCrdito1", "Capital Adicional baseado nos Riscos de Crédito", "mnuSeguro", 364, V, S},
    {"Parcela1CAcred11", "Parcela 1 (CAcred1)", "CapitalAdicionalbaseadonosRiscosdeCrdito1", 361, V, S},
    {"Ressegurador1", "Ressegurador...", "Parcela1CAcred11", 354, V, C},
    {"SeguradoraseEAPCs1", "Seguradoras e EAPC's...", "Parcela1CAcred11", 355, V, C},
    {"Parcela2CAcred21", "Parcela 2 (CAcred2)...", "CapitalAdicionalbaseadonosRiscosdeCrdito1", 363, V, C},
    {"mnuPrevidencia", "&Previdência", "mnuMercados", 0, V, S},
    {"mnuMovPlanoBeneficio1", "&Previdência tradicional", "mnuPrevidencia", 144, V, S},
    {"Contribuiesarrecadadas1", "&Contribuições arrecadadas...", "mnuMovPlanoBeneficio1", 47, V, C},
    {"Benefciospagos1", "&Benefícios pagos...", "mnuMovPlanoBeneficio1", 48, V, C},
    {"Resgatespagos1", "&Resgates pagos...", "mnuMovPlanoBeneficio1", 49, V, C},
    {"Provisesmatematicas1", "&Provisões matemáticas...", "mnuMovPlanoBeneficio1", 50, V, C},
    {"Distribuioregional1", "Distribuição &regional...", "mnuMovPlanoBeneficio1", 0, V, C},
    {"mnuMovPlanoBeneficio2", "&Previdência tradicional", "mnuPrevidencia", 144, V, S},
    {"PlanosNovos1", "Planos &novos", "mnuMovPlanoBeneficio2", 0, V, S},
    {"Contribuiesarrecadadas3", "&Contribuições Emitidas...", "PlanosNovos1", 47, V, C},
    {"Benefciospagos3", "&Benefícios Pagos...", "PlanosNovos1", 48, V, C},
    {"Resgatespagos3", "&Resgates Pagos...", "PlanosNovos1", 49, V, C},
    {"Provisesmatematicas3", "&Provisões Matematicas...", "PlanosNovos1", 50, V, C},
    {"PlanosBloqueados1", "Planos &bloqueados", "mnuMovPlanoBeneficio2", 0, V, S},
    {"Contribuiesarrecadadas2", "&Contribuições Emitidas...", "PlanosBloqueados1", 47, V, C},
    {"Benefciospagos2", "&Benefícios Pagos...", "PlanosBloqueados1", 48, V, C},
    {"Resgatespagos2", "&Resgates Pagos...", "PlanosBloqueados1", 49, V, C},
    {"Provisesmatematicas2", "&Provisões Matemáticas...", "PlanosBloqueados1", 50, V, C},
    {"DistribuioRegional3", "&Distribuição Regional...", "mnuMovPlanoBeneficio2", 0, V, C},
    {"Movimentoporvidaindividual1", "PGBL/PAGP/PRGP/PRSA/PRI", "mnuPrevidencia", 215, V, S},
    {"Premiosretidos1", "&Contribuições arrecadadas...", "Movimentoporvidaindividual1", 216, V, C},
    {"Beneficiospagos1", "&Beneficios pagos...", "Movimentoporvidaindividual1", 217, V, C},
    {"Resgates1", "&Resgates...", "Movimentoporvidaindividual1", 218, V, C},
    {"Provisesmatemticas2", "&Provisões matemáticas...", "Movimentoporvidaindividual1", 219, V, C},
    {"ProvisesmatemticasporFundo1", "&Provisões matemáticas por Fundo...", "Movimentoporvidaindividual1", 0, V, C},
    {"DistribuioregionaldePGBLPAGPPRGP1", "&Distribuição regional...", "Movimentoporvidaindividual1", 59, V, C},
    {"MnuPrevRentCobPgbl", "Rentabilidade ...", "Movimentoporvidaindividual1", 58, O, C},
    {"MnuPrevRentCobDif", "Ren&tabilidade/Cobertura em Diferimento", "Movimentoporvidaindividual1", 231, O, S},
    {"MnuPrevRentCobDifPgbl", "PGBL...", "MnuPrevRentCobDif", 231, V, C},
    {"MnuPrevRentCobDifPagp", "PAGP...", "MnuPrevRentCobDif", 231, V, C},
    {"MnuPrevRentCobDifPrgp", "PRGP...", "MnuPrevRentCobDif", 231, V, C},
    {"PRSA1", "PRSA...", "MnuPrevRentCobDif", 231, V, C},
    {"MnuPrevRentCobBen", "Ren&tabilidade/Cobertura em Benefício", "Movimentoporvidaindividual1", 232, O, S},
    {"MnuPrevRentCobBenPgbl", "PGBL...", "MnuPrevRentCobBen", 232, V, C},
    {"MnuPrevRentCobBenPagp", "PAGP...", "MnuPrevRentCobBen", 232, V, C},
    {"MnuPrevRentCobBenPrgp", "PRGP...", "MnuPrevRentCobBen", 232, V, C},
    {"PRSA2", "PRSA...", "MnuPrevRentCobBen", 232, V, C},
    {"PRI4", "PRI...", "MnuPrevRentCobBen", 232, V, C},
    {"N14", "-", "Movimentoporvidaindividual1", 0, V, S},
    {"MovimentoPerododediferimento1", "&Movimento - período de diferimento...", "Movimentoporvidaindividual1", 147, V, C},
    {"Ativos1", "&Fundos", "Movimentoporvidaindividual1", 146, O, S},
    {"Ativos2", "Ativos", "Ativos1", 0, V, S},
    {"PGBL1", "PGBL...", "Ativos2", 0, V, C},
    {"PAGP1", "PAGP...", "Ativos2", 0, V, C},
    {"PRGP1", "PRGP...", "Ativos2", 0, V, C},
    {"PRSA3", "PRSA...", "Ativos2", 0, V, C},
    {"PRI5", "PRI...", "Ativos2", 0, V, C},
    {"ResultadoseOutrosValores1", "Resultados e Outros Valores - FIE", "Ativos1", 247, V, S},
    {"PGBL2", "PGBL...", "ResultadoseOutrosValores1", 0, V, C},
    {"PRGP2", "PRGP...", "ResultadoseOutrosValores1", 0, V, C},
    {"PAGP2", "PAGP...", "ResultadoseOutrosValores1", 0, V, C},
    {"PRI6", "PRSA...", "ResultadoseOutrosValores1", 0, V, C},
    {"PRI7", "PRI...", "ResultadoseOutrosValores1", 0, V, C},
    {"ResultadoseOutrosValoresFIEFIQE2", "Resultados e Outros Valores - FIFE", "Ativos1", 340, V, S},
    {"PGBL3", "PGBL...", "ResultadoseOutrosValoresFIEFIQE2", 0, V, C},
    {"PRGP3", "PRGP...", "ResultadoseOutrosValoresFIEFIQE2", 0, V, C},
    {"PAGP3", "PAGP...", "ResultadoseOutrosValoresFIEFIQE2", 0, V, C},
    {"PRSA4", "PRSA...", "ResultadoseOutrosValoresFIEFIQE2", 0, V, C},
    {"PRI9", "PRI...", "ResultadoseOutrosValoresFIEFIQE2", 0, V, C},
    {"mnuQTPrev", "&Questionário Trimestral...", "mnuPrevidencia", 234, V, C},
    {"CapitalAdicionalbaseadonosRiscosdeCrdito2", "Capital Adicional baseado nos Riscos de Crédito", "mnuPrevidencia", 364, V, S},
    {"Parcela1CAcred12", "Parcela 1 (CAcred1)...", "CapitalAdicionalbaseadonosRiscosdeCrdito2", 358, V, C},
    {"Parcela2CAcred22", "Parcela 2 (CAcred2)...", "CapitalAdicionalbaseadonosRiscosdeCrdito2", 363, V, C},
    {"mnuCapitalizacao", "&Capitalização", "mnuMercados", 220, V, S},
    {"ProvisodeTtulos1", "Provisão de Títulos...", "mnuCapitalizacao", 204, V, C},
    {"Movimentodettulos1", "Movimento de Títulos...", "mnuCapitalizacao", 205, V, C},
    {"mnuQTCap", "&Questionário Trimestral...", "mnuCapitalizacao", 235, V, C},
    {"CapitalAdicionalbaseadonosRiscosdeCrdito3", "Capital Adicional baseado nos Riscos de Crédito", "mnuCapitalizacao", 364, V, S},
    {"Parcela1CAcred13", "Parcela 1 (CAcred1)...", "CapitalAdicionalbaseadonosRiscosdeCrdito3", 359, V, C},
    {"Parcela2CAcred23", "Parcela 2 (CAcred2)...", "CapitalAdicionalbaseadonosRiscosdeCrdito3", 363, V, C},
    {"mnuResseguros", "&Resseguros", "mnuMercados", 0, V, S},
    {"mnuMapasResseg", "Mapas &Demonstrativos...", "mnuResseguros", 143, V, C},
    {"MovimentaodeRessegurosporCedentes1", "Movimentação de Resseguros por Cedentes...", "mnuResseguros", 325, V, C},
    {"MovRessegurosCedenteM", "Movimentação de Resseguros por Cedentes...", "mnuResseguros", 336, V, C},
    {"MapasDemonstrativosporGrupos1", "Mapas Demonstrativos por Grupos...", "mnuResseguros", 326, V, C},
    {"MovimentaodeRessegurosAceite1", "Movimentação de Resseguros - Aceite...", "mnuResseguros", 339, V, C},
    {"MovimentaodeRessegurosRepasse1", "Movimentação de Resseguros - Repasse...", "mnuResseguros", 337, V, C},
    {"CapitalAdicionalbaseadonosRiscosdeCrdito4", "Capital Adicional baseado nos Riscos de Crédito", "mnuResseguros", 364, V, S},
    {"Parcela1CAcred14", "Parcela 1 (CAcred1)", "CapitalAdicionalbaseadonosRiscosdeCrdito4", 362, V, S},
    {"Ressegurador2", "Ressegurador...", "Parcela1CAcred14", 360, V, C},
    {"Segurador1", "Segurador...", "Parcela1CAcred14", 357, V, C},
    {"Parcela2CAcred24", "Parcela 2 (CAcred2)...", "CapitalAdicionalbaseadonosRiscosdeCrdito4", 363, V, C},
};

// Fund items that open their quadro from a month on; before it they answer
// "Quadro fora de vigência!".
struct InicioItem {
    const char *nome;
    // The first month allowed, inclusive. {"VGBL1", 2002, 11} refuses a reference of 2002-10-01
    // and accepts 2002-11-01, since PermiteComando compares with day 1 of the month.
    int ano, mes;
};
// Several of these items, such as VGBL1 and PAGP1, have tag 0 in ItensMenu, so their quadro cannot
// hide them and this table is what holds them back before their month. A name listed here gets no
// other rule: PermiteComando answers at the first match.
const InicioItem InicioItens[] = {
    {"VRSA1", 2006, 3}, {"VRSA2", 2006, 3}, {"PRI1", 2006, 3},
    {"VGBL1", 2002, 11}, {"VAGP1", 2003, 1}, {"VRGP1", 2003, 1}, {"VRSA3", 2006, 3}, {"PRI2", 2006, 3},
    {"VRSA4", 2006, 3}, {"PRI3", 2006, 3},
    {"PRSA1", 2006, 3}, {"PRSA2", 2006, 3}, {"PRI4", 2006, 3},
    {"PGBL1", 2002, 11}, {"PAGP1", 2003, 1}, {"PRGP1", 2003, 1}, {"PRSA3", 2006, 3}, {"PRI5", 2006, 3},
    {"PRI6", 2006, 3}, {"PRI7", 2006, 3},
};

// The statements exported to a spreadsheet, by item.
struct ExportacaoItem {
    const char *nome;
    // The number goes to ExportacaoDoQuadro when the item is clicked.
    int quadro;
};
// The numbers repeat the tags of the same items in ItensMenu (Q22A1 is 34 in both). The tag
// decides whether the item is shown and this one what is exported, so the two change together.
const ExportacaoItem ExportacoesItens[] = {
    {"Q22A1", 34}, {"Q22P1", 35}, {"Q231", 36}, {"Q23R1", 311},
    {"Q25B1", 338}, {"Q271", 40}, {"Q281", 41}, {"Q901", 363},
};

// The returns items of the pension and life menus: the quadro and plan type they open.
struct RentabilidadeItem {
    const char *nome;
    // Both values are passed in this order to AbrePGBLRentab. Being two ints side by side, they
    // can be swapped without the compiler noticing.
    int quadro, tipo;
};
// The quadro equals the tag of the item in ItensMenu, so an item appears when the quadro it opens
// is valid. The plan type tells apart items of one quadro: MnuPrevRentCobDifPgbl and
// MnuPrevRentCobDifPagp are both 231, with types 4 and 5.
const RentabilidadeItem RentabilidadeItens[] = {
    {"MnuPrevRentCobPgbl", 58, 4},       {"MnuPrevRentCobVgbl", 58, 7},       {"MnuPrevRentCobDifPgbl", 231, 4},
    {"MnuPrevRentCobDifPagp", 231, 5},   {"MnuPrevRentCobDifPrgp", 231, 6},   {"PRSA1", 231, 15},
    {"MnuSegRentCobDifVgbl", 231, 7},    {"MnuSegRentCobDifVagp", 231, 8},    {"MnuSegRentCobDifVrgp", 231, 9},
    {"VRSA1", 231, 17},                  {"MnuPrevRentCobBenPgbl", 232, 4},   {"MnuPrevRentCobBenPagp", 232, 5},
    {"MnuPrevRentCobBenPrgp", 232, 6},   {"PRSA2", 232, 15},                  {"PRI4", 232, 16},
    {"MnuSegRentCobBenVgbl", 232, 7},    {"MnuSegRentCobBenVagp", 232, 8},    {"MnuSegRentCobBenVrgp", 232, 9},
    {"VRSA2", 232, 17},                  {"PRI1", 232, 18},
};

// The fund results items of the pension and life menus: the plan type they open
// quadro 75A (FIE) or 75B (FIFE) with.
struct ResultadosFundosItem {
    const char *nome;
    // Chooses between the two opening functions in ConectaComandos; true takes
    // AbreResOutrosValoresFIFE.
    bool fife;
    int tipo;
};
// The same ten plan types (4 to 9 and 15 to 18) appear once with false and once with true. Go by
// the caption and not by the name: PRI6 has the caption "PRSA..." and opens type 15, as PRSA4 does
// in the other half.
const ResultadosFundosItem ResultadosFundosItens[] = {
    {"PGBL2", false, 4},  {"PRGP2", false, 6}, {"PAGP2", false, 5},  {"PRI6", false, 15}, {"PRI7", false, 16},
    {"VGBL2", false, 7},  {"VAGP2", false, 8}, {"VRGP2", false, 9},  {"VRSA4", false, 17}, {"PRI3", false, 18},
    {"PGBL3", true, 4},   {"PRGP3", true, 6},  {"PAGP3", true, 5},   {"PRSA4", true, 15},  {"PRI9", true, 16},
    {"VGBL3", true, 7},   {"VAGP3", true, 8},  {"VRGP3", true, 9},   {"VRSA5", true, 17},  {"PRI8", true, 18},
};

} // namespace princmenu_detail

// --- building the menu -------------------------------------------------------------------

void TfrmPrinc::CriaMenus()
{
    using princmenu_detail::ItensMenu;
    // A first pass collects the names used as parents, so that the second pass knows on reaching a
    // row whether to build a submenu or a plain item. Cadastros1 is named by mnuOuvidorias and
    // becomes a QMenu; CadPessoas is named by no row and becomes an action.
    QSet<QString> pais;
    for (const auto &i : ItensMenu)
        if (i.pai)
            pais.insert(QString::fromLatin1(i.pai));
    // Submenus by name, needed while the tree is built and for the menu members set at the end.
    // Everything else works with the actions kept in itensMenu_.
    QHash<QString, QMenu *> menus;
    for (const auto &i : ItensMenu) {
        // The name and the caption use different decoders on purpose: the name is a plain key,
        // while the caption holds accented Portuguese text in UTF-8.
        const QString nome = QString::fromLatin1(i.nome);
        const QString legenda = QString::fromUtf8(i.legenda);
        QAction *a = nullptr;
        QMenu *submenu = nullptr;
        // The lookup gives nullptr for an unknown name, and the branches below use the pointer
        // without a test. This is why the table must list parents before children.
        QMenu *pai = i.pai ? menus.value(QString::fromLatin1(i.pai)) : nullptr;
        // A row without a parent becomes a menu of the bar even if no row names it as parent, so
        // this test comes before the one on the set of parents.
        if (!i.pai)
            submenu = menuBar()->addMenu(legenda);
        else if (pais.contains(nome))
            submenu = pai->addMenu(legenda);
        else if (legenda == QLatin1String("-"))
            a = pai->addSeparator();
        else
            a = pai->addAction(legenda);
        // A submenu is handled from here on through its menuAction, so that tag, visibility and
        // lookup work the same for menus and plain items.
        if (submenu) {
            // The QMenu and its menuAction both get the name. Code that walks the tree reads it
            // from the action, as CopiaFilho does.
            submenu->setObjectName(nome);
            menus.insert(nome, submenu);
            a = submenu->menuAction();
        }
        a->setObjectName(nome);
        // AplicaVigenciaMenu reads this number back with data().toInt().
        a->setData(i.tag);
        a->setVisible(i.visivel);
        itensMenu_.insert(nome, a);
        if (!i.comando)
            continue;
        // The mark records that the item is meant to run something. The loop after ConectaComandos
        // uses it to disable marked items that got no command, and leaves submenus and separators
        // alone.
        a->setProperty("ComandoMenu", true);
        // A submenu's own command runs when it opens.
        if (submenu)
            connect(submenu, &QMenu::aboutToShow, this, [this, nome] { ExecutaComando(nome); });
        else
            connect(a, &QAction::triggered, this, [this, nome] { ExecutaComando(nome); });
    }

    // The signals above hold only the item's name and look the command up when they fire, so
    // commands can be connected after the tree is built. They must be connected before the next
    // loop, which would otherwise disable every item marked with ComandoMenu.
    ConectaComandos();
    // std::as_const keeps the loop from detaching the shared container. Items disabled here stay
    // disabled in the Edit menu too, because CopiaItem carries the enabled state over to the copy.
    for (QAction *a : std::as_const(itensMenu_))
        if (a->property("ComandoMenu").toBool() && !comandos_.contains(a->objectName()))
            a->setEnabled(false);

    // These lookups give nullptr if a name is missing from the table, while Item below throws
    // EVek. Renaming one of these five rows therefore shows up later, when the pointer is used.
    mnuArquivo = menus.value(QStringLiteral("mnuArquivo"));
    mnuEditar = menus.value(QStringLiteral("mnuEditar"));
    mnuJanelas = menus.value(QStringLiteral("mnuJanelas"));
    mnuAjuda = menus.value(QStringLiteral("mnuAjuda"));
    mnuMercados = menus.value(QStringLiteral("mnuMercados"));
    // Item returns a reference, and its address is kept for the life of the window. The actions
    // are created once here; MontaMenus changes their state but does not replace them.
    mnuTrocaReferencia = &Item("mnuTrocaReferencia");
    mnuSelDirRede = &Item("mnuSelDirRede");
    Sair1 = &Item("Sair1");
    Cascata1 = &Item("Cascata1");
    Arrumarcones1 = &Item("Arrumarcones1");
    N5 = &Item("N5");
    SobreoVEKdeseguradoras1 = &Item("SobreoVEKdeseguradoras1");
    // The two separators bracket the stretch of the Edit menu that belongs to the market's copies.
    // MontaMenus removes what lies between them and CopiaMenuMercado fills it again, so no fixed
    // item may stand between their two rows in the table.
    mnuMercadoInicio = &Item("mnuMercadoInicio");
    mnuMercadoFim = &Item("mnuMercadoFim");

    // The list of open windows follows the fixed items of the window menu.
    connect(mnuJanelas, &QMenu::aboutToShow, this, [this] {
        // The entries of the last opening go first; the JanelaAberta mark tells them from the
        // fixed items. actions() returns a list of its own, so deleting an action, which also
        // takes it out of the menu, does not disturb the loop.
        for (QAction *a : mnuJanelas->actions())
            if (a->property("JanelaAberta").toBool())
                delete a;
        // Creation order keeps a window's number steady while the user switches between windows.
        // It moves up only when an older window is closed.
        const QList<QMdiSubWindow *> janelas = AreaMDI->subWindowList(QMdiArea::CreationOrder);
        // The separator carries the mark as well, so it goes with the entries at the next opening
        // and does not pile up. With no window open none is added.
        if (!janelas.isEmpty())
            mnuJanelas->addSeparator()->setProperty("JanelaAberta", true);
        // Counts from 1, and the "&" stands before the number, so the first nine windows are
        // reached by typing their digit. In "&10" the access key is the digit 1.
        int n = 0;
        for (QMdiSubWindow *w : janelas) {
            // The number is put in before the title. A title that itself holds "%1" is therefore
            // inserted as it is and not taken for a place to fill.
            QAction *a = mnuJanelas->addAction(QStringLiteral("&%1 %2").arg(++n).arg(w->windowTitle()));
            a->setProperty("JanelaAberta", true);
            a->setCheckable(true);
            // The check mark is worked out at each opening, so no code has to update it when
            // another window becomes active.
            a->setChecked(w == AreaMDI->activeSubWindow());
            // The lambda keeps the window's pointer, taken from the list read at this opening.
            // AreaMDI is the context object, so the connection ends when the area is destroyed.
            connect(a, &QAction::triggered, AreaMDI, [this, w] { AreaMDI->setActiveSubWindow(w); });
        }
    });
}

// The one place where menu items get their commands, by component name. An
// item whose command is not connected here stays disabled.
void TfrmPrinc::ConectaComandos()
{
    // Every command runs behind its item's month rule or pre-check, if it has one.
    auto liga = [this](const char *nome, std::function<void()> comando) {
        // The name is turned into a QString here so that the stored lambda owns its own copy, and
        // the same text serves as key and as the name PermiteComando tests.
        const QString item = QString::fromLatin1(nome);
        // A second call with the same name replaces the first command without any warning, so an
        // item is connected in one place.
        comandos_.insert(item, [this, item, comando = std::move(comando)] {
            // The rule is tested when the command runs and not when it is connected, so it sees
            // the month chosen at that moment. A refusal has already shown its message, and
            // nothing more happens.
            if (PermiteComando(item))
                comando();
        });
    };
    liga("mnuTrocaReferencia", [this] { mnuTrocaReferenciaClick(); });
    liga("AlterarnomeCGCdaempresa1", [] { AbreMudaNome(); });
    liga("mnuOuvidorias", [] { AbreCadOuvidoria(); });
    liga("AtoSocietrio1", [] { AbreCadAtoSocietario(); });
    liga("CadPGBL", [] { AbrePGBL(); });
    liga("CadPlanBen", [] { AbreCadPlanos(); });
    liga("CadastrodeplanosVidaInd", [] { AbreCadPlanosVidaInd(); });
    liga("PlanosdeCapitalizao1", [] { AbreCadPlanosCapit(); });
    liga("ProvisodeTtulos1", [] { AbreProvTitulos(); });
    liga("Movimentodettulos1", [] { AbreMovTitulo(); });
    liga("CadImoveis", [] { AbreCadImoveis(); });
    liga("mnuCadastroVGBL", [] { AbreVGBL(); });
    // Three items lead to the same kind of window. Item 1 belongs to the plain pension menu, items
    // 3 and 2 to the new and blocked plans of the split menu, and MontaMenus keeps at most one of
    // those two menus. The benefits, redemptions and provisions below follow the same pattern.
    liga("Contribuiesarrecadadas1", [] { AbreContribuicoes(false); });
    liga("Contribuiesarrecadadas3", [] { AbreContribuicoes(true); });
    liga("Contribuiesarrecadadas2", [] { AbreContribuicoesBloqueados(); });
    liga("Benefciospagos1", [] { AbreBeneficiosPagos(false); });
    liga("Benefciospagos3", [] { AbreBeneficiosPagos(true); });
    liga("Benefciospagos2", [] { AbreBeneficiosPagosBloqueados(); });
    liga("Resgatespagos1", [] { AbreResgatesPagos(false); });
    liga("Resgatespagos3", [] { AbreResgatesPagos(true); });
    liga("Resgatespagos2", [] { AbreResgatesPagosBloqueados(); });
    // A row gives a plan type and its three items: contributions, benefits and redemptions. For
    // type 7, ContribuiesArrecadadas4 opens AbreContribuicoesTipoPlano(7), BenefciosPagos4 the
    // benefits and ResgatesPagos4 the redemptions.
    for (const auto &[tipo, contribuicoes, beneficios, resgates] :
         {std::tuple{2, "PremiosretidosVidaInd", "BeneficiospagosVidaInd", "ResgatesVidaInd"},
          std::tuple{4, "Premiosretidos1", "Beneficiospagos1", "Resgates1"},
          std::tuple{7, "ContribuiesArrecadadas4", "BenefciosPagos4", "ResgatesPagos4"}}) {
        // The plan type is copied into the lambda, because the command runs long after the loop
        // variable is gone.
        liga(contribuicoes, [t = tipo] { AbreContribuicoesTipoPlano(t); });
        liga(beneficios, [t = tipo] { AbreBeneficiosPagosTipoPlano(t); });
        liga(resgates, [t = tipo] { AbreResgatesPagosTipoPlano(t); });
    }
    liga("Provisesmatematicas1", [] { AbreProvMat(false); });
    liga("Provisesmatematicas3", [] { AbreProvMat(true); });
    liga("Provisesmatematicas2", [] { AbreProvMatBloqueados(); });
    // The same plan types 2, 4 and 7 as in the table above, here for the mathematical provisions;
    // the item names do not follow the numbers.
    for (const auto &[tipo, item] : {std::pair{2, "Provisesmatemticas1"}, std::pair{4, "Provisesmatemticas2"},
                                     std::pair{7, "ProvisesMatemticas3"}})
        liga(item, [t = tipo] { AbreProvMatTipoPlano(t); });
    // The per-fund provisions exist for plan types 4 and 7. Their two items have tag 0, so the
    // menu step for valid quadros leaves them as they are.
    liga("ProvisesmatemticasporFundo1", [] { AbreProvMatFundo(4); });
    liga("ProvisesmatemticasporFundo2", [] { AbreProvMatFundo(7); });
    liga("ExcluiFundo", [] { AbreExcluiFundo(); });
    liga("Transferencias", [] { AbreTransferencias(); });
    liga("PortabilidasExternas1", [] { AbrePortaExternas(); });
    liga("CadAdmPGBL", [] { AbrePGBLAdm(); });
    liga("PatrimonioEmDiferimento", [] { AbreRentabDif(); });
    liga("PatrimonioEmBenefcio", [] { AbreRentabBen(); });
    liga("CadPessoas", [] { AbreCadPessoas(); });
    // Mind the near-identical names: ContratosdeResseguro2 is the register by branch, and
    // ContratodeResseguro1, connected below to AbreCadContratosRsgR, is the one by group.
    liga("ContratosdeResseguro2", [] { AbreCadContratosRsg(); });
    liga("Resseguradoras1", [] { AbreCadResseguradora(); });
    liga("Informaesderating1", [] { AbreAgRating(); });
    liga("ResseguradorasEstrangeiras", [] { AbreProvisoesResseguradoras(); });
    liga("ResseguradorasLocais", [] { AbreProvRessegLocais(); });
    liga("ContratodeResseguro1", [] { AbreCadContratosRsgR(); });
    liga("MovimentaodeRessegurosAceite1", [] { AbreMovResAceite(); });
    liga("MovimentaodeRessegurosRepasse1", [] { AbreMovResRepasse(); });
    liga("MnuManuContRess", [] { AbreManutencaoContrRess(); });
    liga("Entidades1", [] { AbreDadosCadastrais(); });
    liga("Balanco1", [] { AbreBalanco(); });
    liga("Mapas1", [] { AbreMapas(); });
    liga("Mapasporvigncia1", [] { AbreMapasVigencia(); });
    liga("Mapasporvigncia2", [] { AbreMapasVigencia2003(); });
    // ProvTec1 is the single form, PlanosNovos3 and PlanosBloqueados3 the split one. MontaMenus
    // chooses between them by month and by whether the reference has blocked plans, so the flag
    // passed here depends on the item and not on the company.
    liga("ProvTec1", [] { AbreProvTec(false); });
    liga("PlanosNovos3", [] { AbreProvTec(true); });
    liga("PlanosBloqueados3", [] { AbreProvTecBloqueados(); });
    liga("Provisestcnicasmoedaestrangeira1", [] { AbreProvTecEstr(false); });
    for (const auto &[item, quadro] : {std::pair{"SeguradoraseEAPCs1", 355}, std::pair{"Segurador1", 357},
                                       std::pair{"Parcela1CAcred12", 358}, std::pair{"Parcela1CAcred13", 359}})
        liga(item, [quadro] { AbreCapAdRiscCred1(quadro); });
    // Ressegurador1 lies in the template copied for market 2 and passes 2; Ressegurador2 lies in
    // the one copied for markets 3 and 4 and passes 3.
    liga("Ressegurador1", [] { AbreCapAdiRiscCredcred1R(2); });
    liga("Ressegurador2", [] { AbreCapAdiRiscCredcred1R(3); });
    for (const char *parcela2 : {"Parcela2CAcred21", "Parcela2CAcred22", "Parcela2CAcred23", "Parcela2CAcred24"})
        liga(parcela2, [] { AbreCapAdRiscCredCred2(); });
    liga("mnuMapasResseg", [] { AbreMapas(); });
    liga("PremiosSinistrosRetdosResseguroProporcionais1", [] { AbreCadPremSinRet(); });
    liga("ReservaExemplo1", [] { AbreReservaExemplo(); });
    liga("mniMovContMoedaEstrang", [] { AbreMovContaMoedaEstrang(); });
    liga("MovimentaodeRessegurosporCedentes1", [] { AbreCadMovResseg(); });
    liga("MovRessegurosCedenteM", [] { AbreCadMovRessegM(); });
    // Bensvinculados1 and PlanosNovos2 open the same window on purpose. The first is the whole
    // entry for a company without blocked plans, the second is one half of the submenu
    // Bensvinculados2 that replaces it.
    liga("Bensvinculados1", [] { AbreBensVinculadosPn(); });
    liga("PlanosNovos2", [] { AbreBensVinculadosPn(); });
    liga("PlanosBloqueados2", [] { AbreBensVinculadosPb(); });
    liga("Derivativos1", [] { AbreDerivativos(); });
    for (const TMembroAtivosFundos &m : MembrosAtivosFundos())
        liga(m.ItemMenu, [classe = QString::fromLatin1(m.Classe)] { AbreAtivosFundosMembro(classe); });
    liga("BensLivres1", [] { AbreBensLivres(); });
    liga("mnuAtivosTotais", [] { AbreAtivosTotais(); });
    liga("ComposiodosFundosExclusivosdeTtulosPblicos1", [] { AbreFundosExclusivos(); });
    for (const princmenu_detail::ResultadosFundosItem &r : princmenu_detail::ResultadosFundosItens)
        liga(r.nome, [fife = r.fife, tipo = r.tipo] {
            // The flag picks the function and the type goes along unchanged: PGBL2 is {false, 4}
            // and runs AbreResOutrosValores(4), PGBL3 is {true, 4} and runs
            // AbreResOutrosValoresFIFE(4).
            if (fife)
                AbreResOutrosValoresFIFE(tipo);
            else
                AbreResOutrosValores(tipo);
        });
    // The two items of the Edit menu's own FIE submenu take no plan type, unlike the items of the
    // template connected just above.
    liga("ResultadoseOutrosValoresFIE1", [] { AbreResOutrosValoresFIE(); });
    liga("ResultadoseOutrosValoresFIFE1", [] { AbreResOutrosValoresFIF(); });
    liga("mnucompfundos", [] { AbreComposicaoFundos(); });
    liga("MapasDemonstrativosporGrupos1", [] { AbreMapasGrupos(); });
    // The number goes with the item and not with MercadoAtual. A company of market 2 may get the
    // pension menu as well, and Distribuioregional1 must still pass 1 there.
    liga("mnuDistRegSeg", [] { AbreDistribRegional(2); });
    liga("SinistroPrmioProjetado1", [] { AbreSinistroPremioProjetado(2); });
    liga("mnuDistRegCap", [] { AbreDistribRegional(6); });
    liga("Distribuioregional1", [] { AbreDistribRegional(1); });
    liga("DistribuioRegional3", [] { AbreDistribRegional(1); });
    liga("DistribuioregionaldePGBLPAGPPRGP1", [] { AbrePGBLDistReg50B(); });
    liga("MovimentoPerododediferimento1", [] { AbrePGBLMovimento(); });
    for (const princmenu_detail::RentabilidadeItem &r : princmenu_detail::RentabilidadeItens)
        liga(r.nome, [quadro = r.quadro, tipo = r.tipo] { AbrePGBLRentab(quadro, tipo); });
    liga("Distribuioregional2", [] { AbrePGBLDistReg50A(); });
    // This item, like the risk and information-technology questionnaires below, has a month rule
    // in PermiteComando under the same name. Renaming it here alone would leave the rule without
    // effect.
    liga("QuestionrioTrimestral2", [] { AbreQuestoesTrimestrais(); });
    for (const char *questionario : {"mnuQTSeg", "mnuQTPrev", "mnuQTCap"})
        liga(questionario, [] { AbreQuestionario(); });
    liga("QuestionriodeRiscos3", [] { AbreQuestoesRiscos(QuestionarioRiscosSeguros); });
    for (const char *impressao : {"mnuRelQTrimPrev", "mnuRelQTrimSeg", "mnuRelQTrimCap"})
        liga(impressao, [] { AbreImpressaoQuestoes(); });
    liga("QuestionarioRiscosPrevidencia1", [] { AbreQuestoesRiscos(QuestionarioRiscosPrevidencia); });
    liga("QuestionriodeInformtica1", [] { AbreQuestoesInformatica(QuestionarioInformatica); });
    // The print-outs of the questionnaires: an HTML file opened in the browser.
    liga("QuestionrioTrimestral1", [] {
        // Company, market and month are read from the globals at the click, so the print-out
        // follows the reference chosen at that time without reconnecting anything.
        ModuloHtmlQuestionario(TModeloHtml::Trimestral)
            .GeraHtmlQuestionario(EmpresaAtual, MercadoAtual, QuestionarioTrimestral, MesAnoAtual);
    });
    liga("QuestionriodeRiscos1", [] {
        ModuloHtmlQuestionario(TModeloHtml::Riscos)
            .GeraHtmlQuestionario(EmpresaAtual, MercadoAtual, QuestionarioRiscosSeguros, MesAnoAtual);
    });
    liga("QuestionariodeRiscosPrevidencia1", [] {
        // Both risk print-outs use the same Riscos model; the questionnaire constant is what tells
        // insurance from pension.
        ModuloHtmlQuestionario(TModeloHtml::Riscos)
            .GeraHtmlQuestionario(EmpresaAtual, MercadoAtual, QuestionarioRiscosPrevidencia, MesAnoAtual);
    });
    liga("QuestionriodeInformtica2", [] {
        ModuloHtmlQuestionario(TModeloHtml::Informatica)
            .GeraHtmlQuestionario(EmpresaAtual, MercadoAtual, QuestionarioInformatica, MesAnoAtual);
    });
    liga("mnuApagaMes", [] { ApagaMes(); });
    liga("mnuSelDirRede", [this] { mnuSelDirRedeClick(); });
    liga("mnuAtualizacoes", [this] { mnuAtualizacoesClick(this); });
    // close() sends the window a close event, so whatever the main window does on closing also
    // happens when it is left through the menu.
    liga("Sair1", [this] { close(); });
    // ANAPP1 is a submenu, so this command runs from aboutToShow, just before the menu is drawn,
    // and the protocol item is already gone when the user sees it.
    liga("ANAPP1", [this] { Item("BuscarProtocolosdeRecebimento1").setVisible(false); });
    liga("Cascata1", [this] { AreaMDI->cascadeSubWindows(); });
    liga("Arrumarcones1", [this] {
        // The minimised windows in a row along the bottom of the area.
        int x = 0;
        for (QMdiSubWindow *w : AreaMDI->subWindowList(QMdiArea::CreationOrder)) {
            // Windows that are open or maximised are passed over and take up no room in the row.
            if (!w->isMinimized())
                continue;
            // Subtracting the window's own height puts its lower edge on the lower edge of the
            // viewport, whatever the height of the minimised title bar.
            w->move(x, AreaMDI->viewport()->height() - w->height());
            // The next window starts where this one ends: three minimised windows 160 pixels wide
            // go to x = 0, 160 and 320.
            x += w->width();
        }
    });
    // N5 is named like the separators but is the item "&Minimizar todas", with a real command.
    liga("N5", [this] {
        const QList<QMdiSubWindow *> janelas = AreaMDI->subWindowList(QMdiArea::CreationOrder);
        // The loop runs over a list taken beforehand, from the newest window to the oldest, so
        // changes of the active window during the minimising do not affect the order.
        for (auto it = janelas.crbegin(); it != janelas.crend(); ++it)
            (*it)->showMinimized();
    });
    liga("SobreoVEKdeseguradoras1", [this] { SobreoVEKdeseguradoras1Click(); });
    // The validation dialog of the menu and of every "Validar" button runs the validation window.
    AbreValidacaoEscolhida = [](const QString &quadros, bool todos) { AbreValidacao(quadros, todos); };
    liga("Gerar1", [] { AbreBackupGeracao(); });
    liga("Geraodedisquete1", [] { AbreGeraDiscoMensal(); });
    liga("Geraodedisquete2", [] { AbreGeraDisco(); });
    liga("mnuTransmissao", [] { TransmiteDiscoWeb(); });
    liga("ConsultaEnvioWeb1", [] { AbreConsultaEnvioWeb(); });
    liga("mnuTestarConexao", [] { AbrePaginaWeb(UrlTesteConexaoKERVO()); });
    liga("mnuRecargaporMdulosDisco", [] { AbreModulos(true); });
    liga("mnuRecargaporMdulosInternet", [] { AbreModulos(false); });
    // The number names the recipient and must agree across the calls: 2 in the three items with
    // FENASEG in their name, 3 in Transmitirdisco1 and Testarconexo1, and 1 in mnuProto.
    liga("mnuFENASEG", [this] { TransmissaoFederacao(2); });
    liga("mnuProto", [] { BuscaProtocolosEnvio(1); });
    liga("mnuProtoFENASEG", [] { BuscaProtocolosEnvio(2); });
    liga("mnuTesteFENASEG", [] { TestaConexaoEnvio(2); });
    liga("Transmitirdisco1", [this] { TransmissaoFederacao(3); });
    liga("Testarconexo1", [] { TestaConexaoEnvio(3); });
    liga("ManutenodaBase1", [] { AbreManutencaoBase(); });
    liga("Recuperar1", [this] {
        // BaseRecuperada runs only when the restore window answers true; if it answers false the
        // program goes on with the base as it was.
        if (AbreBackupRecuperacao())
            BaseRecuperada();
    });
    liga("mnuCompactaBase", [] { ReorganizaBase(ArquivoBaseTrabalho()); });
    liga("Excluicamposforadoperododevigncia1", [] { ExcluiValoresForaVigencia(EmpresaAtual, MesAnoAtual); });
    liga("Preenchercamposcomzero1", [] { PreencheCamposComZero(); });
    liga("RoteirodoPlanodeContas1", [] { AbreRoteiroPlanoContas(); }); // hidden with its menu
    liga("MnuMontaTodas", [] {
        TfrmDlgGauge::ExecutaTarefa(QStringLiteral("Montando Regra"), 0, QStringLiteral("VEKKERVO"), 2);
    });
    // The rule-base editor's two items stay hidden (VisibilidadeInicialMenus).
    for (const char *regras : {"mnuMostraRegras", "mnuMostraRegraTambrix"})
        liga(regras, [] { AbreMostraRegras(); });
    for (const char *validacao : {"mnuValidacao", "mnuTBXValidacao"})
        liga(validacao, [] {
            // The three flags are globals, so they are set again on each run before the dialog
            // opens. Otherwise a validation started here would take over whatever an earlier one
            // had left in them.
            PrimeiraValidacao = true;
            MostraErrosRegra = true;
            PedeConfirmacaoAlertas = true;
            TfrmConfigValidacao::Executa(QString());
        });
    liga("mnuQuadrosOp", [] { AbreRelQuadrosOperadores(); });
    liga("mnuValEst", [] { ValidaDadosEstatisticos(); }); // never shown
    liga("mnuTransEst", [] { AbreDadosEstatisticos(); });
    liga("Quadros1", [] { AbreRelatorios(); });
    // The first argument is the model of the statement, 1 to 5. The last three items share the tag
    // 238, so they appear and disappear together and this number alone tells them apart.
    liga("Capitalizao", [] { ImprimeResultadoModelo(1, true); });
    liga("Previdncia", [] { ImprimeResultadoModelo(2, true); });
    liga("Seguros", [] { ImprimeResultadoModelo(3, true); });
    liga("PrevidnciaeSeguros", [] { ImprimeResultadoModelo(4, true); });
    liga("SegurosePrevidencia", [] { ImprimeResultadoModelo(5, true); });
    liga("mnuMapadeCoberturaPeriodo", [] { AbreMapaCoberturaPeriodo(); }); // hidden with its menu
    liga("mnuMapaCobertura", [] { ImprimeMapaCobProv(); }); // hidden: reached from the coverage map
    liga("benstotais1", [] { ImprimeBensTotais(true); });
    liga("AtivosTotais1", [] { ImprimeBensAtivosTotais(true); });
    liga("Cadastrodepessoasfsicasjurdicas1", [] { ImprimeCadastroPessosFisicasJuridicas(false); });
    liga("CadastrodePlanosbenefcios1", [] { ImprimeCadPlanosBeneficios(1, false); });
    liga("Cadastrodeplanosdevidaindividual1", [] { ImprimeCadPlanosBeneficios(2, false); });
    liga("Cadastrodeplanosdecapitalizao1", [] { ImprimeCadPlanCapit(false); });
    // 4 and 7 are the same plan types used above for the movement windows of the two plan
    // families.
    liga("CadastrodeplanosPGBL", [] { ImprimePGBLs(4, false); });
    liga("CadastrodeplanosVGBL", [] { ImprimePGBLs(7, false); });
    liga("CadastrodeadministradoresdefundosdePGBL1", [] { ImprimePGBLAdmin(false); });
    liga("Cadastrodeimveis1", [] { ImprimeCadImoveis(false); });
    liga("Cadastroderesseguradoraseventuais1", [] { ImprimeRelatRsg(false, false); });
    liga("Cadastrodecontratosderesseguro1", [] { AbreCadContratosRsgPrint(); });
    liga("CadastrodeContratosdeResseguro2", [] { AbreCadContratosRsgRPrint(); });
    // VLR1 prints the same report as this item. VLR1 lies in mnuValidacaoLRTAMBRIX, which
    // MontaMenus hides, so this is the entry the user sees.
    liga("mnuValidacaoLRVEK", [] { ImprimeValidaLimiteRet(); });
    liga("VLR1", [] { ImprimeValidaLimiteRet(); });
    liga("VLRComErros1", [] { ImprimeValidaLimiteRetComErros(); });
    for (const princmenu_detail::ExportacaoItem &e : princmenu_detail::ExportacoesItens)
        liga(e.nome, [this, quadro = e.quadro] {
            // The code, name and month are read from the text boxes at the click, so the exported
            // sheet carries what the main window shows then. For Q22A1 the quadro is 34.
            ExportaQuadroExcel(ExportacaoDoQuadro(quadro), txtCodigo->text(), txtNome->text(), txtMesANo->text());
        });
}

// Answers whether the item's command may run in the current month, showing the reason when it may
// not. Rules are found by item name and the first match decides. It can open a message box and
// reuses QryGeral, so it is meant for the moment of the click and not for working out what to show
// in the menu.
bool TfrmPrinc::PermiteComando(const QString &nome)
{
    const QDate mes = MesAnoAtual;
    // The helper returns false in each case. Written as "condition || recusa(...)", the message
    // appears only when the condition fails, because || stops at a true left side.
    auto recusa = [](const QString &texto) {
        vek::ui::showInformation(texto);
        return false;
    };
    // The return stands inside the loop's test, so a listed item is settled here whether it passes
    // or not, and the rules below are not reached for it.
    for (const princmenu_detail::InicioItem &i : princmenu_detail::InicioItens)
        if (nome == QLatin1String(i.nome))
            return mes >= QDate(i.ano, i.mes, 1) || recusa(QStringLiteral("Quadro fora de vigência!"));
    // Quarter ends are the months divisible by 3: June gives 6 % 3 = 0 and passes, April gives 4 %
    // 3 = 1 and is refused.
    if (nome == QLatin1String("MovimentaodeRessegurosporCedentes1") || nome == QLatin1String("MovRessegurosCedenteM"))
        return mes.month() % 3 == 0
               || recusa(QStringLiteral("Este quadro só está disponível nos meses de março, junho, setembro e dezembro."));
    // The window and its print-out, QuestionrioTrimestral1 further down, share the same test and
    // text; a change to one belongs in the other as well.
    if (nome == QLatin1String("QuestionrioTrimestral2"))
        return QuestoesTrimestraisDisponiveis(mes)
               || recusa(QStringLiteral("As informações de questionário trimestral não estão disponíveis neste mês de referência."));
    // The risk questionnaires have one test for filling in (Disponivel) and another for printing
    // (Imprimivel, used further down), so the window and the print-out do not have to follow the
    // same months.
    if (nome == QLatin1String("QuestionriodeRiscos3"))
        return RiscosSegurosDisponivel(mes) || recusa(QString::fromUtf8(MsgRiscosIndisponivel));
    if (nome == QLatin1String("QuestionarioRiscosPrevidencia1"))
        return RiscosPrevidenciaDisponivel(mes) || recusa(QString::fromUtf8(MsgRiscosIndisponivel));
    if (nome == QLatin1String("QuestionriodeInformtica1"))
        return InformaticaDisponivel(mes) || recusa(QString::fromUtf8(MsgInformaticaIndisponivel));
    if (nome == QLatin1String("QuestionrioTrimestral1"))
        return QuestoesTrimestraisDisponiveis(mes)
               || recusa(QStringLiteral("As informações de questionário trimestral não estão disponíveis neste mês de referência."));
    if (nome == QLatin1String("QuestionriodeRiscos1"))
        return RiscosSegurosImprimivel(mes) || recusa(QString::fromUtf8(MsgRiscosIndisponivel));
    if (nome == QLatin1String("QuestionariodeRiscosPrevidencia1"))
        return RiscosPrevidenciaImprimivel(mes) || recusa(QString::fromUtf8(MsgRiscosPrevidenciaIndisponivel));
    if (nome == QLatin1String("QuestionriodeInformtica2"))
        return InformaticaDisponivel(mes) || recusa(QString::fromUtf8(MsgInformaticaIndisponivel));
    // This rule runs the other way from the start dates above: the item works before June 2002. A
    // reference of 2002-05-01 passes and 2002-06-01 gets the message.
    if (nome == QLatin1String("mnuMapaCobertura"))
        return mes < QDate(2002, 6, 1)
               || recusa(QStringLiteral("O Mapa de Cobertura - versão para a resolução 2.967/02 ainda não está disponível!"));
    // The two contract print-outs differ here only in the table searched: ContratosResseguro for
    // this item, ContratosResseguroR for the other. Filter, order and message are the same.
    const bool contratos = nome == QLatin1String("Cadastrodecontratosderesseguro1");
    if (contratos || nome == QLatin1String("CadastrodeContratosdeResseguro2")) {
        // QryGeral is a member shared with other code, so any result still open is closed before
        // the new SQL is set.
        QryGeral->close();
        QryGeral->setSql(QStringLiteral("SELECT crsID\n")
                         + (contratos ? QStringLiteral("FROM ContratosResseguro WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno\n")
                                      : QStringLiteral("FROM ContratosResseguroR WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno\n"))
                         + QStringLiteral("ORDER BY crsNumero"));
        // Parameters are given after setSql and before exec, since they belong to the statement
        // just set. They keep the company and the month out of the SQL text.
        DefineParametro(*QryGeral, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
        DefineParametro(*QryGeral, QStringLiteral("mrfMesAno"), mes, vek::FieldType::Date);
        QryGeral->exec();
        // One row is enough: the question is whether a contract exists, and the print-out reads
        // its own data.
        const bool algum = QryGeral->next();
        // The answer is kept and the query closed before the return, so no result set stays open
        // while the message box waits for the user.
        QryGeral->close();
        return algum || recusa(QStringLiteral("Não existem Contratos de Resseguros neste mês de referência"));
    }
    // An item without a rule runs in any month; its visibility in the menu is then the only limit.
    return true;
}

// Runs an item's command by name, as the signals of the fixed items and of the Edit menu copies
// do. A name without a command is ignored, which lets CopiaItem connect copies without checking.
void TfrmPrinc::ExecutaComando(const QString &nome)
{
    const auto it = comandos_.constFind(nome);
    if (it != comandos_.constEnd())
        vek::ui::runGuarded(*it, this);
}

// Unlike ExecutaComando, this one still applies the rule to an item that has no command: the user
// gets the refusal message if there is one, and the answer itself is dropped because there is
// nothing to run.
void TfrmPrinc::ExecutaComandoMenu(const QString &nome)
{
    if (comandos_.contains(nome))
        ExecutaComando(nome);
    else
        vek::ui::runGuarded([this, nome] { PermiteComando(nome); }, this);
}

// Gives nullptr for an unknown name, so the caller has to test the result. Within the class, Item
// is the form for names that must exist.
QAction *TfrmPrinc::ItemMenu(const QString &nome) const
{
    return itensMenu_.value(nome);
}

// For names written in the code: a missing one is a mistake in the table or in the call, so it
// throws EVek with the name instead of giving back a null pointer.
QAction &TfrmPrinc::Item(const char *nome) const
{
    QAction *a = itensMenu_.value(QString::fromLatin1(nome));
    if (!a)
        throw EVek(QStringLiteral("O item de menu %1 não existe.").arg(QString::fromLatin1(nome)));
    return *a;
}

// Visibility and captions at creation, before any reference exists.
void TfrmPrinc::VisibilidadeInicialMenus()
{
    // These captions replace the ones of ItensMenu, so a change made only in the table would not
    // be seen for these two items.
    Item("SobreoVEKdeseguradoras1").setText(QStringLiteral("&Sobre o VEKKERVO..."));
    Item("ExcluiFundo").setText(QStringLiteral("Excluir fundo de investimento..."));
    // Hides an item with everything below it. Hiding the top alone would not last:
    // AplicaVigenciaMenu shows a submenu again when one of its children is visible. It is a
    // std::function because the lambda has to call itself by name.
    std::function<void(QAction *)> oculta = [&oculta](QAction *a) {
        a->setVisible(false);
        if (a->menu())
            for (QAction *filho : a->menu()->actions())
                oculta(filho);
    };
    oculta(&Item("mnuControle"));
    // Plain items with tag 0 stay hidden after this, since AplicaVigenciaMenu does not touch them.
    // ClassificaodeBens1 and MnuAutorizaodeOperao also stay hidden because all their children are
    // in the list. MnuBensVinculados3 and mnuValidacaoLRTAMBRIX keep visible children, so
    // MontaMenus has to hide them again each time.
    for (const char *nome :
         {"mnuRelatorioMapaCarga", "mnuValidacaoLRTAMBRIX", "mnuCadastroEmpregados", "mnuCadastroOrgaos",
          "MnuBensAtivos", "MnuCategBens", "MnuTipoBensCat", "mnuLegislacao1", "mnuTiposBens1",
          "ImportaodeBensVinculados1", "MnuBensVinculados3", "mnuGruposBens", "mnuMapaCobertura",
          "mnuMapadeCoberturaPeriodo", "mnuMapaCoberturaCons", "mnuMapadeCoberturaFundos",
          "mnuMapadeComposiodeFundosPrevConsolidado", "MapadecoberturaVEKBV1", "ClassificaodeBens1",
          "MnuRelCategGrupo", "MnuRelCateg", "MnuRelVersoes", "MnuRelTiposbens", "MnuAutorizaodeOperao",
          "MnuRamoVida", "mnuRamoElementar", "MnuTodososramos", "MnuEstatstico", "mnuRelAcoesImportado",
          "mnuRelOutrasImportado", "mnuRelTitulosImportado", "PrmioRetidoXRamo1", "mnuRelCadOuvidoria",
          "CapitaldeSubscrio1", "mnuMostraRegras", "mnuMostraRegraTambrix", "mnuAdmin", "MnuMontaTodas",
          "RoteirodoPlanodeContas1", "mnuMetaValidacao"})
        Item(nome).setVisible(false);
    // For two of these the state lasts only until the first MontaMenus: mnuValidacaoLRVEK then
    // follows its tag 157 and MnuManuContRess the market.
    for (const char *nome : {"AlterarnomeCGCdaempresa1", "mnuValidacaoLRVEK", "MnuManuContRess"})
        Item(nome).setVisible(true);
    // Comes last because the keys depend on the captions and on which items are visible.
    AjustaTeclasMenu();
}

// Hands the menu bar to makeMnemonicsUnique together with the letters used inside the current
// window. Without a window, or before AreaMDI exists, the set is empty. It has to be called again
// after captions or visibility change, as MontaMenus does at its end.
void TfrmPrinc::AjustaTeclasMenu()
{
    // The current window keeps its letters also while a dialog of it is up
    // (no window of the area is active then).
    const QMdiSubWindow *janela = AreaMDI ? AreaMDI->currentSubWindow() : nullptr;
    vek::ui::makeMnemonicsUnique(menuBar(), janela ? vek::ui::mnemonicsIn(janela->widget()) : QSet<QChar>());
}

// --- rebuilding for the current reference -----------------------------------------------------

void TfrmPrinc::MontaMenus(bool seguros, bool previdencia, bool bloqueada, bool semFins, bool vida, bool pgbl,
                           bool vgbl)
{
    // The flags are filled by position and in a different order from this method's parameters:
    // vida comes before semFins here. All are bool, so a mix-up would compile.
    CarregaReferencia(*dbVEK, EmpresaAtual, MesAnoAtual, TCargaReferencia::Vigente,
                      TFlagsEmpresa{seguros, previdencia, bloqueada, vida, semFins});
    // The other overload reads ReferenciaAtual(), so the reference must be loaded before this
    // call.
    MontaMenus(pgbl, vgbl);
}

// Rebuilds the menu for the reference already loaded. The order of the steps matters: tags first
// set the visibility, later steps correct it, the market's template items are copied once they are
// settled, and the access keys come last. It can be repeated, because the old copies go first and
// the visibility is worked out again.
void TfrmPrinc::MontaMenus(bool pgbl, bool vgbl)
{
    // Kept in members because CopiaFilho reads them later, while the market's submenus are copied.
    pgbl_ = pgbl;
    vgbl_ = vgbl;
    const TReferencia &referencia = ReferenciaAtual();
    const QDate mes = referencia.MesAno;
    const int mercado = referencia.Mercado;
    // bloqueada comes from the flags and is used for the portability item. It is not the same
    // field as referencia.PrevidenciaBloqueada, which picks the pension menu further down, so one
    // cannot stand in for the other.
    const bool previdencia = referencia.Flags.Previdencia, bloqueada = referencia.Flags.PrevidenciaBloqueada,
               vida = referencia.Flags.Vida;
    // Market 4 is not counted here although CopiaMenuMercado gives it the reinsurance items, which
    // is why the market-sending step tests 4 separately.
    const bool ressegurador = mercado == 3 || mercado == 7 || mercado == 8;
    auto item = [this](const char *nome) -> QAction & { return Item(nome); };
    // Sets the state outright, so it can bring back an item whose quadro is not valid. Use mantem
    // where the tags must keep the last word.
    auto mostra = [&item](const char *nome, bool visivel) { item(nome).setVisible(visivel); };
    // Keeps an item visible only when it was and the condition holds.
    auto mantem = [&item](const char *nome, bool condicao) {
        QAction &a = item(nome);
        // Can only narrow: an item hidden by an earlier step stays hidden even if the condition
        // holds. isVisible speaks of the action itself, not of whether its menu is shown.
        a.setVisible(a.isVisible() && condicao);
    };

    // 1. The copies of the previous reference go.
    {
        // A snapshot of the list, so the positions below stay right while actions are being
        // removed from the menu.
        const QList<QAction *> itens = mnuEditar->actions();
        // At the first call the separators are neighbours, say at 1 and 2, and the loop does
        // nothing. With three copies they stand at 1 and 5, and positions 2, 3 and 4 are removed.
        const qsizetype inicio = itens.indexOf(mnuMercadoInicio), fim = itens.indexOf(mnuMercadoFim);
        for (qsizetype i = inicio + 1; i < fim; ++i) {
            QAction *copia = itens.at(i);
            // The copy leaves the menu at once, so the new ones are not mixed with it; only its
            // deletion waits. For a submenu it is the QMenu that gets deleted below, as it owns
            // its menuAction.
            mnuEditar->removeAction(copia);
            // Later: the command that rebuilds the menu may run from one of them.
            if (copia->menu())
                copia->menu()->deleteLater();
            else
                copia->deleteLater();
        }
    }

    // 2.-3. The operation flags and the quadros valid for them are the reference's.

    // 4. Items of quadros that are not valid are hidden; submenus follow their children.
    for (QAction *topo : menuBar()->actions())
        AplicaVigenciaMenu(topo);

    // 5. Questionnaire and credit-risk capital: the insurance form wins.
    if (item("mnuQTSeg").isVisible())
        mostra("mnuQTPrev", false);
    // Both print-outs have the caption "Trimestral...", so with both quadros valid the user would
    // see two equal lines.
    if (item("mnuRelQTrimSeg").isVisible())
        mostra("mnuRelQTrimPrev", false);
    // The two submenus also share their caption. Both belong to the template, so this has to be
    // settled before the copying.
    if (item("CapitalAdicionalbaseadonosRiscosdeCrdito1").isVisible())
        mostra("CapitalAdicionalbaseadonosRiscosdeCrdito2", false);
    // For market 1 the pension form comes back from January 2011 on, even if the tags or the line
    // above hid it: 2010-12-01 leaves it as it was, 2011-01-01 shows it.
    if (mercado == 1 && mes >= QDate(2011, 1, 1))
        mostra("CapitalAdicionalbaseadonosRiscosdeCrdito2", true);
    // The information-technology questionnaire is offered in the months it
    // opens in, as a window and as a print-out; a menu left with nothing to
    // show goes too.
    for (const char *nome : {"QuestionriodeInformtica1", "QuestionriodeInformtica2"})
        mantem(nome, InformaticaDisponivel(mes));
    for (const char *nome : {"Questionrios1", "Questionrios2"}) {
        // AplicaVigenciaMenu counted the children before the month test above hid some, so the
        // count is repeated. If QuestionriodeInformtica1 was the last one visible in
        // Questionrios1, the menu goes with it.
        bool algum = false;
        for (const QAction *filho : item(nome).menu()->actions())
            algum = algum || filho->isVisible();
        mantem(nome, algum);
    }

    // 6.-7. Blocked plans.
    mantem("mnuMovPlanoBeneficio1", !referencia.PrevidenciaBloqueada);
    // The two pension menus have the same caption and the same place, and the opposite conditions
    // leave at most one of them.
    mantem("mnuMovPlanoBeneficio2", referencia.PrevidenciaBloqueada);
    // The linked assets follow PlanosBloqueados, a different field from the PrevidenciaBloqueada
    // used for the pension menu just above.
    mantem("Bensvinculados1", !referencia.PlanosBloqueados);
    mantem("Bensvinculados2", referencia.PlanosBloqueados);

    // 8.-9. Assets: captions by month, total assets from 11/2003.
    const bool imoveis = mes >= QDate(2005, 3, 1);
    // Both texts are spelled out because the user may go back to an earlier month: 2005-02-01 has
    // to restore "Bens", and 2005-03-01 gives "Imóveis".
    const QString vinculados = imoveis ? QStringLiteral("Imóveis &Vinculados...") : QStringLiteral("Bens &Vinculados...");
    item("Bensvinculados1").setText(vinculados);
    item("Bensvinculados2").setText(vinculados);
    item("BensLivres1").setText(imoveis ? QStringLiteral("Imóveis Livres...") : QStringLiteral("Bens Livres..."));
    item("benstotais1").setText(imoveis ? QStringLiteral("Imóveis Totais...") : QStringLiteral("Ativos Totais..."));
    // Reads Bensvinculados1 after the lines above have hidden it for blocked plans, so this cannot
    // move before them. benstotais1 has no tag of its own and depends on that item and on the
    // month.
    mostra("benstotais1", mes >= QDate(2003, 11, 1) && item("Bensvinculados1").isVisible());

    // 10. The fund submenus end in 09/2009.
    if (mes >= QDate(2009, 9, 1)) {
        // September 2009 is the first month without them. For earlier months nothing is done here,
        // as AplicaVigenciaMenu has already worked out both submenus from their children.
        mostra("Fundos1", false);
        mostra("Ativos1", false);
    }

    // 11. Technical provisions: the split form for the blocked-plan companies until 08/2005.
    if (mes <= QDate(2005, 8, 1)) {
        // August 2005 still counts as the split period. With blocked plans the submenu ProvTec2
        // stays, otherwise the single item ProvTec1.
        mantem("ProvTec1", !referencia.PlanosBloqueados);
        mantem("ProvTec2", referencia.PlanosBloqueados);
    } else {
        // From September 2005 on ProvTec1 serves everyone and keeps the state its tag 33 gave it.
        mostra("ProvTec2", false);
    }

    // 12.-13. Market sending.
    if (mercado == 3 || mercado == 4 || ressegurador) {
        mostra("Mercado1", false);
    } else {
        mostra("Mercado1", true);
        // Outside markets 3, 4, 7 and 8 the register of occasional reinsurers is hidden even when
        // its quadro is valid.
        mostra("Resseguradoras1", false);
    }
    // One of the two bits is enough: with Operacoes 8 the test gives 8 & 10 = 8 and the item
    // shows, with 4 it gives 0 and the item is hidden. Reinsurers do not get it in either case.
    mostra("ANAPP1", (referencia.Operacoes & (2 | 8)) && !ressegurador);

    // 14. The template is never shown.
    mnuMercados->menuAction()->setVisible(false);

    // 15. Pension and life items.
    if (ressegurador) {
        // Two of these, mnuMovVidaIndividual and mnuEditarVGBL, are template items, so hiding them
        // works only because the copying comes later.
        for (const char *nome : {"Transferencias", "CadastrodeplanosVidaInd", "mnuMovVidaIndividual", "mnuEditarVGBL"})
            mostra(nome, false);
    } else {
        // From here mostra overrides the tags: the company's life and pension flags decide, not
        // the list of valid quadros.
        mostra("Transferencias", vida || previdencia || bloqueada);
        mostra("CadastrodeplanosVidaInd", vida);
        mostra("mnuMovVidaIndividual", vida);
        // Before the new plans are in force mnuEditarVGBL is left as the tags set it, while
        // afterwards the life flag alone decides.
        if (VigenciaPlanosNovos())
            mostra("mnuEditarVGBL", vida);
    }

    // 16.-17. Items of other modules and of administration.
    for (const char *nome : {"RelatriosDinmicos1", "mnuRelGerenciais", "ControledeofertadeResseguros1",
                             "ResseguradorasEventuais1", "mnuRelatorioMapaCarga", "mnuValidacaoLRTAMBRIX",
                             "mnuConsulta", "mnuEditarTambrix", "mnuRelOuvidorias", "Feriados1", "Feriados2",
                             "MnuBensVinculados3", "Mapas2", "MnuProvTecConsolid", "mniRiscosSegurosAnaltico1"})
        mostra(nome, false);
    // Shown for all companies after the steps above. The first three lie in submenus that may be
    // hidden themselves, such as Mercado1, and then remain out of reach.
    for (const char *nome : {"mnuTransmissao", "mnuFENASEG", "mnuTesteFENASEG", "ManutenodaBase1"})
        mostra(nome, true);
    // Markets 3, 4, 6 and 8 are left out and 7 keeps the item, so the list is not the same as
    // ressegurador. The next two items leave out only 4 and 8.
    mostra("MnuManuContRess", mercado != 8 && mercado != 3 && mercado != 4 && mercado != 6);
    mostra("Preenchercamposcomzero1", mercado != 8 && mercado != 4);
    mostra("Excluicamposforadoperododevigncia1", mercado != 8 && mercado != 4);

    // 18. The market's submenus in the Edit menu.
    CopiaMenuMercado();

    // 19.
    mostra("mnuCadastroVGBL", VigenciaPlanosNovos() && !ressegurador && vida);

    // Each menu as it now stands gives every shown item its own access key.
    AjustaTeclasMenu();
}

// Goes down to the children first, because a submenu's own state is read from theirs afterwards.
void TfrmPrinc::AplicaVigenciaMenu(QAction *item)
{
    QMenu *submenu = item->menu();
    if (submenu)
        for (QAction *filho : submenu->actions())
            AplicaVigenciaMenu(filho);
    // The list of valid quadros holds text, so the number is looked up as such: tag 33 becomes
    // "33". For a submenu with children the result is replaced just below.
    const int tag = item->data().toInt();
    if (tag != 0)
        item->setVisible(QuadrosValidos.contains(QString::number(tag)));
    // A submenu is shown when one of its children is (a separator counts).
    if (submenu && !submenu->actions().isEmpty()) {
        // The children decide, whatever the submenu's own tag says: with only quadro 126 valid,
        // Resseguro1 (tag 149) is shown for ContratosdeResseguro2. Visible children with tag 0
        // count too, so submenus created hidden, like RelatriosDinmicos1 and the template, are
        // turned on here and MontaMenus must hide them again afterwards.
        bool algum = false;
        for (QAction *filho : submenu->actions())
            algum = algum || filho->isVisible();
        item->setVisible(algum);
    }
}

// Fills the stretch between the two separators, which MontaMenus must have emptied first. It works
// from MercadoAtual, OperacoesEmpresa and MesAnoAtual, while MontaMenus works from
// ReferenciaAtual(), so the globals and the reference have to describe the same company and month.
void TfrmPrinc::CopiaMenuMercado()
{
    // Remembers the last item placed, starting at the opening separator, so that the copies come
    // out in the order of the template.
    QAction *depoisDe = mnuMercadoInicio;
    auto insere = [this, &depoisDe](QAction *modelo) {
        // The list is read again for each copy because the previous insertion moved the positions.
        // The new item goes before whatever follows the last one: first before mnuMercadoFim, then
        // between the first copy and mnuMercadoFim, and so on.
        const QList<QAction *> itens = mnuEditar->actions();
        depoisDe = CopiaItem(modelo, mnuEditar, itens.value(itens.indexOf(depoisDe) + 1));
    };
    auto insereFilhos = [this, &insere](const char *menu) {
        // Puts the children straight into the Edit menu, without the submenu that holds them in
        // the template. What is hidden at this moment is not copied at all.
        for (QAction *filho : Item(menu).menu()->actions())
            if (filho->isVisible() && CopiaFilho(filho))
                insere(filho);
    };
    switch (MercadoAtual) {
    case 2:
        // A company of market 2 that has this operation bit gets insurance and pension as two
        // whole submenus, which keeps their items apart. Without the bit there is one group, and
        // its items stand directly in the Edit menu.
        if (OperacoesEmpresa & 2) {
            insere(&Item("mnuSeguro"));
            insere(&Item("mnuPrevidencia"));
        } else {
            insereFilhos("mnuSeguro");
        }
        break;
    case 1: insereFilhos("mnuPrevidencia"); break;
    case 6: insereFilhos("mnuCapitalizacao"); break;
    case 3:
    case 4: insereFilhos("mnuResseguros"); break;
    // Other markets, 7 and 8 among them, get no copies and the two separators stay next to each
    // other.
    default: break;
    }
}

// Says whether a visible template child goes into the copy. It is asked at each level, by
// insereFilhos and by CopiaSubmenus, so the named items are found however deep they lie.
bool TfrmPrinc::CopiaFilho(const QAction *filho) const
{
    // From 04/2009 the plan items of the kinds the company does not run stay out.
    if (MesAnoAtual < QDate(2009, 4, 1) || (pgbl_ && vgbl_))
        return true;
    // The separators N14 and N15 are listed with the submenus around them, so that leaving the
    // group out does not leave a stray line behind.
    static const QStringList itensPgbl = {QStringLiteral("MnuPrevRentCobDif"), QStringLiteral("MnuPrevRentCobBen"),
                                          QStringLiteral("N14"), QStringLiteral("Ativos1")};
    static const QStringList itensVgbl = {QStringLiteral("MnuSegRentCobDif"), QStringLiteral("MnuSegRentCobBen"),
                                          QStringLiteral("N15"), QStringLiteral("Fundos1")};
    const QString nome = filho->objectName();
    // A name is refused when its kind is not run and it is on that kind's list. With pgbl_ false
    // and vgbl_ true, "N14" is refused and "N15" copied; a name on neither list passes in any
    // case.
    return !(!pgbl_ && itensPgbl.contains(nome)) && !(!vgbl_ && itensVgbl.contains(nome));
}

// Calls CopiaItem, which calls back here for a submenu, until the whole branch is copied. The
// nullptr appends, so the order of the model is kept.
void TfrmPrinc::CopiaSubmenus(QMenu *destino, const QMenu *modelo)
{
    for (QAction *filho : modelo->actions())
        if (filho->isVisible() && CopiaFilho(filho))
            CopiaItem(filho, destino, nullptr);
}

// Makes one copy of a template item, with its branch, before the action antes, or at the end when
// antes is nullptr. The copy is not entered in itensMenu_, so Item and ItemMenu go on finding the
// model. The action is returned so that CopiaMenuMercado can place the next one after it.
QAction *TfrmPrinc::CopiaItem(QAction *modelo, QMenu *destino, QAction *antes)
{
    const QString nomeModelo = modelo->objectName();
    QAction *copia;
    if (QMenu *submenu = modelo->menu()) {
        // The caption comes from givenCaption and not from the model's text(), whose access key
        // may have been changed by AjustaTeclasMenu.
        auto *m = new QMenu(vek::ui::givenCaption(modelo), destino);
        // The action belongs to the new menu, and the menu has destino as parent. Deleting the
        // menu in MontaMenus takes the action and the whole branch with it.
        copia = m->menuAction();
        destino->insertAction(antes, copia);
        // Submenus mostly just open, so the signal is connected only when the model has a command
        // of its own.
        if (comandos_.contains(nomeModelo))
            connect(m, &QMenu::aboutToShow, this, [this, nomeModelo] { ExecutaComando(nomeModelo); });
        CopiaSubmenus(m, submenu);
    } else {
        copia = new QAction(vek::ui::givenCaption(modelo), destino);
        // Set on separators as well as on plain items, because a separator is an ordinary action
        // with this flag.
        copia->setSeparator(modelo->isSeparator());
        destino->insertAction(antes, copia);
        // Runs under the model's name, so the copy gets the same command and the same month rule,
        // and a command replaced in comandos_ would reach it too.
        connect(copia, &QAction::triggered, this, [this, nomeModelo] { ExecutaComando(nomeModelo); });
    }
    // Children arrive here visible, but CopiaMenuMercado passes mnuSeguro and mnuPrevidencia
    // without testing them, so their state has to be carried over.
    copia->setVisible(modelo->isVisible());
    // An item disabled in CriaMenus for lack of a command stays disabled in the copy.
    copia->setEnabled(modelo->isEnabled());
    copia->setData(modelo->data());
    // The model's name is kept as a property and the copy gets no objectName, so the two cannot be
    // confused when searching by name.
    copia->setProperty("NomeModelo", nomeModelo);
    return copia;
}
