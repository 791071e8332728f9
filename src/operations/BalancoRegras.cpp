/*
 * Answers the balance-sheet window's questions from one constant table, with a row for each
 * outline item and, in it, the exceptions by date, market and kind of entity. SituacaoItemBalanco
 * combines that row with the list of valid quadros to choose the page to show. A second group of
 * functions starts from a quadro id instead and gives its grid, its publication model and the
 * statement that loads it. Nothing here keeps state between calls, and only BuscaIdQuadro touches
 * the database.
 */
#include "operations/BalancoRegras.h"

#include "frame/GradeCatalogo.h"
#include "frame/Vigencia.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"

#include <array>

namespace balancoregras_detail {

using namespace PaginasBalanco;

// The page of the headings: SituacaoItemBalanco dereferences Pagina, so a heading points to this
// string and not to null.
const QString Nenhuma;

// Fills the first five members and leaves the exceptions at their defaults. The pointers are kept,
// not the texts, so the arguments must live as long as the table: literals and namespace-level
// strings.
TItemBalanco ItemDe(const char *texto, int id, const char *numero, const QString *pagina, int ajuda)
{
    return {texto, id, numero, pagina, ajuda};
}

// A statement of the half-year: June and December only (all from 13 on before
// 2003; from 2003 the margin of solvency and the operational limit every month).
TItemBalanco DoSemestre(TItemBalanco i, bool desde2003 = true)
{
    i.SemestralAte2002 = true;
    i.SemestralDesde2003 = desde2003;
    return i;
}

// The position in the table is the item number less one, so inserting or moving a row renumbers
// the outline and the constants of ItemBalancoNomeado must follow. The fourth row, Quadro 22PN, is
// index 3 and PassivoNaoOperacional is 4.
const std::array<TItemBalanco, ItensBalanco> Itens = [] {
    std::array<TItemBalanco, ItensBalanco> t = {{
        ItemDe("Balanço patrimonial", 0, "", &Nenhuma, 1),
        ItemDe("Quadro 22A - Ativo", 34, "22A", &Balanco, 1),
        ItemDe("Quadro 22P - Passivo", 35, "22P", &Balanco, 2),
        ItemDe("Quadro 22PN - Passivo não Operacional", 317, "22PN", &PassivoNaoOperacional, 3),
        ItemDe("Demonstração", 0, "", &Nenhuma, 4),
        ItemDe("Quadro 23 - Resultado no período", 36, "23", &Balanco, 4),
        ItemDe("Quadro 23C  - Capitalização", 236, "23C", &Balanco, 5),
        ItemDe("Quadro 23P  - Previdência", 237, "23P", &Balanco, 6),
        ItemDe("Quadro 23S  - Seguros", 238, "23S", &Balanco, 7),
        ItemDe("Quadro 23R  - Resseguradoras", 311, "23R", &Balanco, 8),
        ItemDe("Quadro 23PS - Previdência e Seguros", 239, "23PS", &Balanco, 9),
        ItemDe("Quadro 23SP - Seguros e Previdência", 240, "23SP", &Balanco, 10),
        DoSemestre(ItemDe("Quadro 24 - Mutações do patr. líquido", 37, "24", &Mutacoes, 11)),
        DoSemestre(ItemDe("Quadro 25 - Origens e aplic. de receita", 38, "25", &Solvencia, 12)),
        DoSemestre(ItemDe("Quadro 25B - Fluxos de Caixa", 338, "25B", &Solvencia, 13)),
        DoSemestre(ItemDe("Quadro 26 - Empresas ligadas", QuadroEmpresasLigadas, "", &EmpresasLigadas, 14)),
        DoSemestre(ItemDe("Quadro 27 - Margem de solvência", 40, "27", &Solvencia, 15), false),
        DoSemestre(ItemDe("Quadro 28 - Limite operacional", 41, "28", &Solvencia, 16), false),
        DoSemestre(ItemDe("Quadro 29 - Carteira de ações", QuadroCarteiraAcoes, "", &CarteiraAcoes, 17)),
    }};
    namespace n = ItemBalancoNomeado;
    // The exceptions are set by named item, so each line below finds its row only while the
    // constant matches the row's place.
    t[n::PassivoNaoOperacional - 1].TratadoSemQuadro = true;
    t[n::Mutacoes - 1].IdSemFinsLucrativos = QuadroMutacoesSemFins;
    t[n::Mutacoes - 1].TextoSemFinsLucrativos = "Quadro 24A - Mutações do patr. líquido";
    t[n::OrigensAplicacoes - 1].IdSemFinsLucrativos = QuadroOrigensSemFins;
    t[n::OrigensAplicacoes - 1].TextoSemFinsLucrativos = "Quadro 25A - Origens e aplic. receita";
    t[n::MargemSolvencia - 1].SoSeguradorasDesde2003 = true;
    // AnoMes gives 200007: June 2000 (200006) still reads "Limite operacional", July 2000 already
    // reads the text below.
    t[n::LimiteOperacional - 1].MesTextoDesde = AnoMes(2000, 7);
    t[n::LimiteOperacional - 1].TextoDesde = "Quadro 28 - Patrimônio Líquido Ajustado";
    return t;
}();

// True when the month itself keeps the item from being shown, so June and December always give
// false. Item 17 in March 2002 gives true by its first flag; in March 2003 the second flag applies
// and gives false.
bool SoSemestral(int item, QDate mes)
{
    if (mes.month() == 6 || mes.month() == 12)
        return false;
    const TItemBalanco &i = Itens.at(size_t(item - 1));
    return mes.year() < 2003 ? i.SemestralAte2002 : i.SemestralDesde2003;
}

// The page for a quadro that is not valid, chosen by quadro id and not by item. The models and the
// reinsurers' quadro have pages of their own, 239 and 240 sharing one; any other id falls to
// Vigencia.
const QString &PaginaNaoHabilitada(int id)
{
    switch (id) {
    case 236: return NoHabCap;
    case 237: return NoHabPrev;
    case 238: return NoHabSeg;
    case 239:
    case 240: return NoHabSegPrev;
    case 311: return NoHabResseg;
    default: return Vigencia;
    }
}

} // namespace balancoregras_detail

