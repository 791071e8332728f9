/*
 * Edits the holding between two persons in the shareholder or the participation tree, with the
 * rules and the SQL behind it kept in free functions apart from the window. The window loads its
 * rows into datasets that do not write to the database; OK copies their values into a
 * TGravacaoParticipacao, and GravaParticipacao stores holding, edge and totals in one transaction.
 * The two marks take another path: a click on one is written at once. AbreCadAcionistaParticipada
 * sets the page, the mode and the persons before it runs the dialog, because FormShow reads them
 * to decide what to load and lock.
 */
#include "registry/CadAcionistaParticipada.h"

#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/sql/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "registry/ArvoresCadastro.h"
#include "registry/IncluiPessoa.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace cadacionista_detail {

// The columns of the three classes of shares: the totals of the company whose
// shares are held and the quantities of the holding.
struct Classe {
    const char *titulo;
    const char *total;
    const char *quantidade;
};
// The position in this table is also the index into the window's arrays of share boxes and into
// the name list in CriaPagina, so a reordering must be made in all of them. The titles hold
// accented letters and are read as UTF-8.
const Classe Classes[3] = {
    {"Ações ON", "pesQtdTotalOrdinaria", "prtQtdAcaoON"},
    {"Ações PN sem direito a voto", "pesQtdTotalPreferencialSDV", "prtQtdAcaoPreferencialSDV"},
    {"Ações PN com direito a voto", "pesQtdTotalPreferencialCDV", "prtQtdAcaoPreferencialCDV"},
};

// The person's marks of a tree: "Pulverizado" and the not-applicable mark.
const char *ColunaMarca(int tipo, bool pulverizado)
{
    // A type other than the shareholder tree gets the participation columns.
    if (tipo == ArvoreAcionistas)
        return pulverizado ? "pesAcionistaPulverizada" : "pesAcionistaNaoPreenchida";
    return pulverizado ? "pesParticipPulverizada" : "pesParticipNaoPreenchida";
}

// The scope that statements on the tree tables share; callers add their own parameters to the
// returned list.
vek::sql::Params Mes(const QString &empresa, QDate mesAno, int tipo)
{
    return {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mesAno},
            {QStringLiteral("tpoid"), tipo}};
}

} // namespace cadacionista_detail

using cadacionista_detail::Classes;

// --- the rules -----------------------------------------------------------------------------

TPapeisParticipacao PapeisParticipacao(int tipo, qint64 pessoaBase, qint64 pessoaEscolhida)
{
    // The base person is the one whose tree is edited. With base 10 and chosen 20, the shareholder
    // tree makes 20 the shareholder of 10; the participation tree makes 10 the shareholder of 20.
    if (tipo == ArvoreAcionistas)
        return {pessoaEscolhida, pessoaBase};
    return {pessoaBase, pessoaEscolhida};
}

double PercentualAcoes(const QString &total, const QString &quantidade)
{
    return PercentualAcoes(TextoParaValor(total), TextoParaValor(quantidade));
}

double PercentualAcoes(double total, double quantidade)
{
    // Without a positive total there is nothing to divide by, so the share counts as 0.
    if (total <= 0)
        return 0;
    // 250 shares of 1200 give 25000 / 1200 = 20.8333.
    return vek::text::roundTo(quantidade * 100 / total, 4);
}

namespace cadacionista_detail {

// The number a box of shares stands for (as TextoParaValor reads it), nothing
// for a typed text that is no number.
std::optional<double> NumeroDaCaixa(vek::data::DBEdit *caixa)
{
    // A box the user has not changed is read from its field, so the result does not depend on how
    // the box displays the number. Once it is modified, the typed text counts.
    if (const vek::data::Field *f = caixa->field(); f && !caixa->dataLink().isModified())
        return vek::text::roundTo(f->asFloat(), 4);
    const QString texto = caixa->text().trimmed();
    double v = 0;
    // An empty box is a zero, unlike an unreadable text: the first still lets
    // MostraPercentualAcoes show a percentage, the second makes it clear the box.
    if (texto.isEmpty())
        return 0.0;
    if (!vek::text::tryReadNumber(texto, &v))
        return std::nullopt;
    return vek::text::roundTo(v, 4);
}

} // namespace cadacionista_detail

// Works from both boxes on each call. Total 1000 and quantity 250 show 25; an empty total shows 0;
// a half-typed text that is no number in either box leaves the percentage blank.
void MostraPercentualAcoes(QLineEdit *percentual, vek::data::DBEdit *total, vek::data::DBEdit *quantidade)
{
    const std::optional<double> t = cadacionista_detail::NumeroDaCaixa(total);
    const std::optional<double> q = cadacionista_detail::NumeroDaCaixa(quantidade);
    if (!t || !q)
        percentual->clear();
    else
        percentual->setText(vek::text::floatToStr(PercentualAcoes(*t, *q)));
}

