/*
 * Edits two rows of numbering components, one for policies and one for endorsements, on two tabs
 * built by the same helper. AbreChaves opens the component lists and then both rows, each in edit
 * or insert state; the bound boxes write into those rows, and SalvaChaves hands them on for
 * posting. A choice in a box is checked against the others of its tab, and a change of tab fills
 * the empty endorsement boxes with the default component. The modified flag of each row carries
 * the user's intent between these steps, so automatic filling must leave it as it was.
 */
#include "registry/PaginaCadastroApolice.h"

#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "registry/ChavesCadastrais.h"
#include "registry/DMCad.h"

#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace paginaapolice_detail {

// One tab of the policy keys: the numbered boxes and the memo.
QWidget *AbaChave(QWidget *pai, const char *prefixo, int primeiro, int quantos, vek::data::DataSource *fonte,
                  vek::data::DataSource *lista, vek::data::DBLookupComboBox **caixas, vek::data::DBMemo *&memo,
                  const char *nomeMemo)
{
    auto *aba = new QWidget(pai);
    auto *lay = new QVBoxLayout(aba);
    lay->addWidget(new QLabel(QStringLiteral("Minha numeração de apolice/endosso segue a seguinte regra:"), aba));
    auto *linhas = new QFormLayout;
    for (int i = 0; i < quantos; ++i) {
        // The object name counts from primeiro, but the field and the row label count from 1. With
        // primeiro 7, the first endorsement box is DBLBox7, bound to ccaid1 and labelled "1 -";
        // the sixth is DBLBox12, bound to ccaid6.
        auto *c = vek::data::createBound<vek::data::DBLookupComboBox>(
            aba, QStringLiteral("%1%2").arg(QLatin1String(prefixo)).arg(primeiro + i), fonte,
            QStringLiteral("ccaid%1").arg(i + 1));
        c->setList(lista, QStringLiteral("ccaid"), QStringLiteral("ccaValor"));
        // The caller's array must have room for quantos pointers: 5 for the policy tab and 6 for
        // the endorsement tab.
        caixas[i] = c;
        linhas->addRow(QStringLiteral("%1 -").arg(i + 1), c);
    }
    lay->addLayout(linhas);
    auto *texto = new QLabel(QStringLiteral("Caso as informações acima não sejam suficientes para a regra de formação "
                                            "da chave da apolice/endosso, informe a regra no campo abaixo:"),
                             aba);
    texto->setWordWrap(true);
    lay->addWidget(texto);
    memo = new vek::data::DBMemo(aba);
    memo->setObjectName(QLatin1String(nomeMemo));
    memo->setDataSource(fonte);
    memo->setDataField(QStringLiteral("Obs"));
    lay->addWidget(memo, 1);
    return aba;
}

} // namespace paginaapolice_detail

TPaginaApoliceEndosso::TPaginaApoliceEndosso(TJanelaCadastro &janela)
    : TPaginaCadastro(janela, PaginasCadastro::ApoliceEndosso)
{
    using namespace paginaapolice_detail;
    QWidget *p = pagina_;
    PageControl1 = new QTabWidget(p);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(AbaChave(PageControl1, "DBLBox", 1, 5, dm_.dtsChaveApolice, dm_.dtsCMPChaveApoliceA,
                                  DBLBoxApolice.data(), DBMemo2, "DBMemo2"),
                         QStringLiteral("Apólice"));
    PageControl1->addTab(AbaChave(PageControl1, "DBLBox", 7, 6, dm_.dtsChaveApoliceE, dm_.dtsCmpChaveApoliceE,
                                  DBLBoxEndosso.data(), DBMemo1, "DBMemo1"),
                         QStringLiteral("Endosso"));
    (new QVBoxLayout(p))->addWidget(PageControl1);
    // Connected after both AbaChave calls, which fill the arrays. The index is captured by value,
    // so each handler keeps the position of its own box.
    for (int i = 0; i < 5; ++i)
        vek::ui::connectGuarded(DBLBoxApolice[size_t(i)], &vek::data::DBLookupComboBox::keyValueChanged, Janela(),
                                [this, i] { ComponenteClick(false, i); });
    for (int i = 0; i < 6; ++i)
        vek::ui::connectGuarded(DBLBoxEndosso[size_t(i)], &vek::data::DBLookupComboBox::keyValueChanged, Janela(),
                                [this, i] { ComponenteClick(true, i); });
    vek::ui::connectGuarded(PageControl1, &QTabWidget::currentChanged, Janela(), [this] { AbaChange(); });
}