// Items count from 1. An item outside 1 to 19 makes at() throw std::out_of_range: 0 becomes a huge
// index once cast to size_t.
const TItemBalanco &ItemBalanco(int item)
{
    return balancoregras_detail::Itens.at(size_t(item - 1));
}

bool ItemTitulo(int item)
{
    return ItemBalanco(item).IdFixo == 0;
}

// Relies on a heading being followed directly by its first item in the table.
int PrimeiroItemDe(int item)
{
    return ItemTitulo(item) ? item + 1 : item;
}

bool EntidadeSemFinsLucrativos(int mercado, const QString &finsLucrativos)
{
    return mercado == 1 && finsLucrativos == QLatin1String("S");
}

// An item without a second form keeps its usual id even for an entity without profit aims: item 13
// changes from 37 to 222, item 16 stays 66.
int IdFixoItem(int item, bool semFinsLucrativos)
{
    const TItemBalanco &i = ItemBalanco(item);
    return semFinsLucrativos && i.IdSemFinsLucrativos ? i.IdSemFinsLucrativos : i.IdFixo;
}

// The text for an entity without profit aims wins over the dated one, and the plain text is the
// last resort. The table holds UTF-8 bytes, hence the conversion.
QString TextoItemBalanco(int item, QDate mes, bool semFinsLucrativos)
{
    const TItemBalanco &i = ItemBalanco(item);
    if (semFinsLucrativos && i.TextoSemFinsLucrativos)
        return QString::fromUtf8(i.TextoSemFinsLucrativos);
    if (i.TextoDesde && AnoMes(mes.year(), mes.month()) >= i.MesTextoDesde)
        return QString::fromUtf8(i.TextoDesde);
    return QString::fromUtf8(i.Texto);
}

