/*
 * Edits, per reinsurer, one grid row for each rating agency with report date, rating and
 * modifiers. DoChangeFilter reloads the reinsurers for the current company and month and picks the
 * first; Escolhe saves the grid, switches rsgID_ and loads the new rows, which DecoraLinhas then
 * decorates. Pending edits are stored by Grava before the selection, the filter or the window goes
 * away, and before validation. rsgID_ names the reinsurer whose rows are in the grid, with 0 for
 * none, and carregando_ silences the combo while code sets its value.
 */
#include "reinsurance/AgRating.h"

#include "frame/ConfigValidacao.h"
#include "frame/Controles.h"
#include "frame/GradeCatalogo.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/Principal.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmAgRating::TfrmAgRating(QWidget *owner) : TFormVEKMDI(owner)
{
    setObjectName(QStringLiteral("frmAgRating"));
    setWindowTitle(QStringLiteral("Quadro 67 - Rating de Resseguradoras Eventuais"));
    QuadroBase = 137;
    ValidaQuadros = QStringLiteral("137");

    sqlResseguradoras = new vek::data::DataSet(*ConexaoBase,
                                               QStringLiteral("SELECT rsgID, rsgNome FROM V_OPERACAORESSEGURADORAS\n"
                                                              "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                                              "AND trsCodigo = 'E'\n"
                                                              "ORDER BY rsgNome"),
                                               this);
    sqlResseguradoras->setObjectName(QStringLiteral("sqlResseguradoras"));
    // The reinsurer and month conditions sit in the ON clause, not in a WHERE, so an agency
    // without a rating still gets a row. In such a row chkAgrID is null, which is what tells the
    // grid's check field that nothing is stored.
    sqlAgencias = new vek::data::DataSet(
        *ConexaoBase,
        QStringLiteral("SELECT A.agrID, A.agrNome, R.agrID AS chkAgrID, R.rarExpedicaoRelatorio, R.rarRating, "
                       "R.rarModificadores\n"
                       "FROM AgenciasRating A\n"
                       "LEFT JOIN ResseguradorasAgenciasRating R ON R.agrID = A.agrID AND R.entCodigo = :entCodigo "
                       "AND R.mrfMesAno = :mrfMesAno AND R.rsgID = :rsgID\n"
                       "ORDER BY A.agrNome"),
        this);
    sqlExclui = new vek::data::DataSet(*ConexaoBase,
                                       QStringLiteral("DELETE FROM ResseguradorasAgenciasRating WHERE rsgID = :rsgID "
                                                      "AND agrID = :agrID AND entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"),
                                       this);
    sqlInclui = new vek::data::DataSet(
        *ConexaoBase,
        QStringLiteral("INSERT INTO ResseguradorasAgenciasRating (entCodigo, mrfMesAno, agrID, rsgID, "
                       "rarExpedicaoRelatorio, rarRating, rarModificadores)\n"
                       "VALUES (:entCodigo, :mrfMesAno, :agrID, :rsgID, DATE(:rarExpedicaoRelatorio), :rarRating, "
                       ":rarModificadores)"),
        this);

    cmbResseguradoras = new vek::data::DBLookupComboBox(this);
    cmbResseguradoras->setObjectName(QStringLiteral("cmbResseguradoras"));
    cmbResseguradoras->setList(new vek::data::DataSource(sqlResseguradoras, this), QStringLiteral("rsgID"),
                               QStringLiteral("rsgNome"));

    grpAgencias = new TKERVODBCtrlGridVEKTipo4(this);
    grpAgencias->setObjectName(QStringLiteral("grpAgencias"));
    // The grid works with three statements: this one fills the rows, the other two remove and add
    // a rating. They share the parameter names entCodigo, mrfMesAno and rsgID, which Carrega
    // supplies, so renaming one means renaming it in all of them.
    grpAgencias->SetParamSQLSource(sqlAgencias);
    grpAgencias->SetParamSQLDelete(sqlExclui);
    grpAgencias->SetParamSQLInsert(sqlInclui);
    grpAgencias->SetKeyField(QStringLiteral("agrID"));
    grpAgencias->SetKeyType(ktInteger);
    grpAgencias->SetLabelField(QStringLiteral("agrNome"));
    grpAgencias->SetChkField(QStringLiteral("chkAgrID"));
    grpAgencias->SetEditField(QStringLiteral("rarExpedicaoRelatorio"));
    grpAgencias->SetEditField2(QStringLiteral("rarRating"));
    grpAgencias->SetEditField3(QStringLiteral("rarModificadores"));
    grpAgencias->AfterLoad = [this](QObject *) { DecoraLinhas(); };
    grpAgencias->OnExit = [this](QObject *edicao) { RatingDeixado(edicao); };

    btnValidar = controles::Botao(this, "btnValidar", QStringLiteral("&Validar"), QStringLiteral("Valida o quadro"));
    btnSair = controles::Botao(this, "btnSair", QStringLiteral("Sai&r"), QStringLiteral("Fecha a janela"));

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Resseguradora:"), this));
    topo->addWidget(cmbResseguradoras, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnValidar);
    botoes->addWidget(btnSair);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(CabecalhoColunas(this, {QStringLiteral("Agência de Rating"), QStringLiteral("Expedição do relatório"),
                                                      QStringLiteral("Rating"), QStringLiteral("Modificadores")}));
    lay->addWidget(grpAgencias, 1);
    lay->addLayout(botoes);
    resize(640, 360);

    // Loaded once for the window and then used from memory, both for the tooltips and for checking
    // a rating when its field is left.
    graus_ = LeGrausRating(*ConexaoBase);

    // Programmatic changes of the combo are ignored here, as the code that makes them does its own
    // loading or must not load at all.
    connect(cmbResseguradoras, &vek::data::DBLookupComboBox::keyValueChanged, this, [this](const QVariant &chave) {
        if (!carregando_)
            vek::ui::runGuarded([this, chave] { Escolhe(chave); }, this);
    });
    // Saving comes first so that the validation sees what was just typed; if the save throws, the
    // validation does not run.
    vek::ui::connectGuarded(btnValidar, &QPushButton::clicked, this, [this] {
        Grava();
        TfrmConfigValidacao::Executa(ValidaQuadros);
    });
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
}

