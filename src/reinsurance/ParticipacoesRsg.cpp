/*
 * Keeps a contract's participation values in memory while it is edited and writes them to the
 * database. Monta sizes a matrix over all listed companies and lines, ticked or not, and
 * LeGravadas then fills it from the stored rows. Numera maps the ticked ones to consecutive grid
 * rows and columns, and cell reads and writes go through those maps, so ticking renumbers the grid
 * without moving a value. LeCelula turns typed text into a value or a refusal.
 * GravaContratoEDetalhes saves the contract row and its details, with the participations last.
 */
#include "reinsurance/ParticipacoesRsg.h"

#include "frame/KERVOEdits.h"
#include "platform/core/Exception.h"
#include "platform/data/Field.h"
#include "platform/sql/Query.h"
#include "platform/text/Format.h"

#include <cmath>

void TParticipacoes::Monta(std::vector<TDescLinhaGrid> linhas, std::vector<TDescColunaGrid> colunas, bool global)
{
    global_ = global;
    linhas_ = std::move(linhas);
    // A global cover drops the lines it is given and works with one implied column. numColunas
    // reads global_ and colunas_, so both must be set before the matrix is sized.
    colunas_ = global ? std::vector<TDescColunaGrid>{} : std::move(colunas);
    linhaPorRsg_.clear();
    colunaPorChave_.clear();
    for (int i = 0; i < int(linhas_.size()); ++i)
        linhaPorRsg_.insert(linhas_[i].RsgID, i);
    for (int i = 0; i < int(colunas_.size()); ++i)
        colunaPorChave_.insert(colunas_[i].Chave, i);
    // Unticked companies and lines get cells too: 3 companies and 2 lines make 6 cells, whatever
    // is ticked.
    matriz_.assign(size_t(numColunas()) * linhas_.size(), SemValor);
    alterada_ = false;
    Numera();
}

void TParticipacoes::Limpa()
{
    Monta({}, {}, false);
}

// Call Monta first: rows are placed through its lookup tables, and cells without a stored row are
// not reset here. Values go straight into the matrix, so loading does not set Alterada.
void TParticipacoes::LeGravadas(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k)
{
    vek::sql::Query q(c, QStringLiteral("SELECT rrsID, rsgID, rrsParticipacao, %1 FROM %2\n"
                                        "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND crsID = :crsID")
                             .arg(g.ColunasItem.join(QStringLiteral(", ")), QString::fromLatin1(g.Participacoes)));
    q.bind(QStringLiteral("entCodigo"), k.Empresa).bind(QStringLiteral("mrfMesAno"), k.MesAno).bind(QStringLiteral("crsID"), k.CrsID);
    q.exec();
    while (q.next()) {
        const auto linha = linhaPorRsg_.constFind(q.value(1).toInt());
        if (linha == linhaPorRsg_.constEnd())
            continue;   // a company no longer listed
        int coluna = 0;
        if (!global_) {
            QStringList chave;
            // The item columns follow the three fixed ones in the SELECT, hence 3 + i. Joined with
            // ";" they must give exactly the text of Chave, in the order of ColunasItem, or the
            // row is skipped.
            for (int i = 0; i < g.ColunasItem.size(); ++i)
                chave << q.value(3 + i).toString();
            const auto achada = colunaPorChave_.constFind(chave.join(QLatin1Char(';')));
            if (achada == colunaPorChave_.constEnd())
                continue;
            coluna = *achada;
        }
        if (q.value(2).isNull())
            continue;
        matriz_[size_t(coluna) * linhas_.size() + size_t(*linha)] = q.value(2).toDouble();
    }
}

// The matrix is indexed by descriptor and not by grid row, so a company unticked and ticked again
// finds its values. An unknown rsgID changes no tick.
void TParticipacoes::MarcaLinha(int rsgID, bool marcado)
{
    const auto i = linhaPorRsg_.constFind(rsgID);
    if (i != linhaPorRsg_.constEnd())
        linhas_[size_t(*i)].Marcado = marcado;
    Numera();
}

void TParticipacoes::MarcaColuna(const QString &chave, bool marcado)
{
    const auto i = colunaPorChave_.constFind(chave);
    if (i != colunaPorChave_.constEnd())
        colunas_[size_t(*i)].Marcado = marcado;
    Numera();
}

// Numbers follow descriptor order, not the order of clicks. With the first and third of three
// companies ticked, Linha becomes 1, 0, 2 and mapaLinhas_ holds 0 and 2.
void TParticipacoes::Numera()
{
    mapaLinhas_.clear();
    mapaColunas_.clear();
    for (int i = 0; i < int(linhas_.size()); ++i) {
        linhas_[size_t(i)].Linha = linhas_[size_t(i)].Marcado ? int(mapaLinhas_.size()) + 1 : 0;
        if (linhas_[size_t(i)].Marcado)
            mapaLinhas_.push_back(i);
    }
    if (global_) {
        // The single column of a global cover counts as ticked, so ColunasMarcadas is 1 and the
        // loops over grid columns need no special case.
        mapaColunas_.push_back(0);
        return;
    }
    for (int i = 0; i < int(colunas_.size()); ++i) {
        colunas_[size_t(i)].Coluna = colunas_[size_t(i)].Marcado ? int(mapaColunas_.size()) + 1 : 0;
        if (colunas_[size_t(i)].Marcado)
            mapaColunas_.push_back(i);
    }
}

