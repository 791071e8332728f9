#include "reports/Relatorios.h"

#include "assets/RelAtivosTotais.h"
#include "assets/RelBensListas.h"
#include "assets/RelComposicaoFundos.h"
#include "assets/RelDerivativos.h"
#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/ListaQuadros.h"
#include "frame/QuadrosVigentes.h"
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
#include "reports/RelReservaExemplo.h"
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
#include <QHash>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QVBoxLayout>
#include <optional>

namespace relatorios_detail {

// The print procedure of each quadro id, beside it the quadro's number. Built
// on first use, when the family tables it reads are there.
// A quadro printed by another quadro's procedure has a row of its own with the
// same call: ticked together, they print it once (and AjustaListaQuadros keeps
// the first of them alone when all are ticked).
std::span<const TImpressao> Impressoes()
{
    static const TImpressao linhas[] = {
        {9 /* quadro 1 */, CHAMADA(ImprimeRamosOpera)},
        {.quadro = 10 /* quadro 1 */, .chamada = CHAMADA(ImprimeAdministr), .antesDe = QDate(2007, 10, 1)},
        {.quadro = 10 /* quadro 1 */, .chamada = CHAMADA(ImprimeAdministr2), .aPartirDe = QDate(2007, 10, 1)},
        {65 /* quadro 1 */, CHAMADA(ImprimeDadosBasicos)},
        {11 /* quadro 1 */, CHAMADA(ImprimeDadosBasicos)},
        {12 /* quadro 1 */, CHAMADA(TfrmRelatorios::ImprimeCadeiaAcionistas)},
        {13 /* quadro 1 */, CHAMADA(TfrmRelatorios::ImprimeCadeiaParticipadas)},
        {14 /* quadro 1 */, CHAMADA(ImprimeDependencias)},
        {63 /* quadro 1 */, CHAMADA(ImprimeCadastro)},
        {64 /* quadro 1 */, CHAMADA(ImprimeCadastro)},
        {260 /* quadro 1 */, CHAMADA(ImprimeContatosPessoas)},
        {.quadro = 278 /* quadro 9 */, .chamada = CHAMADA(ImprimeRelCadOuvidoria), .sempreVisualiza = true},
        {.quadro = 304 /* quadro 1 */, .chamada = CHAMADA(ImprimeRelApoliceEndosso), .sempreVisualiza = true},
        {305 /* quadro 1 */, CHAMADA(ImprimeCadOuvDPVAT)},
        {308 /* quadro 1 */, CHAMADA(ImprimeRegioes)},
        {313 /* quadro 1 */, CHAMADA(ImprimeRepresentacao)},
        {314 /* quadro 1 */, CHAMADA(ImprimeRating)},
        {315 /* quadro 1 */, CHAMADA(ImprimeContasMoedaEstrangeira)},
        {320 /* quadro 1 */, CHAMADA(ImprimeApoliceResponsabilidadeCivil)},
        {.quadro = 335 /* quadro 1 */, .chamada = CHAMADA(ImprimeGruposOpera), .sempreVisualiza = true},
        {211 /* quadro 68 */, CHAMADA(ImprimeMapasVigencia)},
        {241 /* quadro 68 */, CHAMADA(ImprimeMapasVigencia2003)},
        {309 /* quadro 82 */, CHAMADA(ImprimeSinistrosPremiosProjetados)},
        // --- the statements printed as account lists (reports/RelDemonstracoes.h);
        // 236 to 240 set the publication model before the income statement
        {34 /* quadro 22A */, CHAMADA(ImprimeDemonstracao, TDemonstracao::BalAtivo)},
        {35 /* quadro 22P */, CHAMADA(ImprimeDemonstracao, TDemonstracao::BalPassivo)},
        {317 /* quadro 22PN */, CHAMADA(ImprimeBalPassivoNaoOp)},
        {36 /* quadro 23 */, CHAMADA(ImprimeResultadoPeriodo)},
        {.quadro = 236 /* quadro 23C */, .chamada = CHAMADA(ImprimeResultadoModelo, 1), .sempreVisualiza = true},
        {.quadro = 237 /* quadro 23P */, .chamada = CHAMADA(ImprimeResultadoModelo, 2), .sempreVisualiza = true},
        {.quadro = 238 /* quadro 23S */, .chamada = CHAMADA(ImprimeResultadoModelo, 3), .sempreVisualiza = true},
        {.quadro = 239 /* quadro 23PS */, .chamada = CHAMADA(ImprimeResultadoModelo, 4), .sempreVisualiza = true},
        {.quadro = 240 /* quadro 23SP */, .chamada = CHAMADA(ImprimeResultadoModelo, 5), .sempreVisualiza = true},
        {311 /* quadro 23R */, CHAMADA(ImprimeDemonstracao, TDemonstracao::ResultadoPeriodoResseg)},
        // 38 and 223, 37 and 222, 354 and 360: the report is the one of the two the company files
        {.quadro = 38 /* quadro 25 */, .chamada = CHAMADA(ImprimeOrigensAplicacoesReceitas), .escolheQuadro = true},
        {.quadro = 223 /* quadro 25A */, .chamada = CHAMADA(ImprimeOrigensAplicacoesReceitas), .escolheQuadro = true},
        {.quadro = 338 /* quadro 25B */, .chamada = CHAMADA(ImprimeDemonstracao, TDemonstracao::FluxosCaixa), .sempreVisualiza = true},
        {40 /* quadro 27 */, CHAMADA(ImprimeDemonstracao, TDemonstracao::MargemSolvencia)},
        {41 /* quadro 28 */, CHAMADA(ImprimeDemonstracao, TDemonstracao::LimiteOperacional)},
        {150 /* quadro 16A */, CHAMADA(ImprimeDemonstracao, TDemonstracao::ProvisoesTecnicasEstr)},
        // --- end of the statements
        // --- the asset listings by asset type and quadro 21 (assets/RelBensListas.h, RelAtivosTotais.h)
        {31 /* quadro 17 */, CHAMADA(ImprimeBensLista, TRelBens::Titulos)},
        {32 /* quadro 18 */, CHAMADA(ImprimeBensLista, TRelBens::Acoes)},
        {60 /* quadro 19 */, CHAMADA(ImprimeBensLista, TRelBens::Imoveis)},
        {61 /* quadro 20 */, CHAMADA(ImprimeBensLista, TRelBens::Outras)},
        {243 /* quadro 17A */, CHAMADA(ImprimeBensLista, TRelBens::LivresTitulos)},
        {244 /* quadro 18A */, CHAMADA(ImprimeBensLista, TRelBens::LivresAcoes)},
        {245 /* quadro 19A */, CHAMADA(ImprimeBensLista, TRelBens::LivresImoveis)},
        {246 /* quadro 20A */, CHAMADA(ImprimeBensLista, TRelBens::LivresOutras)},
        {275 /* quadro 17T */, CHAMADA(ImprimeBensLista, TRelBens::AtivosTotaisTitulos)},
        {276 /* quadro 18T */, CHAMADA(ImprimeBensLista, TRelBens::AtivosTotaisAcoes)},
        {277 /* quadro 20T */, CHAMADA(ImprimeBensLista, TRelBens::AtivosTotaisOutras)},
        {62 /* quadro 21 */, CHAMADA(ImprimeAtivosTotais)},
        // --- end of the asset listings
        // --- the statement maps printed as crosstabs (reports/RelMapas.h)
        {16 /* quadro 2 */, CHAMADA(ImprimeMapa, TMapa::PremiosEmitidos)},
        {17 /* quadro 3 */, CHAMADA(ImprimeMapa, TMapa::ProvisoesNaoComprometidas)},
        {18 /* quadro 4 */, CHAMADA(ImprimeMapa, TMapa::PremiosNaoGanhos)},
        {19 /* quadro 5 */, CHAMADA(ImprimeMapa, TMapa::PremiosAReceber)},
        {20 /* quadro 6 */, CHAMADA(ImprimeMapa, TMapa::SinistrosRetidos)},
        {21 /* quadro 7 */, CHAMADA(ImprimeMapa, TMapa::SinistrosALiquidar)},
        {22 /* quadro 8 */, CHAMADA(ImprimeMapa, TMapa::DCDespesas)},
        {23 /* quadro 9 */, CHAMADA(ImprimeMapa, TMapa::DCVariacao)},
        {24 /* quadro 10 */, CHAMADA(ImprimeMapa, TMapa::DCDiferidaDescontos)},
        {25 /* quadro 11 */, CHAMADA(ImprimeMapa, TMapa::ResultadoLiquidoPremiosGanhos)},
        {26 /* quadro 13 */, CHAMADA(ImprimeMapa, TMapa::ImportanciasSeguradas)},
        {45 /* quadro 30 */, CHAMADA(ImprimeMapa, TMapa::DireitosCreditorios)},
        {157 /* quadro 52 */, CHAMADA(ImprimeMapa, TMapa::LimiteRet)},
        {158 /* quadro 53 */, CHAMADA(ImprimeMapa, TMapa::Debitos)},
        {206 /* quadro 54 */, CHAMADA(ImprimeMapa, TMapa::ProvisoesComprometidas)},
        {327 /* quadro 2R */, CHAMADA(ImprimeMapa, TMapa::PremiosEmitidosR)},
        {328 /* quadro 3R */, CHAMADA(ImprimeMapa, TMapa::ProvResseg)},
        {329 /* quadro 6R */, CHAMADA(ImprimeMapa, TMapa::SinistrosRetidosR)},
        {330 /* quadro 7R */, CHAMADA(ImprimeMapa, TMapa::SinistrosLiquidarR)},
        {331 /* quadro 52R */, CHAMADA(ImprimeMapa, TMapa::LimiteRetR)},
        {29 /* quadro 14B */, CHAMADA(ImprimeMapa, TMapa::DistribuicaoPrevidencia)},
        {221 /* quadro 14C */, CHAMADA(ImprimeMapa, TMapa::DistribuicaoRegional)},
        {59 /* quadro 14D */, CHAMADA(ImprimeMapa, TMapa::PGBLUF)},
        {52 /* quadro 45 */, CHAMADA(ImprimeMapa, TMapa::PGBLMov)},
        {53 /* quadro 45 */, CHAMADA(ImprimeMapa, TMapa::PGBLMov)},
        {54 /* quadro 45 */, CHAMADA(ImprimeMapa, TMapa::PGBLMov)},
        {.quadro = 37 /* quadro 24 */, .chamada = CHAMADA(ImprimeMapa, TMapa::MutacoesPatrimonioLiquido), .escolheQuadro = true},
        {.quadro = 222 /* quadro 24A */, .chamada = CHAMADA(ImprimeMapa, TMapa::MutacoesPatrimonioLiquido), .escolheQuadro = true},
        // --- end of the statement maps
        // --- the quadros with a line per field (reports/RelCamposQuadro.h) and the
        // credit-risk capital and retained premiums (reports/RelCapitalCredito.h);
        // 354 and 360 are one call: the company's market decides which quadro prints
        {28 /* quadro 14A */, CHAMADA(ImprimeCamposQuadro, CamposQuadro(TCamposQuadro::DistribuicaoSegurosRamo))},
        {.quadro = 337 /* quadro 51R */,
         .chamada = CHAMADA(ImprimeCamposQuadro, CamposQuadro(TCamposQuadro::MovResRepasse)),
         .sempreVisualiza = true},
        {.quadro = 339 /* quadro 51AR */,
         .chamada = CHAMADA(ImprimeCamposQuadro, CamposQuadro(TCamposQuadro::MovResAceite)),
         .sempreVisualiza = true},
        {.quadro = 354 /* quadro 84 */,
         .chamada = CHAMADA(ImprimeRelCapAdiCred1Ress, 354),
         .sempreVisualiza = true,
         .escolheQuadro = true},
        {.quadro = 360 /* quadro 89 */,
         .chamada = CHAMADA(ImprimeRelCapAdiCred1Ress, 360),
         .sempreVisualiza = true,
         .escolheQuadro = true},
        {355 /* quadro 85 */, CHAMADA(ImprimeCapAdRiscCred1, 355)},
        {357 /* quadro 86 */, CHAMADA(ImprimeCapAdRiscCred1, 357)},
        {358 /* quadro 87 */, CHAMADA(ImprimeCapAdRiscCred1, 358)},
        {359 /* quadro 88 */, CHAMADA(ImprimeCapAdRiscCred1, 359)},
        {.quadro = 363 /* quadro 90 */, .chamada = CHAMADA(ImprimeRelcapadicred2), .sempreVisualiza = true},
        {.quadro = 367 /* quadro 91 */, .chamada = CHAMADA(ImprimePremiosSinRet), .sempreVisualiza = true},
        // --- end of the quadros with a line per field and the credit-risk capital
        // --- the example quadro of docs/adding-a-return.md (reports/RelReservaExemplo.h)
        {9093 /* quadro 93 */, CHAMADA(ImprimeMembroCatalogo, MembroReservaExemplo)},
        // --- end of the example quadro
        // --- quadro 16 in its two parts (reports/RelProvisoesTecnicas.h)
        {.quadro = 33 /* quadro 16 */, .chamada = CHAMADA(TfrmRelatorios::ImprimeProvisoesTecnicas, 33), .sempreVisualiza = true},
        // --- end of quadro 16
        // --- the derivatives and the funds' compositions (assets/RelDerivativos.h, RelComposicaoFundos.h)
        {.quadro = 262 /* quadro 76 */, .chamada = CHAMADA(ImprimeRelDerivativo, 262), .sempreVisualiza = true},
        {.quadro = 263 /* quadro 77 */, .chamada = CHAMADA(ImprimeRelDerivativo, 263), .sempreVisualiza = true},
        {.quadro = 265 /* quadro 78 */, .chamada = CHAMADA(ImprimeComposicaoFundos, 265), .sempreVisualiza = true},
        {.quadro = 266 /* quadro 79 */, .chamada = CHAMADA(ImprimeComposicaoFundos, 266), .sempreVisualiza = true},
        {.quadro = 267 /* quadro 80 */, .chamada = CHAMADA(ImprimeComposicaoFundos, 267), .sempreVisualiza = true},
        {.quadro = 281 /* quadro 78A */, .chamada = CHAMADA(ImprimeComposicaoFundos, 281), .sempreVisualiza = true},
        {.quadro = 282 /* quadro 79A */, .chamada = CHAMADA(ImprimeComposicaoFundos, 282), .sempreVisualiza = true},
        {.quadro = 283 /* quadro 80A */, .chamada = CHAMADA(ImprimeComposicaoFundos, 283), .sempreVisualiza = true},
        {.quadro = 286 /* quadro 78B */, .chamada = CHAMADA(ImprimeComposicaoFundos, 286), .sempreVisualiza = true},
        {.quadro = 287 /* quadro 79B */, .chamada = CHAMADA(ImprimeComposicaoFundos, 287), .sempreVisualiza = true},
        {.quadro = 288 /* quadro 80B */, .chamada = CHAMADA(ImprimeComposicaoFundos, 288), .sempreVisualiza = true},
        {.quadro = 291 /* quadro 78C */, .chamada = CHAMADA(ImprimeComposicaoFundos, 291), .sempreVisualiza = true},
        {.quadro = 292 /* quadro 79C */, .chamada = CHAMADA(ImprimeComposicaoFundos, 292), .sempreVisualiza = true},
        {.quadro = 293 /* quadro 80C */, .chamada = CHAMADA(ImprimeComposicaoFundos, 293), .sempreVisualiza = true},
        {.quadro = 297 /* quadro 78D */, .chamada = CHAMADA(ImprimeComposicaoFundos, 297), .sempreVisualiza = true},
        {.quadro = 298 /* quadro 79D */, .chamada = CHAMADA(ImprimeComposicaoFundos, 298), .sempreVisualiza = true},
        {.quadro = 299 /* quadro 80D */, .chamada = CHAMADA(ImprimeComposicaoFundos, 299), .sempreVisualiza = true},
        // --- end of the derivatives and the funds' compositions
        // --- the funds' results and other values (reports/RelResultadosFundos.h)
        {247 /* quadro 75A */, CHAMADA(ImprimeResultadosFundos, TRelResultados::ResultVal)},
        {340 /* quadro 75B */, CHAMADA(ImprimeResultadosFundos, TRelResultados::ResultValFIFE)},
        {344 /* quadro 75C */, CHAMADA(ImprimeResultadosFundos, TRelResultados::ResultValFIE)},
        {345 /* quadro 75D */, CHAMADA(ImprimeResultadosFundos, TRelResultados::ResultValFIF)},
        {.quadro = 268 /* quadro 81 */, .chamada = CHAMADA(ImprimeResultadosFundos, TRelResultados::R81), .sempreVisualiza = true},
        {.quadro = 284 /* quadro 81A */, .chamada = CHAMADA(ImprimeResultadosFundos, TRelResultados::R81A), .sempreVisualiza = true},
        {.quadro = 289 /* quadro 81B */, .chamada = CHAMADA(ImprimeResultadosFundos, TRelResultados::R81B), .sempreVisualiza = true},
        {.quadro = 294 /* quadro 81C */, .chamada = CHAMADA(ImprimeResultadosFundos, TRelResultados::R81C), .sempreVisualiza = true},
        {.quadro = 300 /* quadro 81D */, .chamada = CHAMADA(ImprimeResultadosFundos, TRelResultados::R81D), .sempreVisualiza = true},
        // --- end of the funds' results
        // --- the plan movement reports by plan kind (reports/RelProcessosPlano.h)
        {47 /* quadro 40 */, CHAMADA(ImprimeContribuicoesArrecadadas, 1)},
        {48 /* quadro 41 */, CHAMADA(ImprimeBeneficiosPagos, 1)},
        {49 /* quadro 42 */, CHAMADA(ImprimeResgatesPagos, 1)},
        {50 /* quadro 43 */, CHAMADA(ImprimeValoresProvMat, 1)},
        {201 /* quadro 57 */, CHAMADA(ImprimeContribuicoesArrecadadas, 2)},
        {200 /* quadro 58 */, CHAMADA(ImprimeBeneficiosPagos, 2)},
        {202 /* quadro 59 */, CHAMADA(ImprimeResgatesPagos, 2)},
        {214 /* quadro 60 */, CHAMADA(ImprimeValoresProvMat, 2)},
        {216 /* quadro 61 */, CHAMADA(ImprimeContribuicoesArrecadadas, 4)},
        {217 /* quadro 62 */, CHAMADA(ImprimeBeneficiosPagos, 4)},
        {218 /* quadro 63 */, CHAMADA(ImprimeResgatesPagos, 4)},
        {219 /* quadro 64 */, CHAMADA(ImprimeValoresProvMat, 4)},
        {227 /* quadro 71 */, CHAMADA(ImprimeContribuicoesArrecadadas, 7)},
        {228 /* quadro 72 */, CHAMADA(ImprimeBeneficiosPagos, 7)},
        {229 /* quadro 73 */, CHAMADA(ImprimeResgatesPagos, 7)},
        {230 /* quadro 74 */, CHAMADA(ImprimeValoresProvMat, 7)},
        {365 /* quadro 64A */, CHAMADA(ImprimeValoresProvMatFundo, 4)},
        {366 /* quadro 74A */, CHAMADA(ImprimeValoresProvMatFundo, 7)},
        // --- end of the plan movement reports
        // --- the reinsurance movements, by ceding company, and the tied foreign-currency accounts
        // (reinsurance/RelMovRsg.h, RelMovResseg.h, RelMovContMoedaEstrang.h)
        {133 /* quadro 51 */, CHAMADA(ImprimeMovRsg, MembroMovRsg(133))},
        {318 /* quadro 51A */, CHAMADA(ImprimeMovRsg, MembroMovRsg(318))},
        {332 /* quadro 51R */, CHAMADA(ImprimeMovRsg, MembroMovRsg(332))},
        {333 /* quadro 51AR */, CHAMADA(ImprimeMovRsg, MembroMovRsg(333))},
        {321 /* quadro 100 */, CHAMADA(ImprimeMovRsg, MembroMovRsg(321))},
        {.quadro = 325 /* quadro 100 */, .chamada = CHAMADA(ImprimeMovResseg), .sempreVisualiza = true},
        {.quadro = 336 /* quadro 100 */, .chamada = CHAMADA(ImprimeMovRessegM), .sempreVisualiza = true},
        {319 /* quadro 83 */, CHAMADA(ImprimeMovContMoedaEstrang)},
        // --- end of the reinsurance movements
        // --- the assets of the funds (fundassets/RelAtivosFundos.h); 55 to 57 only from November 2002
        {.quadro = 55 /* quadro 46 */, .chamada = CHAMADA(ImprimeRelAtivosFundos, TRelAtivosFundos::Acoes), .aPartirDe = QDate(2002, 11, 1)},
        {.quadro = 56 /* quadro 47 */, .chamada = CHAMADA(ImprimeRelAtivosFundos, TRelAtivosFundos::Titulos), .aPartirDe = QDate(2002, 11, 1)},
        {.quadro = 57 /* quadro 48 */, .chamada = CHAMADA(ImprimeRelAtivosFundos, TRelAtivosFundos::Outras), .aPartirDe = QDate(2002, 11, 1)},
        {346 /* quadro 46A */, CHAMADA(ImprimeRelAtivosFundos, TRelAtivosFundos::Acoes)},
        {347 /* quadro 47A */, CHAMADA(ImprimeRelAtivosFundos, TRelAtivosFundos::Titulos)},
        {348 /* quadro 48A */, CHAMADA(ImprimeRelAtivosFundos, TRelAtivosFundos::Outras)},
        {350 /* quadro 46B */, CHAMADA(ImprimeRelAtivosFundos, TRelAtivosFundos::AcoesFIE)},
        {351 /* quadro 47B */, CHAMADA(ImprimeRelAtivosFundos, TRelAtivosFundos::TitulosFIE)},
        {352 /* quadro 48B */, CHAMADA(ImprimeRelAtivosFundos, TRelAtivosFundos::OutrasFIE)},
        // --- end of the assets of the funds
        // --- the portability choices and reports, and the fund returns
        // (reports/RelPortabilidades.h, RelRentabilidade.h); 49C and 49D always previewed
        {51 /* quadro 44A */, CHAMADA(TfrmRelatorios::ImprimePortabilidadesInternas)},
        {316 /* quadro 44B */, CHAMADA(TfrmRelatorios::ImprimePortabilidadesExternas)},
        {58 /* quadro 49 */, CHAMADA(ImprimePGBLRent)},
        {231 /* quadro 49A */, CHAMADA(ImprimePGBLRentdiferimento)},
        {232 /* quadro 49B */, CHAMADA(ImprimePGBLRentBeneficio)},
        {.quadro = 341 /* quadro 49C */, .chamada = CHAMADA(ImprimeRentFundosDiferimento), .sempreVisualiza = true},
        {.quadro = 342 /* quadro 49D */, .chamada = CHAMADA(ImprimeRentFundosBeneficio), .sempreVisualiza = true},
        // --- end of the portabilities and fund returns
        // --- related companies, share portfolio and IBNR (operations/RelLigadasCarteira.h), the
        // reinsurer register and the claims provisions with reinsurers (reinsurance/RelResseguradoras.h)
        {66 /* quadro 26 */, CHAMADA(ImprimeEmpresasLigadas)},
        {44 /* quadro 29 */, CHAMADA(ImprimeCarteiraAcoes)},
        {46 /* quadro 31 */, CHAMADA(ImprimeProvisaoIBNR)},
        {125 /* quadro 70 */, CHAMADA(ImprimeRelatRsg, false)},
        {137 /* quadro 67 */, CHAMADA(ImprimeRelatRsg, false)},
        {132 /* quadro 1 */, CHAMADA(ImprimeRelatRsg, true)},
        {134 /* quadro 65 */, CHAMADA(ImprimeRelatProvSinistros)},
        {135 /* quadro 66 */, CHAMADA(ImprimeRelatProvSinistrosLoc)},
        // --- end of the related companies and the reinsurers
        // --- the capitalisation titles, quadros 55 and 56 (operations/RelTitulosCapit.h)
        {204 /* quadro 55 */, CHAMADA(ImprimeRelatProvTit)},
        {205 /* quadro 56 */, CHAMADA(ImprimeRelatMovTit)},
        // --- end of the capitalisation titles
    };
    return linhas;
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
    fraListaQuadros1->OnChkClick = [this](QCheckBox *) {
        AtualizaBotaoVisualizar();
        ImprimirResponde(true);
    };
    fraListaQuadros1->Relatorio = true;
    fraListaQuadros1->chkSCaption = QStringLiteral("Opções de Impressão");
    fraListaQuadros1->chkHelpText = QStringLiteral("Relação de todos os quadros disponíveis para impressão de relatórios.");
    btnPreview->setEnabled(false);

    vek::ui::connectGuarded(btnImprimir, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    vek::ui::connectGuarded(btnPreview, &QPushButton::clicked, this, [this] { btnPreviewClick(); });
    vek::ui::connectGuarded(BtnConfigurarImpressora, &QPushButton::clicked, this, [this] { BtnConfigurarImpressoraClick(); });
    vek::ui::connectGuarded(BtnTodos, &QPushButton::clicked, this, [this] {
        fraListaQuadros1->MarcaTodos(true);
        ImprimirResponde(true);
    });
    vek::ui::connectGuarded(btnDesmarcaTodos, &QPushButton::clicked, this, [this] {
        fraListaQuadros1->MarcaTodos(false);
        ImprimirResponde(true);
    });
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

QList<QList<int>> GruposMesmaChamada(std::span<const TImpressao> linhas)
{
    QList<TChaveChamada> ordem;
    QHash<TChaveChamada, QList<int>> ids;
    QSet<TChaveChamada> fora;
    for (const TImpressao &linha : linhas) {
        const TChaveChamada chave = linha.Chave();
        if (!ids.contains(chave))
            ordem << chave;
        if (!ids[chave].contains(linha.quadro))
            ids[chave] << linha.quadro;
        if (linha.escolheQuadro || linha.aPartirDe.isValid() || linha.antesDe.isValid())
            fora.insert(chave);
    }
    QList<QList<int>> grupos;
    for (const TChaveChamada &chave : ordem)
        if (!fora.contains(chave) && ids.value(chave).size() > 1)
            grupos << ids.value(chave);
    return grupos;
}

void TfrmRelatorios::AjustaListaQuadros(QStringList &lista)
{
    auto tira = [&lista](const char *id) { return lista.removeAll(QLatin1String(id)) > 0; };
    for (const QList<int> &grupo : GruposMesmaChamada(Linhas())) {
        if (!std::all_of(grupo.cbegin(), grupo.cend(), [&lista](int id) { return lista.contains(QString::number(id)); }))
            continue;
        for (qsizetype i = 1; i < grupo.size(); ++i)
            lista.removeAll(QString::number(grupo.at(i)));
    }
    // The guarantees with the foreign reinsurers print with their provisions.
    const bool estrangeiras = tira("151");
    if (tira("152") || estrangeiras)
        lista << QStringLiteral("134");
}

size_t qHash(const TChaveChamada &chave, size_t seed)
{
    return qHashMulti(seed, chave.procedimento, chave.argumento, chave.semArgumento);
}

TChaveChamada TImpressao::Chave() const
{
    if (!escolheQuadro)
        return chamada.chave;
    // The quadro the company files is chosen by the procedure: the argument
    // says only which id was ticked.
    return {chamada.chave.procedimento, 0, true};
}

TChamadaRelatorio ChamadaNomeada(TChamadaRelatorio chamada, const char *procedimento, const char *argumento)
{
    QString nome = QString::fromUtf8(procedimento);
    const qsizetype classe = nome.lastIndexOf(QLatin1String("::"));
    if (classe >= 0)
        nome = nome.mid(classe + 2);
    if (argumento && *argumento)
        nome += QLatin1Char('(') + QString::fromUtf8(argumento) + QLatin1Char(')');
    chamada.nome = nome;
    return chamada;
}

TDespacho LinhasDespacho(const QStringList &lista, QDate mes, std::span<const TImpressao> linhas)
{
    TDespacho despacho;
    QSet<TChaveChamada> feitas;
    for (const QString &id : lista) {
        const int quadro = id.trimmed().toInt();
        bool nomeado = false;
        for (const TImpressao &linha : linhas) {
            if (linha.quadro != quadro)
                continue;
            nomeado = true;
            if (!linha.ValeEm(mes))
                continue;
            if (feitas.contains(linha.Chave()))
                continue;
            feitas.insert(linha.Chave());
            despacho.chamadas << &linha;
        }
        if (!nomeado)
            despacho.semRelatorio << quadro;
    }
    return despacho;
}

std::span<const TImpressao> TfrmRelatorios::Linhas()
{
    return relatorios_detail::Impressoes();
}

void TfrmRelatorios::ImprimeRelatorios(const QStringList &lista, bool Preview)
{
    const TDespacho despacho = LinhasDespacho(lista, MesAnoAtual, Linhas());
    // Several reports: their messages (nothing to print, as a rule) are one
    // list at the end, not a box each on the way; a report alone shows its own.
    std::optional<TAvisosExecucao> avisos;
    if (despacho.chamadas.size() > 1)
        avisos.emplace();
    // One run: what it prints, from its previews too, goes into one document,
    // named for the company and month, and a report that fails ends it with
    // the ones before it printed.
    vek::report::RunEnd fim = vek::report::RunEnd::NothingPrinted;
    try {
        fim = vek::report::printRun([&](vek::report::PrintBatch &lote) {
            lote.setTitle(TituloExecucao(QStringLiteral("Relatórios"), EmpresaAtual, MesAnoAtual));
            lote.setFileName(ArquivoExecucao(EmpresaAtual, MesAnoAtual));
            if (!Preview)
                lote.countReports(int(despacho.chamadas.size()), QStringLiteral("Quadro %1 de %2"));
            for (const TImpressao *linha : despacho.chamadas) {
                lote.nextReport();
                if (avisos) {
                    const auto [numero, nome] = NumeroENomeQuadro(linha->quadro);
                    avisos->Quadro(numero, nome);
                }
                linha->chamada.imprime(linha->sempreVisualiza || Preview);
            }
        });
    } catch (const vek::Abort &) {
        // Its error box came first; what the reports before it said still follows.
        if (avisos)
            avisos->Mostra();
        throw;
    }
    // Given no file, the run printed nothing: what the reports said does not
    // read as if the others had been printed.
    if (AvisaImpressaoCancelada(fim))
        return;
    if (avisos)
        avisos->Mostra();
    QStringList semRelatorio;
    for (int quadro : despacho.semRelatorio)
        semRelatorio << NomeQuadro(quadro);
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
    Executa(lista, false);
}

void TfrmRelatorios::btnPreviewClick()
{
    QStringList lista = ListaQuadros(fraListaQuadros1->QuadrosSelecionados());
    AjustaListaQuadros(lista);
    Executa(lista, true);
}

void TfrmRelatorios::Executa(const QStringList &lista, bool Preview)
{
    // Also after a run a failure ended.
    const QPointer<TfrmRelatorios> eu(this);
    const auto depois = qScopeGuard([eu] {
        if (eu)
            eu->ImprimirResponde(false);
    });
    ImprimeRelatorios(lista, Preview);
}

void TfrmRelatorios::ImprimirResponde(bool enter)
{
    // Neither button that starts a run takes Enter when it has the focus.
    btnPreview->setAutoDefault(enter);
    btnImprimir->setAutoDefault(enter);
    btnImprimir->setDefault(enter);
}

void TfrmRelatorios::BtnConfigurarImpressoraClick()
{
    // The printer and paper chosen serve every later printing.
    ConfiguraImpressora(this);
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
