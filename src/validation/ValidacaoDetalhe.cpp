/*
 * Builds and fills the dialog that explains one validation finding: the two operands of its rule,
 * each with its text, its value and the fields it is computed from. AbreValidacaoDetalhe and
 * AbreValidacaoDetalheW both go through abre, which sets one of the two finding pointers before
 * calling MostraDetalhe. From there MostraOperando reads the rule's detail rows for one side, and
 * MostraLinha turns each row into display texts, computing the field's value with ValorVariavel.
 * ValorVariavel rewrites the stored SQL in steps whose order matters, because the finding's own
 * parameters are filled in last. The finding is borrowed, so it must stay alive while the dialog
 * exists.
 */
#include "validation/ValidacaoDetalhe.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/kstrgrid.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "validation/ProcessaValidacao.h"
#include "validation/RegistrosValidacao.h"
#include "validation/ValidaRegras.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace validacaodetalhe_detail {

// Decides whether a character could belong to a longer identifier; TrocaAliasPivot uses it to tell
// the alias V from a name that merely ends in V.
bool caractereDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Carries the widgets of one side from criaLado to the constructor, which copies them into the
// dialog's fields. It owns nothing: the widgets belong to their Qt parents.
struct Lado {
    QGroupBox *grupo;
    QPlainTextEdit *texto;
    QLineEdit *valor;
    QStackedWidget *paginas;
    TKStringGrid *grade;
    QLabel *quadro, *nomeQuadro, *campo, *valorCampo;
};

// The text can be selected with the mouse, so a value shown on the single-field page can be
// copied.
QLabel *rotuloValor(QWidget *pai, const QString &nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// One operand's group box: its text and value on the left, the pages of its
// fields on the right. sufixo: "Esq" or "Dir".
Lado criaLado(QWidget *janela, const QString &grupo, const QString &titulo, const QString &sufixo, const QString &memo,
              const QString &valor)
{
    Lado l{};
    l.grupo = new QGroupBox(titulo, janela);
    l.grupo->setObjectName(grupo);
    l.texto = new QPlainTextEdit(l.grupo);
    l.texto->setObjectName(memo);
    l.texto->setReadOnly(true);
    l.valor = new QLineEdit(l.grupo);
    l.valor->setObjectName(valor);
    l.valor->setReadOnly(true);
    l.valor->setAlignment(Qt::AlignRight);

    l.paginas = new QStackedWidget(l.grupo);
    l.paginas->setObjectName(QStringLiteral("bokOp") + sufixo);
    // The four grid columns add up to 57 + 145 + 88 + 90 = 380 pixels, which fits in this width.
    l.paginas->setFixedWidth(400);

    // Created without a parent: addWidget on the stack further down takes ownership, as it does
    // for the other two pages.
    auto *principal = new QWidget;
    principal->setObjectName(QStringLiteral("Principal"));
    l.grade = new TKStringGrid(principal);
    l.grade->setObjectName(QStringLiteral("mgrdOp") + sufixo);
    l.grade->SetDisableEditor(true);
    l.grade->SetAutoSort(false);
    const struct {
        const char *titulo;
        int largura;
        TAlignment alinhamento;
    } colunas[] = {{"Quadro", 57, taCenter}, {"Nome do Quadro", 145, taCenter}, {"Nome do Campo", 88, taCenter},
                   {"Valor", 90, taRightJustify}};
    for (const auto &c : colunas) {
        TKGridColumn *col = l.grade->Columns().Add();
        col->SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.largura);
        col->SetAlignment(c.alinhamento);
    }
    auto *layPrincipal = new QVBoxLayout(principal);
    layPrincipal->setContentsMargins(0, 0, 0, 0);
    layPrincipal->addWidget(l.grade);

    auto *rotulos = new QWidget;
    rotulos->setObjectName(QStringLiteral("Labels"));
    auto *grade = new QGridLayout(rotulos);
    l.quadro = rotuloValor(rotulos, QStringLiteral("lblQuadro") + sufixo);
    l.nomeQuadro = rotuloValor(rotulos, QStringLiteral("lblNomeQuadro") + sufixo);
    l.campo = rotuloValor(rotulos, QStringLiteral("lblCampo") + sufixo);
    l.valorCampo = rotuloValor(rotulos, QStringLiteral("lblValor") + sufixo);
    // Names longer than the fixed page width wrap onto further lines.
    l.nomeQuadro->setWordWrap(true);
    l.campo->setWordWrap(true);
    int linha = 0;
    for (auto [texto, rotulo] : {std::pair{"Quadro:", l.quadro}, std::pair{"Nome do Quadro:", l.nomeQuadro},
                                 std::pair{"Nome do Campo:", l.campo}, std::pair{"Valor:", l.valorCampo}}) {
        // The caption and its value share a row, so linha advances only in the second call.
        grade->addWidget(new QLabel(QString::fromUtf8(texto), rotulos), linha, 0, Qt::AlignTop);
        grade->addWidget(rotulo, linha++, 1, Qt::AlignTop);
    }
    grade->setColumnStretch(1, 1);
    // After four captions linha is 4, an empty row that takes the spare height and keeps the
    // filled rows together at the top.
    grade->setRowStretch(linha, 1);

    auto *vazia = new QWidget;
    vazia->setObjectName(QStringLiteral("Vazia"));
    l.paginas->addWidget(principal);
    l.paginas->addWidget(rotulos);
    l.paginas->addWidget(vazia);
    // A stack starts on the first page added, so the blank page is chosen explicitly until
    // MostraOperando knows how many fields there are.
    l.paginas->setCurrentWidget(vazia);

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(l.texto, 1);
    auto *linhaValor = new QHBoxLayout;
    linhaValor->addWidget(new QLabel(QStringLiteral("Valor:"), l.grupo));
    linhaValor->addWidget(l.valor, 1);
    esquerda->addLayout(linhaValor);
    auto *caixa = new QWidget(l.grupo);
    caixa->setFixedWidth(205);
    caixa->setLayout(esquerda);
    esquerda->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QHBoxLayout(l.grupo);
    layout->addWidget(caixa);
    layout->addWidget(l.paginas, 1);
    return l;
}

