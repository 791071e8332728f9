// A user's month from its opening to its package, once per market, in a
// month the sample lacks: the month made from the one before through the
// new-month window with every copy option ticked (what was carried checked
// row for row against the month copied from, and nothing else carried);
// values typed into a window of each menu (a person of the register, the
// balance sheet, a carried asset's price, a plan's contribution, a
// questionnaire's answer, as the market has them), stored and seen again
// after reopening; the month validated through the package's window with a
// justification typed for each finding, each carried into the next run and
// its report; every quadro printed to a PDF that shows the typed and carried
// values; and the package generated and read back. A failure names the step.

#include "app/Princ.h"
#include "assets/MestreBens.h"
#include "assets/TitulosDet.h"
#include "database/NovoMes.h"
#include "database/NovoMesCopias.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/kstrgrid.h"
#include "operations/Balanco.h"
#include "plans/BasePlanBen.h"
#include "platform/report/Output.h"
#include "platform/settings/Registry.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Schema.h"
#include "platform/ui/Dialogs.h"
#include "questionnaires/Questoes.h"
#include "registry/CadPessoas.h"
#include "registry/CadPessoasDet.h"
#include "reports/Relatorios.h"
#include "submission/GeraArquivo.h"
#include "submission/GeraDisco.h"
#include "support/Controle.h"
#include "support/DetalheUsuario.h"
#include "support/MainWindowFixture.h"
#include "support/Pacote.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/Typing.h"
#include "validation/Validacao.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QRegularExpression>
#include <QtTest>

using vek::test::controle;

