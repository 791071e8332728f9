/*
 * Browses total fields through a chain of read-only queries: quadro, then field, then the field's
 * rules and parcels, then the details of the rule. The two combo boxes drive the chain by moving
 * the current row of the first two queries, and the queries below follow as details. Abre opens
 * the queries and fills the quadro box only; MostraEscolhida must follow to fill the field box,
 * and it ends in MostraCampo. After rules are built, Atualiza reads the lower queries again. The
 * base's rule picker and sqlRegra are not used here.
 */
#include "validation/PaginaRegraA.h"

#include "frame/KERVODBCtrls.h"
#include "frame/KERVODBGrid.h"
#include "platform/ui/Dialogs.h"
#include "validation/MostraRegras.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using vek::data::DataSet;
using vek::data::DBEdit;

TPaginaRegraA::TPaginaRegraA(TfrmMostraRegras &Janela)
    : TPaginaRegra(Janela, QStringLiteral("A")), dtsCamposTotais(&sqlCamposTotais), dtsRegrasCampo(&sqlRegrasCampo),
      dtsParcelas(&sqlParcelas), dtsDetalhesRegraA(&sqlDetalhesRegraA)
{
    Consulta(sqlQuadrosTotais, SqlQuadrosComTotais());
    // The field's validity is worked out over its rows in VIGENCIACAMPOS, from the earliest start
    // to the latest end: rows for 2001 to 2005 and 2006 to 2010 show as 2001 to 2010. The last
    // condition keeps only fields that have parcels.
    Consulta(sqlCamposTotais,
             QStringLiteral("SELECT B.CMPTITULO, B.TABNOME, B.CMPNOME, B.CMPID, B.QUAID, "
                            "(SELECT MIN(IV.VGCINICIOVIGENCIA) FROM VIGENCIACAMPOS IV WHERE IV.CMPID = B.CMPID) AS INICIOVIGENCIA, "
                            "(SELECT MAX(IV.VGCFIMVIGENCIA) FROM VIGENCIACAMPOS IV WHERE IV.CMPID = B.CMPID) AS FIMVIGENCIA "
                            "FROM BIB_DEFCAMPOS B WHERE B.QUAID = :QUAID "
                            "AND B.CMPID IN (SELECT V.CMPIDPARCELADE FROM VIGENCIACAMPOS V) ORDER BY B.CMPTITULO"));
    Consulta(sqlRegrasCampo,
             QStringLiteral("SELECT R.REGID, R.REGTIPO, R.REGINICIOVIGENCIA, R.REGFIMVIGENCIA, REGWARNING FROM REGRAS R "
                            "WHERE CMPID = :CMPID ORDER BY R.REGINICIOVIGENCIA, R.REGFIMVIGENCIA"));
    // Looks from the total down to its parts: CMPIDPARCELADE is matched with the chosen field,
    // while CMPID and the titles in the result are those of each parcel.
    Consulta(sqlParcelas,
             QStringLiteral("SELECT B.CMPID, B.CMPTITULO, B.TABNOME, B.CMPNOME, V.VGCINICIOVIGENCIA, V.VGCFIMVIGENCIA, "
                            "V.CMPNUMERO, V.VGCOPERADOR FROM BIB_DEFCAMPOS B, VIGENCIACAMPOS V "
                            "WHERE B.CMPID = V.CMPID AND :CMPID = V.CMPIDPARCELADE ORDER BY V.CMPNUMERO"));
    Consulta(sqlDetalhesRegraA,
             QStringLiteral("SELECT CMPID, RGCPOSEXP FROM REGRASDETALHES WHERE REGID = :REGID ORDER BY RGCPOSEXP, CMPID"));
    // The two columns are results of subqueries, not columns of a table, so their date type is
    // declared explicitly.
    sqlCamposTotais.addField(QStringLiteral("INICIOVIGENCIA"), vek::FieldType::Date);
    sqlCamposTotais.addField(QStringLiteral("FIMVIGENCIA"), vek::FieldType::Date);
    // The lists follow the chosen quadro, field and rule.
    sqlCamposTotais.setMaster(&sqlQuadrosTotais);
    // Each detail's parameter bears the name of a column its master selects: QUAID from the
    // quadro, CMPID from the field, REGID from the rule. Dropping that column from a master's
    // SELECT would leave the detail without its key.
    sqlRegrasCampo.setMaster(&sqlCamposTotais);
    sqlParcelas.setMaster(&sqlCamposTotais);
    sqlDetalhesRegraA.setMaster(&sqlRegrasCampo);

    cboQuadrosA = ControleNomeado<QComboBox>(this, "cboQuadrosA");
    cboCampoA = ControleNomeado<QComboBox>(this, "cboCampoA");
    cboCampoA->setMinimumWidth(300);
    // These edits need the source passed explicitly, as ControleLigado otherwise binds to
    // dtsRegra, which this page leaves unused. They only display the field's row and are made
    // read-only below.
    auto *edtInicioVigenciaA = ControleLigado<DBEdit>(this, "edtInicioVigenciaA", "INICIOVIGENCIA", &dtsCamposTotais);
    auto *edtFimVigenciaA = ControleLigado<DBEdit>(this, "edtFimVigenciaA", "FIMVIGENCIA", &dtsCamposTotais);
    auto *edtCmpIdA = ControleLigado<DBEdit>(this, "edtCmpIdA", "CMPID", &dtsCamposTotais);
    for (DBEdit *e : {edtInicioVigenciaA, edtFimVigenciaA, edtCmpIdA})
        e->setReadOnly(true);
    QPushButton *btnConstroi = BotaoRegras(this, "btnConstroi", QStringLiteral("Constroi"));

    TKERVODBGrid *grdRegrasA = GradeConsulta(this, "grdRegrasA", &dtsRegrasCampo);
    grdRegrasA->SetColumns({{QStringLiteral("REGID"), QStringLiteral("Regra")},
                            {QStringLiteral("REGTIPO"), QStringLiteral("T.")},
                            {QStringLiteral("REGINICIOVIGENCIA"), QStringLiteral("Início")},
                            {QStringLiteral("REGFIMVIGENCIA"), QStringLiteral("Fim")}});
    TKERVODBGrid *grdParcelasA = GradeConsulta(this, "grdParcelasA", &dtsParcelas);
    grdParcelasA->SetColumns({{QStringLiteral("VGCOPERADOR"), QStringLiteral("Op.")},
                              {QStringLiteral("VGCINICIOVIGENCIA"), QStringLiteral("Início")},
                              {QStringLiteral("VGCFIMVIGENCIA"), QStringLiteral("Fim")},
                              {QStringLiteral("CMPID"), QStringLiteral("CMPID")},
                              {QStringLiteral("CMPNOME"), QStringLiteral("Variável")},
                              {QStringLiteral("CMPTITULO"), QStringLiteral("Campo")}});
    TKERVODBGrid *grdDetalhesA = GradeConsulta(this, "grdDetalhesA", &dtsDetalhesRegraA);
    grdDetalhesA->SetColumns({{QStringLiteral("CMPID"), QStringLiteral("CMPID")},
                              {QStringLiteral("RGCPOSEXP"), QStringLiteral("RGCPOSEXP")}});

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(LinhaControles({RotuloDe(this, QStringLiteral("Quadros:"), cboQuadrosA), cboQuadrosA,
                                   RotuloDe(this, QStringLiteral("Campo:"), cboCampoA), cboCampoA, btnConstroi}));
    lay->addLayout(LinhaControles({RotuloDe(this, QStringLiteral("Início:"), edtInicioVigenciaA), edtInicioVigenciaA,
                                   RotuloDe(this, QStringLiteral("Fim:"), edtFimVigenciaA), edtFimVigenciaA,
                                   RotuloDe(this, QStringLiteral("CMPID:"), edtCmpIdA), edtCmpIdA}));
    auto *grades = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    // The rules stand above the details because the row selected in the rules grid decides which
    // details are listed.
    esquerda->addWidget(grdRegrasA, 2);
    esquerda->addWidget(grdDetalhesA, 1);
    grades->addLayout(esquerda, 1);
    grades->addWidget(grdParcelasA, 2);
    lay->addLayout(grades, 1);

    // The handlers answer the user's choices only. Code that changes the index of either box has
    // to call MostraEscolhida or MostraCampo itself.
    vek::ui::connectGuarded(cboQuadrosA, &QComboBox::activated, &janela_, [this] { MostraEscolhida(); });
    vek::ui::connectGuarded(cboCampoA, &QComboBox::activated, &janela_, [this] { MostraCampo(); });
    LigaAcao(btnConstroi);
}

