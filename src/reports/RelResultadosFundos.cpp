#include "reports/RelResultadosFundos.h"

#include "assets/ComposicaoFundosRegras.h"
#include "assets/RelBensListas.h"
#include "assets/ResOutrosValoresRegras.h"
#include "frame/FormatoCPFCNPJ.h"
#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "platform/core/Exception.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"
#include "reports/RelCatalogo.h"

#include <QStringList>
#include <array>

namespace rpt = vek::report;

namespace relresultadosfundos_detail {

// The window's member row of a quadro 75.
const TResOutrosValores *ResOutros(int quaID)
{
    for (const TResOutrosValores &m : MembrosResOutrosValores())
        if (m.QuaID == quaID)
            return &m;
    throw EVek(QStringLiteral("Quadro de resultados de fundos desconhecido: %1.").arg(quaID));
}

// The results page of a composition window showing that quadro.
const TPaginaComposicao *PaginaResultados(int quaID)
{
    for (const TComposicao *c : {&ComposicaoFundosExclusivos(), &ComposicaoFundosCategorias()})
        for (const TPaginaComposicao &p : c->Paginas)
            if (p.Conteudo == TConteudoComposicao::Resultados && p.QuaID == quaID)
                return &p;
    throw EVek(QStringLiteral("Quadro de resultados de fundos desconhecido: %1.").arg(quaID));
}

using O = TOrdemResultados;
using R = TReinicioResultados;

// A quadro 75: one title line, a plain box when nothing is filled.
TResultadosFundos Plano(int quaID, const QString &titulo, O ordem, R reinicio)
{
    return {ResOutros(quaID), nullptr, titulo, {}, ordem, reinicio, "###,###,###,##0.00",
            TReacaoVazio::Simples, QStringLiteral("Não existem valores informados para o ") + titulo + QLatin1Char(' ')};
}

// A quadro 81: two title lines, an information box when nothing is filled.
TResultadosFundos Exclusivo(int quaID, const QString &titulo, const QString &categoria,
                            const QString &vazio)
{
    return {nullptr, PaginaResultados(quaID), titulo,
            categoria + QStringLiteral("Resultados e Outros Valores"), O::Numero, R::Fundo, "#,##0.00",
            TReacaoVazio::Fixa,
            QStringLiteral("Não foram preenchidas informações para o Quadro ") + vazio
                + QStringLiteral(" - Resultados e Outros Valores.")};
}

// The exclusive public-bond funds of a class.
TResultadosFundos Categoria(int quaID, const char *numero, const char *classe)
{
    const QString n = QLatin1String(numero);
    return Exclusivo(quaID,
                     QStringLiteral("Quadro ") + n + QStringLiteral(" - Composição de Fundos Exclusivos de Títulos Públicos -"),
                     QString::fromUtf8(classe) + QStringLiteral(" - "), n + QStringLiteral(" - Composição dos Fundos"));
}

// The nine reports, in the order of TRelResultados. Built on first use: the
// rows point into the windows' own tables.
const std::array<TResultadosFundos, 9> &Membros()
{
    static const std::array<TResultadosFundos, 9> membros{{
        Plano(247, QStringLiteral("Quadro 75A - Resultados e Outros Valores - FIE"), O::Campo,
              R::Fundo),
        Plano(340, QStringLiteral("Quadro 75B - Resultados e Outros Valores - FIFE"),
              O::Numero, R::FundoLigado),
        Plano(344, QStringLiteral("Quadro 75C - Resultados e Outros Valores - FIE"), O::Campo,
              R::Nunca),
        Plano(345, QStringLiteral("Quadro 75D - Resultados e Outros Valores - FIFE"),
              O::Numero, R::Fundo),
        Exclusivo(268, QStringLiteral("Quadro 81 - Composição dos Fundos -"), QString(),
                  QStringLiteral("81 - Fundos")),
        Categoria(284, "81A", "Investimento de Curto Prazo"),
        Categoria(289, "81B", "Investimento Diferenciado"),
        Categoria(294, "81C", "Investimento Cambial"),
        Categoria(300, "81D", "Investimento de Renda Fixa"),
    }};
    static_assert(std::tuple_size_v<std::decay_t<decltype(membros)>> == size_t(TRelResultados::Quantidade),
                  "a report for every TRelResultados, in its order");
    return membros;
}

// Columns of the portrait page: headings and titles at the left, values at the right.
constexpr double XRotulo = 10, XChave = 110, LarguraChave = 300, AlturaChave = 20;
constexpr double XTitulo = 20, LarguraTitulo = 530, XValor = 560, LarguraValor = 148, AlturaLinha = 17;

} // namespace relresultadosfundos_detail

