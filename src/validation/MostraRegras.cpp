#include "validation/MostraRegras.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVODBGrid.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "validation/Parametros.h"
#include "validation/RelRegrasDepuracao.h"
#include "validation/ServicosValidacao.h"
#include "validation/ValidaRegras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

using vek::data::DataSet;
using vek::data::DBCheckBox;
using vek::data::DBEdit;
using vek::data::DBMemo;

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

namespace mostraregras_detail {

// The quadro chooser fills itself each time it drops down.
class TComboAoAbrir : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> AoAbrir;
    void showPopup() override
    {
        if (AoAbrir)
            vek::ui::runGuarded(AoAbrir, this);
        QComboBox::showPopup();
    }
};

const QString SqlExistentes = QStringLiteral(
    "SELECT Q.QUANUM, Q.QUANOME, Q.QUASUBNOME, M.MERDESCRICAO, Q.QUAID "
    "FROM QUADROS Q INNER JOIN QUADROSMERCADO QM ON Q.QUAID = QM.QUAID "
    "LEFT JOIN MERCADOS M ON M.MERCODIGO = QM.MERCODIGO "
    "WHERE Q.QUAID NOT IN (SELECT QUAID FROM QUADROSREGRAS WHERE REGID = :REGID) "
    "ORDER BY Q.QUANOME, Q.QUASUBNOME");
const QString SqlEnvolvidos = QStringLiteral(
    "SELECT Q.QUANUM, Q.QUANOME, Q.QUASUBNOME, M.MERDESCRICAO, Q.QUAID "
    "FROM QUADROSREGRAS AS QR INNER JOIN QUADROS AS Q ON QR.QUAID = Q.QUAID "
    "INNER JOIN QUADROSMERCADO AS QM ON Q.QUAID = QM.QUAID "
    "LEFT JOIN MERCADOS M ON M.MERCODIGO = QM.MERCODIGO "
    "WHERE QR.REGID = :REGID ORDER BY Q.QUANOME, Q.QUASUBNOME");

QLabel *RotuloDe(QWidget *pai, const QString &texto, QWidget *controle)
{
    auto *l = new QLabel(texto, pai);
    l->setBuddy(controle);
    return l;
}

template <class T>
T *ControleNomeado(QWidget *pai, const QString &nome)
{
    auto *c = new T(pai);
    c->setObjectName(nome);
    return c;
}

template <class T>
T *ControleLigado(QWidget *pai, const QString &nome, vek::data::DataSource *fonte, const char *campo)
{
    T *c = ControleNomeado<T>(pai, nome);
    c->setDataSource(fonte);
    c->setDataField(QString::fromLatin1(campo));
    return c;
}

QPushButton *BotaoRegras(QWidget *pai, const char *nome, const QString &texto, const QString &dica = {})
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

QCheckBox *CaixaFlag(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    return c;
}

QPlainTextEdit *MemoLivre(QWidget *pai, const char *nome, bool somenteLeitura = false)
{
    auto *m = new QPlainTextEdit(pai);
    m->setObjectName(QString::fromLatin1(nome));
    m->setReadOnly(somenteLeitura);
    return m;
}

TKERVODBGrid *GradeConsulta(QWidget *pai, const char *nome, vek::data::DataSource *fonte)
{
    auto *g = new TKERVODBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSource(fonte);
    g->SetReadOnly(true);
    return g;
}

QWidget *NovaAba(QTabWidget *abas, const QString &nome, const QString &titulo)
{
    auto *w = new QWidget;
    w->setObjectName(nome);
    abas->addTab(w, titulo);
    return w;
}

// A row of widgets, left to right, with a stretch after them.
QHBoxLayout *LinhaControles(std::initializer_list<QWidget *> widgets)
{
    auto *l = new QHBoxLayout;
    for (QWidget *w : widgets)
        l->addWidget(w);
    l->addStretch();
    return l;
}

// A tab holding one memo under its caption.
void AbaComMemo(QWidget *aba, const QString &titulo, QWidget *memo)
{
    auto *lay = new QVBoxLayout(aba);
    if (!titulo.isEmpty())
        lay->addWidget(RotuloDe(aba, titulo, memo));
    lay->addWidget(memo);
}

TdmValidaRegras &Compilador()
{
    if (!dmValidaRegras)
        throw EVek(QStringLiteral("O compilador de regras não foi criado."));
    return *dmValidaRegras;
}

QString TextoCampo(const DataSet &ds, const char *campo)
{
    return ds.isActive() && !ds.isEmpty() ? ds.fieldByName(QString::fromLatin1(campo)).asString() : QString();
}

} // namespace mostraregras_detail

// --- the window -------------------------------------------------------------------------

