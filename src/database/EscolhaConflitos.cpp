#include "database/EscolhaConflitos.h"

#include "frame/Controles.h"
#include "platform/ui/Dialogs.h"

#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace escolhaconflitos_detail {

// "coluna valor, coluna valor" of the columns given.
QString Valores(const vek::sql::RowConflict &c, const vek::sql::RowVersion &v, const QList<qsizetype> &colunas)
{
    QStringList r;
    for (const qsizetype k : colunas)
        r << c.columns.at(k) + QLatin1Char(' ') + TextoValorConflito(v.values.value(k));
    return r.join(QStringLiteral(", "));
}

// What a version is, beside its values.
QString Origem(const vek::sql::RowConflict &c, const vek::sql::RowVersion &v)
{
    QString r;
    if (c.kind == vek::sql::RowConflict::Kind::SameKey)
        r = QStringLiteral("linha %1 da tabela").arg(v.rowid);
    else if (v.index.isEmpty())
        r = c.kind == vek::sql::RowConflict::Kind::MissingRow ? QStringLiteral("a tabela não tem a linha: ela fica de fora")
                                                              : QStringLiteral("como está na tabela");
    else
        r = QStringLiteral("como está no índice %1").arg(v.index);
    if (v.shown)
        r += QStringLiteral("; mostrada nas janelas");
    if (!v.keepable)
        r += QStringLiteral("; o resto da linha se perdeu, e ela não pode ser refeita");
    return r;
}

// "A; B; C; e mais 3": the rows named, and how many more were counted.
QString Linhas(const QList<vek::sql::RowRef> &linhas, qint64 total)
{
    QStringList nomes;
    for (const vek::sql::RowRef &l : linhas)
        if (nomes.size() < 3)
            nomes << NomeLinha(l);
    if (total > nomes.size())
        nomes << QStringLiteral("e mais %1").arg(total - nomes.size());
    return nomes.join(QStringLiteral("; "));
}

// Why a version cannot be kept, with the rows it would wrong.
QString Recusa(const vek::sql::ChoiceRefusal &r)
{
    QStringList motivos;
    if (r.orphanCount > 0)
        motivos << (r.orphanCount == 1 ? QStringLiteral("deixaria uma linha sem o registro a que se refere: %1")
                                       : QStringLiteral("deixaria %1 linhas sem o registro a que se referem: %2")
                                             .arg(r.orphanCount))
                       .arg(Linhas(r.orphans, r.orphanCount));
    if (!r.duplicates.isEmpty())
        motivos << QStringLiteral("ficaria sob a mesma chave que %1").arg(Linhas(r.duplicates, r.duplicates.size()));
    return QStringLiteral("; não pode ficar: ") + motivos.join(QStringLiteral(", e "));
}

QString Titulo(const vek::sql::RowConflict &c, const QString &iguais)
{
    switch (c.kind) {
    case vek::sql::RowConflict::Kind::SameKey:
        return QStringLiteral("%1: %2 linhas sob a mesma chave (%3)").arg(c.table).arg(c.versions.size()).arg(iguais);
    case vek::sql::RowConflict::Kind::MissingRow:
        return QStringLiteral("%1, linha %2: um índice a nomeia, a tabela não a tem").arg(c.table).arg(c.versions.first().rowid);
    case vek::sql::RowConflict::Kind::KeyDiffers:
        break;
    }
    return QStringLiteral("%1, linha %2 (%3)").arg(c.table).arg(c.versions.first().rowid).arg(iguais);
}

} // namespace escolhaconflitos_detail

QString NomeLinha(const vek::sql::RowRef &linha)
{
    // Its first columns, which hold its key and first values in the tables
    // of the program.
    QStringList valores;
    for (qsizetype k = 0; k < std::min<qsizetype>(linha.columns.size(), 6); ++k)
        valores << linha.columns.at(k) + QLatin1Char(' ') + TextoValorConflito(linha.values.value(k));
    return QStringLiteral("%1, linha %2 (%3)").arg(linha.table).arg(linha.rowid).arg(valores.join(QStringLiteral(", ")));
}

