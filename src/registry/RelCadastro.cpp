/*
 * Prints the company's registration data as one tall detail block. The constructor adds calculated
 * texts to the query of TRelDadosMes, opens it, and places captions and values at fixed positions,
 * bound by field name. A hook on the detail band then hides the process items when the DPVAT
 * process text is the adhesion term, the same test that feeds the "termo" field. ImprimeCadastro
 * runs the report or passes on the message for a month without data.
 */
#include "registry/RelCadastro.h"

#include "frame/Global.h"
#include "platform/sql/Values.h"
#include "registry/RelCadastrais.h"

namespace rpt = vek::report;

namespace relcadastro_detail {

// The left outer joins keep the company's row when its activity, group, economic link or country
// code is empty or unknown; the description then comes back null and the report still prints.
const char *const SqlCadastro =
    "SELECT Entidades.*, Paises.paisNome, AtividadesEconomicas.aecNome, GruposEconomicos.gecNome, "
    "TiposVinculacao.VinDescricao\n"
    "FROM ((( Entidades left outer join AtividadesEconomicas on Entidades.aeccodigo = AtividadesEconomicas.aeccodigo)\n"
    "  left outer join GruposEconomicos on Entidades.gecCodigo = GruposEconomicos.gecCodigo)\n"
    "  left outer join TiposVinculacao on Entidades.vincodigo = TiposVinculacao.vinCodigo)\n"
    "  left outer join Paises on Entidades.entPais = Paises.paisID\n"
    "WHERE Entidades.mrfMesAno = :mrfMesAno and Entidades.entCodigo = :entCodigo";

// The Yes/No texts and the columns they print.
const char *const SimNaoCadastro[][2] = {{"operSeguros", "pdeOperSeguros"},   {"operPreviden", "pdeOperPrevidencia"},
                                         {"operBloque", "pdeOperPrevidenciaBloq"}, {"operCorret", "pdeOperCorretor"},
                                         {"dpvat", "entDPVAT"},               {"OperVGBL", "pdeOperVGBL"},
                                         {"OperPGBL", "pdeOperPGBL"}};

} // namespace relcadastro_detail

QString NomeMercadoCadastro(int mercado)
{
    // Code 5 has no case and falls to the default, as do codes outside 1 to 8, so the report
    // prints "Natureza: " with nothing after it.
    switch (mercado) {
    case 1: return QStringLiteral("Previdência");
    case 2: return QStringLiteral("Seguros");
    case 3: return QStringLiteral("Resseguradora Local");
    case 4: return QStringLiteral("Resseguradora Admitida");
    case 6: return QStringLiteral("Capitalização");
    case 7: return QStringLiteral("Resseguradora Eventual");
    case 8: return QStringLiteral("Corretores de Resseguro");
    default: return QString();
    }
}

bool TermoAdesaoDPVAT(const QString &processo)
{
    // Apart from the blanks at both ends the match is exact: case and accents count, so the same
    // words in small letters are taken for a process number.
    return processo.trimmed() == QStringLiteral("TERMO DE ADESÃO AO CONVÊNIO");
}

