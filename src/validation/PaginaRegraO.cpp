/*
 * Builds the page for the rules of type 'O' and starts their compilation. Abre loads the list and
 * MostraEscolhida fills the page from the chosen row. Compila and CompilaTodas leave the work to
 * the object Compilador returns, then read the rows again to show the new REGSQLEXP. The
 * preprocessed statement is separate: it is handed in through DefinePreprocessamento, which also
 * decides whether "Executa" is enabled, and it is dropped whenever MostraEscolhida runs.
 */
#include "validation/PaginaRegraO.h"

#include "frame/KERVODBCtrls.h"
#include "frame/KERVODBGrid.h"
#include "platform/ui/Dialogs.h"
#include "validation/MostraRegras.h"
#include "validation/ValidaRegras.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using vek::data::DBCheckBox;
using vek::data::DBEdit;

TPaginaRegraO::TPaginaRegraO(TfrmMostraRegras &Janela) : TPaginaRegra(Janela, QStringLiteral("O"))
{
    sqlRegra.setSql(QStringLiteral("SELECT * FROM REGRAS WHERE REGTIPO = 'O'"));
    QWidget *p = this;
    CriaPicker();
    cboRegra->view()->setMinimumWidth(500);
    cboRegra->setMinimumWidth(220);
    auto *btnMontaRegraO = BotaoRegras(p, "btnMontaRegraO", QStringLiteral("Monta Regra"));
    auto *btnMontaTodasO = BotaoRegras(p, "btnMontaTodasO", QStringLiteral("Monta Todas"),
                                       QStringLiteral("Monta todas as regras"));
    btnExecutaO = BotaoRegras(p, "btnExecutaO", QStringLiteral("Executa"));
    auto *btnPreProcO = BotaoRegras(p, "btnPreProcO", QStringLiteral("Pré-proc."));
    auto *edtTabelaO = ControleLigado<DBEdit>(p, "edtTabelaO", "TABNOME");
    auto *edtLocalizacaoO = ControleLigado<DBEdit>(p, "edtLocalizacaoO", "REGLOCALIZACAO");
    edtLocalizacaoO->setMinimumWidth(300);
    CriaVigencia();
    auto *chkTratadaO = ControleLigado<DBCheckBox>(p, "chkTratadaO", "REGTRATADOPELOPROG");
    chkTratadaO->setText(QStringLiteral("Tratada pelo Programa"));
    CriaFlagsValida();

    auto *pgcO = ControleNomeado<QTabWidget>(p, "pgcO");
    CriaAbaPivot(pgcO);
    QWidget *sql = NovaAba(pgcO, "tabSqlO", QStringLiteral("SQL"));
    memSqlO = MemoLivre(sql, "memSqlO");
    AbaComMemo(sql, {}, memSqlO);
    QWidget *pre = NovaAba(pgcO, "tabPreprocessamentoO", QStringLiteral("Preprocessamento"));
    memPreprocessamentoO = MemoLivre(pre, "memPreprocessamentoO", true);
    AbaComMemo(pre, {}, memPreprocessamentoO);
    QWidget *consulta = NovaAba(pgcO, "tabConsultaO", QStringLiteral("Consulta"));
    AbaComMemo(consulta, {}, GradeConsulta(consulta, "grdConsultaO", &dtsTeste));

    auto *lay = new QVBoxLayout(p);
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("Regra:"), cboRegra), cboRegra, btnMontaRegraO,
                                   btnMontaTodasO, btnExecutaO, btnPreProcO}));
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("Tabela"), edtTabelaO), edtTabelaO,
                                   RotuloDe(p, QStringLiteral("Localização (Quadro)"), edtLocalizacaoO), edtLocalizacaoO}));
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("Início: "), edtInicio), edtInicio,
                                   RotuloDe(p, QStringLiteral("Fim: "), edtFim), edtFim, chkTratadaO, chkValidaTambrix,
                                   chkValidaVek}));
    lay->addWidget(pgcO, 1);

    // Compiling is handled by the page itself; running and preprocessing are passed on through
    // LigaAcao.
    vek::ui::connectGuarded(btnMontaRegraO, &QPushButton::clicked, &janela_, [this] { Compila(); });
    vek::ui::connectGuarded(btnMontaTodasO, &QPushButton::clicked, &janela_, [this] { CompilaTodas(); });
    for (QPushButton *b : {btnExecutaO, btnPreProcO})
        LigaAcao(b);
}

void TPaginaRegraO::Abre()
{
    sqlRegra.open();
    PreenchePicker(sqlRegra, QStringLiteral("TABNOME"));
    cboRegra->setCurrentIndex(cboRegra->count() ? 0 : -1);
}

void TPaginaRegraO::MostraEscolhida()
{
    SelecionaNaLista();
    // The last test result and the preprocessed statement belong to the rule shown before, so both
    // are emptied; DefinePreprocessamento with no text also disables "Executa".
    sqlTeste.close();
    memSqlO->setPlainText(Coluna("REGSQLEXP"));
    DefinePreprocessamento({});
    MostraFlags({{chkValidaTambrix, "REGVALIDATAMBRIX"}, {chkValidaVek, "REGVALIDAVEK"}});
}

QString TPaginaRegraO::SqlMostrada() const
{
    return memSqlO->toPlainText();
}

QString TPaginaRegraO::Preprocessamento() const
{
    return memPreprocessamentoO->toPlainText();
}

void TPaginaRegraO::DefinePreprocessamento(const QString &Sql)
{
    memPreprocessamentoO->setPlainText(Sql);
    // An empty string disables the button; text made only of blanks still counts as a statement.
    btnExecutaO->setEnabled(!Sql.isEmpty());
}

void TPaginaRegraO::Compila()
{
    // Without a current row there is no REGID to hand over.
    if (!sqlRegra.isActive() || sqlRegra.isEmpty())
        return;
    // The compiler gets only the REGID, so an edit still open on the row is settled first.
    sqlRegra.checkBrowseMode();
    Compilador().MontaRegraO(sqlRegra.fieldByName(QStringLiteral("REGID")).asInteger());
    // Without this second read the memo would be filled from the row as it was before compiling.
    sqlRegra.requery();
    memSqlO->setPlainText(Coluna("REGSQLEXP"));
}

void TPaginaRegraO::CompilaTodas()
{
    // Asked before anything else, so a refusal leaves even an open edit untouched.
    if (!vek::ui::askYesNo(QStringLiteral("Deseja realmente montar todas as regras?"), &janela_))
        return;
    sqlRegra.checkBrowseMode();
    Compilador().MontaRegrasO();
    sqlRegra.close();
    sqlRegra.open();
    // The picker is rebuilt from the reloaded rows, so the choice returns to the first rule, or to
    // none when the list is empty.
    PreenchePicker(sqlRegra, QStringLiteral("TABNOME"));
    cboRegra->setCurrentIndex(cboRegra->count() ? 0 : -1);
    MostraEscolhida();
}
