// Rule 5997: the contributions file (EST307). Every line's fields, its
// reinsurer against the regulator's list, its dates and amounts against each
// other and its plan against the company's plan register; after the last
// line, when that line ended clean, the file's totals against quadro 16 and
// the contributions register, and the register's plans the file never names.
//
// Texts are written as they stand, blanks and slips included ("Estatísticos
// de Contribuições" in some titles): they go into the error files the
// regulator reads.
#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "platform/text/Format.h"
#include "statistics/ProgRegrasEstatisticos.h"

#include <QDate>
#include <QHash>
#include <QVariant>
#include <string_view>

namespace est {

namespace {

using vek::text::Decimal;

// How a formatting check of a line tests its field.
enum class TesteFormato5997 {
    Inteiro,       // the field is an integer
    Numero,        // a number with ","
    Data,          // a valid yyyymmdd
    DiaReferencia, // a valid MRFMESANO on the last day of its month
    OrdemDatas,    // the end of cover not before its start
    Processo,      // a process number: neither blank nor twenty zeros
};

struct TFormato5997 {
    const char *Critica;
    const char *Campo;
    TesteFormato5997 Teste;
    const char *Titulo;   // whole (after the prefix for DiaReferencia)
    const char *Esperado; // TextoDir
    const char *Valor;    // ValorDir (DiaReferencia: the last day of the month)
};

// The formatting errors, in the order they are checked.
constexpr TFormato5997 Formatos5997[] = {
    {"9", "PLNCODIGO", TesteFormato5997::Inteiro, "Estatísticas de Contribuições - Campo PLNCODIGO inválido",
     "PLNCODIGO válido conforme tabela Planos do Vek", "inteiro"},
    {"10", "MRFMESANO", TesteFormato5997::Data,
     "Estatísticas de Contribuições - Data do mês referência (MRFMESANO) inválida", "Preenchimento obrigatório",
     "Data válida"},
    {"10", "MRFMESANO", TesteFormato5997::DiaReferencia, " - Dia do mês referência (MRFMESANO) inválido",
     "Último dia do mês referência", nullptr},
    {"11", "ESCVALORMON", TesteFormato5997::Numero,
     "Estatísticas de Contribuições - Valor monetário da contribuição/ prêmio do risco, líquido de "
     "carregamento(ESCVALORMON) inválido",
     "Caracter inválido", "Numérico"},
    {"12", "ESCVALORPROV", TesteFormato5997::Numero,
     "Estatísticas de Contribuições - Valor da Provisão de Riscos não Expirados (PRNE) (ESCVALORPROV) inválido",
     "Caracter inválido", "Numérico"},
    {"13", "ESCFREQ", TesteFormato5997::Inteiro,
     "Estatísticos de Contribuições - Número de registros efetuados (ESCFREQ) inválido", "Um número válido",
     "Numérico"},
    {"14", "ESCDATAINICIO", TesteFormato5997::Data,
     "Estatísticos de Contribuições - Data de início de vigência do risco (ESCDATAINICIO) inválida",
     "Preenchimento obrigatório", "Data válida"},
    {"15", "ESCDATAFIM", TesteFormato5997::Data,
     "Estatísticos de Contribuições - Data de fim de vigência do risco (ESCDATAFIM) inválida",
     "Preenchimento obrigatório", "Data válida"},
    {"16", "ESCDATAEMISS", TesteFormato5997::Data,
     "Estatísticos de Contribuições - Data de recebimento do prêmio do risco (ESCDATAEMISS) inválida",
     "Preenchimento obrigatório", "Data válida"},
    {"17", "ESCDATAINICIO", TesteFormato5997::OrdemDatas,
     "Estatísticos de Contribuições - Data de início de vigência do risco (ESCDATAINICIO)",
     "Data de fim de vigência do risco (ESCDATAFIM)", nullptr},
    {"18", "ESCNUMPROC", TesteFormato5997::Processo, "Estatísticos de Contribuições - Campo ESCNUMPROC inválido",
     "Preenchimento válido", "Número do Processo aprovado pela Kervo"},
    {"22", "ESCIMPSEGBRU", TesteFormato5997::Numero,
     "Estatísticas de Contribuições - Valor da importância segurada ou do benefício (ESCIMPSEGBRU) inválido",
     "Caracter inválido", "Numérico"},
    {"23", "ESCIMPSEGCED", TesteFormato5997::Numero,
     "Estatísticas de Contribuições - Valor da importância segurada  cedida em resseguro ou do benefício "
     "(ESCIMPSEGCED) inválido",
     "Caracter inválido", "Numérico"},
    {"24", "ESCVLRTRANSF", TesteFormato5997::Numero,
     "Estatísticas de Contribuições - Valor monetário da parcela da contribuição / prêmio  transferida em "
     "resseguro (ESCVLRTRANSF) inválido",
     "Caracter inválido", "Numérico"},
};

// A comparison of the file's sums by plan with the contributions register,
// and the months from which it runs.
struct TComparacaoPlanos5997 {
    const char *Critica;
    const char *DesdeMes;   // "yyyymmdd": the first reference month it runs in
    const char *Condicao;   // which plans of the register, on the alias p
    bool ComTolerancia;     // within 1,00 after rounding to the cent, or exactly
    const char *TextoEsq;   // before the plan code
    const char *TextoEsqFim;
    const char *TextoDir;   // before the plan code
    const char *TextoDirFim;
};

constexpr TComparacaoPlanos5997 ComparacoesPlanos5997[] = {
    {"20", "20090201", "p.tpCodigo IN (1, 2)", true,
     "Total dos valores informados no campo ESCVALORMON, para o plnCodigo: ", ", do arquivo EST307",
     "Total do valor, para o plncodigo: ", ", informado nos campos 70, 71, 72, 73 do Quadro 40 e 57"},
    {"30", "20090601", "p.trgCodigo IN (2, 3)", false, "Total do campo ESCVALORMON do arquivo EST307 para o plnCodigo: ",
     "", "Total informado no Cadastro de Contribuições para o plnCodigo: ", ""},
};

const QString Igual5997 = QStringLiteral("deveria ser igual a");

// Texts of the rows above.
QString texto5997(const char *t)
{
    return t ? QString::fromUtf8(t) : QString();
}

// Blank as the file's trimming sees it: nothing above the space (control
// characters count as blanks).
bool Branco5997(QByteArrayView v)
{
    for (char c : v)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

class TRegra5997 final : public TRegraEst {
public:
    TRegra5997() : TRegraEst(parametros()) {}

protected:
    void Passo() override;
    void ChecagensFormato() override;
    void ChecagensConsistencia() override;
    void ChecaTotais() override;

private:
    static TParametrosRegraEst parametros()
    {
        TParametrosRegraEst p = ParametrosProgramaEst(5997);
        // Every check says its Complemento (most of them empty); check 18
        // alone keeps the last one's (see ChecaFormato).
        p.MantemMembros = false;
        return p;
    }

    void ChecaFormato(const TFormato5997 &f);
    // A criticism of the line: the line number as its key; it clears the mark.
    void RegistraCritica(const char *critica, TTextosChecagem t);
    // A check across the file: justifiable, no location, an empty key unless given.
    void RegistraArquivo(const char *critica, TTextosChecagem t);
    bool ApartirDe(const char *mes) const { return MesAnoEst.toString(QStringLiteral("yyyyMMdd")) >= QLatin1String(mes); }
    QDate Mes() const { return QDate(MesAnoEst.year(), MesAnoEst.month(), 1); }

    void ChecaProvisoes();                                   // 19
    void ComparaPlanos(const TComparacaoPlanos5997 &c);      // 20, 30
    void ChecaTotalCadastro();                               // 31
    void ChecaPlanosDoCadastro();                            // 33

    QStringList resseguradoras_;
    bool resseguradorasCarregadas_ = false;
    QHash<QString, Decimal> somasPlanos_; // by the plan code with twenty digits
    Decimal totalContribuicoes_;
    Decimal totalProvisoes_;
};

void TRegra5997::Passo()
{
    // The regulator's reinsurer codes, once, before the first line is checked.
    if (!resseguradorasCarregadas_) {
        vek::sql::Query q(*ConexaoBase, QStringLiteral(" Select rsscodigo from ressegkervo "));
        q.exec();
        while (q.next())
            resseguradoras_ << q.value(0).toString().trimmed();
        resseguradorasCarregadas_ = true;
    }
    TRegraEst::Passo();
}

void TRegra5997::RegistraCritica(const char *critica, TTextosChecagem t)
{
    t.Chave = QString::number(Leitor.NumeroLinhaEst());
    RegistraChecagem({critica, true}, t);
    LinhaComErro = false;
}

void TRegra5997::RegistraArquivo(const char *critica, TTextosChecagem t)
{
    t.Linha = QString();
    if (!t.Chave)
        t.Chave = QString();
    RegistraChecagem({critica, true}, t);
}

void TRegra5997::ChecaFormato(const TFormato5997 &f)
{
    const QByteArrayView v = Campo(f.Campo);
    TTextosChecagem t{texto5997(f.Titulo), texto5997(f.Esperado), Igual5997, TextoEst(v), texto5997(f.Valor)};
    switch (f.Teste) {
    case TesteFormato5997::Inteiro:
        if (InteiroValido(v))
            return;
        break;
    case TesteFormato5997::Numero:
        if (NumeroValido(v))
            return;
        break;
    case TesteFormato5997::Data:
        if (DataValida(v))
            return;
        break;
    case TesteFormato5997::DiaReferencia:
        ChecaDiaReferencia({f.Critica}, f.Titulo, f.Esperado);
        return;
    case TesteFormato5997::OrdemDatas: {
        const QByteArrayView fim = Campo("ESCDATAFIM");
        if (!DataValida(v) || !DataValida(fim) || ConverteData(fim) >= ConverteData(v))
            return;
        t.Operador = QStringLiteral("deveria ser menor ou igual a");
        t.ValorDir = TextoEst(fim);
        break;
    }
    case TesteFormato5997::Processo:
        if (v != QByteArrayView("00000000000000000000") && !Branco5997(v))
            return;
        // The only check that leaves the key of the last one recorded.
        t.Chave = VariaveisEst.Chave;
        break;
    }
    RegistraChecagem({f.Critica}, t);
}

void TRegra5997::ChecagensFormato()
{
    for (const TFormato5997 &f : Formatos5997)
        ChecaFormato(f);

    // The criticisms; each clears the line mark.
    const QByteArrayView ressegurador = Campo("RESSEGCODIGO");
    if (Campo("ESCVLRTRANSF") != QByteArrayView("0000000000000,00")
        && !resseguradoras_.contains(TextoEst(ressegurador), Qt::CaseInsensitive))
        RegistraCritica("25", {QStringLiteral("Estatísticas de Contribuições - código KERVO(RESSEGCODIGO)inválido"),
                               QStringLiteral("Código da resseguradora na KERVO"), Igual5997, TextoEst(ressegurador),
                               QStringLiteral("código válido")});

    const QByteArrayView inicio = Campo("ESCDATAINICIO");
    const QByteArrayView fim = Campo("ESCDATAFIM");
    if (DataValida(inicio) && DataValida(fim)) {
        const qint64 dias = qAbs(ConverteData(inicio).daysTo(ConverteData(fim)));
        // 1800 days already fail, whatever the expected side says.
        if (dias >= 1800)
            RegistraCritica("26", {QStringLiteral("Estatísticas de Contribuições - Diferença entre datas inválida"),
                                   QStringLiteral("Diferença entre datas"), Igual5997, QString::number(dias),
                                   QStringLiteral("Maior que 1800 dias")});
    }

    // Neither the start of cover nor the receipt may lie after the
    // reference month (compared as yyyymmdd texts).
    const QByteArray ultimoDia = UltimoDiaMes(MesAnoEst).toString(QStringLiteral("yyyyMMdd")).toLatin1();
    const QByteArrayView emissao = Campo("ESCDATAEMISS");
    if (inicio > QByteArrayView(ultimoDia) || emissao > QByteArrayView(ultimoDia))
        RegistraCritica("27",
                        {QStringLiteral("Estatísticas de Contribuições - Combinação entre as datas ESCDATAEMISS e MRFMESANO"),
                         QStringLiteral("Combinação de Datas"), Igual5997,
                         QStringLiteral("MRFMESANO ") + TextoEst(Campo("MRFMESANO").first(6)),
                         QStringLiteral("ESCDATAEMISS ") + TextoEst(emissao.first(6))});

    const bool contribuicao = NumeroValido(Campo("ESCVALORMON"));
    const bool importancia = NumeroValido(Campo("ESCIMPSEGBRU"));
    if (contribuicao && importancia) {
        const Decimal mon = Valor("ESCVALORMON");
        const Decimal bru = Valor("ESCIMPSEGBRU");
        // mon / bru < 1 with bru above 0 is mon < bru, decided exactly.
        if (bru > Decimal() && mon < bru)
            RegistraCritica("28", {QStringLiteral("Estatísticas de Contribuições - A divisão de ESCVALORMON por "
                                                  "ESCIMPSEGBRU resulta em um número menor que 1"),
                                   QStringLiteral("Divisão de ESCVALORMON por ESCIMPSEGBRU"),
                                   QStringLiteral("deveria ser maior que"),
                                   QStringLiteral("Resultado da divisão: ")
                                       + vek::text::floatToStr(mon.toDouble() / bru.toDouble()),
                                   QStringLiteral("1")});
    }
    if (contribuicao && NumeroValido(Campo("ESCVALORPROV"))) {
        const Decimal mon = Valor("ESCVALORMON").abs();
        const Decimal prov = Valor("ESCVALORPROV").abs();
        if (mon < prov)
            RegistraCritica("29", {QStringLiteral("Estatísticas de Contribuições - O valor absoluto informado no campo "
                                                  "ESCVALORMON é menor ao valor absoluto informado no campo ESCVALORPROV"),
                                   QStringLiteral("Valor absoluto(ESCVALORPROV)"),
                                   QStringLiteral("deveria ser maior ou igual a"), NumeroGeralEst(mon),
                                   NumeroGeralEst(prov)});
    }
}

// The plan step of a line whose mark is clear.
void TRegra5997::ChecagensConsistencia()
{
    // A code that is no integer is not put to the database (error 9 says so).
    ChecaPlanoExiste({"32", true}, 307);

    Decimal importancia;
    if (ValorNumero(Campo("ESCIMPSEGBRU"), &importancia) && importancia.isZero())
        RegistraChecagem({"21", true},
                         {QStringLiteral("Estatísticos de Contribuições - Valor da Importância segurada ou Benefício "
                                         "(ESCIMPSEGBRU) inválido"),
                          QStringLiteral("Valor igual a zero"), QStringLiteral("deveria ser diferente a"),
                          Texto("ESCIMPSEGBRU"), QStringLiteral("0")});

    const bool contribuicao = NumeroValido(Campo("ESCVALORMON"));
    if (contribuicao)
        totalContribuicoes_ += Valor("ESCVALORMON");
    if (NumeroValido(Campo("ESCVALORPROV")))
        totalProvisoes_ += Valor("ESCVALORPROV");
    // The plan has its sum from its first line on; an amount that is no
    // number adds nothing to it.
    Decimal &soma = somasPlanos_[CompletaZerosTexto(Texto("PLNCODIGO"), 20)];
    if (contribuicao)
        soma += Valor("ESCVALORMON");
    GuardaPlanoEst();
}

void TRegra5997::ChecaTotais()
{
    // A last line that ended with its mark set keeps every check across the file away.
    if (LinhaComErro)
        return;
    if (MesAnoEst.toString(QStringLiteral("yyyyMMdd")) == QLatin1String("20090101"))
        ChecaProvisoes();
    for (const TComparacaoPlanos5997 &c : ComparacoesPlanos5997)
        if (ApartirDe(c.DesdeMes))
            ComparaPlanos(c);
    if (ApartirDe("20090601"))
        ChecaTotalCadastro();
    ChecaPlanosDoCadastro();
}

void TRegra5997::ChecaProvisoes()
{
    vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT SUM(vdrValor) AS VALOR FROM ValoresProvTec "
                                                   "WHERE cmpID IN (3416, 3426, 3434) AND entCodigo = :empresa "
                                                   "AND mrfMesAno = :mes"));
    q.bind(QStringLiteral("empresa"), EmpresaEst);
    q.bind(QStringLiteral("mes"), Mes());
    q.exec();
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.close();
    const Decimal valor = v.isNull() ? Decimal() : Decimal::fromDouble(v.toDouble());
    if ((totalProvisoes_ - valor).abs() <= Decimal::fromInt(1))
        return;
    TTextosChecagem t{QStringLiteral("Estatísticas de Contribuições - O total do valor informado no campo "
                                     "ESCVALORPROV do arquivo EST307"),
                      QStringLiteral("Total do valor informado nos campos 3416, 3426, 3434 do Quadro 16"), Igual5997,
                      FormataValorEst(totalProvisoes_), FormataValorEst(valor)};
    // The key is both totals written one after the other.
    t.Chave = NumeroGeralEst(totalProvisoes_) + NumeroGeralEst(valor);
    RegistraArquivo("19", t);
}

void TRegra5997::ComparaPlanos(const TComparacaoPlanos5997 &c)
{
    // A contribution below zero counts 0, and so does one not given.
    vek::sql::Query q(
        *ConexaoBase,
        QStringLiteral("SELECT p.plnCodigo, SUM(iif(c.ctaContribuicao1 >= 0, c.ctaContribuicao1, 0) "
                       "+ iif(c.ctaContribuicao2 >= 0, c.ctaContribuicao2, 0) "
                       "+ iif(c.ctaContribuicao3 >= 0, c.ctaContribuicao3, 0) "
                       "+ iif(c.ctaContribuicao4 >= 0, c.ctaContribuicao4, 0)) AS VALOR "
                       "FROM Contribuicoes c, Planos p WHERE c.entCodigo = p.entCodigo AND c.mrfMesAno = :mes "
                       "AND c.plnCodigo = p.plnCodigo AND c.entCodigo = :empresa AND %1 "
                       "GROUP BY p.plnCodigo ORDER BY p.plnCodigo")
            .arg(QLatin1String(c.Condicao)));
    q.bind(QStringLiteral("mes"), Mes());
    q.bind(QStringLiteral("empresa"), EmpresaEst);
    q.exec();
    const Decimal tolerancia = c.ComTolerancia ? Decimal::fromInt(1) : Decimal();
    while (q.next()) {
        const QString plano = q.value(0).toString();
        const auto soma = somasPlanos_.constFind(CompletaZerosTexto(plano, 20));
        if (soma == somasPlanos_.cend())
            continue;
        const Decimal cadastro = Decimal::fromDouble(q.value(1).toDouble());
        if ((soma->roundedHalfEven(2) - cadastro.roundedHalfEven(2)).abs() <= tolerancia)
            continue;
        RegistraArquivo(c.Critica, {texto5997(c.TextoEsq) + plano + texto5997(c.TextoEsqFim),
                                    texto5997(c.TextoDir) + plano + texto5997(c.TextoDirFim), Igual5997,
                                    FormataValorEst(*soma), FormataValorEst(cadastro)});
    }
}

void TRegra5997::ChecaTotalCadastro()
{
    // The register's total of the month, of the plans by simple distribution
    // or cover capitals, a contribution not given counting 0 and a row
    // summing to 0 left out. Without such a row there is no total to compare.
    vek::sql::Query q(*ConexaoBase,
                      QStringLiteral("SELECT SUM(coalesce(c.ctaContribuicao1, 0) + coalesce(c.ctaContribuicao2, 0) "
                                     "+ coalesce(c.ctaContribuicao3, 0) + coalesce(c.ctaContribuicao4, 0)) AS contVEK "
                                     "FROM Contribuicoes c, Planos d "
                                     "WHERE (coalesce(c.ctaContribuicao1, 0) + coalesce(c.ctaContribuicao2, 0) "
                                     "+ coalesce(c.ctaContribuicao3, 0) + coalesce(c.ctaContribuicao4, 0)) <> 0 "
                                     "AND d.trgCodigo IN (2, 3) AND c.plnCodigo = d.plnCodigo "
                                     "AND c.entCodigo = d.entCodigo AND c.mrfMesAno = :mes AND c.entCodigo = :empresa"));
    q.bind(QStringLiteral("mes"), Mes());
    q.bind(QStringLiteral("empresa"), EmpresaEst);
    q.exec();
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.close();
    if (v.isNull())
        return;
    const Decimal cadastro = Decimal::fromDouble(v.toDouble());
    if ((totalContribuicoes_ - cadastro).abs() <= Decimal::fromInt(100))
        return;
    RegistraArquivo("31", {QStringLiteral("Somatório do campo ESCVALORMON do arquivo EST307"),
                           QStringLiteral("Valor do Total das Contribuições"), Igual5997,
                           FormataValorEst(totalContribuicoes_), FormataValorEst(cadastro)});
}

void TRegra5997::ChecaPlanosDoCadastro()
{
    // One row per plan and its contributions: a plan is reported once for
    // every distinct row the register holds of it.
    vek::sql::Query q(*ConexaoBase,
                      QStringLiteral("SELECT DISTINCT p.entCodigo, p.plnCodigo AS PLNCODIGO, "
                                     "coalesce(c.ctaContribuicao1, 0), coalesce(c.ctaContribuicao2, 0), "
                                     "coalesce(c.ctaContribuicao3, 0), coalesce(c.ctaContribuicao4, 0) "
                                     "FROM Contribuicoes c, Entidades e, Planos p "
                                     "WHERE c.entCodigo = e.entCodigo AND p.trgCodigo <> 1 AND c.entCodigo = :empresa "
                                     "AND c.mrfMesAno = :mes AND c.entCodigo = p.entCodigo "
                                     "AND c.plnCodigo = p.plnCodigo ORDER BY p.plnCodigo"));
    q.bind(QStringLiteral("empresa"), EmpresaAtual);
    q.bind(QStringLiteral("mes"), Mes());
    ChecaPlanosAusentes({"33", true}, q, 307);
}

} // namespace
} // namespace est

REGISTRA_REGRA_EST(5997, est::TRegra5997);
