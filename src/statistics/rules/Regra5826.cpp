// Rule 5826: the benefits-to-regularise file (EST303). Every line's fields,
// the provision against the sum of its two parts and the plan against the
// company's plan register; after the last line the file's total provision
// against the provision fields of quadro 16, and the plans with mathematical
// provisions in the month that no clean line of the file names.
//
// Texts after the prefix are written as they stand, blanks and slips
// included: they go into the error files the regulator reads.
#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "statistics/ProgRegrasEstatisticos.h"

#include <QDate>
#include <QVariant>
#include <memory>
#include <string_view>

namespace est {

namespace {

using vek::text::Decimal;

class TRegra5826 final : public TRegraEst {
public:
    TRegra5826() : TRegraEst(ParametrosProgramaEst(5826)) {}

protected:
    void Passo() override;
    void ChecagensFormato() override;
    void ChecagensConsistencia() override { GuardaPlanoEst(); }
    void ChecaTotais() override;

private:
    // A criticism of a line clears its mark: the line's plan then counts as
    // present in the file.
    void RegistraCritica(const char *critica, const TTextosChecagem &t)
    {
        RegistraChecagem({critica, true}, t);
        LinhaComErro = false;
    }

    Decimal totalArquivo_;
};

void TRegra5826::Passo()
{
    // Every line read counts in the file's total, also one the leading
    // checks reject.
    if (NumeroValido(Campo("EBRVALORPBAR")))
        totalArquivo_ += Valor("EBRVALORPBAR");
    TRegraEst::Passo();
}

void TRegra5826::ChecagensFormato()
{
    const QString igual = QStringLiteral("deveria ser igual a");
    const QByteArrayView plano = Campo("PLNCODIGO");
    if (!InteiroValido(plano))
        RegistraChecagem({"9"}, {Titulo(" - Campo PLNCODIGO inválido"),
                                 QStringLiteral("PLNCODIGO válido conforme tabela Planos do Vek"), igual,
                                 TextoEst(plano), QStringLiteral("inteiro")});
    ChecaCodigoInteiro({"11"}, "EBRTEMPO", "  - Número da meses (EBRTEMPO) inválido");
    ChecaCPF({"12"}, "EBRCPFPART", "  - Número do CPF do Participante (EBRCPFPART) inválido",
             " - CPF do Participante (EBRCPFPART) inválido");
    ChecaCPF({"13"}, "EBRCPFBENF", "  - Número do CPF do Beneficiário (EBRCPFBENF) inválido",
             " - CPF do Beneficiário (EBRCPFBENF) inválido");
    if (ChecaData({"14"}, "MRFMESANO", " - Data do mês referência (MRFMESANO) inválida"))
        ChecaDiaReferencia({"14"}, " - Dia do mês referência (MRFMESANO) inválido");
    const bool provisao = ChecaValor(
        {"15"}, "EBRVALORPBAR", " - Valor monetário da Provisão de Benefícios a regularizar (EBRVALORPBAR) inválido");
    const bool beneficios = ChecaValor({"16"}, "EBRVALORTOTBEM", " - Valor de Benefícios (EBRVALORTOTBEM) inválido");
    const bool atualizacao = ChecaValor({"17"}, "EBRVALORTOTATU", " - Valor da Atualização (EBRVALORTOTATU) inválido");

    for (const char *campo : {"EBRCPFPART", "EBRCPFBENF"}) {
        Decimal cpf;
        if (!ValorNumero(Campo(campo), &cpf) || !cpf.isZero())
            continue;
        const bool participante = std::string_view(campo) == "EBRCPFPART";
        RegistraCritica(participante ? "18" : "19",
                        {Titulo(participante ? " - CPF do Participante (EBRCPFPART) inválido"
                                             : " - CPF do Beneficiário (EBRCPFBENF) inválido"),
                         QStringLiteral("Número válido para o CPF"), igual, Texto(campo),
                         QStringLiteral("CPF Válido")});
    }

    // The amounts are compared as written, to the cent: 0,10 + 0,20 is 0,30.
    if (provisao && beneficios && atualizacao) {
        const Decimal pbar = Valor("EBRVALORPBAR");
        const Decimal soma = Valor("EBRVALORTOTBEM") + Valor("EBRVALORTOTATU");
        if (pbar != soma)
            RegistraCritica("21", {Titulo(" - A soma dos valores dos campos (EBRVALORTOTBEM + EBRVALORTOTATU) é "
                                          "diferente do valor constante no campo (EBRVALORPBAR)"),
                                   QStringLiteral("Total do valor informado no campo EBRVALORPBAR"), igual,
                                   NumeroGeralEst(pbar), NumeroGeralEst(soma)});
    }

    // A code that is no integer is not put to the database (error 9 says so).
    if (!ChecaPlanoExiste({"22", true}, 303))
        LinhaComErro = false;
}

void TRegra5826::ChecaTotais()
{
    vek::sql::Query total(*ConexaoBase,
                          QStringLiteral("SELECT SUM(vdrValor) AS VALOR FROM ValoresProvTec "
                                         "WHERE cmpID IN (3421, 3429, 3438) AND entCodigo = :empresa "
                                         "AND mrfMesAno = :mes"));
    total.bind(QStringLiteral("empresa"), EmpresaEst);
    const QDate mes(MesAnoEst.year(), MesAnoEst.month(), 1);
    total.bind(QStringLiteral("mes"), mes);
    total.exec();
    const QVariant v = total.next() ? total.value(0) : QVariant();
    total.close();
    const Decimal valor = v.isNull() ? Decimal() : Decimal::fromDouble(v.toDouble());
    if ((totalArquivo_ - valor).abs() > Decimal::fromInt(1)) {
        VariaveisEst.TextoEsq = QStringLiteral(
            "Benefícios a Regularizar - O total do valor informado no campo EBRVALORPBAR do arquivo EST303");
        VariaveisEst.TextoDir = QStringLiteral("Total do valor informado nos campos 3421,3429 e 3438 do Quadro 16");
        VariaveisEst.Operador = QStringLiteral("deveria ser igual a");
        VariaveisEst.ValorEsq = FormataValorEst(totalArquivo_);
        VariaveisEst.ValorDir = FormataValorEst(valor);
        VariaveisEst.Critica = QStringLiteral("20");
        VariaveisEst.Linha.clear();
        VariaveisEst.Justificavel = true;
        Registra();
    }

    vek::sql::Query planos(*ConexaoBase,
                           QStringLiteral("SELECT DISTINCT v.entCodigo, v.plnCodigo AS PLNCODIGO "
                                          "FROM ValoresProvMat v, Entidades e "
                                          "WHERE v.cmpID IN (2721, 2796, 2813, 3080) AND v.entCodigo = e.entCodigo "
                                          "AND v.entCodigo = :empresa AND v.mrfMesAno = :mes AND abs(v.vdrValor) > 0 "
                                          "ORDER BY v.plnCodigo"));
    planos.bind(QStringLiteral("empresa"), EmpresaAtual);
    planos.bind(QStringLiteral("mes"), mes);
    ChecaPlanosAusentes({"23", true}, planos, 303);
}

} // namespace
} // namespace est

REGISTRA_REGRA_EST(5826, est::TRegra5826);