// Opens the master before its details. The field box is left as it was, so the page is complete
// only after MostraEscolhida.
void TPaginaRegraA::Abre()
{
    sqlQuadrosTotais.open();
    for (DataSet *ds : {&sqlCamposTotais, &sqlRegrasCampo, &sqlParcelas, &sqlDetalhesRegraA})
        ds->open();
    // Filling the box changes its index several times; the signals stay blocked until the end of
    // the method, including the final selection.
    const QSignalBlocker bloqueio(cboQuadrosA);
    cboQuadrosA->clear();
    const vek::data::Field &quanum = sqlQuadrosTotais.fieldByName(QStringLiteral("QUANUM"));
    const vek::data::Field &quaid = sqlQuadrosTotais.fieldByName(QStringLiteral("QUAID"));
    for (int i = 0; i < sqlQuadrosTotais.recordCount(); ++i)
        cboQuadrosA->addItem(sqlQuadrosTotais.rowValue(i, quanum).toString(), sqlQuadrosTotais.rowValue(i, quaid));
    // Selects the first quadro, or nothing when no quadro has total fields; MostraEscolhida checks
    // for that -1.
    cboQuadrosA->setCurrentIndex(cboQuadrosA->count() ? 0 : -1);
}

// Closes the details before the queries they follow. The base method is not called, as this page
// has no rule being edited and opens neither of the base's queries.
void TPaginaRegraA::Fecha()
{
    for (DataSet *ds : {&sqlDetalhesRegraA, &sqlRegrasCampo, &sqlParcelas, &sqlCamposTotais, &sqlQuadrosTotais})
        ds->close();
}

