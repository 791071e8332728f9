/*
 * Builds and runs the property pages of the quarterly questionnaire: one page class for the
 * situation of properties (Q15, two tabs) and one for sales and purchases (Q15a, Q15b). Carrega
 * closes the datasets, sets the parameters for company and quarter, reopens them and writes the
 * stored sums into the total edits. From then on the datasets drive the widgets: opening, posting
 * or deleting calls AposMudanca, which refills the drop-down list and enables or disables the
 * edits. Grava posts what is still being edited, compares the typed totals with sums read again
 * from the database, and closes the lists only if the check passes. The handlers point back into
 * the page objects, so each destructor unhooks them while the widgets still exist.
 */
#include "questionnaires/PaginaImoveis.h"

#include "frame/BotaoExclusao.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVOEdits.h"
#include "platform/core/ExceptionHandler.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "questionnaires/IncluiCGC.h"
#include "questionnaires/Questionario.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace paginaimoveis_detail {

const QString FormatoValor = QStringLiteral("#,##0.00");

// The calculated "RGI / address" of a property row.
void CriaLista(vek::data::DataSet &ds)
{
    // The field must be declared before the dataset opens, because PreencheImoveis looks it up by
    // name to get the text of the items.
    ds.addCalculatedField(QStringLiteral("Lista"), vek::FieldType::String, 100);
    // This handler captures nothing and works on the dataset it is given. That is why the page
    // destructors can leave it in place while they clear the other callbacks.
    ds.onCalcFields = [](vek::data::DataSet &d) {
        d.fieldByName(QStringLiteral("Lista"))
            .setValue(ListaImovel(*ConexaoBase, d.fieldByName(QStringLiteral("entCodigo")).asString(),
                                  int(d.fieldByName(QStringLiteral("imoCodigo")).asInteger())));
    };
}

// The drop-down list: one item per row ("RGI / address", imoCodigo), on the current row.
void PreencheImoveis(QComboBox *cmb, vek::data::DataSet &ds)
{
    // Refilling is a consequence of a dataset change, not a choice by the user, so the combo box
    // stays silent while its items and index change.
    const QSignalBlocker bloqueio(cmb);
    cmb->clear();
    // The clear comes before this test, so a closed dataset leaves an empty list rather than the
    // items of the previous question.
    if (!ds.isActive())
        return;
    // rowValue reads any row by index without moving the dataset, so the current record, and an
    // edit in progress on it, are not disturbed by filling the list.
    const vek::data::Field &lista = ds.fieldByName(QStringLiteral("Lista"));
    const vek::data::Field &codigo = ds.fieldByName(QStringLiteral("imoCodigo"));
    for (int i = 0; i < ds.recordCount(); ++i)
        cmb->addItem(ds.rowValue(i, lista).toString(), ds.rowValue(i, codigo));
    // codigo.value() is the value on the current row, so the selection follows the dataset. If the
    // rows hold 12, 30 and 45 and the current one is 30, findData returns 1; with no rows the
    // index is -1 and nothing is selected.
    cmb->setCurrentIndex(ds.isEmpty() ? -1 : cmb->findData(codigo.value()));
}

// Choosing a property moves the list to its row.
void LigaImoveis(QComboBox *cmb, vek::data::DataSet *ds, QObject *contexto)
{
    // activated is emitted when the user picks an item, not when code sets the index, so the
    // selection made by PreencheImoveis does not come back here as a move. The page widget is the
    // context object, which is what lets the destructors cut this connection by naming it as the
    // receiver.
    QObject::connect(cmb, &QComboBox::activated, contexto, [cmb, ds](int i) {
        vek::guarded([&] {
            // The item data holds imoCodigo, so the row is found by its key and not by its
            // position in the list.
            if (ds->isActive() && i >= 0)
                ds->locate(QStringLiteral("imoCodigo"), cmb->itemData(i));
        });
    });
}

// Room for the largest amount a field holds: a number cut on the left reads as another.
void LarguraValor(QLineEdit *e)
{
    // The width is measured with the font the edit has at this moment; a font set later does not
    // change it.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999.999.999,99")) + 12);
}