int TResultadosFundos::Quadro() const
{
    return Valores ? Valores->QuaID : Pagina->QuaID;
}

QString TResultadosFundos::Tabela() const
{
    return Valores ? QString::fromLatin1(Valores->Tabela) : QStringLiteral("ValoresResOutros");
}

bool TResultadosFundos::PorTipoPlano() const
{
    return Valores && Valores->PorTipoPlano;
}

bool TResultadosFundos::FundoLigado() const
{
    return Valores && Valores->FundoLigado;
}

const TResultadosFundos &ResultadosFundos(TRelResultados rel)
{
    return relresultadosfundos_detail::Membros().at(size_t(rel));
}

std::span<const TResultadosFundos> MembrosResultadosFundos()
{
    return relresultadosfundos_detail::Membros();
}

QString SqlResultadosFundos(const TResultadosFundos &m)
{
    // The table is the member's constant; every value is bound.
    const QString tabela = m.Tabela();
    QString chaves = QStringLiteral("V.FUNCGC");
    QString origem = tabela + QStringLiteral(" V");
    QString filtro;
    QString valores = QStringLiteral("FUNCGC"); // a value's key, of the key read
    QString ligacao = QStringLiteral("V.FUNCGC = K.FUNCGC");
    QString ordem = QStringLiteral("K.FUNCGC");
    if (m.PorTipoPlano()) {
        QStringList tipos;
        for (int t : TiposPlanoResultados)
            tipos << QString::number(t);
        chaves = QStringLiteral("V.tpCodigo, T.tpNome, ") + chaves;
        origem += QStringLiteral(" INNER JOIN TiposPlanosDerivativos T ON T.tpCodigo = V.tpCodigo");
        filtro += QStringLiteral(" AND V.tpCodigo IN (%1)").arg(tipos.join(QStringLiteral(", ")));
        valores += QStringLiteral(", tpCodigo");
        ligacao += QStringLiteral(" AND V.tpCodigo = K.tpCodigo");
        ordem = QStringLiteral("K.tpCodigo, ") + ordem;
    }
    if (m.FundoLigado()) {
        chaves += QStringLiteral(", V.cnpjFiqe");
        valores += QStringLiteral(", cnpjFiqe");
        ligacao += QStringLiteral(" AND V.cnpjFiqe = K.cnpjFiqe");
        ordem += QStringLiteral(", K.cnpjFiqe");
    }
    // The composition's funds are those with rows of the page's type code; a
    // fund's values are read whatever their type code.
    if (m.Pagina) {
        filtro += QStringLiteral(" AND V.tpCodigo = :tpCodigo");
        chaves += QStringLiteral(", V.entCodigo, V.mrfMesAno"); // the header's code and month
    }
    ordem += m.Ordem == TOrdemResultados::Campo ? QStringLiteral(", C.cmpID") : QStringLiteral(", C.cmpNumero, C.cmpID");
    // The month's values grouped by key and field: a field prints once, and
    // the join finds its value by key instead of running through the month.
    // The table's key holds more than the report's (ENTCODIGOFUN; the type
    // code of 81 to 81D), so a group may have several rows: rows that agree
    // give their value, rows that differ (a null against a value too) are
    // marked vdrConflito and the print procedure reports them.
    return QStringLiteral("SELECT K.*, C.cmpID, C.cmpTitulo, C.cmpFormatacao, C.cmpNumero, V.vdrValor, V.vdrConflito FROM "
                          "(SELECT DISTINCT %1 FROM %2 WHERE V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno%3) K "
                          "LEFT JOIN (SELECT B.cmpID, B.cmpTitulo, B.cmpFormatacao, VC.cmpNumero "
                          "FROM bib_DefCampos B INNER JOIN VigenciaCampos VC ON VC.cmpID = B.cmpID "
                          "WHERE B.quaID = :quaID AND %8) C ON 1 = 1 "
                          "LEFT JOIN (SELECT %4, cmpID, MAX(vdrValor) AS vdrValor, "
                          "MIN(vdrValor) IS NOT MAX(vdrValor) OR COUNT(vdrValor) NOT IN (0, COUNT(*)) AS vdrConflito FROM %5 "
                          "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno GROUP BY %4, cmpID) V "
                          "ON V.cmpID = C.cmpID AND %6 "
                          "ORDER BY %7")
        .arg(chaves, origem, filtro, valores, tabela, ligacao, ordem,
             CondicaoCampoVigente(QStringLiteral("VC"), QStringLiteral(":mrfMesAno")));
}

