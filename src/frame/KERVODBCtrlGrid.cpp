#include "frame/KERVODBCtrlGrid.h"

#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "platform/core/Exception.h"
#include "platform/data/Field.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/TextWidth.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollBar>
#include <algorithm>
#include <optional>

namespace ctrlgridimpl {

// A dotted line from a caption to its values.
const QString &pontos()
{
    static const QString p(255, QLatin1Char('.'));
    return p;
}

} // namespace ctrlgridimpl

// --- TDisposicaoGrade -----------------------------------------------------------------------

TDisposicaoGrade::TDisposicaoGrade(QWidget *referencia, const std::vector<TColunaGrade> &colunas)
    : referencia_(referencia), colunas_(colunas)
{
    setSizeConstraint(QLayout::SetNoConstraint);
    setContentsMargins(0, 0, 0, 0);
    for (const TColunaGrade &c : colunas_) {
        valores_ += c.Valor() ? 1 : 0;
        larguras_.push_back(c.Largura);
    }
}

void TDisposicaoGrade::DefineLargura(int coluna, int largura)
{
    if (larguras_[size_t(coluna)] == largura)
        return;
    larguras_[size_t(coluna)] = largura;
    colocada_ = -1; // every row is placed again
}

int TDisposicaoGrade::ColunaDoCampo(int campo) const
{
    for (size_t c = 0; c < colunas_.size(); ++c)
        if (colunas_[c].Valor() && colunas_[c].Campo == campo)
            return int(c);
    return -1;
}

void TDisposicaoGrade::Redimensiona(int linhas)
{
    celulas_.resize(size_t(linhas) * colunas_.size(), nullptr);
    guias_.resize(size_t(linhas), nullptr);
}

void TDisposicaoGrade::ColocaLinha(int row) const
{
    QWidget *primeira = Celula(row, 0);
    if (!primeira || !referencia_)
        return;
    const int topo = Topo(row);
    // The caption keeps the width of its text; a box fills the row, or is
    // narrowed to its caption and one blank when values follow it.
    if (colunas_.front().Tipo == TCelulaGrade::Caixa) {
        const auto *caixa = static_cast<QAbstractButton *>(primeira);
        // Never narrower than the box and its whole caption need in the present style.
        const int largura = valores_ ? std::max(caixa->fontMetrics().horizontalAdvance(caixa->text() + QLatin1Char(' ')) + 18,
                                                caixa->sizeHint().width())
                                     : referencia_->width() - 20;
        primeira->setGeometry(5, topo + 10, largura, 21);
    } else {
        primeira->setGeometry(5, topo + 13, primeira->width(), 21);
    }
    if (!valores_)
        return;
    int x = referencia_->width();
    for (size_t c = 1; c < colunas_.size(); ++c) {
        QWidget *valor = Celula(row, int(c));
        // A value that needs more room than its column (a whole date) gets it.
        const int largura = qMax(larguras_[c], valor->minimumWidth());
        x -= colunas_[c].Espaco + largura;
        valor->setGeometry(x, topo + 10, largura, 21);
    }
    const int inicio = primeira->x() + primeira->width() + 1;
    Guia(row)->setGeometry(inicio, topo + 13, qMax(0, x - 3 - inicio), 21);
}

void TDisposicaoGrade::Atualiza()
{
    if (!referencia_ || referencia_->width() == colocada_)
        return;
    colocada_ = referencia_->width();
    for (int i = 0; i < Linhas(); ++i)
        ColocaLinha(i);
}

void TDisposicaoGrade::setGeometry(const QRect &r)
{
    QLayout::setGeometry(r);
    Atualiza();
}

QSize TDisposicaoGrade::sizeHint() const
{
    return QSize(referencia_ ? referencia_->width() : 0, Linhas() * AlturaLinha + 40);
}

void TDisposicaoGrade::addItem(QLayoutItem *item)
{
    delete item; // the rows' controls are placed by row, not held as items
}

// --- TKERVODBCtrlGridVEK ---------------------------------------------------------------------

TKERVODBCtrlGridVEK::TKERVODBCtrlGridVEK(QWidget *parent, std::initializer_list<TColunaGrade> colunas)
    : QScrollArea(parent), colunas_(colunas)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NovoPainel();
    setWidget(painel_);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ConstroiVisiveis(); });
}

TKERVODBCtrlGridVEK::~TKERVODBCtrlGridVEK()
{
    if (painel_->layout() != disposicao_)
        delete disposicao_;
}

void TKERVODBCtrlGridVEK::SetEnableCtrls(bool value)
{
    enableCtrls_ = value;
}

void TKERVODBCtrlGridVEK::AddParam(const QString &name, const QVariant &value, vek::FieldType type)
{
    for (Parametro &p : params_) {
        if (p.nome.compare(name, Qt::CaseInsensitive) == 0) {
            p.valor = value;
            p.tipo = type;
            return;
        }
    }
    params_.append({name, value, type});
}

void TKERVODBCtrlGridVEK::SetParamValue(vek::data::DataSet &query, const QString &name, const QVariant &value,
                                        vek::FieldType type)
{
    DefineParametro(query, name, value, type);
}

void TKERVODBCtrlGridVEK::DefineParametros(vek::data::DataSet &q) const
{
    for (const Parametro &p : params_)
        SetParamValue(q, p.nome, p.valor, p.tipo);
}

QStringList TKERVODBCtrlGridVEK::NomesChave() const
{
    QStringList r;
    for (const QString &n : keyField_.split(QLatin1Char(';')))
        if (!n.trimmed().isEmpty())
            r << n.trimmed();
    return r;
}

