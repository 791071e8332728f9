/*
 * Keeps the retained premiums and claims of the current company and month: a list window shows the
 * rows and a detail window edits one of them. The detail's combos and boxes are not bound to the
 * dataset, so MostraRegistro copies a row into them and PreencheRegistro copies them back once
 * VerificaGravacao has passed its checks. Whether rows are kept by line or only by group, and by
 * region or not, comes from abertura_, which is read each time the detail is shown. Closing the
 * detail reads the list again.
 */
#include "operations/CadPremSinRet.h"

#include "frame/ColunasFixas.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/Vigencia.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>


// --- list window -----------------------------------------------------------------------

TfrmCadPremSinRet::TfrmCadPremSinRet(QWidget *owner) : TfrmNovoModelCad(owner)
{
    setObjectName(QStringLiteral("frmCadPremSinRet"));
    setWindowTitle(QStringLiteral("Quadro 91 - Prêmios e Sinistros Retidos - Resseguros Proporcionais"));
    QuadroBase = QuadroPremiosRetidos;
    ValidaQuadros = QString::number(QuadroPremiosRetidos);

    // The line is left-joined because a row kept by group alone is stored with an empty ramCodigo
    // and must still be listed. The group is inner-joined, so a row whose group is not in the
    // catalogue does not appear.
    sqlCadastro->setSql(QStringLiteral(
        "select P.psrId, P.entcodigo, P.MrfMesAno, P.gracodigo, G.granome, P.ramcodigo, R.ramNome,\n"
        "       P.psrreg1, P.psrreg2, P.psrreg3, P.psrsinret, P.psrrvnereg1, P.psrrvnereg2, P.psrrvnereg3\n"
        "  from premiossinistrosretidos P\n"
        "  left join ramosseguros R on R.ramCodigo = P.ramCodigo and R.graCodigo = P.graCodigo\n"
        " inner join gruposramos G on G.graCodigo = P.graCodigo\n"
        " where P.entCodigo = :entCodigo and P.mrfMesAno = :mrfMesAno"));
    // The query joins three tables, so the one to be written has to be named, along with the key
    // that finds its row.
    sqlCadastro->setUpdateTable(QStringLiteral("PremiosSinistrosRetidos"));
    sqlCadastro->setKeyFields(QStringLiteral("psrId;entcodigo;MrfMesAno"));
    for (const char *coluna : ColunasValoresPremSinRet)
        sqlCadastro->addField(QLatin1String(coluna), vek::FieldType::Currency);

    fraFiltroCadastro->grdCadastro->SetColumns({{QStringLiteral("GRANOME"), QStringLiteral("Grupo")},
                                                {QStringLiteral("RAMNOME"), QStringLiteral("Ramo")},
                                                {QStringLiteral("psrreg1"), QStringLiteral("Prêm. R1")},
                                                {QStringLiteral("psrreg2"), QStringLiteral("Prêm. R2")},
                                                {QStringLiteral("psrreg3"), QStringLiteral("Prêm. R3")},
                                                {QStringLiteral("psrrvnereg1"), QStringLiteral("Prêm. S/ RVNE R1")},
                                                {QStringLiteral("psrrvnereg2"), QStringLiteral("Prêm. S/ RVNE R2")},
                                                {QStringLiteral("psrrvnereg3"), QStringLiteral("Prêm. S/ RVNE R3")},
                                                {QStringLiteral("psrsinret"), QStringLiteral("Sinistro Retido")}});
    // The group and line name each row while the values scroll.
    fraFiltroCadastro->grdCadastro->SetColunasFixas(2);
    fraFiltroCadastro->ClasseDetalhe = ClasseDetalheDe<TfrmCadPremSinRetDet>();
    fraFiltroCadastro->QuadrosValidar = ValidaQuadros;
    // Deletes by the same three columns as the key fields above, so a psrId is not taken to be
    // unique across companies or months.
    fraFiltroCadastro->SQLExclusao = QStringLiteral("delete from PremiosSinistrosRetidos\n"
                                                    " where psrId = :psrId and EntCodigo = :EntCodigo"
                                                    " and mrfmesano = :mrfmesano");
}