bool SoSeguradorasNoMes(int item, QDate mes, int mercado)
{
    return mes.year() >= 2003 && ItemBalanco(item).SoSeguradorasDesde2003 && mercado != 2;
}

// Availability is settled first, then the page: not handled, then out of season, then the item's
// own page. Item 17 in March 2003 for market 1, with quadro 40 valid, first gets Solvencia and
// ends with SomenteSeguro.
TSituacaoItem SituacaoItemBalanco(int item, QDate mes, int mercado, bool semFinsLucrativos,
                                  const QStringList &quadrosValidos)
{
    using namespace balancoregras_detail;
    TSituacaoItem s;
    const int id = IdFixoItem(item, semFinsLucrativos);
    // Whole texts are compared, so "40" is not found in a list that holds just "240".
    s.Disponivel = quadrosValidos.contains(QString::number(id));
    s.Tratado = s.Disponivel || ItemBalanco(item).TratadoSemQuadro;
    if (!s.Tratado)
        s.Pagina = PaginaNaoHabilitada(id);
    else if (SoSemestral(item, mes))
        s.Pagina = PaginasBalanco::Semestral;
    else
        s.Pagina = *ItemBalanco(item).Pagina;
    // Comes last because it overrides whichever page was chosen above. Disponivel and Tratado keep
    // their values, so the item may still count as handled while this page shows.
    if (SoSeguradorasNoMes(item, mes, mercado))
        s.Pagina = SomenteSeguro;
    return s;
}

// For "22A" the parameter is "Q22A": a catalogue row "Q22A" matches directly, a row "22A" once the
// query puts the Q before it. If several rows match, the lowest id is taken, so the answer does
// not depend on the order of the rows.
int BuscaIdQuadro(vek::sql::Connection &conexao, const QString &numero, int mercado)
{
    const QVariant id = conexao.scalar(
        QStringLiteral("SELECT Q.quaID FROM Quadros Q INNER JOIN QuadrosMercado QM ON QM.quaID = Q.quaID "
                       "WHERE (Q.quaNum = :quaNumero OR 'Q' || Q.quaNum = :quaNumero COLLATE NOCASE) AND QM.merCodigo = :merCodigo "
                       "ORDER BY Q.quaID LIMIT 1"),
        {{QStringLiteral("quaNumero"), QStringLiteral("Q") + numero}, {QStringLiteral("merCodigo"), mercado}});
    return id.isValid() ? int(vek::sql::toInt(id)) : 0;
}

// An id not named here goes to the Balanco grid, so a new quadro meant for another grid needs its
// own case.
TGradeBalanco GradeDoQuadro(int quaID)
{
    switch (quaID) {
    case 0:
    case QuadroCarteiraAcoes:
    case QuadroEmpresasLigadas: return TGradeBalanco::Nenhuma;
    case 37:
    case QuadroMutacoesSemFins: return TGradeBalanco::Mutacoes;
    case 38:
    case 40:
    case 41:
    case QuadroOrigensSemFins:
    case 338: return TGradeBalanco::Demonstrativo;
    default: return TGradeBalanco::Balanco;
    }
}

QString PaginaDaGrade(TGradeBalanco grade)
{
    switch (grade) {
    case TGradeBalanco::Balanco: return PaginasBalanco::Balanco;
    case TGradeBalanco::Mutacoes: return PaginasBalanco::Mutacoes;
    case TGradeBalanco::Demonstrativo: return PaginasBalanco::Solvencia;
    case TGradeBalanco::Nenhuma: break;
    }
    return QString();
}

// The models follow the ids in order: 236 gives 1 and 240 gives 5. Quadro 311 is outside the range
// and gives 0, which callers read as "no model".
int ModeloDoQuadro(int quaID)
{
    return quaID >= 236 && quaID <= 240 ? quaID - 235 : 0;
}

