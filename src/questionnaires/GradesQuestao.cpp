/*
 * Works out where a question's grids stand and carries cell texts to and from the stored answers.
 * LayoutGrades reads the headings from the database, and its layouts tell LimpaCampos which cells
 * exist. TCelulasQuestao turns table, column and row into an answer's address, which loading,
 * storing and deleting share. For the multi-record question that address also depends on the
 * global NLinhaMultiRegistro, so IniciaRegistroMultiRegistro has to run before the cells of a new
 * record are stored.
 */
#include "questionnaires/GradesQuestao.h"

#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "platform/data/Field.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"


#include <cmath>

int NLinhaMultiRegistro = 1;

int IniciaRegistroMultiRegistro(const TServicoRespostas &servico, int tqtid)
{
    NLinhaMultiRegistro = servico.RetornaNLinha(QuestaoMultiRegistro, tqtid);
    return NLinhaMultiRegistro;
}

namespace {

constexpr int TopoPrimeiraGrade = 60, EspacoEntreGrades = 20;
constexpr int LarguraTitulosInicial = 210;

// The order of the result ties a heading to its position: the first one stands for column or row
// 1. The statement must name its parameter :t and select the heading first.
QStringList TitulosDaTabela(vek::sql::Connection &conexao, const QString &sql, int tqtid)
{
    vek::sql::Query q(conexao, sql);
    q.bind(QStringLiteral("t"), tqtid);
    q.exec();
    QStringList r;
    while (q.next())
        r << vek::sql::toText(q.value(0));
    return r;
}

} // namespace

std::vector<std::optional<TLayoutGrade>> LayoutGrades(vek::sql::Connection &conexao,
                                                     const std::vector<TTabelaQuestao> &tabelas)
{
    std::vector<std::optional<TLayoutGrade>> r;
    int larguraTitulos = LarguraTitulosInicial;
    const TLayoutGrade *anterior = nullptr;
    for (const TTabelaQuestao &t : tabelas) {
        if (t.Memo()) {
            r.emplace_back();
            continue;
        }
        TLayoutGrade g;
        g.Tabela = t;
        g.TitulosColunas = TitulosDaTabela(
            conexao, QStringLiteral("SELECT ctadescricao FROM ColunasTabelas WHERE tqtid = :t ORDER BY ctacoluna"),
            t.TqtId);
        g.TitulosLinhas = TitulosDaTabela(
            conexao, QStringLiteral("SELECT ltadescricao FROM LinhasTabelas WHERE tqtid = :t ORDER BY ltalinha"),
            t.TqtId);
        for (const QString &titulo : std::as_const(g.TitulosColunas))
            g.LargurasColunas.push_back(titulo.size() <= 10 ? 80 : 120);
        // Five per character: a row heading of 50 characters widens the column from 210 to 250.
        // Later tables inherit the width, while grids already laid out keep theirs.
        for (const QString &titulo : std::as_const(g.TitulosLinhas))
            larguraTitulos = std::max(larguraTitulos, 5 * int(titulo.size()));
        g.LarguraTitulos = larguraTitulos;
        // Two rows of 22 are added to the data rows. With 3 rows the first grid is 110 high, and a
        // grid right after it starts at 60 + 110 + 20 = 190.
        g.Altura = (g.Linhas() + 2) * 22;
        g.Topo = anterior ? anterior->Topo + anterior->Altura + EspacoEntreGrades : TopoPrimeiraGrade;
        r.emplace_back(std::move(g));
        anterior = &*r.back();
    }
    return r;
}

bool NumeroDeCelulaValido(const QString &texto)
{
    // The key "." never reaches these cells: a point pasted in is refused
    // rather than read (as a thousands separator or as a decimal one).
    const QString s = texto.trimmed();
    // "1234,5" passes and "1.234,50" does not.
    return s.isEmpty() || (!s.contains(vek::text::ThousandSeparator) && vek::text::tryReadNumber(s, nullptr));
}

// --- TCelulasQuestao ---------------------------------------------------------------------

TEnderecoResposta TCelulasQuestao::Endereco(int tqtid, int coluna, int linha) const
{
    if (MultiRegistro()) {
        // The given row plays no part here: a column leads to the same answer whichever row is
        // passed, and only NLinhaMultiRegistro tells the records apart.
        const TCelulaQuestao c = ControlaColunasLinhas(servico_->Conexao(), tqtid, coluna, 1);
        return {qstid_, tqtid, c.CtaId, c.LtaId, NLinhaMultiRegistro, coluna};
    }
    const TCelulaQuestao c = ControlaColunasLinhas(servico_->Conexao(), tqtid, coluna, linha);
    return {qstid_, tqtid, c.CtaId, c.LtaId};
}

QString TCelulasQuestao::Carrega(int tqtid, int coluna, int linha) const
{
    if (MultiRegistro())
        return {};
    const auto r = servico_->Localiza(Endereco(tqtid, coluna, linha));
    return r ? r->Valor : QString();
}

bool CelulaDeNumero(vek::sql::Connection &conexao, int qstid, int tqtid, int coluna, int linha)
{
    return ControlaColunasLinhas(conexao, tqtid, coluna, qstid == QuestaoMultiRegistro ? 1 : linha).Tipo
           == TipoCelulaNumero;
}

QString TCelulasQuestao::Sai(int tqtid, int coluna, int linha, const QString &texto)
{
    QString valor = texto;
    // Blank text skips the number check, because emptying a number cell is allowed and deletes its
    // answer below.
    if (CelulaDeNumero(servico_->Conexao(), qstid_, tqtid, coluna, linha) && !texto.trimmed().isEmpty()) {
        double numero = 0;
        if (!NumeroDeCelulaValido(texto) || !vek::text::tryReadNumber(texto, &numero) || !std::isfinite(numero))
            throw EVekError(QStringLiteral("Valor inválido"));
        // Kept at the two decimals the answer is written with.
        valor = FormataNumeroResposta(
            vek::data::numberAsShown(texto, numero, vek::FieldType::Float, 2, DigitosValorMoeda));
    }
    const TEnderecoResposta e = Endereco(tqtid, coluna, linha);
    const bool vazia = texto.trimmed().isEmpty();
    // Blanks alone count as empty, and the cell then shows the empty text returned here.
    if (vazia)
        valor.clear();
    try {
        if (vazia)
            servico_->DeletaResposta(e);
        else
            servico_->AtualizaRespostas(e, valor);
    } catch (const EVekError &) {
        // An EVekError keeps its own message; other vek exceptions get the one built by
        // MensagemErroGravacao.
        throw;
    } catch (const vek::Exception &erro) {
        throw EVekError(MensagemErroGravacao(erro.message()));
    }
    return valor;
}

void TCelulasQuestao::DeletaRegistro(int tqtid, int coluna, int linha)
{
    servico_->DeletaResposta(Endereco(tqtid, coluna, linha));
}

void TCelulasQuestao::LimpaCampos(const std::vector<std::optional<TLayoutGrade>> &grades)
{
    if (MultiRegistro())
        return;
    // One transaction spans all the grids, so the deletions are committed together after the last
    // cell.
    vek::sql::Transaction t(servico_->Conexao());
    for (const auto &g : grades)
        if (g)
            for (int c = 1; c <= g->Colunas(); ++c)
                for (int r = 1; r <= g->Linhas(); ++r)
                    DeletaRegistro(g->Tabela.TqtId, c, r);
    t.commit();
}
