#include "frame/NovoModelCadDetalhe.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/KERVOGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Refusal.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TfrmNovoModelCadDetalhe::TfrmNovoModelCadDetalhe(QWidget *owner) : TFormVEK(owner)
{
    DataSource1 = new vek::data::DataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->onDataChange = [this](vek::data::DataSource &, vek::data::Field *campo) { CampoMudou(campo); };

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::StyledPanel);
    Bevel1->setFixedHeight(37);
    DBNavigatorVek1 = new TDBNavigatorVek(Bevel1);
    DBNavigatorVek1->setObjectName(QStringLiteral("DBNavigatorVek1"));
    DBNavigatorVek1->SetFlat(true);
    DBNavigatorVek1->SetDataSource(DataSource1);
    btnSair = new QToolButton(Bevel1);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setFixedSize(29, 29);
    btnSair->setAutoRaise(true);
    btnSair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    btnSair->setToolTip(QStringLiteral("Sair"));
    auto *barra = new QHBoxLayout(Bevel1);
    barra->setContentsMargins(8, 4, 4, 4);
    barra->addWidget(DBNavigatorVek1);
    barra->addStretch();
    barra->addWidget(btnSair);

    pnlCampos = new QWidget(this);
    pnlCampos->setObjectName(QStringLiteral("pnlCampos"));
    layCampos = new QFormLayout(pnlCampos);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(Bevel1);
    layout->addWidget(pnlCampos, 1);

    DBNavigatorVek1->BeforeAction = [this](TDBNavigatorVek *, TNavigateBtn b) { DBNavigatorVek1BeforeAction(b); };
    DBNavigatorVek1->OnClick = [this](TDBNavigatorVek *, TNavigateBtn b) { DBNavigatorVek1Click(b); };
    vek::ui::connectGuarded(btnSair, &QToolButton::clicked, this, [this] { reject(); });
}

std::optional<QVariant> TfrmNovoModelCadDetalhe::ShowDetail(vek::data::DataSet *dataset, const TClasseDetalhe &classe,
                                                            TfrmNovoModelCadDetalhe *&instancia)
{
    if (!classe)
        throw EVek(QStringLiteral("A janela de detalhe do cadastro não foi definida."));
    QPointer<TfrmNovoModelCadDetalhe> janela = classe(instancia);
    const auto libera = qScopeGuard([&janela, &instancia] {
        if (janela) {
            janela->DataSource1->setDataSet(nullptr);
            delete janela.data();
        }
        instancia = nullptr;
    });
    janela->DataSource1->setDataSet(dataset);
    const bool editavel = dataset && dataset->isEditing();
    janela->SetEditMode(editavel, janela);
    janela->DBNavigatorVek1->setFixedWidth(editavel ? 76 : 152);
    vek::ui::execDialog(janela);
    return janela ? janela->chaveGravada_ : std::nullopt;
}

void TfrmNovoModelCadDetalhe::SetEditMode(bool editable, QWidget *janela)
{
    if (editable)
        DBNavigatorVek1->SetVisibleButtons({nbPost, nbCancel});
    else
        DBNavigatorVek1->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast});
    AjustaControle(janela, editable);
}