namespace {

// The road of one company.
struct Caminho {
    const char *empresa;
    QDate origem, novo;
    // Rows of the test's own in the month copied from, for options whose
    // tables the sample leaves empty in it.
    const char *linhas;
    int pessoa;             // the person whose name is changed in the register
    const char *nomePessoa; // typed
    const char *valor;      // typed into the first field of the balance sheet's first quadro
    const char *impresso;   // how the value prints
    // Typed into the first contribution of the first traditional plan; none
    // for a market without plans.
    const char *contribuicao, *contribuicaoImpressa;
    const char *copiado; // a row carried into the new month, as it prints
    // The unit price typed for a carried bound bond (bmvID 1), and its
    // valuation as it prints; none for a company without bound assets.
    const char *preco, *avaliacaoImpressa;
    bool trimestral; // the month asks the quarterly questionnaire: its first yes/no question answered "Sim"
};

// A table's rows of one month carried into another: a temporary copy with the month changed.
QString CopiaMes(const char *tabela, const char *empresa, const char *de, const char *para)
{
    return QStringLiteral("CREATE TEMP TABLE c AS SELECT * FROM %1 WHERE entCodigo = '%2' AND mrfMesAno = '%3';"
                          "UPDATE c SET mrfMesAno = '%4'; INSERT INTO %1 SELECT * FROM c; DROP TABLE c;")
        .arg(QLatin1String(tabela), QLatin1String(empresa), QLatin1String(de), QLatin1String(para));
}

const Caminho Caminhos[] = {
    {.empresa = "05432",
     .origem = QDate(2010, 2, 1),
     .novo = QDate(2010, 3, 1),
     .linhas = "", // January's lines and assets and May's contracts, below
     .pessoa = 3,
     .nomePessoa = "JOAO PEREIRA LIMA NETO",
     .valor = "4321,09",
     .impresso = "4.321,09",
     .contribuicao = nullptr,
     .contribuicaoImpressa = nullptr,
     .copiado = "ESCRITÓRIO CAMPINAS",
     .preco = "1012,5",
     .avaliacaoImpressa = "101.250,00",
     .trimestral = false},
    {.empresa = "10022",
     .origem = QDate(2011, 1, 1),
     .novo = QDate(2011, 2, 1),
     .linhas = "INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial, pesNomeMae, "
               "paisID, ufSigla) VALUES ('10022', '2011-01-01', 1, 'F', '39053344705', 'MARIANA SOUZA', 'ANA SOUZA', 29, 'RJ');"
               "INSERT INTO Dependencias (entCodigo, mrfMesAno, depSeq, depNome, tdpCodigo, ufSigla) "
               "VALUES ('10022', '2011-01-01', 0, 'FILIAL CENTRO', 'F', 'RJ');"
               "INSERT INTO Contatos (entCodigo, mrfMesAno, pesID, tpcID, ufSigla) VALUES ('10022', '2011-01-01', 1, 1, 'RJ');"
               "INSERT INTO Regioes (entCodigo, mrfMesAno, rgoID, rgoRegiao1) VALUES ('10022', '2011-01-01', 7, -1);"
               "INSERT INTO ChaveApolice (entCodigo, mrfMesAno, chpTipoReg, ccaid1) VALUES ('10022', '2011-01-01', 0, 3);",
     .pessoa = 1,
     .nomePessoa = "MARIANA SOUZA LIMA",
     .valor = "98765,4",
     .impresso = "98.765,40",
     .contribuicao = "1500",
     .contribuicaoImpressa = "1.500,00",
     .copiado = "FILIAL CENTRO",
     .preco = nullptr,
     .avaliacaoImpressa = nullptr,
     .trimestral = true},
};

// What each option copies, compared row for row: the table, the columns
// compared (empty: every column but the month) and a filter.
struct Copia {
    const char *opcao, *tabela, *colunas, *filtro;
};
const Copia Copias[] = {
    {"chkCadPessoas", "Pessoas", "", "pesID <> 0"},
    {"chkContatos", "Contatos", "", ""},
    {"chkAdministradores", "Diretores", "", ""},
    {"chkParticipacoes", "ParticipacoesAcionarias", "", ""},
    {"chkParticipacoes", "RelacionamentoAcionista", "", ""},
    {"chkDependencias", "Dependencias", "", ""},
    {"chkApoliceEndosso", "ChaveApolice", "", ""},
    {"chkRegioes", "Regioes", "rgoID, rgoRegiao1, rgoRegiao2, rgoRegiao3, rgoRegiao4, rgoRegiao5, rgoRegiao6, rgoRegiao7, "
                              "rgoRegiao8, rgoNumProcesso", ""},
    {"chkContas", "ContasMoedaEstrangeira", "cmeSeq, cmeInstBancaria, cmeNumConta, cmeAgencia, cmeSaldoMinimo, "
                                            "cmeVinculadoKervo", ""},
    {"chkRamos", "RamosOperacao", "", ""},
    {"chkOrganogramas", "UnidadesOrganogramas", "", ""},
    {"chkRating", "ResseguradorasAgenciasRating", "", ""},
    {"chkCartas", "ProvisoesGarantidas", "", ""},
    {"chkOperacao", "OperacaoResseguradoras", "rsgID, rssID, entCodigoRsgEvent, rseID", ""},
    {"chkAdmFundos", "PGBLAdmin", "", ""},
    {"chkCadContratos", "ContratosResseguro", "", ""},
    {"chkCadContratos", "ContratosResseguroRamosSeguros", "", ""},
    {"chkCadContratos", "ValoresTiposContrRsg", "", ""},
    {"chkCadContratos", "ContratosResseguroResseguradoras", "", ""},
    {"chkCadContratos", "ContrRsgResseguradRamosSeguros", "", ""},
};

// Every table a copy option writes (with the company's row and its own person).
const QSet<QString> TabelasCopiadas = {
    "entidades", "pessoas", "contatos", "diretores", "participacoesacionarias", "relacionamentoacionista",
    "dependencias", "chaveapolice", "regioes", "contasmoedaestrangeira", "ramosoperacao", "gruposoperacao",
    "ratingressegadmitidas", "representacao", "apoliceresponsabilidadecivil", "unidadesorganogramas",
    "relacionamentosorganogramas", "resseguradorasagenciasrating", "provisoesgarantidas", "operacaoresseguradoras",
    "pgbladmin", "ouvidorias", "bensvinculados", "bensativosfie", "valoresresoutros", "sinpremprojetadosdatainicio",
    "valoressinpremprojetados", "contratosresseguro", "transferenciascontratosresseguro",
    "contratosresseguroramosseguros", "valorestiposcontrrsg", "contrrsgresseguradramosseguros",
    "contratosresseguroresseguradoras", "contratosresseguror", "transferenciascontratosresseguror",
    "contratosressegurogruposr", "valorestiposcontrrsgr", "contrrsgresseguradgruposr", "contratosresseguroresseguradorasr"};

// Answers the boxes as a user who reads them and goes on: messages with
// "Sim" or "OK", the folder chooser with the folder given, the file chooser
// with the printer's file, modal windows by their handler; what was shown is kept.
class Usuario : public vek::ui::DialogBackend {
public:
    Usuario() : anterior_(vek::ui::setDialogBackend(this)) {}
    ~Usuario() override { vek::ui::setDialogBackend(anterior_); }
    Usuario(const Usuario &) = delete;
    Usuario &operator=(const Usuario &) = delete;

    QString pasta, arquivo;
    QHash<QString, std::function<void(QDialog *)>> janelas;
    QStringList mensagens, janelasVistas;