// Counts the holdings themselves and not the edges in RelacionamentoAcionista, so a holding that
// hangs nowhere in the tree also counts as a child.
bool PessoaTemFilhos(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno, int tipo, qint64 pessoa)
{
    // Its shareholders hold its shares; its participations are held by it.
    const QString coluna = tipo == ArvoreAcionistas ? QStringLiteral("pesIdParticipada") : QStringLiteral("pesIdAcionista");
    vek::sql::Params p = cadacionista_detail::Mes(empresa, mesAno, tipo);
    p << qMakePair(QStringLiteral("pessoa"), QVariant(pessoa));
    return conexao
               .scalar(QStringLiteral("SELECT COUNT(*) FROM ParticipacoesAcionarias WHERE entCodigo = :entCodigo "
                                      "AND mrfMesAno = :mrfMesAno AND %1 = :pessoa AND tpoid = :tpoid")
                           .arg(coluna),
                       p)
               .toInt()
           > 0;
}

QString MensagemMarcaRecusada(int tipo, bool pulverizado)
{
    // The first mark has one name in both trees, the second has one per tree. Shareholder tree and
    // second mark give: Não é possível definir "Preenchimento não aplicável" enquanto existirem
    // acionistas.
    const QString marca = pulverizado ? QStringLiteral("Pulverizado")
                          : tipo == ArvoreAcionistas ? QStringLiteral("Preenchimento não aplicável")
                                                     : QStringLiteral("Sem Participação");
    const QString filhos = tipo == ArvoreAcionistas ? QStringLiteral("acionistas") : QStringLiteral("empresas participadas");
    return QStringLiteral("Não é possível definir \"%1\" enquanto existirem %2").arg(marca, filhos);
}

