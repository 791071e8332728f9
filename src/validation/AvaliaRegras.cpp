// The rule kinds of the validation run: actions (D), value comparisons (V/A),
// orderings (S) and conditional rules (C), and the frame each rule runs in.
#include "frame/Global.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Query.h"
#include "platform/sql/Statement.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "validation/ProcessaValidacao.h"
#include "validation/ProgRegras.h"

#include <QHash>
#include <QSet>

namespace avaliaregras_detail {

// "(Para L1 d1, para L2 d2 e para Ln dn)"; "(Para L1 d1)"; empty without descriptive values.
QString montaDetalhe(const QStringList &rotulos, const QStringList &valores)
{
    // The values decide how many parts there are; a value without a label gets an empty one.
    // Labels "Ramo" and "Grupo" with values 31 and 5 give "(Para Ramo 31 e para Grupo 5)"; the
    // loop for the middle parts has work only from three values on.
    const int n = int(valores.size());
    if (n == 0)
        return {};
    const auto rotulo = [&rotulos](int i) { return i < rotulos.size() ? rotulos.at(i) : QString(); };
    QString d = QStringLiteral("(Para ") + rotulo(0) + QLatin1Char(' ') + valores.at(0);
    for (int i = 1; i < n - 1; ++i)
        d += QStringLiteral(", para ") + rotulo(i) + QLatin1Char(' ') + valores.at(i);
    if (n > 1)
        d += QStringLiteral(" e para ") + rotulo(n - 1) + QLatin1Char(' ') + valores.at(n - 1);
    return d + QLatin1Char(')');
}

// The texts of the columns [de, ate) that the row has.
QStringList textos(const vek::sql::Statement &q, int de, int ate)
{
    QStringList t;
    const int colunas = q.columnCount();
    // Both ends are clipped to the row, so a rule that declares more keys than its query returns
    // yields fewer texts, and a range with de >= ate yields none.
    for (int i = qMax(0, de); i < ate && i < colunas; ++i)
        t << q.text(i);
    return t;
}

QString textoColuna(const vek::sql::Statement &q, int i)
{
    // An index outside the row, negative ones included, gives an empty text.
    return i >= 0 && i < q.columnCount() ? q.text(i) : QString();
}

QString textoColuna(const vek::sql::Statement &q, const QString &nome)
{
    return textoColuna(q, q.fieldIndex(nome));
}

} // namespace avaliaregras_detail

// Parameters are put in each time a rule is evaluated. The evaluators call this inside
// ExecutaProtegido, so a failure here counts as an error of that rule.
QByteArray TdmProcessaValidacao::SqlDaRegra(const TRegraValidacao &r)
{
    return ParametrosExecucao.SubstituiParametrosUtf8(*Conexao(), r.SqlExp);
}

void TdmProcessaValidacao::Passo(QChar tipo, int RegId)
{
    // Written before the message is posted, so that whoever handles the step finds the rule it
    // belongs to. The callers do this ahead of the periodicity test, so a skipped rule still moves
    // the progress by one.
    RegraEmExecucao = QStringLiteral("Regra ") + tipo + QStringLiteral(" de número: ") + QString::number(RegId);
    Posta(WM_VALIDACAO_PASSO, 1);
}

bool TdmProcessaValidacao::PeriodicidadeValida(const TRegraValidacao &r) const
{
    // Zero means the rule does not run, and testing it first avoids a division by zero. Otherwise
    // the month must be a multiple: 1 runs every month, 3 in March, June, September and December,
    // 12 in December alone.
    return r.Periodicidade != 0 && MesAnoAtual.month() % r.Periodicidade == 0;
}

