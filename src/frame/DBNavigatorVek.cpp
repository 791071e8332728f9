/*
 * Shows a row of ten buttons that move through and edit the dataset behind a data source. The
 * constructor creates the buttons in enum order and keeps them in buttons_, which the other
 * methods index by TNavigateBtn. A click goes to BtnClick, which calls the dataset between the
 * optional BeforeAction and OnClick hooks. AtualizaBotoes works out every enabled state afresh
 * from the dataset, after each signal connected in SetDataSource and after each completed click.
 */
#include "frame/DBNavigatorVek.h"

#include "frame/BotaoExclusao.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolButton>

namespace dbnavigator_detail {

// The navigator's own pictures, drawn once (the edit and refresh buttons keep the style's).
QIcon figura(TNavigateBtn botao)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pt(&p);
    pt.setRenderHint(QPainter::Antialiasing);
    const QColor azul(0, 0, 128);
    pt.setPen(Qt::NoPen);
    pt.setBrush(azul);
    // Draws a triangle 6 pixels wide and 10 high whose left edge is at x; direita chooses the side
    // of the tip.
    auto seta = [&](int x, bool direita) {
        QPainterPath t;
        if (direita) {
            t.moveTo(x, 3);
            t.lineTo(x + 6, 8);
            t.lineTo(x, 13);
        } else {
            t.moveTo(x + 6, 3);
            t.lineTo(x, 8);
            t.lineTo(x + 6, 13);
        }
        t.closeSubpath();
        pt.drawPath(t);
    };
    switch (botao) {
    // The bar covers x 3 to 5 and the arrow 6 to 12, which leaves a gap of one pixel; nbLast
    // mirrors this with the arrow at 4 to 10 and the bar at 11 to 13.
    case nbFirst: pt.drawRect(3, 3, 2, 10); seta(6, false); break;
    case nbPrior: seta(5, false); break;
    case nbNext: seta(5, true); break;
    case nbLast: seta(4, true); pt.drawRect(11, 3, 2, 10); break;
    case nbInsert: pt.drawRect(7, 3, 2, 10); pt.drawRect(3, 7, 10, 2); break;
    case nbDelete: pt.drawRect(3, 7, 10, 2); break;
    case nbPost:
        // The check mark and the cross are strokes, so they need a pen, which is switched off for
        // the filled shapes.
        pt.setPen(QPen(QColor(0, 128, 0), 2.5));
        pt.drawPolyline(QPolygonF{QPointF(3, 8), QPointF(6.5, 12), QPointF(13, 4)});
        break;
    case nbCancel:
        pt.setPen(QPen(QColor(160, 0, 0), 2.5));
        pt.drawLine(4, 4, 12, 12);
        pt.drawLine(12, 4, 4, 12);
        break;
    default: break;
    }
    return QIcon(p);
}

} // namespace dbnavigator_detail

TDBNavigatorVek::TDBNavigatorVek(QWidget *parent) : QWidget(parent)
{
    static const char *const nomes[] = {"btnFirst", "btnPrior", "btnNext", "btnLast", "btnInsert",
                                        "btnDelete", "btnEdit", "btnPost", "btnCancel", "btnRefresh"};
    static const char *const dicas[] = {"Primeiro registro", "Registro anterior", "Próximo registro",
                                        "Último registro", "Inserir registro", "Excluir registro",
                                        "Editar registro", "Gravar edição", "Cancelar edição", "Atualizar dados"};
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The enum value indexes nomes, dicas and buttons_ alike, so a change in the order of
    // TNavigateBtn must be made in both tables too.
    for (int b = nbFirst; b <= nbRefresh; ++b) {
        auto *botao = new QToolButton(this);
        botao->setObjectName(QLatin1String(nomes[b]));
        botao->setToolTip(QString::fromUtf8(dicas[b]));
        if (b == nbEdit)
            botao->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        else if (b == nbRefresh)
            botao->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
        else
            botao->setIcon(dbnavigator_detail::figura(TNavigateBtn(b)));
        // The button number is captured by value, since b changes with each turn of the loop.
        connect(botao, &QToolButton::clicked, this, [this, b] { vek::ui::runGuarded([&] { BtnClick(TNavigateBtn(b)); }, this); });
        if (b == nbDelete)
            MarcaBotaoExclusao(botao);
        layout->addWidget(botao);
        buttons_[size_t(b)] = botao;
    }
    // There is no data source yet, so every button starts disabled.
    AtualizaBotoes();
}

