/*
 * Edits the premium and claim grids of one line and region, together with the NTA type and start
 * month that all regions of the line share. linha_ and regiao_ keep the keys of the last load, so
 * a save goes to the loaded line even when the combos already show another. Changing a choice
 * saves first through SalvaAntesDeTrocar and then reloads through RecarregaLinha; a refused save
 * puts the old choice back. The enabled state of btnDesfaz doubles as the mark of a pending edit.
 * CarregaGrades works only after bokNaturezaChange has set QuadroAtual.
 */
#include "operations/SinistroPremioProjetado.h"

#include "frame/BotaoExclusao.h"
#include "frame/ConfigValidacao.h"
#include "frame/Controles.h"
#include "frame/GradeCatalogo.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/Principal.h"
#include "frame/QuadrosVigentes.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>


namespace sinprem_detail {

const char *const Titulo = "Quadro 82 - Sinistros / Prêmios Projetados";

QComboBox *Itens(QWidget *pai, const char *nome, const QStringList &itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->addItems(itens);
    return c;
}

// Reopens a list choosing the record of the key when it is still there, else the first.
void Reabre(vek::data::DataSet *lista, vek::data::DBLookupComboBox *cmb, const QString &chave, const QVariant &manter)
{
    // Closing first makes the query run again with the parameters just set. An invalid or empty
    // key to keep goes straight to the first record.
    lista->close();
    lista->open();
    if (manter.isValid() && !vek::sql::toText(manter).isEmpty() && lista->locate(chave, manter)) {
        cmb->setKeyValue(manter);
        return;
    }
    lista->first();
    // An empty list leaves the combo with a null key, so it does not go on holding a key from the
    // former list.
    cmb->setKeyValue(lista->isEmpty() ? QVariant() : lista->fieldByName(chave).value());
}

} // namespace sinprem_detail

