/*
 * Makes statistics files for one table, company and month, from a profile and a random seed. The
 * profile comes from the database, plain or "clean"; the clean one also carries the cells of the
 * quadro that the lines must add up to. Arquivo then asks Linha for each line, or LinhaComDefeito
 * for one with a chosen fault, and Linha walks the table's layout and writes each field at its
 * columns. The random draws form one sequence, so adding, removing or reordering a draw changes
 * what follows for the same seed.
 */
#include "statistics/GeradorEst.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "platform/core/Exception.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Decimal.h"
#include "statistics/FuncoesEst.h"
#include "statistics/RegraEst.h"
#include "statistics/rules/RegrasPremios.h"
#include "statistics/rules/RegrasSinistros.h"

#include <QSet>
#include <algorithm>
#include <utility>
#include <vector>

namespace est {

namespace {

// DefeitosEst hands out this table itself and DefeitoPorNomeEst searches it, so a defect without
// an entry here cannot be found by name.
constexpr TNomeDefeitoEst NomesDefeitos[] = {
    {DefeitoEst::Vazia, "vazia"},
    {DefeitoEst::Curta, "curta"},
    {DefeitoEst::Longa, "longa"},
    {DefeitoEst::LetraNumero, "letra"},
    {DefeitoEst::DataInvalida, "data"},
    {DefeitoEst::OutraEmpresa, "empresa"},
    {DefeitoEst::OutroMes, "mes"},
    {DefeitoEst::ForaSequencia, "sequencia"},
    {DefeitoEst::OutroQuadro, "quadro"},
    {DefeitoEst::CPFInvalido, "cpf"},
    {DefeitoEst::TipoForaLista, "tipo"},
};

// These lists serve two ends: Linha draws a line's movement type from them, and the TipoForaLista
// defect draws until it gets a type outside them.
constexpr int TiposSinistrosRetidos[] = {1, 2, 3, 4, 5, 6};
constexpr int TiposPremios[] = {7, 8, 9, 10};
constexpr int TiposBeneficios[] = {1, 5, 11, 12, 13};

// The amounts of table 302 and the one movement type that may carry each.
struct TValorTipoEst {
    std::string_view Campo;
    int Tipo;
};
// Linha writes zero in an amount listed here when its type is not the line's. On a line of type
// 12, EBIVALORAJBEN and EBIVALORAJATU get drawn amounts and the other nine are "0,00" with zeros
// in front.
constexpr TValorTipoEst ValoresTipo302[] = {
    {"EBIVALORBEN", 1},     {"EBIVALORPBAC", 1},   {"EBIVALORPBC", 1},       {"EBIVALORATU", 1},
    {"EBIVALORPG", 11},     {"EBIVALORULATU", 11}, {"EBIVALORAJBEN", 12},    {"EBIVALORAJATU", 12},
    {"EBIVALORRENVEN", 13}, {"EBIVALORATRENVEN", 13}, {"EBIVALORCANCEL", 5},
};

// The result has exactly the width asked, which keeps the columns after a replaced field in place.
// A longer value loses its right end: "12345" in three columns is "123".
QByteArray ajusta(QByteArrayView valor, int largura)
{
    QByteArray r = valor.first(qMin<qsizetype>(valor.size(), largura)).toByteArray();
    return r.leftJustified(largura, ' ');
}

// A number with more digits than the width comes back whole. A minus would end up behind the zeros
// (-5 at width 4 gives "00-5"), so signed amounts are built by montante in Linha.
QByteArray zeros(long long valor, int largura)
{
    return QByteArray::number(valor).rightJustified(largura, '0');
}

QByteArray dataTexto(QDate d)
{
    return d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

// Picks the candidates for the LetraNumero defect; Data and NumeroExtraido fields stay out of it.
bool numerico(TipoCampoEst t)
{
    return t == TipoCampoEst::Inteiro || t == TipoCampoEst::Numero || t == TipoCampoEst::CPF
           || t == TipoCampoEst::CodigoZeros;
}

} // namespace

std::span<const TNomeDefeitoEst> DefeitosEst()
{
    return NomesDefeitos;
}

// Upper and lower case count as the same; an unknown name gives an empty optional instead of
// raising.
std::optional<DefeitoEst> DefeitoPorNomeEst(const QString &nome)
{
    for (const TNomeDefeitoEst &d : NomesDefeitos)
        if (nome.compare(QLatin1String(d.Nome), Qt::CaseInsensitive) == 0)
            return d.Defeito;
    return std::nullopt;
}

// An empty span means that the table has no list of types. TipoMovimento then gives 0 and the
// TipoForaLista defect is not applied.
std::span<const int> TiposMovimentoEst(int quadro)
{
    switch (quadro) {
    case 270:
    case 322:
        return TiposSinistrosRetidos;
    case 272:
    case 324:
        return TiposPremios;
    case 302:
        return TiposBeneficios;
    default:
        return {};
    }
}

TPerfilEst PerfilDaBaseEst(vek::sql::Connection &base, int quadro, const QString &empresa, QDate mes)
{
    TPerfilEst p;
    p.Quadro = quadro;
    p.Empresa = empresa;
    p.Mes = mes;
    QStringList planos;
    vek::sql::Query q(base, QStringLiteral("SELECT plnCodigo FROM Planos WHERE entCodigo = :empresa ORDER BY plnCodigo"));
    q.bind(QStringLiteral("empresa"), empresa);
    q.exec();
    while (q.next())
        planos << q.value(0).toString();
    // Without rows the profile keeps the plans a new TPerfilEst starts with; the same holds for
    // the line codes further down.
    if (!planos.isEmpty())
        p.Planos = planos;
    QStringList ramos;
    vek::sql::Query r(base, QStringLiteral("SELECT graCodigo, ramCodigo FROM RamosOperacao WHERE entCodigo = :empresa "
                                           "AND mrfMesAno = :mes ORDER BY graCodigo, ramCodigo"));
    r.bind(QStringLiteral("empresa"), empresa);
    // The month is matched by its first day, so mes may hold any day of it.
    r.bind(QStringLiteral("mes"), QDate(mes.year(), mes.month(), 1));
    r.exec();
    while (r.next())
        ramos << r.value(0).toString() + r.value(1).toString();
    // The premium files split the groups: the personal ones (09, and from
    // 2011 13, 1061 and 1198) go to 324, the others to 272.
    // So do the claims files of the later rules (270 and 322, 271 and 323).
    const bool sinistrosPorGrupos =
        (quadro == 270 || quadro == 322 || quadro == 271 || quadro == 323) && mes >= QDate(2010, 1, 1);
    // Tables 272 and 324 are split in every month, the claims tables from January 2010 on. Before
    // that, a claims table gets the codes of both kinds.
    if (quadro == 272 || quadro == 324 || sinistrosPorGrupos) {
        QStringList doArquivo;
        // Two truth values are compared: the personal groups stay for 322, 323 and 324, and the
        // remaining ones stay for 270, 271 and 272.
        for (const QString &c : ramos)
            if (GrupoAceitoPessoasEst(QByteArrayView(c.toLatin1()), mes) == (quadro == 324 || quadro == 323 || quadro == 322))
                doArquivo << c;
        ramos = doArquivo;
    }
    // When the split leaves no code for this table, the default codes stay, so the generator still
    // has something to draw.
    if (!ramos.isEmpty())
        p.Ramos = ramos;
    return p;
}

namespace {

// The quadro a table's totals answer for (quaID) and its fields in the month;
// 0 for a table without totals.
int quadroTotaisEst(int tabela)
{
    // Both tables of a pair answer for the same quadro. Which of its cells belong to which table
    // is settled by the profile's line codes, already split by group.
    switch (tabela) {
    case 270:
    case 322:
        return 20;
    case 271:
    case 323:
        return 21;
    case 272:
    case 324:
        return 16;
    default:
        return 0;
    }
}

bool premiosEst(int tabela)
{
    return tabela == 272 || tabela == 324;
}

// The premium fields are the same for every month; those of the claims depend on the table and the
// month.
std::span<const int> camposTotaisEst(int tabela, QDate mes)
{
    return premiosEst(tabela) ? CamposPremiosEst() : CamposTotaisSinistrosEst(tabela, mes);
}

} // namespace

// Starts from the plain profile and narrows it. The line codes must be filtered before the cells
// are read, because a cell is kept only if its code is still in p.Ramos.
TPerfilEst PerfilLimpoDaBaseEst(vek::sql::Connection &base, int quadro, const QString &empresa, QDate mes, int linhas)
{
    TPerfilEst p = PerfilDaBaseEst(base, quadro, empresa, mes);
    p.Limpo = true;
    // The codes every line of which draws a warning.
    const bool pessoas = quadro == 322 || quadro == 323 || quadro == 324;
    QStringList ramos;
    for (const QString &r : std::as_const(p.Ramos)) {
        const std::span<const char *const> especiais = ParesSemComparacaoEst(pessoas);
        if (std::none_of(especiais.begin(), especiais.end(), [&r](const char *e) { return r == QLatin1String(e); }))
            ramos << r;
    }
    // If every code is one of the special ones, the unfiltered list stays in place of an empty
    // one.
    if (!ramos.isEmpty())
        p.Ramos = ramos;

    // Blank codes are left out. The order matters: CodigoCessao takes the first code that fits, so
    // the same register gives the same choice.
    vek::sql::Query registro(base, QStringLiteral("SELECT RSSCODIGO FROM RessegKervo ORDER BY RSSCODIGO"));
    registro.exec();
    while (registro.next())
        if (const QString c = registro.value(0).toString().trimmed(); !c.isEmpty())
            p.Registro << c;

    if (const int quaId = quadroTotaisEst(quadro)) {
        // The first row of each cell counts, as the rules read the quadro.
        const QDate primeiro(mes.year(), mes.month(), 1);
        vek::sql::Query q(base, QStringLiteral("SELECT V.GRACODIGO, V.RAMCODIGO, V.CMPID, V.VDRVALOR "
                                               "FROM VALORESMOVRAMOS V, BIB_DEFCAMPOS B "
                                               "WHERE V.CMPID = B.CMPID AND V.ENTCODIGO = :empresa "
                                               "AND V.MRFMESANO = :mes AND B.QUAID = :quadro "
                                               "AND EXISTS (SELECT VC.CMPID FROM VIGENCIACAMPOS VC "
                                               "WHERE VC.CMPID = V.CMPID AND ")
                                               + CondicaoCampoVigente(QStringLiteral("VC"), QStringLiteral(":mes"))
                                               + QStringLiteral(") "
                                               "ORDER BY V.GRACODIGO, V.RAMCODIGO, V.CMPID"));
        q.bind(QStringLiteral("empresa"), empresa);
        q.bind(QStringLiteral("mes"), primeiro);
        q.bind(QStringLiteral("quadro"), quaId);
        q.exec();
        const std::span<const int> campos = camposTotaisEst(quadro, mes);
        QSet<QString> vistas;
        while (q.next()) {
            const QString ramo = q.value(0).toString() + q.value(1).toString();
            const int cmpId = q.value(2).toInt();
            // The separator keeps code and field apart: "0911" with field 2 and "091" with field
            // 12 would otherwise make the same key.
            const QString chave = ramo + QLatin1Char(';') + QString::number(cmpId);
            if (vistas.contains(chave))
                continue;
            // The key is noted before the amount is looked at, so a first row of zero still hides
            // a later row of the same cell.
            vistas.insert(chave);
            // Rounding is needed because the value passes through a double: 0.29 * 100 comes out
            // just under 29, and cutting it would lose a cent.
            const qint64 centavos = qRound64(q.value(3).toDouble() * 100);
            // A cell of zero needs no line. A cell whose code or field this table does not answer
            // for is dropped as well.
            if (centavos != 0 && p.Ramos.contains(ramo) && std::find(campos.begin(), campos.end(), cmpId) != campos.end())
                p.Celulas.append({ramo, cmpId, centavos});
        }
    }
    // There is at least one line per cell: 10 lines asked for 12 cells give 12. Arquivo takes its
    // own count, and one below p.Linhas leaves some cells short of their value.
    p.Linhas = qMax(linhas, int(p.Celulas.size()));
    return p;
}

// The layout is looked up while the members are built and tested first in the body, since the
// other methods use it without a test.
TGeradorEst::TGeradorEst(const TPerfilEst &perfil, std::uint64_t semente)
    : perfil_(perfil), layout_(LayoutEst(perfil.Quadro)), empresa_(vek::text::toCp1252(perfil.Empresa)),
      rng_(semente)
{
    if (!layout_)
        throw EVek(QStringLiteral("O quadro %1 não é um quadro estatístico.").arg(perfil.Quadro));
    if (!perfil_.Mes.isValid())
        throw EVek(QStringLiteral("Mês de referência inválido."));
    // Linha draws an index below the size of these lists, so neither may be empty; the defaults of
    // TPerfilEst stand in.
    if (perfil_.Planos.isEmpty())
        perfil_.Planos = TPerfilEst().Planos;
    if (perfil_.Ramos.isEmpty())
        perfil_.Ramos = TPerfilEst().Ramos;
}

// Gives null for a name the layout does not have. The pointer leads into the layout's own fields,
// so it is not the caller's to free.
const TCampoLayoutEst *TGeradorEst::CampoPorNome(std::string_view nome) const
{
    const int i = layout_->Indice(nome);
    return i < 0 ? nullptr : &layout_->Campos[size_t(i)];
}

QByteArray TGeradorEst::Substitui(QByteArray linha, std::string_view campo, QByteArrayView valor) const
{
    const TCampoLayoutEst *c = CampoPorNome(campo);
    if (!c)
        throw EVek(QStringLiteral("O quadro %1 não tem o campo %2.")
                       .arg(perfil_.Quadro)
                       .arg(QString::fromLatin1(campo.data(), qsizetype(campo.size()))));
    // A line cut short is filled with blanks up to the end of the field, so that the replacement
    // falls on its own columns. For column 12 and width 8 the line needs 19 bytes.
    if (linha.size() < c->Coluna - 1 + c->Largura)
        linha = linha.leftJustified(c->Coluna - 1 + c->Largura, ' ');
    // Columns count from 1 and bytes from 0, hence the - 1 here and wherever else a field is
    // reached.
    linha.replace(c->Coluna - 1, c->Largura, ajusta(valor, c->Largura));
    return linha;
}

QByteArray TGeradorEst::LetraEmCampo(QByteArray linha, std::string_view campo)
{
    const TCampoLayoutEst *c = CampoPorNome(campo);
    // Substitui looks the same name up again, fails to find it and raises, so the message is
    // written in one place.
    if (!c)
        return Substitui(std::move(linha), campo, {});
    if (linha.size() < c->Coluna - 1 + c->Largura)
        linha = linha.leftJustified(c->Coluna - 1 + c->Largura, ' ');
    // The right side of an assignment is evaluated first, so the letter is drawn before its
    // position. Splitting this the other way round would change the lines of a given seed.
    linha[c->Coluna - 1 + qsizetype(Sorteia(uint64_t(c->Largura)))] = char('A' + Sorteia(26));
    return linha;
}

QByteArray TGeradorEst::CPF()
{
    int d[11];
    // Nine equal digits are drawn again. ValidaCPF would accept the number they lead to, but the
    // generator does not hand one out.
    do {
        for (int i = 0; i < 9; ++i)
            d[i] = int(Sorteia(10));
    } while (std::all_of(d + 1, d + 9, [&](int x) { return x == d[0]; }));
    // The same sums as in ValidaCPF. The order of the passes counts, since the second one includes
    // the digit the first has just stored.
    for (int k = 9; k <= 10; ++k) {
        int soma = 0;
        for (int i = 0; i < k; ++i)
            soma += d[i] * (k + 1 - i);
        const int resto = soma % 11;
        d[k] = resto < 2 ? 0 : 11 - resto;
    }
    QByteArray r;
    for (int x : d)
        r += char('0' + x);
    return r;
}

// The width must be at least 4: one digit, the comma and two decimals. At width 15 the whole part
// is below 10000000 and filled with zeros to 12 digits; at width 6 it is below 1000.
QByteArray TGeradorEst::Valor(int largura)
{
    // Two decimals after ","; at most seven digits before it, and never zero.
    const int inteiros = qBound(1, largura - 3, 7);
    long long teto = 1;
    for (int i = 0; i < inteiros; ++i)
        teto *= 10;
    const long long inteiro = (long long)Sorteia(uint64_t(teto));
    int centavos = int(Sorteia(100));
    // An amount drawn as 0,00 becomes 0,01.
    if (inteiro == 0 && centavos == 0)
        centavos = 1;
    return zeros(inteiro, largura - 3) + ',' + zeros(centavos, 2);
}

// A table without types gets 0 and uses no draw.
int TGeradorEst::TipoMovimento()
{
    const std::span<const int> tipos = TiposMovimentoEst(perfil_.Quadro);
    return tipos.empty() ? 0 : tipos[size_t(Sorteia(tipos.size()))];
}

// Answers which company code the field cmpId asks for on the other side of the business. The tests
// go from the strictest to the loosest: the company's own, any registered code, then the first
// registered code within a range of numbers.
QByteArray TGeradorEst::CodigoCessao(int cmpId) const
{
    const TCessaoCampoEst pede = premiosEst(perfil_.Quadro) ? CessaoCampoPremiosEst(perfil_.Quadro, perfil_.Mes, cmpId)
                                                            : CessaoCampoSinistrosEst(perfil_.Quadro, perfil_.Mes, cmpId);
    if (pede.Propria)
        return empresa_;
    if (pede.De == 0 && pede.Ate == 0) // any registered code: the company's own when it is one
        return perfil_.Registro.contains(perfil_.Empresa) || perfil_.Registro.isEmpty()
                   ? empresa_
                   : vek::text::toCp1252(perfil_.Registro.first());
    for (const QString &c : perfil_.Registro) {
        bool numero = false;
        // Codes that are not numbers cannot be compared with the range and are passed over.
        const int v = c.toInt(&numero);
        if (numero && v >= pede.De && v <= pede.Ate)
            return vek::text::toCp1252(c);
    }
    return empresa_; // the register has none such
}

// Builds one valid line, numero counting from 1. The movement type and the cell's share come
// first, then the dates, then the fields in layout order. The steps after that overwrite fields
// that depend on others, so they must stay behind the loop that fills the line.
QByteArray TGeradorEst::Linha(int numero)
{
    // The line starts as blanks at its full length, so a field that no branch below fills stays
    // blank.
    QByteArray l(layout_->Tamanho, ' ');
    auto poe = [&](const TCampoLayoutEst &c, QByteArrayView v) { l.replace(c.Coluna - 1, c.Largura, ajusta(v, c.Largura)); };
    // The last day of the month goes into MRFMESANO and also limits the days drawn for the other
    // dates.
    const QDate ultimo(perfil_.Mes.year(), perfil_.Mes.month(), perfil_.Mes.daysInMonth());

    // A clean file's line of a table with totals names a cell of the quadro
    // and carries its share of the cell's value (nothing past the cell's
    // lines, or without cells), under a type that adds it up.
    const bool totais = perfil_.Limpo && quadroTotaisEst(perfil_.Quadro) != 0;
    const TCelulaEst *celula = nullptr;
    qint64 parte = 0;
    if (totais && !perfil_.Celulas.isEmpty()) {
        const int k = int(perfil_.Celulas.size());
        const int i = (numero - 1) % k, j = (numero - 1) / k;
        const int m = (qMax(perfil_.Linhas, k) - 1 - i) / k + 1;
        celula = &perfil_.Celulas.at(i);
        const qint64 cada = celula->Centavos / m;
        // The last of the cell's lines takes what the division left over, so the parts add up
        // exactly: 1000 cents over 3 lines are 333, 333 and 334. Lines beyond those carry zero.
        parte = j < m - 1 ? cada : (j == m - 1 ? celula->Centavos - cada * (m - 1) : 0);
    }
    int tipo = 0;
    if (!totais) {
        tipo = TipoMovimento();
    } else if (premiosEst(perfil_.Quadro)) {
        // Only a type that accepts the cell's field would be added to that cell. Without a cell
        // the whole list is open, and when no type accepts the field one is drawn from the full
        // list.
        std::vector<int> aceitam;
        for (const int t : TiposMovimentoEst(perfil_.Quadro)) {
            const std::span<const int> campos = CamposTipoPremioEst(t);
            if (!celula || std::find(campos.begin(), campos.end(), celula->CmpID) != campos.end())
                aceitam.push_back(t);
        }
        tipo = aceitam.empty() ? TipoMovimento() : aceitam[size_t(Sorteia(aceitam.size()))];
    } else if (!TiposMovimentoEst(perfil_.Quadro).empty()) {
        // Notices, payments and reopenings add, a cancellation subtracts.
        static constexpr int Somam[] = {1, 2, 6};
        // A negative share goes out as a cancellation: -500 cents become type 5 with the amount
        // 5,00, the sign being turned when the field is written.
        tipo = parte < 0 ? 5 : Somam[size_t(Sorteia(std::size(Somam)))];
    }
    // The minus takes the first column and the zeros follow it: -12345 at width 10 gives
    // "-000123,45". Negative amounts come up where no cancellation type stands for them, as in the
    // premium tables.
    auto montante = [&](const TCampoLayoutEst &c, qint64 centavos) {
        const qint64 a = centavos < 0 ? -centavos : centavos;
        const QByteArray inteiro = QByteArray::number(a / 100);
        const QByteArray texto = inteiro + ',' + zeros(a % 100, 2);
        return centavos < 0 ? '-' + texto.rightJustified(c.Largura - 1, '0') : texto.rightJustified(c.Largura, '0');
    };
    // The field that carries the line's amount.
    const char *campoValor = nullptr;
    // Stays null outside the clean tables with totals, and the amounts are then drawn. In the
    // premium tables type 7 carries its amount in the original risk's field, the other types in
    // the derived risk's.
    if (totais) {
        if (perfil_.Quadro == 270 || perfil_.Quadro == 322)
            campoValor = "ESRVALORMOV";
        else if (perfil_.Quadro == 271 || perfil_.Quadro == 323)
            campoValor = "ESLVALORMOV";
        else
            campoValor = tipo == 7 ? "ESPVALORMOVRO" : "ESPVALORMOVRD";
    }

    // The dates of the line, ascending along it.
    std::vector<int> dias;
    for (const TCampoLayoutEst &c : layout_->Campos)
        if (c.Tipo == TipoCampoEst::Data && std::string_view(c.Nome) != "MRFMESANO")
            dias.push_back(1 + int(Sorteia(uint64_t(ultimo.day()))));
    std::sort(dias.begin(), dias.end());
    size_t proximaData = 0;

    // The order of the branches decides: a field known by name is taken before its type is asked,
    // and a cell's code and field come before the drawn ones. Moving a type branch up would
    // overrule the names below it.
    for (size_t i = 0; i < layout_->Campos.size(); ++i) {
        const TCampoLayoutEst &c = layout_->Campos[i];
        const std::string_view nome(c.Nome);
        // The first field of the layout is the line's number, whatever its name; the ForaSequencia
        // defect counts on the same place.
        if (i == 0)
            poe(c, zeros(numero, c.Largura));
        else if (nome == "ENTCODIGO")
            poe(c, empresa_);
        else if (nome == "MRFMESANO")
            poe(c, dataTexto(ultimo));
        else if (nome == "QUAID")
            poe(c, zeros(perfil_.Quadro, c.Largura));
        else if (nome == "PLNCODIGO")
            poe(c, CompletaZeros(perfil_.Planos[qsizetype(Sorteia(uint64_t(perfil_.Planos.size())))], c.Largura)
                       .toLatin1());
        else if (nome == "RAMCODIGO" && celula)
            poe(c, CompletaZerosTexto(celula->Ramo, c.Largura).toLatin1());
        else if (nome == "RAMCODIGO")
            poe(c, CompletaZerosTexto(perfil_.Ramos[qsizetype(Sorteia(uint64_t(perfil_.Ramos.size())))], c.Largura)
                       .toLatin1());
        else if (nome == "CMPID" && celula)
            poe(c, zeros(celula->CmpID, c.Largura));
        else if (nome == "TPMOID")
            poe(c, zeros(tipo, c.Largura));
        else if (const std::span<const int> campos = CamposGeradosSinistrosEst(perfil_.Quadro, perfil_.Mes);
                 nome == "CMPID" && !campos.empty())
            // A field of the claims quadro, in turn (the random sequence stays the same).
            poe(c, zeros(campos[size_t(numero) % campos.size()], c.Largura));
        else if (const std::span<const int> premios = CamposTipoPremioEst(tipo);
                 nome == "CMPID" && (perfil_.Quadro == 272 || perfil_.Quadro == 324) && !premios.empty())
            // A field of quadro 2 the movement type accepts, in turn.
            poe(c, zeros(premios[size_t(numero) % premios.size()], c.Largura));
        else if (nome == "ESPCODCESS" || nome == "ESLCODCESS" || nome == "ESRCODCESS")
            // The other side of a premium or a claim: the company itself.
            poe(c, empresa_);
        else if (nome == "TPVAID")
            poe(c, zeros(tipo == 1 ? 1 + int(Sorteia(2)) : 0, c.Largura));
        else if (nome == "EBIRENVEN")
            poe(c, zeros(0, c.Largura));
        else if (c.Tipo == TipoCampoEst::Data)
            poe(c, dataTexto(QDate(ultimo.year(), ultimo.month(), dias[proximaData++])));
        else if (c.Tipo == TipoCampoEst::Numero && campoValor && nome == campoValor)
            poe(c, montante(c, tipo == 5 ? -parte : parte)); // a cancellation subtracts what it carries
        else if (c.Tipo == TipoCampoEst::Numero && totais && nome == "ESLVALORMON")
            poe(c, montante(c, 0)); // added to the value by the rule by line
        else if (c.Tipo == TipoCampoEst::Numero) {
            const auto carrega = std::find_if(std::begin(ValoresTipo302), std::end(ValoresTipo302),
                                              [&](const TValorTipoEst &v) { return v.Campo == nome; });
            // This applies to table 302 alone. An amount of that table that is not in the list is
            // drawn for any type, and an amount set to zero uses no draw.
            const bool semValor = perfil_.Quadro == 302 && carrega != std::end(ValoresTipo302) && carrega->Tipo != tipo;
            poe(c, semValor ? zeros(0, c.Largura - 3) + ",00" : Valor(c.Largura));
        } else if (c.Tipo == TipoCampoEst::CPF)
            poe(c, CPF());
        else if (c.Tipo == TipoCampoEst::Inteiro || c.Tipo == TipoCampoEst::CodigoZeros)
            poe(c, zeros(1, c.Largura));
        else if (c.Tipo == TipoCampoEst::NumeroExtraido)
            poe(c, zeros(0, c.Largura));
    }
    if (perfil_.Quadro == 303) {
        // The provision to regularise is the sum of its two parts.
        const TCampoLayoutEst *bem = CampoPorNome("EBRVALORTOTBEM");
        const TCampoLayoutEst *atu = CampoPorNome("EBRVALORTOTATU");
        // The two parts are read back from the finished line and added as decimals, not as
        // doubles, so the sum agrees to the cent: 10,50 and 2,25 give 12,75.
        vek::text::Decimal a, b;
        ValorNumero(QByteArrayView(l).sliced(bem->Coluna - 1, bem->Largura), &a);
        ValorNumero(QByteArrayView(l).sliced(atu->Coluna - 1, atu->Largura), &b);
        const TCampoLayoutEst &pbar = *CampoPorNome("EBRVALORPBAR");
        poe(pbar, (a + b).toText(2, false).toLatin1().rightJustified(pbar.Largura, '0'));
    }
    if (perfil_.Quadro == 307) {
        // A process number, nothing ceded or transferred in reinsurance, and
        // the contribution the largest of the line's three amounts (drawn all
        // the same, so the sequence stays the same).
        poe(*CampoPorNome("ESCNUMPROC"), zeros(1, CampoPorNome("ESCNUMPROC")->Largura));
        for (const char *cedido : {"ESCIMPSEGCED", "ESCVLRTRANSF"}) {
            const TCampoLayoutEst &c = *CampoPorNome(cedido);
            poe(c, zeros(0, c.Largura - 3) + ",00");
        }
        const TCampoLayoutEst &mon = *CampoPorNome("ESCVALORMON");
        for (const char *outro : {"ESCVALORPROV", "ESCIMPSEGBRU"}) {
            const TCampoLayoutEst &c = *CampoPorNome(outro);
            // Read anew in each pass, because the first swap may have changed it. With 50, 80 and
            // 30, the first pass makes the contribution 80 and the other amount 50; the second
            // changes nothing.
            const QByteArray a = l.mid(mon.Coluna - 1, mon.Largura);
            const QByteArray b = l.mid(c.Coluna - 1, c.Largura);
            // Same width, zeros in front: the text orders as the amount.
            if (b > a) {
                // Both texts were copied out of the line beforehand, so the first write does not
                // spoil the second.
                poe(mon, b);
                poe(c, a);
            }
        }
    }
    // The other side of a clean line: what its field asks, from the register.
    if (perfil_.Limpo)
        for (const char *cessao : {"ESPCODCESS", "ESLCODCESS", "ESRCODCESS"})
            if (const TCampoLayoutEst *c = CampoPorNome(cessao)) {
                // The field number is read back from the line, whichever branch wrote it. This
                // replaces the company's own code put there by the loop.
                const TCampoLayoutEst &cmp = *CampoPorNome("CMPID");
                poe(*c, CodigoCessao(ValorInteiro(QByteArrayView(l).sliced(cmp.Coluna - 1, cmp.Largura))));
            }
    // A claim retained of the later rules is noticed the day it is registered.
    if ((perfil_.Quadro == 270 || perfil_.Quadro == 322) && perfil_.Mes >= QDate(2010, 1, 1)) {
        // The day drawn for ESRDATAVISO_2 is overwritten with that of ESRDATAVISO, so the two are
        // equal.
        const TCampoLayoutEst &registro = *CampoPorNome("ESRDATAVISO");
        poe(*CampoPorNome("ESRDATAVISO_2"), QByteArrayView(l).sliced(registro.Coluna - 1, registro.Largura).toByteArray());
    }
    // A premium issue repeats the original risk's dates and amount in the
    // derived risk's (drawn all the same, so the sequence stays the same).
    if ((perfil_.Quadro == 272 || perfil_.Quadro == 324) && tipo == 7)
        for (const auto &[ro, rd] : {std::pair{"ESPDATAINICIORO", "ESPDATAINICIORD"}, std::pair{"ESPDATAFIMRO", "ESPDATAFIMRD"},
                                    std::pair{"ESPDATAEMISSRO", "ESPDATAEMISSRD"}, std::pair{"ESPVALORMOVRO", "ESPVALORMOVRD"}}) {
            // In a clean file this also takes the cell's share, which type 7 carries in the
            // original risk, over to the derived risk.
            const TCampoLayoutEst &o = *CampoPorNome(ro);
            poe(*CampoPorNome(rd), QByteArrayView(l).sliced(o.Coluna - 1, o.Largura).toByteArray());
        }
    // A benefit granted is a life pension (event 1, income 06) of a person of
    // 60, paid twelve times a year under a process number, without reversion:
    // the fields its kind asks to be zero are zero (drawn all the same, so
    // the sequence stays the same).
    if (perfil_.Quadro == 306) {
        // The line's number serves as process number, so the lines of a file have different ones.
        poe(*CampoPorNome("PBCNUMPROC"), zeros(numero, 20));
        // The texts are written as long as their fields; in a wider field ajusta would leave
        // blanks behind them.
        for (const auto &[campo, valor] :
             {std::pair{"PBCIDADE", "0720"}, std::pair{"TPRENID", "06"}, std::pair{"PBCNUMRECEBAN", "12"},
              std::pair{"PBCMESRENDA13", "99"}, std::pair{"PBCTEMPORECEB", "0000"}, std::pair{"PBCTEMPORARIE", "0000"},
              std::pair{"PBCIDADBENREV", "0000"}, std::pair{"TBOIDBENREV", "00"}, std::pair{"PBCPERCREV", "000,00"}})
            poe(*CampoPorNome(campo), QByteArrayView(valor));
    }
    return l;
}

// Makes the good line first, with its usual draws, then spoils one thing in it. A table without a
// suitable field gives the good line back and sets aplicado to false; aplicado may be null when
// the caller does not ask.
QByteArray TGeradorEst::LinhaComDefeito(int numero, DefeitoEst defeito, bool *aplicado)
{
    QByteArray l = Linha(numero);
    if (aplicado)
        *aplicado = true;
    // Fields without a name are skipped, because the chosen one is looked up by its name
    // afterwards.
    auto camposDe = [&](auto condicao) {
        std::vector<std::string_view> r;
        for (const TCampoLayoutEst &c : layout_->Campos)
            if (*c.Nome && condicao(c))
                r.push_back(c.Nome);
        return r;
    };
    // No candidate means an empty optional and no draw, which the cases below turn into a defect
    // not applied.
    auto sorteiaCampo = [&](const std::vector<std::string_view> &campos) -> std::optional<std::string_view> {
        if (campos.empty())
            return std::nullopt;
        return campos[size_t(Sorteia(campos.size()))];
    };
    auto naoAplicado = [&] {
        if (aplicado)
            *aplicado = false;
        return l;
    };
    const TCampoLayoutEst &sequencia = layout_->Campos[0];
    switch (defeito) {
    case DefeitoEst::Vazia:
        return {};
    case DefeitoEst::Curta:
        // The length runs from 1 to one less than the full line, so the result is neither empty,
        // which is the defect Vazia, nor whole.
        return l.left(1 + qsizetype(Sorteia(uint64_t(l.size() - 1))));
    case DefeitoEst::Longa:
        // One to five zeros are added past the last column; the fields themselves stay right.
        return l + QByteArray(1 + qsizetype(Sorteia(5)), '0');
    case DefeitoEst::LetraNumero: {
        const auto campo = sorteiaCampo(camposDe([](const TCampoLayoutEst &c) { return numerico(c.Tipo); }));
        return campo ? LetraEmCampo(l, *campo) : naoAplicado();
    }
    case DefeitoEst::DataInvalida: {
        const auto campo = sorteiaCampo(camposDe([](const TCampoLayoutEst &c) { return c.Tipo == TipoCampoEst::Data; }));
        if (!campo)
            return naoAplicado();
        const TCampoLayoutEst &c = *CampoPorNome(*campo);
        // The month stands at the fifth and sixth characters of yyyymmdd: "20240315" becomes
        // "20241315", eight digits still but no real date.
        l.replace(c.Coluna - 1 + 4, 2, "13");
        return l;
    }
    case DefeitoEst::OutraEmpresa: {
        // Padding to five guarantees that the byte changed next exists.
        QByteArray outra = empresa_.leftJustified(5, ' ');
        char &ultimo = outra[4];
        // The last digit goes up by one, "01234" giving "01235"; a 9 or anything that is not a
        // digit becomes '0'. The code therefore differs from the company's.
        ultimo = ultimo >= '0' && ultimo <= '8' ? char(ultimo + 1) : '0';
        return Substitui(l, "ENTCODIGO", outra);
    }
    case DefeitoEst::OutroMes:
        // Going back by the day of the month lands on the last day of the month before: from 15
        // March 2024 it is 29 February 2024, a valid date of the wrong month.
        return Substitui(l, "MRFMESANO", dataTexto(perfil_.Mes.addDays(-perfil_.Mes.day())));
    case DefeitoEst::ForaSequencia:
        // The line takes the number of the next one; the following line keeps its own, so that
        // number appears twice.
        return Substitui(l, sequencia.Nome, zeros(numero + 1, sequencia.Largura));
    case DefeitoEst::OutroQuadro:
        // Table 272 gives "271", a well-formed number that is not the file's table.
        return Substitui(l, "QUAID", zeros(perfil_.Quadro - 1, 3));
    case DefeitoEst::CPFInvalido: {
        const auto campo = sorteiaCampo(camposDe([](const TCampoLayoutEst &c) { return c.Tipo == TipoCampoEst::CPF; }));
        if (!campo)
            return naoAplicado();
        const TCampoLayoutEst &c = *CampoPorNome(*campo);
        char &digito = l[c.Coluna - 1 + c.Largura - 1];
        // The last check digit moves up by one, 9 going to 0. The ten digits before it are
        // unchanged and allow one check digit only, so the CPF is sure to fail: 12345678909
        // becomes 12345678900.
        digito = char('0' + (digito - '0' + 1) % 10);
        return l;
    }
    case DefeitoEst::TipoForaLista: {
        const std::span<const int> tipos = TiposMovimentoEst(perfil_.Quadro);
        // Both are needed: a list to stay out of and a field to write the type in.
        if (tipos.empty() || !CampoPorNome("TPMOID"))
            return naoAplicado();
        int tipo = 0;
        // Draws from 0 to 99 until the type is not in the list. The longest list has six types, so
        // this ends after few draws.
        do
            tipo = int(Sorteia(100));
        while (std::find(tipos.begin(), tipos.end(), tipo) != tipos.end());
        return Substitui(l, "TPMOID", zeros(tipo, 4));
    }
    }
    return l;
}

// Lines are made in order from 1, and defeitos is keyed by that number; entries for lines the file
// does not have are ignored. Whether a defect could be applied is not reported here.
QByteArray TGeradorEst::Arquivo(int linhas, const QMap<int, DefeitoEst> &defeitos)
{
    QByteArray r;
    // The two bytes more per line are for the line end, which the last line gets as well.
    r.reserve(qsizetype(linhas) * (layout_->Tamanho + 2));
    for (int n = 1; n <= linhas; ++n) {
        const auto d = defeitos.constFind(n);
        r += d == defeitos.cend() ? Linha(n) : LinhaComDefeito(n, *d);
        r += "\r\n";
    }
    return r;
}

} // namespace est