// Finds a page by the object name criaLado gave it, so a name changed there must also change in
// MostraOperando. The result is null when no page matches.
QWidget *pagina(QStackedWidget *paginas, const QString &nome)
{
    for (int i = 0; i < paginas->count(); ++i)
        if (paginas->widget(i)->objectName() == nome)
            return paginas->widget(i);
    return nullptr;
}

} // namespace validacaodetalhe_detail

// Turns references to the alias V into named parameters in a single pass, leaving quoted text
// untouched. For example, V.EMP = 1 AND IV.EMP = 'V.X' becomes :EMP = 1 AND IV.EMP = 'V.X': the V
// in IV follows a name character, and the last one is inside a literal.
QString TrocaAliasPivot(const QString &Sql)
{
    QString saida;
    saida.reserve(Sql.size());
    QChar aspas; // the quote of the literal we are in, or null
    for (qsizetype i = 0; i < Sql.size(); ++i) {
        const QChar c = Sql.at(i);
        // Inside a literal everything is copied as it is until the same quote returns. A doubled
        // quote closes the literal and reopens it at once, so the text after it still counts as
        // quoted.
        if (!aspas.isNull()) {
            saida += c;
            if (c == aspas)
                aspas = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
            saida += c;
            continue;
        }
        // The length is tested before the next character is read, so a V at the very end is copied
        // as ordinary text.
        const bool alias = (c == QLatin1Char('V') || c == QLatin1Char('v')) && i + 1 < Sql.size()
                           && Sql.at(i + 1) == QLatin1Char('.')
                           && (i == 0 || !validacaodetalhe_detail::caractereDeNome(Sql.at(i - 1)));
        if (alias) {
            saida += QLatin1Char(':');
            ++i; // the dot
        } else {
            saida += c;
        }
    }
    return saida;
}