void TKERVODBCtrlGridVEK::DefineChaves(vek::data::DataSet &q, int row) const
{
    const QStringList nomes = NomesChave();
    const QVariantList &chaves = keys_[size_t(row)];
    for (int k = 0; k < nomes.size() && k < chaves.size(); ++k)
        SetParamValue(q, nomes[k], chaves[k], keyType_ == ktString ? vek::FieldType::String : vek::FieldType::Integer);
}

void TKERVODBCtrlGridVEK::DefineChaveAtual(int row)
{
    currentKey_ = keys_[size_t(row)];
}

QVariant TKERVODBCtrlGridVEK::GetKey(int row) const
{
    const QVariantList &chaves = keys_[size_t(row)];
    return chaves.size() == 1 ? chaves.first() : QVariant(chaves);
}

QString TKERVODBCtrlGridVEK::KeyText(int row) const
{
    QStringList r;
    for (const QVariant &v : keys_[size_t(row)])
        r << v.toString();
    return r.join(QLatin1Char(';'));
}

QString TKERVODBCtrlGridVEK::ControlName(int row) const
{
    QStringList r{QString::number(row)};
    for (const QVariant &v : keys_[size_t(row)])
        r << v.toString();
    return r.join(QLatin1Char('_'));
}

void TKERVODBCtrlGridVEK::Changed()
{
    if (preenchendo_ || carregando_)
        return;
    hasChanged_ = true;
    if (OnChange)
        OnChange(this);
}

void TKERVODBCtrlGridVEK::ClearAll()
{
    ClearValues();
    Changed();
}

bool TKERVODBCtrlGridVEK::RowChanged(int row)
{
    // Only what the user changed is written: a row never built, or whose
    // values show what the load put in them, keeps what is stored, to the
    // last decimal (what a window's AfterEachLoad changed is written too).
    return Construida(row) && EstadoValores(row) != carregados_[size_t(row)];
}

QStringList TKERVODBCtrlGridVEK::EstadoValores(int row) const
{
    // Each value's text, a number marked when it is read as it shows: a
    // number box showing the text its load put in gives back the stored
    // number, however it came back to that text, so the row stores what it
    // stored; one left with another text is the user's, also where it then
    // shows as the stored one did.
    QStringList r;
    for (size_t c = 1; c < colunas_.size(); ++c) {
        const auto *e = qobject_cast<const QLineEdit *>(disposicao_->Celula(row, int(c)));
        if (!e)
            continue;
        const auto *numero = qobject_cast<const TKERVOFloatEdit *>(e);
        r << (numero && !numero->MostraValorPosto() ? QStringLiteral("lido:") : QString()) + e->text();
    }
    return r;
}

vek::data::Field &TKERVODBCtrlGridVEK::CampoFonte(const QString &name) const
{
    return source_->fieldByName(name);
}

void TKERVODBCtrlGridVEK::NovoPainel()
{
    if (painel_) {
        takeWidget();
        if (painel_->layout() != disposicao_)
            delete disposicao_;
        delete painel_;
    }
    painel_ = new QWidget;
    painel_->setObjectName(QStringLiteral("painel"));
    // Set on the panel when Load has built the rows.
    disposicao_ = new TDisposicaoGrade(this, colunas_);
}

void TKERVODBCtrlGridVEK::Load()
{
    TCongelaPintura congela(this); // rows are built unseen, whatever happens
    // What the load and the window's handlers of each control do to the rows
    // (a value emptied or given other decimals) is not the user's change.
    carregando_ = true;
    const auto carregado = qScopeGuard([this] { carregando_ = false; });
    hasChanged_ = false;
    rowCount_ = 0;
    keys_.clear();
    registros_.clear();
    registroValido_ = false;
    linhaRegistro_ = -1;
    // The panel is shown with all its rows at once, also when building fails half way.
    struct Mostra {
        TKERVODBCtrlGridVEK *g;
        ~Mostra()
        {
            if (!g->painel_->layout())
                g->painel_->setLayout(g->disposicao_);
            g->painel_->resize(g->viewport()->width(), g->rowCount_ * TDisposicaoGrade::AlturaLinha + 40);
            if (g->widget() != g->painel_)
                g->setWidget(g->painel_);
            g->disposicao_->Atualiza();
        }
    } mostra{this};
    const auto descarta = [this] {
        FreeRows();
        NovoPainel();
    };
    if (!source_) {
        descarta();
        return;
    }
    try {
        DefineParametros(*source_);
        source_->close();
        source_->open();
    } catch (...) {
        descarta();
        throw;
    }
    const QStringList nomes = NomesChave();
    QList<vek::data::Field *> camposChave;
    for (const QString &n : nomes)
        camposChave << &source_->fieldByName(n);
    const int n = source_->recordCount();
    keys_.assign(size_t(n), QVariantList());
    registros_.resize(size_t(n));
    camposRegistro_.clear();
    for (const vek::data::Field *f : source_->fields())
        camposRegistro_.push_back({f->fieldName(), f->dataType(), f->size()});
    // The rows of the previous load are filled again where the variant keeps
    // them; the others are built (and shown, on a panel already shown) when
    // they are in view, or kept as records until they are.
    // The widest value each number column shows in these rows, by the
    // decimals the catalogue gives each row's field.
    std::vector<int> inteiros(colunas_.size(), 0);
    const vek::data::Field *casasCatalogo = source_->findField(QStringLiteral("cmpCasasDecimais"));
    const bool mantidas = KeepRows(n);
    if (!mantidas) {
        descarta();
        AllocRows(n);
    }
    disposicao_->Atualiza(); // rows are placed by the width of now
    const std::pair<int, int> faixa = Faixa(mantidas ? verticalScrollBar()->value() : 0);
    faixaLoad_ = faixa.second;
    const auto fimFaixa = qScopeGuard([this] { faixaLoad_ = -1; });
    source_->disableControls();
    try {
        source_->first();
        for (int i = 0; i < n; ++i) {
            QVariantList chaves;
            for (vek::data::Field *f : camposChave)
                chaves << (keyType_ == ktString ? QVariant(f->asString()) : QVariant(int(f->asInteger())));
            keys_[size_t(i)] = chaves;
            currentKey_ = chaves;
            rowCount_ = i + 1;
            for (size_t c = 1; c < colunas_.size(); ++c)
                inteiros[c] = std::max(inteiros[c], DigitosDoValor(colunas_[c], casasCatalogo));
            if (mantidas && RefillRow(i)) {
                // a kept row, filled again
            } else if (i >= faixa.first && i < faixa.second) {
                const qsizetype antes = painel_->children().size();
                CreateRow(i);
                if (mantidas) {
                    MostraNovos(antes);
                    OrdemTab(i);
                }
            } else {
                GuardaRegistro(i);
            }
            source_->next();
        }
    } catch (...) {
        source_->enableControls();
        throw;
    }
    source_->enableControls();
    source_->close();
    AlargaValores(inteiros);
    if (AfterLoad)
        AfterLoad(this);
}

