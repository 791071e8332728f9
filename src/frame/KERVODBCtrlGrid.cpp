#include "frame/KERVODBCtrlGrid.h"

#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "platform/core/Exception.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <optional>

namespace ctrlgridimpl {

// A dotted line from a caption to its values.
const QString &pontos()
{
    static const QString p(255, QLatin1Char('.'));
    return p;
}

} // namespace ctrlgridimpl

// --- TKERVODBCtrlGridVEK ---------------------------------------------------------------------

TKERVODBCtrlGridVEK::TKERVODBCtrlGridVEK(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NovoPainel();
    setWidget(painel_);
}

TKERVODBCtrlGridVEK::~TKERVODBCtrlGridVEK() = default;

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
    if (preenchendo_)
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

bool TKERVODBCtrlGridVEK::RowChanged(int)
{
    return true;
}

vek::data::Field &TKERVODBCtrlGridVEK::CampoFonte(const QString &name) const
{
    return source_->fieldByName(name);
}

void TKERVODBCtrlGridVEK::NovoPainel()
{
    if (painel_) {
        takeWidget();
        delete painel_;
    }
    painel_ = new QWidget;
    painel_->setObjectName(QStringLiteral("painel"));
    larguraDisposta_ = -1;
}

void TKERVODBCtrlGridVEK::Load()
{
    TCongelaPintura congela(this); // rows are built unseen, whatever happens
    hasChanged_ = false;
    rowCount_ = 0;
    keys_.clear();
    // The panel is shown with all its rows at once, also when building fails half way.
    struct Mostra {
        TKERVODBCtrlGridVEK *g;
        ~Mostra()
        {
            g->painel_->resize(g->viewport()->width(), g->rowCount_ * 22 + 40);
            if (g->widget() != g->painel_)
                g->setWidget(g->painel_);
            g->larguraDisposta_ = g->width();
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
    // The rows of the previous load are filled again where the variant keeps
    // them; the others are built (and shown, on a panel already shown).
    const bool mantidas = KeepRows(n);
    if (!mantidas) {
        descarta();
        AllocRows(n);
    }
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
            if (!mantidas || !RefillRow(i)) {
                const qsizetype antes = painel_->children().size();
                CreateRow(i);
                if (mantidas && painel_->isVisible())
                    for (qsizetype k = antes; k < painel_->children().size(); ++k)
                        if (auto *w = qobject_cast<QWidget *>(painel_->children().at(k));
                            w && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                            w->show();
            }
            source_->next();
        }
    } catch (...) {
        source_->enableControls();
        throw;
    }
    source_->enableControls();
    source_->close();
    if (AfterLoad)
        AfterLoad(this);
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
    for (int i = 0; i < rowCount_; ++i) {
        DefineChaveAtual(i);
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
    hasChanged_ = false;
    Saved();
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

void TKERVODBCtrlGridVEK::AplicaEstiloRotulo(QLabel *rotulo)
{
    const vek::data::Field *formato = source_->findField(formatField_);
    const qint64 estilo = formato ? formato->asInteger() : 0;
    if (estilo == 1 || estilo == 2 || estilo == 3) {
        QFont f = rotulo->font();
        f.setBold(estilo != 2);
        f.setItalic(estilo == 2);
        rotulo->setFont(f);
    }
}

QLabel *TKERVODBCtrlGridVEK::CriaRotulo(int row, bool numerar)
{
    auto *rotulo = new QLabel(painel_);
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PreencheRotulo(rotulo, row, numerar);
    return rotulo;
}

void TKERVODBCtrlGridVEK::PreencheRotulo(QLabel *rotulo, int row, bool numerar)
{
    QString texto = CampoFonte(labelField_).asString();
    if (numerar)
        texto = QStringLiteral("%1 ").arg(row + 1, 2, 10, QLatin1Char('0')) + texto;
    RestauraControle(rotulo);
    if (rotulo->text() != texto)
        rotulo->setText(texto);
    AplicaEstiloRotulo(rotulo);
    rotulo->move(5, Topo(row) + 13);
    rotulo->resize(rotulo->sizeHint().width(), 21);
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

QLabel *TKERVODBCtrlGridVEK::CriaGuia()
{
    auto *guia = new QLabel(ctrlgridimpl::pontos(), painel_);
    guia->setTextFormat(Qt::PlainText);
    guia->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return guia;
}

void TKERVODBCtrlGridVEK::ColocaGuia(QLabel *guia, int esquerda, int direita, int row)
{
    guia->setGeometry(esquerda, Topo(row) + 13, qMax(0, direita - esquerda), 21);
}

void TKERVODBCtrlGridVEK::ColocaValores(int row, std::initializer_list<QWidget *> valores,
                                        std::initializer_list<TColunaValor> colunas, QLabel *guia, int inicio)
{
    int x = Largura();
    auto coluna = colunas.begin();
    for (QWidget *v : valores) {
        x -= coluna->Espaco + coluna->Largura;
        v->setGeometry(x, Topo(row) + 10, coluna->Largura, 21);
        ++coluna;
    }
    ColocaGuia(guia, inicio, x - 3, row);
}

TKERVOFloatEdit *TKERVODBCtrlGridVEK::CriaNumero(const QString &prefixo, int row, const QString &campo, int casas)
{
    auto *e = new TKERVOFloatEdit(painel_);
    PreencheNumero(e, prefixo, row, campo, casas);
    connect(e, &QLineEdit::textChanged, this, &TKERVODBCtrlGridVEK::Changed);
    return e;
}

void TKERVODBCtrlGridVEK::PreencheNumero(TKERVOFloatEdit *e, const QString &prefixo, int row, const QString &campo,
                                         int casas)
{
    RestauraControle(e);
    const QString nome = prefixo + objectName() + ControlName(row);
    if (e->objectName() != nome)
        e->setObjectName(nome);
    if (e->DecimalPlaces() != casas)
        e->SetDecimalPlaces(casas);
    preenchendo_ = true;
    e->setText(CampoFonte(campo).asString());
    preenchendo_ = false;
    e->setReadOnly(!enableCtrls_);
}

TKERVOEdit *TKERVODBCtrlGridVEK::CriaTexto(const QString &prefixo, int row, const QString &campo)
{
    auto *e = new TKERVOEdit(painel_);
    e->setObjectName(prefixo + objectName() + ControlName(row));
    e->setText(CampoFonte(campo).asString());
    connect(e, &QLineEdit::textChanged, this, &TKERVODBCtrlGridVEK::Changed);
    return e;
}

void TKERVODBCtrlGridVEK::resizeEvent(QResizeEvent *e)
{
    QScrollArea::resizeEvent(e);
    if (larguraDisposta_ == width())
        return;
    larguraDisposta_ = width();
    painel_->resize(viewport()->width(), painel_->height());
    for (int i = 0; i < rowCount_; ++i)
        LayoutRow(i);
}

// --- TKERVODBCtrlGridVEKTipo1 ------------------------------------------------------------------

TKERVODBCtrlGridVEKTipo1::TKERVODBCtrlGridVEKTipo1(QWidget *parent) : TKERVODBCtrlGridVEK(parent) {}

void TKERVODBCtrlGridVEKTipo1::AllocRows(int count)
{
    captions_.assign(size_t(count), nullptr);
    leaders_.assign(size_t(count), nullptr);
    edits_.assign(size_t(count), nullptr);
}

void TKERVODBCtrlGridVEKTipo1::CriaLinha(int row)
{
    captions_[size_t(row)] = CriaRotulo(row, numberLabel_);
    edits_[size_t(row)] = CriaNumero(QStringLiteral("c1_"), row, EditField(), 2);
    leaders_[size_t(row)] = CriaGuia();
}

void TKERVODBCtrlGridVEKTipo1::CreateRow(int row)
{
    CriaLinha(row);
    LayoutRow(row);
    if (AfterEachLoad)
        AfterEachLoad(edits_[size_t(row)]);
}

bool TKERVODBCtrlGridVEKTipo1::KeepRows(int count)
{
    for (size_t i = size_t(count); i < captions_.size(); ++i) {
        delete captions_[i];
        delete leaders_[i];
        delete edits_[i];
    }
    captions_.resize(size_t(count), nullptr);
    leaders_.resize(size_t(count), nullptr);
    edits_.resize(size_t(count), nullptr);
    return true;
}

bool TKERVODBCtrlGridVEKTipo1::PreencheLinha(int row)
{
    QLabel *caption = captions_[size_t(row)];
    if (!caption)
        return false;
    PreencheRotulo(caption, row, numberLabel_);
    PreencheNumero(edits_[size_t(row)], QStringLiteral("c1_"), row, EditField(), 2);
    RestauraControle(leaders_[size_t(row)]);
    return true;
}

bool TKERVODBCtrlGridVEKTipo1::RefillRow(int row)
{
    if (!PreencheLinha(row))
        return false;
    LayoutRow(row);
    if (AfterEachLoad)
        AfterEachLoad(edits_[size_t(row)]);
    return true;
}

int TKERVODBCtrlGridVEKTipo1::FimRotulo(int row) const
{
    const QLabel *c = captions_[size_t(row)];
    return c->x() + c->width() + 1;
}

void TKERVODBCtrlGridVEKTipo1::LayoutRow(int row)
{
    ColocaValores(row, {edits_[size_t(row)]}, {{97, 20}}, leaders_[size_t(row)], FimRotulo(row));
}

void TKERVODBCtrlGridVEKTipo1::ClearValues()
{
    for (TKERVOFloatEdit *e : edits_)
        e->clear();
}

void TKERVODBCtrlGridVEKTipo1::FreeRows()
{
    AllocRows(0);
}

void TKERVODBCtrlGridVEKTipo1::InsertRow(int row)
{
    const TKERVOFloatEdit *e = edits_[size_t(row)];
    if (e->text().isEmpty())
        return; // an emptied value leaves no row
    ExecutaInsert(row, [&](vek::data::DataSet &q) { SetParamValue(q, EditField(), e->Value(), vek::FieldType::Float); });
}

void TKERVODBCtrlGridVEKTipo1::SetEnableCtrls(bool value)
{
    TKERVODBCtrlGridVEK::SetEnableCtrls(value);
    for (TKERVOFloatEdit *e : edits_)
        e->setReadOnly(!value);
}

// --- TKERVODBCtrlGridVEKTipo2 ------------------------------------------------------------------

TKERVODBCtrlGridVEKTipo2::TKERVODBCtrlGridVEKTipo2(QWidget *parent) : TKERVODBCtrlGridVEK(parent) {}

void TKERVODBCtrlGridVEKTipo2::AllocRows(int count)
{
    checks_.assign(size_t(count), nullptr);
    captions_.assign(size_t(count), QString());
    loaded_.assign(size_t(count), false);
    lastClicked_ = -1;
}

void TKERVODBCtrlGridVEKTipo2::CreateRow(int row)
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
    checks_[size_t(row)] = cb;
    captions_[size_t(row)] = texto;
    loaded_[size_t(row)] = marcado;
    connect(cb, &QCheckBox::toggled, this, [this, row] { CheckClicked(row); });
    LayoutRow(row);
    if (AfterEachLoad)
        AfterEachLoad(cb);
}

void TKERVODBCtrlGridVEKTipo2::LayoutRow(int row)
{
    QCheckBox *cb = checks_[size_t(row)];
    // Rows with edits after the box narrow it to its caption and one blank.
    const int largura = narrow_ ? cb->fontMetrics().horizontalAdvance(cb->text() + QLatin1Char(' ')) + 18 : Largura() - 20;
    cb->setGeometry(5, Topo(row) + 10, largura, 21);
}

int TKERVODBCtrlGridVEKTipo2::FimCaixa(int row) const
{
    const QCheckBox *cb = checks_[size_t(row)];
    return cb->x() + cb->width() + 1;
}

void TKERVODBCtrlGridVEKTipo2::ClickHandling(int row)
{
    Changed();
    lastClicked_ = row;
    DefineChaveAtual(row);
    if (OnClick)
        OnClick(checks_[size_t(row)]);
}

void TKERVODBCtrlGridVEKTipo2::CheckClicked(int row)
{
    ClickHandling(row);
}

bool TKERVODBCtrlGridVEKTipo2::IsChecked(int row) const
{
    return checks_[size_t(row)]->isChecked();
}

QString TKERVODBCtrlGridVEKTipo2::RowCaption(int row) const
{
    return captions_[size_t(row)];
}

void TKERVODBCtrlGridVEKTipo2::CheckRow(int row)
{
    checks_[size_t(row)]->setChecked(true);
}

void TKERVODBCtrlGridVEKTipo2::UncheckRow(int row)
{
    checks_[size_t(row)]->setChecked(false);
}

void TKERVODBCtrlGridVEKTipo2::ClearValues()
{
    for (QCheckBox *cb : checks_)
        cb->setChecked(false);
}

void TKERVODBCtrlGridVEKTipo2::FreeRows()
{
    AllocRows(0);
}

bool TKERVODBCtrlGridVEKTipo2::RowChanged(int row)
{
    return checks_[size_t(row)]->isChecked() != loaded_[size_t(row)];
}

void TKERVODBCtrlGridVEKTipo2::AddRowParams(vek::data::DataSet &, int) {}

void TKERVODBCtrlGridVEKTipo2::InsertRow(int row)
{
    if (!IsChecked(row))
        return;
    ExecutaInsert(row, [&](vek::data::DataSet &q) { AddRowParams(q, row); });
}

void TKERVODBCtrlGridVEKTipo2::Saved()
{
    // What is stored now is what a later save compares with.
    for (size_t i = 0; i < checks_.size(); ++i)
        loaded_[i] = checks_[i]->isChecked();
}

void TKERVODBCtrlGridVEKTipo2::SetEnableCtrls(bool value)
{
    TKERVODBCtrlGridVEK::SetEnableCtrls(value);
    for (QCheckBox *cb : checks_)
        cb->setEnabled(value);
}

// --- TKERVODBCtrlGridVEKTipo3 ------------------------------------------------------------------

TKERVODBCtrlGridVEKTipo3::TKERVODBCtrlGridVEKTipo3(QWidget *parent) : TKERVODBCtrlGridVEKTipo1(parent) {}

void TKERVODBCtrlGridVEKTipo3::AllocRows(int count)
{
    TKERVODBCtrlGridVEKTipo1::AllocRows(count);
    edits2_.assign(size_t(count), nullptr);
}

void TKERVODBCtrlGridVEKTipo3::CreateRow(int row)
{
    CriaLinha(row);
    Caption(row)->setEnabled(EnableCtrls());
    edits2_[size_t(row)] = CriaNumero(QStringLiteral("c2_"), row, editField2_, 0);
    DepoisDeCarregar(row);
}

void TKERVODBCtrlGridVEKTipo3::DepoisDeCarregar(int row)
{
    LayoutRow(row);
    if (AfterEachLoad) {
        AfterEachLoad(Caption(row));
        AfterEachLoad(edits2_[size_t(row)]);
        AfterEachLoad(Edit(row));
    }
}

bool TKERVODBCtrlGridVEKTipo3::KeepRows(int count)
{
    for (size_t i = size_t(count); i < edits2_.size(); ++i)
        delete edits2_[i];
    edits2_.resize(size_t(count), nullptr);
    return TKERVODBCtrlGridVEKTipo1::KeepRows(count);
}

bool TKERVODBCtrlGridVEKTipo3::RefillRow(int row)
{
    if (!PreencheLinha(row))
        return false;
    Caption(row)->setEnabled(EnableCtrls());
    PreencheNumero(edits2_[size_t(row)], QStringLiteral("c2_"), row, editField2_, 0);
    DepoisDeCarregar(row);
    return true;
}

void TKERVODBCtrlGridVEKTipo3::LayoutRow(int row)
{
    ColocaValores(row, {edits2_[size_t(row)], Edit(row)}, {{97, 20}, {97, 20}}, Guia(row), FimRotulo(row));
}

void TKERVODBCtrlGridVEKTipo3::ClearValues()
{
    TKERVODBCtrlGridVEKTipo1::ClearValues();
    for (TKERVOFloatEdit *e : edits2_)
        e->clear();
}

void TKERVODBCtrlGridVEKTipo3::InsertRow(int row)
{
    const TKERVOFloatEdit *e1 = Edit(row);
    const TKERVOFloatEdit *e2 = edits2_[size_t(row)];
    if (e1->text().isEmpty() && e2->text().isEmpty())
        return;
    ExecutaInsert(row, [&](vek::data::DataSet &q) {
        SetParamValue(q, EditField(), ValorNumero(e1), vek::FieldType::Float);
        SetParamValue(q, editField2_, ValorNumero(e2), vek::FieldType::Float);
    });
}

void TKERVODBCtrlGridVEKTipo3::SetEnableCtrls(bool value)
{
    TKERVODBCtrlGridVEKTipo1::SetEnableCtrls(value);
    for (int i = 0; i < int(edits2_.size()); ++i) {
        Caption(i)->setEnabled(value);
        for (TKERVOFloatEdit *e : {Edit(i), edits2_[size_t(i)]}) {
            e->setReadOnly(!value);
            if (value)
                e->setEnabled(true); // an edit the window had disabled comes back
        }
    }
}

// --- TKERVODBCtrlGridVEKTipo4 ------------------------------------------------------------------

TKERVODBCtrlGridVEKTipo4::TKERVODBCtrlGridVEKTipo4(QWidget *parent) : TKERVODBCtrlGridVEKTipo2(parent)
{
    narrow_ = true;
}

void TKERVODBCtrlGridVEKTipo4::AllocRows(int count)
{
    TKERVODBCtrlGridVEKTipo2::AllocRows(count);
    leaders_.assign(size_t(count), nullptr);
    dates_.assign(size_t(count), nullptr);
    edits2_.assign(size_t(count), nullptr);
    edits3_.assign(size_t(count), nullptr);
}

void TKERVODBCtrlGridVEKTipo4::CreateRow(int row)
{
    TKERVODBCtrlGridVEKTipo2::CreateRow(row); // the box first, and AfterEachLoad for it
    auto *data = new TKERVODateEdit(Painel());
    data->setObjectName(QStringLiteral("c1_") + objectName() + ControlName(row));
    data->setDate(CampoFonte(EditField()).asDate());
    connect(data, &QLineEdit::textChanged, this, &TKERVODBCtrlGridVEK::Changed);
    TKERVOEdit *e2 = CriaTexto(QStringLiteral("c2_"), row, editField2_);
    e2->setProperty("tag", row);
    e2->installEventFilter(this);
    TKERVOEdit *e3 = CriaTexto(QStringLiteral("c3_"), row, editField3_);
    dates_[size_t(row)] = data;
    edits2_[size_t(row)] = e2;
    edits3_[size_t(row)] = e3;
    leaders_[size_t(row)] = CriaGuia();
    EstadoEdicoes(row);
    LayoutRow(row);
    if (AfterEachLoad) {
        AfterEachLoad(e3);
        AfterEachLoad(e2);
        AfterEachLoad(data);
    }
}

void TKERVODBCtrlGridVEKTipo4::LayoutRow(int row)
{
    TKERVODBCtrlGridVEKTipo2::LayoutRow(row);
    if (!leaders_[size_t(row)])
        return; // the edits come after the box
    ColocaValores(row, {edits3_[size_t(row)], edits2_[size_t(row)], dates_[size_t(row)]}, {{69, 5}, {69, 10}, {85, 10}},
                  leaders_[size_t(row)], FimCaixa(row));
}

void TKERVODBCtrlGridVEKTipo4::EstadoEdicoes(int row)
{
    const bool editavel = EnableCtrls() && IsChecked(row);
    dates_[size_t(row)]->setReadOnly(!editavel);
    edits2_[size_t(row)]->setReadOnly(!editavel);
    edits3_[size_t(row)]->setReadOnly(!editavel);
}

void TKERVODBCtrlGridVEKTipo4::CheckClicked(int row)
{
    dates_[size_t(row)]->setDate(QDate());
    edits2_[size_t(row)]->clear();
    edits3_[size_t(row)]->clear();
    EstadoEdicoes(row);
    ClickHandling(row);
}

void TKERVODBCtrlGridVEKTipo4::ClearValues()
{
    TKERVODBCtrlGridVEKTipo2::ClearValues();
    for (size_t i = 0; i < dates_.size(); ++i) {
        dates_[i]->setDate(QDate());
        edits2_[i]->clear();
        edits3_[i]->clear();
    }
}

void TKERVODBCtrlGridVEKTipo4::AddRowParams(vek::data::DataSet &query, int row)
{
    const TKERVODateEdit *data = dates_[size_t(row)];
    // Only the blank mask: no date.
    SetParamValue(query, EditField(), data->isBlank() ? QVariant() : QVariant(data->date().startOfDay()),
                  vek::FieldType::DateTime);
    SetParamValue(query, editField2_, ValorTexto(edits2_[size_t(row)]), vek::FieldType::String);
    SetParamValue(query, editField3_, ValorTexto(edits3_[size_t(row)]), vek::FieldType::String);
}

void TKERVODBCtrlGridVEKTipo4::SetEnableCtrls(bool value)
{
    TKERVODBCtrlGridVEKTipo2::SetEnableCtrls(value);
    for (int i = 0; i < int(dates_.size()); ++i)
        EstadoEdicoes(i);
}

bool TKERVODBCtrlGridVEKTipo4::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && OnExit)
        OnExit(watched);
    return TKERVODBCtrlGridVEKTipo2::eventFilter(watched, event);
}

// --- TKERVODBCtrlGridVEKTipo5 ------------------------------------------------------------------

TKERVODBCtrlGridVEKTipo5::TKERVODBCtrlGridVEKTipo5(QWidget *parent) : TKERVODBCtrlGridVEKTipo2(parent)
{
    narrow_ = true;
}

void TKERVODBCtrlGridVEKTipo5::AllocRows(int count)
{
    TKERVODBCtrlGridVEKTipo2::AllocRows(count);
    leaders_.assign(size_t(count), nullptr);
    edits1_.assign(size_t(count), nullptr);
    edits2_.assign(size_t(count), nullptr);
}

void TKERVODBCtrlGridVEKTipo5::CreateRow(int row)
{
    TKERVODBCtrlGridVEKTipo2::CreateRow(row);
    const QString nome = ControlName(row).remove(QLatin1Char('-'));
    TKERVOFloatEdit *e1 = CriaNumero(QStringLiteral("c1_"), row, EditField(), 2);
    TKERVOFloatEdit *e2 = CriaNumero(QStringLiteral("c2_"), row, editField2_, 2);
    e1->setObjectName(QStringLiteral("c1_") + objectName() + nome);
    e2->setObjectName(QStringLiteral("c2_") + objectName() + nome);
    edits1_[size_t(row)] = e1;
    edits2_[size_t(row)] = e2;
    leaders_[size_t(row)] = CriaGuia();
    EstadoEdicoes(row);
    LayoutRow(row);
    if (AfterEachLoad) {
        AfterEachLoad(e2);
        AfterEachLoad(e1);
    }
}

void TKERVODBCtrlGridVEKTipo5::LayoutRow(int row)
{
    TKERVODBCtrlGridVEKTipo2::LayoutRow(row);
    if (!leaders_[size_t(row)])
        return;
    ColocaValores(row, {edits2_[size_t(row)], edits1_[size_t(row)]}, {{97, 20}, {97, 20}}, leaders_[size_t(row)],
                  FimCaixa(row));
}

void TKERVODBCtrlGridVEKTipo5::EstadoEdicoes(int row)
{
    const bool editavel = EnableCtrls() && IsChecked(row);
    edits1_[size_t(row)]->setReadOnly(!editavel);
    edits2_[size_t(row)]->setReadOnly(!editavel);
}

void TKERVODBCtrlGridVEKTipo5::CheckClicked(int row)
{
    ClickHandling(row);
    if (!IsChecked(row)) {
        edits1_[size_t(row)]->clear();
        edits2_[size_t(row)]->clear();
    }
    EstadoEdicoes(row);
}

void TKERVODBCtrlGridVEKTipo5::ClearValues()
{
    TKERVODBCtrlGridVEKTipo2::ClearValues();
    for (size_t i = 0; i < edits1_.size(); ++i) {
        edits1_[i]->clear();
        edits2_[i]->clear();
    }
}

QString TKERVODBCtrlGridVEKTipo5::RowEditText2(int row) const
{
    return edits2_[size_t(row)]->text();
}

void TKERVODBCtrlGridVEKTipo5::AddRowParams(vek::data::DataSet &query, int row)
{
    SetParamValue(query, EditField(), ValorNumero(edits1_[size_t(row)]), vek::FieldType::Float);
    SetParamValue(query, editField2_, ValorNumero(edits2_[size_t(row)]), vek::FieldType::Float);
}

void TKERVODBCtrlGridVEKTipo5::SetEnableCtrls(bool value)
{
    TKERVODBCtrlGridVEKTipo2::SetEnableCtrls(value);
    for (int i = 0; i < int(edits1_.size()); ++i)
        EstadoEdicoes(i);
}
