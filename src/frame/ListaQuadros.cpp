/*
 * Shows the quadros as two columns of check boxes and reports which are checked. CarregaQuadros
 * clears the old list, runs the query, groups its rows into parents with sub-quadros, then creates
 * the boxes, a parent's box directly followed by those of its children. That flat order is what
 * ties the data together: caixas_ and ids_ run in parallel, and LocalizaPai finds a box's parent
 * by counting through pais_. Clicks, and the changes MarcaTodos makes, go through ChkClick, which
 * passes a parent's state on to its children before calling OnChkClick.
 */
#include "frame/ListaQuadros.h"

#include "frame/ColunasFixas.h"
#include "frame/Global.h"
#include "frame/QuadrosVigentes.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

// An empty list stands for all quadros. Otherwise the pieces between commas are compared whole:
// "12" is not found in "123", and a blank after a comma counts as part of the piece.
bool QuadroNaLista(const QString &quadro, const QString &lista)
{
    if (lista.isEmpty())
        return true;
    return lista.split(QLatin1Char(',')).contains(quadro);
}

void TFilhos::Adiciona(const QString &legenda, const QString &quaId, bool marcado)
{
    append(TFilho{legenda, quaId, marcado});
}

// Takes ownership of the children and recomputes what depends on their number; LocalizaPai relies
// on Quantidade to count boxes. Three children give a height of 64, none (a null pointer) gives
// 16.
void TPai::SetFilhos(std::unique_ptr<TFilhos> filhos)
{
    Filhos = std::move(filhos);
    Quantidade = Filhos ? int(Filhos->size()) : 0;
    Altura = (Quantidade + 1) * 16;
}

// A click goes from unchecked to checked first, and only then to grayed, whereas Qt's own
// three-state order passes through grayed before checked.
void TCheckBoxQuadro::nextCheckState()
{
    switch (checkState()) {
    case Qt::Unchecked: setCheckState(Qt::Checked); break;
    case Qt::Checked: setCheckState(isTristate() ? Qt::PartiallyChecked : Qt::Unchecked); break;
    case Qt::PartiallyChecked: setCheckState(Qt::Unchecked); break;
    }
}

TfraListaQuadros::TfraListaQuadros(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fraListaQuadros"));
    pnlQuadros = new QScrollArea(this);
    pnlQuadros->setObjectName(QStringLiteral("pnlQuadros"));
    // The boxes take the focus, not the area around them: a window opened on
    // the list has its first box focused, where Enter presses the default
    // button (the focused box is scrolled into view).
    pnlQuadros->setFocusPolicy(Qt::NoFocus);
    pnlCaixas = new QWidget;
    pnlCaixas->setObjectName(QStringLiteral("pnlCaixas"));
    // The scroll area takes ownership of pnlCaixas but does not resize it, so CarregaQuadros sets
    // its size once the boxes are placed.
    pnlQuadros->setWidget(pnlCaixas);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlQuadros);
}

TfraListaQuadros::~TfraListaQuadros()
{
    Limpa();
}

// Boxes, ids and parents are emptied together because they are matched by position. The TPai
// objects have no Qt parent, so they are freed only here.
void TfraListaQuadros::Limpa()
{
    qDeleteAll(pais_);
    pais_.clear();
    qDeleteAll(caixas_);
    caixas_.clear();
    ids_.clear();
    total_ = 0;
}

// Leaves the query executed and open for LeQuadros, which reads the columns by position: a change
// to the SELECT list has to be made there too. Raises EVek when there is no connection.
void TfraListaQuadros::AbreConsultaQuadros()
{
    // The quadros of the fixed exclusion list are never offered.
    QStringList sql{
        QStringLiteral("SELECT DISTINCT Q.QUAID, Q.QUAORDEM, Q.QUANOME, Q.QUASUBNOME, Q.QUANUM FROM Quadros AS Q"),
        QStringLiteral("WHERE Q.quaID IN (%1)").arg(QuadrosParaSql(QuadrosValidos)),
        QStringLiteral("AND Q.Quaid NOT IN (234,235,123,269,270,271,272,273, 279, 301, 302,303,306,307,322,323,324,349,"
                       "353,361,362,364) "),
        QStringLiteral("AND Q.quaMultiSelecao = :quaMultiSelecao"),
    };
    if (Relatorio)
        sql << QStringLiteral("AND Q.quaNaoParaRelatorio = :PARAMFALSE");
    sql << QStringLiteral("AND Q.quaID NOT IN (SELECT QX.quaID FROM MesesExcecao QX WHERE QX.mexMesNaoValido = :mesNaoValido)");
    // Without parentheses around what comes before: 40 and 41 come whatever the other conditions say.
    if (MercadoAtual == 1 || MercadoAtual == 2 || MercadoAtual == 3 || MercadoAtual == 6)
        sql << QStringLiteral("OR Q.quaID IN (40,41)");
    sql << QStringLiteral("ORDER BY Q.QUAORDEM");
    if (!ConexaoBase)
        throw EVek(QStringLiteral("A base de dados não está aberta."));
    sqlQuadros = std::make_unique<vek::sql::Query>(*ConexaoBase, sql.join(QLatin1Char('\n')));
    DefineParametro(*sqlQuadros, QStringLiteral("quaMultiSelecao"), false, vek::FieldType::Boolean);
    DefineParametro(*sqlQuadros, QStringLiteral("PARAMFALSE"), false, vek::FieldType::Boolean);
    // Without a valid current month the parameter is 0, a number no calendar month has.
    DefineParametro(*sqlQuadros, QStringLiteral("mesNaoValido"), MesAnoAtual.isValid() ? MesAnoAtual.month() : 0,
                    vek::FieldType::Integer);
    sqlQuadros->exec();
}

