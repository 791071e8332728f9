/*
 * Shows the records a company has stored in a month for a multi-record question, one list entry
 * each, and deletes a record when its box is checked and the user confirms. LinhaDosRegistros
 * first settles which table and row of the question hold the records, and both the reading and the
 * deletion go through it, so they work on the same place. The record number (nlinha) ties the
 * parts together: RegistrosDaGrade groups the answers by it, the list entry carries it, and
 * ExcluiRegistro deletes by it.
 */
#include "questionnaires/VisualizaDadosGrid.h"

#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

int InteiroRegistro(const QVariant &v)
{
    return static_cast<int>(vek::sql::toInt(v));
}

// The definition tables of one question of a market, down to its cells.
const char *const CelulasDaQuestao =
    "FROM Questionarios QN JOIN Questoes Q ON Q.questid = QN.questid "
    "JOIN OrdemQuestoes O ON O.qstid = Q.qstid "
    "JOIN TabelasQuestoes T ON T.qstid = Q.qstid "
    "JOIN ColunasTabelas C ON C.tqtid = T.tqtid "
    "JOIN LinhasTabelas L ON L.tqtid = T.tqtid ";

} // namespace

// Finds the table and row of the question's first cell, ordered by table, line and column. The
// first half of the union gives the cells that have an answer from the company in the month. The
// second gives the cells that have a type row but no such answer, so a row is found even before
// anything is stored. A cell with neither is not considered, and when no cell is left the result
// is empty.
std::optional<TLinhaRegistros> LinhaDosRegistros(const TServicoRespostas &servico, int mercado, int qstid)
{
    vek::sql::Query q(servico.Conexao(),
                      QStringLiteral("SELECT tqtid, ltaid FROM ("
                                     "SELECT T.tqtid, L.ltaid, L.ltalinha, C.ctacoluna ")
                          + QLatin1String(CelulasDaQuestao)
                          + QStringLiteral(
                              "JOIN Respostas R ON R.qstid = Q.qstid AND R.tqtid = T.tqtid AND R.ctaid = C.ctaid "
                              "AND R.ltaid = L.ltaid "
                              "WHERE O.mercodigo = :mer AND Q.qstid = :q AND R.mrfmesano = :m AND R.entcodigo = :e "
                              "UNION ALL SELECT T.tqtid, L.ltaid, L.ltalinha, C.ctacoluna ")
                          + QLatin1String(CelulasDaQuestao)
                          + QStringLiteral(
                              "JOIN TiposLinhaColuna TL ON TL.qstid = Q.qstid AND TL.tqtid = T.tqtid "
                              "AND TL.ctaid = C.ctaid AND TL.ltaid = L.ltaid "
                              "WHERE O.mercodigo = :mer AND Q.qstid = :q AND NOT EXISTS (SELECT 1 FROM Respostas R "
                              "WHERE R.qstid = Q.qstid AND R.mrfmesano = :m AND R.entcodigo = :e "
                              "AND R.ltaid = L.ltaid AND R.ctaid = C.ctaid)"
                              ") ORDER BY tqtid, ltalinha, ctacoluna LIMIT 1"));
    q.bind({{QStringLiteral("mer"), mercado}, {QStringLiteral("q"), qstid}, {QStringLiteral("m"), servico.MesAno()},
            {QStringLiteral("e"), servico.Empresa()}});
    q.exec();
    if (!q.next())
        return std::nullopt;
    return TLinhaRegistros{qstid, InteiroRegistro(q.value(0)), InteiroRegistro(q.value(1))};
}

// Builds one text per record in two steps: the distinct record numbers first, then one query for
// each record and column position. A question without a usable row gives an empty list.
std::vector<TRegistroGrade> RegistrosDaGrade(const TServicoRespostas &servico, int mercado, int qstid)
{
    const auto linha = LinhaDosRegistros(servico, mercado, qstid);
    if (!linha)
        return {};
    vek::sql::Connection &c = servico.Conexao();
    const vek::sql::Params chave{{QStringLiteral("m"), servico.MesAno()}, {QStringLiteral("e"), servico.Empresa()},
                                 {QStringLiteral("q"), linha->QstId}, {QStringLiteral("t"), linha->TqtId},
                                 {QStringLiteral("l"), linha->LtaId}};
    const QString filtro = QStringLiteral("FROM Respostas WHERE mrfmesano = :m AND entcodigo = :e AND qstid = :q "
                                          "AND tqtid = :t AND ltaid = :l ");
    // The upper limit of the column loop below. Answers are looked up by ncoluna from 1 to this
    // count, so with 3 columns the positions 1, 2 and 3 are read.
    const int colunas = InteiroRegistro(
        c.scalar(QStringLiteral("SELECT COUNT(ctacoluna) FROM ColunasTabelas WHERE tqtid = :t AND qstid = :q"),
                 {{QStringLiteral("t"), linha->TqtId}, {QStringLiteral("q"), linha->QstId}}));

    std::vector<int> numeros;
    {
        // Rows with a NULL nlinha belong to no numbered record and are left out.
        vek::sql::Query q(c, QStringLiteral("SELECT DISTINCT nlinha ") + filtro
                                 + QStringLiteral("AND nlinha IS NOT NULL ORDER BY nlinha"));
        q.bind(chave);
        q.exec();
        while (q.next())
            numeros.push_back(InteiroRegistro(q.value(0)));
    }
    std::vector<TRegistroGrade> r;
    // Built once and run again for each position; just :n and :i change between runs. Should a
    // position hold several rows, the one with the smallest resid is shown.
    vek::sql::Query valor(c, QStringLiteral("SELECT resvalor ") + filtro
                                 + QStringLiteral("AND nlinha = :n AND ncoluna = :i ORDER BY resid LIMIT 1"));
    for (const int n : numeros) {
        TRegistroGrade registro{n, {}};
        for (int i = 1; i <= colunas; ++i) {
            valor.bind(chave).bind(QStringLiteral("n"), n).bind(QStringLiteral("i"), i);
            valor.exec();
            // A missing answer still takes its place in the text, as two blanks between dashes. A
            // record with "ABC" in column 1 and nothing in column 2 reads " - ABC -    - ".
            registro.Texto += valor.next() ? QStringLiteral(" - ") + vek::sql::toText(valor.value(0))
                                           : QStringLiteral(" - ") + QStringLiteral("  ") + QStringLiteral(" - ");
        }
        r.push_back(registro);
    }
    return r;
}