// Computes the value of one field by running its stored SQL with the parameters of the run and of
// the finding. Only the first column of the first row is used, formatted with the finding's number
// of decimals; a query without rows gives a null string.
QString ValorVariavel(vek::sql::Connection &Conexao, const QString &SqlOp, TParametros &Execucao,
                      const TInfoRegra &Registro)
{
    // The run's parameters are replaced before the alias is rewritten, so this pass never meets
    // the names that come from V. Swapping the two steps could give a pivot column the run's value
    // when both share a name.
    QString sql = Execucao.SubstituiParametros(Conexao, SqlOp);
    sql = TrocaAliasPivot(sql);
    // Works on a local set filled from the finding, which is const here; a finding without
    // parameters leaves the set empty.
    TParametros pivot;
    if (Registro.Parametros)
        pivot.Copia(*Registro.Parametros);
    sql = pivot.SubstituiParametros(Conexao, sql);
    vek::sql::Query sqlValor(Conexao, ComandoVariavel(sql));
    sqlValor.exec();
    if (!sqlValor.next())
        return QString();
    return FormataValor(sqlValor.value(0), Registro.CasasDecimais);
}

// --- the dialog --------------------------------------------------------------------------------

TfrmValidacaoDetalhe::TfrmValidacaoDetalhe(QWidget *owner) : TFormVEK(owner)
{
    using namespace validacaodetalhe_detail;
    setObjectName(QStringLiteral("frmValidacaoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhamento de erro"));
    Posicao = RegraPosicao::CentroPrincipal;

    lblNumeroRegra = new QLabel(QStringLiteral("Número da Regra: "), this);
    lblRegra = new QLabel(this);
    lblRegra->setObjectName(QStringLiteral("lblRegra"));
    QFont negrito = lblRegra->font();
    negrito.setBold(true);
    lblRegra->setFont(negrito);
    lblOperador = new QLabel(this);
    lblOperador->setObjectName(QStringLiteral("lblOperador"));
    lblOperador->setFont(negrito);
    lblOperador->setWordWrap(true);

    const Lado esq = criaLado(this, QStringLiteral("grpOp1"), QStringLiteral("Primeiro Operando"), QStringLiteral("Esq"),
                              QStringLiteral("txtOp1"), QStringLiteral("txtValorEsq"));
    const Lado dir = criaLado(this, QStringLiteral("grpOp2"), QStringLiteral("Segundo Operando"), QStringLiteral("Dir"),
                              QStringLiteral("txtOp2"), QStringLiteral("txtValorDir"));
    // The side structures end with the constructor, so their pointers move to fields, from which
    // MostraOperando picks the left or right one.
    grpOp1 = esq.grupo;
    txtOp1 = esq.texto;
    txtValorEsq = esq.valor;
    bokOpEsq = esq.paginas;
    mgrdOpEsq = esq.grade;
    lblQuadroEsq = esq.quadro;
    lblNomeQuadroEsq = esq.nomeQuadro;
    lblCampoEsq = esq.campo;
    lblValorEsq = esq.valorCampo;
    grpOp2 = dir.grupo;
    txtOp2 = dir.texto;
    txtValorDir = dir.valor;
    bokOpDir = dir.paginas;
    mgrdOpDir = dir.grade;
    lblQuadroDir = dir.quadro;
    lblNomeQuadroDir = dir.nomeQuadro;
    lblCampoDir = dir.campo;
    lblValorDir = dir.valorCampo;

    btnSair = controles::Botao(this, "btnSair", QStringLiteral("Sai&r"), QStringLiteral("Fecha a tela"), true);

    auto *topo = new QHBoxLayout;
    topo->addWidget(lblNumeroRegra);
    topo->addWidget(lblRegra);
    topo->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(grpOp1, 1);
    layout->addWidget(lblOperador);
    layout->addWidget(grpOp2, 1);
    layout->addLayout(controles::LinhaBotoes({}, {btnSair}));
    // This width has room for both the text and the field pages; MostraDetalhe narrows it when
    // there are no fields to show.
    setFixedSize(661, 449);

    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
}

TfrmValidacaoDetalhe::~TfrmValidacaoDetalhe() = default;

// Gives the finding being detailed, an error taking precedence over a warning. It throws when
// neither pointer is set, so one must be assigned before MostraDetalhe runs.
const TInfoRegra &TfrmValidacaoDetalhe::Registro() const
{
    if (RegistroErro)
        return *RegistroErro;
    if (RegistroAlerta)
        return *RegistroAlerta;
    throw EVek(QStringLiteral("Nenhum registro de validação para detalhar."));
}