TfrmMostraRegras::TfrmMostraRegras(QWidget *owner)
    : TFormVEKMDI(owner),
      dtsOperadores(&sqlOperadores), dtsOperadoresC(&sqlOperadoresC), dtsRegraV(&sqlRegraV), dtsRegraO(&sqlRegraO),
      dtsRegraC(&sqlRegraC), dtsRegraD(&sqlRegraD), dtsRegraS(&sqlRegraS), dtsExpressoesV(&sqlExpressoesV),
      dtsCamposC(&sqlCamposC), dtsCamposTotais(&sqlCamposTotais), dtsRegrasCampo(&sqlRegrasCampo),
      dtsParcelas(&sqlParcelas), dtsDetalhesRegraA(&sqlDetalhesRegraA), dtsTesteV(&sqlTesteV), dtsTesteO(&sqlTesteO),
      dtsTesteC(&sqlTesteC), dtsTesteS(&sqlTesteS)
{
    setObjectName(QStringLiteral("frmMostraRegras"));
    setWindowTitle(QStringLiteral("Definição de validações do sistema"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    IsTAMBRIX = true;
    QuadroBase = 0;
    EditsDoCatalogo = false; // the columns of REGRAS are no catalogue fields

    const struct {
        DataSet *ds;
        const char *sql;
    } consultas[] = {
        {&sqlOperadores, "SELECT opCodigo, opNome FROM Operadores WHERE opCodigo NOT IN ('N', 'NN') ORDER BY opNome"},
        {&sqlOperadoresC, "SELECT opCodigo, opNome FROM Operadores WHERE opCodigo IN ('N', 'NN') ORDER BY opNome"},
        {&sqlSelecionaRegra, "SELECT REGID FROM REGRAS WHERE REGTIPO IN ('V', 'A') ORDER BY REGID"},
        {&sqlRegraV, "SELECT * FROM REGRAS WHERE REGTIPO IN ('V', 'A') AND REGID = :REGID"},
        {&sqlRegraO, "SELECT * FROM REGRAS WHERE REGTIPO = 'O'"},
        {&sqlRegraC, "SELECT * FROM REGRAS WHERE REGTIPO = 'C' ORDER BY REGID"},
        {&sqlRegraD, "SELECT * FROM REGRAS WHERE REGTIPO = 'D' ORDER BY REGID"},
        {&sqlRegraS, "SELECT * FROM REGRAS WHERE REGTIPO = 'S' ORDER BY REGID"},
        {&sqlTodasRegras, "SELECT * FROM REGRAS ORDER BY REGID"},
        {&sqlExpressoesV,
         "SELECT R.RGCPOSEXP AS pos, R.CMPID, V.CMPNOME, V.QUANUM, V.QUAID, V.CMPTITULO "
         "FROM REGRASDETALHES R, (SELECT B.*, Q.QUANUM FROM BIB_DEFCAMPOS B LEFT JOIN QUADROS Q ON B.QUAID = Q.QUAID) AS V "
         "WHERE R.CMPID = V.CMPID AND R.REGID = :REGID ORDER BY R.RGCPOSEXP, V.CMPNOME"},
        {&sqlCamposC,
         "SELECT B.CMPNOME, Q.QUAID, Q.QUANUM, Q.QUANOME, Q.QUASUBNOME, QM.MERCODIGO "
         "FROM REGRASDETALHES R INNER JOIN BIB_DEFCAMPOS B ON B.CMPID = R.CMPID "
         "LEFT JOIN QUADROS Q ON Q.QUAID = B.QUAID LEFT JOIN QUADROSMERCADO QM ON QM.QUAID = Q.QUAID "
         "WHERE R.REGID = :REGID ORDER BY R.RGCPOSEXP, B.CMPNOME, QM.MERCODIGO"},
        {&sqlQuadrosTotais,
         "SELECT DISTINCT Q.QUAID, Q.QUANUM, Q.QUANOME, Q.QUASUBNOME FROM QUADROS Q "
         "WHERE EXISTS (SELECT * FROM BIB_DEFCAMPOS B, VIGENCIACAMPOS V "
         "WHERE B.CMPID = V.CMPIDPARCELADE AND Q.QUAID = B.QUAID) ORDER BY Q.QUANUM"},
        {&sqlCamposTotais,
         "SELECT B.CMPTITULO, B.TABNOME, B.CMPNOME, B.CMPID, B.QUAID, "
         "(SELECT MIN(IV.VGCINICIOVIGENCIA) FROM VIGENCIACAMPOS IV WHERE IV.CMPID = B.CMPID) AS INICIOVIGENCIA, "
         "(SELECT MAX(IV.VGCFIMVIGENCIA) FROM VIGENCIACAMPOS IV WHERE IV.CMPID = B.CMPID) AS FIMVIGENCIA "
         "FROM BIB_DEFCAMPOS B WHERE B.QUAID = :QUAID "
         "AND B.CMPID IN (SELECT V.CMPIDPARCELADE FROM VIGENCIACAMPOS V) ORDER BY B.CMPTITULO"},
        {&sqlRegrasCampo,
         "SELECT R.REGID, R.REGTIPO, R.REGINICIOVIGENCIA, R.REGFIMVIGENCIA, REGWARNING FROM REGRAS R "
         "WHERE CMPID = :CMPID ORDER BY R.REGINICIOVIGENCIA, R.REGFIMVIGENCIA"},
        {&sqlParcelas,
         "SELECT B.CMPID, B.CMPTITULO, B.TABNOME, B.CMPNOME, V.VGCINICIOVIGENCIA, V.VGCFIMVIGENCIA, V.CMPNUMERO, "
         "V.VGCOPERADOR FROM BIB_DEFCAMPOS B, VIGENCIACAMPOS V "
         "WHERE B.CMPID = V.CMPID AND :CMPID = V.CMPIDPARCELADE ORDER BY V.CMPNUMERO"},
        {&sqlDetalhesRegraA, "SELECT CMPID, RGCPOSEXP FROM REGRASDETALHES WHERE REGID = :REGID ORDER BY RGCPOSEXP, CMPID"},
    };
    for (const auto &c : consultas) {
        c.ds->setConnection(ConexaoBase);
        c.ds->setSql(QString::fromUtf8(c.sql));
    }
    sqlCamposQuadro.setConnection(ConexaoBase);
    sqlCamposQuadro.setSql(QStringLiteral("SELECT b.cmpNome, b.tabNome, b.cmpID FROM bib_DefCampos b, Quadros q, "
                                          "VigenciaCampos v WHERE b.cmpID = v.cmpID AND b.quaID = q.quaID AND ")
                           + CondicaoCampoVigente(QStringLiteral("v"), QStringLiteral(":mes"))
                           + QStringLiteral(" AND b.quaID = :quaid ORDER BY b.cmpID"));
    for (DataSet *ds : {&sqlRegraV, &sqlRegraO, &sqlRegraC, &sqlRegraD, &sqlRegraS})
        ds->setUpdateTable(QStringLiteral("REGRAS"));
    for (DataSet *ds : {&sqlOperadores, &sqlOperadoresC, &sqlSelecionaRegra, &sqlTodasRegras, &sqlExpressoesV,
                        &sqlCamposC, &sqlCamposQuadro, &sqlQuadrosTotais, &sqlCamposTotais, &sqlRegrasCampo,
                        &sqlParcelas, &sqlDetalhesRegraA, &sqlTesteV, &sqlTesteO, &sqlTesteC, &sqlTesteS})
        ds->setReadOnly(true);
    sqlCamposTotais.addField(QStringLiteral("INICIOVIGENCIA"), vek::FieldType::Date);
    sqlCamposTotais.addField(QStringLiteral("FIMVIGENCIA"), vek::FieldType::Date);
    // The A page's lists follow the chosen quadro, field and rule.
    sqlCamposTotais.setMaster(&sqlQuadrosTotais);
    sqlRegrasCampo.setMaster(&sqlCamposTotais);
    sqlParcelas.setMaster(&sqlCamposTotais);
    sqlDetalhesRegraA.setMaster(&sqlRegrasCampo);
    sqlCamposC.setMaster(&sqlRegraC);

    pgcRegras = new QTabWidget(this);
    pgcRegras->setObjectName(QStringLiteral("pgcRegras"));
    CriaPaginaA();
    CriaPaginaV();
    CriaPaginaO();
    CriaPaginaC();
    CriaPaginaD();
    CriaPaginaS();
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(pgcRegras);
    resize(750, 516);

    for (QPushButton *b : {btnConstroi, btnExecutaV, btnMontarRegras, btnCriarRegra, btnExecutaO, btnPreProcO,
                           btnExecutaC, btnMontagemD, btnExecutaS})
        LigaAcao(b);
}

TfrmMostraRegras::~TfrmMostraRegras() = default;

void TfrmMostraRegras::LigaAcao(QPushButton *botao)
{
    const TAcaoMostraRegras acao = AcoesMostraRegras().value(botao->objectName());
    botao->setEnabled(bool(acao));
    if (acao)
        vek::ui::connectGuarded(botao, &QPushButton::clicked, this, [this, acao] { acao(*this); });
}

void TfrmMostraRegras::LigaFlag(QCheckBox *caixa, DataSet &regra, const QString &coluna, const QString &marcado)
{
    caixa->setProperty("coluna", coluna);
    caixa->setProperty("marcado", marcado);
    vek::ui::connectGuarded(caixa, &QCheckBox::clicked, this, [caixa, &regra, coluna, marcado] {
        if (!regra.isActive() || regra.isEmpty()) {
            caixa->setChecked(false);
            return;
        }
        if (!regra.isEditing())
            regra.edit();
        regra.fieldByName(coluna).setValue(caixa->isChecked() ? marcado : QStringLiteral("N"));
        regra.post();
    });
}

void TfrmMostraRegras::MostraFlags(DataSet &regra, std::initializer_list<std::pair<QCheckBox *, const char *>> caixas)
{
    using namespace mostraregras_detail;
    for (const auto &[caixa, coluna] : caixas) {
        const QString valor = TextoCampo(regra, coluna);
        caixa->setChecked(!valor.isEmpty() && valor == caixa->property("marcado").toString());
    }
}

QWidget *TfrmMostraRegras::CriaAbaQuadros(TQuadrosPagina &p, const QString &sufixo, QComboBox *picker)
{
    using namespace mostraregras_detail;
    p.lstExistentes = new QListWidget;
    p.lstExistentes->setObjectName(QStringLiteral("lstExistentes") + sufixo);
    p.lstEnvolvidos = new QListWidget;
    p.lstEnvolvidos->setObjectName(QStringLiteral("lstEnvolvidos") + sufixo);
    for (QListWidget *l : {p.lstExistentes, p.lstEnvolvidos})
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    p.btnInclui = new QPushButton(QStringLiteral(">"));
    p.btnInclui->setObjectName(QStringLiteral("btnInclui") + sufixo);
    p.btnInclui->setToolTip(QStringLiteral("Inclui quadro"));
    p.btnExclui = new QPushButton(QStringLiteral("<"));
    p.btnExclui->setObjectName(QStringLiteral("btnExclui") + sufixo);
    p.btnExclui->setToolTip(QStringLiteral("Exclui quadro"));

    auto *aba = new QWidget;
    auto *grade = new QGridLayout(aba);
    grade->addWidget(RotuloDe(aba, QStringLiteral("Quadros existentes:"), p.lstExistentes), 0, 0);
    grade->addWidget(RotuloDe(aba, QStringLiteral("Quadros envolvidos:"), p.lstEnvolvidos), 0, 2);
    grade->addWidget(p.lstExistentes, 1, 0);
    auto *botoes = new QVBoxLayout;
    botoes->addStretch();
    botoes->addWidget(p.btnInclui);
    botoes->addWidget(p.btnExclui);
    botoes->addStretch();
    grade->addLayout(botoes, 1, 1);
    grade->addWidget(p.lstEnvolvidos, 1, 2);
    p.aba = aba;

    // The V page links the rule it shows; the others the one in their picker.
    auto regra = [this, picker] { return picker == cboRegraV ? TextoCampo(sqlRegraV, "REGID").toInt() : RegraEscolhida(picker); };
    vek::ui::connectGuarded(p.btnInclui, &QPushButton::clicked, this, [this, &p, regra] {
        const int r = regra();
        IncluiQuadrosRegra(r, p.lstExistentes, p.IdsExistentes);
        MostraQuadros(r, p.lstExistentes, p.IdsExistentes, p.IdsEnvolvidos, p.lstEnvolvidos);
    });
    vek::ui::connectGuarded(p.btnExclui, &QPushButton::clicked, this, [this, &p, regra] {
        const int r = regra();
        ExcluiQuadrosRegra(r, p.lstEnvolvidos, p.IdsEnvolvidos);
        MostraQuadros(r, p.lstExistentes, p.IdsExistentes, p.IdsEnvolvidos, p.lstEnvolvidos);
    });
    return aba;
}

void TfrmMostraRegras::CriaFlagsValida(QWidget *p, const QString &sufixo, DataSet &regra, QCheckBox *&tambrix,
                                       QCheckBox *&vek)
{
    using namespace mostraregras_detail;
    tambrix = CaixaFlag(p, QStringLiteral("chkValidaTambrix") + sufixo, QStringLiteral("Valida Tambrix"));
    vek = CaixaFlag(p, QStringLiteral("chkValidaVek") + sufixo, QStringLiteral("Valida VEK"));
    LigaFlag(tambrix, regra, QStringLiteral("REGVALIDATAMBRIX"), QStringLiteral("S"));
    LigaFlag(vek, regra, QStringLiteral("REGVALIDAVEK"), QStringLiteral("S"));
}

QWidget *TfrmMostraRegras::CriaAbaPivot(QTabWidget *abas, const QString &sufixo, vek::data::DataSource *fonte,
                                        DBCheckBox *&temPivot, DBEdit *&rotulo, DBEdit *&chaves, DBMemo *&pivot)
{
    using namespace mostraregras_detail;
    QWidget *aba = NovaAba(abas, QStringLiteral("tabPivot") + sufixo, QStringLiteral("Pivot"));
    temPivot = ControleLigado<DBCheckBox>(aba, QStringLiteral("chkTemPivot") + sufixo, fonte, "REGTEMPIVOT");
    temPivot->setText(QStringLiteral("Tem pivot"));
    rotulo = ControleLigado<DBEdit>(aba, QStringLiteral("edtLabelPivot") + sufixo, fonte, "REGPIVOTLABEL");
    chaves = ControleLigado<DBEdit>(aba, QStringLiteral("edtChavesPivot") + sufixo, fonte, "REGNUMCHAVESPIVOT");
    chaves->setMaxLength(10);
    pivot = ControleLigado<DBMemo>(aba, QStringLiteral("memPivot") + sufixo, fonte, "REGSQLPIVOT");
    auto *l = new QVBoxLayout(aba);
    l->addLayout(LinhaControles({temPivot, RotuloDe(aba, QStringLiteral("Label do Pivot: "), rotulo), rotulo,
                                 RotuloDe(aba, QStringLiteral("N de chaves pivot:"), chaves), chaves}));
    l->addWidget(pivot);
    return aba;
}

void TfrmMostraRegras::CriaAbaDescricaoSql(QTabWidget *abas, const QString &sufixo, vek::data::DataSource *fonte,
                                           DBMemo *&descricao, DBMemo *&sql)
{
    using namespace mostraregras_detail;
    QWidget *aba = NovaAba(abas, QStringLiteral("tabDescricao") + sufixo, QStringLiteral("Descrição"));
    descricao = ControleLigado<DBMemo>(aba, QStringLiteral("memDescricao") + sufixo, fonte, "REGTEXTOOP1");
    sql = ControleLigado<DBMemo>(aba, QStringLiteral("memSql") + sufixo, fonte, "REGSQLEXP");
    auto *l = new QVBoxLayout(aba);
    l->addWidget(RotuloDe(aba, QStringLiteral("Descrição:"), descricao));
    l->addWidget(descricao, 1);
    l->addWidget(RotuloDe(aba, QStringLiteral("SQL:"), sql));
    l->addWidget(sql, 3);
}

void TfrmMostraRegras::CriaPaginaA()
{
    using namespace mostraregras_detail;
    tabA = NovaAba(pgcRegras, QStringLiteral("tabA"), QStringLiteral("Automáticas (A)"));

    cboQuadrosA = ControleNomeado<QComboBox>(tabA, "cboQuadrosA");
    cboCampoA = ControleNomeado<QComboBox>(tabA, "cboCampoA");
    cboCampoA->setMinimumWidth(300);
    edtInicioVigenciaA = ControleLigado<DBEdit>(tabA, "edtInicioVigenciaA", &dtsCamposTotais, "INICIOVIGENCIA");
    edtFimVigenciaA = ControleLigado<DBEdit>(tabA, "edtFimVigenciaA", &dtsCamposTotais, "FIMVIGENCIA");
    edtCmpIdA = ControleLigado<DBEdit>(tabA, "edtCmpIdA", &dtsCamposTotais, "CMPID");
    for (DBEdit *e : {edtInicioVigenciaA, edtFimVigenciaA, edtCmpIdA})
        e->setReadOnly(true);
    btnConstroi = BotaoRegras(tabA, "btnConstroi", QStringLiteral("Constroi"));

    grdRegrasA = GradeConsulta(tabA, "grdRegrasA", &dtsRegrasCampo);
    grdRegrasA->SetColumns({{QStringLiteral("REGID"), QStringLiteral("Regra")},
                            {QStringLiteral("REGTIPO"), QStringLiteral("T.")},
                            {QStringLiteral("REGINICIOVIGENCIA"), QStringLiteral("Início")},
                            {QStringLiteral("REGFIMVIGENCIA"), QStringLiteral("Fim")}});
    grdParcelasA = GradeConsulta(tabA, "grdParcelasA", &dtsParcelas);
    grdParcelasA->SetColumns({{QStringLiteral("VGCOPERADOR"), QStringLiteral("Op.")},
                              {QStringLiteral("VGCINICIOVIGENCIA"), QStringLiteral("Início")},
                              {QStringLiteral("VGCFIMVIGENCIA"), QStringLiteral("Fim")},
                              {QStringLiteral("CMPID"), QStringLiteral("CMPID")},
                              {QStringLiteral("CMPNOME"), QStringLiteral("Variável")},
                              {QStringLiteral("CMPTITULO"), QStringLiteral("Campo")}});
    grdDetalhesA = GradeConsulta(tabA, "grdDetalhesA", &dtsDetalhesRegraA);
    grdDetalhesA->SetColumns({{QStringLiteral("CMPID"), QStringLiteral("CMPID")},
                              {QStringLiteral("RGCPOSEXP"), QStringLiteral("RGCPOSEXP")}});

    auto *lay = new QVBoxLayout(tabA);
    lay->addLayout(LinhaControles({RotuloDe(tabA, QStringLiteral("Quadros:"), cboQuadrosA), cboQuadrosA,
                          RotuloDe(tabA, QStringLiteral("Campo:"), cboCampoA), cboCampoA, btnConstroi}));
    lay->addLayout(LinhaControles({RotuloDe(tabA, QStringLiteral("Início:"), edtInicioVigenciaA), edtInicioVigenciaA,
                          RotuloDe(tabA, QStringLiteral("Fim:"), edtFimVigenciaA), edtFimVigenciaA,
                          RotuloDe(tabA, QStringLiteral("CMPID:"), edtCmpIdA), edtCmpIdA}));
    auto *grades = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(grdRegrasA, 2);
    esquerda->addWidget(grdDetalhesA, 1);
    grades->addLayout(esquerda, 1);
    grades->addWidget(grdParcelasA, 2);
    lay->addLayout(grades, 1);

    vek::ui::connectGuarded(cboQuadrosA, &QComboBox::activated, this, [this] { cboQuadrosAChange(); });
    vek::ui::connectGuarded(cboCampoA, &QComboBox::activated, this, [this] { cboCampoAChange(); });
}

void TfrmMostraRegras::CriaPaginaV()
{
    using namespace mostraregras_detail;
    tabV = NovaAba(pgcRegras, QStringLiteral("tabV"), QStringLiteral("Cruzamentos (V)"));
    QWidget *p = tabV;

    cboRegraV = ControleNomeado<QComboBox>(p, "cboRegraV");
    btnMontaRegraV = BotaoRegras(p, "btnMontaRegraV", QStringLiteral("Monta Regra"),
                           QStringLiteral("Monta uma consulta com conteúdo dos campos expressão #1 e #2"));
    btnExecutaV = BotaoRegras(p, "btnExecutaV", QStringLiteral("Executa"), QStringLiteral("Mostra a execução da regra corrente"));
    btnImprimeV = BotaoRegras(p, "btnImprimeV", QStringLiteral("Imprime"), QStringLiteral("Imprime regras"));
    cboOperadorV = ControleLigado<vek::data::DBLookupComboBox>(p, "cboOperadorV", &dtsRegraV, "OPCODIGO");
    cboOperadorV->setListSource(&dtsOperadores);
    cboOperadorV->setKeyField(QStringLiteral("opCodigo"));
    cboOperadorV->setListField(QStringLiteral("opNome"));
    btnMontarRegras = BotaoRegras(p, "btnMontarRegras", QStringLiteral("Montar Regras "));
    btnCriarRegra = BotaoRegras(p, "btnCriarRegra", QStringLiteral("Criar Regra Vazia/Clonada"));

    edtPesquisaRegra = ControleNomeado<QLineEdit>(p, "edtPesquisaRegra");
    edtPesquisaRegra->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtPesquisaRegra));
    edtInicioV = ControleLigado<TKERVODBDateEdit>(p, "edtInicioV", &dtsRegraV, "REGINICIOVIGENCIA");
    edtFimV = ControleLigado<TKERVODBDateEdit>(p, "edtFimV", &dtsRegraV, "REGFIMVIGENCIA");
    edtPeriodicidadeV = ControleLigado<DBEdit>(p, "edtPeriodicidadeV", &dtsRegraV, "REGPERIODICIDADE");
    chkAutomatica = CaixaFlag(p, "chkAutomatica", QStringLiteral("Automática"));
    chkAutomatica->setEnabled(false); // display only
    chkAutomatica->setProperty("marcado", QStringLiteral("A"));
    chkAlertaV = CaixaFlag(p, "chkAlertaV", QStringLiteral("Alerta"));
    chkExecutadaProgV = CaixaFlag(p, "chkExecutadaProgV", QStringLiteral("Executada pelo ProgRegras"));
    CriaFlagsValida(p, QStringLiteral("V"), sqlRegraV, chkValidaTambrixV, chkValidaVekV);
    auto *chkTratadaV = ControleLigado<DBCheckBox>(p, "chkTratadaV", &dtsRegraV, "REGTRATADOPELOPROG");
    chkTratadaV->setText(QStringLiteral("Tratada pelo Programa"));
    LigaFlag(chkAlertaV, sqlRegraV, QStringLiteral("REGWARNING"), QStringLiteral("W"));
    LigaFlag(chkExecutadaProgV, sqlRegraV, QStringLiteral("REGVALIDAPROG"), QStringLiteral("S"));

    pgcV = ControleNomeado<QTabWidget>(p, "pgcV");
    // "Descrição"
    tabDescricaoV = NovaAba(pgcV, "tabDescricaoV", QStringLiteral("Descrição"));
    memTextoOp1V = ControleLigado<DBMemo>(tabDescricaoV, "memTextoOp1V", &dtsRegraV, "REGTEXTOOP1");
    memTextoOp2V = ControleLigado<DBMemo>(tabDescricaoV, "memTextoOp2V", &dtsRegraV, "REGTEXTOOP2");
    {
        auto *l = new QVBoxLayout(tabDescricaoV);
        l->addWidget(RotuloDe(tabDescricaoV, QStringLiteral("Operador 1:"), memTextoOp1V));
        l->addWidget(memTextoOp1V);
        l->addWidget(RotuloDe(tabDescricaoV, QStringLiteral("Operador 2:"), memTextoOp2V));
        l->addWidget(memTextoOp2V);
    }
    // "Pivot"
    tabPivotV = CriaAbaPivot(pgcV, QStringLiteral("V"), &dtsRegraV, chkTemPivotV, edtLabelPivotV, edtChavesPivotV, memPivotV);
    // The pivot query only while the box is ticked; unticking it in an edit empties it.
    memPivotV->setEnabled(false);
    connect(chkTemPivotV, &QCheckBox::toggled, this, [this](bool ligado) {
        memPivotV->setEnabled(ligado);
        vek::ui::runGuarded(
            [this, ligado] {
                if (!ligado && sqlRegraV.isEditing())
                    sqlRegraV.fieldByName(QStringLiteral("REGSQLPIVOT")).clear();
            },
            this);
    });
    // "Operadores": the expression editor
    tabOperadoresV = NovaAba(pgcV, "tabOperadoresV", QStringLiteral("Operadores"));
    {
        QWidget *a = tabOperadoresV;
        auto *combo = new TComboAoAbrir(a);
        combo->setObjectName(QStringLiteral("cboEscolhaQuadro"));
        combo->AoAbrir = [this] { PreencheEscolhaQuadro(); };
        cboEscolhaQuadro = combo;
        lstCampos = ControleNomeado<QListWidget>(a, "lstCampos");
        lstOperadores = ControleNomeado<QListWidget>(a, "lstOperadores");
        lstOperadores->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"),
                                 QStringLiteral("Mod"), QStringLiteral("Div"), QStringLiteral("<>"), QStringLiteral(">="),
                                 QStringLiteral("<="), QStringLiteral(">"), QStringLiteral("<")});
        lstOperadores->setMaximumWidth(60);
        for (QListWidget *l : {lstCampos, lstOperadores}) {
            l->setDragEnabled(true);
            l->setDragDropMode(QAbstractItemView::DragOnly);
        }
        chkSuperNormalizado = CaixaFlag(a, "chkSuperNormalizado", QStringLiteral("Super Normalizado"));
        memExpOp1 = ControleLigado<DBMemo>(a, "memExpOp1", &dtsRegraV, "REGEXPOP1");
        memExpOp2 = ControleLigado<DBMemo>(a, "memExpOp2", &dtsRegraV, "REGEXPOP2");
        for (DBMemo *m : {memExpOp1, memExpOp2}) {
            m->setAcceptDrops(true);
            m->viewport()->installEventFilter(this);
        }
        edtToleranciaV = ControleLigado<DBEdit>(a, "edtToleranciaV", &dtsRegraV, "REGTOLERANCIA");
        auto *grade = new QGridLayout(a);
        grade->addWidget(RotuloDe(a, QStringLiteral("Escolha um Quadro :"), cboEscolhaQuadro), 0, 0);
        grade->addWidget(cboEscolhaQuadro, 0, 1, 1, 2);
        grade->addWidget(chkSuperNormalizado, 0, 3);
        grade->addWidget(lstCampos, 1, 0, 4, 2);
        grade->addWidget(lstOperadores, 1, 2, 4, 1);
        grade->addWidget(RotuloDe(a, QStringLiteral("Expressão #1:"), memExpOp1), 1, 3);
        grade->addWidget(memExpOp1, 2, 3);
        grade->addWidget(RotuloDe(a, QStringLiteral("Expressão #2:"), memExpOp2), 3, 3);
        grade->addWidget(memExpOp2, 4, 3);
        grade->addLayout(LinhaControles({RotuloDe(a, QStringLiteral("Tolerância:"), edtToleranciaV), edtToleranciaV}), 5, 3);
        grade->setColumnStretch(3, 1);
        vek::ui::connectGuarded(cboEscolhaQuadro, &QComboBox::activated, this, [this] { cboEscolhaQuadroChange(); });
        connect(lstOperadores, &QListWidget::itemPressed, this, [this] {
            FonteArrasto = lstOperadores;
            ModoOperador = true;
        });
        connect(lstCampos, &QListWidget::itemPressed, this, [this] {
            FonteArrasto = lstCampos;
            ModoOperador = false;
        });
    }
    // "Oper. Orig."
    tabOperOrigV = NovaAba(pgcV, "tabOperOrigV", QStringLiteral("Oper. Orig."));
    memExpOp1Orig = ControleLigado<DBMemo>(tabOperOrigV, "memExpOp1Orig", &dtsRegraV, "REGEXPOP1ORIG");
    memExpOp2Orig = ControleLigado<DBMemo>(tabOperOrigV, "memExpOp2Orig", &dtsRegraV, "REGEXPOP2ORIG");
    {
        memExpOp1Orig->setReadOnly(true);
        memExpOp2Orig->setReadOnly(true);
        auto *l = new QVBoxLayout(tabOperOrigV);
        l->addWidget(RotuloDe(tabOperOrigV, QStringLiteral("Expressão 1:"), memExpOp1Orig));
        l->addWidget(memExpOp1Orig);
        l->addWidget(RotuloDe(tabOperOrigV, QStringLiteral("Expressão 2:"), memExpOp2Orig));
        l->addWidget(memExpOp2Orig);
    }
    tabSqlV = NovaAba(pgcV, "tabSqlV", QStringLiteral("SQL"));
    memSqlV = MemoLivre(tabSqlV, "memSqlV");
    AbaComMemo(tabSqlV, {}, memSqlV);
    tabSqlConvertidaV = NovaAba(pgcV, "tabSqlConvertidaV", QStringLiteral("SQL Convertida"));
    memSqlConvertidaV = MemoLivre(tabSqlConvertidaV, "memSqlConvertidaV", true);
    AbaComMemo(tabSqlConvertidaV, {}, memSqlConvertidaV);
    pgcV->addTab(CriaAbaQuadros(QuadrosV, QStringLiteral("V"), cboRegraV), QStringLiteral("Quadros"));
    QuadrosV.aba->setObjectName(QStringLiteral("tabQuadrosV"));
    tabConsultaV = NovaAba(pgcV, "tabConsultaV", QStringLiteral("Consulta"));
    grdConsultaV = GradeConsulta(tabConsultaV, "grdConsultaV", &dtsTesteV);
    AbaComMemo(tabConsultaV, {}, grdConsultaV);
    tabExpressoesV = NovaAba(pgcV, "tabExpressoesV", QStringLiteral("Expressões"));
    grdExpressoesV = GradeConsulta(tabExpressoesV, "grdExpressoesV", &dtsExpressoesV);
    AbaComMemo(tabExpressoesV, {}, grdExpressoesV);
    connect(pgcV, &QTabWidget::currentChanged, this, [this] { LimpaEditorExpressoes(); });

    auto *lay = new QVBoxLayout(p);
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("Regra:"), cboRegraV), cboRegraV, btnMontaRegraV,
                                   btnExecutaV, btnImprimeV,
                                   RotuloDe(p, QStringLiteral("Operador da Regra"), cboOperadorV), cboOperadorV}));
    lay->addLayout(LinhaControles({btnMontarRegras, btnCriarRegra}));
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("Pesquisar Regra:"), edtPesquisaRegra), edtPesquisaRegra,
                          RotuloDe(p, QStringLiteral("Início: "), edtInicioV), edtInicioV,
                          RotuloDe(p, QStringLiteral("Fim: "), edtFimV), edtFimV,
                          RotuloDe(p, QStringLiteral("Per.:"), edtPeriodicidadeV), edtPeriodicidadeV}));
    lay->addLayout(LinhaControles({chkAutomatica, chkAlertaV, chkExecutadaProgV, chkTratadaV, chkValidaTambrixV, chkValidaVekV}));
    lay->addWidget(pgcV, 1);

    vek::ui::connectGuarded(cboRegraV, &QComboBox::activated, this, [this] { cboRegraVChange(); });
    vek::ui::connectGuarded(edtPesquisaRegra, &QLineEdit::textEdited, this, [this] { edtPesquisaRegraChange(); });
    vek::ui::connectGuarded(btnMontaRegraV, &QPushButton::clicked, this, [this] { btnMontaRegraVClick(); });
    vek::ui::connectGuarded(btnImprimeV, &QPushButton::clicked, this, [this] { btnImprimeVClick(); });
    cboRegraV->installEventFilter(this);
}

