/*
 * Builds a text guide of what changes in one quadro around an end-of-validity date, shows it in a
 * memo and saves the memo to a file. TextoRoteiro reads the database and returns the lines;
 * btnRoteiroClick checks the input and appends them to the memo; btnGerarArquivoClick then writes
 * whatever the memo holds, including the user's edits, through BytesRoteiro. Line breaks change
 * form on the way: CR inside a guide line, LF in the memo, CR LF in the file.
 */
#include "validation/RoteiroPlanoContas.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

// Adding 35 days reaches at least the next month from any day, and from a late day it can go one
// further: 30/06/2024 becomes 04/08/2024, which gives 01/08/2024.
QDate InicioRoteiro(QDate d)
{
    const QDate n = d.addDays(35);
    return QDate(n.year(), n.month(), 1);
}

// Keeps the day of d: 30/06/2024 gives 30/07/2024. When d is the first of a month, the result
// equals InicioRoteiro(d).
QDate SeguinteRoteiro(QDate d)
{
    return d.addMonths(1); // the last day of a shorter month
}

namespace roteiroplanocontas_detail {

// Breaks inside one guide line use CR, so an entry of several lines stays a single list item until
// btnRoteiroClick turns each CR into LF.
const QChar CR(u'\r');

QString Texto(const QVariant &v) { return vek::sql::toText(v); }

// "   cmpid 9701: (Linha 2)  Parcela A" for every row whose date column equals the date.
QString CamposNaData(vek::sql::Connection &c, const QString &sql, const vek::sql::Params &p, const char *coluna,
                     QDate data)
{
    QString acumulado;
    vek::sql::Query q(c, sql);
    q.bind(p);
    q.exec();
    int linha = 0;
    while (q.next()) {
        // Counted before the date test, so the number printed is the row's place among all the
        // rows of the query, not among the matches: if rows 2 and 5 match, the text says Linha 2
        // and Linha 5. Moving the date test into the SQL would renumber them.
        ++linha;
        if (vek::sql::toDate(q.value(QString::fromLatin1(coluna))) != data)
            continue;
        // Two CRs end each entry, which leaves a blank line between fields. With no match the
        // returned text is empty.
        acumulado += QStringLiteral("   cmpid ") + Texto(q.value(QStringLiteral("CMPID"))) + QStringLiteral(": (Linha ")
            + QString::number(linha) + QStringLiteral(")  ") + Texto(q.value(QStringLiteral("CMPTITULO"))).trimmed()
            + CR + CR;
    }
    return acumulado;
}

// The printed text of an operator code, or an empty string when the code has no row in Operadores.
QString TextoOperador(vek::sql::Connection &c, const QString &codigo)
{
    vek::sql::Query q(c, QStringLiteral("Select * from Operadores Where opCodigo = :cod"));
    q.bind(QStringLiteral("cod"), codigo);
    q.exec();
    return q.next() ? Texto(q.value(QStringLiteral("opTextoImp"))) : QString();
}

} // namespace roteiroplanocontas_detail

