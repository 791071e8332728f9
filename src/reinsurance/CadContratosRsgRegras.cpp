/*
 * Keeps the contract window consistent while it is edited: which boxes and pages are open for the
 * current choices, and which dependent records go when a choice is withdrawn. The Regra methods
 * work out the state of controls from the dataset and the check grids, some clearing fields that
 * no longer apply. The click handlers count dependent records, ask, and then either put the old
 * choice back or delete at once through ConexaoBase. The participation page runs on
 * participacoes_: MontaParticipacoes builds it from the check grids and the stored values,
 * ExibeParticipacoes draws it, and ValidaCelula and GravaDetalheCelula bring typed values back
 * into it.
 */
#include "reinsurance/CadContratosRsg.h"
#include "reinsurance/CadContratosRsgComum.h"

#include "frame/ColunasFixas.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/KERVOGrid.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Refusal.h"
#include "validation/ProcessaValidacao.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

// --- rules that set the state of controls -------------------------------------------

void TfrmCadContratosRsgDet::AjustaEdicao(QWidget *w, bool editavel)
{
    // The two editor classes share no base with setReadOnly, so each is tried in turn. Read-only
    // rather than disabled leaves the text selectable. A widget of another kind gets only the
    // colour.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setReadOnly(!editavel);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->setReadOnly(!editavel);
    w->setStyleSheet(editavel ? QStringLiteral("background-color: white;")
                              : QStringLiteral("background-color: rgb(212, 208, 200);"));
}

void TfrmCadContratosRsgDet::RegraOperacao()
{
    // The rule clears a field, so it must not run on a record that is only being viewed.
    if (!Editando())
        return;
    // Any value but "F", an empty one included, locks the box and clears the amount. Switching
    // away from "F" and back therefore does not bring the amount back.
    const bool facultativo = Dados()->fieldByName(QStringLiteral("crsOperacao")).asString() == QLatin1String("F");
    AjustaEdicao(txtValorRessegurado, facultativo);
    if (!facultativo)
        Dados()->fieldByName(QStringLiteral("crsValorRessegurado")).clear();
}

void TfrmCadContratosRsgDet::RegraModalidades()
{
    if (!Editando())
        return;
    // Several kinds can be ticked together, so the flags gather over all rows: with both kinds
    // ticked both boxes open, with neither both are locked and their fields cleared.
    bool proporcional = false, stopLoss = false;
    for (int i = 0; i < grpTipoResseguro->RowCount(); ++i) {
        const int id = grpTipoResseguro->GetKey(i).toInt();
        if (grpTipoResseguro->IsChecked(i)) {
            proporcional |= id == g_.TipoProporcional;
            stopLoss |= id == g_.TipoStopLoss;
        }
    }
    AjustaEdicao(txtCessaoProp, proporcional);
    AjustaEdicao(txtStopLoss, stopLoss);
    if (!proporcional)
        Dados()->fieldByName(QStringLiteral("crsCessaoProp")).clear();
    if (!stopLoss)
        Dados()->fieldByName(QStringLiteral("crsStopLoss")).clear();
}

void TfrmCadContratosRsgDet::RegraPartFixa(bool esvazia)
{
    if (!Editando())
        return;
    const bool fixa = Dados()->fieldByName(QStringLiteral("crsPartFixa")).asBoolean();
    AjustaEdicao(txtJustParticipacao, !fixa);
    // With esvazia false the box is locked but its text stays, which lets MontaParticipacoes apply
    // the rule without losing a justification.
    if (fixa && esvazia)
        Dados()->fieldByName(QStringLiteral("crsJustificativa")).clear();
}

void TfrmCadContratosRsgDet::RegraCobertura()
{
    const bool global = Global();
    // There is no early return outside editing: the visible pages must follow the coverage when a
    // contract is only viewed. Editing matters just for opening the retention boxes.
    const bool editavel = Editando();
    if (!global) {
        AjustaEdicao(txtRetencaoMinima, false);
        AjustaEdicao(txtRetencaoMaxima, false);
    } else {
        // The page about to be hidden is left first, so that the page shown next is chosen here
        // and not by the tab widget.
        if (bokResseguros->currentWidget() == tabRamos)
            bokResseguros->setCurrentWidget(tabExtras);
        if (editavel && g_.DetalheNaCoberturaGlobal)
            AjustaEdicao(txtRetencaoMinima, true);
        // The minimum opens for either reason, the maximum only when the contract is not an
        // acceptance. An acceptance with DetalheNaCoberturaGlobal set thus gets the minimum alone;
        // TipoContratoMudou locks the maximum when the type changes.
        if (editavel && !Aceite()) {
            AjustaEdicao(txtRetencaoMinima, true);
            AjustaEdicao(txtRetencaoMaxima, true);
        }
    }
    grpDetalhe->setVisible(!global || g_.DetalheNaCoberturaGlobal);
    bokResseguros->setTabVisible(IndicePagina(tabRamos), !global);
    bokResseguros->setTabVisible(IndicePagina(TabRamosGlobais), global);
}