void TfrmMostraRegras::CriaPaginaO()
{
    using namespace mostraregras_detail;
    tabO = NovaAba(pgcRegras, QStringLiteral("tabO"), QStringLiteral("Obrigatórios (O)"));
    QWidget *p = tabO;

    cboRegraO = ControleNomeado<QComboBox>(p, "cboRegraO");
    cboRegraO->view()->setMinimumWidth(500);
    cboRegraO->setMinimumWidth(220);
    btnMontaRegraO = BotaoRegras(p, "btnMontaRegraO", QStringLiteral("Monta Regra"));
    btnMontaTodasO = BotaoRegras(p, "btnMontaTodasO", QStringLiteral("Monta Todas"), QStringLiteral("Monta todas as regras"));
    btnExecutaO = BotaoRegras(p, "btnExecutaO", QStringLiteral("Executa"));
    btnPreProcO = BotaoRegras(p, "btnPreProcO", QStringLiteral("Pré-proc."));
    edtTabelaO = ControleLigado<DBEdit>(p, "edtTabelaO", &dtsRegraO, "TABNOME");
    edtLocalizacaoO = ControleLigado<DBEdit>(p, "edtLocalizacaoO", &dtsRegraO, "REGLOCALIZACAO");
    edtLocalizacaoO->setMinimumWidth(300);
    edtInicioO = ControleLigado<TKERVODBDateEdit>(p, "edtInicioO", &dtsRegraO, "REGINICIOVIGENCIA");
    edtFimO = ControleLigado<TKERVODBDateEdit>(p, "edtFimO", &dtsRegraO, "REGFIMVIGENCIA");
    chkTratadaO = ControleLigado<DBCheckBox>(p, "chkTratadaO", &dtsRegraO, "REGTRATADOPELOPROG");
    chkTratadaO->setText(QStringLiteral("Tratada pelo Programa"));
    CriaFlagsValida(p, QStringLiteral("O"), sqlRegraO, chkValidaTambrixO, chkValidaVekO);

    pgcO = ControleNomeado<QTabWidget>(p, "pgcO");
    CriaAbaPivot(pgcO, QStringLiteral("O"), &dtsRegraO, chkTemPivotO, edtLabelPivotO, edtChavesPivotO, memPivotO);
    QWidget *sql = NovaAba(pgcO, "tabSqlO", QStringLiteral("SQL"));
    memSqlO = MemoLivre(sql, "memSqlO");
    AbaComMemo(sql, {}, memSqlO);
    QWidget *pre = NovaAba(pgcO, "tabPreprocessamentoO", QStringLiteral("Preprocessamento"));
    memPreprocessamentoO = MemoLivre(pre, "memPreprocessamentoO", true);
    AbaComMemo(pre, {}, memPreprocessamentoO);
    QWidget *consulta = NovaAba(pgcO, "tabConsultaO", QStringLiteral("Consulta"));
    grdConsultaO = GradeConsulta(consulta, "grdConsultaO", &dtsTesteO);
    AbaComMemo(consulta, {}, grdConsultaO);

    auto *lay = new QVBoxLayout(p);
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("Regra:"), cboRegraO), cboRegraO, btnMontaRegraO, btnMontaTodasO,
                          btnExecutaO, btnPreProcO}));
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("Tabela"), edtTabelaO), edtTabelaO,
                          RotuloDe(p, QStringLiteral("Localização (Quadro)"), edtLocalizacaoO), edtLocalizacaoO}));
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("Início: "), edtInicioO), edtInicioO,
                          RotuloDe(p, QStringLiteral("Fim: "), edtFimO), edtFimO, chkTratadaO, chkValidaTambrixO,
                          chkValidaVekO}));
    lay->addWidget(pgcO, 1);

    vek::ui::connectGuarded(cboRegraO, &QComboBox::activated, this, [this] { cboRegraOChange(); });
    vek::ui::connectGuarded(btnMontaRegraO, &QPushButton::clicked, this, [this] { btnMontaRegraOClick(); });
    vek::ui::connectGuarded(btnMontaTodasO, &QPushButton::clicked, this, [this] { btnMontaTodasOClick(); });
}