// Fills the whole dialog from the current finding. The narrowing at the end is not undone here,
// which suits abre, as it deletes the dialog after a single use.
void TfrmValidacaoDetalhe::MostraDetalhe()
{
    const TInfoRegra &r = Registro();
    txtOp1->setPlainText(r.TextoOp1 + QLatin1Char(' ') + r.TextoPivot);
    txtOp2->setPlainText(r.TextoOp2 + QLatin1Char(' ') + r.TextoPivot);
    lblOperador->setText(r.TextoOperador);
    // Operand totals are shown with two decimals whatever the rule says, while the field values
    // follow CasasDecimais.
    txtValorEsq->setText(FormataValor(r.ValorOp1, 2));
    txtValorDir->setText(FormataValor(r.ValorOp2, 2));
    // Starts true and is cleared by MostraOperando as soon as a side has a field, so it must be
    // set before both calls. With no field on the left and one on the right it ends false: both
    // stacks stay visible, the left one on its blank page.
    Vazio = true;
    MostraOperando(0);
    MostraOperando(1);
    bokOpEsq->setVisible(!Vazio);
    bokOpDir->setVisible(!Vazio);
    if (Vazio)
        setFixedWidth(250);
}

// Shows the fields of one operand, 0 for the first and 1 for the second, on the page that suits
// their number: blank for none, labels for one, the grid for more. The parameter hides the Posicao
// that the constructor sets for the window's placement.
void TfrmValidacaoDetalhe::MostraOperando(int Posicao)
{
    using namespace validacaodetalhe_detail;
    const TInfoRegra &r = Registro();
    vek::sql::Connection &conexao = *ModuloValidacao().Conexao();
    // The left join keeps detail rows that have no matching quadro; their number comes back empty
    // and MostraLinha shows dashes for it.
    vek::sql::Query sqlRegrasCampos(
        conexao, QStringLiteral("SELECT Q.QUAID, Q.QUANUM, Q.QUANOME, Q.QUASUBNOME, R.REGID, R.RGCPOSEXP, R.RGCREF, "
                                "R.RGCSQLOP, (SELECT CMPTITULO FROM BIB_DEFCAMPOS B WHERE R.CMPID = B.CMPID) AS CMPTITULO "
                                "FROM REGRASDETALHES R LEFT JOIN QUADROS Q ON (R.QUAID = Q.QUAID) "
                                "WHERE R.REGID = :REGID AND R.RGCPOSEXP = :RGCPOSEXP"));
    DefineParametro(sqlRegrasCampos, QStringLiteral("REGID"), r.Regra, vek::FieldType::Integer);
    DefineParametro(sqlRegrasCampos, QStringLiteral("RGCPOSEXP"), Posicao, vek::FieldType::Integer);
    sqlRegrasCampos.exec();
    // All rows are collected first, because the choice of page depends on how many there are.
    // MostraLinha runs a further query for each row while this one is still open.
    QList<TLinhaDetalhe> linhas;
    while (sqlRegrasCampos.next())
        linhas << MostraLinha(sqlRegrasCampos);
    sqlRegrasCampos.close();

    QStackedWidget *paginas = Posicao == 0 ? bokOpEsq : bokOpDir;
    TKStringGrid *grade = Posicao == 0 ? mgrdOpEsq : mgrdOpDir;
    grade->SetRowCount(int(linhas.size()));
    if (linhas.isEmpty()) {
        paginas->setCurrentWidget(pagina(paginas, QStringLiteral("Vazia")));
        return;
    }
    // Reached only when this side has at least one field, which keeps the field pages of both
    // sides visible.
    Vazio = false;
    if (linhas.size() == 1) {
        const TLinhaDetalhe &l = linhas.first();
        paginas->setCurrentWidget(pagina(paginas, QStringLiteral("Labels")));
        (Posicao == 0 ? lblQuadroEsq : lblQuadroDir)->setText(l.Quadro);
        (Posicao == 0 ? lblNomeQuadroEsq : lblNomeQuadroDir)->setText(l.NomeQuadro);
        (Posicao == 0 ? lblCampoEsq : lblCampoDir)->setText(l.Campo.trimmed());
        (Posicao == 0 ? lblValorEsq : lblValorDir)->setText(l.Valor);
        return;
    }
    paginas->setCurrentWidget(pagina(paginas, QStringLiteral("Principal")));
    // Data begin at row 0, as the titles belong to the columns and take no row of the count set
    // above.
    for (int i = 0; i < linhas.size(); ++i) {
        const TLinhaDetalhe &l = linhas.at(i);
        grade->SetCell(0, i, l.Quadro);
        grade->SetCell(1, i, l.NomeQuadro);
        grade->SetCell(2, i, l.Campo);
        grade->SetCell(3, i, l.Valor);
    }
    // Comes after the loop so that column 3, the values, is already filled.
    grade->AlargaParaNumeros(3);
}

