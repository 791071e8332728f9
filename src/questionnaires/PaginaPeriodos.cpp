/*
 * Lays out a table of amount boxes, accounts down and age buckets across, once for each type in
 * the page's definition, and frames it with total boxes. The amounts are bound to the window's
 * quarter row through src_; the totals are bound to nothing. Carrega sets the field formats and
 * fills the totals from the stored amounts, the user may overtype them, and Grava posts the row
 * before comparing them. totais_ links the two ends: MostraTotal records the exact sum behind each
 * text, and Total reads it back.
 */
#include "questionnaires/PaginaPeriodos.h"

#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "questionnaires/Questionario.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace paginaperiodos_detail {

QLabel *Rotulo(QWidget *pai, const QString &texto, bool negrito = false)
{
    auto *l = new QLabel(texto, pai);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    if (negrito)
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return l;
}

} // namespace paginaperiodos_detail

TPaginaPeriodos::TPaginaPeriodos(TfrmQuestionario &janela, QWidget *pagina, const TPaginaPeriodosDef &def)
    : janela_(janela), def_(def)
{
    namespace d = paginaperiodos_detail;
    // The amounts are the quarter row's own columns, not fields of the catalogue:
    // the window leaves them editable in every month.
    janela.EditsDoCatalogo = false;
    // Dados reads def_ and janela_, which the initialiser list has already set.
    src_ = new vek::data::DataSource(Dados(), pagina);
    auto *raiz = new QVBoxLayout(pagina);
    raiz->setContentsMargins(0, 0, 0, 0);
    if (def.MostraTitulo) {
        lblTitulo_ = new QLabel(pagina);
        lblTitulo_->setObjectName(QStringLiteral("lblTitulo") + QLatin1String(def.Pagina));
        lblTitulo_->setWordWrap(true);
        raiz->addWidget(lblTitulo_);
    }
    // Tab goes block by block, row by row, as the window reads them.
    const int n = int(PeriodosIdade().size());
    // Each type gets its own grid: column 0 holds the account, columns 1 to n the periods and n +
    // 1 the row total. With six periods the total stands in column 7 and a heading spans 8.
    for (const QString &tipo : def.Tipos) {
        auto *grade = new QGridLayout;
        grade->setSpacing(2);
        int linha = 0;
        // Q17a has a single block without a type, so it gets no heading and its table starts at
        // row 0.
        if (!tipo.isEmpty())
            grade->addWidget(d::Rotulo(pagina, tipo.toUpper(), true), linha++, 0, 1, n + 2);
        grade->addWidget(d::Rotulo(pagina, QStringLiteral("Conta")), linha, 0, 2, 1);
        grade->addWidget(d::Rotulo(pagina, QStringLiteral("Período")), linha, 1, 1, n);
        grade->addWidget(d::Rotulo(pagina, QStringLiteral("TOTAL")), linha, n + 1, 2, 1);
        ++linha;
        for (int p = 0; p < n; ++p)
            grade->addWidget(d::Rotulo(pagina, TituloPeriodo(def, p)), linha, 1 + p);
        ++linha;
        Bloco bloco;
        for (const TContaPeriodos &c : def.Contas) {
            auto *rotulo = new QLabel(QString::fromUtf8(c.Rotulo), pagina);
            grade->addWidget(rotulo, linha, 0);
            for (int p = 0; p < n; ++p) {
                // The database column also names the box: sacPremEmit, Vincendas and the first
                // period give sacPremEmitVincendasPer1a30, edited in
                // edtsacPremEmitVincendasPer1a30.
                const QString coluna = ColunaPeriodo(c, tipo, p);
                auto *e = new vek::data::DBEdit(pagina);
                e->setObjectName(QStringLiteral("edt") + coluna);
                e->setAlignment(Qt::AlignRight);
                e->setMaxChars(def.Tamanho);
                e->setDataSource(src_);
                e->setDataField(coluna);
                grade->addWidget(e, linha, 1 + p);
                valores_ << e;
            }
            auto *total = CaixaTotal(pagina, QStringLiteral("edtTotal") + QLatin1String(c.Prefixo) + tipo);
            grade->addWidget(total, linha, n + 1);
            // Kept in the order of def.Contas, because the totals are later matched to boxes by
            // index alone.
            bloco.Linhas << total;
            ++linha;
        }
        grade->addWidget(d::Rotulo(pagina, QStringLiteral("TOTAL"), true), linha, 0);
        for (int p = 0; p < n; ++p) {
            auto *total = CaixaTotal(pagina, QStringLiteral("edtTotal") + QLatin1String(def.Pagina) + tipo
                                                      + QLatin1String(PeriodosIdade()[p].Sufixo));
            grade->addWidget(total, linha, 1 + p);
            bloco.Colunas << total;
        }
        bloco.Geral = CaixaTotal(pagina, QStringLiteral("edtTotalGeral") + QLatin1String(def.Pagina) + tipo);
        grade->addWidget(bloco.Geral, linha, n + 1);
        blocos_ << bloco;
        raiz->addLayout(grade);
    }
    raiz->addStretch();
}

TKERVOFloatEdit *TPaginaPeriodos::CaixaTotal(QWidget *pai, const QString &nome)
{
    auto *e = new TKERVOFloatEdit(pai);
    e->setObjectName(nome);
    e->SetDecimalPlaces(CasasTotaisPeriodos);
    // A total needs more integer digits than one amount; the page's definition says how many more.
    e->SetDigitosInteiros(DigitosTotaisPeriodos(def_, DigitosValorMoeda));
    e->SetAlignment(Qt::AlignRight);
    e->setText(QStringLiteral("0,00"));
    return e;
}