void TPaginaRegraA::MostraEscolhida()
{
    // Must come before the field box is filled: moving to the quadro is what makes sqlCamposTotais
    // hold that quadro's fields.
    if (cboQuadrosA->currentIndex() >= 0)
        sqlQuadrosTotais.locate(QStringLiteral("QUAID"), cboQuadrosA->currentData());
    const QSignalBlocker bloqueio(cboCampoA);
    cboCampoA->clear();
    if (sqlCamposTotais.isActive()) {
        const vek::data::Field &titulo = sqlCamposTotais.fieldByName(QStringLiteral("CMPTITULO"));
        const vek::data::Field &cmpid = sqlCamposTotais.fieldByName(QStringLiteral("CMPID"));
        for (int i = 0; i < sqlCamposTotais.recordCount(); ++i)
            cboCampoA->addItem(sqlCamposTotais.rowValue(i, titulo).toString(), sqlCamposTotais.rowValue(i, cmpid));
    }
    // Each change of quadro starts again at its first field. A quadro without fields gives -1, and
    // CampoEscolhido then returns 0.
    cboCampoA->setCurrentIndex(cboCampoA->count() ? 0 : -1);
    MostraCampo();
}

// Moves the field query to the chosen CMPID, which brings the rules, parcels and read-only edits
// along with it, and then sets the date format of the grids.
void TPaginaRegraA::MostraCampo()
{
    if (cboCampoA->currentIndex() >= 0 && sqlCamposTotais.isActive())
        sqlCamposTotais.locate(QStringLiteral("CMPID"), cboCampoA->currentData());
    for (DataSet *ds : {&sqlRegrasCampo, &sqlParcelas})
        if (ds->isActive())
            for (const char *data : {"REGINICIOVIGENCIA", "REGFIMVIGENCIA", "VGCINICIOVIGENCIA", "VGCFIMVIGENCIA"})
                if (vek::data::Field *f = ds->findField(QString::fromLatin1(data)))
                    f->setDisplayFormat(QStringLiteral("mm/yyyy"));
}

// The number comes from the item's data, not from the field query's current row.
int TPaginaRegraA::CampoEscolhido() const
{
    return cboCampoA->currentIndex() < 0 ? 0 : cboCampoA->currentData().toInt();
}

// Leaves the quadro and field queries and both boxes alone, so the user's choice is kept. The
// rules are read before the details that depend on them, and MostraCampo then sets the position
// and the date formats again.
void TPaginaRegraA::Atualiza()
{
    for (DataSet *ds : {&sqlRegrasCampo, &sqlParcelas, &sqlDetalhesRegraA})
        if (ds->isActive())
            ds->requery();
    MostraCampo();
}
