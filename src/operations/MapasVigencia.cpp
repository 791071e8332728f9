/*
 * Edits the values of one field for one line of business, spread over validity-term buckets, and
 * stores them as one row of MapasVigencia. The group chooser feeds the line chooser, and group,
 * line and field together pick the row that CarregaMapa reads into the edits. The keys of the
 * loaded row are kept in members, so Posta can still write it after the choosers or the reference
 * have moved; each load therefore begins with Posta. The flag carregando_ mutes the handlers while
 * code fills the controls, and alterado_ marks typing not yet stored. The buckets and column names
 * come from the TGeracaoMapasVigencia given to the constructor.
 */
#include "operations/MapasVigencia.h"

#include "frame/ConfigValidacao.h"
#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "operations/MapasRegras.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowMessage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace mapasvigencia_detail {

// Posted by DoChangeFilter to its own window and answered in event, so the warning and the closing
// happen after the current call has returned.
constexpr int WM_SEM_RAMOS_VIGENCIA = vek::ui::WM_USER + 61;

// Widths that let the grid of eight buckets and its total fit a 1024-wide screen.
constexpr int LarguraLegendaVigencia = 100;
constexpr int LarguraValorVigencia = 66;
// With eight buckets the minimum widths add up to 100 for the captions, nine value columns of 66
// (594) and 205 for the field list: 899 before spacing and margins.
constexpr int LarguraCamposVigencia = 205;

const QString SemRamosAbertura =
    QStringLiteral("Não foram selecionados ramos de operação no quadro de dados cadastrais.");
const QString SemRamosJanela = QStringLiteral("Não foram selecionados Ramos de Operação do quadro de Dados Cadastrais");

} // namespace mapasvigencia_detail