void ExcluiRegistro(TServicoRespostas &servico, int mercado, int qstid, int nlinha)
{
    // The table and row are read again: the list may have been shown long before.
    const auto linha = LinhaDosRegistros(servico, mercado, qstid);
    // Without a row there is nothing to address, and the call ends without deleting or reporting
    // anything.
    if (!linha)
        return;
    // ncoluna is not in the condition, so the answers of all the record's columns go in one
    // statement. The other records keep their numbers, and the entries still on the list go on
    // pointing at the right ones.
    servico.Conexao().execute(
        QStringLiteral("DELETE FROM Respostas WHERE mrfmesano = :m AND entcodigo = :e AND qstid = :q AND tqtid = :t "
                       "AND ltaid = :l AND nlinha = :n"),
        {{QStringLiteral("m"), servico.MesAno()}, {QStringLiteral("e"), servico.Empresa()},
         {QStringLiteral("q"), linha->QstId}, {QStringLiteral("t"), linha->TqtId}, {QStringLiteral("l"), linha->LtaId},
         {QStringLiteral("n"), nlinha}});
}

// --- the window ---------------------------------------------------------------------------------

TfrmVisualizaDadosGrid::TfrmVisualizaDadosGrid(QWidget *owner, TServicoRespostas &servico, int mercado, int qstid)
    : TFormVEK(owner), servico_(servico), mercado_(mercado), qstid_(qstid)
{
    setObjectName(QStringLiteral("frmVisualizaDadosGrid"));
    Posicao = RegraPosicao::CentroPrincipal;
    setWindowTitle(QStringLiteral("REGISTROS DE TRIBUTOS EM DISCUSSÃO JUDICIAL OU ADMINISTRATIVA"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(587, 421);

    QFont negrito = font();
    negrito.setBold(true);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setGeometry(8, 8, 561, 345);
    CheckListBox1->setFont(negrito);
    CheckListBox1->setWordWrap(true);
    auto *rotulo = new QLabel(QStringLiteral("Para excluir, selecione um registro."), this);
    rotulo->setFont(negrito);
    rotulo->move(8, 368);
    rotulo->adjustSize();
    auto *btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setGeometry(496, 359, 75, 29);
    btnSair->setAutoDefault(false);

    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { close(); });
    // itemChanged is emitted for any change to an entry's data, not just its check box. The
    // handler therefore looks at the check state itself, and code that changes entries blocks the
    // list's signals.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        vek::ui::runGuarded([this, item] { CheckListBox1ClickCheck(item); }, this);
    });
}

void TfrmVisualizaDadosGrid::FormShow()
{
    AbreRespostas();
}

void TfrmVisualizaDadosGrid::AbreRespostas()
{
    // The entries join the list before their flags, check state and data are set, and each of
    // those calls would emit itemChanged. The block lasts until the function returns.
    const QSignalBlocker bloqueio(CheckListBox1);
    CheckListBox1->clear();
    for (const TRegistroGrade &r : RegistrosDaGrade(servico_, mercado_, qstid_)) {
        // Giving the list as parent appends the entry and hands over its ownership, so clear()
        // above also frees the entries of an earlier load.
        auto *item = new QListWidgetItem(r.Texto, CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The box is drawn only once a check state has been set; the checkable flag alone does not
        // show it.
        item->setCheckState(Qt::Unchecked);
        // The record number travels with the entry, so two records with the same text stay apart
        // and the position in the list does not matter.
        item->setData(Qt::UserRole, r.NLinha);
    }
}

void TfrmVisualizaDadosGrid::CheckListBox1ClickCheck(QListWidgetItem *item)
{
    // Clearing a box also arrives here and must not ask for a deletion.
    if (!item || item->checkState() != Qt::Checked)
        return;
    if (!vek::ui::askYesNo(QStringLiteral("Deseja excluir o item selecionado?"), this)) {
        // Taking the check back would emit itemChanged and enter this handler a second time.
        const QSignalBlocker bloqueio(CheckListBox1);
        item->setCheckState(Qt::Unchecked);
        return;
    }
    ExcluiRegistro(servico_, mercado_, qstid_, item->data(Qt::UserRole).toInt());
    // Destroying the entry also takes it off the list, so no reload is needed. It comes after the
    // deletion: if that throws, the entry stays, as does its number.
    delete item;
}