// Sections A and C select by d, sections B and D by s, while the headings of B and D print a. A
// QuaId without a row leaves the name parts empty and the sections are still built.
QStringList TextoRoteiro(vek::sql::Connection &Conexao, int QuaId, QDate d)
{
    using namespace roteiroplanocontas_detail;
    // For d = 01/06/2024, a and s are both 01/07/2024 and n is 06/07/2024, so the title names July
    // 2024.
    const QDate a = InicioRoteiro(d), s = SeguinteRoteiro(d), n = d.addDays(35);
    const vek::sql::Params quadro{{QStringLiteral("QUAID"), QuaId}};
    QString quanum, quanome, quasub;
    {
        vek::sql::Query q(Conexao, QStringLiteral("SELECT QUANUM, QUANOME, QUASUBNOME FROM QUADROS WHERE QUAID = :QUAID"));
        q.bind(quadro);
        q.exec();
        if (q.next()) {
            quanum = Texto(q.value(0));
            quanome = Texto(q.value(1));
            quasub = Texto(q.value(2));
        }
    }
    const QString tracos(58, QLatin1Char('-'));
    QStringList l;
    l << QStringLiteral("PUBLICAÇÃO PARA __") + vek::text::formatDate(QStringLiteral("mmmm"), n) + QStringLiteral(" DE ")
            + vek::text::formatDate(QStringLiteral("yyyy"), n)
      << QString() << tracos << quanum + QStringLiteral(" - ") + quanome + QStringLiteral(" - ") + quasub << tracos
      << QString() << QStringLiteral("A) Campos Alterados:") << QString()
      << QStringLiteral("   Campos retirados de vigência em ") + vek::text::dateToStr(d) << QString();

    // Fields leaving validity on d.
    l << CamposNaData(Conexao,
                      QStringLiteral("SELECT B.CMPID, B.CMPTITULO, V.CMPNUMERO, V.VGCFIMVIGENCIA, V.CMPIDPARCELADE, "
                                     "V.VGCINICIOVIGENCIA, V.VGCOPERADOR FROM BIB_DEFCAMPOS B, QUADROS Q, VIGENCIACAMPOS V "
                                     "WHERE B.QUAID = Q.QUAID AND Q.QUAID = :QUAID AND B.CMPID = V.CMPID "
                                     "AND V.VGCFIMVIGENCIA >= :D AND V.VGCINICIOVIGENCIA < :A ORDER BY V.CMPNUMERO"),
                      {{QStringLiteral("QUAID"), QuaId},
                       {QStringLiteral("D"), vek::sql::dateToSql(d)},
                       {QStringLiteral("A"), vek::sql::dateToSql(a)}},
                      "VGCFIMVIGENCIA", d)
      << QString();

    l << QStringLiteral("B) Novos Campos:") << QString()
      << QStringLiteral("   Início de Vigência em ") + vek::text::dateToStr(a) << QString();
    // The query returns every field of the quadro in force on s, and CamposNaData keeps those that
    // start on s. The line numbers therefore give a new field's place among all the fields in
    // force. The S1 parameter must keep the name passed to CondicaoCampoVigente.
    l << CamposNaData(Conexao,
                      QStringLiteral("SELECT BC.CMPID, CMPTITULO, CMPNUMERO, CMPIDPARCELADE, VGCINICIOVIGENCIA, "
                                     "VGCFIMVIGENCIA, VGCOPERADOR FROM BIB_DEFCAMPOS AS BC INNER JOIN VIGENCIACAMPOS AS VG "
                                     "ON VG.CMPID = BC.CMPID WHERE ")
                                     + CondicaoCampoVigente(QStringLiteral("VG"), QStringLiteral(":S1"))
                                     + QStringLiteral(" "
                                     "AND BC.QUAID = :QUAID ORDER BY VG.CMPNUMERO"),
                      {{QStringLiteral("S1"), vek::sql::dateToSql(s)},
                       {QStringLiteral("QUAID"), QuaId}},
                      "VGCINICIOVIGENCIA", s)
      << QString();

    // Rules leaving validity on d, six to a line.
    l << QStringLiteral("C) Regras Alteradas:") << QString()
      << QStringLiteral("   Regras Retirada de Vigência em ") + vek::text::dateToStr(d) << QString();
    {
        QString acumulado = QStringLiteral("   RegId: ");
        vek::sql::Query q(Conexao, QStringLiteral("SELECT R.REGID, R.REGTIPO FROM REGRAS R "
                                                  "INNER JOIN QUADROSREGRAS QR ON R.REGID = QR.REGID "
                                                  "WHERE QR.QUAID = :QUAID AND R.REGFIMVIGENCIA = :D ORDER BY R.REGID"));
        q.bind(quadro);
        q.bind(QStringLiteral("D"), vek::sql::dateToSql(d));
        q.exec();
        int k = 0;
        while (q.next()) {
            // The break goes before the seventh and the thirteenth rule, not after the sixth, so a
            // list of exactly six ends without an empty line.
            if (k > 0 && k % 6 == 0)
                acumulado += CR + QStringLiteral("   ");
            acumulado += Texto(q.value(0)) + QLatin1Char('(') + Texto(q.value(1)) + QStringLiteral("), ");
            ++k;
        }
        // Drops the comma and space after the last rule. With no rules it takes the colon and
        // space of the label, and the line reads RegId alone.
        acumulado.chop(2);
        l << acumulado << QString();
    }

    // New rules starting on s, with their descriptions and their other quadros.
    l << QStringLiteral("D) Novas Regras:") << QString()
      << QStringLiteral("   Início de vigência da regra: ") + vek::text::dateToStr(a) << QString();
    {
        QString acumulado;
        // A rule is listed when it starts exactly on s and carries exactly this end date; a rule
        // starting on s with another end date is left out.
        vek::sql::Query q(Conexao, QStringLiteral("SELECT R.REGID, R.REGTIPO, R.REGTEXTOOP1, R.OPCODIGO, R.REGTEXTOOP2 "
                                                  "FROM REGRAS R INNER JOIN QUADROSREGRAS QR ON R.REGID = QR.REGID "
                                                  "WHERE QR.QUAID = :QUAID AND R.REGFIMVIGENCIA = '2100-01-01' "
                                                  "AND R.REGINICIOVIGENCIA = :S ORDER BY R.REGID"));
        q.bind(quadro);
        q.bind(QStringLiteral("S"), vek::sql::dateToSql(s));
        q.exec();
        while (q.next()) {
            const QString operador = Texto(q.value(3));
            // A rule without an operator code gets no entry at all, neither its description nor
            // its quadros.
            if (operador.isEmpty())
                continue;
            const QString regid = Texto(q.value(0));
            acumulado += QStringLiteral("   RegId ") + regid + QLatin1Char('(') + Texto(q.value(1)) + QLatin1Char(')') + CR
                + CR + QStringLiteral("   Descrição da regra: ") + Texto(q.value(2)) + QLatin1Char(' ')
                + TextoOperador(Conexao, operador) + QLatin1Char(' ') + Texto(q.value(4)) + CR + CR;
            // Runs once per listed rule, on the same connection, while q is still being read.
            vek::sql::Query qq(Conexao, QStringLiteral("SELECT Q.QUANUM FROM QUADROS Q, QUADROSREGRAS QR "
                                                       "WHERE QR.REGID = :REGID AND QR.QUAID = Q.QUAID ORDER BY Q.QUANUM"));
            qq.bind(QStringLiteral("REGID"), regid.toInt());
            qq.exec();
            QStringList quadros;
            while (qq.next())
                quadros << Texto(qq.value(0));
            // The quadro of the guide is itself linked to the rule and so is among the numbers; a
            // count of one means no other quadro shares the rule, and the line is omitted.
            if (quadros.size() > 1)
                acumulado += QStringLiteral("   Quadros Envolvidos:  ") + quadros.join(QLatin1Char(',')) + CR + CR;
        }
        l << acumulado;
    }
    return l;
}