// A data-bound amount edit on a form row.
vek::data::DBEdit *Valor(QFormLayout *form, QWidget *pai, vek::data::DataSource *src, const QString &nome,
                         const QString &campo, const QString &rotulo)
{
    auto *e = vek::data::createBound<vek::data::DBEdit>(pai, nome, src, campo);
    e->setAlignment(Qt::AlignRight);
    LarguraValor(e);
    form->addRow(rotulo, e);
    return e;
}

// Declares the amount fields with their formats, so that the edits show them
// formatted from the first open on.
void FormataValores(vek::data::DataSet &ds, const QStringList &campos)
{
    for (const QString &c : campos) {
        // Fields are added by name before the first open. The display format groups the thousands
        // and the edit format does not, so the user types into a plain number.
        vek::data::Field &f = ds.addField(c, vek::FieldType::Float);
        f.setDisplayFormat(FormatoValor);
        f.setEditFormat(QStringLiteral("###0.00"));
    }
}

TKERVOFloatEdit *Total(QFormLayout *form, QWidget *pai, const QString &nome, const QString &rotulo)
{
    auto *e = new TKERVOFloatEdit(pai);
    e->setObjectName(nome);
    LarguraValor(e);
    form->addRow(rotulo, e);
    return e;
}

void EscreveTotal(TKERVOFloatEdit *e, double soma)
{
    e->setText(vek::text::floatToStr(soma));
}

// Does nothing unless a record is being edited, so it can be called at any time. A post fires
// afterPost, and so AposMudanca, before this returns.
void PostaPendente(vek::data::DataSet *ds)
{
    if (ds->isActive() && ds->isEditing())
        ds->post();
}

} // namespace paginaimoveis_detail

// --- Q15: the situation of each property ---------------------------------------------------------

TPaginaSituacaoImoveis::TPaginaSituacaoImoveis(TfrmQuestionario &janela, QWidget *pagina)
    : janela_(janela), pagina_(pagina)
{
    auto *raiz = new QVBoxLayout(pagina);
    raiz->setContentsMargins(0, 0, 0, 0);
    tabImoveis_ = new QTabWidget(pagina);
    tabImoveis_->setObjectName(QStringLiteral("tabImoveis"));
    raiz->addWidget(tabImoveis_);
    // Tag 1 is abas_[0], the linked properties, and tag 2 is abas_[1], the others. The same tag
    // minus one gives the index in IncluiImovel, ExcluiImovel and Aba.
    for (int tag = 1; tag <= 2; ++tag)
        CriaAba(abas_[size_t(tag - 1)], tag);
    tabImoveis_->setCurrentIndex(0);
}

