#include "reports/Relatorios.h"

#include "assets/RelAtivosTotais.h"
#include "assets/RelBensListas.h"
#include "assets/RelComposicaoFundos.h"
#include "assets/RelDerivativos.h"
#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/ListaQuadros.h"
#include "frame/Principal.h"
#include "frame/RelatBase.h"
#include "fundassets/RelAtivosFundos.h"
#include "operations/RelLigadasCarteira.h"
#include "operations/RelMapasVigencia.h"
#include "operations/RelTitulosCapit.h"
#include "operations/RelSinPremProjetados.h"
#include "platform/report/Output.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "registry/CadeiaAcionaria.h"
#include "registry/RelApoliceEndosso.h"
#include "registry/RelListasCadastrais.h"
#include "registry/RelCadOuvDPVAT.h"
#include "registry/RelCadOuvidoria.h"
#include "registry/RelCadastro.h"
#include "registry/RelCadeiaAcionaria.h"
#include "registry/RelContatosPessoas.h"
#include "registry/RelDadosBasicos.h"
#include "registry/RelDependencias.h"
#include "registry/RelDiretores.h"
#include "registry/RelRegioes.h"
#include "reinsurance/RelResseguradoras.h"
#include "reports/RelCamposQuadro.h"
#include "reports/RelCapitalCredito.h"
#include "reports/RelDemonstracoes.h"
#include "reports/RelMapas.h"
#include "reports/RelProvisoesTecnicas.h"
#include "reports/RelResultadosFundos.h"
#include "reports/RelProcessosPlano.h"
#include "reinsurance/RelMovContMoedaEstrang.h"
#include "reinsurance/RelMovResseg.h"
#include "reinsurance/RelMovRsg.h"
#include "reports/DlgTransferencia.h"
#include "reports/RelPortabilidades.h"
#include "reports/RelRentabilidade.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QVBoxLayout>