// Applies every rule that matches the control, in this order; a control that
// matches none is a container whose children are adjusted in turn.
void TfrmNovoModelCadDetalhe::AjustaControle(QWidget *controle, bool editable)
{
    for (QWidget *w : controle->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        bool ajustado = false;
        // Colour C (white when editable, grey when not) and the "designed read-only stays grey" rule.
        auto cor = [w, editable] { AplicaCorEdicao(w, editable); };
        auto edicao = [&](QLineEdit *e, bool porSomenteLeitura) {
            ajustado = true;
            if (e->isReadOnly()) {
                AplicaCorEdicao(e, false);
                return;
            }
            cor();
            if (porSomenteLeitura)
                e->setReadOnly(!editable);
            else
                e->setEnabled(editable);
        };
        auto *dbEdit = qobject_cast<vek::data::DBEdit *>(w);
        auto *dataEdit = qobject_cast<vek::ui::DateEdit *>(w);
        auto *numero = qobject_cast<TKERVOFloatEdit *>(w);
        if (dbEdit)
            edicao(dbEdit, true);
        if (auto *g = qobject_cast<TKERVODBGrid *>(w)) {
            g->SetReadOnly(!editable);
            ajustado = true;
        }
        if (auto *d = qobject_cast<vek::data::DBDateEdit *>(w))
            edicao(d, true);
        if (auto *c = qobject_cast<TKERVODBCPFCNPJ *>(w)) {
            cor();
            c->setReadOnly(!editable);
        }
        if (qobject_cast<QComboBox *>(w)) {
            cor();
            w->setEnabled(editable);
            ajustado = true;
        }
        // A plain edit, the number edit among them (it gets its own rule below too).
        if (auto *e = qobject_cast<QLineEdit *>(w); e && !dbEdit && !dataEdit)
            edicao(e, false);
        if (qobject_cast<vek::data::DBCheckBox *>(w)) {
            w->setEnabled(editable);
            ajustado = true;
        }
        // Memos, check lists and masked edits; an unbound date edit is a masked edit.
        if (qobject_cast<vek::data::DBMemo *>(w) || qobject_cast<QListWidget *>(w)
            || (dataEdit && !qobject_cast<vek::data::DBDateEdit *>(w))) {
            cor();
            w->setEnabled(editable);
            ajustado = true;
        }
        if (auto *l = qobject_cast<vek::data::DBLookupComboBox *>(w)) {
            cor();
            l->setReadOnly(!editable);
            l->setEnabled(editable);
        }
        if (numero) {
            cor();
            numero->setReadOnly(!editable);
            ajustado = true;
        }
        if (auto *r = qobject_cast<vek::data::DBRadioGroup *>(w)) {
            r->setEnabled(editable);
            r->setReadOnly(!editable);
            ajustado = true;
        }
        if (qobject_cast<QRadioButton *>(w)) {
            w->setEnabled(editable);
            ajustado = true;
        }
        if (auto *v = qobject_cast<TKERVODBCtrlGridVEK *>(w)) {
            v->SetEnableCtrls(editable);
            ajustado = true;
        }
        if (qobject_cast<TKervoStringGrid *>(w)) {
            w->setEnabled(editable);
            cor();
            ajustado = true;
        }
        if (!ajustado)
            AjustaControle(w, editable);
    }
}

void TfrmNovoModelCadDetalhe::ValidatePost(QWidget *controle)
{
    for (QWidget *w : controle->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (auto *d = qobject_cast<TKERVODBDateEdit *>(w)) {
            if (d->CheckOnExit() && !d->isValidDate()) {
                d->setFocus();
                throw vek::Abort(); // the edit itself says what is wrong when it is left
            }
        } else if (auto *c = qobject_cast<TKERVODBCPFCNPJ *>(w)) {
            try {
                c->Validate();
            } catch (...) {
                c->setFocus();
                throw;
            }
        } else {
            ValidatePost(w);
        }
    }
}

vek::data::DataSet *TfrmNovoModelCadDetalhe::Dados() const
{
    return DataSource1->dataSet();
}

bool TfrmNovoModelCadDetalhe::Inserindo() const
{
    return Dados() && Dados()->state() == vek::data::DataSetState::Insert;
}

bool TfrmNovoModelCadDetalhe::Editando() const
{
    return Dados() && Dados()->isEditing();
}

void TfrmNovoModelCadDetalhe::DBNavigatorVek1BeforeAction(TNavigateBtn botao)
{
    if (botao == nbCancel) {
        AntesDeCancelar();
        cancelando_ = true;
        const auto solta = qScopeGuard([this] { cancelando_ = false; });
        // What the focused control holds goes with the pending change: it is
        // not checked as the window goes (a refused value shows no box).
        vek::ui::cancelWindow(this);
        reject(); // the navigator then cancels the pending change
    } else if (botao == nbPost) {
        if (VerificacoesBase)
            ValidatePost(this);
        // The control being edited hands its text to its field; one that
        // refuses it (its box shown, the focus on its way back) stops the post.
        focusNextChild();
        if (vek::ui::focusReturning())
            throw vek::Abort();
        if (Dados())
            Dados()->updateRecord();
        // A record the user left as the window showed it is not stored again:
        // what the window set as it showed it (a computed field, a number it
        // gives every save, a value it puts right) stays unwritten.
        if (!Inserindo() && !GravaSemAlteracoes() && !TemAlteracoes()) {
            if (FechaAoGravar && !gravandoAoFechar_)
                accept();
            throw vek::Abort();
        }
        VerificaGravacao();
    }
}

// Reached after a post only once the record is stored: a refused post keeps
// the window and what was typed.
void TfrmNovoModelCadDetalhe::DBNavigatorVek1Click(TNavigateBtn botao)
{
    switch (botao) {
    case nbPost:
        GuardaRegistro();
        chaveGravada_ = ChaveGravada();
        AposGravar();
        emit gravado(*chaveGravada_);
        if (FechaAoGravar && !gravandoAoFechar_)
            accept();
        break;
    case nbFirst:
    case nbPrior:
    case nbNext:
    case nbLast:
        NavegadorClicado();
        break;
    default:
        break;
    }
}