// With rsgID_ at 0 the grid belongs to no reinsurer, and nothing is written.
void TfrmAgRating::Grava()
{
    if (rsgID_ != 0 && grpAgencias->HasChanged())
        grpAgencias->Save();
}

void TfrmAgRating::DoChangeFilter()
{
    const AmpulhetaEscopo ampulheta;
    // What was typed is stored under the reinsurer and month it was loaded with.
    Grava();
    // Set only after the save, and cleared by the scope guard on each way out, including an
    // exception from opening the list.
    carregando_ = true;
    const auto fim = qScopeGuard([this] { carregando_ = false; });
    sqlResseguradoras->close();
    DefineParametro(*sqlResseguradoras, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlResseguradoras, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    sqlResseguradoras->open();
    // From here the old reinsurer no longer counts as loaded, so the Grava inside Escolhe does
    // nothing; its edits were already stored above.
    rsgID_ = 0;
    if (sqlResseguradoras->isEmpty()) {
        cmbResseguradoras->setKeyValue(QVariant());
        // Reloads the grid under reinsurer 0, so that the previous reinsurer's ratings do not stay
        // on screen.
        Carrega(0);
        grpAgencias->setEnabled(false);
        return;
    }
    grpAgencias->setEnabled(true);
    sqlResseguradoras->first();
    const QVariant primeira = sqlResseguradoras->fieldByName(QStringLiteral("rsgID")).value();
    cmbResseguradoras->setKeyValue(primeira);
    // Called directly because the combo's own signal is muted by carregando_ at this point.
    Escolhe(primeira);
}

// Switches the grid to another reinsurer. A null key leaves the current one in place. The save
// must succeed before rsgID_ changes, or the typed values would be on screen under the wrong
// reinsurer.
void TfrmAgRating::Escolhe(const QVariant &rsgID)
{
    if (!rsgID.isValid() || rsgID.isNull())
        return;
    try {
        Grava();
    } catch (...) {
        // A refused save keeps the values on screen, under the reinsurer they belong to.
        if (rsgID_ != 0) {
            // The combo already shows the new choice, so it is set back; without the flag this
            // would call Escolhe again and retry the refused save.
            carregando_ = true;
            const auto fim = qScopeGuard([this] { carregando_ = false; });
            cmbResseguradoras->setKeyValue(rsgID_);
        }
        // Rethrown so that the caller reports the error; the switch below is not reached.
        throw;
    }
    rsgID_ = rsgID.toInt();
    Carrega(rsgID_);
    if (TServicosPrincipal *principal = Principal())
        principal->DecoraCampos(this, this);
}

void TfrmAgRating::Carrega(int rsgID)
{
    // These values stay with the grid until the next load, so a later Save does not depend on
    // EmpresaAtual or MesAnoAtual, which may have moved on by the time DoChangeFilter calls Grava.
    grpAgencias->AddParam(QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    grpAgencias->AddParam(QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    grpAgencias->AddParam(QStringLiteral("rsgID"), rsgID, vek::FieldType::Integer);
    grpAgencias->Load();
}

// Runs from the grid's AfterLoad, since the rows and their editors depend on what was loaded. The
// rating field gets a tooltip with the grades of its own agency, looked up by the row's key.
void TfrmAgRating::DecoraLinhas()
{
    for (int r = 0; r < grpAgencias->RowCount(); ++r) {
        RegistraCampo(grpAgencias->DateEdit(r)->objectName(), QStringLiteral("ResseguradorasAgenciasRating"),
                      QStringLiteral("rarExpedicaoRelatorio"), QStringLiteral("Expedição de Relatório"), 0);
        RegistraCampo(grpAgencias->Edit3(r)->objectName(), QStringLiteral("ResseguradorasAgenciasRating"),
                      QStringLiteral("rarModificadores"), QStringLiteral("Modificadores"), 0);
        grpAgencias->Edit2(r)->setToolTip(DicaRating(graus_.value(grpAgencias->GetKey(r).toString())));
    }
}

// Checks a rating against its agency's grades when the field loses focus. An empty rating is
// accepted, and the tag property of the editor gives the row.
void TfrmAgRating::RatingDeixado(QObject *edicao)
{
    auto *e = qobject_cast<QLineEdit *>(edicao);
    if (!e || avisando_ || e->text().isEmpty())
        return;
    const int linha = e->property("tag").toInt();
    if (linha < 0 || linha >= grpAgencias->RowCount()
        || RatingValido(graus_, grpAgencias->GetKey(linha).toString(), e->text()))
        return;
    // The message box itself takes the focus, which could report the field as left once more; the
    // flag stops a second warning.
    avisando_ = true;
    const auto fim = qScopeGuard([this] { avisando_ = false; });
    // Only a warning: the text stays and can be saved.
    vek::ui::messageBox(MsgRatingInvalido(e->text()), vek::ui::MessageType::Confirmation, vek::ui::Buttons::Ok, {}, this);
    // Focus returns only after the current focus change has been processed. The guarded pointer
    // covers an editor destroyed in the meantime, for example by a reload.
    QPointer<QLineEdit> volta = e;
    QTimer::singleShot(0, this, [volta] {
        if (volta)
            volta->setFocus();
    });
}

void TfrmAgRating::FormClose(AcaoFechamento &Acao)
{
    // First, because an exception here leaves the list open and the closing steps below undone,
    // with the edits still in the grid.
    Grava();
    sqlResseguradoras->close();
    graus_.clear();
    TFormVEKMDI::FormClose(Acao);
}

void AbreAgRating()
{
    TfrmAgRating *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
}