int TKERVODBCtrlGridVEK::CasasDaColuna(const TColunaGrade &c)
{
    return c.Tipo == TCelulaGrade::Inteiro ? 0 : 2;
}

int TKERVODBCtrlGridVEK::DigitosDoValor(const TColunaGrade &c, const vek::data::Field *casasCatalogo)
{
    if (c.Tipo != TCelulaGrade::Numero && c.Tipo != TCelulaGrade::Inteiro)
        return 0;
    // The row's field holds 15 digits, its decimals among them: those the
    // catalogue gives the field of the first value, else those shown.
    const int mostradas = CasasDaColuna(c);
    int casas = mostradas;
    if (c.Campo == 1 && casasCatalogo && !casasCatalogo->isNull() && casasCatalogo->asInteger() >= 0)
        casas = int(std::min<qint64>(casasCatalogo->asInteger(), MaximoDigitosValor - 1));
    // More decimals than shown round up to one more digit before the comma (99,999 shows 100,00).
    return MaximoDigitosValor - casas + (casas > mostradas ? 1 : 0);
}

void TKERVODBCtrlGridVEK::AlargaValores(const std::vector<int> &inteiros)
{
    for (size_t c = 1; c < colunas_.size(); ++c) {
        int largura = colunas_[c].Largura;
        if (inteiros[c] > 0)
            largura = std::max(largura, vek::ui::lineEditWidthFor(
                                            this, TKERVOFloatEdit::TextoMaisLargo(CasasDaColuna(colunas_[c]), inteiros[c])));
        disposicao_->DefineLargura(int(c), largura);
    }
}

void TKERVODBCtrlGridVEK::Save()
{
    if (!insert_ || !delete_)
        return;
    vek::sql::Connection *conDelete = delete_->connection();
    vek::sql::Connection *conInsert = insert_->connection();
    if (!conDelete || !conInsert)
        throw vek::Exception(QStringLiteral("O conjunto de dados não tem conexão."));
    // All rows or none: a failure rolls back and leaves HasChanged set, so the save is tried again.
    vek::sql::Transaction transacao(*conDelete);
    std::optional<vek::sql::Transaction> transacaoInsert;
    if (conInsert != conDelete)
        transacaoInsert.emplace(*conInsert);
    // One delete and one insert statement for every row, each prepared once.
    vek::data::DataSet exclui(*conDelete, delete_->sql());
    vek::data::DataSet inclui(*conInsert, insert_->sql());
    inclusao_ = &inclui;
    struct Solta {
        vek::data::DataSet *&p;
        ~Solta() { p = nullptr; }
    } solta{inclusao_};
    // A row not built is left as stored where building it would show just
    // its record; otherwise (a window's AfterEachLoad may change it) it is built first.
    bool simples = LinhasPendentesSimples();
    for (const TColunaGrade &c : colunas_)
        simples = simples && (c.Tipo == TCelulaGrade::Rotulo || c.Tipo == TCelulaGrade::Numero
                              || c.Tipo == TCelulaGrade::Inteiro);
    for (int i = 0; i < rowCount_; ++i) {
        DefineChaveAtual(i);
        if (!Construida(i) && !simples)
            ConstroiLinha(i);
        if (!RowChanged(i))
            continue;
        exclui.params().clearValues();
        DefineParametros(exclui);
        DefineChaves(exclui, i);
        exclui.execSql();
        InsertRow(i);
    }
    if (transacaoInsert)
        transacaoInsert->commit();
    transacao.commit();
    // Inside a caller's transaction the rows are stored only when it commits.
    conDelete->whenCommitted(this, [this] {
        hasChanged_ = false;
        // What the rows show is what is stored now.
        for (int i = 0; i < rowCount_ && size_t(i) < carregados_.size(); ++i)
            if (Construida(i))
                carregados_[size_t(i)] = EstadoValores(i);
        Saved();
    });
}

void TKERVODBCtrlGridVEK::ExecutaInsert(int row, const std::function<void(vek::data::DataSet &)> &valores)
{
    // The row's query starts without values, as a new one would.
    std::optional<vek::data::DataSet> propria;
    vek::data::DataSet *inclui = inclusao_;
    if (inclui)
        inclui->params().clearValues();
    else
        inclui = &propria.emplace(*insert_->connection(), insert_->sql());
    if (BeforeInsert)
        BeforeInsert(*inclui);
    DefineParametros(*inclui);
    DefineChaves(*inclui, row);
    valores(*inclui);
    inclui->execSql();
}

QVariant TKERVODBCtrlGridVEK::ValorNumero(const TKERVOFloatEdit *e)
{
    return e->text().isEmpty() ? QVariant() : QVariant(e->Value());
}

