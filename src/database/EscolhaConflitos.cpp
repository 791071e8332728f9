/*
 * Asks the user which version of each conflicting row a rebuilt database keeps, and hands back the
 * choices. EscolheVersoes runs the window and reads Escolhas while the window still exists; a
 * rejected window gives nullopt. The constructor does most of the work: it gets the default
 * choices, the refusals measured against them and the names of the rows, then builds a button
 * group for each conflict and sizes the window to its lines. Conflicts, defaults, refusals and
 * groups are matched by position, and a button's id is its version's index, so these orders must
 * stay in step.
 */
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
        // Row contents may hold characters such as <, which automatic format detection could take
        // for markup.
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
    }
    QSize sizeHint() const override
    {
        const QMargins m = contentsMargins();
        // Measures the text unwrapped, breaking just at its own line ends, so the width is that of
        // the longest line; QLabel's own hint for word-wrapped text may be narrower.
        return fontMetrics().size(0, text()) + QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    QSize minimumSizeHint() const override
    {
        const QMargins m = contentsMargins();
        // Lets the layout squeeze the label and wrap it: with an average character of 7 pixels and
        // a left margin of 20 the minimum is 160 wide, or the hint's width if that is smaller.
        return {std::min(sizeHint().width(), 20 * fontMetrics().averageCharWidth() + m.left() + m.right()),
                fontMetrics().height() + m.top() + m.bottom()};
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // botao_ is null for the lines the versions share, and a disabled version ignores the
        // click. click() goes through the button, so its group unchecks the previous choice. A
        // release outside the label chooses nothing.
        if (botao_ && botao_->isEnabled() && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
            botao_->setFocus(Qt::MouseFocusReason);
            botao_->click();
        }
        QLabel::mouseReleaseEvent(e);
    }

private:
    QAbstractButton *botao_;
};

// "A; B; C; e mais 3": the rows named, and how many more were counted.
QString NomesDeLinhas(const TNomesLinhas &nomes, const QList<vek::sql::RowRef> &linhas, qint64 total)
{
    QStringList r;
    for (const vek::sql::RowRef &l : linhas)
        if (r.size() < 3)
            r << NomeLinha(nomes, l);
    // The total may exceed the rows given: three rows and a total of 6 give "e mais 3". Five rows
    // and a total of 5 also stop at three names, with "e mais 2".
    if (total > r.size())
        r << QStringLiteral("e mais %1").arg(total - r.size());
    return r.join(QStringLiteral("; "));
}

// Why a version cannot be kept, with the rows it would wrong.
QString Recusa(const TNomesLinhas &nomes, const vek::sql::ChoiceRefusal &r)
{
    QStringList motivos;
    // In the plural the inner arg fills %1 with the count and the outer one then fills %2 with the
    // names; in the singular the names go into %1. When both reasons hold, they are joined by ", e
    // ".
    if (r.orphanCount > 0)
        motivos << (r.orphanCount == 1 ? QStringLiteral("deixaria uma linha sem o registro a que se refere: %1")
                                       : QStringLiteral("deixaria %1 linhas sem o registro a que se referem: %2")
                                             .arg(r.orphanCount))
                       .arg(NomesDeLinhas(nomes, r.orphans, r.orphanCount));
    if (!r.duplicates.isEmpty())
        motivos << QStringLiteral("ficaria sob a mesma chave que %1")
                       .arg(NomesDeLinhas(nomes, r.duplicates, r.duplicates.size()));
    return QStringLiteral("Não pode ficar: ") + motivos.join(QStringLiteral(", e "));
}

} // namespace escolhaconflitos_detail

QString NomeLinha(const TNomesLinhas &nomes, const vek::sql::RowRef &linha)
{
    return nomes.Linhas(linha.table, linha.columns, linha.values).join(QStringLiteral(", "));
}