void TDBNavigatorVek::SetDataSource(vek::data::DataSource *source)
{
    // The old source is disconnected first, so its signals no longer refresh these buttons. A null
    // source is accepted and leaves them all disabled.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source) {
        connect(source, &vek::data::DataSource::stateChanged, this, &TDBNavigatorVek::AtualizaBotoes);
        connect(source, &vek::data::DataSource::dataSetChanged, this, &TDBNavigatorVek::AtualizaBotoes);
        connect(source, &vek::data::DataSource::dataSetReplaced, this, &TDBNavigatorVek::AtualizaBotoes);
        connect(source, &vek::data::DataSource::currentChanged, this, &TDBNavigatorVek::AtualizaBotoes);
        connect(source, &vek::data::DataSource::rowInserted, this, &TDBNavigatorVek::AtualizaBotoes);
        connect(source, &vek::data::DataSource::rowRemoved, this, &TDBNavigatorVek::AtualizaBotoes);
    }
    AtualizaBotoes();
}

bool TDBNavigatorVek::IsVisibleButton(TNavigateBtn button) const
{
    // isHidden tells whether the button itself was hidden, so the answer is right even before the
    // navigator's window is shown.
    return !buttons_[button]->isHidden();
}

void TDBNavigatorVek::SetVisibleButtons(std::initializer_list<TNavigateBtn> buttons)
{
    // Everything is hidden first, so an empty list leaves no button. The order on screen stays
    // that of the layout, whatever the order of the list.
    for (QToolButton *b : buttons_)
        b->setVisible(false);
    for (TNavigateBtn b : buttons)
        buttons_[b]->setVisible(true);
}

void TDBNavigatorVek::SetFlat(bool flat)
{
    for (QToolButton *b : buttons_)
        b->setAutoRaise(flat);
}

void TDBNavigatorVek::AtualizaBotoes()
{
    // Without a source, a dataset or an open dataset, the flags below are false and the counts 0,
    // which disables all the buttons.
    vek::data::DataSet *ds = source_ ? source_->dataSet() : nullptr;
    const bool ativo = ds && ds->isActive();
    const bool editando = ativo && ds->isEditing();
    const bool podeMudar = ativo && ds->canModify();
    const int registro = ativo ? ds->recNo() : 0;
    const int total = ativo ? ds->recordCount() : 0;
    // On record 1 of 3 only inicio holds, so the forward buttons work; on 3 of 3 only fim holds.
    // An open dataset with no records gives 0 and 0, both hold, and the four movement buttons are
    // off.
    const bool inicio = registro <= 1, fim = registro >= total;
    buttons_[nbFirst]->setEnabled(ativo && !inicio);
    buttons_[nbPrior]->setEnabled(ativo && !inicio);
    buttons_[nbNext]->setEnabled(ativo && !fim);
    buttons_[nbLast]->setEnabled(ativo && !fim);
    buttons_[nbInsert]->setEnabled(podeMudar);
    buttons_[nbDelete]->setEnabled(podeMudar && total > 0);
    buttons_[nbEdit]->setEnabled(podeMudar && !editando && total > 0);
    // Post and cancel need an edit in progress, while edit and refresh need that there is none.
    buttons_[nbPost]->setEnabled(editando);
    buttons_[nbCancel]->setEnabled(editando);
    buttons_[nbRefresh]->setEnabled(ativo && !editando);
}

void TDBNavigatorVek::BtnClick(TNavigateBtn button)
{
    vek::data::DataSet *ds = source_ ? source_->dataSet() : nullptr;
    if (!ds)
        return;
    // This hook runs before the delete question, so it is called even when the user then answers
    // no.
    if (BeforeAction)
        BeforeAction(this, button);
    switch (button) {
    case nbFirst: ds->first(); break;
    case nbPrior: ds->prior(); break;
    case nbNext: ds->next(); break;
    case nbLast: ds->last(); break;
    case nbInsert: ds->insert(); break;
    case nbDelete:
        // A refusal leaves at once, without refreshing the buttons or calling OnClick. With
        // ConfirmDelete off, the record is deleted without asking.
        if (ConfirmDelete && !vek::ui::askYesNo(QStringLiteral("Excluir registro?"), this))
            return;
        ds->deleteRecord();
        break;
    case nbEdit: ds->edit(); break;
    case nbPost: ds->post(); break;
    case nbCancel: ds->cancel(); break;
    case nbRefresh: ds->refresh(); break;
    }
    // An exception from the dataset call skips this and OnClick, so OnClick runs only after an
    // action that went through.
    AtualizaBotoes();
    if (OnClick)
        OnClick(this, button);
}
