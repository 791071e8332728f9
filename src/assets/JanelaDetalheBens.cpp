/*
 * Supplies the common parts of the asset line windows: lookup lists with their boxes, description
 * edits, date and value fields, and the logic that keeps them in step with the line. The Cria and
 * Adiciona methods build the controls a window wants, leaving pointers that are later tested to
 * see which parts exist. Lists are created closed, opened by AbreGrupos and AbreBens, and closed
 * together in FormClose. CampoMudou carries a change of the line to the lists and descriptions,
 * while BemEscolhido and GrupoEscolhido carry a choice made in a box. The flags AtualizandoBem and
 * exibindoLinha_ keep these two directions from disturbing each other.
 */
#include "assets/JanelaDetalheBens.h"

#include "assets/DetalheBens.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "platform/sql/Values.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractItemView>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopedValueRollback>

// The data set is created but not opened, as its parameters may not be known yet. Both objects
// belong to dono and are destroyed with it; callers reach the set through the returned source.
vek::data::DataSource *ListaDetalheBens(QObject *dono, const char *nome, const QString &sql)
{
    auto *d = new vek::data::DataSet(*ConexaoBase, sql, dono);
    d->setObjectName(QLatin1String(nome));
    d->setReadOnly(true);
    return new vek::data::DataSource(d, dono);
}

// Two names are involved: campo is the line's field that stores the choice, chave the list's
// column it is matched with. A largura of 0 leaves the drop-down at its own width; 270 widens the
// drop-down but not the box.
vek::data::DBLookupComboBox *LookupDetalheBens(QWidget *pai, const char *nome, vek::data::DataSource *fonte,
                                               const char *campo, vek::data::DataSource *lista, const char *chave,
                                               const char *mostra, int largura)
{
    auto *c = vek::data::createBound<vek::data::DBLookupComboBox>(pai, QLatin1String(nome), fonte,
                                                                 QLatin1String(campo));
    c->setList(lista, QLatin1String(chave), QLatin1String(mostra));
    if (largura > 0)
        c->view()->setMinimumWidth(largura);
    return c;
}

// The edit takes no focus, so the tab order passes from the box beside it straight to the next
// input.
QLineEdit *DescricaoDetalheBens(QWidget *pai, const char *nome, const QString &dica)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setToolTip(dica);
    // A name longer than the box shows its beginning, not its end (once
    // setText has put the cursor at the end).
    QObject::connect(e, &QLineEdit::textChanged, e, [e] { e->setCursorPosition(0); }, Qt::QueuedConnection);
    return e;
}

// The object name is the class name without its first letter: "TFrmBensLivresImoveisDet" gives
// "FrmBensLivresImoveisDet". The quadro is kept both as a number and as text, so 245 is also
// "245".
TFrmDetalheLinhaBens::TFrmDetalheLinhaBens(const char *classe, const QString &legenda, int quadro, QWidget *owner)
    : TfrmNovoModelCadDetalhe(owner)
{
    setObjectName(QLatin1String(classe).mid(1));
    setWindowTitle(legenda);
    QuadroBase = quadro;
    ValidaQuadros = QString::number(quadro);
    FechaAoGravar = true; // and only once the line is stored
}

// A show without data returns false without being marked, so the first show that has data still
// counts as the first. Windows use the result to run their opening steps once.
bool TFrmDetalheLinhaBens::PrimeiraExibicao()
{
    if (!Dados() || mostrada_)
        return false;
    mostrada_ = true;
    FormataAvaliacao();
    return true;
}

void TFrmDetalheLinhaBens::FormataAvaliacao()
{
    // The field is missing when the window has no valuation edit or its data is closed. A format
    // already present is kept, which also makes repeated calls harmless; with this one, 1234.5 is
    // shown with grouping and two decimals and edited without grouping.
    vek::data::Field *f = avaliacao_ && Dados() && Dados()->isActive() ? avaliacao_->field() : nullptr;
    if (!f || !f->displayFormat().isEmpty())
        return;
    f->setDisplayFormat(QStringLiteral(",#0.00"));
    f->setEditFormat(QStringLiteral("#0.00"));
    avaliacao_->dataLink().reset(); // shown in its format
}