// Runs one rule so that its failure becomes a message and the caller's loop goes on with the next.
// The handler for file errors must stay ahead of the general ones, or they could swallow it and
// the run would continue.
void TdmProcessaValidacao::ExecutaProtegido(QChar tipo, int RegId, const std::function<void()> &avalia)
{
    QString erro;
    try {
        avalia();
        return;
    } catch (const vek::sql::DatabaseFileError &) {
        throw; // no rule can be trusted on a damaged file: the run stops
    } catch (const vek::Exception &e) {
        erro = e.message();
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
    }
    mensagens_->append(QStringLiteral("Erro na regra %1 de número %2").arg(tipo).arg(RegId));
    // The message list gets just the rule's kind and number; the exception's text appears in this
    // box alone. It is the last argument filled in, so a "%1" inside it is not taken for a
    // placeholder.
    if (MostraErrosRegra)
        vek::ui::showWarning(QStringLiteral("Regra: %1(%2)\nApresentou o seguinte erro:\"%3\"\n\nFAVOR INFORMAR À KERVO/TORVA.")
                                 .arg(RegId)
                                 .arg(tipo)
                                 .arg(erro));
}

// Passes the rule to its programmed function by way of the shared ContextoRegras, which must be
// filled before the call. The function is chosen by name, "Regra800" for rule 800, and gets the
// four result lists directly, so nothing is returned here.
void TdmProcessaValidacao::ExecutaProgramada(const TRegraValidacao &r, const QString &tipo)
{
    TContextoRegra &c = ContextoRegras;
    c.IdRegraAtual = r.RegId;
    c.TipoRegraAtual = tipo;
    c.AvisoRegraAtual = r.Warning;
    if (tipo == QLatin1String("V"))
        c.ToleranciaRegraAtual = r.Tolerancia;
    c.Conexao = Conexao();
    // The connection is the run's only while the rule runs.
    struct Solta {
        // A destructor clears the connection even when the rule throws and ExecutaProtegido
        // catches the exception further up.
        TContextoRegra &c;
        ~Solta() { c.Conexao = nullptr; }
    } solta{c};
    ExecutaRegraProgramada(QStringLiteral("Regra%1").arg(r.RegId), *listas_.Avisos, *listas_.AvisosCampos,
                           *listas_.Erros, *listas_.ErrosCampos);
}

// --- D: actions ---------------------------------------------------------------------

void TdmProcessaValidacao::ExecutaRegrasD(const std::vector<TRegraValidacao> &regras)
{
    for (const TRegraValidacao &r : regras) {
        Passo(QLatin1Char('D'), r.RegId);
        if (!PeriodicidadeValida(r))
            continue;
        // An action is run for its effect on the database; it produces no findings.
        ExecutaProtegido(QLatin1Char('D'), r.RegId, [&] { Conexao()->execute(QString::fromUtf8(SqlDaRegra(r))); });
    }
}

// --- V/A: value comparisons ----------------------------------------------------------

void TdmProcessaValidacao::ExecutaRegrasV(const std::vector<TRegraValidacao> &regras)
{
    // Keys are stored in upper case, and AvaliaRegraV looks them up the same way. The table is
    // read outside ExecutaProtegido, so a failure here ends the whole pass, not one rule.
    operadores_.clear();
    vek::sql::Query q(*Conexao(), QStringLiteral("SELECT opCodigo, opTexto FROM Operadores"));
    q.exec();
    while (q.next())
        operadores_.insert(vek::sql::toText(q.value(0)).toUpper(), vek::sql::toText(q.value(1)));
    q.close();

    for (const TRegraValidacao &r : regras) {
        Passo(QLatin1Char('V'), r.RegId);
        if (!PeriodicidadeValida(r))
            continue;
        // A value rule takes one of three paths: the date check of ValidaDatasTabelas, a
        // programmed function when ValidaProg is "S", or its own SQL.
        if (r.TratadoPeloProg) {
            ExecutaProtegido(QLatin1Char('V'), r.RegId,
                             [&] { ValidaDatasTabelas(EmpresaAtual, ChaveTrimestre(), r.RegId, MesAnoAtual, r.Warning); });
            continue;
        }
        ExecutaProtegido(QLatin1Char('V'), r.RegId, [&] {
            if (r.ValidaProg == QLatin1String("S"))
                ExecutaProgramada(r, QStringLiteral("V"));
            else
                AvaliaRegraV(r);
        });
        if (Cancelado)
            return; // without the decimals: the run's results are dropped
    }
    // Has to come after the loop, since it works on the findings already in the lists, those of
    // programmed rules included.
    DefinePrecisao();
}