void TfrmMostraRegras::CriaPaginaC()
{
    using namespace mostraregras_detail;
    tabC = NovaAba(pgcRegras, QStringLiteral("tabC"), QStringLiteral("Condicionais (C)"));
    QWidget *p = tabC;

    cboRegraC = ControleNomeado<QComboBox>(p, "cboRegraC");
    btnMontaRegraC = BotaoRegras(p, "btnMontaRegraC", QStringLiteral("Monta Regra"));
    btnMontaTodasC = BotaoRegras(p, "btnMontaTodasC", QStringLiteral("Monta Todas"), QStringLiteral("Monta todas as regras"));
    btnExecutaC = BotaoRegras(p, "btnExecutaC", QStringLiteral("Executa"));
    chkExecutadaProgC = CaixaFlag(p, "chkExecutadaProgC", QStringLiteral("Executada pelo Prog"));
    CriaFlagsValida(p, QStringLiteral("C"), sqlRegraC, chkValidaTambrixC, chkValidaVekC);
    chkAlertaC = CaixaFlag(p, "chkAlertaC", QStringLiteral("Alerta"));
    LigaFlag(chkAlertaC, sqlRegraC, QStringLiteral("REGWARNING"), QStringLiteral("W"));
    LigaFlag(chkExecutadaProgC, sqlRegraC, QStringLiteral("REGVALIDAPROG"), QStringLiteral("S"));
    memDescricaoC = ControleLigado<DBMemo>(p, "memDescricaoC", &dtsRegraC, "REGTEXTOOP1");
    memTipoErroC = ControleLigado<DBMemo>(p, "memTipoErroC", &dtsRegraC, "REGTEXTOOP2");
    for (DBMemo *m : {memDescricaoC, memTipoErroC})
        m->setMaximumHeight(50);
    edtInicioC = ControleLigado<TKERVODBDateEdit>(p, "edtInicioC", &dtsRegraC, "REGINICIOVIGENCIA");
    edtFimC = ControleLigado<TKERVODBDateEdit>(p, "edtFimC", &dtsRegraC, "REGFIMVIGENCIA");
    cboOperadorC = ControleLigado<vek::data::DBLookupComboBox>(p, "cboOperadorC", &dtsRegraC, "OPCODIGO");
    cboOperadorC->setListSource(&dtsOperadoresC);
    cboOperadorC->setKeyField(QStringLiteral("opCodigo"));
    cboOperadorC->setListField(QStringLiteral("opNome"));
    cboOperadorC->setMinimumWidth(110);

    pgcC = ControleNomeado<QTabWidget>(p, "pgcC");
    CriaAbaPivot(pgcC, QStringLiteral("C"), &dtsRegraC, chkTemPivotC, edtLabelPivotC, edtChavesPivotC, memPivotC);
    QWidget *oper = NovaAba(pgcC, "tabOperadoresC", QStringLiteral("Operadores"));
    memExpOp1C = ControleLigado<DBMemo>(oper, "memExpOp1C", &dtsRegraC, "REGEXPOP1");
    AbaComMemo(oper, QStringLiteral("Expressão #1:"), memExpOp1C);
    pgcC->addTab(CriaAbaQuadros(QuadrosC, QStringLiteral("C"), cboRegraC), QStringLiteral("Quadros"));
    QuadrosC.aba->setObjectName(QStringLiteral("tabQuadrosC"));
    QWidget *sql = NovaAba(pgcC, "tabSqlC", QStringLiteral("SQL"));
    memSqlC = MemoLivre(sql, "memSqlC");
    AbaComMemo(sql, {}, memSqlC);
    QWidget *consulta = NovaAba(pgcC, "tabConsultaC", QStringLiteral("Consulta"));
    grdConsultaC = GradeConsulta(consulta, "grdConsultaC", &dtsTesteC);
    AbaComMemo(consulta, {}, grdConsultaC);
    QWidget *expr = NovaAba(pgcC, "tabExpressoesC", QStringLiteral("Expressões"));
    grdExpressoesC = GradeConsulta(expr, "grdExpressoesC", &dtsCamposC);
    AbaComMemo(expr, {}, grdExpressoesC);

    auto *lay = new QVBoxLayout(p);
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("Regra:"), cboRegraC), cboRegraC, btnMontaRegraC,
                                   btnMontaTodasC, btnExecutaC}));
    lay->addLayout(LinhaControles({chkExecutadaProgC, chkValidaTambrixC, chkValidaVekC}));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Descrição:"), memDescricaoC);
    form->addRow(LinhaControles({RotuloDe(p, QStringLiteral("Início da Vigência: "), edtInicioC), edtInicioC,
                        RotuloDe(p, QStringLiteral("Fim da Vigência: "), edtFimC), edtFimC,
                        RotuloDe(p, QStringLiteral("Operador:"), cboOperadorC), cboOperadorC, chkAlertaC}));
    form->addRow(QStringLiteral("Descrição do Tipo de Erro:"), memTipoErroC);
    lay->addLayout(form);
    lay->addWidget(pgcC, 1);

    vek::ui::connectGuarded(cboRegraC, &QComboBox::activated, this, [this] { cboRegraCChange(); });
    vek::ui::connectGuarded(btnMontaRegraC, &QPushButton::clicked, this, [this] { btnMontaRegraCClick(); });
    vek::ui::connectGuarded(btnMontaTodasC, &QPushButton::clicked, this, [this] { btnMontaTodasCClick(); });
}