TJanelaMapasVigencia::TJanelaMapasVigencia(QWidget *owner, const TGeracaoMapasVigencia &geracao)
    : TFormVEK(owner), geracao_(geracao)
{
    // Drops the first letter of the class name, so "TfrmX" becomes "frmX".
    setObjectName(geracao.Classe.mid(1));
    setWindowTitle(geracao.Titulo);
    QuadroBase = geracao.QuaID;
    ValidaQuadros = QString::number(geracao.QuaID);

    vek::sql::Connection &db = *ConexaoBase;
    qryGrupos = new vek::data::DataSet(db, SqlGruposRamo(), this);
    qryGrupos->setReadOnly(true);
    sqlRamos = new vek::data::DataSet(db, SqlRamos(), this);
    sqlRamos->setReadOnly(true);
    dtsGrupos = new vek::data::DataSource(qryGrupos, this);
    dtsRamos = new vek::data::DataSource(sqlRamos, this);

    auto *topo = new QVBoxLayout(this);
    auto *escolhas = new QHBoxLayout;
    auto *grupo = new QGroupBox(QStringLiteral("Grupo de Ramos"), this);
    cmbGrupos = new vek::data::DBLookupComboBox(grupo);
    cmbGrupos->setObjectName(QStringLiteral("cmbGrupos"));
    cmbGrupos->setList(dtsGrupos, QStringLiteral("graCodigo"), QStringLiteral("graNome"));
    (new QHBoxLayout(grupo))->addWidget(cmbGrupos);
    auto *ramo = new QGroupBox(QStringLiteral("Ramo de Seguro"), this);
    cmbRamos = new vek::data::DBLookupComboBox(ramo);
    cmbRamos->setObjectName(QStringLiteral("cmbRamos"));
    cmbRamos->setList(dtsRamos, QStringLiteral("ramCodigo"), QStringLiteral("ramNome"));
    (new QHBoxLayout(ramo))->addWidget(cmbRamos);
    escolhas->addWidget(grupo, 1);
    escolhas->addWidget(ramo, 2);
    topo->addLayout(escolhas);

    auto *meio = new QHBoxLayout;
    outCampos = new QListWidget(this);
    outCampos->setObjectName(QStringLiteral("outCampos"));
    outCampos->setMinimumWidth(mapasvigencia_detail::LarguraCamposVigencia);
    meio->addWidget(outCampos, 1);

    // The grid: a column per bucket and the total, rows for the two starts and the total.
    auto *grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Prazo de Vigência"), this), 0, 1, 1, int(geracao.Baldes.size()) + 1,
                     Qt::AlignCenter);
    // The row captions wrap, so that eight buckets and the total fit a 1024-wide screen.
    auto legenda = [this](const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setWordWrap(true);
        l->setMinimumWidth(mapasvigencia_detail::LarguraLegendaVigencia);
        return l;
    };
    grade->addWidget(legenda(QStringLiteral("Inicio de vigência")), 1, 0);
    grade->addWidget(legenda(QStringLiteral("No mês de Emissão")), 2, 0);
    grade->addWidget(legenda(QStringLiteral("Anterior ao mês de emissão")), 3, 0);
    grade->addWidget(legenda(QStringLiteral("Total")), 4, 0);
    // Creates one edit and files it in Edits under its column name, the key by which loading,
    // saving and totals find it. Total edits are read-only and get no handler.
    auto edit = [&](const QString &coluna, bool total, int linha, int col) {
        auto *e = new TKERVOFloatEdit(this);
        e->setObjectName(QStringLiteral("edt") + coluna);
        e->setMinimumWidth(mapasvigencia_detail::LarguraValorVigencia);
        e->SetDecimalPlaces(2);
        if (total) {
            e->setReadOnly(true);
            e->setStyleSheet(QStringLiteral("background-color: #c0c0c0;"));
        } else {
            // textEdited reports typing and not setText, so the totals written by AtualizaTotais
            // do not come back here or mark the map as changed.
            connect(e, &QLineEdit::textEdited, this, [this] {
                if (!carregando_) {
                    alterado_ = true;
                    AtualizaTotais();
                }
            });
        }
        Edits.insert(coluna, e);
        grade->addWidget(e, linha, col);
    };
    // Column 0 holds the captions, so the buckets start at 1. With eight buckets they take columns
    // 1 to 8 and the overall totals column 9.
    int col = 1;
    for (const TBaldeVigencia &b : geracao.Baldes) {
        auto *titulo = new QLabel(b.Titulo, this);
        titulo->setWordWrap(true);
        grade->addWidget(titulo, 1, col);
        edit(b.Mes, false, 2, col);
        edit(b.Anterior, false, 3, col);
        edit(b.Total, true, 4, col);
        ++col;
    }
    grade->addWidget(new QLabel(QStringLiteral("Total"), this), 1, col);
    edit(QStringLiteral("TotalMes"), true, 2, col);
    edit(QStringLiteral("TotalAnterior"), true, 3, col);
    edit(QStringLiteral("Total"), true, 4, col);
    Edits.value(QStringLiteral("TotalMes"))->setToolTip(HintTotalMesVigencia());
    Edits.value(QStringLiteral("TotalAnterior"))->setToolTip(HintTotalAnteriorVigencia());
    Edits.value(QStringLiteral("Total"))->setToolTip(HintTotalVigencia());
    meio->addLayout(grade, 4);
    topo->addLayout(meio);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnValidar = controles::Botao(this, "btnValidar", QStringLiteral("&Validar"), QStringLiteral("Validar o quadro"));
    btnSair = controles::Botao(this, "btnSair", QStringLiteral("Sai&r"), QStringLiteral("Fechar a janela"));
    botoes->addWidget(btnValidar);
    botoes->addWidget(btnSair);
    topo->addLayout(botoes);

    // The field's cmpID travels with its item, where CampoEscolhido reads it back. The title is
    // for display.
    for (const TCampoVigencia &c : CamposMapasVigenciaDoMes(db, MesAnoAtual)) {
        auto *item = new QListWidgetItem(c.Titulo, outCampos);
        item->setData(Qt::UserRole, c.cmpID);
    }
    if (outCampos->count() > 0)
        outCampos->setCurrentRow(0);
    // The field titles whole, and the window wide enough for them, its captions
    // and its values, within a 1024-wide screen.
    outCampos->setMinimumWidth(std::clamp(outCampos->sizeHintForColumn(0) + 2 * outCampos->frameWidth() + 4,
                                          mapasvigencia_detail::LarguraCamposVigencia, 260));
    // The width asked for is the layout's minimum plus 40, capped at 1000: 900 gives 940, while
    // 980 gives 1000.
    resize(std::min(minimumSizeHint().width() + 40, 1000), 380);
    // With no field there is no map: nothing can be typed.
    for (TKERVOFloatEdit *e : std::as_const(Edits))
        if (outCampos->count() == 0)
            e->setEnabled(false);

    // Connected last, so that filling the list and choosing its first row above does not load a
    // map before the groups and lines have been opened.
    vek::ui::connectGuarded(outCampos, &QListWidget::currentRowChanged, this, [this] { outCamposClick(); });
    vek::ui::connectGuarded(cmbGrupos, &vek::data::DBLookupComboBox::keyValueChanged, this, [this] {
        if (carregando_)
            return;
        // AbreRamos mutes the line chooser while it moves, so a change of group causes a single
        // load, the one below. That load first stores the former map under its own keys.
        AbreRamos(true);
        CarregaMapa();
    });
    vek::ui::connectGuarded(cmbRamos, &vek::data::DBLookupComboBox::keyValueChanged, this, [this] {
        if (!carregando_)
            CarregaMapa();
    });
    vek::ui::connectGuarded(btnValidar, &QPushButton::clicked, this, [this] {
        // The reload is here for its first step, Posta: what was typed is stored before the
        // validation starts.
        CarregaMapa();
        TfrmConfigValidacao::Executa(ValidaQuadros);
    });
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
}