    vek::ui::Answer showMessage(QWidget *, const vek::ui::Message &m) override
    {
        mensagens << m.text;
        return m.buttons == vek::ui::Buttons::YesNo || m.buttons == vek::ui::Buttons::YesNoCancel ? vek::ui::Answer::Yes
                                                                                                 : vek::ui::Answer::Ok;
    }
    QString chooseFolder(QWidget *, const QString &, const QString &) override { return pasta; }
    QString chooseOpenFile(QWidget *, const QString &caption, const QString &, const QString &) override
    {
        mensagens << QStringLiteral("seletor inesperado: ") + caption;
        return {};
    }
    QString chooseSaveFile(QWidget *, const QString &, const QString &, const QString &) override { return arquivo; }
    int execDialog(QDialog *d) override
    {
        janelasVistas << d->objectName();
        d->setResult(QDialog::Rejected);
        d->show();
        QCoreApplication::processEvents();
        if (auto f = janelas.value(d->objectName()))
            f(d);
        else
            mensagens << QStringLiteral("janela inesperada: ") + d->objectName();
        if (d->isVisible())
            d->reject();
        return d->result();
    }

private:
    vek::ui::DialogBackend *anterior_;
};

// Each finding the validation window shows, list by list and row by row as
// a user clicks them, with the memo of its justification and a name of its
// own ("<list> <row>").
void PercorreAchados(TfrmValidacao *v, const std::function<void(const QString &, QPlainTextEdit *)> &f)
{
    const std::pair<TKStringGrid *, QPlainTextEdit *> grades[] = {
        {v->grdValidacaoCampos, v->txtJustificativaCampos}, {v->grdValidacao, v->txtJustificativa},
        {v->GrdAlertaC, v->TxtJustificativaAlertaC}, {v->grdAlertaV, v->TxtJustificativaAlertaV}};
    for (int t = 0; t < v->bokValidacao->count(); ++t) {
        if (!v->bokValidacao->isTabVisible(t))
            continue;
        v->bokValidacao->setCurrentIndex(t);
        for (const auto &[grade, memo] : grades)
            if (grade->isVisibleTo(v->bokValidacao->widget(t)))
                for (int r = 0; r < grade->RowCount(); ++r) {
                    grade->SetActiveRow(r);
                    f(QStringLiteral("%1 %2").arg(grade->objectName()).arg(r), memo);
                }
    }
}

} // namespace

class TestCaminho : public QObject {
    Q_OBJECT
private slots:
    void caminhoDoMes_data();
    void caminhoDoMes();

private:
    void novoMes(const Caminho &c);
    void digita(const Caminho &c);
    void valida(const Caminho &c);
    void imprime(const Caminho &c);
    void geraPacote(const Caminho &c);
    QStringList geraDisco(const QString &pasta, const std::function<void(const QString &, QPlainTextEdit *)> &achado,
                          const QString &relatorio = {});

    int conta(const QString &sql, const QDate &mes) const;
    QVariant valor(const QString &sql) const;

    std::unique_ptr<vek::test::MainWindowFixture> fx;
    int campo = 0;                 // the balance-sheet field typed into
    QHash<QString, QString> justificativas; // typed, by "REGID/pivot"
};

int TestCaminho::conta(const QString &sql, const QDate &mes) const
{
    return fx->db().connection().scalar(sql, {{QStringLiteral("e"), CodigoEmpresaAtual}, {QStringLiteral("m"), mes}}).toInt();
}

QVariant TestCaminho::valor(const QString &sql) const
{
    return fx->db().connection().scalar(sql, {{QStringLiteral("e"), CodigoEmpresaAtual}, {QStringLiteral("m"), MesAnoAtual}});
}

void TestCaminho::caminhoDoMes_data()
{
    QTest::addColumn<int>("indice");
    for (int i = 0; i < int(std::size(Caminhos)); ++i)
        QTest::newRow(Caminhos[i].empresa) << i;
}

void TestCaminho::caminhoDoMes()
{
    QFETCH(int, indice);
    const Caminho &c = Caminhos[indice];
    QString linhas = QString::fromLatin1(c.linhas);
    if (QLatin1String(c.empresa) == QLatin1String("05432")) {
        // The sample's February has no lines, assets nor contracts: January's
        // lines and assets are taken, and May's contracts.
        for (const char *t : {"RamosOperacao", "BensVinculados"})
            linhas += CopiaMes(t, c.empresa, "2010-01-01", "2010-02-01");
        for (const char *t : {"OperacaoResseguradoras", "ContratosResseguro", "ContratosResseguroRamosSeguros",
                              "ValoresTiposContrRsg", "ContratosResseguroResseguradoras", "ContrRsgResseguradRamosSeguros"})
            linhas += CopiaMes(t, c.empresa, "2010-05-01", "2010-02-01");
    }
    fx = vek::test::MainWindowFixture::withSample(QString::fromLatin1(c.empresa), c.origem, linhas);
    const auto fim = qScopeGuard([this] { fx.reset(); });
    TdmGeraArquivo modulo;
    justificativas.clear();

    const struct {
        const char *nome;
        void (TestCaminho::*passo)(const Caminho &);
    } passos[] = {
        {"1. novo mês", &TestCaminho::novoMes},   {"2. valores digitados", &TestCaminho::digita},
        {"3. validação", &TestCaminho::valida},   {"4. impressão", &TestCaminho::imprime},
        {"5. pacote", &TestCaminho::geraPacote},
    };
    for (const auto &p : passos) {
        try {
            (this->*p.passo)(c);
        } catch (const vek::test::ControleAusente &) {
        }
        if (QTest::currentTestFailed()) {
            qWarning("%s %s: falhou no passo \"%s\"", c.empresa, qPrintable(c.novo.toString("MM/yyyy")), p.nome);
            return;
        }
    }
}

// --- 1. the new month through the reference window and its new-month window ---------------------