TfrmConflitosIndices::TfrmConflitosIndices(const QString &base, const QString &guardada,
                                           const vek::sql::RebuildExamination &exame,
                                           const QList<vek::sql::ConflictChoice> &anteriores, QWidget *pai)
    : QDialog(pai), conflitos_(exame.conflicts)
{
    using namespace escolhaconflitos_detail;
    setObjectName(QStringLiteral("frmConflitosIndices"));
    setWindowTitle(QStringLiteral("Linhas em conflito"));
    const QList<vek::sql::RowConflict> &conflitos = exame.conflicts;
    // The refusals are judged against these defaults, so the defaults must come first. Both are
    // worked out once: choosing another version in the window does not renew them.
    const QList<vek::sql::ConflictChoice> padrao = vek::sql::defaultChoices(exame, anteriores);
    const QList<QList<std::optional<vek::sql::ChoiceRefusal>>> recusas = vek::sql::versionRefusals(exame, padrao);
    const bool semMarca = std::any_of(conflitos.cbegin(), conflitos.cend(), [](const vek::sql::RowConflict &c) {
        return std::none_of(c.versions.cbegin(), c.versions.cend(), [](const vek::sql::RowVersion &v) { return v.shown; });
    });
    // The four values go into one arg call, so a percent sign in a file path is not taken for a
    // later placeholder.
    auto *explica = new QLabel(
        QStringLiteral("Todas as tabelas da base de dados %1 puderam ser lidas por inteiro, mas em %2 uma tabela e um "
                       "de seus índices discordam: não se sabe qual das versões é a que foi digitada. Escolha a versão "
                       "de cada linha que fica na base refeita; as outras ficam só na base danificada, que será "
                       "guardada tal como está no arquivo %3. A versão \"mostrada nas janelas\" é a que as janelas do "
                       "sistema mostravam.%4")
            .arg(QDir::toNativeSeparators(base),
                 conflitos.size() == 1 ? QStringLiteral("uma linha") : QStringLiteral("%1 linhas").arg(conflitos.size()),
                 QDir::toNativeSeparators(guardada),
                 semMarca ? QStringLiteral(" Onde nenhuma versão está marcada assim, não se sabe qual delas as janelas "
                                           "mostravam.")
                          : QString()),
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
        // A refused version may not be chosen while another of the row may.
        const bool algumaFica = std::any_of(recusas.at(n).cbegin(), recusas.at(n).cend(),
                                            [](const std::optional<vek::sql::ChoiceRefusal> &r) { return !r; });
        for (qsizetype i = 0; i < c.versions.size(); ++i) {
            const vek::sql::RowVersion &v = c.versions.at(i);
            const std::optional<vek::sql::ChoiceRefusal> &recusa = recusas.at(n).at(i);
            // With two versions, one refused, the refused one is disabled. With both refused,
            // neither is disabled for that reason, and each still shows its refusal below; a
            // version that is not keepable is disabled in either case.
            const bool pode = v.keepable && !(recusa && algumaFica);
            auto *b = new QRadioButton(nomeado.Versoes.at(i).Origem, grupo);
            b->setObjectName(QStringLiteral("conflito%1versao%2").arg(n).arg(i));
            b->setEnabled(pode);
            // The id must be the version's index: the default is checked through it below, and
            // Escolhas returns it as the version kept.
            botoes->addButton(b, int(i));
            auto *versao = new QVBoxLayout;
            versao->setSpacing(0);
            versao->addWidget(b);
            QStringList texto = nomeado.Versoes.at(i).Linhas;
            if (recusa)
                texto << Recusa(nomes, *recusa);
            if (!texto.isEmpty()) {
                auto *rotulo = new Linhas(texto, grupo, b);
                rotulo->setObjectName(QStringLiteral("conflito%1versao%2linhas").arg(n).arg(i));
                rotulo->setContentsMargins(recuo, 0, 0, 0);
                rotulo->setEnabled(pode);
                versao->addWidget(rotulo);
            }
            l->addLayout(versao);
        }
        botoes->button(padrao.at(n).kept)->setChecked(true);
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
    // A provisional size at full height: the layout has to be activated on it before the scroll
    // area's width can be measured.
    resize(std::min(LarguraMinima, cabe.width()), alturaMaxima);
    l->activate();
    // Passes on the width still missing: if the content needs 820 and the scroll area has 620,
    // that is 200.
    AlargaMoldura(this, LarguraParaConteudo(rolagem, rolagem->size(), lista->sizeHint()) - rolagem->width());
    l->activate();
    // The part of the window outside the viewport plus the list's height at this width: a window
    // of 900 with a viewport of 700 and a list of 300 gives 500; a list of 1200 gives 1400, which
    // is then cut to alturaMaxima.
    const int altura = height() - rolagem->viewport()->height() + lista->heightForWidth(rolagem->viewport()->width());
    resize(width(), std::min(altura, alturaMaxima));
}

QList<vek::sql::ConflictChoice> TfrmConflitosIndices::Escolhas() const
{
    QList<vek::sql::ConflictChoice> r;
    // checkedId() is -1 when no button is checked; the first version is then taken. The conflict
    // itself goes along with the index, from the window's own copy.
    for (qsizetype n = 0; n < conflitos_.size(); ++n)
        r << vek::sql::ConflictChoice{conflitos_.at(n), std::max(0, Grupos.at(n)->checkedId())};
    return r;
}

std::optional<QList<vek::sql::ConflictChoice>> EscolheVersoes(const QString &base, const QString &guardada,
                                                              const vek::sql::RebuildExamination &exame,
                                                              const QList<vek::sql::ConflictChoice> &anteriores,
                                                              QWidget *pai)
{
    TfrmConflitosIndices janela(base, guardada, exame, anteriores, pai);
    // Pressing Escape or closing the window also rejects it, so it counts as choosing the backup.
    if (vek::ui::execDialog(&janela) != QDialog::Accepted)
        return std::nullopt;
    return janela.Escolhas();
}