// Builds one tab: first the dataset with its fields and callbacks, then the widgets bound to it.
// The callbacks use the combo box, the group box and the exclude button, which are created further
// down; this works because nothing opens the dataset before Carrega. They hold aba by reference,
// which stays valid because abas_ is a fixed array inside the page.
void TPaginaSituacaoImoveis::CriaAba(TAbaSituacao &aba, int tag)
{
    namespace d = paginaimoveis_detail;
    aba.Vinculado = tag == 1;
    // Keeps the object names of the two tabs apart: the combo box is cmbImoveisVinc on the linked
    // tab and cmbImoveis on the other.
    const QString sufixo = aba.Vinculado ? QStringLiteral("Vinc") : QString();
    auto *folha = new QWidget(tabImoveis_);
    tabImoveis_->addTab(folha, aba.Vinculado ? QStringLiteral("Vinculados") : QStringLiteral("Não Vinculados"));

    // The comparison turns the stored flag into 1 or 0 before matching the parameter, so any
    // non-zero stiVinculado belongs to the linked tab. A row with a null flag shows on neither
    // tab.
    aba.Lista = new vek::data::DataSet(
        *ConexaoBase,
        QStringLiteral("SELECT * FROM TrimSituacaoImoveis WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre "
                       "AND (stiVinculado <> 0) = :vinculado ORDER BY imoCodigo"),
        pagina_);
    aba.Lista->setObjectName(QStringLiteral("sqlSituImoveis") + sufixo);
    d::CriaLista(*aba.Lista);
    // IncluiImovel sets only the property and the linked flag on a new row; the window's handler
    // gets the row first, through this callback.
    aba.Lista->onNewRecord = [this](vek::data::DataSet &ds) { janela_.TabelasNewRecord(ds); };
    // After open, post and delete: the edits follow whether the tab has rows.
    QStringList valores;
    for (const char *c : CamposSituacao)
        valores << QString::fromLatin1(c);
    d::FormataValores(*aba.Lista, valores);
    aba.Lista->addField(QStringLiteral("stiDataUltReaval"), vek::FieldType::Date)
        .setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    aba.Lista->afterOpen = [this, &aba](vek::data::DataSet &) { AposMudanca(aba); };
    aba.Lista->afterPost = [this, &aba](vek::data::DataSet &) { AposMudanca(aba); };
    aba.Lista->afterDelete = [this, &aba](vek::data::DataSet &) { AposMudanca(aba); };
    aba.Fonte = new vek::data::DataSource(aba.Lista, pagina_);

    auto *raiz = new QVBoxLayout(folha);
    auto *topo = new QHBoxLayout;
    aba.Imoveis = new QComboBox(folha);
    aba.Imoveis->setObjectName(QStringLiteral("cmbImoveis") + sufixo);
    d::LigaImoveis(aba.Imoveis, aba.Lista, pagina_);
    topo->addWidget(aba.Imoveis, 1);
    aba.Incluir = new QPushButton(tag == 1 ? QStringLiteral("Inclui imóvel") : QStringLiteral("Incluir imóvel"), folha);
    aba.Incluir->setObjectName(QStringLiteral("btnIncluiImovel") + sufixo);
    aba.Excluir = new QPushButton(QStringLiteral("Exclui imóvel"), folha);
    aba.Excluir->setObjectName(QStringLiteral("btnExcluiImovel") + sufixo);
    aba.Excluir->setToolTip(QStringLiteral("Exclui imóvel"));
    topo->addWidget(aba.Incluir);
    topo->addWidget(aba.Excluir);
    raiz->addLayout(topo);
    vek::ui::connectGuarded(aba.Incluir, &QPushButton::clicked, pagina_, [this, tag] { IncluiImovel(tag); });
    MarcaBotaoExclusao(aba.Excluir);
    vek::ui::connectGuarded(aba.Excluir, &QPushButton::clicked, pagina_, [this, tag] { ExcluiImovel(tag); });

    auto *caixas = new QHBoxLayout;
    aba.Edicao = new QGroupBox(QStringLiteral("RGI/Endereço:  "), folha);
    aba.Edicao->setObjectName(QStringLiteral("grpImovel") + sufixo);
    auto *form = new QFormLayout(aba.Edicao);
    // These labels, the names below and CamposSituacao are read with the same index, as are the
    // sums and the typed totals. A new or moved entry must change place in all of them, or an
    // amount appears under the wrong label.
    static const char *const rotulos[NumTotaisSituacao] = {"Custo de aquisição atualizado:", "Depreciação acumulada:",
                                                           "Saldo residual de reavaliações:", "Provisão para perda:",
                                                           "Valor contábil:"};
    static const char *const nomes[NumTotaisSituacao] = {"CustoAquisicao", "Depreciacao", "SaldoResidual",
                                                         "ProvisaoPerda", "ValorContabil"};
    for (int i = 0; i < NumTotaisSituacao; ++i)
        d::Valor(form, aba.Edicao, aba.Fonte, QStringLiteral("edt") + QLatin1String(nomes[i]) + sufixo,
                 QString::fromLatin1(CamposSituacao[i]), QString::fromUtf8(rotulos[i]));
    auto *data = new TKERVODBDateEdit(aba.Edicao);
    data->setObjectName(QStringLiteral("edtDataUltReaval") + sufixo);
    data->setDataSource(aba.Fonte);
    data->setDataField(QStringLiteral("stiDataUltReaval"));
    form->addRow(QStringLiteral("Data da última avaliação:"), data);
    caixas->addWidget(aba.Edicao, 3);

    auto *totais = new QGroupBox(QStringLiteral("Totais"), folha);
    totais->setObjectName(QStringLiteral("grpTotais") + sufixo);
    auto *formTotais = new QFormLayout(totais);
    // The total edits are not bound to the dataset. They hold what CarregaQ15 writes or the user
    // types until ConfereQ15 reads them.
    for (int i = 0; i < NumTotaisSituacao; ++i)
        aba.Totais[size_t(i)] = d::Total(formTotais, totais, QStringLiteral("edtTot") + QLatin1String(nomes[i]) + sufixo,
                                         QString::fromUtf8(rotulos[i]));
    caixas->addWidget(totais, 2);
    raiz->addLayout(caixas);
    raiz->addStretch();
}