// Gives -1 for the fixed row and column and for anything past the ticked ones. With 3 companies,
// rows mapped to 0 and 2 and columns to 0 and 1, cell (2, 2) is 1 * 3 + 2 = 5.
int TParticipacoes::indiceCelula(int coluna, int linha) const
{
    if (coluna < 1 || linha < 1 || coluna > int(mapaColunas_.size()) || linha > int(mapaLinhas_.size()))
        return -1;
    return mapaColunas_[size_t(coluna - 1)] * int(linhas_.size()) + mapaLinhas_[size_t(linha - 1)];
}

QString TParticipacoes::LegendaLinha(int linha) const
{
    return linha >= 1 && linha <= int(mapaLinhas_.size()) ? linhas_[size_t(mapaLinhas_[size_t(linha - 1)])].Legenda
                                                          : QString();
}

// By line this is more than display text: Grava splits it at ";" to get the item columns it
// stores, so its format must stay that of Chave.
QString TParticipacoes::CabecalhoColuna(int coluna) const
{
    if (global_)
        return coluna == 1 ? QStringLiteral("Participação") : QString();
    return coluna >= 1 && coluna <= int(mapaColunas_.size()) ? colunas_[size_t(mapaColunas_[size_t(coluna - 1)])].Chave
                                                             : QString();
}

QString TParticipacoes::TituloColuna(int coluna) const
{
    if (global_)
        return {};
    return coluna >= 1 && coluna <= int(mapaColunas_.size())
               ? colunas_[size_t(mapaColunas_[size_t(coluna - 1)])].Legenda
               : QString();
}

double TParticipacoes::Valor(int coluna, int linha) const
{
    const int i = indiceCelula(coluna, linha);
    return i < 0 ? SemValor : matriz_[size_t(i)];
}

void TParticipacoes::DefineValor(int coluna, int linha, double valor)
{
    const int i = indiceCelula(coluna, linha);
    // Entering the value already held does not count as a change, and a cell outside the ticked
    // grid is ignored.
    if (i >= 0 && matriz_[size_t(i)] != valor) {
        matriz_[size_t(i)] = valor;
        alterada_ = true;
    }
}

QString TParticipacoes::Texto(int coluna, int linha) const
{
    const double v = Valor(coluna, linha);
    return v >= 0 ? Formata(v) : QString();
}

bool TParticipacoes::TemValorMarcado() const
{
    for (int col = 1; col <= ColunasMarcadas(); ++col)
        for (int lin = 1; lin <= LinhasMarcadas(); ++lin)
            if (Valor(col, lin) >= 0)
                return true;
    return false;
}

// With a smallest number of 5 the result is 4. Once 0 is taken the first query gives -1, and with
// 9 as the largest the result is 10. An empty table gives 0.
int TParticipacoes::NovoIDParticipacao(vek::sql::Connection &c, const TGeracaoContratos &g)
{
    const QString tabela = QString::fromLatin1(g.Participacoes);
    const int menor = c.scalar(QStringLiteral("SELECT MIN(rrsID)-1 FROM ") + tabela).toInt();   // Null reads as 0
    if (menor >= 0)
        return menor;
    return c.scalar(QStringLiteral("SELECT MAX(rrsID)+1 FROM ") + tabela).toInt();
}