// Meant to be called once per window: a second call would connect a second handler and refresh
// twice. The null field asks CampoMudou to treat everything as changed, and the flag tells
// ErroAoMudar that the line is being shown, not edited.
void TFrmDetalheLinhaBens::MostraAoTrocarDados()
{
    connect(DataSource1, &vek::data::DataSource::dataSetReplaced, this, [this] {
        const QScopedValueRollback exibindo(exibindoLinha_, true);
        vek::ui::runGuarded([this] { CampoMudou(nullptr); }, this);
    });
}

// Showing the window can fire field changes, so the flag covers the base's whole show. The
// rollback restores the earlier value even if the base throws, and nests with the one in
// MostraAoTrocarDados.
void TFrmDetalheLinhaBens::showEvent(QShowEvent *e)
{
    const QScopedValueRollback exibindo(exibindoLinha_, true);
    TfrmNovoModelCadDetalhe::showEvent(e);
}

// Does not return. The focus moves before the throw, so the user is on the field to correct when
// the message closes; a control name that is not found skips the focus but still refuses the line.
void TFrmDetalheLinhaBens::Recusa(const TFalhaLinha &falha)
{
    if (auto *c = findChild<QWidget *>(falha.Controle))
        c->setFocus();
    throw EVekError(falha.Mensagem);
}

// Gives an invalid QVariant when there is no data or no such field, so a caller needs one null
// test for all these cases. Grava has no such tolerance and needs the data to exist.
QVariant TFrmDetalheLinhaBens::Linha(const char *campo) const
{
    const vek::data::Field *f = Dados() ? Dados()->findField(QLatin1String(campo)) : nullptr;
    return f ? f->value() : QVariant();
}

void TFrmDetalheLinhaBens::Grava(const char *campo, const QVariant &valor)
{
    Dados()->fieldByName(QLatin1String(campo)).setValue(valor);
}

// Stores the valuation, or returns false and leaves the stored one alone when the result does not
// convert. The error is passed on when ErroAoMudar allows it; while the user is still typing in
// one of edicoes, or a line is being shown, it is held back.
bool TFrmDetalheLinhaBens::GravaAvaliacao(double quantidade, double unitario,
                                          std::initializer_list<const QWidget *> edicoes)
{
    double valor = 0;
    try {
        valor = AvaliacaoNoCampo(quantidade, unitario);
    } catch (const vek::ConvertError &) {
        if (ErroAoMudar(edicoes))
            throw;
        return false;
    }
    Grava("bmvValorAvaliacao", valor);
    return true;
}

// Evaluates again when the edit is finished. On leaving it the edit no longer has the focus, so an
// error GravaAvaliacao held back during typing can now be raised.
void TFrmDetalheLinhaBens::ConfereAvaliacao(QLineEdit *edicao, const std::function<void()> &avalia)
{
    connect(edicao, &QLineEdit::editingFinished, this, [this, avalia] {
        if (Editando())
            vek::ui::runGuarded(avalia, this);
    });
}

vek::data::DataSource *TFrmDetalheLinhaBens::Lista(const char *nome, const QString &sql)
{
    vek::data::DataSource *fonte = ListaDetalheBens(this, nome, sql);
    // Remembered here so that FormClose closes it; a list made directly with ListaDetalheBens
    // would not be.
    listas_.push_back(fonte->dataSet());
    return fonte;
}

// Makes the pair but connects nothing: the description stays empty until one of the Mostra
// methods, or a handler, fills it.
TFrmDetalheLinhaBens::TEscolha TFrmDetalheLinhaBens::Escolha(QWidget *pai, const char *caixa, const char *campo,
                                                             vek::data::DataSource *lista, const char *chave,
                                                             const char *mostra, int largura, const char *nome,
                                                             const QString &dica)
{
    auto *c = LookupDetalheBens(pai, caixa, DataSource1, campo, lista, chave, mostra, largura);
    return {c, DescricaoDetalheBens(pai, nome, dica)};
}

// porGrupo must agree with the query, because AbreBens binds the Grupo parameter when it is set.
// With escolhe false a choice in the box calls no BemEscolhido, and the name follows through the
// line's field change instead. The lambda calls the virtual method, so a window's own version
// runs.
void TFrmDetalheLinhaBens::CriaBens(const char *lista, const QString &sql, bool porGrupo, const char *caixa,
                                    const char *nome, bool escolhe, const char *mostra, int largura, const char *campo)
{
    vek::data::DataSource *fonte = Lista(lista, sql);
    sqlBem = fonte->dataSet();
    porGrupo_ = porGrupo;
    const TEscolha e = Escolha(pnlCampos, caixa, campo, fonte, "bemCodigo", mostra, largura, nome,
                               QStringLiteral("Nome do Bem"));
    cmbBem = e.Caixa;
    txtBem = e.Nome;
    if (escolhe)
        connect(cmbBem, &vek::data::DBLookupComboBox::keyValueChanged, this,
                [this] { vek::ui::runGuarded([this] { BemEscolhido(); }, this); });
}