// Must run while the page widget and its children still exist, since it reaches the combo boxes,
// buttons and datasets through plain pointers. The lambdas cut here captured this page or its tabs
// and would otherwise be called on a destroyed object.
TPaginaSituacaoImoveis::~TPaginaSituacaoImoveis()
{
    for (TAbaSituacao &aba : abas_) {
        QObject::disconnect(aba.Imoveis, nullptr, pagina_, nullptr);
        QObject::disconnect(aba.Incluir, nullptr, pagina_, nullptr);
        QObject::disconnect(aba.Excluir, nullptr, pagina_, nullptr);
        aba.Lista->onNewRecord = nullptr;
        aba.Lista->afterOpen = nullptr;
        aba.Lista->afterPost = nullptr;
        aba.Lista->afterDelete = nullptr;
    }
}

// Brings the tab in line with its dataset: list, edits and exclude button. The totals are left
// alone on purpose of the check, so a post or delete does not overwrite what the user typed there.
void TPaginaSituacaoImoveis::AposMudanca(TAbaSituacao &aba)
{
    paginaimoveis_detail::PreencheImoveis(aba.Imoveis, *aba.Lista);
    const bool temLinhas = aba.Lista->isActive() && !aba.Lista->isEmpty();
    HabilitaControles(aba.Edicao, temLinhas);
    aba.Excluir->setEnabled(temLinhas);
}

void TPaginaSituacaoImoveis::Carrega(const TQuestaoAtual &questao)
{
    // Both lists are closed and given their parameters before either is opened, so no tab shows
    // rows of the previous company or quarter.
    for (TAbaSituacao &aba : abas_) {
        aba.Lista->close();
        DefineParametro(*aba.Lista, QStringLiteral("entCodigo"), questao.Empresa, vek::FieldType::String);
        DefineParametro(*aba.Lista, QStringLiteral("dtrTrimestre"), questao.Trimestre, vek::FieldType::Integer);
        DefineParametro(*aba.Lista, QStringLiteral("vinculado"), aba.Vinculado ? 1 : 0, vek::FieldType::Integer);
    }
    // The not-linked list first, as the page always opened them.
    abas_[1].Lista->open();
    abas_[0].Lista->open();
    // Comes after the opens because it fills the drop-down lists from the open datasets.
    CarregaQ15();
}

// Takes the question from the window instead of a parameter, so it can be called apart from
// Carrega. It replaces typed totals with the stored sums: after a load they agree, and they part
// when rows change. If the only property goes from 100 to 150, the edit still says 100 until the
// user types 150.
void TPaginaSituacaoImoveis::CarregaQ15()
{
    const TQuestaoAtual q = janela_.QuestaoAtual();
    for (TAbaSituacao &aba : abas_) {
        paginaimoveis_detail::PreencheImoveis(aba.Imoveis, *aba.Lista);
        const TTotaisSituacao somas = SomaSituacao(*ConexaoBase, q.Empresa, q.Trimestre, aba.Vinculado);
        for (int i = 0; i < NumTotaisSituacao; ++i)
            paginaimoveis_detail::EscreveTotal(aba.Totais[size_t(i)], somas[size_t(i)]);
    }
}