vek::data::DataSet *TPaginaPeriodos::Dados() const
{
    return def_.Capitalizacao ? janela_.tblDadosTrimestraisCap : janela_.tblDadosTrimestrais;
}

// With the table closed or without a row the amount counts as 0, so totals can still be computed
// and compared.
double TPaginaPeriodos::Valor(const QString &coluna) const
{
    vek::data::DataSet *ds = Dados();
    if (!ds->isActive() || ds->isEmpty())
        return 0;
    return ds->fieldByName(coluna).asFloat();
}

void TPaginaPeriodos::Carrega(const TQuestaoAtual &questao)
{
    if (lblTitulo_)
        lblTitulo_->setText(questao.JustTitulo);
    // Must come before the formats and totals below, since both work on the row it may bring in. A
    // row already being edited is not read again.
    vek::data::DataSet *ds = Dados();
    // The quarter's row may have been written since it was read (the claims
    // page hangs its rows on it): typing goes to that row, never to a second one.
    if (ds->isActive() && ds->isEmpty() && !ds->isEditing())
        ds->requery();
    if (ds->isActive())
        for (const QString &coluna : ColunasPeriodos(def_)) {
            vek::data::Field &f = ds->fieldByName(coluna);
            f.setDisplayFormat(QStringLiteral("#,##0.00"));
            // Typing goes without the thousands separators that the display format adds.
            f.setEditFormat(QStringLiteral("###0.00"));
        }
    // The formats apply to what the boxes show from now on.
    src_->setDataSet(nullptr);
    src_->setDataSet(ds);
    // Overwrites whatever was typed in the total boxes on an earlier visit.
    CarregaTotaisPeriodos();
}

void TPaginaPeriodos::Grava(const TQuestaoAtual &questao, bool confere)
{
    vek::data::DataSet *ds = Dados();
    // Comes before the comparison, so the sums are taken from posted amounts; when a total is then
    // refused, the amounts have already been stored.
    if (ds->isActive())
        ds->checkBrowseMode(); // a row begun and left untouched is not written
    // A question answered "no" is compared only on pages marked ConfereSempre.
    if (confere && (def_.ConfereSempre || questao.Resposta))
        ConfereTotaisPeriodos();
}

void TPaginaPeriodos::MostraTotal(TKERVOFloatEdit *caixa, const vek::text::Decimal &total)
{
    // Only the text is rounded; the value kept beside it is not.
    caixa->setText(TKERVOFloatEdit::Formata(total, CasasTotaisPeriodos));
    // The text the box shows once it has formatted it.
    totais_[caixa].Guarda(QVariant::fromValue(total), caixa->text());
}

vek::text::Decimal TPaginaPeriodos::Total(const TKERVOFloatEdit *caixa) const
{
    const auto posto = totais_.constFind(caixa);
    // Suppose the sum is 10.004 and the box shows 10,00. Left alone, it yields 10.004, so rounding
    // for display costs nothing in the comparison; overtyped with 10,01, it yields 10.01.
    if (posto != totais_.cend() && posto->Mostra(caixa->text()))
        return posto->Valor().value<vek::text::Decimal>();
    return caixa->ValorExato();
}

void TPaginaPeriodos::CarregaTotaisPeriodos()
{
    // The blocks come back in the order of def.Tipos, the same order in which the constructor
    // filled blocos_, so index b means the same block in both.
    const TTotaisPeriodos totais = CalculaTotaisPeriodos(def_, [this](const QString &c) { return Valor(c); });
    for (int b = 0; b < blocos_.size(); ++b) {
        const TTotaisBloco &t = totais[b];
        for (int i = 0; i < t.Linhas.size(); ++i)
            MostraTotal(blocos_[b].Linhas[i], t.Linhas[i]);
        for (int p = 0; p < t.Colunas.size(); ++p)
            MostraTotal(blocos_[b].Colunas[p], t.Colunas[p]);
        MostraTotal(blocos_[b].Geral, t.Geral);
    }
}

// Gathers the boxes into the shape CalculaTotaisPeriodos returns and hands them to the free
// function of the same name. The leading :: on that call is needed because this method hides the
// function.
void TPaginaPeriodos::ConfereTotaisPeriodos()
{
    TTotaisPeriodos totais;
    for (const Bloco &b : blocos_) {
        TTotaisBloco t;
        for (const TKERVOFloatEdit *e : b.Linhas)
            t.Linhas << Total(e);
        for (const TKERVOFloatEdit *e : b.Colunas)
            t.Colunas << Total(e);
        t.Geral = Total(b.Geral);
        totais << t;
    }
    ::ConfereTotaisPeriodos(def_, [this](const QString &c) { return Valor(c); }, totais);
}

void RegistraPaginasPeriodos()
{
    // The factories keep a reference to their definition, which stays valid because
    // PaginasPeriodos returns a static list.
    for (const TPaginaPeriodosDef &def : PaginasPeriodos())
        RegistraPaginaQuestao(QString::fromLatin1(def.Pagina), [&def](TfrmQuestionario &janela, QWidget *pagina) {
            return std::make_unique<TPaginaPeriodos>(janela, pagina, def);
        });
}
