#include "database/EscolhaConflitos.h"

#include "database/NomesLinhas.h"
#include "frame/ColunasFixas.h"
#include "frame/Controles.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Placement.h"

#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace escolhaconflitos_detail {

// No narrower than this where the screen allows: the explanation above the rows reads in a few lines.
constexpr int LarguraMinima = 640;

// Lines that wrap where the window is narrower than they are, asking for the
// width of the longest one, so that the window sizes to its lines; a click on
// the lines of a version chooses it.
class Linhas : public QLabel {
public:
    Linhas(const QStringList &linhas, QWidget *pai, QAbstractButton *botao = nullptr)
        : QLabel(linhas.join(QLatin1Char('\n')), pai), botao_(botao)
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
    }
    QSize sizeHint() const override
    {
        const QMargins m = contentsMargins();
        return fontMetrics().size(0, text()) + QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    QSize minimumSizeHint() const override
    {
        const QMargins m = contentsMargins();
        return {std::min(sizeHint().width(), 20 * fontMetrics().averageCharWidth() + m.left() + m.right()),
                fontMetrics().height() + m.top() + m.bottom()};
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (botao_ && botao_->isEnabled() && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
            botao_->setFocus(Qt::MouseFocusReason);
            botao_->click();
        }
        QLabel::mouseReleaseEvent(e);
    }

private:
    QAbstractButton *botao_;
};

} // namespace escolhaconflitos_detail