void TdmProcessaValidacao::AvaliaRegraV(const TRegraValidacao &r)
{
    using namespace avaliaregras_detail;
    vek::sql::Statement q(*Conexao(), SqlDaRegra(r));
    // Rules 800 and 801 also accept the line's retention limit of three months before.
    const bool limite = (r.RegId == 800 || r.RegId == 801) && LimiteRetencaoAplicavel(CodigoEmpresaAtual, MesAnoAtual);
    // Columns 0 and 1 hold the values compared, the next k the keys, and the rest the descriptive
    // values. With k = 2 and six columns, 2 and 3 are keys, 4 and 5 descriptions.
    const int k = r.NumChavesPivot;
    // The rule's texts, labels and key columns' names, read at the first
    // finding: most rules find nothing.
    TDadosCruzamento textosRegra;
    QStringList rotulos, chaves;
    bool lidos = false;
    while (q.next()) {
        const double A = q.toDouble(0), B = q.toDouble(1);
        bool passa = ComparaComTolerancia(r.ToleranciaEsp, r.OpCodigo, A, B, r.Tolerancia);
        // The limit is queried just for rows that failed the rule's own comparison. Such a row
        // still passes when A equals the limit within the rule's tolerance; B plays no part in
        // this second test.
        if (!passa && limite) {
            const double lim = LimiteRetencao(CodigoEmpresaAtual, textoColuna(q, QStringLiteral("RAMCODIGO")), MesAnoAtual,
                                              textoColuna(q, QStringLiteral("GRACODIGO")));
            passa = ComparaComTolerancia(r.ToleranciaEsp, QStringLiteral("="), A, lim, r.Tolerancia);
        }
        if (passa)
            continue;
        const int colunas = q.columnCount();
        if (!lidos) {
            textosRegra = TDadosCruzamento{QVariant(), QVariant(), r.TextoOp1.trimmed(),
                                           vek::sql::toText(r.TextoOp2).trimmed(), QString(),
                                           operadores_.value(r.OpCodigo.toUpper())};
            rotulos = r.PivotLabel.split(QLatin1Char(';'));
            for (int i = 2; i < k + 2 && i < colunas; ++i)
                chaves << q.columnName(i);
            lidos = true;
        }
        QVariant pivot;
        // A query that returns only the two values has no keys, so the rule's number identifies
        // the finding. Otherwise the key texts are joined: 31 and 05 give "31-05".
        if (colunas <= 2)
            pivot = r.RegId;
        else
            pivot = textos(q, 2, k + 2).join(QLatin1Char('-'));
        // Keeps the keys as named values next to the joined text. Both loops over the key columns
        // have the same bounds, so chaves[i - 2] exists for each i. The finding takes ownership
        // below.
        auto parametros = std::make_unique<TParametros>();
        for (int i = 2; i < k + 2 && i < colunas; ++i)
            parametros->Define(chaves[i - 2], q.value(i));
        // Starts from a copy of the texts shared by the rule's findings; only the two values and
        // the detail differ from row to row.
        TDadosCruzamento dados = textosRegra;
        dados.ValorOp1 = q.value(0);
        dados.ValorOp2 = q.value(1);
        dados.TextoPivot = montaDetalhe(rotulos, textos(q, k + 2, colunas));
        AdicionaAchadoValor(listas_, r.RegId, r.Warning, pivot, dados, std::move(parametros));
    }
}