// Values of unticked companies or lines are deleted with the rest and not written back, though
// they stay in the matrix. The change flag is left alone; MarcaGravada clears it.
void TParticipacoes::Grava(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k)
{
    Numera();
    const QString tabela = QString::fromLatin1(g.Participacoes);
    vek::sql::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno\n"
                             "  AND crsID = :ContratoID")
                  .arg(tabela),
              {{QStringLiteral("entCodigo"), k.Empresa}, {QStringLiteral("mrfMesAno"), k.MesAno},
               {QStringLiteral("ContratoID"), k.CrsID}});
    // One column name and one placeholder are added per item column: two of them add ", :item0,
    // :item1" to the values. A global cover writes neither.
    QString colunasItem, valoresItem;
    if (!global_)
        for (int i = 0; i < g.ColunasItem.size(); ++i) {
            colunasItem += QStringLiteral(", ") + g.ColunasItem.at(i);
            valoresItem += QStringLiteral(", :item%1").arg(i);
        }
    const QString insert = QStringLiteral("INSERT INTO %1 (rrsID, entCodigo, mrfMesAno, crsID, rsgID, rrsParticipacao%2)\n"
                                          "Values (:rrsID, :entCodigo, :mrfMesAno, :ContratoID, :ResseguradoraID, "
                                          ":Participacao%3)")
                               .arg(tabela, colunasItem, valoresItem);
    for (int lin = 1; lin <= LinhasMarcadas(); ++lin)
        for (int col = 1; col <= ColunasMarcadas(); ++col) {
            const double v = Valor(col, lin);
            if (v < 0)
                continue;
            // The number is asked for again on each insert, because the row just written changes
            // the smallest or largest in the table.
            vek::sql::Params p{{QStringLiteral("rrsID"), NovoIDParticipacao(c, g)},
                               {QStringLiteral("entCodigo"), k.Empresa},
                               {QStringLiteral("mrfMesAno"), k.MesAno},
                               {QStringLiteral("ContratoID"), k.CrsID},
                               {QStringLiteral("ResseguradoraID"), linhas_[size_t(mapaLinhas_[size_t(lin - 1)])].RsgID},
                               {QStringLiteral("Participacao"), v}};
            if (!global_) {
                const QStringList campos = CabecalhoColuna(col).split(QLatin1Char(';'));
                for (int i = 0; i < g.ColunasItem.size(); ++i)
                    p.append({QStringLiteral("item%1").arg(i), campos.value(i)});
            }
            c.execute(insert, p);
        }
    t.commit();
}

QString TParticipacoes::Formata(double valor)
{
    return TKERVOFloatEdit::Formata(valor, Casas);
}

QString TParticipacoes::TextoMaisLargo()
{
    // Casas of the MaximoDigitosValor digits go after the comma, the rest before it.
    return TKERVOFloatEdit::TextoMaisLargo(Casas, MaximoDigitosValor - Casas);
}

// A reading that is infinite or not a number is refused too, as the matrix holds only finite
// values.
std::optional<double> TParticipacoes::LeTexto(const QString &texto)
{
    double v = 0;
    if (!vek::text::tryReadNumber(texto, &v) || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// An empty or blank text is accepted and leaves Valor at SemValor, which is how a cell gets
// cleared. A refusal leaves SemValor there too, so callers must look at Recusa before using Valor.
TCelulaLida TParticipacoes::LeCelula(const QString &texto)
{
    TCelulaLida r;
    if (texto.trimmed().isEmpty())
        return r;
    const std::optional<double> lido = LeTexto(texto);
    if (!lido) {
        r.Recusa = TCelulaLida::NaoNumero;
        r.Mensagem = QLatin1Char('"') + texto + QStringLiteral("\" não é um número válido!");
        return r;
    }
    // Judged as typed: "-0,001" is a negative number, though it shows as zero.
    if (*lido < 0) {
        r.Recusa = TCelulaLida::Negativa;
        r.Mensagem = QStringLiteral("Não é permitido valor negativo no campo \"Participação\"");
        return r;
    }
    try {
        // The value is cut to the decimals shown, so "12,347" is kept as 12,35 and the stored
        // number matches the grid. One too wide raises ConvertError before Valor is assigned.
        r.Valor = vek::data::numberAsShown(texto, *lido, vek::FieldType::Float, Casas, DigitosValorMoeda);
        if (r.Valor == 0)
            r.Valor = 0;   // "-0" is zero, shown and stored without its sign
    } catch (const vek::ConvertError &e) {
        r.Recusa = TCelulaLida::Excede;
        r.Mensagem = e.message();
    }
    return r;
}

void GravaContratoEDetalhes(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k,
                            const std::function<void()> &gravaContrato, const TDetalhesContrato &d)
{
    vek::sql::Transaction t(c);
    if (gravaContrato)
        gravaContrato();
    // Calling an empty std::function throws, so a step that was not set is passed over here.
    auto passo = [](const std::function<void()> &f) {
        if (f)
            f();
    };
    passo(d.Tipos);
    passo(d.Transferencias);
    // Comes after the transfers step, so with the flag set any transfer into this contract written
    // by that step is removed as well.
    if (d.ApagaTransferencias)
        c.execute(QStringLiteral("DELETE FROM %1 WHERE entCodigo = :entCodigo  AND mrfMesAno = :mrfMesAno  AND crsID = "
                                 ":crsIDDestino ")
                      .arg(QString::fromLatin1(g.Transferencias)),
                  {{QStringLiteral("entCodigo"), k.Empresa}, {QStringLiteral("mrfMesAno"), k.MesAno},
                   {QStringLiteral("crsIDDestino"), k.CrsID}});
    passo(d.Ramos);
    passo(d.RamosGlobais);
    passo(d.Resseguradoras);
    // Grava opens a Transaction of its own within the one above, so Transaction has to allow
    // nesting, and the inner commit must not be final before the outer one.
    if (d.Participacoes)
        d.Participacoes->Grava(c, g, k);
    t.commit();
}