QVariant TKERVODBCtrlGridVEK::ValorTexto(const QLineEdit *e)
{
    return e->text().isEmpty() ? QVariant() : QVariant(e->text());
}

namespace {

// A caption's font for the catalogue's format: 1 and 3 bold, 2 italic,
// anything else the grid's own.
QFont FonteRotulo(QFont f, qint64 formato)
{
    if (formato == 1 || formato == 2 || formato == 3) {
        f.setBold(formato != 2);
        f.setItalic(formato == 2);
    }
    return f;
}

// A caption numbered with its row ("03 Prêmios").
QString RotuloNumerado(const QString &texto, int row)
{
    return QStringLiteral("%1 ").arg(row + 1, 2, 10, QLatin1Char('0')) + texto;
}

} // namespace

void TKERVODBCtrlGridVEK::AplicaEstiloRotulo(QLabel *rotulo)
{
    const vek::data::Field *formato = source_->findField(formatField_);
    const qint64 estilo = formato ? formato->asInteger() : 0;
    if (estilo == 1 || estilo == 2 || estilo == 3)
        rotulo->setFont(FonteRotulo(rotulo->font(), estilo));
}

int TKERVODBCtrlGridVEK::LarguraLegenda(const QString &texto, qint64 formato) const
{
    const QFont f = FonteRotulo(font(), formato);
    const int largura = QFontMetrics(f).horizontalAdvance(texto);
    // A box: its mark and a blank beside the caption.
    return colunas_.front().Tipo == TCelulaGrade::Caixa ? largura + QFontMetrics(f).horizontalAdvance(QLatin1Char(' ')) + 18
                                                        : largura;
}

int TKERVODBCtrlGridVEK::LarguraLegendas() const
{
    int indiceTexto = -1, indiceFormato = -1;
    for (size_t k = 0; k < camposRegistro_.size(); ++k) {
        if (camposRegistro_[k].nome.compare(labelField_, Qt::CaseInsensitive) == 0)
            indiceTexto = int(k);
        else if (camposRegistro_[k].nome.compare(formatField_, Qt::CaseInsensitive) == 0)
            indiceFormato = int(k);
    }
    int maior = 0;
    for (int row = 0; row < rowCount_; ++row) {
        if (const QWidget *primeira = disposicao_->Celula(row, 0)) {
            maior = std::max(maior, primeira->width());
            continue;
        }
        const std::vector<QVariant> &r = registros_[size_t(row)];
        if (indiceTexto < 0 || size_t(indiceTexto) >= r.size())
            continue;
        QString texto = r[size_t(indiceTexto)].toString();
        if (numberLabel_)
            texto = RotuloNumerado(texto, row);
        const qint64 formato = indiceFormato >= 0 && size_t(indiceFormato) < r.size() ? r[size_t(indiceFormato)].toLongLong() : 0;
        maior = std::max(maior, LarguraLegenda(texto, formato));
    }
    return maior;
}

int TKERVODBCtrlGridVEK::LarguraParaLegenda(int legenda) const
{
    // As ColocaLinha places a row: the caption from 5, the values from the
    // right edge, the leader between them.
    int valores = 0;
    for (size_t c = 1; c < colunas_.size(); ++c)
        valores += colunas_[c].Espaco + disposicao_->Largura(int(c));
    return 5 + legenda + 1 + 3 + valores;
}

void TKERVODBCtrlGridVEK::PreencheRotulo(QLabel *rotulo, int row, bool numerar)
{
    QString texto = CampoFonte(labelField_).asString();
    if (numerar)
        texto = RotuloNumerado(texto, row);
    RestauraControle(rotulo);
    if (rotulo->text() != texto)
        rotulo->setText(texto);
    AplicaEstiloRotulo(rotulo);
    rotulo->resize(rotulo->sizeHint().width(), 21); // as wide as its text
}

void TKERVODBCtrlGridVEK::RestauraControle(QWidget *w)
{
    if (w->testAttribute(Qt::WA_Disabled))
        w->setEnabled(true);
    if (w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden))
        w->setVisible(true);
    if (w->testAttribute(Qt::WA_SetFont))
        w->setFont(QFont());
    if (w->testAttribute(Qt::WA_SetPalette))
        w->setPalette(QPalette());
    if (!w->toolTip().isEmpty())
        w->setToolTip(QString());
    if (!w->styleSheet().isEmpty())
        w->setStyleSheet(QString());
}

void TKERVODBCtrlGridVEK::PreencheNumero(TKERVOFloatEdit *e, const QString &prefixo, int row, const QString &campo,
                                         int casas)
{
    RestauraControle(e);
    const QString nome = NomeValor(prefixo, row);
    if (e->objectName() != nome)
        e->setObjectName(nome);
    if (e->DecimalPlaces() != casas)
        e->SetDecimalPlaces(casas);
    // A whole number of an integer column is refused beyond its range.
    e->SetTipoCampo(CampoFonte(campo).dataType());
    // The stored number, kept whole by the edit (a row left as loaded gives
    // back what is stored) and formatted at once, so that the edit lays its
    // text out once (text that is not a number is left to it, which reports it).
    const vek::data::Field &f = CampoFonte(campo);
    const QString texto = f.asString();
    double numero = 0;
    preenchendo_ = true;
    if (texto.isEmpty())
        e->clear();
    else if (vek::text::tryReadNumber(texto, &numero))
        e->SetValor(vek::isNumericType(f.dataType()) ? f.asFloat() : numero);
    else
        e->setText(texto);
    preenchendo_ = false;
    e->setReadOnly(!enableCtrls_);
}

QString TKERVODBCtrlGridVEK::NomeValor(const QString &prefixo, int row) const
{
    return prefixo + objectName() + ControlName(row);
}