TfrmSinistroPremioProjetado::TfrmSinistroPremioProjetado(int tipo, QWidget *owner) : TFormVEKMDI(owner), Tipo(tipo)
{
    setObjectName(QStringLiteral("frmSinistroPremioProjetado"));
    setWindowTitle(QString::fromUtf8(sinprem_detail::Titulo));
    QuadroBase = QuadroSinPremProjetados;
    ValidaQuadros = QString::number(QuadroSinPremProjetados);

    qryGrupoRamo = controles::Lista(this, SqlGruposProjecoes(), "qryGrupoRamo");
    sqlRamos = controles::Lista(this, SqlRamosProjecoes(), "sqlRamos");
    dtsGrupoRamo = new vek::data::DataSource(qryGrupoRamo, this);
    dtsRamos = new vek::data::DataSource(sqlRamos, this);
    cmbGRupoRAmo = controles::Escolha(this, "cmbGRupoRAmo", dtsGrupoRamo, QStringLiteral("graCodigo"),
                                           QStringLiteral("graNome"));
    cmbRamosSuper = controles::Escolha(this, "cmbRamosSuper", dtsRamos, QStringLiteral("ramCodigo"),
                                            QStringLiteral("ramNome"));
    cmbRegOperacao = sinprem_detail::Itens(this, "cmbRegOperacao", RegioesOperacao());
    cmbTipoNTA = sinprem_detail::Itens(this, "cmbTipoNTA", TiposNTA());
    // Filling a combo selects its first item, which would look like a type the user had chosen.
    cmbTipoNTA->setCurrentIndex(-1);
    // Room for the longest kind, not only for the first shown (none is chosen on opening).
    cmbTipoNTA->setMinimumWidth(cmbTipoNTA->sizeHint().width());
    mskDataInicio = new QLineEdit(this);
    mskDataInicio->setObjectName(QStringLiteral("mskDataInicio"));
    // The blank character is a space, so an untouched field reads as "/" and fails the month
    // check.
    mskDataInicio->setInputMask(QStringLiteral("99/9999; "));

    // The value area: the two grids with the buttons below.
    auto *valores = new QWidget(this);
    auto *lay = new QVBoxLayout(valores);
    const char *nomes[2] = {"grpPremio", "grpSinistro"};
    const char *titulos[2] = {"Prêmios", "Sinistros"};
    TKERVODBCtrlGridVEKTipo1 *grades[2];
    // The index is also the grouping number, 0 for premiums and 1 for claims; CarregaGrades sends
    // the same numbers as cmpGrupamento, so both loops must keep this order.
    for (int g = 0; g < 2; ++g) {
        grades[g] = new TKERVODBCtrlGridVEKTipo1(valores);
        grades[g]->setObjectName(QLatin1String(nomes[g]));
        TGradeCatalogo c;
        c.Tabela = QStringLiteral("ValoresSinPremProjetados");
        // CarregaGrades supplies a parameter under each of these names before loading; a key added
        // here needs one there too.
        c.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("RegOperacao"),
                    QStringLiteral("ramCodigo"), QStringLiteral("graCodigo")};
        c.Valor = QStringLiteral("sppValor");
        c.Grupamento = g;
        c.FormatoZero = true;
        ConfiguraGradeCatalogo(*this, grades[g], c);
        lay->addWidget(controles::Moldura(valores, QString::fromUtf8(titulos[g]), grades[g]), 1);
    }
    grpPremio = grades[0];
    grpSinistro = grades[1];
    pnlBotoes = new QWidget(valores);
    btnApaga = controles::Botao(pnlBotoes, "btnApaga", QStringLiteral("Apagar"),
                                QStringLiteral("Apagar as projeções do ramo em todas as regiões"));
    btnDesfaz = controles::Botao(pnlBotoes, "btnDesfaz", QStringLiteral("Desfazer"),
                                 QStringLiteral("Desfazer as alterações"));
    btnValidarSeg = controles::Botao(pnlBotoes, "btnValidarSeg", QStringLiteral("Validar"),
                                     QStringLiteral("Validar o quadro"));
    // Disabled stands for nothing pending, since Editado reads this state.
    btnDesfaz->setEnabled(false);
    auto *botoes = new QHBoxLayout(pnlBotoes);
    botoes->setContentsMargins(0, 0, 0, 0);
    botoes->addStretch(1);
    for (QPushButton *b : {btnApaga, btnDesfaz, btnValidarSeg})
        botoes->addWidget(b);
    lay->addWidget(pnlBotoes);

    btnSair = controles::Botao(this, "btnSair", QStringLiteral("Sai&r"), QStringLiteral("Fechar a janela"));
    auto *principal = new QVBoxLayout(this);
    auto *escolhas = new QHBoxLayout;
    escolhas->addWidget(controles::Moldura(this, QStringLiteral("Grupo de Ramos"), cmbGRupoRAmo), 1);
    escolhas->addWidget(controles::Moldura(this, QStringLiteral("Ramo de seguro"), cmbRamosSuper), 2);
    principal->addLayout(escolhas);
    auto *linha = new QHBoxLayout;
    linha->addWidget(
        controles::Moldura(this, QStringLiteral("Região de Operação Resol. 178/2007"), cmbRegOperacao));
    linha->addWidget(controles::Moldura(this, QStringLiteral("Tipo de NTA"), cmbTipoNTA), 2);
    linha->addWidget(controles::Moldura(this, QStringLiteral("Mês de início"), mskDataInicio));
    principal->addLayout(linha);
    principal->addWidget(valores, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(btnSair);
    principal->addLayout(rodape);
    // As wide as the line of region, kind of NTA and month asks.
    resize(qMax(600, sizeHint().width()), 620);

    for (TKERVODBCtrlGridVEKTipo1 *grade : grades)
        grade->OnChange = [this](QObject *) { btnDesfaz->setEnabled(true); };
    vek::ui::connectGuarded(cmbGRupoRAmo, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbGRupoRAmoClick(); });
    vek::ui::connectGuarded(cmbRamosSuper, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbRamosSuperClick(); });
    vek::ui::connectGuarded(cmbRegOperacao, &QComboBox::currentIndexChanged, this, [this] { cmbRegOperacaoClick(); });
    // currentIndexChanged also fires when code sets the index, so LimpaInicio and MostraInicio
    // block the combo's signals to avoid marking an edit.
    vek::ui::connectGuarded(cmbTipoNTA, &QComboBox::currentIndexChanged, this, [this] { btnDesfaz->setEnabled(true); });
    // textEdited comes only from typing, so setText and clear need no such blocking.
    vek::ui::connectGuarded(mskDataInicio, &QLineEdit::textEdited, this, [this] { btnDesfaz->setEnabled(true); });
    MarcaBotaoExclusao(btnApaga);
    vek::ui::connectGuarded(btnApaga, &QPushButton::clicked, this, [this] { btnApagaClick(); });
    vek::ui::connectGuarded(btnDesfaz, &QPushButton::clicked, this, [this] { btnDesfazClick(); });
    vek::ui::connectGuarded(btnValidarSeg, &QPushButton::clicked, this, [this] { btnValidarSegClick(); });
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
}