// Splitting at LF and ending every piece with CR LF turns a, LF, b into two ended lines. A text
// that already ends in LF gains an empty last line, and an empty text would give a single CR LF, a
// case btnGerarArquivoClick turns away beforehand.
QByteArray BytesRoteiro(const QString &Texto)
{
    QStringList linhas = Texto.split(QLatin1Char('\n'));
    QString saida;
    for (const QString &linha : linhas)
        saida += linha + QStringLiteral("\r\n");
    return vek::text::toCp1252(saida);
}

TFrmRoteiroPlanoContas::TFrmRoteiroPlanoContas(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("FrmRoteiroPlanoContas"));
    setWindowTitle(QStringLiteral("Gerador de Roteiro de Publicação do VEK"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QuadroBase = 0;

    auto *topo = new QLabel(QStringLiteral("Roteiro para o Plano de Contas"), this);
    auto *informe = new QGroupBox(QStringLiteral("Informe"), this);
    cboQuadro = new QComboBox(informe);
    cboQuadro->setObjectName(QStringLiteral("cboQuadro"));
    {
        // The quadros are read once, when the form is built. QUAID travels as the item's data,
        // which is what btnRoteiroClick passes on.
        vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT QUANUM, QUANOME, QUASUBNOME, QUAID FROM QUADROS "
                                                       "WHERE QUANUM <> '' ORDER BY QUANUM, QUASUBNOME"));
        q.exec();
        while (q.next())
            cboQuadro->addItem(vek::sql::toText(q.value(0)) + QStringLiteral(" - ") + vek::sql::toText(q.value(1))
                                   + QStringLiteral(" - ") + vek::sql::toText(q.value(2)),
                               q.value(3));
    }
    // Adding the first item to an empty combo selects it; -1 undoes that, so the user has to
    // choose a quadro.
    cboQuadro->setCurrentIndex(-1);
    edtDataFim = new QLineEdit(informe);
    edtDataFim->setObjectName(QStringLiteral("edtDataFim"));
    // The mask fixes the slashes and admits digits only, but a blank or impossible date can still
    // be typed; btnRoteiroClick checks that.
    edtDataFim->setInputMask(QStringLiteral("99/99/9999;_"));
    edtArquivo = new QLineEdit(QStringLiteral("Roteiro de Testes VEK.txt"), informe);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    memRoteiro = new QTextEdit(informe);
    memRoteiro->setObjectName(QStringLiteral("memRoteiro"));
    memRoteiro->setAcceptRichText(false);
    auto *form = new QFormLayout(informe);
    form->addRow(QStringLiteral("Nome do Quadro"), cboQuadro);
    form->addRow(QStringLiteral("Data Fim Vigencia"), edtDataFim);
    form->addRow(QStringLiteral("Nome do Arquivo"), edtArquivo);
    form->addRow(memRoteiro);

    btnGerarArquivo = new QPushButton(QStringLiteral("Gerar Arquivo"), this);
    btnGerarArquivo->setObjectName(QStringLiteral("btnGerarArquivo"));
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnRoteiro = new QPushButton(QStringLiteral("Roteiro"), this);
    btnRoteiro->setObjectName(QStringLiteral("btnRoteiro"));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnGerarArquivo, btnSair, btnRoteiro})
        botoes->addWidget(b);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(topo);
    lay->addWidget(informe);
    lay->addLayout(botoes);
    resize(560, 480);

    vek::ui::connectGuarded(btnRoteiro, &QPushButton::clicked, this, [this] { btnRoteiroClick(); });
    vek::ui::connectGuarded(btnGerarArquivo, &QPushButton::clicked, this, [this] { btnGerarArquivoClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
}

TFrmRoteiroPlanoContas::~TFrmRoteiroPlanoContas() = default;

// Both inputs are checked before any query for the guide runs. The memo is not cleared, so a
// second click adds another guide below the first.
void TFrmRoteiroPlanoContas::btnRoteiroClick()
{
    // No selection counts as quadro 0, which the next test refuses together with any non-positive
    // id.
    const int quadro = cboQuadro->currentIndex() < 0 ? 0 : cboQuadro->currentData().toInt();
    if (quadro <= 0) {
        vek::ui::showWarning(QStringLiteral("Atenção.\rInforme o Código do Quadro."), this);
        return;
    }
    const QDate d = vek::text::strToDate(edtDataFim->text());
    // 01/01/1900 itself is refused; the first date accepted is the day after.
    if (!d.isValid() || d <= QDate(1900, 1, 1)) {
        vek::ui::showWarning(QStringLiteral("Atenção.\rInforme a data de fim da vigência."), this);
        return;
    }
    // The memo needs LF for its line breaks, and toPlainText later returns LF, the character
    // BytesRoteiro splits at.
    for (const QString &linha : TextoRoteiro(*ConexaoBase, quadro, d))
        memRoteiro->append(QString(linha).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void TFrmRoteiroPlanoContas::btnGerarArquivoClick()
{
    const QString texto = memRoteiro->toPlainText();
    if (texto.isEmpty()) {
        vek::ui::showWarning(QStringLiteral("Atenção.\rNão há dados a serem gravados para arquivo."), this);
        return;
    }
    // A plain file name lands in the process's current directory; an absolute path typed in the
    // field is used as it stands.
    const QString caminho = QDir::current().filePath(edtArquivo->text());
    QFile f(caminho);
    // The flush pushes buffered bytes out here, so a write that fails late raises the error
    // instead of reaching the success message. Truncate replaces the content of an existing file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(BytesRoteiro(texto)) < 0 || !f.flush())
        throw EVek(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(caminho),
                                                                                 f.errorString()));
    f.close();
    vek::ui::showInformation(QStringLiteral("Arquivo criado com sucesso.\rAbra em ") + QDir::toNativeSeparators(caminho),
                             this);
}

void AbreRoteiroPlanoContas()
{
    // AbreFormulario has to set frm, which is used right after without a test. The window is shown
    // without blocking the caller and is released on closing, as FormClose asks.
    TFrmRoteiroPlanoContas *frm = nullptr;
    AbreFormulario(frm);
    frm->show();
    frm->raise();
}