void TestCaminho::novoMes(const Caminho &c)
{
    QStringList marcadas;
    Usuario usuario;
    usuario.janelas["frmReferencia"] = [&](QDialog *d) {
        controle<QAbstractButton>(d, "btnIncluiMes")->click();
        QCOMPARE(controle<QComboBox>(d, "cmbMes")->currentText(), c.novo.toString("MM/yyyy"));
        controle<QAbstractButton>(d, "btnOk")->click();
    };
    usuario.janelas["frmNovoMes"] = [&](QDialog *d) {
        auto *mes = controle<QLineEdit>(d, "txtMesAno");
        mes->setFocus();
        mes->setCursorPosition(0);
        QTest::keyClicks(mes, c.novo.toString("MMyyyy"));
        controle<QAbstractButton>(d, "btnCriar")->click();
        QCOMPARE(controle<QStackedWidget>(d, "pgcNovoMes")->currentWidget()->objectName(), QString("pgCheck"));
        controle<QAbstractButton>(d, "BtnTodos")->click();
        for (QCheckBox *o : d->findChildren<QCheckBox *>())
            if (o->isChecked())
                marcadas << o->objectName();
        controle<QAbstractButton>(d, "btnCopiar")->click();
    };
    fx->principal().ItemMenu("mnuTrocaReferencia")->trigger();
    QVERIFY2(usuario.mensagens.isEmpty(), qPrintable(usuario.mensagens.join('\n')));
    QCOMPARE(usuario.janelasVistas, QStringList({"frmReferencia", "frmNovoMes"}));

    // The reference is the new month, as the header shows it.
    QCOMPARE(CodigoEmpresaAtual, QString::fromLatin1(c.empresa));
    QCOMPARE(MesAnoAtual, c.novo);
    QCOMPARE(fx->principal().txtMesANo->text(), c.novo.toString("MM/yyyy"));
    QCOMPARE(fx->principal().txtNome->text(),
             fx->db().connection().scalar("SELECT entNome FROM Entidades WHERE entCodigo = :e AND mrfMesAno = :m",
                                          {{"e", CodigoEmpresaAtual}, {"m", c.origem}}).toString());
    QCOMPARE(vek::settings::RegistryKey(ChaveVEKKERVO).readString("MesAno"), c.novo.toString("MM/yyyy"));

    // Each option ticked carried its rows, the same rows.
    vek::sql::Connection &db = fx->db().connection();
    QStringList comparadas;
    for (const Copia &k : Copias) {
        if (!marcadas.contains(QLatin1String(k.opcao)))
            continue;
        QString colunas = QString::fromLatin1(k.colunas);
        if (colunas.isEmpty()) {
            QStringList l;
            for (const QString &col : vek::sql::columnNames(db, QString::fromLatin1(k.tabela)))
                if (col.compare(QLatin1String("mrfMesAno"), Qt::CaseInsensitive) != 0)
                    l << col;
            colunas = l.join(QStringLiteral(", "));
        }
        const QString filtro = *k.filtro ? QStringLiteral(" AND ") + QLatin1String(k.filtro) : QString();
        auto linhas = [&](const char *mes) {
            return QStringLiteral("SELECT %1 FROM %2 WHERE entCodigo = :e AND mrfMesAno = :%3%4")
                .arg(colunas, QLatin1String(k.tabela), QLatin1String(mes), filtro);
        };
        const vek::sql::Params p{{"e", CodigoEmpresaAtual}, {"a", c.origem}, {"n", c.novo}};
        const int antes = db.scalar("SELECT COUNT(*) FROM (" + linhas("a") + ")", p).toInt();
        const int depois = db.scalar("SELECT COUNT(*) FROM (" + linhas("n") + ")", p).toInt();
        const int diferentes =
            db.scalar("SELECT COUNT(*) FROM (" + linhas("a") + " EXCEPT " + linhas("n") + ")", p).toInt()
            + db.scalar("SELECT COUNT(*) FROM (" + linhas("n") + " EXCEPT " + linhas("a") + ")", p).toInt();
        QVERIFY2(antes == depois && diferentes == 0,
                 qPrintable(QStringLiteral("%1 (%2): %3 linhas antes, %4 depois, %5 diferentes")
                                .arg(QLatin1String(k.tabela), QLatin1String(k.opcao))
                                .arg(antes).arg(depois).arg(diferentes)));
        if (antes > 0)
            comparadas << QLatin1String(k.tabela);
    }
    QVERIFY2(comparadas.contains("Pessoas") && comparadas.contains("Dependencias"), qPrintable(comparadas.join(',')));

    // The company row's fields of the registration options.
    QStringList campos = TCopiaMes::CamposCadastro + TCopiaMes::CamposDadosBasicos + TCopiaMes::CamposDiretor;
    if (marcadas.contains("chkOperacoes"))
        campos += TCopiaMes::CamposOperacoes;
    for (const QString &f : std::as_const(campos))
        QVERIFY2(db.scalar(QStringLiteral("SELECT (SELECT %1 FROM Entidades WHERE entCodigo = :e AND mrfMesAno = :a) "
                                          "IS (SELECT %1 FROM Entidades WHERE entCodigo = :e AND mrfMesAno = :n)")
                               .arg(f),
                           {{"e", CodigoEmpresaAtual}, {"a", c.origem}, {"n", c.novo}})
                     .toInt()
                     == 1,
                 qPrintable("Entidades." + f));

    // The assets of the options: the month's, less the totals' and funds' investments matured before it.
    if (marcadas.contains("chkBensImoveis")) {
        const vek::sql::Params p{{"e", CodigoEmpresaAtual}, {"a", c.origem}, {"n", c.novo}};
        auto chaves = [](const char *mes) {
            return QStringLiteral("SELECT bmvID, bemCodigo, bmvOperacaoVinculada FROM BensVinculados "
                                  "WHERE entCodigo = :e AND mrfMesAno = :%1").arg(QLatin1String(mes));
        };
        const int novas = db.scalar("SELECT COUNT(*) FROM (" + chaves("n") + " EXCEPT " + chaves("a") + ")", p).toInt();
        const QString ficaram = db.scalar("SELECT group_concat(bmvID) FROM (" + chaves("a") + " EXCEPT " + chaves("n")
                                              + " EXCEPT " + chaves("a") + " AND bmvDataVencimento < :n "
                                              "AND bmvOperacaoVinculada IN ('T', " + ListaFundos + "))",
                                          p).toString();
        QVERIFY2(novas == 0 && ficaram.isEmpty(), qPrintable(QStringLiteral("bens: %1 novos, faltam %2").arg(novas).arg(ficaram)));
        QVERIFY(conta("SELECT COUNT(*) FROM BensVinculados WHERE entCodigo = :e AND mrfMesAno = :m", c.origem) == 0
                || conta("SELECT COUNT(*) FROM BensVinculados WHERE entCodigo = :e AND mrfMesAno = :m", c.novo) > 0);
        // Quantities go along; the prices of shares, bonds and other
        // investments stay behind, to be typed for the month, real estate keeps its own.
        const QString alterados = db.scalar(
            "SELECT group_concat(n.bmvID) FROM BensVinculados n JOIN BensVinculados o ON o.entCodigo = n.entCodigo "
            "AND o.mrfMesAno = :a AND o.bmvID = n.bmvID JOIN TiposBens t ON t.bemCodigo = n.bemCodigo "
            "WHERE n.entCodigo = :e AND n.mrfMesAno = :n AND (n.bmvQuantidade IS NOT o.bmvQuantidade "
            "OR (n.bmvOperacaoVinculada IN ('S', 'L', 'T') AND (CASE WHEN t.bemIndicador = 'I' "
            "THEN n.bmvValorUnitario IS NOT o.bmvValorUnitario ELSE n.bmvValorUnitario IS NOT NULL END)))",
            p).toString();
        QVERIFY2(alterados.isEmpty(), qPrintable("bens copiados com outros valores: " + alterados));
    }

    // Nothing else: the month's values, answers and findings are the user's to enter.
    for (const QString &t : vek::sql::tableNames(db)) {
        const QStringList cols = vek::sql::columnNames(db, t);
        if (!cols.contains("entCodigo", Qt::CaseInsensitive) || !cols.contains("mrfMesAno", Qt::CaseInsensitive)
            || TabelasCopiadas.contains(t.toLower()))
            continue;
        QVERIFY2(db.scalar("SELECT COUNT(*) FROM \"" + t + "\" WHERE entCodigo = :e AND mrfMesAno = :n",
                           {{"e", CodigoEmpresaAtual}, {"n", c.novo}})
                         .toInt()
                     == 0,
                 qPrintable(t + " copiada sem opção"));
    }
}

