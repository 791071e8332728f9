// The pages of the registration window that keep what the company operates
// and who holds it: "Ramos em que Opera", "Resseguradoras" and
// "GruposEmQueOpera" (check lists whose choice the operations and reinsurance
// quadros of the month depend on), "Acionistas" (shareholders and
// participations, as a grid before 08/2006 and as trees from then on) and
// "Empresa" (the organisation chart of the company or of its holding).
//
// Each page is a slot of the notebook built here; the frame calls the
// routines below when an entry is chosen, left, validated or closed
// (docs/registry.md, "Adding a page"). The pages' contents are not built yet:
// their loads have nothing to load and their saves nothing to save.

#include "registry/DadosCadastrais.h"

#include "frame/Caderno.h"
#include "frame/Global.h"
#include "frame/Principal.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSource.h"
#include "registry/DMCad.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

void TfrmDadosCadastrais::MontaPaginasParticipacoes()
{
    using namespace PaginasCadastro;
    for (const QString &nome : {Ramos, Resseguradoras, GruposEmQueOpera, Empresa, Holding})
        new QVBoxLayout(bokDados->CriaPagina(nome));

    // The shareholders' page; its grid form shows the corporate-act process
    // of the current holding.
    QWidget *acionistas = bokDados->CriaPagina(Acionistas);
    auto *processo = new QWidget(acionistas);
    processo->setObjectName(QStringLiteral("pnlProcesso"));
    lblProcesso = new QLabel(QStringLiteral("Processo:"), processo);
    lblProcesso->setObjectName(QStringLiteral("lblProcesso"));
    dbProcesso = vek::data::createBound<vek::data::DBLookupComboBox>(processo, QStringLiteral("dbProcesso"),
                                                                     dm->srcParticipacoes, QStringLiteral("atsid"));
    dbProcesso->setList(dm->dsAtoProcesso, QStringLiteral("ATSID"), QStringLiteral("ATSNUMPROCESSO"));
    edtProcesso = new QLineEdit(processo);
    edtProcesso->setObjectName(QStringLiteral("edtProcesso"));
    edtProcesso->setReadOnly(true);
    auto *layProcesso = new QHBoxLayout(processo);
    layProcesso->setContentsMargins(0, 0, 0, 0);
    layProcesso->addWidget(lblProcesso);
    layProcesso->addWidget(dbProcesso);
    layProcesso->addWidget(edtProcesso, 1);
    auto *lay = new QVBoxLayout(acionistas);
    lay->addStretch(1);
    lay->addWidget(processo);
}

// --- lines, reinsurers and groups operated -------------------------------------------------

void TfrmDadosCadastrais::CarregaRamos() {}

void TfrmDadosCadastrais::GravaRamos() {}

void TfrmDadosCadastrais::CarregaResseguradoras()
{
    AjustaTextoEntrada12();
}

void TfrmDadosCadastrais::GravaResseguradoras() {}

void TfrmDadosCadastrais::CarregaGrupos() {}

void TfrmDadosCadastrais::GravaGrupos() {}

// --- organisation charts -----------------------------------------------------------------

void TfrmDadosCadastrais::MontaOrganograma(int tipo)
{
    Q_UNUSED(tipo)
}

// --- shareholders and participations ------------------------------------------------------

void TfrmDadosCadastrais::MostraGradeParticipacoes(bool participadas)
{
    Q_UNUSED(participadas)
}

void TfrmDadosCadastrais::MostraArvoreParticipacoes(bool participadas)
{
    Q_UNUSED(participadas)
}

void TfrmDadosCadastrais::CarregaParticipacoes(bool participadas)
{
    Q_UNUSED(participadas)
}

void TfrmDadosCadastrais::AbreQtdAcoes() {}

void TfrmDadosCadastrais::RegistraCamposAcoes(bool participadas)
{
    const int secao = participadas ? 1 : 0;
    for (auto [controle, campo] : {std::pair{"txtTotalAcoesON", "pesQtdTotalOrdinaria"},
                                   std::pair{"txtTotalAcoesPNSV", "pesQtdTotalPreferencialSDV"},
                                   std::pair{"txtTotalAcoesPNCV", "pesQtdTotalPreferencialCDV"}})
        RegistraCampo(QLatin1String(controle), QStringLiteral("Pessoas"), QLatin1String(campo), QString(), secao);
    for (auto [controle, campo] : {std::pair{"txtQtdAcoesON", "prtQtdAcaoON"},
                                   std::pair{"txtQtdAcoesPNSV", "prtQtdAcaoPreferencialSDV"},
                                   std::pair{"txtQtdAcoesPNCV", "prtQtdAcaoPreferencialCDV"}})
        RegistraCampo(QLatin1String(controle), QStringLiteral("ParticipacoesAcionarias"), QLatin1String(campo), QString(),
                      secao);
    if (TServicosPrincipal *principal = Principal())
        principal->DecoraCampos(this, this);
}
