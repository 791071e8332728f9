/*
 * Answers, without touching a widget, which capitalisation plans a company has, which one is
 * chosen and whether a typed start month can be used. The selector works downwards: loading a
 * company picks its first process, and picking a process reads its plans and picks the first, so a
 * choice at one step resets the steps below it. Carrega has to run first, since it stores the
 * company that the later plan query is bound to. The remaining functions keep no state beyond
 * constant tables.
 */
#include "operations/TitulosCapit.h"

#include "frame/Global.h"
#include "plans/RegrasPlanosCapit.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"

#include <QRegularExpression>

int ContaPlanosCapit(vek::sql::Connection &conexao, const QString &empresa)
{
    // The count is read from the database on every call and never kept, so a window that stays
    // open notices plans added or removed meanwhile.
    return conexao
        .scalar(QStringLiteral("SELECT COUNT(*) FROM Planos WHERE entCodigo = :entCodigo AND tpCodigo = :tpCodigo"),
                {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("tpCodigo"), TipoPlanoCapitalizacao}})
        .toInt();
}

void VerificaPlanosCapitCadastrados(vek::sql::Connection &conexao, const QString &empresa)
{
    if (ContaPlanosCapit(conexao, empresa) == 0)
        throw EVekError(
            QStringLiteral("É necessário cadastrar um plano de capitalização antes de informar seus movimentos"));
}

QString MensagemSemPlanoCapit()
{
    return QStringLiteral("Não existe nenhum plano de capitalização cadastrado no momento.");
}

QString TPlanoCapit::Combo() const
{
    // With the name "A" and the fantasy name "B" the text is "A / B"; with an empty fantasy name
    // it is just "A", without a dangling separator.
    return Fantasia.isEmpty() ? Nome : Nome + QStringLiteral(" / ") + Fantasia;
}

void TSeletorPlanosCapit::Carrega(const QString &empresa)
{
    // Stored before anything else because EscolheProcesso, called at the end, binds it in its own
    // query.
    empresa_ = empresa;
    processos_.clear();
    // Several plans can share one process number; DISTINCT keeps the process combo free of
    // repeats.
    vek::sql::Query q(conexao_, QStringLiteral("SELECT DISTINCT plnNumProc FROM Planos "
                                               "WHERE entCodigo = :entCodigo AND tpCodigo = :tpCodigo "
                                               "ORDER BY plnNumProc"));
    q.bind(QStringLiteral("entCodigo"), empresa);
    q.bind(QStringLiteral("tpCodigo"), TipoPlanoCapitalizacao);
    q.exec();
    while (q.next())
        processos_ << q.value(0).toString();
    // Also called with -1 when there is no process, so that the plans of the company loaded before
    // are cleared.
    EscolheProcesso(processos_.isEmpty() ? -1 : 0);
}

void TSeletorPlanosCapit::EscolheProcesso(int indice)
{
    // An index out of range means no choice instead of an error: with three processes 0 to 2 are
    // taken, while 3 or -1 give -1 and leave the plan list empty.
    processo_ = indice >= 0 && indice < processos_.size() ? indice : -1;
    planos_.clear();
    if (processo_ >= 0) {
        // The code comes last in the order to settle ties, so plans with equal names and period
        // keep the same positions from one read to the next.
        vek::sql::Query q(conexao_, QStringLiteral("SELECT plnCodigo, plnNumProc, plnNomePlano, plnNomeFantasia, plnPeriodo "
                                                   "FROM Planos WHERE entCodigo = :entCodigo AND tpCodigo = :tpCodigo "
                                                   "AND plnNumProc = :plnNumProc "
                                                   "ORDER BY plnNomePlano, plnNomeFantasia, plnPeriodo, plnCodigo"));
        q.bind(QStringLiteral("entCodigo"), empresa_);
        q.bind(QStringLiteral("tpCodigo"), TipoPlanoCapitalizacao);
        q.bind(QStringLiteral("plnNumProc"), processos_[processo_]);
        q.exec();
        while (q.next())
            planos_ << TPlanoCapit{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                                   q.value(3).toString(), q.value(4)};
    }
    EscolhePlano(planos_.isEmpty() ? -1 : 0);
}