void TfrmMostraRegras::CriaPaginaD()
{
    using namespace mostraregras_detail;
    tabD = NovaAba(pgcRegras, QStringLiteral("tabD"), QStringLiteral("Deleção (D)"));
    QWidget *p = tabD;

    cboRegraD = ControleNomeado<QComboBox>(p, "cboRegraD");
    edtInicioD = ControleLigado<TKERVODBDateEdit>(p, "edtInicioD", &dtsRegraD, "REGINICIOVIGENCIA");
    edtFimD = ControleLigado<TKERVODBDateEdit>(p, "edtFimD", &dtsRegraD, "REGFIMVIGENCIA");
    edtPeriodicidadeD = ControleLigado<DBEdit>(p, "edtPeriodicidadeD", &dtsRegraD, "REGPERIODICIDADE");
    btnMontagemD = BotaoRegras(p, "btnMontagemD", QStringLiteral("Montagem"));
    chkExecutadaProgD = CaixaFlag(p, "chkExecutadaProgD", QStringLiteral("Executada pelo Prog")); // neither set nor read
    CriaFlagsValida(p, QStringLiteral("D"), sqlRegraD, chkValidaTambrixD, chkValidaVekD);

    auto *abas = ControleNomeado<QTabWidget>(p, "pgcD");
    CriaAbaDescricaoSql(abas, QStringLiteral("D"), &dtsRegraD, memDescricaoD, memSqlD);
    QWidget *montagem = NovaAba(abas, "tabMontagemD", QStringLiteral("Montagem"));
    memMontagemD = MemoLivre(montagem, "memMontagemD", true);
    AbaComMemo(montagem, {}, memMontagemD);

    auto *lay = new QVBoxLayout(p);
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("Regra:"), cboRegraD), cboRegraD,
                          RotuloDe(p, QStringLiteral("Início: "), edtInicioD), edtInicioD,
                          RotuloDe(p, QStringLiteral("Fim: "), edtFimD), edtFimD,
                          RotuloDe(p, QStringLiteral("Per.:"), edtPeriodicidadeD), edtPeriodicidadeD, btnMontagemD}));
    lay->addLayout(LinhaControles({chkExecutadaProgD, chkValidaTambrixD, chkValidaVekD}));
    lay->addWidget(abas, 1);

    vek::ui::connectGuarded(cboRegraD, &QComboBox::activated, this, [this] { cboRegraDChange(); });
}