void GravaMarcaParticipacao(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno, qint64 pessoa,
                            int tipo, bool pulverizado, bool marcado)
{
    using cadacionista_detail::ColunaMarca;
    // Setting a mark clears the opposite one of the same tree in the same UPDATE, so the two are
    // not left set together by this call. Clearing a mark leaves the other column as it is. The
    // marks of the other tree are not touched.
    QString atribuicoes = QStringLiteral("%1 = :marcado").arg(QLatin1String(ColunaMarca(tipo, pulverizado)));
    if (marcado)
        atribuicoes += QStringLiteral(", %1 = :falso").arg(QLatin1String(ColunaMarca(tipo, !pulverizado)));
    conexao.execute(QStringLiteral("UPDATE Pessoas SET %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                   "AND pesID = :pesID")
                        .arg(atribuicoes),
                    {{QStringLiteral("marcado"), marcado},
                     {QStringLiteral("falso"), false},
                     {QStringLiteral("entCodigo"), empresa},
                     {QStringLiteral("mrfMesAno"), mesAno},
                     {QStringLiteral("pesID"), pessoa}});
}

// Stores one holding and returns its node number. With Inserir it makes sure that the holding has
// a row, a node and an edge from UnidadePai; without it, only an existing row is updated, and a
// pair that has no row gets none and returns 0. The totals are written in either case when
// GravaTotais is set.
qint64 GravaParticipacao(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno,
                         const TGravacaoParticipacao &g)
{
    const vek::sql::Params mes = cadacionista_detail::Mes(empresa, mesAno, g.Tipo);
    const TPapeisParticipacao papeis = PapeisParticipacao(g.Tipo, g.PessoaBase, g.PessoaEscolhida);
    vek::sql::Params par = mes;
    par << qMakePair(QStringLiteral("acionista"), QVariant(papeis.Acionista))
        << qMakePair(QStringLiteral("participada"), QVariant(papeis.Participada));
    // The key of one holding: the same two persons may have one row per tree type and month.
    const QString doPar = QStringLiteral(" WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND tpoid = :tpoid "
                                         "AND pesIDAcionista = :acionista AND pesIDParticipada = :participada");
    // MAX over no rows is NULL, which reads as 0, so the first number handed out is 1. For nodes
    // this keeps 0 free, the number the tree loader uses for the root.
    auto maximo = [&](const char *coluna, const char *tabela) {
        return conexao
            .scalar(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                   "AND tpoid = :tpoid")
                        .arg(QLatin1String(coluna), QLatin1String(tabela)),
                    mes)
            .toLongLong();
    };

    // Opened before the lookup, so that reading the highest numbers and writing the new rows
    // belong to the same transaction.
    vek::sql::Transaction transacao(conexao);
    vek::sql::Query existente(conexao, QStringLiteral("SELECT unoid FROM ParticipacoesAcionarias") + doPar);
    existente.bind(par);
    existente.exec();
    const bool existe = existente.next();
    // 0 stands both for a missing row and for a row whose node number is still empty; existe tells
    // the two apart below.
    qint64 no = existe ? existente.value(0).toLongLong() : 0;
    existente.close();

    vek::sql::Params valores = par;
    valores << qMakePair(QStringLiteral("qtdON"), g.QtdON) << qMakePair(QStringLiteral("qtdSDV"), g.QtdPNSDV)
            << qMakePair(QStringLiteral("qtdCDV"), g.QtdPNCDV) << qMakePair(QStringLiteral("atsid"), g.Atsid);
    if (g.Inserir) {
        // A pair that already has its holding in the tree keeps the holding's node.
        if (no <= 0) {
            // With 7 as the highest node the holding gets 8. An existing row takes the number
            // through this UPDATE, a missing one through the INSERT that follows.
            no = maximo("unoid", "ParticipacoesAcionarias") + 1;
            valores << qMakePair(QStringLiteral("unoid"), QVariant(no));
            if (existe)
                conexao.execute(QStringLiteral("UPDATE ParticipacoesAcionarias SET unoid = :unoid") + doPar, valores);
        }
        // Without a row, no was 0 above, so :unoid has been added to valores by now. A page
        // without a process stores NULL in atsid.
        if (!existe)
            conexao.execute(QStringLiteral("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, "
                                           "pesIDParticipada, tpoid, unoid, prtQtdAcaoON, prtQtdAcaoPreferencialSDV, "
                                           "prtQtdAcaoPreferencialCDV, atsid) VALUES (:entCodigo, :mrfMesAno, "
                                           ":acionista, :participada, :tpoid, :unoid, :qtdON, :qtdSDV, :qtdCDV, %1)")
                                .arg(g.GravaProcesso ? QStringLiteral(":atsid") : QStringLiteral("NULL")),
                            valores);
        vek::sql::Params aresta = mes;
        aresta << qMakePair(QStringLiteral("pai"), QVariant(g.UnidadePai)) << qMakePair(QStringLiteral("filho"), QVariant(no));
        // The holding may already hang below this parent, for example when the same pair is
        // inserted twice; a second edge would show it twice in the tree. Below another parent it
        // gets a further edge to the same node.
        const bool ligado = conexao
                                .scalar(QStringLiteral("SELECT COUNT(*) FROM RelacionamentoAcionista "
                                                       "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                                       "AND tpoid = :tpoid AND unoid = :pai AND unoidfilha = :filho"),
                                        aresta)
                                .toInt()
                            > 0;
        if (!ligado) {
            // The tree loader sorts children by rloid, so taking the highest plus one puts the new
            // holding last among its siblings.
            aresta << qMakePair(QStringLiteral("rloid"), QVariant(maximo("rloid", "RelacionamentoAcionista") + 1));
            conexao.execute(QStringLiteral("INSERT INTO RelacionamentoAcionista (entCodigo, mrfMesAno, rloid, tpoid, "
                                           "unoid, unoidfilha) VALUES (:entCodigo, :mrfMesAno, :rloid, :tpoid, :pai, "
                                           ":filho)"),
                            aresta);
        }
    }
    // Runs in both modes. existe still tells the state before the INSERT, so a row created above
    // is not written again. When GravaProcesso is off, atsid is left out and a process stored
    // earlier survives.
    if (existe)
        conexao.execute(QStringLiteral("UPDATE ParticipacoesAcionarias SET prtQtdAcaoON = :qtdON, "
                                       "prtQtdAcaoPreferencialSDV = :qtdSDV, prtQtdAcaoPreferencialCDV = :qtdCDV%1")
                                .arg(g.GravaProcesso ? QStringLiteral(", atsid = :atsid") : QString())
                            + doPar,
                        valores);
    // The totals are columns of the held company in Pessoas, not of the holding, so a change here
    // shows in every holding of that company in the month.
    if (g.GravaTotais)
        conexao.execute(QStringLiteral("UPDATE Pessoas SET pesQtdTotalOrdinaria = :tON, pesQtdTotalPreferencialSDV = :tSDV, "
                                       "pesQtdTotalPreferencialCDV = :tCDV WHERE entCodigo = :entCodigo "
                                       "AND mrfMesAno = :mrfMesAno AND pesID = :pesID"),
                        {{QStringLiteral("tON"), g.TotalON},
                         {QStringLiteral("tSDV"), g.TotalPNSDV},
                         {QStringLiteral("tCDV"), g.TotalPNCDV},
                         {QStringLiteral("entCodigo"), empresa},
                         {QStringLiteral("mrfMesAno"), mesAno},
                         {QStringLiteral("pesID"), papeis.Participada}});
    transacao.commit();
    return no;
}

// --- the window ----------------------------------------------------------------------------

TfrmCadAcionistaParticipada::TfrmCadAcionistaParticipada(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmCadAcionistaParticipada"));
    setWindowTitle(QStringLiteral("Cadastro de "));

    const QString pessoa = QStringLiteral("SELECT * FROM Pessoas WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                          "AND pesID = :pesID");
    auto dados = [this](const QString &sql, bool edita) {
        auto *d = new vek::data::DataSet(*ConexaoBase, sql, this);
        d->setReadOnly(!edita);
        // Edited here, written by "OK" in one transaction.
        d->setWritesToDatabase(false);
        return d;
    };
    // Same statement, different persons: qryTotalAcionista holds the base person, and
    // sqlTotaisParticipada holds the chosen person on both pages, whatever its name suggests.
    qryTotalAcionista = dados(pessoa, true);
    sqlTotaisParticipada = dados(pessoa, true);
    sqlDadosAcionistaParticipadas = dados(
        QStringLiteral("SELECT * FROM ParticipacoesAcionarias WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                       "AND tpoid = :tipoOrganograma AND pesIDAcionista = :PesIDAcionista "
                       "AND pesIDParticipada = :PesIDParticipada"),
        true);
    // The list of processes depends on the company alone; it has no month parameter, unlike the
    // other three datasets.
    sqlAtoProcesso = dados(QStringLiteral("SELECT P.ATSNUMPROCESSO, P.ATSID, A.ATODESCRICAO\n"
                                          "FROM AtoSocietarioProcesso P INNER JOIN AtoSocietario A ON A.ATOID = P.ATOID\n"
                                          "WHERE P.ENTCODIGO = :entcodigo"),
                           false);
    srcTotalAcionista = new vek::data::DataSource(qryTotalAcionista, this);
    srcTotaisParticipadas = new vek::data::DataSource(sqlTotaisParticipada, this);
    srcDadosParticipadas = new vek::data::DataSource(sqlDadosAcionistaParticipadas, this);
    srcAtoProcesso = new vek::data::DataSource(sqlAtoProcesso, this);

    // The pages come after the data sources, since CriaPagina connects its edits to them, and
    // after this stack, which it uses as their parent.
    bokPreenchimento = new QStackedWidget(this);
    bokPreenchimento->setObjectName(QStringLiteral("bokPreenchimento"));
    pgAcionista = CriaPagina(true);
    pgParticipada = CriaPagina(false);
    bokPreenchimento->addWidget(pgAcionista);
    bokPreenchimento->addWidget(pgParticipada);

    ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    vek::ui::connectGuarded(ok, &QPushButton::clicked, this, [this] { okClick(); });
    vek::ui::connectGuarded(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bokPreenchimento, 1);
    layout->addLayout(botoes);
}

// Builds either page from the same parts; the flag picks captions, object names, data sources and
// the members the controls are kept in. The edits are connected to their datasets here, while the
// rows arrive later, when FormShow or btnEscolheClick opens them.
QWidget *TfrmCadAcionistaParticipada::CriaPagina(bool acionista)
{
    auto *pagina = new QWidget(bokPreenchimento);
    pagina->setObjectName(acionista ? QStringLiteral("Acionista") : QStringLiteral("Participada"));
    auto *layout = new QVBoxLayout(pagina);

    auto *nome = new vek::data::DBEdit(pagina);
    nome->setObjectName(acionista ? QStringLiteral("txtPessoa") : QStringLiteral("txtparticipada"));
    // On both pages the name is that of the chosen person. It is read-only, because another person
    // is picked through the button beside it.
    nome->setDataSource(srcTotaisParticipadas);
    nome->setDataField(QStringLiteral("pesRazaoSocial"));
    nome->setReadOnly(true);
    auto *escolhe = new QToolButton(pagina);
    escolhe->setObjectName(acionista ? QStringLiteral("btnIncluiAcionista") : QStringLiteral("bbtnIncluiParticipada"));
    escolhe->setText(QStringLiteral("..."));
    escolhe->setToolTip(acionista ? QStringLiteral("Escolhe o acionista") : QStringLiteral("Escolhe a participada"));
    vek::ui::connectGuarded(escolhe, &QToolButton::clicked, this, [this] { btnEscolheClick(); });
    auto *linhaNome = new QHBoxLayout;
    linhaNome->addWidget(new QLabel(acionista ? QStringLiteral("Acionista:") : QStringLiteral("Participada:"), pagina));
    linhaNome->addWidget(nome, 1);
    linhaNome->addWidget(escolhe);
    layout->addLayout(linhaNome);

    auto *pulverizado = new QCheckBox(QStringLiteral("Pulverizado"), pagina);
    auto *naoAplicavel = new QCheckBox(acionista ? QStringLiteral("Preenchimento não aplicável")
                                                 : QStringLiteral("Sem participação"),
                                       pagina);
    pulverizado->setObjectName(acionista ? QStringLiteral("chkPulverizadoAcionista")
                                         : QStringLiteral("chkPulverizadoParticipadas"));
    naoAplicavel->setObjectName(acionista ? QStringLiteral("chkNAAcionista") : QStringLiteral("chkNAParticipadas"));
    // Connected to clicked and not to toggled: clicked is not emitted by setChecked, so filling
    // the marks from the database does not write them back through chkMarcaClick.
    for (QCheckBox *c : {pulverizado, naoAplicavel})
        vek::ui::connectGuarded(c, &QCheckBox::clicked, this, [this, c] { chkMarcaClick(c); });
    auto *marcas = new QHBoxLayout;
    marcas->addWidget(pulverizado);
    marcas->addWidget(naoAplicavel);
    marcas->addStretch();
    layout->addLayout(marcas);

    // The totals are those of the company whose shares are held: the base
    // person on the shareholder page, the chosen company on the other.
    vek::data::DataSource *totais = acionista ? srcTotalAcionista : srcTotaisParticipadas;
    TAcoesClasse *acoes = acionista ? AcoesAcionista : AcoesParticipada;
    // Keeps the names of the two pages apart: txtTotalAcoesON on the shareholder page,
    // txtTotalAcoesONPart on the other.
    const QString sufixo = acionista ? QString() : QStringLiteral("Part");
    const char *const nomes[3] = {"ON", "PNSV", "PNCV"};
    for (int i = 0; i < 3; ++i) {
        auto *grupo = new QGroupBox(QString::fromUtf8(Classes[i].titulo), pagina);
        auto *grade = new QGridLayout(grupo);
        auto edicao = [&](const char *prefixo, vek::data::DataSource *fonte, const char *campo) {
            auto *e = new vek::data::DBEdit(grupo);
            e->setObjectName(QLatin1String(prefixo) + QLatin1String(nomes[i]) + sufixo);
            e->setDataSource(fonte);
            e->setDataField(QLatin1String(campo));
            e->setMaxChars(14); // what is typed; a wider stored quantity shows whole
            return e;
        };
        TAcoesClasse &c = acoes[i];
        c.Total = edicao("txtTotalAcoes", totais, Classes[i].total);
        c.Quantidade = edicao("txtQtdAcoes", srcDadosParticipadas, Classes[i].quantidade);
        c.Percentual = new TKERVOFloatEdit(grupo);
        c.Percentual->setObjectName(QStringLiteral("txtPercAcoes") + QLatin1String(nomes[i]) + sufixo);
        c.Percentual->SetDecimalPlaces(3);
        c.Percentual->setReadOnly(true);
        grade->addWidget(new QLabel(QStringLiteral("Total"), grupo), 0, 0);
        grade->addWidget(new QLabel(QStringLiteral("Quantidade"), grupo), 0, 1);
        grade->addWidget(new QLabel(QStringLiteral("Percentual"), grupo), 0, 2);
        grade->addWidget(c.Total, 1, 0);
        grade->addWidget(c.Quantidade, 1, 1);
        grade->addWidget(c.Percentual, 1, 2);
        // textChanged also fires when a dataset fills the box, so the percentage follows loading
        // as well as typing. The lambda copies the array pointer and the index, since the local
        // reference c ends with this loop step.
        for (vek::data::DBEdit *e : {c.Total, c.Quantidade})
            connect(e, &QLineEdit::textChanged, this, [this, acoes, i] { CalculaPercentual(acoes[i]); });
        layout->addWidget(grupo);
        // The object names have to be set before this point, as they are what ties each box to its
        // table and column here.
        RegistraCampo(c.Total->objectName(), QStringLiteral("Pessoas"), QLatin1String(Classes[i].total), QString(), 0);
        RegistraCampo(c.Quantidade->objectName(), QStringLiteral("ParticipacoesAcionarias"),
                      QLatin1String(Classes[i].quantidade), QString(), 0);
    }

    // The shareholder page alone has the process list; this is why okClick sets GravaProcesso by
    // the page.
    if (acionista) {
        txtPessoa = nome;
        btnIncluiAcionista = escolhe;
        chkPulverizadoAcionista = pulverizado;
        chkNAAcionista = naoAplicavel;
        dbProcesso = new vek::data::DBLookupComboBox(pagina);
        dbProcesso->setObjectName(QStringLiteral("dbProcesso"));
        // The list shows ATODESCRICAO, while the value it puts into the holding is the ATSID of
        // the selected row.
        dbProcesso->setDataSource(srcDadosParticipadas);
        dbProcesso->setDataField(QStringLiteral("atsid"));
        dbProcesso->setListSource(srcAtoProcesso);
        dbProcesso->setKeyField(QStringLiteral("ATSID"));
        dbProcesso->setListField(QStringLiteral("ATODESCRICAO"));
        auto *processo = new QFormLayout;
        processo->addRow(QStringLiteral("Processo"), dbProcesso);
        layout->addLayout(processo);
    } else {
        txtparticipada = nome;
        bbtnIncluiParticipada = escolhe;
        chkPulverizadoParticipadas = pulverizado;
        chkNAParticipadas = naoAplicavel;
    }
    layout->addStretch();
    return pagina;
}

void TfrmCadAcionistaParticipada::DefinePagina(const QString &pagina)
{
    // A name other than "Participada" selects the shareholder page.
    bokPreenchimento->setCurrentWidget(pagina == QLatin1String("Participada") ? pgParticipada : pgAcionista);
}

bool TfrmCadAcionistaParticipada::PaginaAcionista() const
{
    // The visible page decides which controls and rules the rest of the window uses, so it has to
    // agree with TipoRelacionamento. AbreCadAcionistaParticipada sets both from the same value.
    return bokPreenchimento->currentWidget() == pgAcionista;
}

TAcoesClasse *TfrmCadAcionistaParticipada::Acoes()
{
    return PaginaAcionista() ? AcoesAcionista : AcoesParticipada;
}

QCheckBox *TfrmCadAcionistaParticipada::Pulverizado() const
{
    return PaginaAcionista() ? chkPulverizadoAcionista : chkPulverizadoParticipadas;
}

QCheckBox *TfrmCadAcionistaParticipada::NaoAplicavel() const
{
    return PaginaAcionista() ? chkNAAcionista : chkNAParticipadas;
}

void TfrmCadAcionistaParticipada::CalculaPercentual(const TAcoesClasse &classe)
{
    MostraPercentualAcoes(classe.Percentual, classe.Total, classe.Quantidade);
}

// Locks or frees the share boxes and marks of the visible page. The process list is not included:
// FormShow disables it for a new holding and btnEscolheClick enables it once a person is chosen.
void TfrmCadAcionistaParticipada::HabilitaCampos(bool habilita)
{
    for (int i = 0; i < 3; ++i) {
        const TAcoesClasse &c = Acoes()[i];
        // A locked edit is also read-only, so that it stays grey when the window marks its edits.
        for (QLineEdit *e : {static_cast<QLineEdit *>(c.Total), static_cast<QLineEdit *>(c.Quantidade)}) {
            e->setEnabled(habilita);
            e->setReadOnly(!habilita);
            AplicaCorEdicao(e, habilita);
        }
        // The percentage was made read-only when the page was built, so enabling it does not let
        // anyone type in it.
        c.Percentual->setEnabled(habilita);
    }
    Pulverizado()->setEnabled(habilita);
    NaoAplicavel()->setEnabled(habilita);
}

// Loads one person for the current company and month and puts the row into edit. That state
// matters later: okClick saves the totals only if the dataset they come from is editing, so a
// person that is not found leaves the stored totals alone.
void TfrmCadAcionistaParticipada::AbrePessoa(vek::data::DataSet *dados, qint64 pesID)
{
    dados->close();
    DefineParametro(*dados, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*dados, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(*dados, QStringLiteral("pesID"), pesID, vek::FieldType::Integer);
    dados->open();
    if (!dados->isEmpty())
        dados->edit();
}

// The holding of the pair in this tree; a pair without one starts a new row.
void TfrmCadAcionistaParticipada::AbreParticipacao()
{
    // The roles have to be settled first, because which person goes into which parameter depends
    // on the tree.
    const TPapeisParticipacao papeis = PapeisParticipacao(TipoRelacionamento, PessoaBase, PessoaEscolhida);
    vek::data::DataSet &d = *sqlDadosAcionistaParticipadas;
    d.close();
    DefineParametro(d, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(d, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(d, QStringLiteral("tipoOrganograma"), TipoRelacionamento, vek::FieldType::Integer);
    DefineParametro(d, QStringLiteral("PesIDAcionista"), papeis.Acionista, vek::FieldType::Integer);
    DefineParametro(d, QStringLiteral("PesIDParticipada"), papeis.Participada, vek::FieldType::Integer);
    d.open();
    if (d.isEmpty()) {
        d.append();
        // These keys live only in the dataset, which does not write to the database. okClick takes
        // the quantities and the process from the row; GravaParticipacao works out the persons
        // again from the window's own fields.
        d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        d.fieldByName(QStringLiteral("mrfMesAno")).setValue(MesAnoAtual);
        d.fieldByName(QStringLiteral("pesIDAcionista")).setValue(papeis.Acionista);
        d.fieldByName(QStringLiteral("pesIDParticipada")).setValue(papeis.Participada);
        d.fieldByName(QStringLiteral("tpoid")).setValue(TipoRelacionamento);
    } else {
        d.edit();
    }
}

void TfrmCadAcionistaParticipada::MostraMarcas()
{
    const vek::data::DataSet &p = *sqlTotaisParticipada;
    // With no person loaded both boxes end up unchecked, since the fields are then not read at
    // all.
    const bool ativo = p.isActive() && !p.isEmpty();
    const bool pulverizado =
        ativo && p.fieldByName(QLatin1String(cadacionista_detail::ColunaMarca(TipoRelacionamento, true))).asBoolean();
    const bool naoAplicavel =
        ativo && p.fieldByName(QLatin1String(cadacionista_detail::ColunaMarca(TipoRelacionamento, false))).asBoolean();
    Pulverizado()->setChecked(pulverizado);
    // Shows at most one mark: if both columns are set in the database, "Pulverizado" wins.
    NaoAplicavel()->setChecked(!pulverizado && naoAplicavel);
}

// Prepares the window for its mode. A new holding starts locked, with just the choice of a person
// open; in change mode the person is fixed, so the choice is disabled and the data is loaded right
// away.
void TfrmCadAcionistaParticipada::FormShow()
{
    const bool acionista = PaginaAcionista();
    setWindowTitle(acionista ? QStringLiteral("Cadastro de Acionista") : QStringLiteral("Cadastro de Participada"));
    // Needed on the shareholder page only, where the base person is the company whose shares are
    // held and so supplies the totals.
    if (acionista)
        AbrePessoa(qryTotalAcionista, PessoaBase);
    // Any other value of Modo is handled as a change.
    if (Modo == QLatin1String("inserir")) {
        HabilitaCampos(false);
        if (acionista)
            dbProcesso->setEnabled(false);
        return;
    }
    (acionista ? btnIncluiAcionista : bbtnIncluiParticipada)->setEnabled(false);
    habilitaAlteracao();
}

// Loads an existing holding in this order: the chosen person, its marks, the processes for the
// lookup, and last the holding row that refers to them.
void TfrmCadAcionistaParticipada::habilitaAlteracao()
{
    (PaginaAcionista() ? txtPessoa : txtparticipada)->setEnabled(true);
    AbrePessoa(sqlTotaisParticipada, PessoaEscolhida);
    MostraMarcas();
    if (PaginaAcionista()) {
        sqlAtoProcesso->close();
        DefineParametro(*sqlAtoProcesso, QStringLiteral("entcodigo"), EmpresaAtual, vek::FieldType::String);
        sqlAtoProcesso->open();
    }
    AbreParticipacao();
    // A last pass with totals and quantities both loaded; textChanged does not fire for a box
    // whose text stays the same.
    for (int i = 0; i < 3; ++i)
        CalculaPercentual(Acoes()[i]);
}

void TfrmCadAcionistaParticipada::btnEscolheClick()
{
    // The rows of an earlier choice are released before the dialog opens, so quantities typed for
    // one person do not pass to the next.
    sqlTotaisParticipada->close();
    sqlDadosAcionistaParticipadas->close();
    const bool acionista = PaginaAcionista();
    // The third argument is true on the participation page. A result of 0 or less is treated as no
    // choice.
    PessoaEscolhida = TfrmIncluiPessoa::EscolhePessoa(EmpresaAtual, PessoaBase, !acionista, MesAnoAtual);
    if (PessoaEscolhida > 0) {
        AbrePessoa(sqlTotaisParticipada, PessoaEscolhida);
        if (acionista) {
            // The totals of the base person are saved only from a dataset in edit, so it is put
            // back into that state if it has left it.
            if (qryTotalAcionista->isActive() && !qryTotalAcionista->isEmpty() && !qryTotalAcionista->isEditing())
                qryTotalAcionista->edit();
            sqlAtoProcesso->close();
            DefineParametro(*sqlAtoProcesso, QStringLiteral("entcodigo"), EmpresaAtual, vek::FieldType::String);
            sqlAtoProcesso->open();
            dbProcesso->setEnabled(true);
        } else {
            // The shareholder page keeps its marks as they are.
            MostraMarcas();
        }
        AbreParticipacao();
    } else {
        // No person, no marks: those of the earlier choice must not stay on the screen.
        Pulverizado()->setChecked(false);
        NaoAplicavel()->setChecked(false);
    }
    // Reached without a choice too. In that case chkMarcaClick returns because PessoaEscolhida is
    // not positive, and okClick refuses while the name box is empty.
    HabilitaCampos(true);
}

void TfrmCadAcionistaParticipada::chkMarcaClick(QCheckBox *caixa)
{
    // The mark is stored on the chosen person, so without one there is no row to write to.
    if (PessoaEscolhida <= 0)
        return;
    const bool pulverizado = caixa == Pulverizado();
    const bool marcado = caixa->isChecked();
    vek::sql::Connection &c = *ConexaoBase;
    // Only setting a mark is checked against existing children; clearing one is accepted at any
    // time. A refused mark is unchecked again before the message, and nothing is written.
    if (marcado && PessoaTemFilhos(c, EmpresaAtual, MesAnoAtual, TipoRelacionamento, PessoaEscolhida)) {
        caixa->setChecked(false);
        vek::ui::showError(MensagemMarcaRecusada(TipoRelacionamento, pulverizado), this);
        return;
    }
    // Written immediately, outside the transaction of OK, so "Cancelar" does not take it back.
    GravaMarcaParticipacao(c, EmpresaAtual, MesAnoAtual, PessoaEscolhida, TipoRelacionamento, pulverizado, marcado);
    // Brings the screen in line with the UPDATE, which has just cleared the opposite column.
    if (marcado)
        (pulverizado ? NaoAplicavel() : Pulverizado())->setChecked(false);
}

// Checks that a person is shown, gathers the values of the window into one record, saves it and
// closes. Everything is read from the datasets before FechaDados, because their rows are gone
// afterwards.
void TfrmCadAcionistaParticipada::okClick()
{
    if ((PaginaAcionista() ? txtPessoa : txtparticipada)->text().isEmpty()) {
        vek::ui::showInformation(QStringLiteral("Escolha uma Pessoa para inserir!"), this);
        return;
    }
    // The fields are read below, so each dataset in edit has to take over the contents of its
    // boxes first.
    for (vek::data::DataSet *d : {qryTotalAcionista, sqlTotaisParticipada, sqlDadosAcionistaParticipadas})
        if (d->isEditing())
            d->updateRecord();
    TGravacaoParticipacao g;
    g.Tipo = TipoRelacionamento;
    g.Inserir = Modo == QLatin1String("inserir");
    g.PessoaBase = PessoaBase;
    g.PessoaEscolhida = PessoaEscolhida;
    g.UnidadePai = UnidadePai;
    const vek::data::DataSet &h = *sqlDadosAcionistaParticipadas;
    // Without an open holding row the quantities and the process keep the initial values of
    // TGravacaoParticipacao.
    if (h.isActive() && !h.isEmpty()) {
        g.QtdON = h.fieldByName(QStringLiteral("prtQtdAcaoON")).value();
        g.QtdPNSDV = h.fieldByName(QStringLiteral("prtQtdAcaoPreferencialSDV")).value();
        g.QtdPNCDV = h.fieldByName(QStringLiteral("prtQtdAcaoPreferencialCDV")).value();
        g.Atsid = h.fieldByName(QStringLiteral("atsid")).value();
    }
    g.GravaProcesso = PaginaAcionista();
    // Follows the held company: the base person on the shareholder page, the chosen one on the
    // other. GravaParticipacao writes to the same person through papeis.Participada.
    const vek::data::DataSet &t = PaginaAcionista() ? *qryTotalAcionista : *sqlTotaisParticipada;
    g.GravaTotais = t.isEditing();
    if (g.GravaTotais) {
        g.TotalON = t.fieldByName(QStringLiteral("pesQtdTotalOrdinaria")).value();
        g.TotalPNSDV = t.fieldByName(QStringLiteral("pesQtdTotalPreferencialSDV")).value();
        g.TotalPNCDV = t.fieldByName(QStringLiteral("pesQtdTotalPreferencialCDV")).value();
    }
    // If this throws, the lines below do not run, so the window stays open with what was typed.
    GravaParticipacao(*ConexaoBase, EmpresaAtual, MesAnoAtual, g);
    FechaDados();
    accept();
}

// Shared by OK, "Cancelar" and FormClose, so it can run more than once for the same window.
void TfrmCadAcionistaParticipada::FechaDados()
{
    for (vek::data::DataSet *d : {sqlTotaisParticipada, sqlDadosAcionistaParticipadas, qryTotalAcionista, sqlAtoProcesso})
        d->close();
}

void TfrmCadAcionistaParticipada::btnCancelarClick()
{
    FechaDados();
    reject();
}

void TfrmCadAcionistaParticipada::FormClose(AcaoFechamento &Acao)
{
    FechaDados();
    Acao = AcaoFechamento::Liberar;
}

// Runs the window as a modal dialog and returns true only if it ended with OK. For a new
// participation of person 10 below node 3, the call passes ArvoreParticipadas, "inserir", 10 and
// 3; the chosen person then comes from the window's own button.
bool AbreCadAcionistaParticipada(int tipoRelacionamento, const QString &modo, qint64 pessoaBase, qint64 unidadePai,
                                 qint64 pessoaEscolhida)
{
    TfrmCadAcionistaParticipada *janela = nullptr;
    AbreFormulario(janela);
    // Becomes null by itself if the window is destroyed while the dialog runs; the deletes below
    // then receive a null pointer, which C++ allows, instead of freeing it twice.
    QPointer<TfrmCadAcionistaParticipada> frm = janela;
    // The page and the fields have to be set before execDialog, since FormShow reads them as soon
    // as the window appears.
    frm->DefinePagina(tipoRelacionamento == ArvoreParticipadas ? QStringLiteral("Participada")
                                                               : QStringLiteral("Acionista"));
    frm->TipoRelacionamento = tipoRelacionamento;
    frm->Modo = modo;
    frm->PessoaBase = pessoaBase;
    frm->UnidadePai = unidadePai;
    frm->PessoaEscolhida = pessoaEscolhida;
    int resposta = QDialog::Rejected;
    try {
        resposta = vek::ui::execDialog(frm);
    } catch (...) {
        // The window is released on this path too, and the error goes on to the caller.
        delete frm.data();
        throw;
    }
    delete frm.data();
    return resposta == QDialog::Accepted;
}
