#include "validation/MostraRegras.h"

#include "frame/Global.h"
#include "validation/PaginaRegraA.h"
#include "validation/PaginaRegraC.h"
#include "validation/PaginaRegraD.h"
#include "validation/PaginaRegraO.h"
#include "validation/PaginaRegraS.h"
#include "validation/PaginaRegraV.h"

#include <QTabWidget>
#include <QVBoxLayout>

// --- the expression editor's texts -------------------------------------------------

QString InsereNaExpressao(const QString &Texto, int Posicao, const QString &Inserido)
{
    if (Posicao >= Texto.size()) {
        // The caret's line is the last one: it gets the text after a blank.
        const int inicioLinha = Texto.lastIndexOf(QLatin1Char('\n')) + 1;
        return Texto.left(inicioLinha) + Texto.mid(inicioLinha) + QLatin1Char(' ') + Inserido;
    }
    return Texto.left(Posicao) + QLatin1Char(' ') + Inserido + QLatin1Char(' ') + Texto.mid(Posicao);
}

QString TextoCampoArrastado(const QString &Item, bool SuperNormalizado, const QString &Tabela)
{
    const int traco = Item.indexOf(QLatin1Char('-'));
    const QString campo = traco < 0 ? Item : Item.mid(traco + 2);
    return SuperNormalizado ? QLatin1Char('#') + Tabela + QLatin1Char('.') + campo : campo;
}

QString ItemEscolhaQuadro(const QString &QuaNum, const QString &QuaNome, const QString &QuaSubNome)
{
    QString item = QuaNum + QStringLiteral(" - ") + QuaNome;
    if (!QuaSubNome.isEmpty())
        item += QStringLiteral(" (") + QuaSubNome + QLatin1Char(')');
    return item;
}

QString QuaNumDoItem(const QString &Item)
{
    const QString antes = Item.section(QLatin1Char('-'), 0, 0);
    return antes.left(antes.size() - 1);
}

QString ItemQuadroRegra(const QString &QuaNum, const QString &QuaNome, const QString &QuaSubNome,
                        const QString &Mercado)
{
    return QuaNum + QLatin1Char('-') + QuaNome + QStringLiteral(": ") + QuaSubNome + QLatin1Char('(') + Mercado
        + QLatin1Char(')');
}

QHash<QString, TAcaoMostraRegras> &AcoesMostraRegras()
{
    static QHash<QString, TAcaoMostraRegras> acoes;
    return acoes;
}

void AbreMostraRegras()
{
    TfrmMostraRegras *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
}

// --- the window -------------------------------------------------------------------------

TfrmMostraRegras::TfrmMostraRegras(QWidget *owner) : TFormVEKMDI(owner)
{
    setObjectName(QStringLiteral("frmMostraRegras"));
    setWindowTitle(QStringLiteral("Definição de validações do sistema"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    IsTAMBRIX = true;
    QuadroBase = 0;
    EditsDoCatalogo = false; // the columns of REGRAS are no catalogue fields
    sqlTodasRegras.setConnection(ConexaoBase);
    sqlTodasRegras.setSql(QStringLiteral("SELECT * FROM REGRAS ORDER BY REGID"));
    sqlTodasRegras.setReadOnly(true);

    pgcRegras = new QTabWidget(this);
    pgcRegras->setObjectName(QStringLiteral("pgcRegras"));
    paginaA_ = new TPaginaRegraA(*this);
    paginaV_ = new TPaginaRegraV(*this);
    paginaO_ = new TPaginaRegraO(*this);
    paginaC_ = new TPaginaRegraC(*this);
    paginaD_ = new TPaginaRegraD(*this);
    paginaS_ = new TPaginaRegraS(*this);
    pgcRegras->addTab(paginaA_, QStringLiteral("Automáticas (A)"));
    pgcRegras->addTab(paginaV_, QStringLiteral("Cruzamentos (V)"));
    pgcRegras->addTab(paginaO_, QStringLiteral("Obrigatórios (O)"));
    pgcRegras->addTab(paginaC_, QStringLiteral("Condicionais (C)"));
    pgcRegras->addTab(paginaD_, QStringLiteral("Deleção (D)"));
    pgcRegras->addTab(paginaS_, QStringLiteral("Ordenado (S)"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(pgcRegras);
    resize(750, 516);
}

TfrmMostraRegras::~TfrmMostraRegras() = default;

QList<TPaginaRegra *> TfrmMostraRegras::Paginas() const
{
    return {paginaA_, paginaV_, paginaO_, paginaC_, paginaD_, paginaS_};
}

void TfrmMostraRegras::FormShow()
{
    if (aberto_)
        return;
    aberto_ = true;
    AbreConsultas();
}

void TfrmMostraRegras::FormClose(AcaoFechamento &Acao)
{
    FechaConsultas();
    Acao = AcaoFechamento::Liberar;
}

void TfrmMostraRegras::AbreConsultas()
{
    for (TPaginaRegra *p : Paginas())
        p->Abre();
    sqlTodasRegras.open();
    selMax_ = ConexaoBase->scalar(QStringLiteral("select Max(Regid) As maximo from Regras")).toInt();
    pgcRegras->setCurrentIndex(0);
    for (TPaginaRegra *p : Paginas())
        p->MostraEscolhida();
}

void TfrmMostraRegras::FechaConsultas()
{
    for (TPaginaRegra *p : Paginas())
        p->PostaEdicao();
    for (TPaginaRegra *p : Paginas())
        p->Fecha();
    sqlTodasRegras.close();
    sqlTodasRegras.open();
}