TfrmConflitosIndices::TfrmConflitosIndices(const QString &base, const QString &guardada,
                                           const QList<vek::sql::RowConflict> &conflitos, QWidget *pai)
    : QDialog(pai), conflitos_(conflitos)
{
    using namespace escolhaconflitos_detail;
    setObjectName(QStringLiteral("frmConflitosIndices"));
    setWindowTitle(QStringLiteral("Linhas em conflito"));
    auto *explica = new QLabel(
        QStringLiteral("Todas as tabelas da base de dados %1 puderam ser lidas por inteiro, mas em %2 uma tabela e um "
                       "de seus índices discordam: não se sabe qual das versões é a que foi digitada. Escolha a versão "
                       "de cada linha que fica na base refeita; as outras ficam só na base danificada, que será "
                       "guardada tal como está no arquivo %3. A versão \"mostrada nas janelas\" é a que as janelas do "
                       "sistema mostravam.")
            .arg(QDir::toNativeSeparators(base),
                 conflitos.size() == 1 ? QStringLiteral("uma linha") : QStringLiteral("%1 linhas").arg(conflitos.size()),
                 QDir::toNativeSeparators(guardada)),
        this);
    explica->setTextFormat(Qt::PlainText);
    explica->setWordWrap(true);

    const TNomesLinhas nomes(base);
    auto *lista = new QWidget;
    auto *linhas = new QVBoxLayout(lista);
    // The lines of a version under its button's text.
    const int recuo = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth)
                      + style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    for (qsizetype n = 0; n < conflitos.size(); ++n) {
        const vek::sql::RowConflict &c = conflitos.at(n);
        const TConflitoNomeado nomeado = NomeiaConflito(nomes, c);
        auto *grupo = new QGroupBox(nomeado.Titulo, lista);
        grupo->setObjectName(QStringLiteral("conflito%1").arg(n));
        auto *botoes = new QButtonGroup(grupo);
        auto *l = new QVBoxLayout(grupo);
        if (!nomeado.Linhas.isEmpty()) {
            auto *rotulo = new Linhas(nomeado.Linhas, grupo);
            rotulo->setObjectName(QStringLiteral("conflito%1linhas").arg(n));
            l->addWidget(rotulo);
        }
        int marcada = -1;
        for (qsizetype i = 0; i < c.versions.size(); ++i) {
            const vek::sql::RowVersion &v = c.versions.at(i);
            auto *b = new QRadioButton(nomeado.Versoes.at(i).Origem, grupo);
            b->setObjectName(QStringLiteral("conflito%1versao%2").arg(n).arg(i));
            b->setEnabled(v.keepable);
            botoes->addButton(b, int(i));
            auto *versao = new QVBoxLayout;
            versao->setSpacing(0);
            versao->addWidget(b);
            if (!nomeado.Versoes.at(i).Linhas.isEmpty()) {
                auto *rotulo = new Linhas(nomeado.Versoes.at(i).Linhas, grupo, b);
                rotulo->setObjectName(QStringLiteral("conflito%1versao%2linhas").arg(n).arg(i));
                rotulo->setContentsMargins(recuo, 0, 0, 0);
                rotulo->setEnabled(v.keepable);
                versao->addWidget(rotulo);
            }
            l->addLayout(versao);
            if (v.keepable && v.shown && marcada < 0)
                marcada = int(i);
        }
        // What the windows showed, else the first that may be kept.
        for (qsizetype i = 0; marcada < 0 && i < c.versions.size(); ++i)
            if (c.versions.at(i).keepable)
                marcada = int(i);
        if (marcada >= 0)
            botoes->button(marcada)->setChecked(true);
        Grupos << botoes;
        linhas->addWidget(grupo);
    }
    linhas->addStretch();
    auto *rolagem = new QScrollArea(this);
    rolagem->setWidget(lista);
    rolagem->setWidgetResizable(true);

    QPushButton *reconstroi = controles::Botao(this, "btnReconstroi", QStringLiteral("&Reconstruir com as escolhidas"),
                                               QStringLiteral("Refaz a base com as versões escolhidas"), true);
    QPushButton *recupera = controles::Botao(this, "btnRecupera", QStringLiteral("Recuperar um &backup"),
                                             QStringLiteral("Não refaz a base: recupera um backup no lugar dela"));
    connect(reconstroi, &QPushButton::clicked, this, &QDialog::accept);
    connect(recupera, &QPushButton::clicked, this, &QDialog::reject);
    auto *l = new QVBoxLayout(this);
    l->addWidget(explica);
    l->addWidget(rolagem, 1);
    l->addLayout(controles::LinhaBotoes({}, {reconstroi, recupera}));
    // As wide as its longest line, so that no line is cut or scrolled
    // sideways, within the screen's free area, where longer lines wrap; as
    // tall as its rows, within it too (its frame may not be known yet: a
    // tenth of the height is left for it).
    const QRect livre = vek::ui::freeScreenArea(this);
    const QSize cabe = livre.size().shrunkBy(vek::ui::frameMargins(this, pai ? pai->window() : nullptr));
    const int alturaMaxima = std::min(cabe.height(), livre.height() * 9 / 10);
    resize(std::min(LarguraMinima, cabe.width()), alturaMaxima);
    l->activate();
    AlargaMoldura(this, LarguraParaConteudo(rolagem, rolagem->size(), lista->sizeHint()) - rolagem->width());
    l->activate();
    const int altura = height() - rolagem->viewport()->height() + lista->heightForWidth(rolagem->viewport()->width());
    resize(width(), std::min(altura, alturaMaxima));
}

QList<vek::sql::ConflictChoice> TfrmConflitosIndices::Escolhas() const
{
    QList<vek::sql::ConflictChoice> r;
    for (qsizetype n = 0; n < conflitos_.size(); ++n)
        r << vek::sql::ConflictChoice{conflitos_.at(n), std::max(0, Grupos.at(n)->checkedId())};
    return r;
}

std::optional<QList<vek::sql::ConflictChoice>> EscolheVersoes(const QString &base, const QString &guardada,
                                                              const QList<vek::sql::RowConflict> &conflitos,
                                                              QWidget *pai)
{
    TfrmConflitosIndices janela(base, guardada, conflitos, pai);
    if (vek::ui::execDialog(&janela) != QDialog::Accepted)
        return std::nullopt;
    return janela.Escolhas();
}