QString TextoValorConflito(const QVariant &valor)
{
    if (valor.isNull())
        return QStringLiteral("(vazio)");
    if (valor.typeId() == QMetaType::Double)
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor.toDouble(), 'g', 15);
    if (valor.typeId() == QMetaType::QByteArray)
        return QStringLiteral("(%1 bytes)").arg(valor.toByteArray().size());
    return valor.toString();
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
    const QList<vek::sql::ConflictChoice> padrao = vek::sql::defaultChoices(exame, anteriores);
    const QList<QList<std::optional<vek::sql::ChoiceRefusal>>> recusas = vek::sql::versionRefusals(exame, padrao);
    const bool semMarca = std::any_of(conflitos.cbegin(), conflitos.cend(), [](const vek::sql::RowConflict &c) {
        return std::none_of(c.versions.cbegin(), c.versions.cend(), [](const vek::sql::RowVersion &v) { return v.shown; });
    });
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

    auto *lista = new QWidget;
    auto *linhas = new QVBoxLayout(lista);
    for (qsizetype n = 0; n < conflitos.size(); ++n) {
        const vek::sql::RowConflict &c = conflitos.at(n);
        // The columns every version holds alike name the row; the others tell the versions apart.
        QList<qsizetype> iguais, diferentes;
        for (qsizetype k = 0; k < c.columns.size(); ++k) {
            bool igual = true;
            for (const vek::sql::RowVersion &v : c.versions)
                igual = igual && v.values.value(k) == c.versions.first().values.value(k)
                        && v.values.value(k).typeId() == c.versions.first().values.value(k).typeId();
            (igual ? iguais : diferentes) << k;
        }
        auto *grupo = new QGroupBox(Titulo(c, Valores(c, c.versions.first(), iguais)), lista);
        grupo->setObjectName(QStringLiteral("conflito%1").arg(n));
        auto *botoes = new QButtonGroup(grupo);
        auto *l = new QVBoxLayout(grupo);
        // A refused version may not be chosen while another of the row may.
        const bool algumaFica = std::any_of(recusas.at(n).cbegin(), recusas.at(n).cend(),
                                            [](const std::optional<vek::sql::ChoiceRefusal> &r) { return !r; });
        for (qsizetype i = 0; i < c.versions.size(); ++i) {
            const vek::sql::RowVersion &v = c.versions.at(i);
            const std::optional<vek::sql::ChoiceRefusal> &recusa = recusas.at(n).at(i);
            const QString valores = c.kind == vek::sql::RowConflict::Kind::MissingRow && v.index.isEmpty()
                                        ? QString()
                                        : Valores(c, v, diferentes) + QStringLiteral(" — ");
            auto *b = new QRadioButton(valores + Origem(c, v) + (recusa ? Recusa(*recusa) : QString()), grupo);
            b->setObjectName(QStringLiteral("conflito%1versao%2").arg(n).arg(i));
            b->setEnabled(v.keepable && !(recusa && algumaFica));
            botoes->addButton(b, int(i));
            l->addWidget(b);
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
    // Inside the screen's free area, as tall as its rows need.
    const QSize tela = (pai && pai->screen() ? pai->screen() : QGuiApplication::primaryScreen())->availableGeometry().size();
    resize(std::min(900, tela.width() - 40), std::min(lista->sizeHint().height() + explica->sizeHint().height() + 120,
                                                      tela.height() - 80));
}

QList<vek::sql::ConflictChoice> TfrmConflitosIndices::Escolhas() const
{
    QList<vek::sql::ConflictChoice> r;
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
    if (vek::ui::execDialog(&janela) != QDialog::Accepted)
        return std::nullopt;
    return janela.Escolhas();
}