TfrmSinistroPremioProjetado::~TfrmSinistroPremioProjetado() = default;

bool TfrmSinistroPremioProjetado::Editado() const
{
    // The grids know only their own changes; the button adds those of the NTA type and the start
    // month.
    return grpPremio->HasChanged() || grpSinistro->HasChanged() || btnDesfaz->isEnabled();
}

// --- lists and start data ---------------------------------------------------------------

void TfrmSinistroPremioProjetado::AbreGrupos()
{
    // Passes the present key, so the chosen group survives the reopening when it is still in the
    // list.
    sinprem_detail::Reabre(qryGrupoRamo, cmbGRupoRAmo, QStringLiteral("graCodigo"), cmbGRupoRAmo->keyValue());
}

void TfrmSinistroPremioProjetado::AbreRamos()
{
    // Both parameters must be set before Reabre opens the query. The null key passed to it makes
    // the choice fall on the first line of the group, even if the group did not change.
    DefineParametro(*sqlRamos, QStringLiteral("graCodigo"), vek::sql::toText(cmbGRupoRAmo->keyValue()),
                    vek::FieldType::String);
    DefineParametro(*sqlRamos, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    sinprem_detail::Reabre(sqlRamos, cmbRamosSuper, QStringLiteral("ramCodigo"), QVariant());
}

void TfrmSinistroPremioProjetado::LimpaInicio()
{
    const QSignalBlocker b(cmbTipoNTA);
    cmbTipoNTA->setCurrentIndex(-1);
    // Room for the longest kind, not only for the first shown (none is chosen on opening).
    cmbTipoNTA->setMinimumWidth(cmbTipoNTA->sizeHint().width());
    mskDataInicio->clear();
}

void TfrmSinistroPremioProjetado::MostraInicio(const TInicioProjecao &inicio)
{
    const QSignalBlocker b(cmbTipoNTA);
    // A stored type whose code is not in the list gives -1, and the combo shows none.
    cmbTipoNTA->setCurrentIndex(IndiceTipoNTA(inicio.TipoNTA));
    mskDataInicio->setText(inicio.MesInicioTexto());
}

void TfrmSinistroPremioProjetado::LeInicio()
{
    // Left as they are when the line has no values at all.
    const TInicioProjecao inicio = LeInicioProjecoes(*ConexaoBase, linha_);
    if (inicio.Lido)
        MostraInicio(inicio);
}

void TfrmSinistroPremioProjetado::AvisaInicioAnterior()
{
    // An empty or impossible month becomes an invalid date, for which there is no warning.
    const QString aviso = AvisoInicioAnterior(MesInicioProjecoes(mskDataInicio->text()), MesAnoAtual);
    if (!aviso.isEmpty())
        vek::ui::showInformation(aviso, this);
}

// --- the grids --------------------------------------------------------------------------

void TfrmSinistroPremioProjetado::CarregaGrades()
{
    // While the quadro is not valid nothing is loaded and linha_ keeps its former keys.
    if (QuadroAtual != QuadroSinPremProjetados)
        return;
    btnDesfaz->setEnabled(false);
    // The only place where the loaded keys change: they are copied from the choices at this
    // moment, and saving, deleting and undoing then use the copy.
    linha_ = {EmpresaAtual, MesAnoAtual, vek::sql::toText(cmbGRupoRAmo->keyValue()),
              vek::sql::toText(cmbRamosSuper->keyValue())};
    regiao_ = cmbRegOperacao->currentText();
    for (int g = 0; g < 2; ++g) {
        TKERVODBCtrlGridVEKTipo1 *grade = g == 0 ? grpPremio : grpSinistro;
        grade->AddParam(QStringLiteral("entCodigo"), linha_.Empresa, vek::FieldType::String);
        grade->AddParam(QStringLiteral("mrfMesAno"), linha_.Mes, vek::FieldType::Date);
        grade->AddParam(QStringLiteral("RegOperacao"), regiao_, vek::FieldType::String);
        grade->AddParam(QStringLiteral("ramCodigo"), linha_.Ramo, vek::FieldType::String);
        grade->AddParam(QStringLiteral("graCodigo"), linha_.Grupo, vek::FieldType::String);
        grade->AddParam(QStringLiteral("quaID"), QuadroSinPremProjetados, vek::FieldType::Integer);
        grade->AddParam(QStringLiteral("cmpGrupamento"), g, vek::FieldType::Integer);
        grade->Load();
        // The decoration is skipped when there is no main service object.
        if (TServicosPrincipal *p = Principal())
            p->DecoraCampos(grade, this);
    }
}

void TfrmSinistroPremioProjetado::SalvaGrades()
{
    // Under the keys of the last load, whatever is chosen now.
    for (TKERVODBCtrlGridVEKTipo1 *grade : {grpPremio, grpSinistro})
        if (grade->HasChanged())
            grade->Save();
}

void TfrmSinistroPremioProjetado::GravaProjecoes()
{
    // No company means nothing has been loaded yet, so there are no keys to save under.
    if (linha_.Empresa.isEmpty())
        return;
    // With no type chosen an empty text goes to the checks, which refuse it.
    const QString nta = cmbTipoNTA->currentIndex() >= 0 ? cmbTipoNTA->currentText() : QString();
    // The grids count as saved once their rows are written; when the start
    // row fails after them the whole save rolls back, and they are pending again.
    const bool premios = grpPremio->HasChanged(), sinistros = grpSinistro->HasChanged();
    TGravacaoProjecao r;
    try {
        r = ::GravaProjecoes(*ConexaoBase, linha_, Editado(), nta, mskDataInicio->text(), [this] { SalvaGrades(); });
    } catch (...) {
        // Marks only a grid that was pending before and no longer is. If the premiums were written
        // and the claims then failed, the premiums are marked again while unsaved claims are still
        // pending by themselves.
        if (premios && !grpPremio->HasChanged())
            grpPremio->Changed();
        if (sinistros && !grpSinistro->HasChanged())
            grpSinistro->Changed();
        throw;
    }
    // A failed check comes back as a result, not an exception; the control at fault gets the focus
    // before the message is thrown.
    if (r.Falha.Falhou()) {
        (r.Falha.Controle == TFalhaProjecao::TipoNTA ? static_cast<QWidget *>(cmbTipoNTA) : mskDataInicio)
            ->setFocus();
        throw EVekError(r.Falha.Mensagem);
    }
    // The line lost its last value and its start row with it, so the screen is cleared to match.
    // Gravou is tested because InicioMantido is also false when no save ran.
    if (r.Gravou && !r.InicioMantido)
        LimpaInicio();
}

bool TfrmSinistroPremioProjetado::SalvaAntesDeTrocar(bool avisa)
{
    // Taken before the save, which leaves the grids without changes.
    const bool editado = Editado();
    try {
        GravaProjecoes();
    } catch (const std::exception &e) {
        // A failed check or a write the database refused alike.
        RepoeEscolhas();
        // The exception ends here; the handler sees only false and returns without reloading, so
        // the edits stay on screen to be corrected.
        vek::ui::showException(e, this);
        return false;
    }
    if (editado && avisa)
        AvisaInicioAnterior();
    return true;
}

void TfrmSinistroPremioProjetado::RepoeEscolhas()
{
    // The list of lines still belongs to the loaded group, because AbreRamos runs only after a
    // successful save, so the old line can be chosen again.
    cmbGRupoRAmo->setKeyValue(linha_.Grupo);
    cmbRamosSuper->setKeyValue(linha_.Ramo);
    // Without the block, putting the region back would call cmbRegOperacaoClick and start another
    // save.
    const QSignalBlocker b(cmbRegOperacao);
    cmbRegOperacao->setCurrentText(regiao_);
}

void TfrmSinistroPremioProjetado::RecarregaLinha(bool outraLinha)
{
    // Another line starts from region "1" with no start data shown until its own are read.
    if (outraLinha) {
        LimpaInicio();
        // Going back to the first region by code must not run the region handler, which would save
        // and reload in the middle of this load.
        const QSignalBlocker b(cmbRegOperacao);
        cmbRegOperacao->setCurrentIndex(0);
    }
    // Comes before LeInicio, which reads the start data under the linha_ set here.
    CarregaGrades();
    LeInicio();
    // Whatever the loading did to the button, the line starts as unedited.
    btnDesfaz->setEnabled(false);
}

// --- choices and buttons ----------------------------------------------------------------

void TfrmSinistroPremioProjetado::cmbGRupoRAmoClick()
{
    if (!SalvaAntesDeTrocar(true))
        return;
    // Reads the lines of the new group only once the old values are saved, and before the load,
    // which takes its line from this list.
    AbreRamos();
    RecarregaLinha(true);
}

void TfrmSinistroPremioProjetado::cmbRamosSuperClick()
{
    // On this path a start month before the reference is saved without the warning.
    if (!SalvaAntesDeTrocar(false))
        return;
    RecarregaLinha(true);
}

void TfrmSinistroPremioProjetado::cmbRegOperacaoClick()
{
    if (!SalvaAntesDeTrocar(true))
        return;
    // Only the region changes: going from "1" to "3" keeps the chosen region and the start data,
    // which belong to the whole line.
    RecarregaLinha(false);
}

void TfrmSinistroPremioProjetado::btnApagaClick()
{
    if (vek::ui::messageBox(QStringLiteral("Serão excluídos todos os dados de projeções relativos a este ramo, em "
                                           "todas as regiões de operação. Confirma?"),
                            vek::ui::MessageType::Confirmation, vek::ui::Buttons::OkCancel,
                            QStringLiteral("Atenção"), this) != vek::ui::Answer::Ok)
        return;
    // Deletes the loaded line in all regions, not just the one shown; pending edits go too, as
    // nothing is saved before the reload.
    ApagaProjecoes(*ConexaoBase, linha_);
    // Needed because the reload is not for another line and LeInicio leaves the controls alone
    // when the line has no values.
    LimpaInicio();
    RecarregaLinha(false);
}

void TfrmSinistroPremioProjetado::btnDesfazClick()
{
    CarregaGrades();
    // Unlike LeInicio, this shows the result even when the line has no values, so a type or month
    // typed for such a line is emptied.
    MostraInicio(LeInicioProjecoes(*ConexaoBase, linha_));
    btnDesfaz->setEnabled(false);
}

void TfrmSinistroPremioProjetado::btnValidarSegClick()
{
    // Throws when a check fails, so the validation runs only on saved values.
    GravaProjecoes();
    btnDesfaz->setEnabled(false);
    TfrmConfigValidacao::Executa(QString::number(QuadroSinPremProjetados));
}

void TfrmSinistroPremioProjetado::bokNaturezaChange()
{
    const bool valido = QuadroValido(QuadroSinPremProjetados);
    // Not valid: the values cover the buttons and nothing is validated.
    pnlBotoes->setVisible(valido);
    btnValidarSeg->setEnabled(valido);
    if (!valido) {
        // Zero makes CarregaGrades return at once until the quadro is valid again.
        QuadroAtual = 0;
        return;
    }
    QuadroAtual = QuadroSinPremProjetados;
    RecarregaLinha(true);
}

void TfrmSinistroPremioProjetado::DoChangeFilter()
{
    const AmpulhetaEscopo ampulheta;
    // The pending values go under the reference they were loaded for; when
    // their start data fail the checks they are saved all the same and the
    // user is told which line of which month lacks them.
    if (!linha_.Empresa.isEmpty() && Editado()) {
        const QString nta = cmbTipoNTA->currentIndex() >= 0 ? cmbTipoNTA->currentText() : QString();
        // Calls the free function because the member one throws on a failed check, which would
        // stop the change of reference. The edit was tested above, hence the fixed true.
        const TGravacaoProjecao r = ::GravaProjecoes(*ConexaoBase, linha_, true, nta, mskDataInicio->text(),
                                                     [this] { SalvaGrades(); });
        if (r.Falha.Falhou()) {
            // The checks run before salvaGrades, so nothing has been written at this point and the
            // values are saved here without the start row.
            SalvaGrades();
            vek::ui::showWarning(AvisoInicioNaoGravado(linha_, r.Falha.Mensagem), this);
        }
    }
    setWindowTitle(QString::fromUtf8(sinprem_detail::Titulo));
    // The order matters: the lines depend on the chosen group, and the load in bokNaturezaChange
    // takes its keys from both lists.
    AbreGrupos();
    AbreRamos();
    bokNaturezaChange();
}

void TfrmSinistroPremioProjetado::FormShow()
{
    setWindowTitle(QString::fromUtf8(sinprem_detail::Titulo));
}

void TfrmSinistroPremioProjetado::FormClose(AcaoFechamento &Acao)
{
    GravaProjecoes(); // a failed check keeps the window open with its message
    // Reached only when the save did not throw.
    sqlRamos->close();
    TFormVEKMDI::FormClose(Acao);
}

TfrmSinistroPremioProjetado *AbreSinistroPremioProjetado(int tipo)
{
    // Any kind other than 2 opens no window, so callers must expect a null pointer.
    if (tipo != 2)
        return nullptr;
    TfrmSinistroPremioProjetado *frm = nullptr;
    AbreFormulario(frm, TfrmSinistroPremioProjetado::ChaveFormulario(), tipo);
    MostraMDI(frm);
    return frm;
}