namespace listaquadros_detail {
struct Linha {
    QString id, nome, subNome, num;
};
} // namespace listaquadros_detail

void TfraListaQuadros::LeQuadros(const QString &listaInicial)
{
    using listaquadros_detail::Linha;
    using vek::sql::toText;
    QList<Linha> linhas;
    // The rows are all read and the query closed first, so the grouping below can look ahead by
    // index.
    while (sqlQuadros->next())
        linhas.append(Linha{toText(sqlQuadros->value(0)), toText(sqlQuadros->value(2)), toText(sqlQuadros->value(3)),
                            toText(sqlQuadros->value(4))});
    sqlQuadros->close();

    auto legenda = [](const QString &num, const QString &nome) {
        return num.isEmpty() ? nome : num + QStringLiteral(" - ") + nome;
    };
    total_ = 0;
    // Consecutive rows with the same name and a subname form one group; a row without a subname
    // stands alone. Rows A/x, A/y and B give two parents with 2 and 0 children, and total_ becomes
    // 3 + 1 = 4. The inner loop accepts at least the row that opened the group, so i advances on
    // both paths.
    for (qsizetype i = 0; i < linhas.size();) {
        const QString nome = linhas.at(i).nome;
        TPai *pai;
        if (!linhas.at(i).subNome.isEmpty()) {
            auto filhos = std::make_unique<TFilhos>();
            bool todos = true;
            for (; i < linhas.size() && linhas.at(i).nome == nome && !linhas.at(i).subNome.isEmpty(); ++i) {
                const Linha &l = linhas.at(i);
                const bool marcado = QuadroNaLista(l.id, listaInicial);
                filhos->Adiciona(legenda(l.num, l.subNome), l.id, marcado);
                todos = todos && marcado;
            }
            // The group's title has no id of its own and starts checked only when all its children
            // are in the list.
            pai = CriaPai(nome, QString(), todos, std::move(filhos));
        } else {
            const Linha &l = linhas.at(i);
            pai = CriaPai(legenda(l.num, l.nome), l.id, QuadroNaLista(l.id, listaInicial), nullptr);
            ++i;
        }
        total_ += pai->Quantidade + 1;
    }
}

TPai *TfraListaQuadros::CriaPai(const QString &legenda, const QString &quaId, bool marcado,
                                std::unique_ptr<TFilhos> filhos)
{
    auto *pai = new TPai;
    pai->Legenda = legenda;
    pai->QuaId = quaId;
    pai->Marcado = marcado;
    pai->SetFilhos(std::move(filhos));
    pais_.append(pai);
    return pai;
}

// The width a caption gets: what OnLarguraTexto answers when it is set, else half the inner width
// of the list.
int TfraListaQuadros::LarguraTexto(const QString &texto) const
{
    if (OnLarguraTexto)
        return OnLarguraTexto(texto);
    return (width() - 2 * pnlQuadros->frameWidth()) / 2;
}

// Finds the parent whose box or child box has index n; a parent takes Quantidade + 1 indexes. With
// 2 and 0 children, 0 to 2 belong to the first parent and 3 to the second. caixaPai, when given,
// receives the index of the parent's own box; an index out of range returns null and leaves it
// untouched.
TPai *TfraListaQuadros::LocalizaPai(int n, int *caixaPai) const
{
    int inicio = 0;
    for (TPai *pai : pais_) {
        if (n >= inicio && n <= inicio + pai->Quantidade) {
            if (caixaPai)
                *caixaPai = inicio;
            return pai;
        }
        inicio += pai->Quantidade + 1;
    }
    return nullptr;
}

TCheckBoxQuadro *TfraListaQuadros::CriaCheckBox(const QString &legenda, const QString &quaId, int x, int y,
                                                int largura)
{
    auto *caixa = new TCheckBoxQuadro(legenda, pnlCaixas);
    // Never narrower than the box and its whole caption need in the present style.
    caixa->setGeometry(x, y, std::max(largura, caixa->sizeHint().width()), 14);
    caixa->setToolTip(chkHelpText);
    if (!quaId.isEmpty())
        caixa->setProperty("Tag", quaId.toInt());
    // Qt emits clicked for the user's clicks but not for setChecked or setCheckState, so loading
    // the list does not run ChkClick.
    connect(caixa, &QCheckBox::clicked, this, [this, caixa] { vek::ui::runGuarded([&] { ChkClick(caixa); }, this); });
    caixas_.append(caixa);
    // An empty id is stored too, to keep ids_ in step with caixas_.
    ids_.append(quaId);
    caixa->show();
    return caixa;
}

