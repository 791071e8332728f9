/*
 * Two modal dialogs, one that asks for a tax number and one that picks a property, each run
 * through a static Executa. Executa gets the window from AbreFormulario, prepares it, runs it,
 * reads the result out of it and only then deletes it. The bool it returns says whether the
 * reference parameter holds a choice. In the first dialog the mask set by Executa also decides how
 * Texto reads the field back. In the second the mode picks the query text, and with it the
 * parameters that must be filled before the query is opened.
 */
#include "questionnaires/IncluiCGC.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "plans/CadImoveis.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/EditMask.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TypingLimit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace incluicgc_detail {
// Used in both directions: Executa turns it into the field's input mask, and Texto reads the shown
// text back through it. Both must keep using the same mask.
const QString MascaraCNPJ = QStringLiteral("##.###.###/####-##;0");
} // namespace incluicgc_detail

// --- TfrmIncluiCGC -------------------------------------------------------------------------

TfrmIncluiCGC::TfrmIncluiCGC(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmIncluiCGC"));
    Posicao = RegraPosicao::CentroPrincipal;
    lblCGC = new QLabel(this);
    lblCGC->setObjectName(QStringLiteral("lblCGC"));
    lblCGC->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtCGC = new QLineEdit(this);
    txtCGC->setObjectName(QStringLiteral("txtCGC"));
    // 18 is the length of a punctuated CNPJ, 14 digits plus 4 separators. A punctuated CPF, with
    // 14 characters, fits too.
    vek::ui::limitTyping(txtCGC, 18);
    btnIncluir = controles::Botao(this, "btnIncluir", QStringLiteral("&Incluir"),
                                  QStringLiteral("Incluir uma nova empresa"), true);
    btnCancelar = controles::Botao(this, "btnCancelar", QStringLiteral("&Cancelar"),
                                   QStringLiteral("Aborta todas as ações feitas"));
    auto *raiz = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(lblCGC);
    linha->addWidget(txtCGC, 1);
    raiz->addLayout(linha);
    raiz->addLayout(controles::LinhaBotoes({}, {btnIncluir, btnCancelar}));
    resize(211, 120);
    // Guarded because btnIncluirClick refuses by throwing, and an exception must not leave a Qt
    // slot. Cancelling just rejects, so a plain connect is enough there.
    vek::ui::connectGuarded(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmIncluiCGC::FormShow()
{
    txtCGC->clear();
    txtCGC->setFocus();
}

// Without an input mask the typed text is returned unchanged. With one, displayText() is read
// instead of text(), because text() drops the blanks of unfilled places and the characters would
// no longer line up with the mask.
QString TfrmIncluiCGC::Texto() const
{
    if (txtCGC->inputMask().isEmpty())
        return txtCGC->text();
    return vek::data::EditMask(incluicgc_detail::MascaraCNPJ).value(txtCGC->displayText()).trimmed();
}

void TfrmIncluiCGC::btnIncluirClick()
{
    const QString texto = Texto();
    if (texto.isEmpty()) {
        // The focus is set before the throw, since nothing after it runs. Both refusals skip
        // accept(), so the dialog stays open for another try.
        txtCGC->setFocus();
        throw EVekError(QStringLiteral("Entre com o ") + lblCGC->text());
    }
    if (!ValidaCPFCNPJ(texto)) {
        txtCGC->setFocus();
        throw EVekError(lblCGC->text() + QStringLiteral(" inválido"));
    }
    accept();
}

bool TfrmIncluiCGC::Executa(const QString &titulo, const QString &rotulo, const QString &mascara, QString &texto)
{
    TfrmIncluiCGC *janela = nullptr;
    AbreFormulario(janela);
    // The modal loop can outlive the window, for instance when its owner is destroyed. The
    // QPointer then turns null, and the deletes below become harmless no-ops.
    QPointer<TfrmIncluiCGC> frm = janela;
    frm->setWindowTitle(titulo);
    frm->lblCGC->setText(rotulo);
    // Must be set before the dialog runs: Texto chooses its branch by whether the field has an
    // input mask.
    frm->txtCGC->setInputMask(mascara.isEmpty() ? QString() : vek::data::EditMask(mascara).inputMask());
    // Cleared up front, so that cancelling or an exception leaves the caller with an empty text.
    texto.clear();
    bool ok = false;
    try {
        // The order of the operands matters: frm is tested after the dialog has closed, and so
        // guards the Texto call below.
        ok = vek::ui::execDialog(frm) == QDialog::Accepted && frm;
        if (ok)
            texto = frm->Texto();
    } catch (...) {
        delete frm.data();
        throw;
    }
    delete frm.data();
    return ok;
}

bool TfrmIncluiCGC::ExecutaCNPJ(QString &texto)
{
    return Executa(QStringLiteral("Entre com o CNPJ"), QStringLiteral("CNPJ"), incluicgc_detail::MascaraCNPJ, texto);
}

// A CPF has 11 digits and a CNPJ 14, so no fixed mask is set. An accepted text therefore comes
// back as typed, including any punctuation ValidaCPFCNPJ lets through.
bool TfrmIncluiCGC::ExecutaCNPJCPF(QString &texto)
{
    return Executa(QStringLiteral("Entre com o CNPJ/CPF"), QStringLiteral("CNPJ/CPF"), QString(), texto);
}

// --- TfrmSelecionaImovel ---------------------------------------------------------------------

QString QuestaoImoveisSelecao(int modo)
{
    // Mode 1 gets no code because its query has no :qstCodigo parameter.
    return modo == 2 ? QStringLiteral("15a") : modo == 3 ? QStringLiteral("15b") : QString();
}

QString SqlImoveisSelecao(int modo)
{
    // The subquery finds a row that already uses the property in the quarter; NOT EXISTS below
    // then drops that property. In the negotiation modes the question code counts as well: a
    // property with a row under "15a" disappears from mode 2 but is still offered in mode 3,
    // unless it also has a "15b" row.
    const QString semLinha =
        modo == 1 ? QStringLiteral("SELECT 1 FROM TrimSituacaoImoveis S WHERE S.entCodigo = I.entCodigo "
                                   "AND S.dtrTrimestre = :dtrTrimestre AND S.imoCodigo = I.imoCodigo")
                  : QStringLiteral("SELECT 1 FROM TrimNegociacaoImoveis N WHERE N.entCodigo = I.entCodigo "
                                   "AND N.dtrTrimestre = :dtrTrimestre AND N.qstCodigo = :qstCodigo "
                                   "AND N.imoCodigo = I.imoCodigo");
    return QStringLiteral("SELECT I.entCodigo, I.imoCodigo, I.ufSigla, I.imoCidade, I.imoRGI, I.imoEndereco, "
                          "I.imoBairro FROM Imoveis I WHERE I.entCodigo = :entCodigo AND NOT EXISTS (%1) "
                          "ORDER BY I.imoRGI, I.ufSigla, I.imoCidade, I.imoEndereco")
        .arg(semLinha);
}

TfrmSelecionaImovel::TfrmSelecionaImovel(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmSelecionaImovel"));
    setWindowTitle(QStringLiteral("Escolha o imóvel"));
    Posicao = RegraPosicao::CentroPrincipal;
    // The mode 1 text is only a starting value; Executa sets the text for the requested mode
    // before it opens the query.
    sqlImoveis = new vek::data::DataSet(*ConexaoBase, SqlImoveisSelecao(1), this);
    sqlImoveis->setObjectName(QStringLiteral("sqlImoveis"));
    sqlImoveis->setReadOnly(true);
    srcImoveis = new vek::data::DataSource(sqlImoveis, this);
    grdImoveis = new TKERVODBGrid(this);
    grdImoveis->setObjectName(QStringLiteral("grdImoveis"));
    grdImoveis->SetDataSource(srcImoveis);
    grdImoveis->SetReadOnly(true);
    grdImoveis->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdImoveis->AddColumn(QStringLiteral("imoRGI"), QStringLiteral("RGI"));
    grdImoveis->AddColumn(QStringLiteral("ufSigla"), QStringLiteral("UF"));
    grdImoveis->AddColumn(QStringLiteral("imoCidade"), QStringLiteral("Cidade"));
    grdImoveis->AddColumn(QStringLiteral("imoEndereco"), QStringLiteral("Endereço"));
    btnInclui = controles::Botao(this, "btnInclui", QStringLiteral("Ca&dastrar"),
                                 QStringLiteral("Cadastrar novo imóvel"));
    btnAceitar = controles::Botao(this, "btnAceitar", QStringLiteral("&Aceitar"),
                                  QStringLiteral("Seleciona um imóvel da lista"), true);
    btnCancelar = controles::Botao(this, "btnCancelar", QStringLiteral("&Cancelar"),
                                   QStringLiteral("Cancela o cadastro de imóveis"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Imóveis cadastrados"), this));
    raiz->addWidget(grdImoveis, 1);
    raiz->addLayout(controles::LinhaBotoes({btnInclui}, {btnAceitar, btnCancelar}));
    resize(642, 378);
    vek::ui::connectGuarded(btnInclui, &QPushButton::clicked, this, [this] { btnIncluiClick(); });
    connect(btnAceitar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A double click goes through the button, so both ways of accepting share one path.
    connect(grdImoveis, &QAbstractItemView::doubleClicked, btnAceitar, &QPushButton::click);
}

void TfrmSelecionaImovel::btnIncluiClick()
{
    QString empresa;
    int codigo = 0;
    // When no property was registered the picker stays open with its list untouched.
    if (!IncluiNovoImovel(empresa, codigo))
        return;
    // The rows already read do not include the new property, so the query is run again. The locate
    // must come before accept(), because Executa takes imoCodigo from the current row.
    sqlImoveis->close();
    sqlImoveis->open();
    sqlImoveis->locate(QStringLiteral("entCodigo;imoCodigo"), QVariantList{empresa, codigo});
    accept();
}

bool TfrmSelecionaImovel::Executa(int &codigo, int modo, int trimestre)
{
    TfrmSelecionaImovel *janela = nullptr;
    AbreFormulario(janela);
    QPointer<TfrmSelecionaImovel> frm = janela;
    bool ok = false;
    try {
        vek::data::DataSet &q = *frm->sqlImoveis;
        // The text comes first, then the parameters it names, then open(). The value of codigo is
        // written only when the result is true.
        q.setSql(SqlImoveisSelecao(modo));
        DefineParametro(q, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
        DefineParametro(q, QStringLiteral("dtrTrimestre"), trimestre, vek::FieldType::Integer);
        if (modo != 1)
            DefineParametro(q, QStringLiteral("qstCodigo"), QuestaoImoveisSelecao(modo), vek::FieldType::String);
        q.open();
        // frm is tested before q, because the dataset is a child of the window and dies with it.
        // Accepting an empty list counts as no choice, since there is no row to read a code from.
        ok = vek::ui::execDialog(frm) == QDialog::Accepted && frm && q.isActive() && !q.isEmpty();
        if (ok)
            codigo = int(q.fieldByName(QStringLiteral("imoCodigo")).asInteger());
    } catch (...) {
        // The dataset may be touched only while the window still exists; the delete needs no such
        // test.
        if (frm)
            frm->sqlImoveis->close();
        delete frm.data();
        throw;
    }
    if (frm)
        frm->sqlImoveis->close();
    delete frm.data();
    return ok;
}
