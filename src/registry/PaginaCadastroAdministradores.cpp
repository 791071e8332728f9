/*
 * Ties the filter frame's grid to the cdsDiretores list of the current company and month. An
 * insert or a delete goes through the frame's own click method and is followed by a fresh read, so
 * the grid shows what was stored. Le is the common reading path, and it opens the two lookup lists
 * before the list that depends on them.
 */
#include "registry/PaginaCadastroAdministradores.h"

#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "registry/CadastraisAdminDet.h"
#include "registry/DMCad.h"

#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

TPaginaAdministradores::TPaginaAdministradores(TJanelaCadastro &janela)
    : TPaginaCadastro(janela, PaginasCadastro::Administradores)
{
    TFrameFiltroCadastro *f = FrameFiltroCadastro2 = new TFrameFiltroCadastro(pagina_);
    f->setObjectName(QStringLiteral("FrameFiltroCadastro2"));
    (new QVBoxLayout(pagina_))->addWidget(f, 1);
    f->dtsCadastro->setDataSet(dm_.cdsDiretores);
    f->grdCadastro->SetColumns({{QStringLiteral("PESCPFCGC"), QStringLiteral("CPF"), true, stNone, 110},
                                {QStringLiteral("RazaoSocial"), QStringLiteral("Nome"), true, stNone, 280},
                                {QStringLiteral("DescCargo"), QStringLiteral("Cargo"), true, stNone, 220}});
    f->ClasseDetalhe = ClasseDetalheAdministradores(MesAnoAtual);
    f->SpeedButton1->hide();

    // The window of the month; the lists of the grid read again.
    f->OnInsereClick = [this, f] {
        // Chosen again on each insert, because MesAnoAtual may have changed since the constructor
        // picked the class.
        f->ClasseDetalhe = ClasseDetalheAdministradores(MesAnoAtual);
        // The guard runs when the handler is left, even by an exception from btnInsereClick. It
        // reopens both lookup lists itself because Le skips those already active and would keep
        // their old rows.
        const auto recarrega = qScopeGuard([this] {
            dm_.sqlCargo->close();
            dm_.sqlCargo->open();
            AbreDoMes(dm_.sqlPessoas);
            Le();
        });
        f->btnInsereClick();
    };
    f->OnDeletaClick = [this] { Exclui(); };
}

void TPaginaAdministradores::Le()
{
    // The names and positions of the grid are looked up in these two lists.
    if (!dm_.sqlCargo->isActive())
        dm_.sqlCargo->open();
    if (!dm_.sqlPessoas->isActive())
        AbreDoMes(dm_.sqlPessoas);
    AbreDoMes(dm_.cdsDiretores);
}

void TPaginaAdministradores::Exclui()
{
    FrameFiltroCadastro2->SQLExclusao = SqlExclusaoLista(QStringLiteral("DIRETORES"), QStringLiteral("DIRSEQ"));
    FrameFiltroCadastro2->btnDeletaClick();
    // The lookup lists stay open here, so normally just cdsDiretores is read again.
    Le();
}