// --- 2. typing in a window of each menu ---------------------------------------------------------------

void TestCaminho::digita(const Caminho &c)
{
    // Arquivo > Cadastros > Pessoas: a person's name changed.
    auto editaPessoa = [&](const QString &nome, bool grava) {
        fx->principal().ItemMenu("CadPessoas")->trigger();
        QPointer<TfrmCadPessoas> frm = frmCadPessoas;
        QVERIFY(frm && frm->isVisible());
        QVERIFY2(frm->sqlCadastro->locate("pesID", c.pessoa), "a pessoa não está na lista");
        Usuario usuario;
        QString visto;
        usuario.janelas["frmCadPessoasDet"] = [&](QDialog *dlg) {
            auto *d = static_cast<TfrmCadPessoasDet *>(dlg);
            visto = d->txtNome->text();
            if (grava) {
                // The name changed, and the address the register asks for.
                vek::test::typeInto(d->txtNome, nome);
                vek::test::typeInto(d->pesEndereco, "Rua do Caminho, 132");
                vek::test::typeInto(d->pesBairro, "Centro");
                vek::test::typeInto(d->pesCidade, "Rio de Janeiro");
                vek::test::typeInto(d->pesCEP, "20000000");
                vek::test::typeInto(d->pesDDD, "21");
                vek::test::typeInto(d->pesTel, "32100000");
                vek::test::typeInto(d->pesRamal, "10");
                vek::test::typeInto(d->pesFax, "32100001");
                vek::test::typeInto(d->Pesemail, "caminho@amostra.exemplo");
                vek::test::chooseKey(d->cmbAtividadeEconomica, d->sqlAtividades, "aecCodigo", "050");
                d->DBNavigatorVek1->Button(nbPost)->click();
            } else {
                d->btnSair->click();
            }
        };
        (grava ? frm->fraFiltroCadastro->btnEdita : frm->fraFiltroCadastro->btnVisualiza)->click();
        QVERIFY2(usuario.mensagens.isEmpty(), qPrintable(usuario.mensagens.join('\n')));
        if (!grava)
            QCOMPARE(visto, nome);
        frm->close();
        QTRY_VERIFY(!frm);
    };
    editaPessoa(QString::fromLatin1(c.nomePessoa).toLower(), true);
    editaPessoa(QString::fromLatin1(c.nomePessoa), false);
    QCOMPARE(valor(QStringLiteral("SELECT pesRazaoSocial || ' / ' || pesEndereco || ' / ' || pesCEP FROM Pessoas "
                                  "WHERE entCodigo = :e AND mrfMesAno = :m AND pesID = %1")
                       .arg(c.pessoa))
                 .toString(),
             QString::fromLatin1(c.nomePessoa) + " / Rua do Caminho, 132 / 20000000");

    // Editar > Balanço: a value typed into the first quadro's first field.
    fx->principal().ItemMenu("Balanco1")->trigger();
    QPointer<TfrmBalanco> frm = fx->principal().findChild<TfrmBalanco *>("frmBalanco");
    QVERIFY(frm && frm->isVisible());
    QVERIFY(frm->grpQBalPatri->RowCount() > 0);
    campo = frm->grpQBalPatri->GetKey(0).toInt();
    vek::test::typeInto(frm->grpQBalPatri->Edit(0), QString::fromLatin1(c.valor));
    frm->btnSair->click();
    QTRY_VERIFY(!frm);
    const double digitado = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(QString::fromLatin1(c.valor));
    QCOMPARE(valor(QStringLiteral("SELECT vdrValor FROM ValoresBalanDemon WHERE entCodigo = :e AND mrfMesAno = :m "
                                  "AND cmpID = %1")
                       .arg(campo))
                 .toDouble(),
             digitado);
    fx->principal().ItemMenu("Balanco1")->trigger();
    frm = fx->principal().findChild<TfrmBalanco *>("frmBalanco");
    QVERIFY(frm);
    QCOMPARE(frm->grpQBalPatri->GetKey(0).toInt(), campo);
    QCOMPARE(frm->grpQBalPatri->Edit(0)->Value(), digitado);
    frm->btnSair->click();
    QTRY_VERIFY(!frm);

    // Editar > Imóveis Vinculados: the price of a carried bond, left for the month.
    if (c.preco) {
        auto titulos = [this] {
            fx->principal().ItemMenu("Bensvinculados1")->trigger();
            QPointer<TFrmMestreBens> bens = fx->principal().findChild<TFrmMestreBens *>("FrmBensVinculadosPn");
            if (bens)
                bens->Dados("cdsBensTiposMoedas")->locate("bmvID", 1);
            return bens;
        };
        QPointer<TFrmMestreBens> bens = titulos();
        QVERIFY(bens && bens->Dados("cdsBensTiposMoedas")->fieldByName("bmvID").asInteger() == 1);
        Usuario usuario;
        QString visto;
        usuario.janelas["FrmBensVinculadosPnTitulosDet"] = [&](QDialog *dlg) {
            auto *w = static_cast<TFrmDetalheTitulos *>(dlg);
            visto = w->txtValorUnitTitulos->text();
            if (visto.isEmpty()) {
                vek::test::typeInto(w->txtValorUnitTitulos, QString::fromLatin1(c.preco));
                vek::test::Grava(w);
            }
        };
        bens->Frame("FrameFiltroCadastro4")->btnEdita->click();
        QVERIFY2(usuario.mensagens.isEmpty(), qPrintable(usuario.mensagens.join('\n')));
        QCOMPARE(visto, QString()); // the copy left the price to be typed
        bens->close();
        QTRY_VERIFY(!bens);
        const double preco = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(QString::fromLatin1(c.preco));
        QCOMPARE(valor("SELECT bmvValorUnitario FROM BensVinculados WHERE entCodigo = :e AND mrfMesAno = :m AND bmvID = 1")
                     .toDouble(),
                 preco);
        bens = titulos();
        QVERIFY(bens);
        bens->Frame("FrameFiltroCadastro4")->btnVisualiza->click();
        QCOMPARE(QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(visto.remove('.')), preco);
        bens->close();
        QTRY_VERIFY(!bens);
    }

    // Editar > Questionários > Trimestral: the first yes/no question answered.
    if (c.trimestral) {
        int questao = -1;
        bool sim = false;
        auto questionario = [&](bool responde) {
            Usuario usuario;
            usuario.janelas["formQuestoes"] = [&](QDialog *d) {
                auto *f = static_cast<TformQuestoes *>(d);
                for (int i = 0; questao < 0 && i < int(f->Questoes().size()); ++i)
                    if (f->Questoes()[size_t(i)].TemSimNao())
                        questao = i;
                QVERIFY(questao >= 0);
                f->VaiParaQuestao(questao);
                auto *rbtSim = controle<QAbstractButton>(d, "rbtSim");
                if (responde) {
                    QVERIFY(!rbtSim->isChecked()); // nothing answered in the new month
                    rbtSim->click();
                    controle<QWidget>(d, "grdQuestoes")->setFocus();
                }
                sim = rbtSim->isChecked();
                d->close();
            };
            fx->principal().ItemMenu("QuestionrioTrimestral2")->trigger();
            QVERIFY2(usuario.mensagens.isEmpty(), qPrintable(usuario.mensagens.join('\n')));
        };
        questionario(true);
        questionario(false);
        QVERIFY2(sim, "a resposta não voltou");
        QVERIFY(valor("SELECT COUNT(*) FROM RespostasSimNao WHERE entCodigo = :e AND mrfMesAno = :m").toInt() == 1);
    }

    // Editar > Previdência tradicional > Contribuições arrecadadas: the first plan's contribution.
    if (!c.contribuicao)
        return;
    auto contribuicoes = [this] {
        fx->principal().ItemMenu("Contribuiesarrecadadas1")->trigger();
        return QPointer<TfrmContribuicoes>(fx->principal().findChild<TfrmContribuicoes *>());
    };
    QPointer<TfrmContribuicoes> plano = contribuicoes();
    QVERIFY(plano && plano->isVisible());
    auto *contribuicao = controle<QLineEdit>(plano, "txtContribuicao1");
    QCOMPARE(contribuicao->text(), QString()); // nothing carried into the new month
    vek::test::typeInto(contribuicao, QString::fromLatin1(c.contribuicao));
    controle<QAbstractButton>(plano, "btnSair")->click();
    QTRY_VERIFY(!plano);
    QCOMPARE(valor("SELECT group_concat(ctaContribuicao1) FROM Contribuicoes WHERE entCodigo = :e AND mrfMesAno = :m").toDouble(),
             QString::fromLatin1(c.contribuicao).toDouble());
    plano = contribuicoes();
    QVERIFY(plano);
    QCOMPARE(controle<QLineEdit>(plano, "txtContribuicao1")->text(), QString::fromLatin1(c.contribuicaoImpressa));
    controle<QAbstractButton>(plano, "btnSair")->click();
    QTRY_VERIFY(!plano);
}

