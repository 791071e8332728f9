/*
 * Finds the rules that read a catalogue field and shows them in a modal dialog. The lookup runs
 * one query for the rules and, for each rule found, a second one for its quadros, and returns
 * plain text records. The display side never touches the database: it receives a title and those
 * records, copies them into the grid and waits for the user to leave. The two halves meet only in
 * the record list, so a caller has to run the lookup first and pass its result on.
 */
#include "validation/dlgRegrasAssociadas.h"

#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "frame/Principal.h"
#include "frame/Vigencia.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Placement.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Without a base connection the result is an empty list, the same as for a field that no rule
// reads.
QList<TRegraAssociada> RegrasAssociadasCampo(const QString &campo, QDate mesAno)
{
    QList<TRegraAssociada> regras;
    if (!ConexaoBase)
        return regras;
    // The IN subquery keeps a rule to one row even when several of its detail rows match the field
    // name. A rule whose REGTIPO is null is left out too, since null <> 'X' is not true in SQL.
    vek::sql::Query sqlRegDetalhes(
        *ConexaoBase,
        QStringLiteral("SELECT R.REGID, R.REGTEXTOOP1, R.REGTEXTOOP2, R.OPCODIGO, O.OPTEXTOIMP "
                       "FROM REGRAS R INNER JOIN OPERADORES O ON R.OPCODIGO = O.OPCODIGO "
                       "WHERE R.REGID IN (SELECT DISTINCT RC.REGID FROM REGRASDETALHES RC "
                       "  INNER JOIN BIB_DEFCAMPOS B ON RC.CMPID = B.CMPID WHERE B.CMPNOME = :CMPNOME) AND ")
            + CondicaoVigente(TCatalogoVigencia::Regras, QStringLiteral("R"), QStringLiteral(":MRFMESANO"))
            + QStringLiteral(" AND R.REGTIPO <> 'X' ORDER BY R.REGID"));
    DefineParametro(sqlRegDetalhes, QStringLiteral("CMPNOME"), campo, vek::FieldType::String);
    DefineParametro(sqlRegDetalhes, QStringLiteral("MRFMESANO"), mesAno, vek::FieldType::Date);
    // Built once and run again for each rule with a new REGID. DISTINCT names a quadro once
    // however many of its fields the rule reads; fields without a quadro drop out in the join, so
    // the list can be empty.
    vek::sql::Query sqlQuadrosRegra(*ConexaoBase,
                                    QStringLiteral("SELECT DISTINCT Q.QUANUM FROM REGRASDETALHES RC "
                                                   "INNER JOIN BIB_DEFCAMPOS B ON RC.CMPID = B.CMPID "
                                                   "INNER JOIN QUADROS Q ON B.QUAID = Q.QUAID "
                                                   "WHERE RC.REGID = :REGID ORDER BY Q.QUANUM"));
    sqlRegDetalhes.exec();
    while (sqlRegDetalhes.next()) {
        TRegraAssociada r;
        // Apostrophes are removed from the shown number only; the quadro query below binds the
        // untouched column value.
        r.Regra = vek::sql::toText(sqlRegDetalhes.value(0)).remove(QLatin1Char('\''));
        DefineParametro(sqlQuadrosRegra, QStringLiteral("REGID"), sqlRegDetalhes.value(0), vek::FieldType::Integer);
        sqlQuadrosRegra.exec();
        QStringList quadros;
        while (sqlQuadrosRegra.next())
            quadros << vek::sql::toText(sqlQuadrosRegra.value(0));
        sqlQuadrosRegra.close();
        r.Quadro = quadros.join(QLatin1Char(','));
        // Column 4, the operator's text, goes between the operand texts in columns 1 and 2.
        r.Descricao = vek::sql::toText(sqlRegDetalhes.value(1)) + QLatin1Char(' ')
            + vek::sql::toText(sqlRegDetalhes.value(4)) + QLatin1Char(' ') + vek::sql::toText(sqlRegDetalhes.value(2));
        regras.append(r);
    }
    return regras;
}

TfrmDlgRegrasAssociadas::TfrmDlgRegrasAssociadas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDlgRegrasAssociadas"));
    setWindowTitle(QStringLiteral("Regras Associadas"));
    // CustomizeWindowHint with only the title hint leaves out the title bar's close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *lblCampo = new QLabel(QStringLiteral("Campo:"), this);
    edtCampo = new QLineEdit(this);
    edtCampo->setObjectName(QStringLiteral("edtCampo"));
    edtCampo->setReadOnly(true);
    lblCampo->setBuddy(edtCampo);

    auto *lblRegras = new QLabel(QStringLiteral("Participa das regras:"), this);
    grdRegras = new TKervoStringGridEx(this);
    grdRegras->setObjectName(QStringLiteral("grdRegras"));
    grdRegras->SetDisableEditor(true);
    grdRegras->SetAutoSort(false);
    // The order here must match the column indexes 0 to 2 that Preenche writes. The titles go
    // through fromUtf8 because "Descrição" has accented letters.
    const struct {
        const char *titulo;
        int largura;
    } colunas[] = {{"Regra", 64}, {"Quadro", 72}, {"Descrição", 305}};
    for (const auto &c : colunas) {
        TKGridColumn *col = grdRegras->Columns().Add();
        col->SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.largura);
    }

    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);

    auto *lay = new QVBoxLayout(this);
    auto *linhaCampo = new QHBoxLayout;
    linhaCampo->addWidget(lblCampo);
    linhaCampo->addWidget(edtCampo, 1);
    lay->addLayout(linhaCampo);
    lay->addWidget(lblRegras);
    lay->addWidget(grdRegras, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSair);
    lay->addLayout(botoes);
    resize(519, 317);
    vek::ui::placeWindow(this, JanelaPrincipal());
}

// Cells are addressed column first, then row, and the first rule goes into row 0. The row count is
// set before the cells are written, and an empty list sets it to zero.
void TfrmDlgRegrasAssociadas::Preenche(const QString &titulo, const QList<TRegraAssociada> &regras)
{
    edtCampo->setText(titulo);
    grdRegras->SetRowCount(int(regras.size()));
    for (int i = 0; i < regras.size(); ++i) {
        grdRegras->SetCell(0, i, regras.at(i).Regra);
        grdRegras->SetCell(1, i, regras.at(i).Quadro);
        grdRegras->SetCell(2, i, regras.at(i).Descricao);
    }
}

void MostraRegrasAssociadas(const QString &titulo, const QList<TRegraAssociada> &regras)
{
    // The dialog lives on the stack, so it is destroyed on return, before a parent could delete
    // it. With no active window it simply has no parent.
    TfrmDlgRegrasAssociadas dlg(QApplication::activeWindow());
    dlg.Preenche(titulo, regras);
    vek::ui::execDialog(&dlg);
}