void TfrmMostraRegras::CriaPaginaS()
{
    using namespace mostraregras_detail;
    tabS = NovaAba(pgcRegras, QStringLiteral("tabS"), QStringLiteral("Ordenado (S)"));
    QWidget *p = tabS;

    cboRegraS = ControleNomeado<QComboBox>(p, "cboRegraS");
    edtInicioS = ControleLigado<TKERVODBDateEdit>(p, "edtInicioS", &dtsRegraS, "REGINICIOVIGENCIA");
    edtFimS = ControleLigado<TKERVODBDateEdit>(p, "edtFimS", &dtsRegraS, "REGFIMVIGENCIA");
    edtPeriodicidadeS = ControleLigado<DBEdit>(p, "edtPeriodicidadeS", &dtsRegraS, "REGPERIODICIDADE");
    btnExecutaS = BotaoRegras(p, "btnExecutaS", QStringLiteral("Executa"));
    edtChavesS = ControleLigado<DBEdit>(p, "edtChavesS", &dtsRegraS, "REGNUMCHAVESPIVOT");
    edtDescrPivotS = ControleLigado<DBEdit>(p, "edtDescrPivotS", &dtsRegraS, "REGPIVOTLABEL");
    edtPivotsS = ControleLigado<DBEdit>(p, "edtPivotsS", &dtsRegraS, "REGNUMCAMPOSPIVOT");
    CriaFlagsValida(p, QStringLiteral("S"), sqlRegraS, chkValidaTambrixS, chkValidaVekS);

    auto *abas = ControleNomeado<QTabWidget>(p, "pgcS");
    CriaAbaDescricaoSql(abas, QStringLiteral("S"), &dtsRegraS, memDescricaoS, memSqlS);
    QWidget *execucao = NovaAba(abas, "tabExecucaoS", QStringLiteral("Execução"));
    grdExecucaoS = GradeConsulta(execucao, "grdExecucaoS", &dtsTesteS);
    AbaComMemo(execucao, {}, grdExecucaoS);
    abas->addTab(CriaAbaQuadros(QuadrosS, QStringLiteral("S"), cboRegraS), QStringLiteral("Quadros"));
    QuadrosS.aba->setObjectName(QStringLiteral("tabQuadrosS"));

    auto *lay = new QVBoxLayout(p);
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("Regra:"), cboRegraS), cboRegraS,
                          RotuloDe(p, QStringLiteral("Início: "), edtInicioS), edtInicioS,
                          RotuloDe(p, QStringLiteral("Fim: "), edtFimS), edtFimS,
                          RotuloDe(p, QStringLiteral("Per.:"), edtPeriodicidadeS), edtPeriodicidadeS, btnExecutaS}));
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("N° Chaves:"), edtChavesS), edtChavesS,
                          RotuloDe(p, QStringLiteral("Descr. Pivot:"), edtDescrPivotS), edtDescrPivotS,
                          RotuloDe(p, QStringLiteral("N° Pivots:"), edtPivotsS), edtPivotsS, chkValidaTambrixS,
                          chkValidaVekS}));
    lay->addWidget(abas, 1);

    vek::ui::connectGuarded(cboRegraS, &QComboBox::activated, this, [this] { cboRegraSChange(); });
}

// --- opening and closing ---------------------------------------------------------------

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

void TfrmMostraRegras::PreenchePicker(QComboBox *picker, DataSet &dados, const QString &rotulo)
{
    const QSignalBlocker bloqueio(picker);
    picker->clear();
    if (!dados.isActive())
        return;
    const vek::data::Field &regid = dados.fieldByName(QStringLiteral("REGID"));
    const vek::data::Field *extra = rotulo.isEmpty() ? nullptr : &dados.fieldByName(rotulo);
    for (int i = 0; i < dados.recordCount(); ++i) {
        const QVariant id = dados.rowValue(i, regid);
        QString texto = vek::sql::toText(id);
        if (extra)
            texto += QStringLiteral(" - ") + vek::sql::toText(dados.rowValue(i, *extra));
        picker->addItem(texto, id);
    }
}

void TfrmMostraRegras::AbreConsultas()
{
    sqlOperadores.open();
    sqlSelecionaRegra.open();
    PreenchePicker(cboRegraV, sqlSelecionaRegra);
    sqlRegraO.open();
    PreenchePicker(cboRegraO, sqlRegraO, QStringLiteral("TABNOME"));
    sqlOperadoresC.open();
    sqlRegraC.open();
    PreenchePicker(cboRegraC, sqlRegraC);
    sqlCamposC.open();
    sqlQuadrosTotais.open();
    for (DataSet *ds : {&sqlCamposTotais, &sqlRegrasCampo, &sqlParcelas, &sqlDetalhesRegraA})
        ds->open();
    {
        const QSignalBlocker bloqueio(cboQuadrosA);
        cboQuadrosA->clear();
        const vek::data::Field &quanum = sqlQuadrosTotais.fieldByName(QStringLiteral("QUANUM"));
        const vek::data::Field &quaid = sqlQuadrosTotais.fieldByName(QStringLiteral("QUAID"));
        for (int i = 0; i < sqlQuadrosTotais.recordCount(); ++i)
            cboQuadrosA->addItem(sqlQuadrosTotais.rowValue(i, quanum).toString(), sqlQuadrosTotais.rowValue(i, quaid));
    }
    sqlRegraD.open();
    PreenchePicker(cboRegraD, sqlRegraD);
    sqlRegraS.open();
    PreenchePicker(cboRegraS, sqlRegraS);
    sqlTodasRegras.open();
    SelMax = ConexaoBase->scalar(QStringLiteral("select Max(Regid) As maximo from Regras")).toInt();
    DefineParametro(sqlRegraV, QStringLiteral("REGID"), RegraEscolhida(cboRegraV), vek::FieldType::Integer);
    sqlRegraV.open();
    sqlRegraV.fieldByName(QStringLiteral("REGTOLERANCIA")).setDisplayFormat(QStringLiteral(",#0.00"));

    pgcRegras->setCurrentIndex(0);
    for (QComboBox *c : {cboQuadrosA, cboRegraV, cboRegraO, cboRegraC, cboRegraS, cboRegraD})
        c->setCurrentIndex(c->count() ? 0 : -1);
    cboQuadrosAChange();
    cboRegraVChange();
    cboRegraOChange();
    cboRegraCChange();
    cboRegraSChange();
    cboRegraDChange();
    pgcV->setCurrentWidget(tabDescricaoV);
}

void TfrmMostraRegras::FechaConsultas()
{
    for (DataSet *ds : {&sqlRegraS, &sqlRegraD, &sqlRegraV, &sqlRegraO, &sqlRegraC})
        if (ds->isActive())
            ds->checkBrowseMode();
    for (DataSet *ds : {&sqlOperadores, &sqlOperadoresC, &sqlSelecionaRegra, &sqlRegraV, &sqlRegraO, &sqlRegraC,
                        &sqlRegraD, &sqlRegraS, &sqlExpressoesV, &sqlCamposC, &sqlCamposQuadro, &sqlDetalhesRegraA,
                        &sqlRegrasCampo, &sqlParcelas, &sqlCamposTotais, &sqlQuadrosTotais, &sqlTodasRegras,
                        &sqlTesteV, &sqlTesteO, &sqlTesteC, &sqlTesteS})
        ds->close();
    sqlTodasRegras.open();
}