void TfraListaQuadros::CarregaQuadros(const QString &listaInicial)
{
    Limpa();
    AbreConsultaQuadros();
    LeQuadros(listaInicial);

    const int larguraCliente = width() - 2 * pnlQuadros->frameWidth();
    int x = 20, y = 16, w = 0;
    int direita = 0, baixo = 0;
    // The first column ends after the parent that holds the middle box, so a group is never split
    // between columns. With 4 boxes in groups of 3 and 1, index 2 lies in the first group and only
    // the last box goes to the second column.
    const TPai *fimColuna = LocalizaPai(total_ / 2);
    auto nova = [&](const QString &legenda, const QString &id, int esquerda) {
        const int largura = LarguraTexto(legenda);
        TCheckBoxQuadro *c = CriaCheckBox(legenda, id, esquerda, y, largura + 20);
        // A child sits 10 to the right and its box is asked to be largura + 20 wide, so 30 covers
        // both: a text of 100 needs a column of 130.
        w = std::max(w, largura + 30);
        direita = std::max(direita, c->geometry().right());
        baixo = std::max(baixo, c->geometry().bottom());
        return c;
    };
    for (TPai *pai : std::as_const(pais_)) {
        TCheckBoxQuadro *caixa = nova(pai->Legenda, pai->QuaId, x);
        // Grayed is offered only with two or more children. On loading, a parent is either
        // checked, with its children checked and disabled, or unchecked, with its children enabled
        // and showing their own marks.
        caixa->setTristate(pai->Quantidade > 1);
        caixa->setChecked(pai->Marcado);
        if (pai->Filhos) {
            for (const TFilho &f : std::as_const(*pai->Filhos)) {
                y += 16;
                TCheckBoxQuadro *filho = nova(f.Legenda, f.QuaId, x + 10);
                filho->setChecked(pai->Marcado || f.Marcado);
                filho->setEnabled(!pai->Marcado);
            }
        }
        if (pai == fimColuna) {
            x += std::max(w, (larguraCliente - 10) / 2);
            y = 16;
        } else {
            y += 16;
        }
    }
    pnlCaixas->resize(direita + 20, baixo + 16);
}

void TfraListaQuadros::AlargaParaLegendas(QWidget *janela)
{
    // The list fills the frame (which may not be laid out yet).
    const int antes = janela->width();
    AlargaMoldura(janela, LarguraParaConteudo(pnlQuadros, size(), pnlCaixas->size()) - width());
    // The growth is measured on the window itself and added here by hand, since this frame's width
    // may not follow until the next layout.
    if (const int cresceu = janela->width() - antes; cresceu > 0)
        setFixedWidth(width() + cresceu);
}

// Group titles are left out because they have no id; their checked children are listed, even while
// disabled. Grayed boxes do not count. Nothing checked gives "", which QuadroNaLista would read as
// all quadros.
QString TfraListaQuadros::QuadrosSelecionados() const
{
    QStringList r;
    for (qsizetype i = 0; i < caixas_.size(); ++i)
        if (!ids_.at(i).isEmpty() && caixas_.at(i)->checkState() == Qt::Checked)
            r << ids_.at(i);
    return r.join(QStringLiteral(", "));
}

// A grayed box counts as not checked; an empty list gives true.
bool TfraListaQuadros::TodosMarcados() const
{
    return std::all_of(caixas_.cbegin(), caixas_.cend(),
                       [](const TCheckBoxQuadro *c) { return c->checkState() == Qt::Checked; });
}

void TfraListaQuadros::MarcaTodos(bool valor)
{
    const Qt::CheckState estado = valor ? Qt::Checked : Qt::Unchecked;
    for (TCheckBoxQuadro *c : std::as_const(caixas_)) {
        if (c->checkState() == estado)
            continue;
        c->setCheckState(estado);
        // setCheckState emits no clicked, so the click's work is called directly. A parent comes
        // before its children, which ChkClick brings to the same state; the loop then skips them,
        // and OnChkClick runs once for that group.
        ChkClick(c);
    }
}

void TfraListaQuadros::ChkClick(TCheckBoxQuadro *caixa)
{
    int caixaPai = -1;
    const TPai *pai = LocalizaPai(int(caixas_.indexOf(caixa)), &caixaPai);
    // Only a parent's own box acts on others; a click on a child leaves its parent and siblings as
    // they are. A box not in the list has index -1 and finds no parent.
    if (pai && caixas_.value(caixaPai) == caixa) {
        const Qt::CheckState estado = caixa->checkState();
        for (int k = 1; k <= pai->Quantidade; ++k) {
            TCheckBoxQuadro *filho = caixas_.at(caixaPai + k);
            // Grayed: the sub-quadros are chosen one by one, from their present states.
            filho->setEnabled(estado == Qt::PartiallyChecked);
            if (estado != Qt::PartiallyChecked)
                filho->setChecked(estado == Qt::Checked);
        }
    }
    if (OnChkClick)
        OnChkClick(caixa);
}