QString ValorResultados(const TResultadosFundos &m, const QVariant &valor)
{
    if (vek::sql::isNull(valor))
        return QStringLiteral("---");
    return vek::text::formatFloat(QString::fromLatin1(m.Mascara), vek::sql::toDouble(valor));
}

TRptResultadosFundos::TRptResultadosFundos(const TResultadosFundos &membro) : Membro(membro), qryLinhas(ConexaoBase)
{
    namespace d = relresultadosfundos_detail;
    lblTitulo->caption = membro.Titulo;
    if (!membro.Titulo2.isEmpty()) {
        // Under the header's frame, across the page.
        lblTitulo2 = qrbHeader->addLabel(QStringLiteral("lblTitulo2"), QRectF(0, 84, qrbHeader->width(), 20),
                                         membro.Titulo2);
        lblTitulo2->font = rpt::designFont(QStringLiteral("Arial"), 11, true);
        lblTitulo2->alignment = Qt::AlignCenter;
    }
    qrBasico.dataSource = &qryLinhas;
    qrBasico.beforePrint = [this](rpt::Report &) { Contador = 0; };

    // A heading per key: its caption and the key's text (a CNPJ formatted).
    const bool negrito = membro.Pagina != nullptr;
    auto grupo = [&](const char *nome, const char *chave, const char *rotulo, const char *item, const char *campo,
                     bool ehCnpj) {
        rpt::Band *g = qrBasico.addGroup(QLatin1String(nome), d::AlturaChave, QLatin1String(chave));
        RotuloRelatorio(g, QStringLiteral("lbl") + QLatin1String(item).mid(2),
                        QRectF(d::XRotulo, 4, d::XChave - d::XRotulo, 15), QString::fromUtf8(rotulo));
        const QString coluna = QLatin1String(campo);
        rpt::Item *valor = g->addExpression(QLatin1String(item), QRectF(d::XChave, 4, d::LarguraChave, 15),
                                            [this, coluna, ehCnpj]() -> QVariant {
                                                const QVariant v = qryLinhas.value(coluna);
                                                return ehCnpj ? FormataCPFCNPJ(vek::sql::toText(v), TFormatoCPFCNPJ::CNPJ) : vek::sql::toText(v);
                                            });
        valor->font = rpt::designFont(QStringLiteral("Arial"), 8, negrito);
        return g;
    };
    if (membro.PorTipoPlano())
        grupo("qrgTipoPlano", "tpCodigo", "Tipo Plano :", "dbTpNome", "tpNome", false);
    rpt::Band *fundo = grupo("qrgFundo", "FUNCGC", membro.Pagina ? "CNPJ do Fundo : " : "CNPJ do FIE :", "dbFunCGC",
                             "FUNCGC", true);
    rpt::Band *ligado = membro.FundoLigado()
                            ? grupo("qrgFundoLigado", "cnpjFiqe", "CNPJ do FIFE :", "dbCNPJFIQE", "cnpjFiqe", true)
                            : nullptr;
    rpt::Band *reinicio = membro.Reinicio == TReinicioResultados::Fundo         ? fundo
                          : membro.Reinicio == TReinicioResultados::FundoLigado ? ligado
                                                                                : nullptr;
    if (reinicio)
        reinicio->beforePrint = [this](rpt::Band &, bool &) { Contador = 0; };

    // A line per field in force: the numbered title styled by the catalogue, the value.
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), d::AlturaLinha);
    QrlTitulo = RotuloRelatorio(qrbDetalhe, QStringLiteral("QrlTitulo"), QRectF(d::XTitulo, 1, d::LarguraTitulo, 15),
                                QString(), false);
    QrlValor = RotuloRelatorio(qrbDetalhe, QStringLiteral("QrlValor"), QRectF(d::XValor, 1, d::LarguraValor, 15),
                               QString(), false);
    QrlValor->alignment = Qt::AlignRight | Qt::AlignTop;
    qrbDetalhe->beforePrint = [this](rpt::Band &, bool &imprime) {
        // A key whose quadro has no field in the month prints its headings only.
        imprime = !vek::sql::isNull(qryLinhas.value(QStringLiteral("cmpID")));
        if (!imprime)
            return;
        QrlTitulo->caption = TituloNumerado(++Contador, vek::sql::toText(qryLinhas.value(QStringLiteral("cmpTitulo"))));
        AplicaFormatacao(quint8(vek::sql::toInt(qryLinhas.value(QStringLiteral("cmpFormatacao")))), QrlTitulo);
        QrlValor->caption = ValorResultados(Membro, qryLinhas.value(QStringLiteral("vdrValor")));
    };

    AbreEntidade();
    qryLinhas.setSql(SqlResultadosFundos(membro));
    DefineParametro(qryLinhas, QStringLiteral("entCodigo"), Referencia.Empresa, vek::FieldType::String);
    DefineParametro(qryLinhas, QStringLiteral("mrfMesAno"), Referencia.MesAno, vek::FieldType::DateTime);
    DefineParametro(qryLinhas, QStringLiteral("quaID"), membro.Quadro(), vek::FieldType::Integer);
    if (membro.Pagina) {
        DefineParametro(qryLinhas, QStringLiteral("tpCodigo"), membro.Pagina->TipoValores, vek::FieldType::Integer);
        // The code and month of the header are the fund row's, also in a month without the company's row.
        CamposCabecalho(qryLinhas);
        LigaCodigoEMes(&qryLinhas);
    }
    qryLinhas.open();
}