void TfrmCadPremSinRet::FormShow()
{
    fraFiltroCadastro->SpeedButton1->hide();
}

// Reloading loses the current row, so its psrId is noted before and looked up after. The open
// state is tested before the dataset is asked for a row or a field; with no row there is nothing
// to return to.
void TfrmCadPremSinRet::DoChangeFilter()
{
    const QVariant atual = sqlCadastro->isActive() && !sqlCadastro->isEmpty()
                               ? sqlCadastro->fieldByName(QStringLiteral("psrId")).value()
                               : QVariant();
    TfrmNovoModelCad::DoChangeFilter();
    if (atual.isValid())
        sqlCadastro->locate(QStringLiteral("psrId"), atual);
    AlargaAGrade();
}

void TfrmCadPremSinRet::AlargaAGrade()
{
    // Pending layout work is done now, because the subtraction below needs the grid's real width.
    if (layout())
        layout()->activate();
    const TKERVODBGrid *grade = fraFiltroCadastro->grdCadastro;
    // Passes what the columns lack: columns that need 900 in a grid 760 wide ask for 140 more.
    AlargaMoldura(this, LarguraParaColunas(grade) - grade->width());
}

// Refreshes the list whenever the window comes to the front, except during an edit, when reloading
// would pull the row from under the user.
void TfrmCadPremSinRet::FormAtivada()
{
    if (!sqlCadastro->isEditing())
        DoChangeFilter();
}

// The opening conditions are checked before any window is created. A refusal ends here either way;
// Aviso decides just whether it is shown as a warning or as an error.
void AbreCadPremSinRet()
{
    const TAberturaNegada negada = VerificaAberturaPremSinRet(*ConexaoBase, EmpresaAtual, MesAnoAtual);
    if (negada.Negada()) {
        if (negada.Aviso)
            vek::ui::showWarning(negada.Mensagem);
        else
            vek::ui::showError(negada.Mensagem);
        return;
    }
    MostraMDI(AbreUnico<TfrmCadPremSinRet>());
}

// --- detail window ---------------------------------------------------------------------