TJanelaMapasVigencia::~TJanelaMapasVigencia() = default;

// Gives 0 when no field is current.
int TJanelaMapasVigencia::CampoEscolhido() const
{
    const QListWidgetItem *item = outCampos->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Leaves the first group by name chosen, or an invalid key when the company has none. A caller
// that wants to keep the former group has to read it beforehand, as DoChangeFilter does.
void TJanelaMapasVigencia::AbreGrupos()
{
    carregando_ = true;
    qryGrupos->close();
    DefineParametro(*qryGrupos, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*qryGrupos, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    qryGrupos->open();
    qryGrupos->first();
    cmbGrupos->setKeyValue(qryGrupos->isEmpty() ? QVariant()
                                                : qryGrupos->fieldByName(QStringLiteral("graCodigo")).value());
    carregando_ = false;
}

// Reads the lines of the group now in cmbGrupos, so the group has to be settled first. With
// primeiro false the former line stays chosen if the new list still has it; otherwise the first
// one by code is taken.
void TJanelaMapasVigencia::AbreRamos(bool primeiro)
{
    carregando_ = true;
    const QVariant escolhido = cmbRamos->keyValue();
    sqlRamos->close();
    DefineParametro(*sqlRamos, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlRamos, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(*sqlRamos, QStringLiteral("graCodigo"), vek::sql::toText(cmbGrupos->keyValue()),
                    vek::FieldType::String);
    sqlRamos->open();
    if (!primeiro && escolhido.isValid() && sqlRamos->locate(QStringLiteral("ramCodigo"), escolhido))
        cmbRamos->setKeyValue(escolhido);
    else {
        sqlRamos->first();
        cmbRamos->setKeyValue(sqlRamos->isEmpty() ? QVariant()
                                                  : sqlRamos->fieldByName(QStringLiteral("ramCodigo")).value());
    }
    carregando_ = false;
}

// Writes the loaded map under the keys kept by CarregaMapa, not under what the choosers show now.
// It does nothing before the first load or when nothing was typed. If reading a value or the
// statement throws, alterado_ stays set and the edit remains pending.
void TJanelaMapasVigencia::Posta()
{
    if (!carregado_ || !alterado_)
        return;
    QStringList colunas;
    vek::sql::Params p{{QStringLiteral("entCodigo"), empresa_}, {QStringLiteral("mrfMesAno"), mes_},
                       {QStringLiteral("ramCodigo"), ramo_}, {QStringLiteral("graCodigo"), grupo_},
                       {QStringLiteral("cmpID"), campo_}};
    bool algum = false;
    for (const TBaldeVigencia &b : geracao_.Baldes)
        for (const QString &c : {b.Mes, b.Anterior}) {
            TKERVOFloatEdit *e = Edits.value(c);
            const bool vazio = e->text().trimmed().isEmpty();
            // A blank edit is stored as null, not as zero, so it comes back blank on the next
            // load. The parameter bears the column's name, which both statements below rely on.
            p.append({c, vazio ? QVariant() : QVariant(e->Value())});
            algum = algum || !vazio;
            colunas << c;
        }
    vek::sql::Connection &db = *ConexaoBase;
    // An existing row is updated even when all its edits were blanked: its values become null and
    // the row stays. Without a row, one is inserted only if some edit holds a value, so an
    // untouched or emptied map leaves nothing behind.
    if (existe_) {
        QStringList sets;
        for (const QString &c : std::as_const(colunas))
            sets << c + QStringLiteral(" = :") + c;
        db.execute(QStringLiteral("UPDATE MapasVigencia SET ") + sets.join(QStringLiteral(", ")) +
                       QStringLiteral(" WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND ramCodigo = "
                                      ":ramCodigo AND graCodigo = :graCodigo AND cmpID = :cmpID"),
                   p);
    } else if (algum) {
        // The fixed text ends in ":" and the join puts ", :" between names, so columns A and B
        // give ":A, :B" in the same order as the column list.
        db.execute(QStringLiteral("INSERT INTO MapasVigencia (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, ") +
                       colunas.join(QStringLiteral(", ")) +
                       QStringLiteral(") VALUES (:entCodigo, :mrfMesAno, :ramCodigo, :graCodigo, :cmpID, :") +
                       colunas.join(QStringLiteral(", :")) + QStringLiteral(")"),
                   p);
        // Further typing in the same map has to update this row, since a second insert would
        // repeat its keys.
        existe_ = true;
    }
    alterado_ = false;
}

// Switches the window to the map of the current company, month, line, group and field. Posta has
// to run before the key members change, or the typed values would be written under the new keys.
// Without fields there is nothing to load or store.
void TJanelaMapasVigencia::CarregaMapa()
{
    if (outCampos->count() == 0)
        return;
    Posta();
    empresa_ = EmpresaAtual;
    mes_ = MesAnoAtual;
    ramo_ = vek::sql::toText(cmbRamos->keyValue());
    grupo_ = vek::sql::toText(cmbGrupos->keyValue());
    campo_ = CampoEscolhido();
    vek::data::DataSet q(*ConexaoBase, SqlMapaVigencia());
    DefineParametro(q, QStringLiteral("entCodigo"), empresa_, vek::FieldType::String);
    DefineParametro(q, QStringLiteral("mrfMesAno"), mes_, vek::FieldType::Date);
    DefineParametro(q, QStringLiteral("ramCodigo"), ramo_, vek::FieldType::String);
    DefineParametro(q, QStringLiteral("graCodigo"), grupo_, vek::FieldType::String);
    DefineParametro(q, QStringLiteral("cmpID"), campo_, vek::FieldType::Integer);
    q.open();
    existe_ = !q.isEmpty();
    carregando_ = true;
    for (const TBaldeVigencia &b : geracao_.Baldes)
        for (const QString &c : {b.Mes, b.Anterior}) {
            // No row and a null column both leave the edit blank, which keeps them apart from a
            // stored 0.
            const QVariant v = existe_ ? q.fieldByName(c).value() : QVariant();
            Edits.value(c)->SetValor(v.isNull() || !v.isValid() ? QVariant() : QVariant(v.toDouble()));
        }
    carregando_ = false;
    carregado_ = true;
    alterado_ = false;
    AtualizaTotais();
}

// Recomputes the totals from the text now in the edits, saved or not, so they follow each
// keystroke. TotaisMapasVigencia does the sums; the function passed here only supplies a value per
// column name.
void TJanelaMapasVigencia::AtualizaTotais()
{
    const auto totais = TotaisMapasVigencia(geracao_, [this](const QString &c) -> QVariant {
        TKERVOFloatEdit *e = Edits.value(c);
        if (!e || e->text().trimmed().isEmpty())
            return {};
        // A half-typed number may not convert yet. It then counts as having no value, instead of
        // raising an error in the middle of typing.
        try {
            return e->Value();
        } catch (...) {
            return {};
        }
    });
    // A total whose name has no edit in this window is passed over.
    for (const auto &[nome, valor] : totais)
        if (TKERVOFloatEdit *e = Edits.value(nome))
            e->setText(TKERVOFloatEdit::Formata(valor, 2));
}

// Besides loading the map, it adapts the window to the kind of field. For
// CampoProvisaoMapasVigencia the edits are registered again under section 1 and the bucket totals
// show HintProvisao; for the others it is section 0 and HintDocumentos.
void TJanelaMapasVigencia::outCamposClick()
{
    CarregaMapa();
    const bool provisao = CampoEscolhido() == CampoProvisaoMapasVigencia;
    const int secao = provisao ? 1 : 0;
    for (const TBaldeVigencia &b : geracao_.Baldes) {
        for (const QString &c : {b.Mes, b.Anterior, b.Total})
            RegistraCampo(Edits.value(c)->objectName(), QStringLiteral("MapasVigencia"), c, QString(), secao);
        Edits.value(b.Total)->setToolTip(provisao ? b.HintProvisao : b.HintDocumentos);
    }
}

// The groups and lines are read here so that DoChangeFilter starts from a choice, the first group.
// Its Posta does nothing on this first pass, as no map is loaded yet.
void TJanelaMapasVigencia::FormShow()
{
    AbreGrupos();
    AbreRamos(true);
    DoChangeFilter();
}

void TJanelaMapasVigencia::DoChangeFilter()
{
    Posta(); // under the reference it was loaded with
    // Another company has other groups: they are read again too.
    const QVariant grupo = cmbGrupos->keyValue();
    AbreGrupos();
    if (grupo.isValid() && qryGrupos->locate(QStringLiteral("graCodigo"), grupo)) {
        // AbreGrupos has just chosen the first group; the former one is put back muted, so the
        // group handler does not load a map before the lines are read again.
        carregando_ = true;
        cmbGrupos->setKeyValue(grupo);
        carregando_ = false;
    }
    // The generation decides whether a new reference goes back to the first line or keeps the
    // chosen one where it still exists.
    AbreRamos(geracao_.PrimeiraLinhaNaReferencia);
    if (sqlRamos->isEmpty()) {
        // The flag is not cleared here, so repeated reference changes without lines post one
        // warning and one closing.
        if (!fechamentoPedido_) {
            fechamentoPedido_ = true;
            vek::ui::postMessage(this, mapasvigencia_detail::WM_SEM_RAMOS_VIGENCIA);
        }
        return;
    }
    if (outCampos->count() > 0)
        outCamposClick();
}

// Stores pending typing under the loaded keys, since no further load will follow to do it.
void TJanelaMapasVigencia::FormClose(AcaoFechamento &Acao)
{
    Acao = AcaoFechamento::Liberar;
    Posta();
}

bool TJanelaMapasVigencia::event(QEvent *e)
{
    if (vek::ui::isWindowMessage(e, mapasvigencia_detail::WM_SEM_RAMOS_VIGENCIA)) {
        // Runs under the guard because closing leads to database work: FormClose calls Posta,
        // which may fail.
        vek::ui::runGuarded(
            [this] {
                vek::ui::showWarning(mapasvigencia_detail::SemRamosJanela, this);
                Fecha();
            },
            this);
        return true;
    }
    return TFormVEK::event(e);
}

namespace {

// Shared by both generations of the window, which differ in the form class T. The count uses the
// same conditions as the window's own lists, so a window that opens has at least one line to offer
// for that company and month.
template <class T>
void AbreJanelaMapasVigencia()
{
    if (ContaRamosVigentes(*ConexaoBase, EmpresaAtual, MesAnoAtual) == 0) {
        vek::ui::showWarning(mapasvigencia_detail::SemRamosAbertura);
        return;
    }
    // The typed pointer tells AbreFormulario which form class to open.
    T *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
}

} // namespace

void AbreMapasVigencia()
{
    AbreJanelaMapasVigencia<TfrmMapasVigencia>();
}

void AbreMapasVigencia2003()
{
    AbreJanelaMapasVigencia<TFrmMapasVigencia2003>();
}