void TfrmCadContratosRsgDet::RegraTransferencia()
{
    const bool transfere = chkTransferencia->isChecked();
    bokTransferencias->setVisible(transfere);
    // Page 0 is for a grid with rows, page 1 for an empty one.
    bokTransferencias->setCurrentIndex(grpTransferencias->RowCount() > 0 ? 0 : 1);
    bokResseguros->setTabVisible(IndicePagina(tabTransferencias), true);
}

// --- deletions at once ------------------------------------------------------------------

void TfrmCadContratosRsgDet::CoberturaClicada(bool global)
{
    if (carregando_ || !Editando())
        return;
    const bool era = Dados()->fieldByName(QStringLiteral("crsRamosCobertura")).asString() == QLatin1String("G");
    // Nothing to do when the stored coverage is already the one clicked. This also ends a repeated
    // call caused by a refusal below, which sets the button back to the stored coverage.
    if (era == global)
        return;
    auto &c = *ConexaoBase;
    const TChaveContrato k = Chave();
    using vek::ui::Answer;
    using vek::ui::Buttons;
    using vek::ui::MessageType;
    if (!global) {
        // Values held in participacoes_ count as well as the stored records, so the question also
        // comes up for values not yet in the database.
        if (ContaParticipacoes(c, g_, k) > 0 || participacoes_.TemValorMarcado()) {
            if (vek::ui::messageBox(QStringLiteral("As informações de Participação serão removidas. Confirma mudança da "
                                                   "cobertura para parcial?"),
                                    MessageType::Confirmation, Buttons::OkCancel, {}, this)
                != Answer::Ok) {
                rdbGlobal->setChecked(true);
                return;
            }
            ExcluiParticipacoes(c, g_, k);
        }
        Dados()->fieldByName(QStringLiteral("crsRamosCobertura")).setValue(QStringLiteral("P"));
        // RegraCobertura locks both retention boxes under partial coverage, so values left in
        // these fields could no longer be changed by the user.
        Dados()->fieldByName(QStringLiteral("crsRetencaoMinima")).clear();
        Dados()->fieldByName(QStringLiteral("crsRetencaoMaxima")).clear();
    } else {
        bool marcada = false;
        for (int i = 0; i < grpRamosSelecionadosGlobais->RowCount(); ++i)
            marcada |= grpRamosSelecionadosGlobais->IsChecked(i);
        // Going global discards more than going partial: the items go too, so they and the ticks
        // are checked along with the participations.
        if (ContaParticipacoes(c, g_, k) > 0 || ContaItens(c, g_, k) > 0 || marcada || participacoes_.TemValorMarcado()) {
            if (vek::ui::messageBox(QString::fromUtf8(g_.PerguntaGlobal), MessageType::Confirmation, Buttons::OkCancel,
                                    {}, this)
                != Answer::Ok) {
                rdbPorRamos->setChecked(true);
                return;
            }
            ExcluiParticipacoesEItens(c, g_, k);
        }
        Dados()->fieldByName(QStringLiteral("crsRamosCobertura")).setValue(QStringLiteral("G"));
        // The items may just have been deleted, so the grids are loaded again. This has to come
        // before MontaParticipacoes, which takes its columns from the ticks of
        // grpRamosSelecionados.
        grpRamosSelecionadosGlobais->Load();
        grpRamosSelecionados->Load();
        DicasGrades();
    }
    RegraCobertura();
    MontaParticipacoes();
    // Rebuilding changes only participacoes_; the grid on screen has to be redrawn if its page is
    // the one in view.
    if (bokResseguros->currentWidget() == tabParticipacao)
        ExibeParticipacoes();
}