// Compares against sums queried from the database, not against the rows on screen, so pending
// edits must be posted first, as Grava does.
void TPaginaSituacaoImoveis::ConfereQ15()
{
    const TQuestaoAtual q = janela_.QuestaoAtual();
    const auto digitados = [](const TAbaSituacao &aba) {
        TTotaisSituacao t{};
        for (int i = 0; i < NumTotaisSituacao; ++i)
            t[size_t(i)] = aba.Totais[size_t(i)]->Value();
        return t;
    };
    // The arguments go in pairs of stored and typed amounts, the linked tab first. An empty result
    // means that everything matched.
    const QString falha = ConfereSituacao(SomaSituacao(*ConexaoBase, q.Empresa, q.Trimestre, true), digitados(abas_[0]),
                                          SomaSituacao(*ConexaoBase, q.Empresa, q.Trimestre, false), digitados(abas_[1]));
    if (!falha.isEmpty())
        throw EVekError(falha);
}

// Both tabs are posted before the check, since it covers both. If the check throws, the lists stay
// open and the user can correct the totals; the posted rows remain posted. Without confere the
// rows are still saved and only the comparison is skipped.
void TPaginaSituacaoImoveis::Grava(const TQuestaoAtual &questao, bool confere)
{
    Q_UNUSED(questao)
    for (TAbaSituacao &aba : abas_)
        paginaimoveis_detail::PostaPendente(aba.Lista);
    // The totals are checked whatever the answer.
    if (confere)
        ConfereQ15();
    for (TAbaSituacao &aba : abas_)
        aba.Lista->close();
}

// Nothing changes if the selection is cancelled or the property is already there. The final post
// fires AposMudanca, which puts the new row in the drop-down list and enables the edits for its
// amounts.
void TPaginaSituacaoImoveis::IncluiImovel(int tag)
{
    TAbaSituacao &aba = abas_[size_t(tag - 1)];
    const TQuestaoAtual q = janela_.QuestaoAtual();
    int codigo = 0;
    if (!TfrmSelecionaImovel::Executa(codigo, 1, q.Trimestre))
        return;
    // The lookup is not told which tab is asking, so a property already on one tab is refused on
    // the other too.
    if (SituacaoIncluida(*ConexaoBase, q.Empresa, q.Trimestre, codigo))
        throw EVekError(QStringLiteral("Imóvel já incluído"));
    // Saves the row the user was editing before append moves to a new one.
    paginaimoveis_detail::PostaPendente(aba.Lista);
    aba.Lista->append();
    aba.Lista->fieldByName(QStringLiteral("imoCodigo")).setValue(codigo);
    // The flag must agree with the tab's query, or the row would move to the other tab at the next
    // open.
    aba.Lista->fieldByName(QStringLiteral("stiVinculado")).setValue(aba.Vinculado);
    aba.Lista->post();
}

void TPaginaSituacaoImoveis::ExcluiImovel(int tag)
{
    TAbaSituacao &aba = abas_[size_t(tag - 1)];
    // The state is tested before the question, so an empty or closed list never asks for
    // confirmation. Deleting fires AposMudanca, which disables the edits when the last row goes.
    if (aba.Lista->isActive() && !aba.Lista->isEmpty()
        && ConfirmaExclusao(QStringLiteral("Deseja mesmo excluir esse registro?"), pagina_))
        aba.Lista->deleteRecord();
}

// --- Q15a and Q15b: the properties sold and bought ------------------------------------------------