// segueLinha decides more than the display: it makes CampoMudou refresh the group, AbreGrupos
// return the list's code instead of "0", and MostraBem search through the group. The box starts
// disabled.
void TFrmDetalheLinhaBens::CriaGrupos(const QString &sql, const char *caixa, const char *nome, int largura,
                                      bool segueLinha, bool escolhe)
{
    vek::data::DataSource *fonte = Lista("SqlGrupos", sql);
    SqlGrupos = fonte->dataSet();
    grupoSegueLinha_ = segueLinha;
    const TEscolha e = Escolha(pnlCampos, caixa, "grpCodigo", fonte, "grpCodigo", "grpCodigo", largura, nome,
                               QStringLiteral("Nome do Grupo"));
    cmbGrupo = e.Caixa;
    txtGrupo = e.Nome;
    cmbGrupo->setEnabled(false);
    if (escolhe)
        connect(cmbGrupo, &vek::data::DBLookupComboBox::keyValueChanged, this,
                [this] { vek::ui::runGuarded([this] { GrupoEscolhido(); }, this); });
}

// No handler is connected: the choice goes to the line's tpnid, and CampoMudou fills the
// description from there. Without a pai the controls belong to pnlCampos.
void TFrmDetalheLinhaBens::CriaNegociacao(const QString &sql, const char *caixa, QWidget *pai)
{
    vek::data::DataSource *fonte = Lista("QryNegociacao", sql);
    QryNegociacao = fonte->dataSet();
    const TEscolha e = Escolha(pai ? pai : pnlCampos, caixa, "tpnid", fonte, "TpnID", "TpnID;TpnDescricao", 270,
                               "edtnegociacao", QStringLiteral("Descrição do Tipo de Negociação"));
    DlCbNegociacao = e.Caixa;
    edtnegociacao = e.Nome;
}

void TFrmDetalheLinhaBens::CriaMarcacao()
{
    vek::data::DataSource *fonte = Lista("qrymarcacao", SqlTiposMarcacao());
    qrymarcacao = fonte->dataSet();
    const TEscolha e = Escolha(pnlCampos, "DlCbMarcacao", "tpmid", fonte, "TpmID", "TpmID;TpmDescricao", 270,
                               "edtmarcacao", QStringLiteral("Descrição do Tipo de Marcação"));
    DlCbMarcacao = e.Caixa;
    edtmarcacao = e.Nome;
}

vek::data::DBRadioGroup *TFrmDetalheLinhaBens::AdicionaPrefixado(const char *nome, const QString &dica)
{
    auto *r = vek::data::createBound<vek::data::DBRadioGroup>(pnlCampos, QLatin1String(nome), DataSource1,
                                                              QStringLiteral("bmvTipoFixado"));
    r->setTitle(QStringLiteral("Pré/Pós Fixado"));
    r->setToolTip(dica);
    r->setItems({QStringLiteral("Pré"), QStringLiteral("Pós")});
    // Paired with the captions by position, so both lists must keep the same order: choosing
    // "Pós", the second, stores "POS".
    r->setValues({QStringLiteral("PRE"), QStringLiteral("POS")});
    r->setColumns(2);
    layCampos->addRow(r);
    return r;
}

vek::data::DBEdit *TFrmDetalheLinhaBens::AdicionaTaxa(const char *nome)
{
    auto *e = vek::data::createBound<vek::data::DBEdit>(pnlCampos, QLatin1String(nome), DataSource1,
                                                        QStringLiteral("bmvTaxaJuros"));
    e->setMaxChars(10);
    layCampos->addRow(QStringLiteral("Taxa de Juros / Indexador:"), e);
    return e;
}