// Sets CasasDecimais on each error and warning in the value lists, with one query for all the
// rules that have findings.
void TdmProcessaValidacao::DefinePrecisao()
{
    // The largest decimals of the fields each rule uses; 2 when none is known.
    QSet<int> regras;
    for (const auto &r : *listas_.Erros)
        regras.insert(r->Regra);
    for (const auto &r : *listas_.Avisos)
        regras.insert(r->Regra);
    // Without findings there is nothing to set, and the IN list below is never built empty.
    if (regras.isEmpty())
        return;
    QStringList ids;
    for (const int r : regras)
        ids << QString::number(r);
    QHash<int, int> casas;
    vek::sql::Statement q(*Conexao(), QStringLiteral("SELECT R.REGID, MAX(C.CMPCASASDECIMAIS) FROM REGRASDETALHES R, "
                                                     "BIB_DEFCAMPOS C WHERE C.CMPID = R.CMPID AND R.REGID IN (%1) "
                                                     "GROUP BY R.REGID")
                                          .arg(ids.join(QLatin1Char(','))));
    // A null maximum is left out, so that the rule takes the fallback in precisao.
    while (q.next())
        if (!vek::sql::isNull(q.value(1)))
            casas.insert(int(vek::sql::toInt(q.value(0))), int(vek::sql::toInt(q.value(1))));
    // A rule without known fields (a programmed one) that gives whole
    // numbers, as counts of participants, shows them whole.
    const auto inteiro = [](const QVariant &v) { return v.isNull() || ValorInteiro(v); };
    const auto precisao = [&](const auto &r) {
        // The fallback looks at the finding, not the rule: 12 against 15 shows no decimals, 12.5
        // against 15 shows two. A null value counts as whole. Two findings of one rule can
        // therefore differ.
        return casas.value(r->Regra, inteiro(r->ValorOp1) && inteiro(r->ValorOp2) ? 0 : 2);
    };
    for (auto &r : *listas_.Erros)
        r->CasasDecimais = precisao(r);
    for (auto &r : *listas_.Avisos)
        r->CasasDecimais = precisao(r);
}

// --- S: orderings ---------------------------------------------------------------------

void TdmProcessaValidacao::ExecutaRegrasS(const std::vector<TRegraValidacao> &regras)
{
    for (const TRegraValidacao &r : regras) {
        Passo(QLatin1Char('S'), r.RegId);
        if (!PeriodicidadeValida(r))
            continue;
        ExecutaProtegido(QLatin1Char('S'), r.RegId, [&] { AvaliaRegraS(r); });
    }
}

// Compares each row with the one before it, so the rule's query must return the rows of a group
// together and in the order to be checked. Column 0 is the value, columns 1 to k are the keys, and
// the descriptive ones follow, the last being taken from the row's final column.
void TdmProcessaValidacao::AvaliaRegraS(const TRegraValidacao &r)
{
    using namespace avaliaregras_detail;
    vek::sql::Statement q(*Conexao(), SqlDaRegra(r));
    const int k = r.NumChavesPivot;
    const int n = r.NumCamposPivot - k;
    const QStringList rotulos = r.PivotLabel.split(QLatin1Char(';'));
    QVariantList chavesAnteriores;
    double anterior = 0;
    // primeira is needed for rules without keys: with k = 0 both key lists are empty and equal, so
    // the comparison alone would never start a group.
    bool zero = false, primeira = true;
    while (q.next()) {
        QVariantList chaves;
        for (int i = 1; i <= k; ++i)
            chaves << q.value(i);
        const double valor = q.toDouble(0);
        // A group of rows with the same keys must not decrease, nor come back
        // from a zero.
        if (primeira || chaves != chavesAnteriores) {
            primeira = false;
            chavesAnteriores = chaves;
            // The first row of a group is only the starting point. A zero here does not set the
            // flag, so 0, 5 passes.
            anterior = valor;
            zero = false;
            continue;
        }
        if (!zero && valor == 0)
            zero = true;
        // A zero itself is not reported, but every later nonzero value of the group is: 10, 12, 0,
        // 15 reports 15. A drop is reported once, because anterior moves on even after a finding:
        // 10, 8, 9 reports only 8.
        if (valor != 0 && (valor < anterior || zero)) {
            QString pivot = textoColuna(q, 2);
            for (int i = 2; i <= k; ++i)
                pivot += textoColuna(q, i);
            QStringList descricoes = textos(q, k + 1, k + n);
            if (n > 0)
                descricoes << textoColuna(q, q.columnCount() - 1);
            const TDadosCampo dados{QVariant(), QStringLiteral("(Regra %1)").arg(r.RegId),
                                    (r.TextoOp1 + QLatin1Char(' ') + montaDetalhe(rotulos, descricoes)).trimmed(),
                                    QStringLiteral("Informação incorreta")};
            // Findings of this kind go to the field errors; r.Warning is not consulted.
            AdicionaErroCampo(*listas_.ErrosCampos, r.RegId, pivot, dados);
        }
        anterior = valor;
    }
}

// --- C: conditional rules --------------------------------------------------------------