void TfrmMostraRegras::RecarregaRegrasV(int Selecionar)
{
    if (!Selecionar)
        Selecionar = RegraEscolhida(cboRegraV);
    sqlRegraV.checkBrowseMode();
    sqlSelecionaRegra.close();
    sqlSelecionaRegra.open();
    {
        const QSignalBlocker bloqueio(cboRegraV);
        PreenchePicker(cboRegraV, sqlSelecionaRegra);
        const int i = cboRegraV->findData(Selecionar);
        cboRegraV->setCurrentIndex(i >= 0 ? i : (cboRegraV->count() ? 0 : -1));
    }
    cboRegraVChange();
}

int TfrmMostraRegras::RegraEscolhida(QComboBox *Picker) const
{
    return Picker->currentIndex() < 0 ? 0 : Picker->currentData().toInt();
}

void TfrmMostraRegras::SelecionaNaLista(DataSet &regra, QComboBox *picker)
{
    if (!regra.isActive())
        return;
    regra.checkBrowseMode();
    if (picker->currentIndex() >= 0)
        regra.locate(QStringLiteral("REGID"), RegraEscolhida(picker));
}

// --- selecting --------------------------------------------------------------------------

void TfrmMostraRegras::cboRegraVChange()
{
    sqlRegraV.checkBrowseMode();
    const int regra = RegraEscolhida(cboRegraV);
    MostraRegraV(regra);
    edtPesquisaRegra->setText(regra ? QString::number(regra) : QString());
}

void TfrmMostraRegras::MostraRegraV(int RegId)
{
    sqlRegraV.close();
    DefineParametro(sqlRegraV, QStringLiteral("REGID"), RegId, vek::FieldType::Integer);
    sqlRegraV.open();
    AbreExpressoesV(RegId);
    MostraQuadrosV();
    sqlTesteV.close();
    MostraSqlV();
    MostraFlagsV();
}

void TfrmMostraRegras::AbreExpressoesV(int RegId)
{
    sqlExpressoesV.close();
    DefineParametro(sqlExpressoesV, QStringLiteral("REGID"), RegId, vek::FieldType::Integer);
    sqlExpressoesV.open();
}

void TfrmMostraRegras::MostraSqlV()
{
    using namespace mostraregras_detail;
    // A rule of the programmed rules has no SQL of its own: the tabs stay empty.
    memSqlV->clear();
    memSqlConvertidaV->clear();
    if (TextoCampo(sqlRegraV, "REGVALIDAPROG") != QLatin1String("N"))
        return;
    const QString sql = TextoCampo(sqlRegraV, "REGSQLEXP");
    memSqlV->setPlainText(sql);
    TParametros parametros;
    ParametrosPadraoCompilacao(*ConexaoBase, parametros);
    memSqlConvertidaV->setPlainText(parametros.SubstituiParametros(*ConexaoBase, sql));
}

void TfrmMostraRegras::MostraFlagsV()
{
    MostraFlags(sqlRegraV, {{chkAutomatica, "REGTIPO"},
                            {chkAlertaV, "REGWARNING"},
                            {chkExecutadaProgV, "REGVALIDAPROG"},
                            {chkValidaTambrixV, "REGVALIDATAMBRIX"},
                            {chkValidaVekV, "REGVALIDAVEK"}});
    pgcV->setTabVisible(pgcV->indexOf(tabOperOrigV), chkAutomatica->isChecked());
}

void TfrmMostraRegras::edtPesquisaRegraChange()
{
    sqlRegraV.checkBrowseMode();
    const QString texto = edtPesquisaRegra->text();
    if (texto.isEmpty())
        return;
    const int regra = texto.toInt();
    MostraRegraV(regra);
    const int i = cboRegraV->findData(regra);
    if (i >= 0) {
        const QSignalBlocker bloqueio(cboRegraV);
        cboRegraV->setCurrentIndex(i);
    }
}

void TfrmMostraRegras::cboRegraOChange()
{
    using namespace mostraregras_detail;
    SelecionaNaLista(sqlRegraO, cboRegraO);
    sqlTesteO.close();
    memSqlO->setPlainText(TextoCampo(sqlRegraO, "REGSQLEXP"));
    memPreprocessamentoO->clear();
    btnExecutaO->setEnabled(false);
    MostraFlags(sqlRegraO, {{chkValidaTambrixO, "REGVALIDATAMBRIX"}, {chkValidaVekO, "REGVALIDAVEK"}});
}

void TfrmMostraRegras::cboRegraCChange()
{
    using namespace mostraregras_detail;
    SelecionaNaLista(sqlRegraC, cboRegraC);
    sqlTesteC.close();
    MostraQuadrosC();
    memSqlC->clear();
    if (TextoCampo(sqlRegraC, "REGVALIDAPROG") == QLatin1String("N"))
        memSqlC->setPlainText(TextoCampo(sqlRegraC, "REGSQLEXP"));
    MostraFlags(sqlRegraC, {{chkAlertaC, "REGWARNING"},
                            {chkExecutadaProgC, "REGVALIDAPROG"},
                            {chkValidaTambrixC, "REGVALIDATAMBRIX"},
                            {chkValidaVekC, "REGVALIDAVEK"}});
}

void TfrmMostraRegras::cboRegraDChange()
{
    SelecionaNaLista(sqlRegraD, cboRegraD);
    MostraFlags(sqlRegraD, {{chkValidaTambrixD, "REGVALIDATAMBRIX"}, {chkValidaVekD, "REGVALIDAVEK"}});
}

void TfrmMostraRegras::cboRegraSChange()
{
    SelecionaNaLista(sqlRegraS, cboRegraS);
    sqlTesteS.close();
    MostraFlags(sqlRegraS, {{chkValidaTambrixS, "REGVALIDATAMBRIX"}, {chkValidaVekS, "REGVALIDAVEK"}});
    MostraQuadrosS();
}

void TfrmMostraRegras::cboQuadrosAChange()
{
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
    cboCampoA->setCurrentIndex(cboCampoA->count() ? 0 : -1);
    cboCampoAChange();
}

void TfrmMostraRegras::cboCampoAChange()
{
    if (cboCampoA->currentIndex() >= 0 && sqlCamposTotais.isActive())
        sqlCamposTotais.locate(QStringLiteral("CMPID"), cboCampoA->currentData());
    for (DataSet *ds : {&sqlRegrasCampo, &sqlParcelas})
        if (ds->isActive())
            for (const char *data : {"REGINICIOVIGENCIA", "REGFIMVIGENCIA", "VGCINICIOVIGENCIA", "VGCFIMVIGENCIA"})
                if (vek::data::Field *f = ds->findField(QString::fromLatin1(data)))
                    f->setDisplayFormat(QStringLiteral("mm/yyyy"));
}

// --- quadro links ------------------------------------------------------------------------

void TfrmMostraRegras::MostraQuadros(int RegId, QListWidget *Existentes, QStringList &IdsExistentes,
                                     QStringList &IdsEnvolvidos, QListWidget *Envolvidos)
{
    using namespace mostraregras_detail;
    const auto preenche = [RegId](const QString &sql, QListWidget *lista, QStringList &ids) {
        lista->clear();
        ids.clear();
        vek::sql::Query q(*ConexaoBase, sql);
        DefineParametro(q, QStringLiteral("REGID"), RegId, vek::FieldType::Integer);
        q.exec();
        while (q.next()) {
            lista->addItem(ItemQuadroRegra(vek::sql::toText(q.value(0)), vek::sql::toText(q.value(1)),
                                           vek::sql::toText(q.value(2)), vek::sql::toText(q.value(3))));
            ids << vek::sql::toText(q.value(4));
        }
    };
    preenche(SqlExistentes, Existentes, IdsExistentes);
    preenche(SqlEnvolvidos, Envolvidos, IdsEnvolvidos);
}

void TfrmMostraRegras::MostraQuadrosV()
{
    using namespace mostraregras_detail;
    MostraQuadros(TextoCampo(sqlRegraV, "REGID").toInt(), QuadrosV.lstExistentes, QuadrosV.IdsExistentes,
                  QuadrosV.IdsEnvolvidos, QuadrosV.lstEnvolvidos);
}

void TfrmMostraRegras::MostraQuadrosC()
{
    MostraQuadros(RegraEscolhida(cboRegraC), QuadrosC.lstExistentes, QuadrosC.IdsExistentes, QuadrosC.IdsEnvolvidos,
                  QuadrosC.lstEnvolvidos);
}

void TfrmMostraRegras::MostraQuadrosS()
{
    MostraQuadros(RegraEscolhida(cboRegraS), QuadrosS.lstExistentes, QuadrosS.IdsExistentes, QuadrosS.IdsEnvolvidos,
                  QuadrosS.lstEnvolvidos);
}

void TfrmMostraRegras::IncluiQuadrosRegra(int RegId, QListWidget *Lista, const QStringList &Ids)
{
    if (RegId <= 0)
        return;
    const AmpulhetaEscopo ampulheta;
    // A quadro valid for several markets is one link, however many of its items are chosen.
    QStringList quadros;
    for (int i = 0; i < Lista->count(); ++i)
        if (Lista->item(i)->isSelected() && !quadros.contains(Ids.value(i)))
            quadros << Ids.value(i);
    vek::sql::Transaction t(*ConexaoBase);
    for (const QString &q : quadros)
        ConexaoBase->execute(QStringLiteral("INSERT INTO QUADROSREGRAS (REGID, QUAID) VALUES (:REGRAID, :QUADROID)"),
                             {{QStringLiteral("REGRAID"), RegId}, {QStringLiteral("QUADROID"), q.toInt()}});
    t.commit();
}