void TfrmCadContratosRsgDet::TipoResseguroClicado()
{
    const int linha = grpTipoResseguro->LastClickedRow();
    // The grid has already switched the tick when this runs, so an unticked row means a removal. A
    // refused removal is undone by ticking the row again.
    if (linha >= 0 && !grpTipoResseguro->IsChecked(linha)) {
        const int cmpID = grpTipoResseguro->GetKey(linha).toInt();
        auto &c = *ConexaoBase;
        if (ContaMovimentosTipo(c, g_, Chave(), Aceite(), cmpID) > 0) {
            const QString quadro = NomeQuadroMovimento(g_, MercadoAtual, Aceite());
            if (!vek::ui::askYesNo(QStringLiteral("Os valores informados no quadro ") + quadro
                                       + QStringLiteral(" relacionado a esta Modalidade serão removidos! Confirma remoção "
                                                        "da Modalidade selecionada?"),
                                   this))
                grpTipoResseguro->CheckRow(linha);
            else
                ExcluiMovimentosTipo(c, g_, Chave(), Aceite(), cmpID);
        }
    }
    // Runs after the question, on the final ticks: a refused removal has its tick back by now, so
    // the percentage of that kind is not cleared.
    RegraModalidades();
}

void TfrmCadContratosRsgDet::RamoClicado(TKERVODBCtrlGridVEKTipo2 *grade)
{
    const int linha = grade->LastClickedRow();
    if (linha < 0)
        return;
    const QString item = grade->KeyText(linha);
    if (!grade->IsChecked(linha)) {
        auto &c = *ConexaoBase;
        // Either participations or movements of the item are enough to ask. With neither, the tick
        // goes without a question and nothing is deleted.
        if (ContaParticipacoesItem(c, g_, Chave(), item) > 0 || ContaMovimentosItem(c, g_, Chave(), Aceite(), item) > 0) {
            if (!vek::ui::askYesNo(QString::fromUtf8(g_.PerguntaItem), this)) {
                grade->CheckRow(linha);
                // Leaves before participacoes_ is touched: the tick is back, so its column must
                // stay marked.
                return;
            }
            ExcluiItem(c, g_, Chave(), Aceite(), item);
        }
    }
    // Only grpRamosSelecionados supplies the columns in MontaParticipacoes; a click in the other
    // grid has no column to mark.
    if (grade == grpRamosSelecionados)
        participacoes_.MarcaColuna(item, grade->IsChecked(linha));
    VisibilidadeParticipacao();
}

void TfrmCadContratosRsgDet::ResseguradoraClicada()
{
    const int linha = grpResseguradoras->LastClickedRow();
    if (linha < 0)
        return;
    const int rsgID = grpResseguradoras->GetKey(linha).toInt();
    if (!grpResseguradoras->IsChecked(linha)) {
        auto &c = *ConexaoBase;
        if (ContaDadosResseguradora(c, g_, Chave(), rsgID) > 0) {
            if (!vek::ui::askYesNo(QStringLiteral("As informações de Participação e Movimentação Financeira relacionadas "
                                                  "com essa Resseguradora serão removidas! Confirma remoção da resseguradora?"),
                                   this)) {
                grpResseguradoras->CheckRow(linha);
                return;
            }
            ExcluiResseguradora(c, g_, Chave(), rsgID);
        }
    }
    // The row is found by rsgID, the key MontaParticipacoes gave it, not by its place in the grid.
    participacoes_.MarcaLinha(rsgID, grpResseguradoras->IsChecked(linha));
    VisibilidadeParticipacao();
}

void TfrmCadContratosRsgDet::TipoContratoMudou(int indice)
{
    if (!Editando())
        return;
    // The dataset still holds the old type while indice is the new one. A null type, as when none
    // was chosen yet, has nothing to give up and skips the question.
    const QVariant gravado = Dados()->fieldByName(QStringLiteral("crsCessaoAceite")).value();
    if (!gravado.isNull() && gravado.toInt() != indice) {
        // Count, question and deletion all concern the side being left: with 1 stored and 0
        // chosen, it is the acceptance movements that go.
        const bool aceiteGravado = gravado.toInt() == 1;
        auto &c = *ConexaoBase;
        if (ContaMovimentos(c, g_, Chave(), aceiteGravado) > 0) {
            const QString quadro = NomeQuadroMovimento(g_, MercadoAtual, aceiteGravado);
            if (!vek::ui::askYesNo(QStringLiteral("Os Valores informados no Quadro ") + quadro
                                       + QStringLiteral(" relacionado a este Contrato serão removidos! Confirma a "
                                                        "alteração do Tipo de Contrato?"),
                                   this)) {
                // Should this bring the handler back in, indice equals the stored type, so no
                // second question is asked and only the retention rule below runs.
                cmbTipContrato->setCurrentIndex(gravado.toInt());
                return;
            }
            ExcluiMovimentos(c, g_, Chave(), aceiteGravado);
        }
    }
    // The maximum retention is open only for index 0 under global coverage; index 1 also clears
    // it, since the locked box could not be emptied by hand.
    if (Global()) {
        AjustaEdicao(txtRetencaoMaxima, indice == 0);
        if (indice == 1)
            Dados()->fieldByName(QStringLiteral("crsRetencaoMaxima")).clear();
    }
}