namespace relatorios_detail {

// The print procedure of each quadro id.
// A quadro printed by another quadro's procedure has a row of its own with the
// same call: ticked together, they print it once.
const TImpressao Impressoes[] = {
    {9, Chamada("ImprimeRamosOpera", ImprimeRamosOpera)},
    {.quadro = 10, .chamada = Chamada("ImprimeAdministr", ImprimeAdministr), .antesDe = QDate(2007, 10, 1)},
    {.quadro = 10, .chamada = Chamada("ImprimeAdministr2", ImprimeAdministr2), .aPartirDe = QDate(2007, 10, 1)},
    {11, Chamada("ImprimeDadosBasicos", ImprimeDadosBasicos)},
    {65, Chamada("ImprimeDadosBasicos", ImprimeDadosBasicos)},
    {12, Chamada("ImprimeCadeiaAcionistas", TfrmRelatorios::ImprimeCadeiaAcionistas)},
    {13, Chamada("ImprimeCadeiaParticipadas", TfrmRelatorios::ImprimeCadeiaParticipadas)},
    {14, Chamada("ImprimeDependencias", ImprimeDependencias)},
    {63, Chamada("ImprimeCadastro", ImprimeCadastro)},
    {64, Chamada("ImprimeCadastro", ImprimeCadastro)},
    {260, Chamada("ImprimeContatosPessoas", ImprimeContatosPessoas)},
    {.quadro = 278, .chamada = Chamada("ImprimeRelCadOuvidoria", ImprimeRelCadOuvidoria), .sempreVisualiza = true},
    {.quadro = 304, .chamada = Chamada("ImprimeRelApoliceEndosso", ImprimeRelApoliceEndosso), .sempreVisualiza = true},
    {305, Chamada("ImprimeCadOuvDPVAT", ImprimeCadOuvDPVAT)},
    {308, Chamada("ImprimeRegioes", ImprimeRegioes)},
    {313, Chamada("ImprimeRepresentacao", ImprimeRepresentacao)},
    {314, Chamada("ImprimeRating", ImprimeRating)},
    {315, Chamada("ImprimeContasMoedaEstrangeira", ImprimeContasMoedaEstrangeira)},
    {320, Chamada("ImprimeApoliceResponsabilidadeCivil", ImprimeApoliceResponsabilidadeCivil)},
    {.quadro = 335, .chamada = Chamada("ImprimeGruposOpera", ImprimeGruposOpera), .sempreVisualiza = true},
    {211, Chamada("ImprimeMapasVigencia", ImprimeMapasVigencia)},
    {241, Chamada("ImprimeMapasVigencia2003", ImprimeMapasVigencia2003)},
    {309, Chamada("ImprimeSinistrosPremiosProjetados", ImprimeSinistrosPremiosProjetados)},
    // --- the statements printed as account lists (reports/RelDemonstracoes.h);
    // 236 to 240 set the publication model before the income statement
    {34, Chamada("ImprimeBalAtivo", ImprimeBalAtivo)},
    {35, Chamada("ImprimeBalPassivo", ImprimeBalPassivo)},
    {317, Chamada("ImprimeBalPassivoNaoOp", ImprimeBalPassivoNaoOp)},
    {36, Chamada("ImprimeResultadoPeriodo", ImprimeResultadoPeriodo)},
    {.quadro = 236, .chamada = ComModeloPublicacao(1, "ImprimeResultadoPeriodo", ImprimeResultadoModelo), .sempreVisualiza = true},
    {.quadro = 237, .chamada = ComModeloPublicacao(2, "ImprimeResultadoPeriodo", ImprimeResultadoModelo), .sempreVisualiza = true},
    {.quadro = 238, .chamada = ComModeloPublicacao(3, "ImprimeResultadoPeriodo", ImprimeResultadoModelo), .sempreVisualiza = true},
    {.quadro = 239, .chamada = ComModeloPublicacao(4, "ImprimeResultadoPeriodo", ImprimeResultadoModelo), .sempreVisualiza = true},
    {.quadro = 240, .chamada = ComModeloPublicacao(5, "ImprimeResultadoPeriodo", ImprimeResultadoModelo), .sempreVisualiza = true},
    {311, Chamada("ImprimeResultadoPeriodoResseg", ImprimeResultadoPeriodoResseg)},
    {38, Chamada("ImprimeOrigensAplicacoesReceitas", ImprimeOrigensAplicacoesReceitas)},
    {223, Chamada("ImprimeOrigensAplicacoesReceitas", ImprimeOrigensAplicacoesReceitas)},
    {.quadro = 338, .chamada = Chamada("ImprimeFluxosCaixa", ImprimeFluxosCaixa), .sempreVisualiza = true},
    {40, Chamada("ImprimeMargemSolvencia", ImprimeMargemSolvencia)},
    {41, Chamada("ImprimeLimiteOperacional", ImprimeLimiteOperacional)},
    {150, Chamada("ImprimeProvisoesTecnicasEstr", ImprimeProvisoesTecnicasEstr)},
    // --- end of the statements
    // --- the asset listings by asset type and quadro 21 (assets/RelBensListas.h, RelAtivosTotais.h)
    {31, Chamada("ImprimeBensTitulos", ImprimeBensTitulos)},
    {32, Chamada("ImprimeBensAcoes", ImprimeBensAcoes)},
    {60, Chamada("ImprimeBensImoveis", ImprimeBensImoveis)},
    {61, Chamada("ImprimeBensOutras", ImprimeBensOutras)},
    {243, Chamada("ImprimeBensLivresTitulos", ImprimeBensLivresTitulos)},
    {244, Chamada("ImprimeBensLivresAcoes", ImprimeBensLivresAcoes)},
    {245, Chamada("ImprimeBensLivresImoveis", ImprimeBensLivresImoveis)},
    {246, Chamada("ImprimeBensLivresOutras", ImprimeBensLivresOutras)},
    {275, Chamada("ImprimeAtivosTotaisTitulos", ImprimeAtivosTotaisTitulos)},
    {276, Chamada("ImprimeAtivosTotaisAcoes", ImprimeAtivosTotaisAcoes)},
    {277, Chamada("ImprimeAtivosTotaisOutras", ImprimeAtivosTotaisOutras)},
    {62, Chamada("ImprimeAtivosTotais", ImprimeAtivosTotais)},
    // --- end of the asset listings
    // --- the statement maps printed as crosstabs (reports/RelMapas.h)
    {16, Chamada("ImprimePremiosEmitidos", ImprimePremiosEmitidos)},
    {17, Chamada("ImprimeProvisoesNaoComprometidas", ImprimeProvisoesNaoComprometidas)},
    {18, Chamada("ImprimePremiosNaoGanhos", ImprimePremiosNaoGanhos)},
    {19, Chamada("ImprimePremiosAReceber", ImprimePremiosAReceber)},
    {20, Chamada("ImprimeSinistrosRetidos", ImprimeSinistrosRetidos)},
    {21, Chamada("ImprimeSinistrosALiquidar", ImprimeSinistrosALiquidar)},
    {22, Chamada("ImprimeDCDespesas", ImprimeDCDespesas)},
    {23, Chamada("ImprimeDCVariacao", ImprimeDCVariacao)},
    {24, Chamada("ImprimeDCDiferidaDescontos", ImprimeDCDiferidaDescontos)},
    {25, Chamada("ImprimeResultadoLiquidoPremiosGanhos", ImprimeResultadoLiquidoPremiosGanhos)},
    {26, Chamada("ImprimeImportanciasSeguradas", ImprimeImportanciasSeguradas)},
    {45, Chamada("ImprimeDireitosCreditorios", ImprimeDireitosCreditorios)},
    {157, Chamada("ImprimeLimiteRet", ImprimeLimiteRet)},
    {158, Chamada("ImprimeDebitos", ImprimeDebitos)},
    {206, Chamada("ImprimeProvisoesComprometidas", ImprimeProvisoesComprometidas)},
    {327, Chamada("ImprimePremiosEmitidosR", ImprimePremiosEmitidosR)},
    {328, Chamada("ImprimeProvResseg", ImprimeProvResseg)},
    {329, Chamada("ImprimeSinistrosRetidosR", ImprimeSinistrosRetidosR)},
    {330, Chamada("ImprimeSinistrosLiquidarR", ImprimeSinistrosLiquidarR)},
    {331, Chamada("ImprimeLimiteRetR", ImprimeLimiteRetR)},
    {29, Chamada("ImprimeDistribuicaoPrevidencia", ImprimeDistribuicaoPrevidencia, true)},
    {221, Chamada("ImprimeDistribuicaoPrevidencia", ImprimeDistribuicaoPrevidencia, false)},
    {59, Chamada("ImprimePGBLUF", ImprimePGBLUF)},
    {52, Chamada("ImprimePGBLMov", ImprimePGBLMov)},
    {53, Chamada("ImprimePGBLMov", ImprimePGBLMov)},
    {54, Chamada("ImprimePGBLMov", ImprimePGBLMov)},
    {37, Chamada("ImprimeMutacoesPatrimonioLiquido", ImprimeMutacoesPatrimonioLiquido)},
    {222, Chamada("ImprimeMutacoesPatrimonioLiquido", ImprimeMutacoesPatrimonioLiquido)},
    // --- end of the statement maps
    // --- the quadros with a line per field (reports/RelCamposQuadro.h) and the
    // credit-risk capital and retained premiums (reports/RelCapitalCredito.h);
    // 354 and 360 are one call: the company's market decides which quadro prints
    {28, Chamada("ImprimeDistribuicaoSegurosRamo", ImprimeDistribuicaoSegurosRamo)},
    {.quadro = 337, .chamada = Chamada("ImprimeRelMovResRepasse", ImprimeRelMovResRepasse), .sempreVisualiza = true},
    {.quadro = 339, .chamada = Chamada("ImprimeRelMovResAceite", ImprimeRelMovResAceite), .sempreVisualiza = true},
    {.quadro = 354,
     .chamada = {QStringLiteral("ImprimeRelCapAdiCred1Ress"), [](bool p) { ImprimeRelCapAdiCred1Ress(p, 354); }},
     .sempreVisualiza = true},
    {.quadro = 360,
     .chamada = {QStringLiteral("ImprimeRelCapAdiCred1Ress"), [](bool p) { ImprimeRelCapAdiCred1Ress(p, 360); }},
     .sempreVisualiza = true},
    {355, Chamada("ImprimeCapAdRiscCred1", ImprimeCapAdRiscCred1, 355)},
    {357, Chamada("ImprimeCapAdRiscCred1", ImprimeCapAdRiscCred1, 357)},
    {358, Chamada("ImprimeCapAdRiscCred1", ImprimeCapAdRiscCred1, 358)},
    {359, Chamada("ImprimeCapAdRiscCred1", ImprimeCapAdRiscCred1, 359)},
    {.quadro = 363, .chamada = Chamada("ImprimeRelcapadicred2", ImprimeRelcapadicred2), .sempreVisualiza = true},
    {.quadro = 367, .chamada = Chamada("ImprimePremiosSinRet", ImprimePremiosSinRet), .sempreVisualiza = true},
    // --- end of the quadros with a line per field and the credit-risk capital
    // --- quadro 16 in its two parts (reports/RelProvisoesTecnicas.h)
    {.quadro = 33, .chamada = Chamada("ImprimeProvisoesTecnicas", TfrmRelatorios::ImprimeProvisoesTecnicas, 33), .sempreVisualiza = true},
    // --- end of quadro 16
    // --- the derivatives and the funds' compositions (assets/RelDerivativos.h, RelComposicaoFundos.h)
    {.quadro = 262, .chamada = Chamada("ImprimeRelDerivativo76", ImprimeRelDerivativo76), .sempreVisualiza = true},
    {.quadro = 263, .chamada = Chamada("ImprimeRelDerivativo77", ImprimeRelDerivativo77), .sempreVisualiza = true},
    {.quadro = 265, .chamada = Chamada("ImprimeRelDerivativo78", ImprimeRelDerivativo78), .sempreVisualiza = true},
    {.quadro = 266, .chamada = Chamada("ImprimeRelDerivativo79", ImprimeRelDerivativo79), .sempreVisualiza = true},
    {.quadro = 267, .chamada = Chamada("ImprimeRelDerivativo80", ImprimeRelDerivativo80), .sempreVisualiza = true},
    {.quadro = 281, .chamada = Chamada("ImprimeRelCompFundos78A", ImprimeRelCompFundos78A), .sempreVisualiza = true},
    {.quadro = 282, .chamada = Chamada("ImprimeRelCompFundos79A", ImprimeRelCompFundos79A), .sempreVisualiza = true},
    {.quadro = 283, .chamada = Chamada("ImprimeRelCompFundos80A", ImprimeRelCompFundos80A), .sempreVisualiza = true},
    {.quadro = 286, .chamada = Chamada("ImprimeRelCompFundos78B", ImprimeRelCompFundos78B), .sempreVisualiza = true},
    {.quadro = 287, .chamada = Chamada("ImprimeRelCompFundos79B", ImprimeRelCompFundos79B), .sempreVisualiza = true},
    {.quadro = 288, .chamada = Chamada("ImprimeRelCompFundos80B", ImprimeRelCompFundos80B), .sempreVisualiza = true},
    {.quadro = 291, .chamada = Chamada("ImprimeRelCompFundos78C", ImprimeRelCompFundos78C), .sempreVisualiza = true},
    {.quadro = 292, .chamada = Chamada("ImprimeRelCompFundos79C", ImprimeRelCompFundos79C), .sempreVisualiza = true},
    {.quadro = 293, .chamada = Chamada("ImprimeRelCompFundos80C", ImprimeRelCompFundos80C), .sempreVisualiza = true},
    {.quadro = 297, .chamada = Chamada("ImprimeRelCompFundos78D", ImprimeRelCompFundos78D), .sempreVisualiza = true},
    {.quadro = 298, .chamada = Chamada("ImprimeRelCompFundos79D", ImprimeRelCompFundos79D), .sempreVisualiza = true},
    {.quadro = 299, .chamada = Chamada("ImprimeRelCompFundos80D", ImprimeRelCompFundos80D), .sempreVisualiza = true},
    // --- end of the derivatives and the funds' compositions
    // --- the funds' results and other values (reports/RelResultadosFundos.h)
    {247, Chamada("ImprimeRelResultVal", ImprimeRelResultVal)},
    {340, Chamada("ImprimeRelResultValFIFE", ImprimeRelResultValFIFE)},
    {344, Chamada("ImprimeRelResultValFIE", ImprimeRelResultValFIE)},
    {345, Chamada("ImprimeRelResultValFIF", ImprimeRelResultValFIF)},
    {.quadro = 268, .chamada = Chamada("ImprimeRelDerivativo81", ImprimeRelDerivativo81), .sempreVisualiza = true},
    {.quadro = 284, .chamada = Chamada("ImprimeRelCompFundos81A", ImprimeRelCompFundos81A), .sempreVisualiza = true},
    {.quadro = 289, .chamada = Chamada("ImprimeRelCompFundos81B", ImprimeRelCompFundos81B), .sempreVisualiza = true},
    {.quadro = 294, .chamada = Chamada("ImprimeRelCompFundos81C", ImprimeRelCompFundos81C), .sempreVisualiza = true},
    {.quadro = 300, .chamada = Chamada("ImprimeRelCompFundos81D", ImprimeRelCompFundos81D), .sempreVisualiza = true},
    // --- end of the funds' results
    // --- the plan movement reports by plan kind (reports/RelProcessosPlano.h)
    {47, Chamada("ImprimeContribuicoesArrecadadas", ImprimeContribuicoesArrecadadas, 1)},
    {48, Chamada("ImprimeBeneficiosPagos", ImprimeBeneficiosPagos, 1)},
    {49, Chamada("ImprimeResgatesPagos", ImprimeResgatesPagos, 1)},
    {50, Chamada("ImprimeValoresProvMat", ImprimeValoresProvMat, 1)},
    {201, Chamada("ImprimeContribuicoesArrecadadas", ImprimeContribuicoesArrecadadas, 2)},
    {200, Chamada("ImprimeBeneficiosPagos", ImprimeBeneficiosPagos, 2)},
    {202, Chamada("ImprimeResgatesPagos", ImprimeResgatesPagos, 2)},
    {214, Chamada("ImprimeValoresProvMat", ImprimeValoresProvMat, 2)},
    {216, Chamada("ImprimeContribuicoesArrecadadas", ImprimeContribuicoesArrecadadas, 4)},
    {217, Chamada("ImprimeBeneficiosPagos", ImprimeBeneficiosPagos, 4)},
    {218, Chamada("ImprimeResgatesPagos", ImprimeResgatesPagos, 4)},
    {219, Chamada("ImprimeValoresProvMat", ImprimeValoresProvMat, 4)},
    {227, Chamada("ImprimeContribuicoesArrecadadas", ImprimeContribuicoesArrecadadas, 7)},
    {228, Chamada("ImprimeBeneficiosPagos", ImprimeBeneficiosPagos, 7)},
    {229, Chamada("ImprimeResgatesPagos", ImprimeResgatesPagos, 7)},
    {230, Chamada("ImprimeValoresProvMat", ImprimeValoresProvMat, 7)},
    {365, Chamada("ImprimeValoresProvMatFundo", ImprimeValoresProvMatFundo, 4)},
    {366, Chamada("ImprimeValoresProvMatFundo", ImprimeValoresProvMatFundo, 7)},
    // --- end of the plan movement reports
    // --- the reinsurance movements, by ceding company, and the tied foreign-currency accounts
    // (reinsurance/RelMovRsg.h, RelMovResseg.h, RelMovContMoedaEstrang.h)
    {133, Chamada("ImprimeRelatMovRsg", ImprimeRelatMovRsg)},
    {318, Chamada("ImprimeRelatMovRsgAceite", ImprimeRelatMovRsgAceite)},
    {332, Chamada("ImprimeRelatMovRsgR", ImprimeRelatMovRsgR)},
    {333, Chamada("ImprimeRelatMovRsgAceiteR", ImprimeRelatMovRsgAceiteR)},
    {321, Chamada("ImprimeRelatMovRsgRating", ImprimeRelatMovRsgRating)},
    {.quadro = 325, .chamada = Chamada("ImprimeMovResseg", ImprimeMovResseg), .sempreVisualiza = true},
    {.quadro = 336, .chamada = Chamada("ImprimeMovRessegM", ImprimeMovRessegM), .sempreVisualiza = true},
    {319, Chamada("ImprimeMovContMoedaEstrang", ImprimeMovContMoedaEstrang)},
    // --- end of the reinsurance movements
    // --- the assets of the funds (fundassets/RelAtivosFundos.h); 55 to 57 only from November 2002
    {.quadro = 55, .chamada = Chamada("ImprimePgblAcao", ImprimePgblAcao), .aPartirDe = QDate(2002, 11, 1)},
    {.quadro = 56, .chamada = Chamada("ImprimePGBLTitulos", ImprimePGBLTitulos), .aPartirDe = QDate(2002, 11, 1)},
    {.quadro = 57, .chamada = Chamada("ImprimePGBLOutras", ImprimePGBLOutras), .aPartirDe = QDate(2002, 11, 1)},
    {346, Chamada("ImprimePgblAcao", ImprimePgblAcao)},
    {347, Chamada("ImprimePGBLTitulos", ImprimePGBLTitulos)},
    {348, Chamada("ImprimePGBLOutras", ImprimePGBLOutras)},
    {350, Chamada("ImprimeAcaoFIE", ImprimeAcaoFIE)},
    {351, Chamada("ImprimeTitulosFIE", ImprimeTitulosFIE)},
    {352, Chamada("ImprimeOutrasFIE", ImprimeOutrasFIE)},
    // --- end of the assets of the funds
    // --- the portability choices and reports, and the fund returns
    // (reports/RelPortabilidades.h, RelRentabilidade.h); 49C and 49D always previewed
    {51, Chamada("ImprimePortabilidadesInternas", TfrmRelatorios::ImprimePortabilidadesInternas)},
    {316, Chamada("ImprimePortabilidadesExternas", TfrmRelatorios::ImprimePortabilidadesExternas)},
    {58, Chamada("ImprimePGBLRent", ImprimePGBLRent)},
    {231, Chamada("ImprimePGBLRentdiferimento", ImprimePGBLRentdiferimento)},
    {232, Chamada("ImprimePGBLRentBeneficio", ImprimePGBLRentBeneficio)},
    {.quadro = 341, .chamada = Chamada("ImprimeRentFundosDiferimento", ImprimeRentFundosDiferimento), .sempreVisualiza = true},
    {.quadro = 342, .chamada = Chamada("ImprimeRentFundosBeneficio", ImprimeRentFundosBeneficio), .sempreVisualiza = true},
    // --- end of the portabilities and fund returns
    // --- related companies, share portfolio and IBNR (operations/RelLigadasCarteira.h), the
    // reinsurer register and the claims provisions with reinsurers (reinsurance/RelResseguradoras.h)
    {66, Chamada("ImprimeEmpresasLigadas", ImprimeEmpresasLigadas)},
    {44, Chamada("ImprimeCarteiraAcoes", ImprimeCarteiraAcoes)},
    {46, Chamada("ImprimeProvisaoIBNR", ImprimeProvisaoIBNR)},
    {125, {QStringLiteral("ImprimeRelatRsg(false)"), [](bool p) { ImprimeRelatRsg(false, p); }}},
    {137, {QStringLiteral("ImprimeRelatRsg(false)"), [](bool p) { ImprimeRelatRsg(false, p); }}},
    {132, {QStringLiteral("ImprimeRelatRsg(true)"), [](bool p) { ImprimeRelatRsg(true, p); }}},
    {134, Chamada("ImprimeRelatProvSinistros", ImprimeRelatProvSinistros)},
    {135, Chamada("ImprimeRelatProvSinistrosLoc", ImprimeRelatProvSinistrosLoc)},
    // --- end of the related companies and the reinsurers
    // --- the capitalisation titles, quadros 55 and 56 (operations/RelTitulosCapit.h)
    {204, Chamada("ImprimeRelatProvTit", ImprimeRelatProvTit)},
    {205, Chamada("ImprimeRelatMovTit", ImprimeRelatMovTit)},
    // --- end of the capitalisation titles
};

// "22A - Balanço Patrimonial", as the chooser shows the quadro; its id when unknown.
QString NomeQuadro(int quadro)
{
    vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT quaNum, quaNome FROM Quadros WHERE quaID = :quaID"));
    q.bind(QStringLiteral("quaID"), quadro);
    q.exec();
    if (!q.next())
        return QString::number(quadro);
    const QString nome = q.value(1).toString().trimmed();
    return q.value(0).toString().trimmed() + (nome.isEmpty() ? QString() : QStringLiteral(" - ") + nome);
}

// The company has a link of the first level: a holder of its shares
// (pesIDParticipada 0) or a holding of its own (pesIDAcionista 0).
bool TemPrimeiroNivel(const char *coluna)
{
    vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT * FROM ParticipacoesAcionarias t1  WHERE  ( t1.%1 = 0 ) AND  "
                                                   "(t1.mrfMesAno = :MesAno) AND  ( t1.EntCodigo = :CodEnt ) ")
                                        .arg(QLatin1String(coluna)));
    DefineParametro(q, QStringLiteral("CodEnt"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(q, QStringLiteral("MesAno"), MesAnoAtual, vek::FieldType::DateTime);
    q.exec();
    return q.next();
}

// Quadros 12 and 13: the chain list exists while its report prints.
void ImprimeCadeia(bool acionistas, bool Preview)
{
    if (!TemPrimeiroNivel(acionistas ? "pesIDParticipada" : "pesIDAcionista")) {
        AvisoRelatorio(QStringLiteral("Não foram preenchidas informações sobre o Quadro 1 - Dados Cadastrais - ")
                       + (acionistas ? QStringLiteral("Acionistas.") : QStringLiteral("Participadas.")));
        return;
    }
    TListaCadeia lista;
    TCadeiaEmUso uso(acionistas ? ListaAcionistas : ListaParticipadas, lista);
    if (acionistas) {
        TfrmRelatorios::MontaCadeiaAcionaria(0, -1, 0);
        ImprimeAcionistas(Preview);
    } else {
        TfrmRelatorios::MontaCadeiaAcionaria(-1, 0, 0);
        ImprimeParticipadas(Preview);
    }
}

} // namespace relatorios_detail

