// Rule 5996, the benefits-granted file (EST306): each line that passed
// checks 1-40 against the company's plan register (116-120) and into the
// file's sums; after the file, when its last line passed them too, the
// average ages (107, 108), the reserves against quadro 16 (109), the benefits
// of each plan against the monthly benefit quadros (115) and the plans with
// a mathematical provision of benefits granted that the file lacks (121).
//
// Every value reaches the database bound; the plan code and the rate are
// those of a line whose fields passed their checks.
#include "statistics/rules/Regra5996.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "platform/sql/Query.h"
#include "statistics/ProgRegrasEstatisticos.h"

#include <QDate>
#include <QVariant>
#include <optional>

namespace est {

namespace {

using vek::text::Decimal;

// The plan checks 116-119 run from June 2009, the benefit totals from January 2009.
const QDate InicioCadastroPlanos5996(2009, 6, 1);
const QDate InicioBeneficios5996(2009, 1, 1);

enum ConsultaPlano5996 { EventoPlano5996, RendaPlano5996, JurosPlano5996, TabuasPlano5996 };

// The amount taken to the nearest hundredth, half away from zero.
Decimal Centesimos5996(const Decimal &valor)
{
    Decimal r;
    Decimal::parse(valor.toText(2, false).toLatin1(), &r);
    return r;
}

QDate MesEst5996()
{
    return QDate(MesAnoEst.year(), MesAnoEst.month(), 1);
}

// The first column of the first row the query finds, run with the company
// and the plan; nothing when it finds no row.
std::optional<QVariant> PrimeiroValor5996(vek::sql::Query &q, int plano)
{
    q.bind(QStringLiteral("empresa"), EmpresaEst);
    q.bind(QStringLiteral("plano"), plano);
    q.exec();
    std::optional<QVariant> r;
    if (q.next())
        r = q.value(0);
    q.close();
    return r;
}

} // namespace

vek::sql::Query &TRegra5996::ConsultaPlano(int indice, const QString &sql)
{
    std::unique_ptr<vek::sql::Query> &q = consultasPlano_[size_t(indice)];
    if (!q)
        q = std::make_unique<vek::sql::Query>(*ConexaoBase, sql);
    return *q;
}

void TRegra5996::ChecagensPlano()
{
    const QString igual = QStringLiteral("deveria ser igual a");
    const int plano = Inteiro("PLNCODIGO");
    if (MesAnoEst >= InicioCadastroPlanos5996) {
        vek::sql::Query &evento = ConsultaPlano(
            EventoPlano5996, QStringLiteral("SELECT a.tpevid AS tpevidplanos FROM Planos AS a WHERE a.entCodigo = :empresa "
                                            "AND a.tpevid <> :tpevid AND a.plnCodigo = :plano"));
        evento.bind(QStringLiteral("tpevid"), Inteiro("TPEVID"));
        if (const auto v = PrimeiroValor5996(evento, plano))
            RegistraChecagem({"116", true}, {QStringLiteral("Campo TPEVID do arquivo EST306"),
                                             QStringLiteral("Campo TPEVID do Cadastro de Planos"), igual, Texto("TPEVID"),
                                             v->toString(), std::nullopt, QString()});

        vek::sql::Query &renda = ConsultaPlano(
            RendaPlano5996, QStringLiteral("SELECT a.tprenid AS tprenidplanos FROM Planos AS a WHERE a.entCodigo = :empresa "
                                           "AND a.tprenid <> :tprenid AND a.plnCodigo = :plano"));
        renda.bind(QStringLiteral("tprenid"), Texto("TPRENID"));
        if (const auto v = PrimeiroValor5996(renda, plano))
            RegistraChecagem({"117", true}, {QStringLiteral("Campo TPRENID do arquivo EST306"),
                                             QStringLiteral("Campo TPRENID do Cadastro de Planos"), igual,
                                             Texto("TPRENID"), v->toString(), std::nullopt, QString()});

        const Decimal taxa = Valor("PBCTAXAJUROS");
        vek::sql::Query &juros = ConsultaPlano(
            JurosPlano5996, QStringLiteral("SELECT a.plnTaxaJuros AS jurosplanos FROM Planos AS a WHERE a.entCodigo = :empresa "
                                           "AND a.plnTaxaJuros <> :juros AND a.plnCodigo = :plano"));
        juros.bind(QStringLiteral("juros"), taxa.toDouble());
        if (const auto v = PrimeiroValor5996(juros, plano))
            RegistraChecagem({"118", true}, {QStringLiteral("Campo PBCTAXAJUROS do arquivo EST306"),
                                             QStringLiteral("Campo PLNTAXAJUROS do Cadastro de Planos"), igual,
                                             FormataValorEst(taxa), FormataValorEst(Decimal::fromDouble(v->toDouble())),
                                             std::nullopt, QString()});

        // The line's table must be one of the plan's tables that are filled
        // in; a table left empty in the register does not hide the others.
        if (Campo("TPRENID") != QByteArrayView("01")) {
            vek::sql::Query &tabuas = ConsultaPlano(
                TabuasPlano5996,
                QStringLiteral("SELECT a.tboidMortMasc, a.tboidMortFem, a.tboidBenMasc, a.tboidBenFem, a.tboidMortInv "
                               "FROM Planos AS a WHERE a.entCodigo = :empresa AND a.plnCodigo = :plano "
                               "AND (a.tboidMortMasc IS NOT NULL OR a.tboidMortFem IS NOT NULL "
                               "OR a.tboidBenMasc IS NOT NULL OR a.tboidBenFem IS NOT NULL OR a.tboidMortInv IS NOT NULL) "
                               "AND (a.tboidMortMasc IS NULL OR a.tboidMortMasc <> :tboid) "
                               "AND (a.tboidMortFem IS NULL OR a.tboidMortFem <> :tboid) "
                               "AND (a.tboidBenMasc IS NULL OR a.tboidBenMasc <> :tboid) "
                               "AND (a.tboidBenFem IS NULL OR a.tboidBenFem <> :tboid) "
                               "AND (a.tboidMortInv IS NULL OR a.tboidMortInv <> :tboid)"));
            tabuas.bind(QStringLiteral("tboid"), Inteiro("TBOID"));
            if (PrimeiroValor5996(tabuas, plano))
                RegistraChecagem(
                    {"119", true},
                    {QStringLiteral("Campo TBOID do arquivo EST306"),
                     QStringLiteral(" Não é igual a nenhum dos campos tboidmortmasc, tboidmortfem, tboidbenmasc, tboidbenfem"),
                     igual, Texto("TBOID"), QStringLiteral("Código Válido"), std::nullopt, QString()});
        }
    }
    // 120 has an empty Chave, like the checks before it; when it finds
    // nothing, the next check that keeps Chave still finds the last one.
    const QString chave = VariaveisEst.Chave;
    VariaveisEst.Chave.clear();
    if (ChecaPlanoExiste({"120", true}, 306))
        VariaveisEst.Chave = chave;
}

void TRegra5996::Acumula()
{
    reservas_ += Valor("PBCVALORRESER");
    if (const int idade = Inteiro("PBCIDADE")) {
        ++idades_;
        somaIdades_ += idade;
    }
    if (const int idade = Inteiro("PBCIDADBENREV")) {
        ++idadesReversao_;
        somaIdadesReversao_ += idade;
    }
    const QString chave = CompletaZerosTexto(Texto("PLNCODIGO"), 20);
    auto it = indicePlanos_.constFind(chave);
    if (it == indicePlanos_.cend()) {
        it = indicePlanos_.insert(chave, beneficiosPlanos_.size());
        beneficiosPlanos_.emplace_back();
    }
    beneficiosPlanos_[*it] += Valor("PBCVALORBENEF");
    GuardaPlanoEst();
}

void TRegra5996::ChecaTotais()
{
    // Nothing across the file when its last line failed a check 1-40.
    if (LinhaComErro)
        return;
    ChecaMediaIdades("107", somaIdades_, idades_,
                     " - Média da soma das Idades dos Participantes/Segurados/Beneficiários (PBCIDADE) imprevista");
    // Decided by the last line alone.
    const int tprenid = Inteiro("TPRENID");
    if (tprenid == 3 || tprenid == 7)
        ChecaMediaIdades("108", somaIdadesReversao_, idadesReversao_,
                         " - Média da soma das idades dos beneficiários da reversão (PBCIDADBENREV) imprevista");
    ChecaReservas();
    if (MesAnoEst >= InicioBeneficios5996)
        ChecaBeneficiosPlanos();
    indicePlanos_.clear();
    beneficiosPlanos_.clear();
    ChecaPlanosProvisao();
}

void TRegra5996::ChecaMediaIdades(const char *critica, qint64 soma, qint64 quantidade, const char *titulo)
{
    // An average above 100 months passes; so 100,50 does and 100 does not.
    if (100 * quantidade < soma)
        return;
    const QString media = quantidade == 0 ? QStringLiteral("0")
                                          : FormataValorEst(Decimal::fromDouble(double(soma) / double(quantidade)));
    RegistraChecagem({critica, true}, {Titulo(titulo), QStringLiteral("Média válida em meses"),
                                       QStringLiteral("deveria ser maior que"), media, QStringLiteral("100")});
}

void TRegra5996::ChecaReservas()
{
    // The end of validity is compared strictly: a field whose validity ends
    // in the month is left out.
    vek::sql::Query q(*ConexaoBase,
                      QStringLiteral("SELECT SUM(B.vdrValor) AS VALOR FROM ValoresProvTec B "
                                     "WHERE B.cmpID IN (3411, 3415, 3428, 3436) AND B.entCodigo = :empresa "
                                     "AND B.mrfMesAno = :mes AND EXISTS (SELECT VC.cmpID FROM VigenciaCampos VC "
                                     "WHERE ")
                                     + CondicaoCampoVigenteFimEstrito(QStringLiteral("VC"), QStringLiteral(":mes"))
                                     + QStringLiteral(" "
                                     "AND B.cmpID = VC.cmpID)"));
    q.bind(QStringLiteral("empresa"), EmpresaEst);
    q.bind(QStringLiteral("mes"), MesEst5996());
    q.exec();
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.close();
    const Decimal valor = v.isNull() ? Decimal() : Decimal::fromDouble(v.toDouble());
    if ((reservas_ - valor).abs() <= Decimal::fromInt(1))
        return;
    // Location and Chave stay as the last finding left them.
    RegistraChecagem({"109", true},
                     {Titulo(" - O total do campo PBCVALORRESER do arquivo EST306"),
                      QStringLiteral("Somatório dos valores da provisão matemática de benefícios concedidos, "
                                     "informados no quadro 16"),
                      QStringLiteral("deveria ser igual a"), FormataValorEst(reservas_), FormataValorEst(valor),
                      VariaveisEst.Linha});
}

void TRegra5996::ChecaBeneficiosPlanos()
{
    vek::sql::Query q(*ConexaoBase,
                      QStringLiteral("SELECT p.plnCodigo AS PLNCODIGO, "
                                     "SUM(iif(B.benBeneficio1 >= 0, B.benBeneficio1, 0) "
                                     "+ iif(B.benBeneficio2 >= 0, B.benBeneficio2, 0) "
                                     "+ iif(B.benBeneficio3 >= 0, B.benBeneficio3, 0) "
                                     "+ iif(B.benBeneficio4 >= 0, B.benBeneficio4, 0)) AS VALOR "
                                     "FROM Beneficios B, Planos p WHERE B.entCodigo = p.entCodigo "
                                     "AND B.mrfMesAno = :mes AND B.plnCodigo = p.plnCodigo AND B.entCodigo = :empresa "
                                     "GROUP BY p.plnCodigo ORDER BY p.plnCodigo"));
    q.bind(QStringLiteral("empresa"), EmpresaEst);
    q.bind(QStringLiteral("mes"), MesEst5996());
    q.exec();
    while (q.next()) {
        const QString plano = q.value(0).toString();
        const auto it = indicePlanos_.constFind(CompletaZerosTexto(plano, 20));
        if (it == indicePlanos_.cend())
            continue;
        const Decimal arquivo = beneficiosPlanos_[*it];
        const QVariant v = q.value(1);
        const Decimal valor = v.isNull() ? Decimal() : Decimal::fromDouble(v.toDouble());
        if ((Centesimos5996(arquivo) - Centesimos5996(valor)).abs() <= Decimal::fromInt(1))
            continue;
        RegistraChecagem({"115", true},
                         {QStringLiteral("Total dos valores informados no campo PBCVALORBENEF, para o plnCodigo: ") + plano
                              + QStringLiteral(", do arquivo EST306"),
                          QStringLiteral("Total do valor, para o plncodigo: ") + plano
                              + QStringLiteral(", informado nos Quadros  41, 58, 62 72"),
                          QStringLiteral("deveria ser igual a"), FormataValorEst(arquivo), FormataValorEst(valor),
                          QString(), QString()});
    }
}

void TRegra5996::ChecaPlanosProvisao()
{
    vek::sql::Query planos(*ConexaoBase,
                           QStringLiteral("SELECT DISTINCT p.entCodigo, p.plnCodigo AS PLNCODIGO "
                                          "FROM Planos p, ValoresProvMat v, Entidades e "
                                          "WHERE v.entCodigo = e.entCodigo AND v.cmpID IN (2727, 2803, 2820, 3086) "
                                          "AND v.entCodigo = p.entCodigo AND v.plnCodigo = p.plnCodigo "
                                          "AND v.entCodigo = :empresa AND v.mrfMesAno = :mes AND abs(v.vdrValor) > 0 "
                                          "ORDER BY p.plnCodigo"));
    planos.bind(QStringLiteral("empresa"), EmpresaAtual);
    planos.bind(QStringLiteral("mes"), MesEst5996());
    // 121 has an empty Chave (nothing is recorded after it).
    VariaveisEst.Chave.clear();
    ChecaPlanosAusentes({"121", true}, planos, 306);
}

} // namespace est