// Opens the groups, places them on the line's group and returns the code to open the types with. A
// window whose group does not follow the line gets "0" whatever the list stands on, and its box is
// disabled, as it is in months without a choice of group.
QString TFrmDetalheLinhaBens::AbreGrupos(const QString &sql)
{
    SqlGrupos->close();
    SqlGrupos->setSql(sql);
    SqlGrupos->open();
    PosicionaLista(*SqlGrupos, QStringLiteral("grpCodigo"), Linha("grpCodigo"));
    if (!grupoSegueLinha_ || !GrupoEscolhivel(TFamiliaBens::Vinculados, MesAnoAtual))
        cmbGrupo->setEnabled(false);
    txtGrupo->setText(ValorAtualLista(SqlGrupos, "grpNome").toString());
    return grupoSegueLinha_ ? ValorAtualLista(SqlGrupos, "grpCodigo").toString() : QStringLiteral("0");
}

// The layout has no parent until the caller adds it to another one. The stretch gives spare width
// to the second widget, normally the description.
QHBoxLayout *TFrmDetalheLinhaBens::Lado(QWidget *a, QWidget *b)
{
    auto *l = new QHBoxLayout;
    l->addWidget(a);
    l->addWidget(b, 1);
    return l;
}

// The parameters are bound while the list is closed and take effect on opening. The Grupo
// parameter is skipped for queries created without it. The search afterwards is needed because a
// reopened list no longer stands on the line's type.
void TFrmDetalheLinhaBens::AbreBens(const QString &grupo)
{
    sqlBem->close();
    if (porGrupo_)
        DefineParametro(*sqlBem, QStringLiteral("Grupo"), grupo, vek::FieldType::String);
    DefineParametro(*sqlBem, QStringLiteral("MesAnoReferencia"), MesAnoAtual, vek::FieldType::Date);
    sqlBem->open();
    PosicionaLista(*sqlBem, QStringLiteral("bemCodigo"), Linha("bemCodigo"));
    ReaplicaTipoDaLista(); // reopened: the list has moved
}

// A null flag, as when the list has no current type, counts as not a fund.
bool TFrmDetalheLinhaBens::ListaFundo() const
{
    const QVariant f = ValorAtualLista(sqlBem, "bemFundo");
    return !vek::sql::isNull(f) && f.toBool();
}

// A null field stands for the whole row and matches any name. Case is ignored because the same
// column is written in different ways, such as "tpnid" and "TpnID".
bool TFrmDetalheLinhaBens::Mudou(const vek::data::Field *campo, const char *nome)
{
    return !campo || campo->fieldName().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
}

// Entry point for changes of the line. Each part is tested first, since a window builds just some
// of them, and the type list must also be open, because lines can be shown before AbreBens has
// run.
void TFrmDetalheLinhaBens::CampoMudou(vek::data::Field *campo)
{
    vek::data::DataSet *d = Dados();
    if (!d || !d->isActive())
        return;
    if (!campo)
        FormataAvaliacao(); // another row set, or the data opened again
    if (SqlGrupos && grupoSegueLinha_ && Mudou(campo, "grpCodigo"))
        MostraGrupo();
    if (QryNegociacao && Mudou(campo, "tpnid"))
        MostraNegociacao();
    if (qrymarcacao && Mudou(campo, "tpmid"))
        MostraMarcacao();
    if (sqlBem && sqlBem->isActive() && Mudou(campo, "bemCodigo"))
        MostraBem();
}

namespace janeladetalhebens_detail {

// Null and empty text both count as not set, but a code "0" does not: it is a real group and gets
// its description.
bool Vazio(const QVariant &v)
{
    return vek::sql::isNull(v) || v.toString().isEmpty();
}

// The description of the line's code in its list; nothing for a code not set.
void MostraDescricao(vek::data::DataSet *lista, const char *chave, const QVariant &codigo, bool informado,
                     const char *descricao, QLineEdit *caixa)
{
    // A closed list or a code not set clears the box, so the description of the line shown before
    // does not remain.
    const bool mostra = lista->isActive() && informado;
    if (mostra)
        PosicionaLista(*lista, QLatin1String(chave), codigo);
    caixa->setText(mostra ? ValorAtualLista(lista, descricao).toString() : QString());
}

} // namespace janeladetalhebens_detail

void TFrmDetalheLinhaBens::MostraGrupo()
{
    const QVariant grupo = Linha("grpCodigo");
    janeladetalhebens_detail::MostraDescricao(SqlGrupos, "grpCodigo", grupo, !janeladetalhebens_detail::Vazio(grupo),
                                              "grpNome", txtGrupo);
}

