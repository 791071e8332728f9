/*
 * Turns the company's answers about its operations into check boxes bound to the company row and
 * makes the main menu and the open forms follow them. Habilita decides which boxes can be used, by
 * market and month. A click goes to SegurosClick or VidaClick, which ask the window to build the
 * menus; MontaMenus here only passes on the state of the boxes, with the company type given by its
 * caller.
 */
#include "registry/PaginaCadastroOperacoes.h"

#include "frame/Controles.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/Principal.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "registry/DMCad.h"

#include <QGroupBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

TPaginaOperacoes::TPaginaOperacoes(TJanelaCadastro &janela) : TPaginaCadastro(janela, PaginasCadastro::Operacoes)
{
    QWidget *p = pagina_;
    vek::data::DataSource *src = dm_.srcEntidades;
    auto caixa = [p, src](const char *nome, const QString &texto, const char *campo) {
        auto *c = vek::data::createBound<vek::data::DBCheckBox>(p, QLatin1String(nome), src, QLatin1String(campo));
        c->setText(texto);
        return c;
    };
    chkOperSeguros = caixa("chkOperSeguros", QStringLiteral("Operou com seguros / resseguros de danos"), "pdeOperSeguros");
    chkOperVida = caixa("chkOperVida", QStringLiteral("Operou com vida"), "pdeOperVida");
    chkOperVGBL = caixa("chkOperVGBL", QStringLiteral("Operou com VGBL/VAGP/VRGP/VRSA/PRI"), "pdeOperVGBL");
    chkOperPGBL = caixa("chkOperPGBL", QStringLiteral("Operou com PGBL/PAGP/PRGP/PRSA/PRI"), "pdeOperPGBL");
    chkOperPrevidencia =
        caixa("chkOperPrevidencia", QStringLiteral("Operou com previdência (planos novos)"), "pdeOperPrevidencia");
    chkOperPrevidenciaBlq = caixa("chkOperPrevidenciaBlq", QStringLiteral("Operou com previdência (planos bloqueados)"),
                                  "pdeOperPrevidenciaBloq");
    chkOperCorretora = caixa("chkOperCorretora", QStringLiteral("Trabalha com corretora / corretores"), "pdeOperCorretor");
    btnCancel1 = controles::Botao(p, "btnCancel1", QStringLiteral("Desfazer"), QStringLiteral("Volta a última ação feita"));

    auto *grupo = new QGroupBox(p);
    auto *layGrupo = new QVBoxLayout(grupo);
    // The boxes were created on the page and move into the group here; the order of this list is
    // the order shown.
    for (vek::data::DBCheckBox *c : {chkOperSeguros, chkOperVida, chkOperVGBL, chkOperPGBL, chkOperPrevidencia,
                                     chkOperPrevidenciaBlq, chkOperCorretora}) {
        c->setParent(grupo);
        layGrupo->addWidget(c);
    }
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(grupo);
    lay->addStretch(1);
    lay->addLayout(controles::LinhaBotoes({}, {btnCancel1}));

    // The brokers' box is in neither connection: MontaMenus takes no flag for it, so its click
    // changes the row and not the menu. The signal is clicked because setChecked does not emit it,
    // so boxes set by code do not start the handlers.
    for (vek::data::DBCheckBox *c : {chkOperSeguros, chkOperPrevidencia, chkOperPrevidenciaBlq, chkOperPGBL, chkOperVGBL})
        vek::ui::connectGuarded(c, &QCheckBox::clicked, Janela(), [this] { SegurosClick(); });
    vek::ui::connectGuarded(chkOperVida, &QCheckBox::clicked, Janela(), [this] { VidaClick(); });
    vek::ui::connectGuarded(btnCancel1, &QPushButton::clicked, Janela(), [this] { Desfaz(); });
    controles::HabilitaComAlteracoes(btnCancel1, {dm_.tblEntidades}, p);
}

void TPaginaOperacoes::Habilita()
{
    const int m = MercadoAtual;
    // Market 2, from InicioOperacoesPlanos on, has all seven boxes enabled. Market 1 in the same
    // month has PGBL, both pension boxes and the brokers' box, and market 8 has the insurance box
    // alone.
    chkOperSeguros->setEnabled(m == 2 || m == 3 || m == 4 || m == 7 || m == 8);
    chkOperCorretora->setEnabled(m != 8);
    chkOperPrevidencia->setEnabled(m == 1 || m == 2);
    chkOperPrevidenciaBlq->setEnabled(m == 1 || m == 2);
    chkOperVida->setEnabled(m == 2);
    const bool planos = MesAnoAtual >= InicioOperacoesPlanos;
    chkOperPGBL->setEnabled(planos && (m == 1 || m == 2));
    chkOperVGBL->setEnabled(planos && m == 2);
    if (m != 2) {
        // Signals are blocked so that what listens to the box does not take this for an answer of
        // the user. Only life is cleared; the other boxes are merely disabled and keep their
        // state.
        const QSignalBlocker bloqueio(chkOperVida);
        chkOperVida->setChecked(false);
    }
}

void TPaginaOperacoes::DesmarcaPlanosSemResposta()
{
    const vek::data::DataSet &e = *dm_.tblEntidades;
    if (!LinhaAberta(e))
        return;
    // Only a null column is acted on; a stored true or false leaves the box as it is.
    for (auto [caixa, coluna] : {std::pair{chkOperPGBL, "pdeOperPGBL"}, std::pair{chkOperVGBL, "pdeOperVGBL"}})
        if (e.fieldByName(QLatin1String(coluna)).isNull())
            caixa->setChecked(false);
}

void TPaginaOperacoes::MontaMenus(bool comFinsLucrativos) const
{
    // Without a main window there is no menu to build. The flags are plain booleans told apart by
    // position, with the company type between the blocked pension plans and life, so a swap would
    // still compile.
    if (TServicosPrincipal *principal = Principal())
        principal->MontaMenus(chkOperSeguros->isChecked(), chkOperPrevidencia->isChecked(),
                              chkOperPrevidenciaBlq->isChecked(), comFinsLucrativos, chkOperVida->isChecked(),
                              chkOperPGBL->isChecked(), chkOperVGBL->isChecked());
}

void TPaginaOperacoes::SegurosClick()
{
    // While the window itself is updating the row, or with no row open, there is no answer to
    // follow.
    if (janela_.AtualizandoEntidade() || !LinhaAberta(*dm_.tblEntidades))
        return;
    janela_.MontaMenus();
}

void TPaginaOperacoes::VidaClick()
{
    if (janela_.AtualizandoEntidade())
        return;
    // The menus are built first, then the open forms check themselves again.
    SegurosClick();
    if (!LinhaAberta(*dm_.tblEntidades))
        return;
    // The reload stays suspended while the forms check themselves, and the guard lifts the
    // suspension even if one of them throws.
    janela_.SuspendeRecarga(true);
    const auto fim = qScopeGuard([this] { janela_.SuspendeRecarga(false); });
    TFormVEK::ReverificaFormularios(EmpresaAtual, MesAnoAtual);
}

void TPaginaOperacoes::Desfaz()
{
    // Cancelling drops every pending change of the company row, including those made on other
    // pages that edit the same row.
    if (dm_.tblEntidades->isEditing())
        dm_.tblEntidades->cancel();
}