TPaginaNegociacaoImoveis::TPaginaNegociacaoImoveis(TfrmQuestionario &janela, QWidget *pagina, const TNegociacaoDef &def)
    : janela_(janela), pagina_(pagina), def_(def)
{
    namespace d = paginaimoveis_detail;
    // Only "V" makes this the sale page; any other value builds the purchase page. The choice
    // settles labels, object names and whether the profit edit exists.
    const bool venda = QLatin1String(def.CompraVenda) == QLatin1String("V");
    const QString parte = venda ? QStringLiteral("comprador") : QStringLiteral("vendedor");
    const QString sufixo = venda ? QStringLiteral("1") : QStringLiteral("2");

    // Sales and purchases share one table and one query; qstCodigo keeps the rows of the two pages
    // apart.
    lista_ = new vek::data::DataSet(*ConexaoBase,
                                    QStringLiteral("SELECT * FROM TrimNegociacaoImoveis WHERE entCodigo = :entCodigo "
                                                   "AND dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo "
                                                   "ORDER BY imoCodigo"),
                                    pagina);
    lista_->setObjectName(QStringLiteral("sqlNegImoveis") + sufixo);
    d::CriaLista(*lista_);
    lista_->onNewRecord = [this](vek::data::DataSet &ds) { janela_.TabelasNewRecord(ds); };
    d::FormataValores(*lista_, {QStringLiteral("ngiValor"), QStringLiteral("ngiLucroPrejuizo"), QStringLiteral("ngiSaldo")});
    // As on Q15, these callbacks use widgets created further down, so the dataset must not be
    // opened inside this constructor.
    lista_->afterOpen = [this](vek::data::DataSet &) { AposMudanca(); };
    lista_->afterPost = [this](vek::data::DataSet &) { AposMudanca(); };
    lista_->afterDelete = [this](vek::data::DataSet &) { AposMudanca(); };
    src_ = new vek::data::DataSource(lista_, pagina);

    auto *raiz = new QVBoxLayout(pagina);
    raiz->setContentsMargins(0, 0, 0, 0);
    lblTitulo_ = new QLabel(pagina);
    lblTitulo_->setObjectName(QStringLiteral("lblTitulo") + (venda ? QStringLiteral("Q15a") : QStringLiteral("Q15b")));
    lblTitulo_->setWordWrap(true);
    raiz->addWidget(lblTitulo_);
    auto *topo = new QHBoxLayout;
    cmbImoveis_ = new QComboBox(pagina);
    cmbImoveis_->setObjectName(venda ? QStringLiteral("cmbImoveisVenda") : QStringLiteral("cmbImoveisCompra"));
    d::LigaImoveis(cmbImoveis_, lista_, pagina);
    topo->addWidget(cmbImoveis_, 1);
    btnIncluir_ = new QPushButton(QStringLiteral("Inclui imóvel"), pagina);
    btnIncluir_->setObjectName(QStringLiteral("btnIncluiNegImo") + sufixo);
    btnExcluir_ = new QPushButton(QStringLiteral("Exclui imóvel"), pagina);
    btnExcluir_->setObjectName(QStringLiteral("btnExcluiNegImo") + sufixo);
    btnExcluir_->setToolTip(QStringLiteral("Exclui imóvel"));
    topo->addWidget(btnIncluir_);
    topo->addWidget(btnExcluir_);
    raiz->addLayout(topo);
    vek::ui::connectGuarded(btnIncluir_, &QPushButton::clicked, pagina, [this] { IncluiImovel(); });
    MarcaBotaoExclusao(btnExcluir_);
    vek::ui::connectGuarded(btnExcluir_, &QPushButton::clicked, pagina, [this] { ExcluiImovel(); });

    auto *caixas = new QHBoxLayout;
    grpEdicao_ = new QGroupBox(QStringLiteral("RGI/Endereço:  "), pagina);
    grpEdicao_->setObjectName(QStringLiteral("grpNegociacao") + sufixo);
    auto *form = new QFormLayout(grpEdicao_);
    auto *documento = new TKERVODBCPFCNPJ(grpEdicao_);
    documento->setObjectName(QStringLiteral("edtCPFCGCComprador") + sufixo);
    documento->SetMode(mCPF);
    documento->setDataSource(src_);
    documento->setDataField(QStringLiteral("ngiCPFCGCComprador"));
    form->addRow(QStringLiteral("CNPJ/CPF do %1:").arg(parte), documento);
    form->addRow(QStringLiteral("Nome/Razão Social do %1:").arg(parte),
                 vek::data::createBound<vek::data::DBEdit>(grpEdicao_, QStringLiteral("edtNomeComprador") + sufixo, src_,
                                                           QStringLiteral("ngiNomeComprador")));
    d::Valor(form, grpEdicao_, src_, QStringLiteral("edtValor") + sufixo, QStringLiteral("ngiValor"),
             venda ? QStringLiteral("Valor da venda:") : QStringLiteral("Valor da compra:"));
    // The profit or loss edit exists on the sale page only, although the field is declared on the
    // dataset for both pages.
    if (venda)
        d::Valor(form, grpEdicao_, src_, QStringLiteral("edtLucroPrejuizo") + sufixo, QStringLiteral("ngiLucroPrejuizo"),
                 QStringLiteral("Lucro/Prejuízo com a venda:"));
    d::Valor(form, grpEdicao_, src_, QStringLiteral("edtSaldo") + sufixo, QStringLiteral("ngiSaldo"),
             venda ? QStringLiteral("Saldo a receber:") : QStringLiteral("Saldo não liquidado:"));
    // The column stores the entry of setValues at the position of the chosen item: "A vista" is
    // saved as "V" and "A prazo" as "P". The two lists must keep the same order.
    auto *pagamento = vek::data::createBound<vek::data::DBRadioGroup>(grpEdicao_, QStringLiteral("rgpTipo") + sufixo,
                                                                       src_, QStringLiteral("ngiTipo"));
    pagamento->setTitle(QStringLiteral("Pagamento"));
    pagamento->setColumns(2);
    pagamento->setItems({QStringLiteral("A vista"), QStringLiteral("A prazo")});
    pagamento->setValues({QStringLiteral("V"), QStringLiteral("P")});
    form->addRow(pagamento);
    auto *ligada = vek::data::createBound<vek::data::DBCheckBox>(grpEdicao_, QStringLiteral("chkEmpresaLigada") + sufixo,
                                                                  src_, QStringLiteral("ngiEmpresaLigada"));
    ligada->setText(QStringLiteral("O %1 era empresa ligada").arg(parte));
    form->addRow(ligada);
    caixas->addWidget(grpEdicao_, 3);

    auto *totais = new QGroupBox(QStringLiteral("Totais"), pagina);
    totais->setObjectName(QStringLiteral("grpTotaisNeg") + sufixo);
    auto *formTotais = new QFormLayout(totais);
    // One total edit per field of the definition, in its order; Carrega and Grava pair them with
    // the sums by position. Dropping the three-letter prefix gives the object name: ngiValor on
    // the sale page becomes edtTotValor1.
    for (const QString &campo : def.Campos) {
        const QString rotulo = campo == QLatin1String("ngiValor")           ? QStringLiteral("Valor:")
                               : campo == QLatin1String("ngiLucroPrejuizo") ? QStringLiteral("Lucro/Prejuízo:")
                                                                            : QStringLiteral("Saldo a receber:");
        totais_ << d::Total(formTotais, totais, QStringLiteral("edtTot") + campo.mid(3) + sufixo, rotulo);
    }
    caixas->addWidget(totais, 2);
    raiz->addLayout(caixas);
    raiz->addStretch();
}