bool CampoSomenteLeituraDemonstrativo(int cmpID)
{
    switch (cmpID) {
    case 5811:
    case 5842:
    case 5846:
    case 5774:
    case 5794:
    case 5798: return true;
    default: return false;
    }
}

// In both statements the company, month and plan situation stand in the LEFT JOIN and not in the
// WHERE, so a field without a stored value still gives a row, with vdrValor null. Moved to the
// WHERE, they would drop the fields not yet filled in.
QString SqlFonteBalanco(int quaID)
{
    // A model has no fields of its own: it picks from quadro 36, written into the statement, and
    // :modID says which model. A title given by the model replaces the field's title.
    if (ModeloDoQuadro(quaID))
        // The income statement's fields that the model lists, of a version of
        // quadro 23 in force in the month.
        return QStringLiteral(
            "SELECT V.vdrValor, B.cmpID, B.cmpNome, VC.cmpNumero, B.cmpFormatacao, "
            "IIF(MC.cpdTitulo IS NOT NULL, MC.cpdTitulo, B.cmpTitulo) AS cmpTitulo, B.cmpHelpText, B.cmpObrigatorio, "
            "B.cmpCasasDecimais "
            "FROM ModelosCampos MC INNER JOIN VigenciaCampos VC ON VC.cmpID = MC.cmpID "
            "INNER JOIN bib_DefCampos B ON B.cmpID = VC.cmpID "
            "LEFT JOIN ValoresBalanDemon V ON V.cmpID = B.cmpID AND V.entCodigo = :entCodigo "
            "  AND V.mrfMesAno = :mrfMesAno AND V.valSituPlano = :valSituPlano "
            "WHERE EXISTS (SELECT * FROM QuadrosMercado QM INNER JOIN bib_DefCampos X "
            "    ON X.quaID = QM.quaID AND X.vpcVersao = QM.vpcVersao "
            "  WHERE QM.quaID = 36 AND ")
            + CondicaoVigente(TCatalogoVigencia::Quadros, QStringLiteral("QM"), QStringLiteral(":mrfMesAno"))
            + QStringLiteral(" AND X.cmpID = B.cmpID) "
            "AND MC.modID = :modID "
            "AND ")
            + CondicaoCampoVigente(QStringLiteral("VC"), QStringLiteral(":mrfMesAno"))
            + QStringLiteral(" AND ")
            + CondicaoVigente(TCatalogoVigencia::ModelosCampos, QStringLiteral("MC"), QStringLiteral(":mrfMesAno"))
            + QStringLiteral(" ORDER BY MC.cpdOrder");
    // The quadro must be in force for some market, and the field itself in force in the month; the
    // rows follow the field number.
    return QStringLiteral(
        "SELECT B.cmpID, B.cmpNome, B.cmpTitulo, V.vdrValor, VC.cmpNumero, B.cmpFormatacao, B.cmpHelpText, "
        "B.cmpObrigatorio, B.cmpCasasDecimais "
        "FROM VigenciaCampos VC INNER JOIN bib_DefCampos B ON B.cmpID = VC.cmpID "
        "LEFT JOIN ValoresBalanDemon V ON V.cmpID = B.cmpID AND V.entCodigo = :entCodigo "
        "  AND V.mrfMesAno = :mrfMesAno AND V.valSituPlano = :valSituPlano "
        "WHERE EXISTS (SELECT * FROM QuadrosMercado QM WHERE QM.quaID = :quaID AND ")
        + CondicaoVigente(TCatalogoVigencia::Quadros, QStringLiteral("QM"), QStringLiteral(":mrfMesAno"))
        + QStringLiteral(") AND ")
        + CondicaoCampoVigente(QStringLiteral("VC"), QStringLiteral(":mrfMesAno"))
        + QStringLiteral(" "
        "AND B.quaID = :quaID ORDER BY VC.cmpNumero");
}