namespace novomodelcaddetalhe_detail {

QVariantList ValoresRegistro(const vek::data::DataSet *ds)
{
    QVariantList v;
    if (ds && ds->isActive() && !ds->isEmpty())
        for (const vek::data::Field *f : ds->fields())
            if (f->isDataField())
                v << f->value();
    return v;
}

// A part of a control that speaks for itself (a bound control, a value grid,
// a list or a composite control) is no control of its own.
bool ParteDeOutro(const QWidget *w, const QWidget *janela)
{
    for (const QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (dynamic_cast<const vek::data::DataBinding *>(p) || qobject_cast<const TKERVODBCtrlGridVEK *>(p)
            || qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QComboBox *>(p)
            || qobject_cast<const QAbstractSpinBox *>(p))
            return true;
    return false;
}

bool Vinculado(const QWidget *w)
{
    const auto *b = dynamic_cast<const vek::data::DataBinding *>(w);
    return b && b->dataSource() && !b->dataField().isEmpty();
}

// Calls tocado whenever the user types or chooses in a control bound to no
// field (a choice the window copies into the record as it saves). Only the
// user's own edits count: a control that shows what another one holds
// changes without it.
void AcompanhaControlesLivres(QWidget *janela, const std::function<void()> &tocado)
{
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (Vinculado(w) || ParteDeOutro(w, janela))
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            QObject::connect(e, &QLineEdit::textEdited, janela, tocado);
            // A date picked in the calendar of a date edit is typed too.
            if (auto *d = qobject_cast<vek::ui::DateEdit *>(w))
                QObject::connect(d, &vek::ui::DateEdit::dateEdited, janela, tocado);
        } else if (auto *c = qobject_cast<QComboBox *>(w))
            QObject::connect(c, &QComboBox::activated, janela, tocado);
        else if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isCheckable())
            QObject::connect(b, &QAbstractButton::clicked, janela, tocado);
    }
}

} // namespace novomodelcaddetalhe_detail

void TfrmNovoModelCadDetalhe::showEvent(QShowEvent *e)
{
    TFormVEK::showEvent(e); // the window's own show and loading first
    if (e->spontaneous())
        return;
    if (!livresAcompanhados_) {
        livresAcompanhados_ = true;
        novomodelcaddetalhe_detail::AcompanhaControlesLivres(this, [this] { livreTocado_ = true; });
    }
    GuardaRegistro();
}

void TfrmNovoModelCadDetalhe::GuardaRegistro()
{
    registroMostrado_ = novomodelcaddetalhe_detail::ValoresRegistro(Dados());
    livreTocado_ = false;
}

bool TfrmNovoModelCadDetalhe::TemAlteracoes()
{
    if (!Editando())
        return false;
    try {
        Dados()->updateRecord();
    } catch (const std::exception &) {
        return true; // a text its field cannot take is a change too
    }
    if ((Dados()->isModified() && novomodelcaddetalhe_detail::ValoresRegistro(Dados()) != registroMostrado_)
        || livreTocado_ || AlteracoesProprias())
        return true;
    const QList<TKERVODBCtrlGridVEK *> grades = findChildren<TKERVODBCtrlGridVEK *>();
    return std::any_of(grades.begin(), grades.end(), [](const TKERVODBCtrlGridVEK *g) { return g->HasChanged(); });
}

bool TfrmNovoModelCadDetalhe::PodeFechar()
{
    if (cancelando_ || gravandoAoFechar_)
        return true;
    // A value the focused field refuses is shown alone, and the window stays.
    if (!LiberaCampoAtual())
        return false;
    if (!TemAlteracoes())
        return true;
    switch (vek::ui::messageBox(QStringLiteral("Deseja salvar as alterações?"), vek::ui::MessageType::Confirmation,
                                vek::ui::Buttons::YesNoCancel, windowTitle(), this)) {
    case vek::ui::Answer::Yes: {
        gravandoAoFechar_ = true;
        const auto solta = qScopeGuard([this] { gravandoAoFechar_ = false; });
        // A refused post has shown why; the window stays with what was typed.
        return vek::ui::runGuarded([this] { DBNavigatorVek1->BtnClick(nbPost); }, this) && !Editando();
    }
    case vek::ui::Answer::No:
        return true;
    default:
        return false;
    }
}

void TfrmNovoModelCadDetalhe::FormClose(AcaoFechamento &Acao)
{
    Acao = AcaoFechamento::Liberar;
}