// A new line can carry the mark NegociacaoNaoInformada instead of a null, so the test is for that
// mark and the box stays empty for it.
void TFrmDetalheLinhaBens::MostraNegociacao()
{
    const QVariant tipo = Linha("tpnid");
    janeladetalhebens_detail::MostraDescricao(QryNegociacao, "TpnID", tipo, TipoInformado(tipo, NegociacaoNaoInformada),
                                              "TpnDescricao", edtnegociacao);
}

void TFrmDetalheLinhaBens::MostraMarcacao()
{
    const QVariant tipo = Linha("tpmid");
    janeladetalhebens_detail::MostraDescricao(qrymarcacao, "TpmID", tipo, TipoInformado(tipo, MarcacaoNaoInformada),
                                              "TpmDescricao", edtmarcacao);
}

void TFrmDetalheLinhaBens::MostraBem()
{
    PosicionaLista(*sqlBem, QStringLiteral("bemCodigo"), Linha("bemCodigo"));
    // The list holds no current type for the line. With a group that follows the line, its types
    // are opened again; otherwise the box's key is tried. AtualizandoBem stops this while
    // GravaBemDaLista is writing, when a new search would start the same write again.
    if (vek::sql::isNull(ValorAtualLista(sqlBem, "bemCodigo")) && !AtualizandoBem) {
        if (cmbGrupo && grupoSegueLinha_)
            GrupoEscolhido();
        else
            BemEscolhido();
        return;
    }
    txtBem->setText(janeladetalhebens_detail::Vazio(Linha("bemCodigo")) ? QString()
                                                                       : ValorAtualLista(sqlBem, "bemNome").toString());
    TipoDaLista();
}

// Goes by the box's key, as the choice may not have reached the line's field yet. TipoEscolhido
// runs even if the type is the same as before, unlike TipoDaListaMudou.
void TFrmDetalheLinhaBens::BemEscolhido()
{
    PosicionaLista(*sqlBem, QStringLiteral("bemCodigo"), cmbBem->keyValue());
    const QVariant codigo = ValorAtualLista(sqlBem, "bemCodigo");
    txtBem->setText(vek::sql::isNull(codigo) ? QString() : ValorAtualLista(sqlBem, "bemNome").toString());
    TipoEscolhido();
}

// AbreBens looks for the line's type among the new group's types; in edit mode the line then takes
// the type the list ended on, so group and type keep agreeing. When viewing, nothing is written.
void TFrmDetalheLinhaBens::GrupoEscolhido()
{
    AbreBens(cmbGrupo->keyValue().toString());
    if (Editando())
        GravaBemDaLista();
    MostraNomeBem();
}

void TFrmDetalheLinhaBens::MostraNomeBem()
{
    txtBem->setText(ValorAtualLista(sqlBem, "bemNome").toString());
}

void TFrmDetalheLinhaBens::GravaBemDaLista()
{
    AtualizandoBem = true;
    // The guard clears the flag even if the write throws; left set, it would keep MostraBem from
    // searching for later types.
    const auto fim = qScopeGuard([this] { AtualizandoBem = false; });
    Grava("bemCodigo", ValorAtualLista(sqlBem, "bemCodigo"));
}

void TFrmDetalheLinhaBens::ReaplicaTipoDaLista()
{
    // An invalid value means that no type has been applied, so the comparison in TipoDaLista fails
    // and the type is applied again even if its code is unchanged.
    bemDaLista_ = QVariant();
    TipoDaLista();
}

// Calls TipoDaListaMudou when the list's type differs from the last one applied, so moving between
// two lines of the same type does not repeat the work.
void TFrmDetalheLinhaBens::TipoDaLista()
{
    if (!Dados() || !Dados()->isActive())
        return;
    const QVariant atual = ValorAtualLista(sqlBem, "bemCodigo");
    if (bemDaLista_.isValid() && vek::sql::isNull(atual) == vek::sql::isNull(bemDaLista_)
        && atual.toString() == bemDaLista_.toString())
        return;
    // Recorded before the call below, so a change made inside TipoDaListaMudou that leads back
    // here finds the type already applied. A list without a type is kept as valid empty text,
    // distinct from the invalid value that means nothing applied.
    bemDaLista_ = vek::sql::isNull(atual) ? QVariant(QString()) : atual;
    TipoDaListaMudou(atual);
}

