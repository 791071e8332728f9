/*
 * Prints one block of labelled fields per branch of the company in the month, closed by a rule.
 * The constructor adds the derived texts to the query's fields, opens the data and fills the
 * detail band; the print function hands the finished report over with the message naming this part
 * of quadro 1.
 */
#include "registry/RelDependencias.h"

#include "frame/Global.h"
#include "platform/sql/Values.h"
#include "registry/RelCadastrais.h"

namespace rpt = vek::report;

namespace reldependencias_detail {

// Both joins are inner: a branch whose type is not in TiposDependencias, or whose company has no
// row for the month, is not listed. The type comes first in the order, so branches of one type
// stand together.
const char *const SqlDependencias =
    "SELECT t1.*, t2.entNome, t3.tdpDescricao\n"
    "FROM Dependencias t1\n"
    "INNER JOIN Entidades t2 ON t2.entCodigo = t1.entCodigo AND t2.mrfMesAno = t1.mrfMesAno\n"
    "INNER JOIN TiposDependencias t3 ON t3.tdpCodigo = t1.tdpCodigo\n"
    "WHERE t1.entCodigo = :entCodigo AND t1.mrfMesAno = :mrfMesAno\n"
    "ORDER BY t3.tdpDescricao, t1.depNome";

} // namespace reldependencias_detail

// Only the exact letters "I" and "E" have a text; with any other value, or none, the block shows
// the label of the occurrence with nothing beside it.
QString TextoOcorrenciaDependencia(const QString &alteracao)
{
    return alteracao == QLatin1String("I")   ? QStringLiteral("INSTALAÇÃO")
           : alteracao == QLatin1String("E") ? QStringLiteral("ENCERRAMENTO")
                                             : QString();
}

TRptDependencias::TRptDependencias()
    : TRelDadosMes(QStringLiteral("Quadro 1 - Dados Cadastrais - Dependências"),
                    QLatin1String(reldependencias_detail::SqlDependencias))
{
    // CNPJCPF, Ocorrencia and Exterior are names made up here for the layout below; the stored
    // columns depCGC, depAlteracao and depExterior keep their raw values.
    CampoTexto(qryDados, QStringLiteral("CNPJCPF"), QStringLiteral("depCGC"), FormataCPFCNPJ);
    CampoTexto(qryDados, QStringLiteral("Ocorrencia"), QStringLiteral("depAlteracao"), TextoOcorrenciaDependencia);
    CampoSimNao(qryDados, QStringLiteral("Exterior"), QStringLiteral("depExterior"));
    AbreDados();

    Detalhe(132);
    CamposRelatorio(qrbDetalhe, &qryDados,
                    {{"Nome :", "depNome", 0, 6, 80, 330},
                     {"CNPJ/CPF :", "CNPJCPF", 440, 6, 70, 150},
                     {"Tipo :", "tdpDescricao", 0, 24, 80, 330},
                     {"Endereço :", "depEndereco", 0, 42, 80, 500},
                     {"Bairro :", "depBairro", 0, 60, 80, 250},
                     {"C.E.P:", "depCEP", 440, 60, 70, 100},
                     {"Cidade :", "depCidade", 0, 78, 80, 250},
                     {"Estado :", "ufSigla", 340, 78, 50, 40},
                     {"País :", "depPais", 440, 78, 70, 200},
                     {"DDD :", "depDDD", 0, 96, 80, 50},
                     {"Telefone :", "depTelefone", 160, 96, 60, 150},
                     {"Fax :", "depFax", 440, 96, 70, 150},
                     {"Responsável :", "depGerente", 0, 114, 80, 200},
                     {"Tipo de Ocorrência:", "Ocorrencia", 290, 114, 110, 110},
                     {"Dependências no Exterior:", "Exterior", 520, 114, 140, 40}});
    // The rule takes the last 2 of the band's 132, from 130 down, and so separates each branch
    // from the next. A further row of fields means raising the band's height and moving this line
    // with it.
    qrbDetalhe->addShape(QStringLiteral("shpSeparador"), QRectF(0, 130, qrbDetalhe->width(), 2),
                         rpt::ShapeKind::HorizontalLine);
}

void ImprimeDependencias(bool Preview)
{
    TRptDependencias rel;
    ImprimeSeHouverDados(rel, Preview, MensagemQuadro1(QStringLiteral("Dependências.")));
}