void TfrmMostraRegras::ExcluiQuadrosRegra(int RegId, QListWidget *Lista, const QStringList &Ids)
{
    if (RegId <= 0)
        return;
    const AmpulhetaEscopo ampulheta;
    vek::sql::Transaction t(*ConexaoBase);
    for (int i = 0; i < Lista->count(); ++i)
        if (Lista->item(i)->isSelected())
            ConexaoBase->execute(QStringLiteral("DELETE FROM QUADROSREGRAS WHERE REGID = :REGRAID AND QUAID = :QUADROID"),
                                 {{QStringLiteral("REGRAID"), RegId}, {QStringLiteral("QUADROID"), Ids.value(i).toInt()}});
    t.commit();
}

// --- the expression editor ---------------------------------------------------------------

void TfrmMostraRegras::LimpaEditorExpressoes()
{
    cboEscolhaQuadro->clear();
    lstCampos->clear();
}

void TfrmMostraRegras::PreencheEscolhaQuadro()
{
    // Built afresh from the first quadro on each drop-down, the choice kept.
    const QString escolhido = cboEscolhaQuadro->currentText();
    const QSignalBlocker bloqueio(cboEscolhaQuadro);
    cboEscolhaQuadro->clear();
    if (!sqlQuadrosTotais.isActive())
        return;
    const auto campo = [this](const char *nome) -> const vek::data::Field & {
        return sqlQuadrosTotais.fieldByName(QString::fromLatin1(nome));
    };
    for (int i = 0; i < sqlQuadrosTotais.recordCount(); ++i)
        cboEscolhaQuadro->addItem(ItemEscolhaQuadro(vek::sql::toText(sqlQuadrosTotais.rowValue(i, campo("QUANUM"))),
                                                    vek::sql::toText(sqlQuadrosTotais.rowValue(i, campo("QUANOME"))),
                                                    vek::sql::toText(sqlQuadrosTotais.rowValue(i, campo("QUASUBNOME")))));
    cboEscolhaQuadro->setCurrentIndex(cboEscolhaQuadro->findText(escolhido));
}

void TfrmMostraRegras::cboEscolhaQuadroChange()
{
    lstCampos->clear();
    const QString quanum = QuaNumDoItem(cboEscolhaQuadro->currentText());
    const QVariant quaid = sqlQuadrosTotais.lookup(QStringLiteral("QUANUM"), quanum, QStringLiteral("QUAID"));
    sqlCamposQuadro.close();
    DefineParametro(sqlCamposQuadro, QStringLiteral("mes"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(sqlCamposQuadro, QStringLiteral("quaid"), quaid, vek::FieldType::Integer);
    sqlCamposQuadro.open();
    // Each item keeps its own table for the super-normalised form.
    for (sqlCamposQuadro.first(); !sqlCamposQuadro.eof(); sqlCamposQuadro.next()) {
        auto *item = new QListWidgetItem(sqlCamposQuadro.fieldByName(QStringLiteral("cmpID")).asString()
                                             + QStringLiteral(" - ")
                                             + sqlCamposQuadro.fieldByName(QStringLiteral("cmpNome")).asString(),
                                         lstCampos);
        item->setData(Qt::UserRole, sqlCamposQuadro.fieldByName(QStringLiteral("tabNome")).asString());
    }
}

void TfrmMostraRegras::SoltaNaExpressao(DBMemo *Memo)
{
    QListWidgetItem *item = FonteArrasto ? FonteArrasto->currentItem() : nullptr;
    if (!item || !item->isSelected())
        throw EVekError(QStringLiteral("Escolha um campo a ser arrastado !"));
    const QString texto = ModoOperador
        ? item->text()
        : TextoCampoArrastado(item->text(), chkSuperNormalizado->isChecked(), item->data(Qt::UserRole).toString());
    vek::data::Field *campo = Memo->field();
    if (!campo)
        return;
    if (!sqlRegraV.isEditing())
        sqlRegraV.edit();
    campo->setValue(InsereNaExpressao(Memo->toPlainText(), Memo->textCursor().position(), texto));
}

bool TfrmMostraRegras::eventFilter(QObject *o, QEvent *e)
{
    const bool memo = memExpOp1 && memExpOp2 && (o == memExpOp1->viewport() || o == memExpOp2->viewport());
    if (memo && (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove)) {
        auto *arrasto = static_cast<QDropEvent *>(e);
        if (!qobject_cast<QListWidget *>(arrasto->source())) {
            arrasto->ignore();
            return true;
        }
        vek::ui::runGuarded(
            [this] {
                if (sqlRegraV.isActive() && sqlRegraV.state() == vek::data::DataSetState::Browse)
                    sqlRegraV.edit();
            },
            this);
        arrasto->acceptProposedAction();
        return true;
    }
    if (memo && e->type() == QEvent::Drop) {
        auto *soltura = static_cast<QDropEvent *>(e);
        auto *fonte = qobject_cast<QListWidget *>(soltura->source());
        if (fonte && fonte != FonteArrasto) {
            FonteArrasto = fonte;
            ModoOperador = fonte == lstOperadores;
        }
        DBMemo *alvo = o == memExpOp1->viewport() ? memExpOp1 : memExpOp2;
        vek::ui::runGuarded([this, alvo] { SoltaNaExpressao(alvo); }, this);
        soltura->acceptProposedAction();
        return true;
    }
    if (o == cboRegraV && cboRegraV && e->type() == QEvent::FocusOut) {
        // Leaving the picker copies its number into the search box.
        const int regra = RegraEscolhida(cboRegraV);
        edtPesquisaRegra->setText(regra ? QString::number(regra) : QString());
    }
    return TFormVEKMDI::eventFilter(o, e);
}

// --- compiling -----------------------------------------------------------------------------

int TfrmMostraRegras::PreparaCompilacao(DataSet &regra, QCheckBox *alerta, QCheckBox *programada)
{
    if (!regra.isActive() || regra.isEmpty())
        return 0;
    // An unticked box is written as "N" before the rule is posted and compiled.
    for (const auto &[caixa, coluna] : {std::pair{alerta, "REGWARNING"}, std::pair{programada, "REGVALIDAPROG"}})
        if (!caixa->isChecked()) {
            if (!regra.isEditing())
                regra.edit();
            regra.fieldByName(QString::fromLatin1(coluna)).setValue(QStringLiteral("N"));
        }
    regra.checkBrowseMode();
    return int(regra.fieldByName(QStringLiteral("REGID")).asInteger());
}

void TfrmMostraRegras::btnMontaRegraVClick()
{
    using namespace mostraregras_detail;
    sqlTesteV.close();
    const int regra = PreparaCompilacao(sqlRegraV, chkAlertaV, chkExecutadaProgV);
    if (!regra)
        return;
    Compilador().MontaSqlRegra(regra);
    MostraRegraV(regra);
}

void TfrmMostraRegras::btnMontaRegraOClick()
{
    using namespace mostraregras_detail;
    if (!sqlRegraO.isActive() || sqlRegraO.isEmpty())
        return;
    sqlRegraO.checkBrowseMode();
    Compilador().MontaRegraO(sqlRegraO.fieldByName(QStringLiteral("REGID")).asInteger());
    sqlRegraO.requery();
    memSqlO->setPlainText(TextoCampo(sqlRegraO, "REGSQLEXP"));
}

void TfrmMostraRegras::btnMontaTodasOClick()
{
    using namespace mostraregras_detail;
    if (!vek::ui::askYesNo(QStringLiteral("Deseja realmente montar todas as regras?"), this))
        return;
    sqlRegraO.checkBrowseMode();
    Compilador().MontaRegrasO();
    sqlRegraO.close();
    sqlRegraO.open();
    PreenchePicker(cboRegraO, sqlRegraO, QStringLiteral("TABNOME"));
    cboRegraO->setCurrentIndex(cboRegraO->count() ? 0 : -1);
    cboRegraOChange();
}

void TfrmMostraRegras::btnMontaRegraCClick()
{
    using namespace mostraregras_detail;
    sqlTesteC.close();
    const int regra = PreparaCompilacao(sqlRegraC, chkAlertaC, chkExecutadaProgC);
    if (!regra)
        return;
    Compilador().MontaSqlRegra(regra);
    sqlRegraC.requery();
    cboRegraCChange();
}

void TfrmMostraRegras::btnMontaTodasCClick()
{
    using namespace mostraregras_detail;
    if (!vek::ui::askYesNo(QStringLiteral("Deseja realmente montar todas as regras?"), this))
        return;
    sqlRegraC.checkBrowseMode();
    const int parou = Compilador().MontaRegrasC();
    sqlRegraC.requery();
    if (parou) {
        const int i = cboRegraC->findData(parou);
        if (i >= 0)
            cboRegraC->setCurrentIndex(i);
    }
    cboRegraCChange();
}

void TfrmMostraRegras::btnImprimeVClick()
{
    AbreRelRegrasDepuracaoFiltro(RegraEscolhida(cboRegraV));
}