// Builds the display texts of the row the query currently stands on, without moving it. The value
// needs a query of its own, run with the parameters of the latest run and those of the finding.
TLinhaDetalhe TfrmValidacaoDetalhe::MostraLinha(const vek::sql::Query &Linha)
{
    using vek::sql::toText;
    TLinhaDetalhe l;
    // Numbers are kept as "Q" and the number: the number is shown.
    const QString numero = toText(Linha.value(QStringLiteral("QUANUM"))).trimmed();
    // Q12 and q12 both show as 12, a number without the letter is shown unchanged, and a blank one
    // as dashes.
    if (numero.isEmpty())
        l.Quadro = QStringLiteral("------");
    else if (numero.startsWith(QLatin1Char('Q'), Qt::CaseInsensitive))
        l.Quadro = numero.mid(1);
    else
        l.Quadro = numero;
    l.NomeQuadro = toText(Linha.value(QStringLiteral("QUANOME")));
    const QString subNome = toText(Linha.value(QStringLiteral("QUASUBNOME")));
    if (!subNome.isEmpty())
        l.NomeQuadro += QLatin1Char('/') + subNome;
    l.Campo = toText(Linha.value(QStringLiteral("CMPTITULO")));
    // A reference other than 0 marks the field's title, so it can be told from the same field with
    // reference 0.
    if (Linha.value(QStringLiteral("RGCREF")).toInt() != 0)
        l.Campo += QStringLiteral(" - Anterior");
    l.Valor = ValorVariavel(*ModuloValidacao().Conexao(), toText(Linha.value(QStringLiteral("RGCSQLOP"))),
                            ModuloValidacao().ParametrosExecucao, Registro());
    return l;
}

namespace validacaodetalhe_detail {

// Exactly one of the two pointers is expected to be set, as both callers do; the rule number is
// read through whichever it is.
void abre(const TInfoRegra *erro, const TInfoRegraW *alerta)
{
    TfrmValidacaoDetalhe *frm = nullptr;
    AbreFormulario(frm);
    // The guard deletes the dialog on every way out, including an exception while it is being
    // filled. The QPointer turns null if the dialog is destroyed earlier, and the delete then does
    // nothing.
    const QPointer<TfrmValidacaoDetalhe> dialogo(frm);
    const auto libera = qScopeGuard([&dialogo] { delete dialogo.data(); });
    // Both pointers must be in place before MostraDetalhe, which reaches the finding through
    // Registro.
    frm->RegistroErro = erro;
    frm->RegistroAlerta = alerta;
    frm->lblRegra->setText(QString::number((erro ? static_cast<const TInfoRegra *>(erro) : alerta)->Regra));
    frm->MostraDetalhe();
    vek::ui::execDialog(frm);
}

} // namespace validacaodetalhe_detail

// The dialog is gone by the time this returns, so the finding only has to outlive the call.
void AbreValidacaoDetalhe(const TInfoRegra &Registro)
{
    validacaodetalhe_detail::abre(&Registro, nullptr);
}

void AbreValidacaoDetalheW(const TInfoRegraW &Registro)
{
    validacaodetalhe_detail::abre(nullptr, &Registro);
}