const QString &TKERVODBCtrlGridVEK::CampoDoValor(int campo) const
{
    return campo == 3 ? editField3_ : campo == 2 ? editField2_ : editField_;
}

QCheckBox *TKERVODBCtrlGridVEK::CriaCaixa(int)
{
    throw vek::Exception(QStringLiteral("Esta grade não tem caixas de marcação."));
}

QWidget *TKERVODBCtrlGridVEK::CriaCelula(const TColunaGrade &c, int row)
{
    QWidget *w = nullptr;
    switch (c.Tipo) {
    case TCelulaGrade::Caixa:
        return CriaCaixa(row);
    case TCelulaGrade::Rotulo: {
        auto *rotulo = new QLabel(painel_);
        rotulo->setTextFormat(Qt::PlainText);
        rotulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = rotulo;
        break;
    }
    case TCelulaGrade::Numero:
    case TCelulaGrade::Inteiro:
        w = new TKERVOFloatEdit(painel_);
        break;
    case TCelulaGrade::Data: {
        // A date that does not exist is refused as it is left, as in every date edit.
        auto *data = new TKERVODateEdit(painel_);
        data->setCheckOnExit(true);
        // The whole date beside the calendar button.
        data->setMinimumWidth(data->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 40);
        w = data;
        break;
    }
    case TCelulaGrade::Texto:
        w = new TKERVOEdit(painel_);
        break;
    }
    PreencheCelula(w, c, row);
    if (c.Valor())
        connect(static_cast<QLineEdit *>(w), &QLineEdit::textChanged, this, &TKERVODBCtrlGridVEK::Changed);
    return w;
}

// Fills a caption or a value from the current record, on a new control or a kept one.
void TKERVODBCtrlGridVEK::PreencheCelula(QWidget *w, const TColunaGrade &c, int row)
{
    const QString prefixo = QStringLiteral("c%1_").arg(c.Campo);
    const QString &campo = CampoDoValor(c.Campo);
    switch (c.Tipo) {
    case TCelulaGrade::Caixa:
        break;
    case TCelulaGrade::Rotulo:
        PreencheRotulo(static_cast<QLabel *>(w), row, numberLabel_);
        break;
    case TCelulaGrade::Numero:
    case TCelulaGrade::Inteiro:
        PreencheNumero(static_cast<TKERVOFloatEdit *>(w), prefixo, row, campo, CasasDaColuna(c));
        break;
    case TCelulaGrade::Data:
    case TCelulaGrade::Texto: {
        auto *e = static_cast<QLineEdit *>(w);
        RestauraControle(e);
        e->setObjectName(NomeValor(prefixo, row));
        preenchendo_ = true;
        if (c.Tipo == TCelulaGrade::Data)
            static_cast<TKERVODateEdit *>(e)->setDate(CampoFonte(campo).asDate());
        else
            e->setText(CampoFonte(campo).asString());
        preenchendo_ = false;
        e->setReadOnly(!enableCtrls_);
        break;
    }
    }
}

void TKERVODBCtrlGridVEK::CreateRow(int row)
{
    // The caption or the box, then the values left to right (the order of Tab).
    disposicao_->DefineCelula(row, 0, CriaCelula(colunas_.front(), row));
    for (size_t c = colunas_.size() - 1; c > 0; --c)
        disposicao_->DefineCelula(row, int(c), CriaCelula(colunas_[c], row));
    if (disposicao_->TemValores()) {
        auto *guia = new QLabel(ctrlgridimpl::pontos(), painel_);
        guia->setObjectName(QStringLiteral("guiaPontos"));
        guia->setTextFormat(Qt::PlainText);
        guia->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        disposicao_->DefineGuia(row, guia);
    }
    DepoisDeCarregar(row);
}

bool TKERVODBCtrlGridVEK::RefillRow(int row)
{
    if (!Construida(row))
        return false;
    for (size_t c = 0; c < colunas_.size(); ++c)
        PreencheCelula(Celula(row, int(c)), colunas_[c], row);
    if (QLabel *guia = disposicao_->Guia(row))
        RestauraControle(guia);
    DepoisDeCarregar(row);
    return true;
}

void TKERVODBCtrlGridVEK::DepoisDeCarregar(int row)
{
    carregados_[size_t(row)] = EstadoValores(row);
    LinhaPreenchida(row);
    disposicao_->ColocaLinha(row);
    if (!AfterEachLoad)
        return;
    for (size_t c = 0; c < colunas_.size(); ++c)
        if (colunas_[c].AposCarga)
            AfterEachLoad(Celula(row, int(c)));
}

void TKERVODBCtrlGridVEK::AllocRows(int count)
{
    disposicao_->Redimensiona(0);
    disposicao_->Redimensiona(count);
    carregados_.assign(size_t(count), QStringList());
}

bool TKERVODBCtrlGridVEK::KeepRows(int count)
{
    // Without rows to keep, the rows are built on a new panel, unseen, and
    // shown at once: on a panel already shown each would be shown by itself.
    if (!mantemLinhas_ || disposicao_->Linhas() == 0 || !Construida(0))
        return false;
    for (int i = count; i < disposicao_->Linhas(); ++i) {
        for (size_t c = 0; c < colunas_.size(); ++c)
            delete disposicao_->Celula(i, int(c));
        delete disposicao_->Guia(i);
    }
    disposicao_->Redimensiona(count);
    carregados_.resize(size_t(count));
    return true;
}

QLineEdit *TKERVODBCtrlGridVEK::Valor(int row, int campo) const
{
    return static_cast<QLineEdit *>(Celula(row, disposicao_->ColunaDoCampo(campo)));
}