// --- 3. validation with justifications, through the package's window --------------------------------

// The package's window as the user runs it: no removable volume, "Gera",
// then the validation window with each finding handed to achado, the
// warnings confirmed, "OK", and the folder chooser answered with
// pasta ("" cancels); with relatorio, the findings' report is printed to
// that PDF file before "OK". What the boxes said.
QStringList TestCaminho::geraDisco(const QString &pasta, const std::function<void(const QString &, QPlainTextEdit *)> &achado,
                                   const QString &relatorio)
{
    Usuario usuario;
    usuario.pasta = pasta;
    usuario.arquivo = relatorio;
    const auto restaura = qScopeGuard([] { vek::report::currentPrinter().setOutputFileName(QString()); });
    vek::report::currentPrinter().setOutputFileName(relatorio);
    usuario.janelas["frmGeraDisco"] = [](QDialog *d) {
        auto *g = static_cast<TfrmGeraDisco *>(d);
        g->cmbDrives->clear();
        g->btnGera->click();
    };
    usuario.janelas["frmValidacao"] = [&](QDialog *d) {
        auto *v = static_cast<TfrmValidacao *>(d);
        PercorreAchados(v, achado);
        if (!relatorio.isEmpty())
            v->btnImprimeGeraDisco->click();
        if (v->cbConfirmaW->isVisible())
            v->cbConfirmaW->setChecked(true);
        QVERIFY(v->btnIncluir->isEnabled());
        v->btnIncluir->click();
    };
    fx->principal().ItemMenu("Geraodedisquete1")->trigger();
    if (usuario.janelasVistas != QStringList({"frmGeraDisco", "frmValidacao"}))
        QTest::qFail(qPrintable(usuario.janelasVistas.join(',') + " / " + usuario.mensagens.join('\n')), __FILE__, __LINE__);
    return usuario.mensagens;
}