void TPaginaApoliceEndosso::AbreChaves()
{
    for (vek::data::DataSet *d : {dm_.qryCmpChaveApoliceA, dm_.qryCmpChaveApoliceE}) {
        d->close();
        d->open();
    }
    const bool padrao = ChavesComPadrao(MercadoAtual, MesAnoAtual);
    // Follows the order of the loop's list: 0 for the policy row, 1 for the endorsement row.
    // Reordering the list would swap the kinds passed to PreparaChaveApolice.
    int tipo = 0;
    for (vek::data::DataSet *d : {dm_.qryChaveApolice, dm_.qryChaveApoliceE}) {
        d->close();
        DefineParametro(*d, QStringLiteral("entcodigo"), EmpresaAtual, vek::FieldType::String);
        DefineParametro(*d, QStringLiteral("mrfmesano"), MesAnoAtual, vek::FieldType::Date);
        d->open();
        if (d->recordCount() == 1) {
            d->edit();
        } else {
            // A new key the user leaves as it comes is not stored.
            d->insert();
            PreparaChaveApolice(*d, tipo, CodigoEmpresaAtual, MesAnoAtual, padrao);
            d->markUnmodified();
        }
        ++tipo;
    }
    // When the endorsement tab was showing, this emits currentChanged and so runs AbaChange, which
    // may fill the new endorsement row. It therefore comes after both rows are open.
    PageControl1->setCurrentIndex(0);
}

void TPaginaApoliceEndosso::SalvaChaves()
{
    // The month equal to InicioChavesApolice is already stored; earlier ones return without
    // posting, whatever was typed.
    if (MesAnoAtual < InicioChavesApolice)
        return;
    for (vek::data::DataSet *d : {dm_.qryChaveApolice, dm_.qryChaveApoliceE})
        PostaAlterado(d);
}

void TPaginaApoliceEndosso::ComponenteClick(bool endosso, int posicao)
{
    QStringList nomes;
    // The list has six names for both kinds, so a position means the same box in each. The policy
    // has five boxes: its sixth name is left empty, and the i < 5 test keeps the read inside the
    // array.
    for (int i = 0; i < 6; ++i) {
        const vek::data::DBLookupComboBox *c = endosso ? DBLBoxEndosso[size_t(i)]
                                                       : (i < 5 ? DBLBoxApolice[size_t(i)] : nullptr);
        nomes << (c ? c->currentText() : QString());
    }
    const QString aviso = ValidaChaveApolice(nomes, posicao, endosso);
    // The notice does not undo the choice; the value stays in the row.
    if (!aviso.isEmpty())
        vek::ui::messageBox(aviso, vek::ui::MessageType::Warning, vek::ui::Buttons::Ok, QStringLiteral("Atenção"), Janela());
}

void TPaginaApoliceEndosso::AbaChange()
{
    vek::data::DataSet &d = *dm_.qryChaveApoliceE;
    // The tab can change before AbreChaves has opened the row, and then there is nothing to fill.
    if (!d.isActive())
        return;
    // The component the window puts in an empty box is no change of the user's.
    const bool alterada = d.isEditing() && d.isModified();
    for (int i = 0; i < 6; ++i)
        if (DBLBoxEndosso[size_t(i)]->currentText().isEmpty()) {
            // Puts the row in edit state before its field is set; the field number matches the
            // binding made in AbaChave, so box index 5 writes ccaid6.
            d.edit();
            d.fieldByName(QStringLiteral("ccaid%1").arg(i + 1)).setValue(ComponentePadraoChave);
        }
    // Uses the state taken before the loop. A row the user had not touched goes back to unmodified
    // after the defaults are set, while one with the user's own changes keeps its mark and those
    // changes are not lost.
    if (!alterada && d.isEditing())
        d.markUnmodified();
}