// As with the Q15 page, this must run before the page widget is destroyed, because the widgets and
// the dataset are reached through it and the callbacks captured this object.
TPaginaNegociacaoImoveis::~TPaginaNegociacaoImoveis()
{
    QObject::disconnect(cmbImoveis_, nullptr, pagina_, nullptr);
    QObject::disconnect(btnIncluir_, nullptr, pagina_, nullptr);
    QObject::disconnect(btnExcluir_, nullptr, pagina_, nullptr);
    lista_->onNewRecord = nullptr;
    lista_->afterOpen = nullptr;
    lista_->afterPost = nullptr;
    lista_->afterDelete = nullptr;
}

// Called after each open, post and delete. It leaves the total edits as they are, so they can
// differ from the rows until Grava compares them.
void TPaginaNegociacaoImoveis::AposMudanca()
{
    paginaimoveis_detail::PreencheImoveis(cmbImoveis_, *lista_);
    const bool temLinhas = lista_->isActive() && !lista_->isEmpty();
    HabilitaControles(grpEdicao_, temLinhas);
    btnExcluir_->setEnabled(temLinhas);
}

void TPaginaNegociacaoImoveis::Carrega(const TQuestaoAtual &questao)
{
    lblTitulo_->setText(questao.JustTitulo);
    // Closed before the parameters change; the open below then reads the rows of the new question
    // and fires AposMudanca.
    lista_->close();
    DefineParametro(*lista_, QStringLiteral("entCodigo"), questao.Empresa, vek::FieldType::String);
    DefineParametro(*lista_, QStringLiteral("dtrTrimestre"), questao.Trimestre, vek::FieldType::Integer);
    DefineParametro(*lista_, QStringLiteral("qstCodigo"), questao.Codigo, vek::FieldType::String);
    lista_->open();
    const QList<double> somas = SomaNegociacao(*ConexaoBase, def_, questao.Empresa, questao.Trimestre);
    // value(i) gives 0 when the list of sums is shorter than the list of edits, so a missing sum
    // shows as zero instead of reading out of range.
    for (int i = 0; i < totais_.size(); ++i)
        paginaimoveis_detail::EscreveTotal(totais_[i], somas.value(i));
}