void TestCaminho::valida(const Caminho &)
{
    // The user justifies every finding, goes on, and cancels the folder chooser.
    geraDisco(QString(), [this](const QString &achado, QPlainTextEdit *memo) {
        const QString texto = QStringLiteral("Justificativa de %1.").arg(achado);
        memo->setFocus();
        QTest::keyClicks(memo, texto);
        justificativas.insert(achado, texto);
    });
    QVERIFY2(!justificativas.isEmpty(), "nenhum achado a justificar");
    // Each typed justification is stored with its finding.
    for (auto it = justificativas.cbegin(); it != justificativas.cend(); ++it)
        QVERIFY2(valor("SELECT COUNT(*) FROM ERROS WHERE ENTCODIGO = :e AND MRFMESANO = :m AND ERRORIGEM = 1 "
                       "AND ERRJUSTIFICATIVA = '" + it.value() + "'")
                         .toInt()
                     == 1,
                 qPrintable(it.value()));
}

// --- 4. printing every quadro ---------------------------------------------------------------------------

void TestCaminho::imprime(const Caminho &c)
{
    // Everything ticked and "Imprimir": the PDF file, and the reports the
    // chooser always previews; the portability reports with both kinds.
    QTemporaryDir dir;
    Usuario usuario;
    vek::test::PreviewRecorder previas;
    usuario.arquivo = dir.filePath("quadros.pdf");
    const auto restaura = qScopeGuard([] { vek::report::currentPrinter().setOutputFileName(QString()); });
    vek::report::currentPrinter().setOutputFileName(usuario.arquivo);
    usuario.janelas["frmRelatorios"] = [](QDialog *d) {
        auto *r = static_cast<TfrmRelatorios *>(d);
        r->BtnTodos->click();
        r->btnImprimir->click();
        r->btnSai->click();
    };
    for (const char *portabilidade : {"frmDlgTransferencia", "frmdlgTransferenciaExterna"})
        usuario.janelas[portabilidade] = [](QDialog *d) {
            for (const char *caixa : {"CbTransfOutros", "CbTransfPGBL"})
                controle<QCheckBox>(d, caixa)->setChecked(true);
            controle<QAbstractButton>(d, "btnOkTransf")->click();
        };
    fx->principal().ItemMenu("Quadros1")->trigger();
    QString texto = vek::test::pdfText(usuario.arquivo);
    QVERIFY2(!texto.isEmpty(), qPrintable(usuario.mensagens.join('\n')));
    QVERIFY(texto.contains("Ref: " + c.novo.toString("MM/yyyy")));
    for (const QString &m : std::as_const(usuario.mensagens))
        QVERIFY2(!m.startsWith("janela inesperada") && !m.startsWith("Não há relatório"), qPrintable(m));
    for (const vek::report::Document &d : std::as_const(previas.documents))
        for (const vek::report::Page &p : d.pages)
            for (const vek::report::PageItem &i : p.items)
                texto += QLatin1Char('\n') + i.text;
    for (const char *digitado : {c.impresso, c.nomePessoa, c.contribuicaoImpressa, c.copiado, c.avaliacaoImpressa})
        QVERIFY2(!digitado || texto.contains(QString::fromUtf8(digitado)),
                 qPrintable(QStringLiteral("%1 não impresso").arg(QString::fromUtf8(digitado))));
}