QList<QLineEdit *> TKERVODBCtrlGridVEK::Valores(int row) const
{
    QList<QLineEdit *> r;
    for (size_t c = colunas_.size() - 1; c > 0; --c)
        r << static_cast<QLineEdit *>(Celula(row, int(c)));
    return r;
}

void TKERVODBCtrlGridVEK::LimpaValor(QLineEdit *e)
{
    if (auto *data = qobject_cast<vek::ui::DateEdit *>(e))
        data->setDate(QDate());
    else
        e->clear();
}

void TKERVODBCtrlGridVEK::ClearValues()
{
    if (colunas_.front().Tipo == TCelulaGrade::Caixa)
        for (int i = 0; i < rowCount_; ++i)
            static_cast<QCheckBox *>(Celula(i, 0))->setChecked(false);
    for (int i = 0; i < rowCount_; ++i)
        for (QLineEdit *e : Valores(i))
            LimpaValor(e);
}

bool TKERVODBCtrlGridVEK::TemConteudo(int row) const
{
    for (const QLineEdit *e : Valores(row))
        if (!e->text().isEmpty())
            return true;
    return false;
}

void TKERVODBCtrlGridVEK::InsertRow(int row)
{
    if (!TemConteudo(row))
        return; // an emptied row leaves no value row
    ExecutaInsert(row, [&](vek::data::DataSet &q) {
        for (int campo = 1; campo <= 3; ++campo) {
            const int c = disposicao_->ColunaDoCampo(campo);
            if (c < 0)
                continue;
            const QString &nome = CampoDoValor(campo);
            QWidget *w = Celula(row, c);
            switch (colunas_[size_t(c)].Tipo) {
            case TCelulaGrade::Data: {
                // Only the blank mask: no date. A date that does not exist
                // refuses the whole save: the stored one stays.
                const auto *data = static_cast<const TKERVODateEdit *>(w);
                data->checkValidDate();
                SetParamValue(q, nome, data->isBlank() ? QVariant() : QVariant(data->date().startOfDay()),
                              vek::FieldType::DateTime);
                break;
            }
            case TCelulaGrade::Texto:
                SetParamValue(q, nome, ValorTexto(static_cast<QLineEdit *>(w)), vek::FieldType::String);
                break;
            default:
                SetParamValue(q, nome, ValorNumero(static_cast<TKERVOFloatEdit *>(w)), vek::FieldType::Float);
            }
        }
    });
}

void TKERVODBCtrlGridVEK::resizeEvent(QResizeEvent *e)
{
    QScrollArea::resizeEvent(e);
    ConstroiVisiveis();
    if (disposicao_->LarguraColocada() == width())
        return;
    painel_->resize(viewport()->width(), painel_->height());
    disposicao_->Atualiza();
}

// --- Rows built when they are needed ---------------------------------------------------------

QWidget *TKERVODBCtrlGridVEK::Celula(int row, int coluna) const
{
    if (!Construida(row))
        const_cast<TKERVODBCtrlGridVEK *>(this)->ConstroiLinha(row);
    return disposicao_->Celula(row, coluna);
}

std::pair<int, int> TKERVODBCtrlGridVEK::Faixa(int topo) const
{
    const int altura = std::max(viewport()->height(), 1);
    const int de = std::max(0, (topo - altura) / TDisposicaoGrade::AlturaLinha);
    const int ate = (topo + 2 * altura) / TDisposicaoGrade::AlturaLinha + 2;
    return {de, ate};
}

void TKERVODBCtrlGridVEK::ConstroiVisiveis()
{
    if (faixaLoad_ >= 0 || rowCount_ == 0)
        return;
    const auto [de, ate] = Faixa(verticalScrollBar()->value());
    for (int i = de; i < std::min(ate, rowCount_); ++i)
        ConstroiLinha(i);
}

void TKERVODBCtrlGridVEK::ConstroiTodas()
{
    for (int i = 0; i < rowCount_; ++i)
        ConstroiLinha(i);
}

void TKERVODBCtrlGridVEK::GuardaRegistro(int row)
{
    std::vector<QVariant> &r = registros_[size_t(row)];
    r.clear();
    r.reserve(camposRegistro_.size());
    for (int k = 0; k < source_->fieldCount(); ++k)
        r.push_back(source_->field(k).value());
}

void TKERVODBCtrlGridVEK::PosicionaRegistro(int row)
{
    if (!registroValido_) {
        delete registro_;
        registro_ = new vek::data::DataSet(this);
        registro_->setObjectName(QStringLiteral("registro"));
        for (const CampoRegistro &c : camposRegistro_)
            registro_->addField(c.nome, c.tipo, c.tamanho);
        registro_->setWritesToDatabase(false);
        registro_->createDataSet();
        registro_->append();
        registro_->post();
        registro_->edit(); // left editing: a row's record is written in place
        registroValido_ = true;
        linhaRegistro_ = -1;
    }
    if (linhaRegistro_ == row)
        return;
    const std::vector<QVariant> &valores = registros_[size_t(row)];
    for (int k = 0; k < registro_->fieldCount() && size_t(k) < valores.size(); ++k)
        registro_->field(k).setValue(valores[size_t(k)]);
    linhaRegistro_ = row;
}

void TKERVODBCtrlGridVEK::ConstroiLinha(int row)
{
    if (row < 0 || row >= rowCount_ || Construida(row) || size_t(row) >= registros_.size()
        || registros_[size_t(row)].empty())
        return;
    // As Load builds it: from the row's record, with the row's key current,
    // and nothing it or AfterEachLoad does to the controls is a change.
    const int externa = construindo_;
    construindo_ = row;
    PosicionaRegistro(row);
    QPointer<vek::data::DataSet> fonte = source_;
    const QVariant chave = currentKey_;
    const bool carregava = carregando_;
    source_ = registro_;
    currentKey_ = keys_[size_t(row)];
    carregando_ = true;
    const auto volta = qScopeGuard([&] {
        source_ = fonte;
        currentKey_ = chave;
        carregando_ = carregava;
        construindo_ = externa;
        if (externa >= 0)
            PosicionaRegistro(externa); // a row built while another was being built
    });
    const qsizetype antes = painel_->children().size();
    CreateRow(row);
    registros_[size_t(row)] = {};
    MostraNovos(antes);
    OrdemTab(row);
}