// --- the participation page -----------------------------------------------------------

void TfrmCadContratosRsgDet::MontaParticipacoes()
{
    RegraPartFixa(!g_.PorGrupo);   // the group editor keeps the justification here
    // Unticked rows and columns are handed over too, with their state, so that MarcaLinha and
    // MarcaColuna can later switch one on without a rebuild.
    std::vector<TDescLinhaGrid> linhas;
    for (int i = 0; i < grpResseguradoras->RowCount(); ++i)
        linhas.push_back({grpResseguradoras->GetKey(i).toInt(), grpResseguradoras->IsChecked(i),
                          grpResseguradoras->RowCaption(i)});
    std::vector<TDescColunaGrid> colunas;
    for (int i = 0; i < grpRamosSelecionados->RowCount(); ++i)
        colunas.push_back({grpRamosSelecionados->KeyText(i), grpRamosSelecionados->IsChecked(i),
                           grpRamosSelecionados->RowCaption(i)});
    participacoes_.Monta(std::move(linhas), std::move(colunas), Global());
    // The stored values are read after Monta, which sets up the rows and columns they belong to,
    // and before the visibility of the page is decided.
    participacoes_.LeGravadas(*ConexaoBase, g_, Chave());
    VisibilidadeParticipacao();
}

void TfrmCadContratosRsgDet::ExibeParticipacoes()
{
    // Numera goes first, before the counts, captions and texts are asked for by grid position. Row
    // 0 and column 0 hold the captions, so values start at 1.
    participacoes_.Numera();
    grdParticipacao->SetRowCount(participacoes_.ContagemLinhasGrade());
    grdParticipacao->SetColCount(participacoes_.ContagemColunasGrade());
    int largura = 0;
    const QFontMetrics fm(grdParticipacao->font());
    for (int lin = 1; lin < grdParticipacao->RowCount(); ++lin) {
        grdParticipacao->SetCells(0, lin, participacoes_.LegendaLinha(lin));
        largura = std::max(largura, fm.horizontalAdvance(participacoes_.LegendaLinha(lin)));
    }
    grdParticipacao->setColumnWidth(0, largura + 10);
    int maiorValores = 0;
    for (int col = 1; col < grdParticipacao->ColCount(); ++col) {
        grdParticipacao->SetCells(col, 0, participacoes_.CabecalhoColuna(col));
        for (int lin = 1; lin < grdParticipacao->RowCount(); ++lin)
            grdParticipacao->SetCells(col, lin, participacoes_.Texto(col, lin));
        // Room for the widest value a cell takes, whatever is typed into it later.
        grdParticipacao->AlargaParaTexto(col, TParticipacoes::TextoMaisLargo());
        // The widest value column enters the sum below. Captions of 150 pixels make a first column
        // of 160; with a value column of 90 that is 250, so a viewport of 200 is 50 short and the
        // window is asked to widen by 50.
        maiorValores = std::max(maiorValores, grdParticipacao->columnWidth(col));
    }
    // The captions show whole beside a column of values: a grid too narrow
    // for both widens its window, as far as the screen allows.
    if (const int falta = largura + 10 + maiorValores - grdParticipacao->viewport()->width(); falta > 0)
        AlargaMoldura(this, falta);
    grdParticipacao->setCurrentCell(1, 1);
    // Called directly because the current cell may already have been 1,1, in which case moving to
    // it signals no change although its value may be new.
    MostraDetalheCelula(1, 1);
}

void TfrmCadContratosRsgDet::MostraDetalheCelula(int coluna, int linha)
{
    // isVisibleTo tells whether the box would show if its page did, so it is also filled while
    // another page is in front. It is skipped only when the box itself is hidden, as
    // RegraCobertura does for some global coverages.
    if (!grpDetalhe->isVisible() && !grpDetalhe->isVisibleTo(tabParticipacao))
        return;
    txtRamo->setText(Global() ? QString() : participacoes_.TituloColuna(coluna));
    txtResseguradora->setText(grdParticipacao->Cells(0, linha));
    // A cell holds only what its check let in; anything else shows as empty.
    const std::optional<double> valor = TParticipacoes::LeTexto(grdParticipacao->Cells(coluna, linha));
    if (valor)
        txtParticipacao->setText(TParticipacoes::Formata(*valor));
    else
        txtParticipacao->clear();
    AjustaEdicao(txtParticipacao, Editando());
}