// --- 5. the package ------------------------------------------------------------------------------------

void TestCaminho::geraPacote(const Caminho &c)
{
    QTemporaryDir destino;
    QHash<QString, QString> vistas;
    // The second run shows each finding with the justification typed
    // before, and its report prints them.
    const QString relatorio = destino.filePath("validacao.pdf");
    const QStringList mensagens = geraDisco(
        destino.path(),
        [&vistas](const QString &achado, QPlainTextEdit *memo) { vistas.insert(achado, memo->toPlainText()); },
        relatorio);
    QCOMPARE(vistas, justificativas);
    const QString impresso = vek::test::pdfText(relatorio).simplified();
    for (const QString &j : std::as_const(justificativas))
        QVERIFY2(impresso.contains(j), qPrintable(j + " fora do relatório: " + impresso.left(300)));
    QVERIFY2(!mensagens.filter(QRegularExpression("^Geração terminada com sucesso\\n\\nArquivo gravado: ")).isEmpty(),
             qPrintable(mensagens.join('\n')));

    const QStringList pacotes = QDir(destino.path()).entryList({"*.VEK"}, QDir::Files);
    QCOMPARE(pacotes.size(), 1);
    QVERIFY(pacotes.first().startsWith(QStringLiteral("%1-%2@").arg(QLatin1String(c.empresa), c.novo.toString("yyyyMM"))));
    const QString base = vek::test::ExtraiPacote(destino.filePath(pacotes.first()), destino.filePath("lido"));
    QVERIFY(!base.isEmpty());
    vek::sql::Connection lido;
    lido.open(base);
    const vek::sql::Params p{{"e", QString::fromLatin1(c.empresa)}, {"m", c.novo}};
    QCOMPARE(lido.scalar("SELECT COUNT(*) FROM Entidades WHERE entCodigo = :e AND mrfMesAno = :m", p).toInt(), 1);
    QCOMPARE(lido.scalar("SELECT COUNT(*) FROM Entidades").toInt(), 1);
    QCOMPARE(lido.scalar(QStringLiteral("SELECT pesRazaoSocial FROM Pessoas WHERE pesID = %1").arg(c.pessoa)).toString(),
             QString::fromLatin1(c.nomePessoa));
    QCOMPARE(lido.scalar(QStringLiteral("SELECT vdrValor FROM ValoresBalanDemon WHERE cmpID = %1").arg(campo)).toDouble(),
             QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(QString::fromLatin1(c.valor)));
    if (c.trimestral)
        QCOMPARE(lido.scalar("SELECT COUNT(*) FROM RespostasSimNao").toInt(), 1);
    if (c.preco)
        QCOMPARE(lido.scalar("SELECT bmvValorUnitario FROM BensVinculados WHERE bmvID = 1").toDouble(),
                 QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(QString::fromLatin1(c.preco)));
    if (c.contribuicao)
        QCOMPARE(lido.scalar("SELECT group_concat(ctaContribuicao1) FROM Contribuicoes").toDouble(),
                 QString::fromLatin1(c.contribuicao).toDouble());
    for (const QString &j : std::as_const(justificativas))
        QVERIFY2(lido.scalar("SELECT COUNT(*) FROM ERROS WHERE ERRJUSTIFICATIVA = '" + j + "'").toInt() == 1, qPrintable(j));
}

QTEST_MAIN(TestCaminho)
#include "tst_caminho.moc"