TRptCadastro::TRptCadastro()
    : TRelDadosMes(QStringLiteral("Quadro 1 - Dados Cadastrais - Cadastro"), QLatin1String(relcadastro_detail::SqlCadastro))
{
    using namespace relcadastro_detail;
    // Each pair gives the name of the calculated field first and its source column second. The
    // layout below uses the first name, except for columns printed as they are.
    for (const auto &c : SimNaoCadastro)
        CampoSimNao(qryDados, QLatin1String(c[0]), QLatin1String(c[1]));
    // There is no column for this answer; it is derived from the process text. When it is "yes",
    // the hook at the end hides the process and letter items.
    qryDados.addCalculatedField(QStringLiteral("termo"), [](const rpt::DataSource &ds) -> QVariant {
        return SimNao(TermoAdesaoDPVAT(vek::sql::toText(ds.value(QStringLiteral("entProcessoDPVAT")))));
    });
    // "C" gives "Com" and "S" gives "Sem". Another value stays blank, so that missing data is not
    // shown as either answer.
    qryDados.addCalculatedField(QStringLiteral("FinsLucrativos"), [](const rpt::DataSource &ds) -> QVariant {
        const QString fins = vek::sql::toText(ds.value(QStringLiteral("entFinsLucrativos")));
        return fins == QLatin1String("C") ? QStringLiteral("Com") : fins == QLatin1String("S") ? QStringLiteral("Sem") : QString();
    });
    CampoTexto(qryDados, QStringLiteral("CNPJ"), QStringLiteral("entCGC"), FormataCPFCNPJ);
    // Comes after the calculated fields have been added and before the layout is built on the
    // query.
    AbreDados();

    rpt::Band *b = Detalhe(440);
    rpt::DataSource *d = &qryDados;
    // An entry holds caption, field, left, top, caption width and value width, and in some cases a
    // format. In the right-hand column, 360 + 100 + 250 = 710 is the furthest right that a value
    // reaches.
    CamposRelatorio(b, d,
                    {{"CNPJ:", "CNPJ", 0, 6, 100, 150},
                     {"Nº da Portaria:", "entNumPortaria", 360, 6, 100, 250},
                     {"Endereço:", "entEndereco", 0, 24, 100, 500},
                     {"Bairro:", "entBairro", 0, 42, 100, 250},
                     {"CEP:", "entCEP", 360, 42, 100, 100},
                     {"Cidade:", "entCidade", 0, 60, 100, 250},
                     {"Estado:", "ufSigla", 360, 60, 100, 40},
                     {"País:", "paisNome", 0, 78, 100, 250},
                     {"Est. Estrangeiro:", "entEstEstrangeiro", 360, 78, 100, 250},
                     {"DDI:", "entDDI", 0, 96, 100, 60},
                     {"Telefone:", "entTelefone", 360, 96, 100, 200},
                     {"DDD:", "entDDD", 0, 114, 100, 60},
                     {"FAX:", "entFax", 360, 114, 100, 200},
                     {"E-mail:", "entInternet", 0, 132, 100, 500}});
    RotuloRelatorio(b, QStringLiteral("lblNatureza"), QRectF(0, 150, 100, 15), QStringLiteral("Natureza: "));
    // The market is the global MercadoAtual translated once, when the report is built; it is not
    // read from the company's row. The item is kept in a member so that it can be reached from
    // outside.
    lblMercado = RotuloRelatorio(b, QStringLiteral("lblMercado"), QRectF(102, 150, 250, 15),
                                 NomeMercadoCadastro(MercadoAtual), false);
    CamposRelatorio(b, d,
                    {{"Com/Sem fins lucrativos:", "FinsLucrativos", 360, 150, 140, 60},
                     {"Grupo Econômico:", "gecNome", 0, 168, 130, 450},
                     {"Atividade Econômica:", "aecNome", 0, 186, 130, 450},
                     {"Vinculação Econômica:", "VinDescricao", 0, 204, 130, 450}});
    b->addShape(QStringLiteral("shpOperacoes"), QRectF(0, 224, b->width(), 2), rpt::ShapeKind::HorizontalLine);
    // The last row starts at 412 and is the lowest in the band of 440; a further question needs a
    // higher band.
    CamposRelatorio(b, d,
                    {{"Operou com seguros?", "operSeguros", 0, 232, 250, 40},
                     {"Operou com previdência (planos novos)?", "operPreviden", 0, 250, 250, 40},
                     {"Trabalha com corretora/corretores?", "operCorret", 0, 268, 250, 40},
                     {"Operou com previdência (planos bloqueados)?", "operBloque", 0, 286, 250, 40},
                     {"DPVAT?", "dpvat", 0, 304, 250, 40},
                     {"Processo:", "entProcessoDPVAT", 0, 322, 100, 250},
                     {"Número da Carta:", "entCarta", 360, 322, 100, 250},
                     {"Termo de adesão ao convênio?", "termo", 0, 340, 250, 40},
                     {"Entrada:", "entDataEntradaDPVAT", 0, 358, 60, 80, "dd/mm/yyyy"},
                     {"Início:", "entDataInicioDPVAT", 200, 358, 60, 80, "dd/mm/yyyy"},
                     {"Saída:", "entDataSaidaDPVAT", 400, 358, 60, 80, "dd/mm/yyyy"},
                     {"Site:", "entSite", 0, 376, 100, 500},
                     {"Operou com VGBL/VAGP/VRGP/VRSA/PRI?", "OperVGBL", 0, 394, 250, 40},
                     {"Operou com PGBL/PAGP/PRGP/PRSA/PRI?", "OperPGBL", 0, 412, 250, 40}});

    // Under the adhesion term there is no process to print.
    b->beforePrint = [this](rpt::Band &banda, bool &) {
        // The items are found by "lbl" or "db" plus the field name, so renaming a field in the
        // layout above breaks this lookup. The state is set in both directions, so a row with a
        // real process turns the items on again. "Termo de adesão ao convênio?" stays visible in
        // either case.
        const bool processo = !TermoAdesaoDPVAT(vek::sql::toText(qryDados.value(QStringLiteral("entProcessoDPVAT"))));
        for (const char *nome : {"lblentProcessoDPVAT", "dbentProcessoDPVAT", "lblentCarta", "dbentCarta"})
            banda.item(QLatin1String(nome))->enabled = processo;
    };
}

void ImprimeCadastro(bool Preview)
{
    TRptCadastro rel;
    // The ending carries its own full stop, as MensagemQuadro1 adds none.
    ImprimeSeHouverDados(rel, Preview, MensagemQuadro1(QStringLiteral("Cadastro/Operações.")));
}