// Returns true when the cell is settled and false when the text is not a number, after telling the
// user. The other refusals are thrown as EVekError, so a caller must expect both ways. A refusal
// leaves the value in participacoes_ as it was.
bool TfrmCadContratosRsgDet::ValidaCelula(int coluna, int linha, const QString &texto)
{
    // Run also when the cell is left for the box below: what was typed into
    // it is taken or refused, never dropped. A cell left as it shows its
    // value keeps the value: its decimals beyond those shown are not lost by
    // passing through it.
    if (texto == participacoes_.Texto(coluna, linha)) {
        MostraDetalheCelula(coluna, linha);
        return true;
    }
    const TCelulaLida lida = TParticipacoes::LeCelula(texto);
    if (lida.Recusa != TCelulaLida::Aceita) {
        // Refused: the cell shows again the value it had, which stays.
        MostraNaCelula(coluna, linha, participacoes_.Texto(coluna, linha));
        if (lida.Recusa == TCelulaLida::NaoNumero) {
            vek::ui::showInformation(lida.Mensagem, this);
            return false;
        }
        throw EVekError(lida.Mensagem);
    }
    // The value is stored first and the cell's text then read back from participacoes_, so the
    // cell shows the stored value in its usual format and not the typed characters. That same text
    // is what the comparison at the top expects next time.
    participacoes_.DefineValor(coluna, linha, lida.Valor);
    MostraNaCelula(coluna, linha, participacoes_.Texto(coluna, linha));
    MostraDetalheCelula(coluna, linha);
    return true;
}

// The cell and, when it is being edited, its editor, which hands its text to
// the cell as it closes: a cell typed with the value it held shows it formatted too.
void TfrmCadContratosRsgDet::MostraNaCelula(int coluna, int linha, const QString &texto)
{
    grdParticipacao->SetCells(coluna, linha, texto);
    grdParticipacao->DefineTextoEditor(texto);
}

void TfrmCadContratosRsgDet::GravaDetalheCelula()
{
    const int coluna = grdParticipacao->Col(), linha = grdParticipacao->Row();
    // Column 0 and row 0 are captions, and a negative index means no current cell; neither has a
    // value to write to.
    if (coluna < 1 || linha < 1 || !Editando())
        return;
    // Left as it showed the cell's value: the value stays as it is.
    if (txtParticipacao->text() == participacoes_.Texto(coluna, linha))
        return;
    // An empty box removes the value instead of storing zero. It is handled before LeCelula, so it
    // is not judged as a number.
    if (txtParticipacao->text().isEmpty()) {
        grdParticipacao->SetCells(coluna, linha, QString());
        participacoes_.ApagaValor(coluna, linha);
        return;
    }
    const TCelulaLida lida = TParticipacoes::LeCelula(txtParticipacao->text());
    if (lida.Recusa == TCelulaLida::Negativa) {
        // Refused: the box shows the cell's value again, and takes the focus
        // back when it was left for another control of the window.
        const QWidget *novo = QApplication::focusWidget();
        // Focus is brought back only if it went to another control of this window. With no focus
        // widget, or one in another window, it is left where it is.
        const bool naJanela = novo && novo != txtParticipacao && novo->window() == window();
        // The old text goes back before the message opens: if the box is left again meanwhile, its
        // text matches the cell's and the check at the top returns without a second refusal.
        txtParticipacao->setText(participacoes_.Texto(coluna, linha));
        vek::ui::showException(EVekError(lida.Mensagem), this);
        if (naJanela)
            vek::ui::returnFocusAfterRefusal(txtParticipacao);
        return;
    }
    // A text that is no number, or too wide for the field, is refused by the
    // box itself as it is left, once: nothing of it reaches the cell.
    if (lida.Recusa != TCelulaLida::Aceita)
        return;
    const double v = txtParticipacao->Value();
    // Grid and participacoes_ are updated together, so that ValidaCelula, which compares the two,
    // does not take the cell for newly typed.
    grdParticipacao->SetCells(coluna, linha, TParticipacoes::Formata(v));
    participacoes_.DefineValor(coluna, linha, v);
}

void TfrmCadContratosRsgDet::VisibilidadeParticipacao()
{
    const bool visivel = participacoes_.Visivel();
    // The participation page is left before its tab is hidden, so the user lands on tabExtras and
    // not on whichever tab the widget would pick.
    if (!visivel && bokResseguros->currentWidget() == tabParticipacao)
        bokResseguros->setCurrentWidget(tabExtras);
    bokResseguros->setTabVisible(IndicePagina(tabParticipacao), visivel);
}