TfrmCadPremSinRetDet::TfrmCadPremSinRetDet(QWidget *owner) : TfrmNovoModelCadDetalhe(owner)
{
    // Both lookup datasets are created closed: their parameters are set in FormShow and AbreRamos,
    // because the company and month may differ each time the window is shown.
    setObjectName(QStringLiteral("frmCadPremSinRetDet"));
    setWindowTitle(QStringLiteral("Quadro 91 - Prêmios e Sinistros Retidos - Resseguros Proporcionais"));
    QuadroBase = QuadroPremiosRetidos;
    FechaAoGravar = true;
    VerificacoesBase = false;

    // Offers the groups the company operates in the month, not the whole catalogue.
    QryGrupoRamo = new vek::data::DataSet(*ConexaoBase,
                                          QStringLiteral("select G.gracodigo, G.granome\n"
                                                         "  from gruposramos G\n"
                                                         " inner join gruposoperacao O on O.grrcodigo = G.gracodigo\n"
                                                         " where O.entcodigo = :entCodigo and O.mrfmesano = :mrfMesAno\n"
                                                         " order by G.graNome"),
                                          this);
    QryGrupoRamo->setReadOnly(true);
    srcGrupoRamo = new vek::data::DataSource(QryGrupoRamo, this);
    // A line is offered when it belongs to the chosen group, the company operates it in the month
    // and it is in force then. The join needs both codes, as the line is identified together with
    // its group.
    sqlRamos = new vek::data::DataSet(*ConexaoBase,
                                      QStringLiteral("select R.ramcodigo, R.ramnome\n"
                                                     "  from ramosseguros R\n"
                                                     " inner join ramosoperacao O\n"
                                                     "    on O.ramCodigo = R.ramCodigo and O.graCodigo = R.graCodigo\n"
                                                     " where R.graCodigo = :graCodigo\n"
                                                     "   and O.entCodigo = :entCodigo and O.mrfMesAno = :mrfMesAno\n"
                                                     "   and ")
                                          + CondicaoVigente(TCatalogoVigencia::Ramos, QStringLiteral("R"),
                                                            QStringLiteral(":mrfMesAno"))
                                          + QStringLiteral("\n order by R.ramnome"),
                                      this);
    sqlRamos->setReadOnly(true);
    srcRamos = new vek::data::DataSource(sqlRamos, this);

    // The combo gets a list but no data field: its key reaches the row through PreencheRegistro
    // alone.
    cmbGrupoRamo = new vek::data::DBLookupComboBox(pnlCampos);
    cmbGrupoRamo->setObjectName(QStringLiteral("cmbGrupoRamo"));
    cmbGrupoRamo->setList(srcGrupoRamo, QStringLiteral("gracodigo"), QStringLiteral("granome"));
    layCampos->addRow(QStringLiteral("Grupo de Ramos"), cmbGrupoRamo);
    cmbRamos = new vek::data::DBLookupComboBox(pnlCampos);
    cmbRamos->setObjectName(QStringLiteral("cmbRamos"));
    cmbRamos->setList(srcRamos, QStringLiteral("ramcodigo"), QStringLiteral("ramnome"));
    // Kept as a member because FormShow hides the label together with its combo.
    lblRamos = new QLabel(QStringLiteral("Ramo de Seguro"), pnlCampos);
    layCampos->addRow(lblRamos, cmbRamos);

    // The order is a contract: index i here is also index i of edtValores, of
    // ColunasValoresPremSinRet and of the flags from ValoresHabilitadosPremSinRet. Indexes 0 to 2
    // are premiums by region, 3 is the claim, 4 to 6 the premiums without RVNE. Moving one name
    // alone would store a value in another column.
    static constexpr std::array<const char *, 7> nomes = {"EdtReg1",    "EdtReg2",    "EdtReg3",   "EdtSinistro",
                                                          "EdtRegRvne1", "EdtRegRvne2", "EdtRegRvne3"};
    // Creates box i and puts it in its slot of edtValores, so the order in which the form is laid
    // out does not affect the indexes.
    const auto novaCaixa = [this](int i, QWidget *pai) {
        auto *e = new TKERVOFloatEdit(pai);
        e->setObjectName(QLatin1String(nomes[size_t(i)]));
        e->setText(QStringLiteral("0,00"));
        edtValores[size_t(i)] = e;
        return e;
    };
    // Three boxes from the given index on: with primeira 4, "Região 1" is box 4 and "Região 3" is
    // box 6.
    const auto regioes = [&](const QString &titulo, int primeira) {
        auto *grupo = new QGroupBox(titulo, pnlCampos);
        auto *lay = new QFormLayout(grupo);
        for (int r = 0; r < 3; ++r)
            lay->addRow(QStringLiteral("Região %1").arg(r + 1), novaCaixa(primeira + r, grupo));
        layCampos->addRow(grupo);
    };
    regioes(QStringLiteral("Prêmio Retido"), 0);
    layCampos->addRow(QStringLiteral("Sinistro Retido"), novaCaixa(3, pnlCampos));
    regioes(QStringLiteral("Prêmio Retido sem RVNE"), 4);

    // A new group makes the listed lines wrong, so they are read again at once. The mark tells
    // VerificaGravacao that the row's identity may have changed and that duplicates must be looked
    // for.
    connect(cmbGrupoRamo, &vek::data::DBLookupComboBox::keyValueChanged, this, [this](const QVariant &grupo) {
        comboAlterado_ = true;
        AbreRamos(grupo);
    });
    connect(cmbRamos, &vek::data::DBLookupComboBox::keyValueChanged, this, [this] { comboAlterado_ = true; });
}