std::unique_ptr<TRptResultadosFundos> MontaResultadosFundos(TRelResultados rel)
{
    return std::make_unique<TRptResultadosFundos>(ResultadosFundos(rel));
}

QString ConflitosResultados(TRptResultadosFundos &rel)
{
    constexpr int Maximo = 10; // lines named in the box
    rpt::QueryDataSource &q = rel.qryLinhas;
    const TResultadosFundos &m = rel.Membro;
    QStringList linhas;
    int conflitos = 0;
    for (int i = 0; i < q.recordCount(); ++i) {
        q.setPosition(i);
        if (!vek::sql::toBool(q.value(QStringLiteral("vdrConflito"))))
            continue;
        if (++conflitos > Maximo)
            continue;
        QStringList partes;
        if (m.PorTipoPlano())
            partes << QStringLiteral("tipo de plano ") + vek::sql::toText(q.value(QStringLiteral("tpNome")));
        partes << QStringLiteral("fundo ") + FormataCPFCNPJ(vek::sql::toText(q.value(QStringLiteral("FUNCGC"))), TFormatoCPFCNPJ::CNPJ);
        if (m.FundoLigado())
            partes << QStringLiteral("FIFE ") + FormataCPFCNPJ(vek::sql::toText(q.value(QStringLiteral("cnpjFiqe"))), TFormatoCPFCNPJ::CNPJ);
        partes << QStringLiteral("campo \"%1\"").arg(vek::sql::toText(q.value(QStringLiteral("cmpTitulo"))));
        linhas << QStringLiteral("- ") + partes.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    q.first();
    if (conflitos == 0)
        return {};
    if (conflitos > Maximo)
        linhas << QStringLiteral("- e mais %1.").arg(conflitos - Maximo);
    return QStringLiteral("O %1 não foi impresso: há valores diferentes gravados para o mesmo campo:\n")
               .arg(m.Titulo.section(QStringLiteral(" - "), 0, 0))
           + linhas.join(QLatin1Char('\n'));
}

void ImprimeResultadosFundos(TRelResultados rel, bool Preview)
{
    const std::unique_ptr<TRptResultadosFundos> r = MontaResultadosFundos(rel);
    if (const QString conflitos = ConflitosResultados(*r); !conflitos.isEmpty()) {
        AvisoRelatorio(conflitos);
        return;
    }
    ImprimeSeHouverDados(*r, Preview, r->Membro.Reacao, r->Membro.Vazio);
}