TfrmRelatorios::TfrmRelatorios(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmRelatorios"));
    setWindowTitle(QStringLiteral("Relatórios"));
    IsTAMBRIX = true; // survives the closing of the other windows

    fraListaQuadros1 = new TfraListaQuadros(this);
    fraListaQuadros1->setObjectName(QStringLiteral("fraListaQuadros1"));
    fraListaQuadros1->setFixedSize(752, 360);
    BtnTodos = controles::Botao(this, "BtnTodos", QStringLiteral("Marca todos"), QStringLiteral("Marca todas as opções"));
    btnDesmarcaTodos = controles::Botao(this, "btnDesmarcaTodos", QStringLiteral("Desmarca todos"),
                                        QStringLiteral("Desmarca todas as opções"));
    BtnConfigurarImpressora = controles::Botao(this, "BtnConfigurarImpressora", QStringLiteral("&Configurar Impressora..."),
                                               QStringLiteral("Altera configurações da impressora"));
    btnPreview = controles::Botao(this, "btnPreview", QStringLiteral("Visualizar"),
                                  QStringLiteral("Imprime todos os relatórios selecionados"));
    btnImprimir = controles::Botao(this, "btnImprimir", QStringLiteral("&Imprimir"),
                                   QStringLiteral("Imprime todos os relatórios selecionados"), true);
    btnSai = controles::Botao(this, "btnSai", QStringLiteral("&Sair"), QStringLiteral("Fecha a tela"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 8);
    layout->addWidget(fraListaQuadros1);
    layout->addLayout(controles::LinhaBotoes({BtnTodos, btnDesmarcaTodos, BtnConfigurarImpressora},
                                             {btnPreview, btnImprimir, btnSai}));
    setFixedSize(760, 415);

    // FormVEKCreate
    fraListaQuadros1->OnLarguraTexto = [this](const QString &t) { return LarguraTexto(t); };
    fraListaQuadros1->OnChkClick = [this](QCheckBox *) { AtualizaBotaoVisualizar(); };
    fraListaQuadros1->Relatorio = true;
    fraListaQuadros1->chkSCaption = QStringLiteral("Opções de Impressão");
    fraListaQuadros1->chkHelpText = QStringLiteral("Relação de todos os quadros disponíveis para impressão de relatórios.");
    btnPreview->setEnabled(false);

    vek::ui::connectGuarded(btnImprimir, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    vek::ui::connectGuarded(btnPreview, &QPushButton::clicked, this, [this] { btnPreviewClick(); });
    vek::ui::connectGuarded(BtnConfigurarImpressora, &QPushButton::clicked, this, [this] { BtnConfigurarImpressoraClick(); });
    vek::ui::connectGuarded(BtnTodos, &QPushButton::clicked, this, [this] { fraListaQuadros1->MarcaTodos(true); });
    vek::ui::connectGuarded(btnDesmarcaTodos, &QPushButton::clicked, this, [this] { fraListaQuadros1->MarcaTodos(false); });
    vek::ui::connectGuarded(btnSai, &QPushButton::clicked, this, [this] { reject(); });
}

int TfrmRelatorios::LarguraTexto(const QString &texto) const
{
    return fontMetrics().horizontalAdvance(texto);
}

QStringList TfrmRelatorios::ListaQuadros(const QString &selecionados)
{
    QStringList lista;
    for (const QString &id : selecionados.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!id.trimmed().isEmpty())
            lista << id.trimmed();
    return lista;
}

void TfrmRelatorios::AjustaListaQuadros(QStringList &lista)
{
    auto tem = [&lista](const char *id) { return lista.contains(QLatin1String(id)); };
    auto tira = [&lista](const char *id) { return lista.removeAll(QLatin1String(id)) > 0; };
    if (tem("65") && tem("11"))
        tira("11");
    if (tem("63") && tem("64"))
        tira("64");
    if (tem("52") && tem("53") && tem("54")) {
        tira("53");
        tira("54");
    }
    if (tem("125") && tem("137"))
        tira("137");
    const bool estrangeiras = tira("151");
    if (tira("152") || estrangeiras)
        lista << QStringLiteral("134");
}

QStringList TChamadaRelatorio::Chaves() const
{
    QStringList chaves;
    if (!nome.isEmpty())
        chaves << nome;
    if (procedimento)
        chaves << QStringLiteral("@%1").arg(procedimento, 0, 16);
    return chaves;
}

TChamadaRelatorio ComModeloPublicacao(int modelo, const char *nome, void (*procedimento)(int modelo, bool Preview))
{
    return {QString::fromUtf8(nome) + QStringLiteral(" [modelo %1]").arg(modelo),
            [modelo, procedimento](bool Preview) { procedimento(modelo, Preview); }};
}

TDespacho LinhasDespacho(const QStringList &lista, QDate mes, std::span<const TImpressao> linhas)
{
    TDespacho despacho;
    QSet<QString> feitas;
    for (const QString &id : lista) {
        const int quadro = id.trimmed().toInt();
        bool nomeado = false;
        for (const TImpressao &linha : linhas) {
            if (linha.quadro != quadro)
                continue;
            nomeado = true;
            if (!linha.ValeEm(mes))
                continue;
            const QStringList chaves = linha.chamada.Chaves();
            if (std::any_of(chaves.cbegin(), chaves.cend(), [&feitas](const QString &c) { return feitas.contains(c); }))
                continue;
            for (const QString &c : chaves)
                feitas.insert(c);
            despacho.chamadas << &linha;
        }
        if (!nomeado)
            despacho.semRelatorio << quadro;
    }
    return despacho;
}

std::span<const TImpressao> TfrmRelatorios::Linhas()
{
    return relatorios_detail::Impressoes;
}

void TfrmRelatorios::ImprimeRelatorios(const QStringList &lista, bool Preview)
{
    const TDespacho despacho = LinhasDespacho(lista, MesAnoAtual, Linhas());
    // One run: what it prints, from its previews too, goes into one document,
    // and a report that fails ends it with the ones before it printed.
    vek::report::printRun([&](vek::report::PrintBatch &lote) {
        if (!Preview)
            lote.countReports(int(despacho.chamadas.size()), QStringLiteral("Quadro %1 de %2"));
        for (const TImpressao *linha : despacho.chamadas) {
            lote.nextReport();
            linha->chamada.imprime(linha->sempreVisualiza || Preview);
        }
    });
    QStringList semRelatorio;
    for (int quadro : despacho.semRelatorio)
        semRelatorio << relatorios_detail::NomeQuadro(quadro);
    if (!semRelatorio.isEmpty())
        vek::ui::showInformation(QStringLiteral("Não há relatório para o quadro ") + semRelatorio.join(QStringLiteral(", "))
                                 + QLatin1Char('.'));
}

void TfrmRelatorios::ImprimeCadeiaAcionistas(bool Preview)
{
    relatorios_detail::ImprimeCadeia(true, Preview);
}

void TfrmRelatorios::ImprimeCadeiaParticipadas(bool Preview)
{
    relatorios_detail::ImprimeCadeia(false, Preview);
}

void TfrmRelatorios::MontaCadeiaAcionaria(int idParticipada, int idAcionista, int nivel)
{
    const bool acionistas = idAcionista == -1;
    TListaCadeia *lista = acionistas ? ListaAcionistas : ListaParticipadas;
    if (!lista)
        return;
    ++nivel;
    const QString sql =
        acionistas ? QStringLiteral("SELECT t1.*, p.pesAcionistaPulverizada AS Pulverizada, p.pesAcionistaNaoPreenchida AS NaoPreenchida "
                                    "FROM ParticipacoesAcionarias t1\n"
                                    "INNER JOIN Pessoas p ON p.pesID = t1.pesIDAcionista AND p.EntCodigo = t1.EntCodigo "
                                    "AND p.mrfMesAno = t1.mrfMesAno\n"
                                    "WHERE (t1.pesIDParticipada = :IdParticipada ) AND  (t1.mrfMesAno = :MesAno) AND  "
                                    "( t1.EntCodigo = :CodEnt )\n"
                                    "ORDER BY t1.pesIDAcionista, t1.pesIDParticipada, t1.tpoid")
                   : QStringLiteral("SELECT t1.*, p.pesParticipPulverizada AS Pulverizada, p.pesParticipNaoPreenchida AS NaoPreenchida "
                                    "FROM ParticipacoesAcionarias t1\n"
                                    "INNER JOIN Pessoas p ON p.pesID = t1.pesIDParticipada AND p.EntCodigo = t1.EntCodigo "
                                    "AND p.mrfMesAno = t1.mrfMesAno\n"
                                    "WHERE (t1.pesIDAcionista = :IdAcionista ) AND  (t1.mrfMesAno = :MesAno) AND  "
                                    "( t1.EntCodigo = :CodEnt )\n"
                                    "ORDER BY t1.pesIDAcionista, t1.pesIDParticipada, t1.tpoid");
    vek::sql::Query q(*ConexaoBase, sql);
    DefineParametro(q, QStringLiteral("CodEnt"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(q, QStringLiteral("MesAno"), MesAnoAtual, vek::FieldType::DateTime);
    DefineParametro(q, QStringLiteral("IdParticipada"), idParticipada, vek::FieldType::Integer);
    DefineParametro(q, QStringLiteral("IdAcionista"), idAcionista, vek::FieldType::Integer);
    q.exec();
    bool algum = false;
    while (q.next()) {
        using vek::sql::toDouble;
        using vek::sql::toInt;
        TItemCadeia e;
        e.IdAcionista = qint32(toInt(q.value(QStringLiteral("pesIDAcionista"))));
        e.IdParticipada = qint32(toInt(q.value(QStringLiteral("pesIDParticipada"))));
        e.QtdAcaoON = toDouble(q.value(QStringLiteral("prtQtdAcaoON")));
        e.QtdAcaoPreferencialSDV = toDouble(q.value(QStringLiteral("prtQtdAcaoPreferencialSDV")));
        e.QtdAcaoPreferencialCDV = toDouble(q.value(QStringLiteral("prtQtdAcaoPreferencialCDV")));
        e.Pulverizada = vek::sql::toBool(q.value(QStringLiteral("Pulverizada")));
        e.NaoPreenchida = vek::sql::toBool(q.value(QStringLiteral("NaoPreenchida")));
        e.Nivel = nivel;
        if (acionistas)
            e.AtsID = qint32(toInt(q.value(QStringLiteral("atsid"))));
        // A person walked already, or the company itself, is not walked again.
        const qint32 chave = acionistas ? e.IdAcionista : e.IdParticipada;
        e.Expandido = chave == 0 || std::any_of(lista->cbegin(), lista->cend(), [&](const TItemCadeia &o) {
                          return (acionistas ? o.IdAcionista : o.IdParticipada) == chave;
                      });
        lista->append(e);
        algum = true;
    }
    q.close();
    if (!algum)
        return;
    const qsizetype total = lista->size();
    for (qsizetype i = 0; i < total; ++i) {
        if ((*lista)[i].Expandido)
            continue;
        (*lista)[i].Expandido = true;
        const TItemCadeia e = lista->at(i);
        if (acionistas)
            MontaCadeiaAcionaria(e.IdAcionista, -1, e.Nivel);
        else
            MontaCadeiaAcionaria(-1, e.IdParticipada, e.Nivel);
    }
}

void TfrmRelatorios::AtualizaBotaoVisualizar()
{
    QStringList lista = ListaQuadros(fraListaQuadros1->QuadrosSelecionados());
    if (!lista.isEmpty())
        AjustaListaQuadros(lista);
    bool visualiza = false;
    if (lista.size() == 1)
        visualiza = vek::sql::toBool(ConexaoBase->scalar(QStringLiteral("SELECT quaRelatPreview FROM Quadros Where quaID = :quaID"),
                                                         {{QStringLiteral("quaID"), lista.first().toInt()}}));
    btnPreview->setEnabled(visualiza);
}

void TfrmRelatorios::OkBtnClick()
{
    if (!vek::report::printerReady()) {
        vek::ui::showError(QStringLiteral("Não foi possível realizar a impressão dos relatórios. Por favor verifique se sua "
                                          "impressora está instalada corretamente."));
        return;
    }
    QStringList lista = ListaQuadros(fraListaQuadros1->QuadrosSelecionados());
    if (lista.isEmpty()) {
        vek::ui::showInformation(QStringLiteral("Nenhum quadro foi marcado para impressão."));
        return;
    }
    AjustaListaQuadros(lista);
    ImprimeRelatorios(lista, false);
}

void TfrmRelatorios::btnPreviewClick()
{
    QStringList lista = ListaQuadros(fraListaQuadros1->QuadrosSelecionados());
    AjustaListaQuadros(lista);
    ImprimeRelatorios(lista, true);
}

void TfrmRelatorios::BtnConfigurarImpressoraClick()
{
    // The printer and paper chosen serve every later printing.
    vek::report::setUpPrinter(this, QStringLiteral("PrinterSetupDialog1"));
}

// --- reports printed as a composite of parts

const QStringList TfrmRelatorios::PartesProvisoes{QStringLiteral("N"), QStringLiteral("B")};
std::vector<std::unique_ptr<TfrmRelat>> TfrmRelatorios::PartesRelatorio;

void TfrmRelatorios::LiberaPartes()
{
    for (std::unique_ptr<TfrmRelat> &parte : PartesRelatorio)
        parte.reset();
}

void TfrmRelatorios::ImprimeProvisoesTecnicas(bool, int)
{
    // Parts left at the end of the program go with the application, not after it.
    static const bool liberaNoFim = [] {
        qAddPostRoutine([] { PartesRelatorio.clear(); });
        return true;
    }();
    Q_UNUSED(liberaNoFim)
    LiberaPartes();
    PartesRelatorio.clear();
    PartesRelatorio.resize(size_t(PartesProvisoes.size()));
    QList<TfrmRelat *> partes;
    for (qsizetype i = 0; i < PartesProvisoes.size(); ++i) {
        auto parte = std::make_unique<TRptProvisoesTecnicas>();
        if (parte->PreparaParte(PartesProvisoes.at(i)))
            continue; // an empty part is freed, its slot left empty
        partes << parte.get();
        PartesRelatorio[size_t(i)] = std::move(parte);
    }
    if (partes.isEmpty()) {
        AvisoRelatorio(QStringLiteral("Não existem valores a serem impressos."), TTipoAviso::Mensagem);
        return;
    }
    // Always previewed: the printing is done from the preview.
    TfrmRelat::ImprimePartes(partes, true);
}

void TfrmRelatorios::FormClose(AcaoFechamento &)
{
    LiberaPartes();
}

void AbreRelatorios()
{
    TfrmRelatorios *frm = nullptr;
    AbreFormulario(frm);
    QPointer<TfrmRelatorios> janela(frm);
    const auto libera = qScopeGuard([&janela] { delete janela.data(); });
    frm->fraListaQuadros1->CarregaQuadros(QString());
    frm->fraListaQuadros1->AlargaParaLegendas(frm);
    frm->fraListaQuadros1->MarcaTodos(false); // every opening starts with nothing ticked
    frm->AtualizaBotaoVisualizar();
    vek::ui::execDialog(frm);
}

// --- the portability choices --------------------------------------------------

namespace relatorios_detail {

// The open chooser, which owns the dialog; the main window when the
// procedure runs without it.
QWidget *DonoDialogo()
{
    for (TFormVEK *janela : FormulariosAbertos)
        if (auto *escolha = qobject_cast<TfrmRelatorios *>(janela))
            return escolha;
    return JanelaPrincipal();
}

} // namespace relatorios_detail

void TfrmRelatorios::ImprimePortabilidadesInternas(bool Preview)
{
    TfrmDlgTransferencia dialogo(relatorios_detail::DonoDialogo());
    ImprimeEscolhaPortabilidade(dialogo, ImprimeTransfOutros, ImprimeTransfPGBL, Preview);
}

void TfrmRelatorios::ImprimePortabilidadesExternas(bool Preview)
{
    TfrmdlgTransferenciaExterna dialogo(relatorios_detail::DonoDialogo());
    ImprimeEscolhaPortabilidade(dialogo, ImprimePortaExtOutros, ImprimePortaExtPGBL, Preview);
}