void TdmProcessaValidacao::ExecutaRegrasC(const std::vector<TRegraValidacao> &regras)
{
    for (const TRegraValidacao &r : regras) {
        // Tested before each rule, so a cancelled pass still finishes the rule it is on.
        // Conditional rules are not filtered by periodicity here.
        if (Cancelado)
            return;
        Passo(QLatin1Char('C'), r.RegId);
        ExecutaProtegido(QLatin1Char('C'), r.RegId, [&] {
            if (r.ValidaProg == QLatin1String("S"))
                ExecutaProgramada(r, QStringLiteral("C"));
            else
                AvaliaRegraC(r);
        });
    }
    // From here on ExecutaProtegido records failures without showing a box, until the flag is set
    // again. A cancelled pass returns before reaching this.
    MostraErrosRegra = false;
}

// Each row the query returns is already a finding; the condition lies in the SQL. The first k
// columns form the pivot, and those from k up to NumCamposPivot the detail.
void TdmProcessaValidacao::AvaliaRegraC(const TRegraValidacao &r)
{
    using namespace avaliaregras_detail;
    vek::sql::Statement q(*Conexao(), SqlDaRegra(r));
    const int k = r.NumChavesPivot;
    const QStringList rotulos = r.PivotLabel.split(QLatin1Char(';'));
    // The standard message stands in only when the rule's second text is null.
    const QString mensagem = r.TextoOp2.isNull() ? QStringLiteral("Campo obrigatório não preenchido") : r.TextoOp2.toString();
    while (q.next()) {
        const QString detalhe = montaDetalhe(rotulos, textos(q, k, r.NumCamposPivot));
        AdicionaAchadoCampo(listas_, r.RegId, r.Warning, textos(q, 0, k).join(QLatin1Char('-')),
                            TDadosCampo{QVariant(), r.TextoOp1, detalhe, mensagem});
    }
}

// --- retention limits ------------------------------------------------------------------

bool TdmProcessaValidacao::LimiteRetencaoAplicavel(const QString &Entidade, QDate MesAno)
{
    // The month is tested first, so the query runs only in May and November. A capital reduction
    // found in the period switches the limit off.
    return (MesAno.month() == 5 || MesAno.month() == 11) && !ExisteReducaoCapital(Entidade, MesAno);
}

bool TdmProcessaValidacao::ExisteReducaoCapital(const QString &Entidade, QDate MesAno)
{
    // Both ends of the period count: for May it runs from January to March, for November from July
    // to September. One negative value is enough.
    return vek::sql::toInt(Conexao()->scalar(
               QStringLiteral("SELECT COUNT(*) AS QTD FROM VALORESBALANDEMON WHERE CMPID = 1558 "
                              "AND ENTCODIGO = :ENTCODIGO AND MRFMESANO >= :MINMRFMESANO "
                              "AND MRFMESANO <= :MAXMRFMESANO AND VDRVALOR < 0"),
               {{QStringLiteral("ENTCODIGO"), CodigoEntidade(Entidade)},
                {QStringLiteral("MINMRFMESANO"), SomaMeses(-4, MesAno)},
                {QStringLiteral("MAXMRFMESANO"), SomaMeses(-2, MesAno)}}))
           > 0;
}

double TdmProcessaValidacao::LimiteRetencao(const QString &Entidade, const QString &Ramo, QDate MesAno,
                                            const QString &Grupo)
{
    // Reads the value of three months earlier for the same line and group: in May, that of
    // February. AvaliaRegraV calls this once for each failing row.
    return vek::sql::toDouble(Conexao()->scalar(
        QStringLiteral("SELECT VDRVALOR FROM VALORESMOVRAMOS WHERE CMPID = 2011 AND ENTCODIGO = :ENTCODIGO "
                       "AND MRFMESANO = :MRFMESANO AND RAMCODIGO = :RAMCODIGO AND GRACODIGO = :GRACODIGO"),
        {{QStringLiteral("ENTCODIGO"), CodigoEntidade(Entidade)},
         {QStringLiteral("MRFMESANO"), SomaMeses(-3, MesAno)},
         {QStringLiteral("RAMCODIGO"), Ramo},
         {QStringLiteral("GRACODIGO"), Grupo}}));
}
