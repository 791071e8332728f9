/*
 * Joins a capitalisation plan selector to a value grid whose rows are keyed by the chosen plan.
 * Each change of plan or reference saves the grid first and reloads it afterwards, because the
 * plan code comes from the panel and would otherwise already be the new one. Once the company has
 * no plans, semPlano_ turns off saving and reloading for the rest of the window's life.
 */
#include "operations/ProvTitulos.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/Principal.h"
#include "operations/SeletorPlanoCapit.h"

#include <QVBoxLayout>

TfrmProvTitulos::TfrmProvTitulos(QWidget *owner) : TfrmGradeQuadro(owner, GradeProvTitulos())
{
    setObjectName(QStringLiteral("frmProvTitulos"));
    setWindowTitle(QStringLiteral("Q55 - Provisão de Títulos de Capitalização"));
    QuadroBase = QuadroProvTitulos;
    ValidaQuadros = QString::number(QuadroProvTitulos);

    pnlPlano = new TPainelPlanoCapit(this);
    layJanela->insertWidget(0, pnlPlano);
    pnlPlano->AntesDeMudar = [this] { Grava(); };
    pnlPlano->PlanoEscolhido = [this] {
        Carrega();
        if (TServicosPrincipal *principal = Principal())
            principal->DecoraCampos(dbControle, this);
    };
    // The callbacks are in place before the panel is first loaded.
    pnlPlano->Carrega(EmpresaAtual);
}

void TfrmProvTitulos::Parametros()
{
    dbControle->AddParam(QStringLiteral("plnCodigo"), pnlPlano->CodigoPlano(), vek::FieldType::Integer);
}

void TfrmProvTitulos::DoChangeFilter()
{
    if (semPlano_)
        return;
    const AmpulhetaEscopo ampulheta;
    Grava(); // under the plan and reference the grid was loaded with
    pnlPlano->Carrega(EmpresaAtual);
    if (!pnlPlano->TemPlano()) {
        // Another company without plans: nothing may be typed under no plan.
        FechaSemPlano();
        return;
    }
    Carrega();
}

void TfrmProvTitulos::FormAtivada()
{
    // Plans may have gone since the panel was loaded, so they are counted again on activation.
    if (!semPlano_ && ContaPlanosCapit(*ConexaoBase, EmpresaAtual) == 0)
        FechaSemPlano();
}

void TfrmProvTitulos::FechaSemPlano()
{
    if (semPlano_)
        return;
    // Set before the notice, so that an activation or filter change arriving meanwhile returns at
    // once and FormClose skips the save.
    semPlano_ = true;
    dbControle->ClearAll();
    AvisaSemPlanoCapit(this);
}

void TfrmProvTitulos::FormClose(AcaoFechamento &Acao)
{
    if (semPlano_)
        TFormVEKMDI::FormClose(Acao); // the emptied grid is never saved
    else
        TfrmGradeQuadro::FormClose(Acao);
}

TfrmProvTitulos *AbreProvTitulos()
{
    return AbreJanelaPlanosCapit<TfrmProvTitulos>();
}