// Pending edits are posted first because the sums come from the database. Unlike Q15, the totals
// are compared only when the question's Resposta is true. A mismatch throws before the close, so
// the page stays usable for correction.
void TPaginaNegociacaoImoveis::Grava(const TQuestaoAtual &questao, bool confere)
{
    paginaimoveis_detail::PostaPendente(lista_);
    if (confere && questao.Resposta) {
        QList<double> digitados;
        for (TKERVOFloatEdit *e : std::as_const(totais_))
            digitados << e->Value();
        const QString falha =
            ConfereNegociacao(def_, SomaNegociacao(*ConexaoBase, def_, questao.Empresa, questao.Trimestre), digitados);
        if (!falha.isEmpty())
            throw EVekError(falha);
    }
    lista_->close();
}

// Follows the order of the Q15 page: choose, refuse a duplicate, post the pending row, then
// append. The selection mode comes from the definition, so the two pages can offer different
// properties.
void TPaginaNegociacaoImoveis::IncluiImovel()
{
    const TQuestaoAtual q = janela_.QuestaoAtual();
    int codigo = 0;
    if (!TfrmSelecionaImovel::Executa(codigo, def_.ModoSelecao, q.Trimestre))
        return;
    // The lookup includes this page's question, so it is asked about this list and not about the
    // properties of the quarter in general.
    if (NegociacaoIncluida(*ConexaoBase, q.Empresa, q.Trimestre, QString::fromLatin1(def_.Questao), codigo))
        throw EVekError(QStringLiteral("Imóvel já incluído"));
    paginaimoveis_detail::PostaPendente(lista_);
    lista_->append();
    lista_->fieldByName(QStringLiteral("imoCodigo")).setValue(codigo);
    // Marks the row as sale or purchase from the definition. qstCodigo, which the query filters
    // on, is not set here; the new-record callback hands the row to the window before these values
    // are written.
    lista_->fieldByName(QStringLiteral("ngiCompraVenda")).setValue(QString::fromLatin1(def_.CompraVenda));
    lista_->post();
}

void TPaginaNegociacaoImoveis::ExcluiImovel()
{
    if (lista_->isActive() && !lista_->isEmpty()
        && ConfirmaExclusao(QStringLiteral("Deseja mesmo excluir esse registro?"), pagina_))
        lista_->deleteRecord();
}

// Must run before the window looks up its pages. The factories create a page object only when they
// are called with a window and a page widget.
void RegistraPaginasImoveis()
{
    RegistraPaginaQuestao(QStringLiteral("Q15"), [](TfrmQuestionario &janela, QWidget *pagina) {
        return std::make_unique<TPaginaSituacaoImoveis>(janela, pagina);
    });
    // The definition is looked up without the prefix and the page registered with it: "15a" finds
    // the row and "Q15a" names the page. The lambda and the page keep a reference to that row, so
    // it must outlive both.
    for (const char *q : {"15a", "15b"}) {
        const TNegociacaoDef &def = Negociacao(QString::fromLatin1(q));
        RegistraPaginaQuestao(QStringLiteral("Q") + QLatin1String(q), [&def](TfrmQuestionario &janela, QWidget *pagina) {
            return std::make_unique<TPaginaNegociacaoImoveis>(janela, pagina, def);
        });
    }
}