void TSeletorPlanosCapit::EscolhePlano(int indice)
{
    // PlanoAtual and CodigoPlano index planos_ after testing only for plano_ >= 0, so this upper
    // bound check must stay.
    plano_ = indice >= 0 && indice < planos_.size() ? indice : -1;
}

TGradeCatalogo GradeProvTitulos()
{
    TGradeCatalogo g;
    g.Tabela = QStringLiteral("ValoresProvTit");
    g.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("plnCodigo")};
    g.Numerar = true;
    return g;
}

TInicioVigencia LeInicioVigencia(const QString &texto, const QList<QDate> &existentes)
{
    // An untouched "__/____" becomes blanks around the slash, trims to "/" and counts as empty; a
    // half-filled "0_/2024" goes on and fails the pattern.
    QString t = texto;
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    if (t.trimmed().isEmpty() || t.trimmed() == QLatin1String("/"))
        return {{}, QStringLiteral("O início de vigência do título deve ser preenchido")};
    static const QRegularExpression formato(QStringLiteral("^(\\d{2})/(\\d{4})$"));
    const QRegularExpressionMatch m = formato.match(t.trimmed());
    // The pattern checks digits only, QDate checks the month: "03/2024" gives 1 March 2024, while
    // "13/2024" matches but yields an invalid date.
    const QDate mes = m.hasMatch() ? QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1) : QDate();
    if (!mes.isValid())
        return {{}, QStringLiteral("Formato de data inválido")};
    // Whole dates are compared, so existentes must hold the first day of each month, as mes does.
    if (existentes.contains(mes))
        return {{}, QStringLiteral("Já existe movimento para este início de vigência.")};
    return {mes, {}};
}

const QList<TColunaMovimento> &ColunasMovimento()
{
    // Captions such as "Em Dia" occur twice, once for a quantity and once for a value, so identify
    // an entry by its column and not by its caption.
    static const QList<TColunaMovimento> colunas = {
        {"mvtQtdEmDia", "Em Dia", true},
        {"mvtQtdSuspensos", "Suspensos", true},
        {"mvtQtdCancelados", "Cancelados", true},
        {"mvtQtdResgatados", "Resgatados", true},
        {"mvtValEmDia", "Em Dia", false},
        {"mvtValSuspensos", "Suspensos", false},
        {"mvtValCancelados", "Cancelados", false},
        {"mvtValResgatados", "Resgatados", false},
        {"mvtValorResgatadoTotal", "Valor resgatado total:", false},
        {"mvtProvisaoCalculada", "Valor Prov. Matemática:", false},
        {"mvtValorResgatadoParcial", "Valor resgatado parcial:", false},
        {"mvtValEmDiaCap", "Arrecadação à capitalização:", false},
        {"mvtValEmDiaNaoCap", "Arrecadação não capitalizada:", false},
        {"mvtQtdProvMat", "Qtde. Prov. Matemática:", false},
        {"mvtValProvResgtCompr", "Valor Prov. Resgate Títulos:", false},
        {"mvtQtdProvResgtCompr", "Qtde. Prov. Resgate Títulos:", false},
        {"mvtValTransfer", "Valor Transferidos:", false},
        {"mvtQtdTransfer", "Quantidade Transferidos:", false},
        {"mvtValResgtCompr", "Valor resgatado (Compr.):", false},
        {"mvtQtdResgtCompr", "Qtde. resgatado (Compr.):", false},
        {"mvtValAjustePM", "Ajustes Prov. Matem.:", false},
        {"mvtValAjustePR", "Ajustes Prov. Resgt. Títulos:", false},
        {"mvtValPenalidadePM", "Penalid. Resgt. Antec.:", false},
    };
    return colunas;
}