// True when the line is really in use: the opening asks for it and the user can see and change the
// combo. isVisible is false while the window itself is hidden, so the answer holds only with the
// window on the screen.
bool TfrmCadPremSinRetDet::PorRamo() const
{
    return abertura_.PorRamo && cmbRamos->isEnabled() && cmbRamos->isVisible();
}

// Reads the lines of one group and selects the first by name, or nothing when the group has none.
// Whoever wants another line must set it after this call.
void TfrmCadPremSinRetDet::AbreRamos(const QVariant &graCodigo)
{
    sqlRamos->close();
    DefineParametro(*sqlRamos, QStringLiteral("graCodigo"), graCodigo, vek::FieldType::String);
    DefineParametro(*sqlRamos, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlRamos, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    sqlRamos->open();
    cmbRamos->setKeyValue(sqlRamos->isEmpty() ? QVariant() : sqlRamos->fieldByName(QStringLiteral("ramcodigo")).value());
}

// Prepares the window for viewing, editing or inserting. The groups are opened before any key is
// set, so that the combo has its list when the key arrives.
void TfrmCadPremSinRetDet::FormShow()
{
    comboAlterado_ = false;
    QryGrupoRamo->close();
    DefineParametro(*QryGrupoRamo, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*QryGrupoRamo, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    QryGrupoRamo->open();
    abertura_ = LeAberturaPremSinRet(*ConexaoBase, EmpresaAtual, MesAnoAtual);
    lblRamos->setVisible(abertura_.PorRamo);
    cmbRamos->setVisible(abertura_.PorRamo);

    if (!Editando()) {
        // Viewing: the row as it is, nothing to change.
        cmbGrupoRamo->setEnabled(false);
        cmbRamos->setEnabled(false);
        MostraRegistro();
        return;
    }
    cmbGrupoRamo->setEnabled(true);
    cmbRamos->setEnabled(abertura_.PorRamo);
    // Which of the seven boxes accept typing depends on whether the company reports by region. A
    // box left disabled is stored as zero by PreencheRegistro.
    const std::array<bool, 7> habilitados = ValoresHabilitadosPremSinRet(abertura_.PorRegiao);
    for (size_t i = 0; i < edtValores.size(); ++i)
        edtValores[i]->setEnabled(habilitados[i]);
    if (Inserindo()) {
        // An insertion starts on the first group by name and its first line. With no group the key
        // stays invalid, and VerificaGravacao refuses to save.
        const QVariant primeiro =
            QryGrupoRamo->isEmpty() ? QVariant() : QryGrupoRamo->fieldByName(QStringLiteral("gracodigo")).value();
        cmbGrupoRamo->setKeyValue(primeiro);
        AbreRamos(primeiro);
    } else {
        MostraRegistro();
    }
}

// Copies the current row into the controls. The order is fixed: the group, its lines, then the
// row's own line; set earlier, the line would be replaced by the first one when AbreRamos runs.
// With no row the controls stay as they are.
void TfrmCadPremSinRetDet::MostraRegistro()
{
    const vek::data::DataSet &d = *Dados();
    if (d.isEmpty())
        return;
    const QVariant grupo = d.fieldByName(QStringLiteral("graCodigo")).value();
    cmbGrupoRamo->setKeyValue(grupo);
    AbreRamos(grupo);
    cmbRamos->setKeyValue(d.fieldByName(QStringLiteral("ramCodigo")).value());
    for (size_t i = 0; i < edtValores.size(); ++i) {
        // Kept whole: a box not typed into stores back what is stored.
        edtValores[i]->SetValor(d.fieldByName(QLatin1String(ColunasValoresPremSinRet[i])).asFloat());
    }
}

// Moving to another row does not change the controls by itself, since they are not bound to the
// dataset.
void TfrmCadPremSinRetDet::NavegadorClicado()
{
    MostraRegistro();
}

// Runs the checks and then fills the row. A refusal shows its message and throws vek::Abort, so
// PreencheRegistro is not reached and the fields keep their values.
void TfrmCadPremSinRetDet::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    const QVariant grupo = cmbGrupoRamo->keyValue();
    if (grupo.isNull() || grupo.toString().isEmpty()) {
        vek::ui::showError(QStringLiteral("O campo \"Grupo de Ramos\" não foi preenchido."), this);
        throw vek::Abort();
    }
    // Empty when rows are kept by group alone, so the duplicate check compares what will really be
    // stored.
    const QString ramo = PorRamo() ? cmbRamos->keyValue().toString() : QString();
    // An edit that touched neither combo keeps its group and line, so it cannot create a duplicate
    // and skips the query.
    if (Inserindo() || comboAlterado_) {
        // The row's own psrId goes along so that an edited row can be told apart from a true
        // duplicate; an insertion has none yet.
        const QVariant proprio = Inserindo() ? QVariant() : d.fieldByName(QStringLiteral("psrId")).value();
        if (PremSinRetRepetido(*ConexaoBase, EmpresaAtual, MesAnoAtual, grupo.toString(), ramo, PorRamo(), proprio)) {
            vek::ui::showError(QStringLiteral("Registros ja cadastrado !"), this);
            throw vek::Abort();
        }
    }
    PreencheRegistro();
}

// Copies the controls into the row in two passes: all values are read first, then the fields are
// set.
void TfrmCadPremSinRetDet::PreencheRegistro()
{
    vek::data::DataSet &d = *Dados();
    // Every box first, so that a number the field cannot hold leaves the row as it was.
    std::array<double, 7> valores{};
    for (size_t i = 0; i < edtValores.size(); ++i) {
        TKERVOFloatEdit *e = edtValores[i];
        // A disabled or blank box counts as zero: one that shows 12,50 but is disabled stores 0,
        // so a region not in use keeps no old figure.
        valores[i] = e->isEnabled() && !e->text().trimmed().isEmpty() ? e->Value() : 0.0;
    }
    if (Inserindo()) {
        // The number is taken at the moment of saving, and just for a new row; an edited row keeps
        // its key, company and month.
        d.fieldByName(QStringLiteral("psrId")).setValue(ProximoPsrId(*ConexaoBase, EmpresaAtual, MesAnoAtual));
        d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        d.fieldByName(QStringLiteral("mrfMesAno")).setValue(MesAnoAtual);
    }
    d.fieldByName(QStringLiteral("graCodigo")).setValue(cmbGrupoRamo->keyValue());
    // Rows kept by group store an empty line, even if the hidden combo still holds a key from
    // AbreRamos.
    d.fieldByName(QStringLiteral("ramCodigo")).setValue(PorRamo() ? cmbRamos->keyValue().toString() : QString());
    for (size_t i = 0; i < edtValores.size(); ++i)
        d.fieldByName(QLatin1String(ColunasValoresPremSinRet[i])).setValue(valores[i]);
}

void TfrmCadPremSinRetDet::FormClose(AcaoFechamento &Acao)
{
    TfrmNovoModelCadDetalhe::FormClose(Acao);
    vek::data::DataSet *d = Dados();
    // A dataset still being edited is left alone: closing it here would drop the pending change.
    if (d && d->isActive() && !d->isEditing()) {
        // Back on the list: read again and placed on the row shown last.
        const QVariant atual = d->isEmpty() ? QVariant() : d->fieldByName(QStringLiteral("psrId")).value();
        // A saved row carries the codes, while the names of group and line come from the joins, so
        // the query has to run again to show them.
        d->close();
        d->open();
        // If the row shown last is no longer there, or there was none, the list starts at the top.
        if (!atual.isValid() || !d->locate(QStringLiteral("psrId"), atual))
            d->first();
    }
    // FormShow opens the lookups again with the company and month of that moment.
    QryGrupoRamo->close();
    sqlRamos->close();
}