void TKERVODBCtrlGridVEK::MostraNovos(qsizetype antes)
{
    if (!painel_->isVisible())
        return;
    for (qsizetype k = antes; k < painel_->children().size(); ++k)
        if (auto *w = qobject_cast<QWidget *>(painel_->children().at(k));
            w && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            w->show();
}

QList<QWidget *> TKERVODBCtrlGridVEK::Focaveis(int row) const
{
    // In the order CreateRow builds them: the caption or box, then the values left to right.
    QList<QWidget *> r;
    const auto junta = [&](int c) {
        if (QWidget *w = disposicao_->Celula(row, c); w && w->focusPolicy() != Qt::NoFocus)
            r << w;
    };
    junta(0);
    for (int c = int(colunas_.size()) - 1; c > 0; --c)
        junta(c);
    return r;
}

void TKERVODBCtrlGridVEK::OrdemTab(int row)
{
    const QList<QWidget *> proprios = Focaveis(row);
    if (proprios.isEmpty())
        return;
    for (int p = row - 1; p >= 0; --p) {
        if (!Construida(p))
            continue;
        const QList<QWidget *> acima = Focaveis(p);
        if (acima.isEmpty())
            continue;
        QWidget *antes = acima.last();
        for (QWidget *w : proprios) {
            QWidget::setTabOrder(antes, w);
            antes = w;
        }
        return;
    }
}

bool TKERVODBCtrlGridVEK::focusNextPrevChild(bool next)
{
    QWidget *foco = QApplication::focusWidget();
    while (foco && foco->parentWidget() != painel_)
        foco = foco->parentWidget(); // the cell, from a part of one
    if (foco) {
        const int vizinha = foco->y() / TDisposicaoGrade::AlturaLinha + (next ? 1 : -1);
        if (vizinha >= 0 && vizinha < rowCount_)
            ConstroiLinha(vizinha);
    }
    return QScrollArea::focusNextPrevChild(next);
}

// --- TKERVODBCtrlGridVEKTipo1 ------------------------------------------------------------------

namespace ctrlgridimpl {
// Value columns: width and the blank on the right, the rightmost first.
constexpr TColunaGrade Numero1{TCelulaGrade::Numero, 1, 97, 20};
} // namespace ctrlgridimpl

TKERVODBCtrlGridVEKTipo1::TKERVODBCtrlGridVEKTipo1(QWidget *parent)
    : TKERVODBCtrlGridVEKTipo1(parent, {{TCelulaGrade::Rotulo, 0, 0, 0, false}, ctrlgridimpl::Numero1})
{
}

TKERVODBCtrlGridVEKTipo1::TKERVODBCtrlGridVEKTipo1(QWidget *parent, std::initializer_list<TColunaGrade> colunas)
    : TKERVODBCtrlGridVEK(parent, colunas)
{
    mantemLinhas_ = true;
}

QLabel *TKERVODBCtrlGridVEKTipo1::Caption(int row) const
{
    return static_cast<QLabel *>(Celula(row, 0));
}

void TKERVODBCtrlGridVEKTipo1::SetEnableCtrls(bool value)
{
    TKERVODBCtrlGridVEK::SetEnableCtrls(value);
    // A row built later takes the state as it is built.
    if (!LinhasPendentesSimples())
        ConstroiTodas();
    for (int i = 0; i < RowCount(); ++i)
        if (Construida(i))
            Edit(i)->setReadOnly(!value);
}

// --- TKERVODBCtrlGridVEKTipo2 ------------------------------------------------------------------

TKERVODBCtrlGridVEKTipo2::TKERVODBCtrlGridVEKTipo2(QWidget *parent)
    : TKERVODBCtrlGridVEKTipo2(parent, {{TCelulaGrade::Caixa}})
{
}

TKERVODBCtrlGridVEKTipo2::TKERVODBCtrlGridVEKTipo2(QWidget *parent, std::initializer_list<TColunaGrade> colunas)
    : TKERVODBCtrlGridVEK(parent, colunas)
{
}

void TKERVODBCtrlGridVEKTipo2::AllocRows(int count)
{
    TKERVODBCtrlGridVEK::AllocRows(count);
    captions_.assign(size_t(count), QString());
    loaded_.assign(size_t(count), false);
    lastClicked_ = -1;
}

QCheckBox *TKERVODBCtrlGridVEKTipo2::CriaCaixa(int row)
{
    const QString texto = CampoFonte(LabelField()).asString();
    QString legenda = texto;
    legenda.replace(QLatin1Char('&'), QLatin1String("&&")); // shown, not taken as an accelerator
    auto *cb = new QCheckBox(legenda, Painel());
    cb->setObjectName(objectName() + ControlName(row).remove(QLatin1Char('-')));
    cb->setProperty("tag", row);
    const vek::data::Field *chk = ParamSQLSource()->findField(chkField_);
    const bool marcado = chk && !chk->isNull();
    cb->setChecked(marcado);
    cb->setEnabled(EnableCtrls());
    captions_[size_t(row)] = texto;
    loaded_[size_t(row)] = marcado;
    connect(cb, &QCheckBox::toggled, this, [this, row] { CheckClicked(row); });
    return cb;
}

QCheckBox *TKERVODBCtrlGridVEKTipo2::CheckBox(int row) const
{
    return static_cast<QCheckBox *>(Celula(row, 0));
}

void TKERVODBCtrlGridVEKTipo2::LinhaPreenchida(int row)
{
    EstadoEdicoes(row);
}

void TKERVODBCtrlGridVEKTipo2::EstadoEdicoes(int row)
{
    const bool editavel = EnableCtrls() && IsChecked(row);
    for (QLineEdit *e : Valores(row))
        e->setReadOnly(!editavel);
}

void TKERVODBCtrlGridVEKTipo2::LimpaValores(int row)
{
    for (QLineEdit *e : Valores(row))
        LimpaValor(e);
}

void TKERVODBCtrlGridVEKTipo2::ClickHandling(int row)
{
    Changed();
    lastClicked_ = row;
    DefineChaveAtual(row);
    if (OnClick)
        OnClick(CheckBox(row));
}

void TKERVODBCtrlGridVEKTipo2::CheckClicked(int row)
{
    ClickHandling(row);
}

bool TKERVODBCtrlGridVEKTipo2::IsChecked(int row) const
{
    return CheckBox(row)->isChecked();
}

QString TKERVODBCtrlGridVEKTipo2::RowCaption(int row) const
{
    CheckBox(row); // the caption is kept as the row is built
    return captions_[size_t(row)];
}

void TKERVODBCtrlGridVEKTipo2::CheckRow(int row)
{
    CheckBox(row)->setChecked(true);
}

void TKERVODBCtrlGridVEKTipo2::UncheckRow(int row)
{
    CheckBox(row)->setChecked(false);
}

bool TKERVODBCtrlGridVEKTipo2::RowChanged(int row)
{
    // A box that differs from what is stored, or values the user changed.
    return IsChecked(row) != loaded_[size_t(row)] || TKERVODBCtrlGridVEK::RowChanged(row);
}

void TKERVODBCtrlGridVEKTipo2::Saved()
{
    // What is stored now is what a later save compares with.
    for (int i = 0; i < RowCount(); ++i)
        loaded_[size_t(i)] = IsChecked(i);
}

void TKERVODBCtrlGridVEKTipo2::SetEnableCtrls(bool value)
{
    TKERVODBCtrlGridVEK::SetEnableCtrls(value);
    for (int i = 0; i < RowCount(); ++i) {
        CheckBox(i)->setEnabled(value);
        EstadoEdicoes(i);
    }
}

// --- TKERVODBCtrlGridVEKTipo3 ------------------------------------------------------------------

TKERVODBCtrlGridVEKTipo3::TKERVODBCtrlGridVEKTipo3(QWidget *parent)
    : TKERVODBCtrlGridVEKTipo1(parent, {{TCelulaGrade::Rotulo}, {TCelulaGrade::Inteiro, 2, 97, 20}, ctrlgridimpl::Numero1})
{
}

void TKERVODBCtrlGridVEKTipo3::LinhaPreenchida(int row)
{
    Caption(row)->setEnabled(EnableCtrls());
}

void TKERVODBCtrlGridVEKTipo3::SetEnableCtrls(bool value)
{
    TKERVODBCtrlGridVEKTipo1::SetEnableCtrls(value);
    for (int i = 0; i < RowCount(); ++i) {
        if (!Construida(i))
            continue;
        Caption(i)->setEnabled(value);
        for (QLineEdit *e : Valores(i)) {
            e->setReadOnly(!value);
            if (value)
                e->setEnabled(true); // an edit the window had disabled comes back
        }
    }
}

// --- TKERVODBCtrlGridVEKTipo4 ------------------------------------------------------------------

TKERVODBCtrlGridVEKTipo4::TKERVODBCtrlGridVEKTipo4(QWidget *parent)
    : TKERVODBCtrlGridVEKTipo2(parent, {{TCelulaGrade::Caixa},
                                        {TCelulaGrade::Texto, 3, 69, 5},
                                        {TCelulaGrade::Texto, 2, 69, 10},
                                        {TCelulaGrade::Data, 1, 85, 10}})
{
}

void TKERVODBCtrlGridVEKTipo4::LinhaPreenchida(int row)
{
    TKERVODBCtrlGridVEKTipo2::LinhaPreenchida(row);
    TKERVOEdit *e2 = Edit2(row);
    e2->setProperty("tag", row);
    e2->installEventFilter(this);
}

void TKERVODBCtrlGridVEKTipo4::CheckClicked(int row)
{
    LimpaValores(row);
    EstadoEdicoes(row);
    ClickHandling(row);
}

bool TKERVODBCtrlGridVEKTipo4::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && OnExit && watched->isWidgetType()
        && vek::ui::isLeave(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)))
        OnExit(watched);
    return TKERVODBCtrlGridVEKTipo2::eventFilter(watched, event);
}

// --- TKERVODBCtrlGridVEKTipo5 ------------------------------------------------------------------

TKERVODBCtrlGridVEKTipo5::TKERVODBCtrlGridVEKTipo5(QWidget *parent)
    : TKERVODBCtrlGridVEKTipo2(parent, {{TCelulaGrade::Caixa}, {TCelulaGrade::Numero, 2, 97, 20}, ctrlgridimpl::Numero1})
{
}

QString TKERVODBCtrlGridVEKTipo5::NomeValor(const QString &prefixo, int row) const
{
    return prefixo + objectName() + ControlName(row).remove(QLatin1Char('-'));
}

void TKERVODBCtrlGridVEKTipo5::CheckClicked(int row)
{
    ClickHandling(row);
    if (!IsChecked(row))
        LimpaValores(row);
    EstadoEdicoes(row);
}

QString TKERVODBCtrlGridVEKTipo5::RowEditText2(int row) const
{
    return Edit2(row)->text();
}