QVariant TFrmDetalheLinhaBens::ChaveGravada() const
{
    return Dados() ? Dados()->fieldByName(QStringLiteral("bmvID")).value() : QVariant();
}

void TFrmDetalheLinhaBens::FormClose(AcaoFechamento &Acao)
{
    // Covers the lists made through Lista; the line's own data is left to the base.
    for (vek::data::DataSet *lista : listas_)
        lista->close();
    TfrmNovoModelCadDetalhe::FormClose(Acao);
}

// Tells whether a calculation error should be raised now. It is not while a line is being shown,
// nor while one of the given edits has the focus and its number may be half typed. Null entries
// are skipped, so optional controls can be passed as they are.
bool TFrmDetalheLinhaBens::ErroAoMudar(std::initializer_list<const QWidget *> edicoes) const
{
    if (exibindoLinha_)
        return false;
    for (const QWidget *e : edicoes)
        if (e && e->hasFocus())
            return false;
    return true;
}

vek::data::DBEdit *TFrmDetalheLinhaBens::AdicionaAvaliacao(const char *nome, const QString &rotulo)
{
    auto *e = vek::data::createBound<vek::data::DBEdit>(pnlCampos, QLatin1String(nome), DataSource1,
                                                        QStringLiteral("bmvValorAvaliacao"));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    layCampos->addRow(rotulo, e);
    // Kept for FormataAvaliacao, which finds the field to format through this edit. The value is
    // calculated by GravaAvaliacao, hence no typing and no focus.
    avaliacao_ = e;
    return e;
}

vek::data::DBEdit *TFrmDetalheLinhaBens::AdicionaDatas(const char *sufixo, const QString &rotuloSelic)
{
    auto *datas = new QGroupBox(QStringLiteral("Datas"), pnlCampos);
    datas->setObjectName(QStringLiteral("grpDatas"));
    auto *layDatas = new QFormLayout(datas);
    // Captures by reference, which holds because it is called just within this method. The suffix
    // becomes part of each object name: with "X", the first edit is "txtDataEmissaoX".
    auto data = [&](const char *nome, const char *campo, const QString &rotulo) {
        auto *e = vek::data::createBound<TKERVODBDateEdit>(datas, QLatin1String(nome) + QLatin1String(sufixo),
                                                           DataSource1, QLatin1String(campo));
        e->setCheckOnExit(true);
        e->setCalendarTitle(QStringLiteral("Selecione uma data"));
        e->setStartOfWeek(Qt::Sunday);
        layDatas->addRow(rotulo, e);
        return e;
    };
    data("txtDataEmissao", "bmvDataEmissao", QStringLiteral("Emissão"));
    data("txtDataCompra", "bmvDataAquisicao", QStringLiteral("Compra"));
    data("txtDataVencimento", "bmvDataVencimento", QStringLiteral("Vencimento"));
    layCampos->addRow(datas);
    auto *selic = vek::data::createBound<vek::data::DBEdit>(
        pnlCampos, QLatin1String("txtSelicCetip") + QLatin1String(sufixo), DataSource1, QStringLiteral("bmvCodSelicCetip"));
    layCampos->addRow(rotuloSelic, selic);
    // RegistraDatas rebuilds the control names from this suffix and reuses the label, so
    // AdicionaDatas has to run before it.
    sufixoDatas_ = QLatin1String(sufixo);
    rotuloSelic_ = rotuloSelic;
    return selic;
}

// The names must match those AdicionaDatas gave the controls, suffix included; a control renamed
// there has to be renamed here too.
void TFrmDetalheLinhaBens::RegistraDatas(const QString &tabela)
{
    RegistraCampo(QStringLiteral("txtDataEmissao") + sufixoDatas_, tabela, QStringLiteral("bmvDataEmissao"),
                  QStringLiteral("Emissão"), 0);
    RegistraCampo(QStringLiteral("txtDataCompra") + sufixoDatas_, tabela, QStringLiteral("bmvDataAquisicao"),
                  QStringLiteral("Compra"), 0);
    RegistraCampo(QStringLiteral("txtDataVencimento") + sufixoDatas_, tabela, QStringLiteral("bmvDataVencimento"),
                  QStringLiteral("Vencimento"), 0);
    RegistraCampo(QStringLiteral("txtSelicCetip") + sufixoDatas_, tabela, QStringLiteral("bmvCodSelicCetip"),
                  rotuloSelic_, 0);
}
