#include "statistics/ArquivosErrosEst.h"

#include "frame/Global.h"
#include "platform/system/ProgramDir.h"
#include "platform/text/Cp1252.h"
#include "statistics/FuncoesEst.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace est {

namespace arquivoserros_detail {

const QString Separador = QStringLiteral(";");

std::function<int(const QString &, const QString &)> renomeia = [](const QString &de, const QString &para) {
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData());
};

QString juntaCampos(const QStringList &campos)
{
    QStringList limpos;
    limpos.reserve(campos.size());
    for (const QString &c : campos)
        limpos << CampoArquivoEst(c);
    return limpos.join(Separador);
}

QByteArray linha(const QStringList &campos)
{
    return vek::text::toCp1252(juntaCampos(campos)) + "\r\n";
}

[[noreturn]] void falha(const QString &motivo)
{
    throw EVekError(QStringLiteral("ERRO: ") + motivo);
}

// Deletes the file wherever a file beside the program is found.
void apaga(const QString &nome)
{
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        const QString caminho = vek::system::besideProgram(nome);
        const QFileInfo info(caminho);
        if (!info.exists() && !info.isSymLink())
            return;
        QFile arquivo(caminho);
        if (!arquivo.remove())
            falha(QStringLiteral("não foi possível apagar o arquivo %1. %2").arg(caminho, arquivo.errorString()));
    }
}

void apagaPar(int quaId)
{
    apaga(NomeArquivoJustificativas(quaId));
    apaga(NomeArquivoErros(quaId));
}

QString erroDoSistema()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A set of files replaced or deleted as one: every old file is moved aside
// before anything takes its place, and any failure on the way (or leaving
// without Conclui()) takes the new ones away and puts every old one back.
// The set-aside copies go only once everything is in place.
class TTrocaArquivos {
public:
    TTrocaArquivos() = default;
    TTrocaArquivos(const TTrocaArquivos &) = delete;
    TTrocaArquivos &operator=(const TTrocaArquivos &) = delete;
    ~TTrocaArquivos()
    {
        if (concluida_)
            return;
        for (auto c = colocados_.crbegin(); c != colocados_.crend(); ++c)
            QFile::remove(*c);
        for (auto a = afastados_.crbegin(); a != afastados_.crend(); ++a)
            renomeia(a->second, a->first);
    }

    // Moves aside every file of that name beside the program (the files
    // directory's and the program directory's, when they differ).
    void Afasta(const QString &nome, bool substituido)
    {
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            const QString caminho = vek::system::besideProgram(nome);
            const QFileInfo info(caminho);
            if (!info.exists() && !info.isSymLink())
                return;
            const QString aparte = caminho + QStringLiteral(".antigo");
            if (renomeia(caminho, aparte) != 0)
                falha(QStringLiteral("não foi possível %1 o arquivo %2. %3")
                          .arg(substituido ? QStringLiteral("substituir") : QStringLiteral("apagar"), caminho,
                               erroDoSistema()));
            afastados_.emplace_back(caminho, aparte);
        }
    }
    void Coloca(const QString &novo, const QString &destino)
    {
        if (renomeia(novo, destino) != 0)
            falha(QStringLiteral("não foi possível substituir o arquivo %1. %2").arg(destino, erroDoSistema()));
        colocados_ << destino;
    }
    // Everything is in place: the old files go. A copy that cannot be
    // deleted is only a leftover, which the next save moves aside over.
    void Conclui()
    {
        concluida_ = true;
        for (const auto &[caminho, aparte] : afastados_)
            QFile::remove(aparte);
    }

private:
    std::vector<std::pair<QString, QString>> afastados_; // where the file was, where it is now
    QStringList colocados_;
    bool concluida_ = false;
};

// One new file written under a temporary name beside the one it replaces;
// every failure raised. Left without Substitui(), the temporary goes.
class TArquivoSaida {
public:
    explicit TArquivoSaida(const QString &nome)
        : destino_(vek::system::besideProgramForWriting(nome)), arquivo_(destino_ + QStringLiteral(".novo"))
    {
        if (!arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            falha(QStringLiteral("não foi possível criar o arquivo %1. %2").arg(arquivo_.fileName(), arquivo_.errorString()));
    }
    ~TArquivoSaida()
    {
        if (!substituido_) {
            arquivo_.close();
            arquivo_.remove();
        }
    }
    TArquivoSaida(const TArquivoSaida &) = delete;
    TArquivoSaida &operator=(const TArquivoSaida &) = delete;

    void Escreve(const QByteArray &bytes)
    {
        if (arquivo_.write(bytes) != bytes.size())
            falha(QStringLiteral("não foi possível gravar o arquivo %1. %2").arg(arquivo_.fileName(), arquivo_.errorString()));
        vazio_ = vazio_ && bytes.isEmpty();
    }
    void Fecha()
    {
        if (!arquivo_.flush())
            falha(QStringLiteral("não foi possível gravar o arquivo %1. %2").arg(arquivo_.fileName(), arquivo_.errorString()));
        arquivo_.close();
        if (arquivo_.error() != QFileDevice::NoError)
            falha(QStringLiteral("não foi possível gravar o arquivo %1. %2").arg(arquivo_.fileName(), arquivo_.errorString()));
    }
    // Puts the new file in place of the old one, the old one moved aside
    // first (an empty new file is not kept: the old one just goes).
    void Substitui(TTrocaArquivos &troca, const QString &nome)
    {
        troca.Afasta(nome, !vazio_);
        if (vazio_)
            return;
        troca.Coloca(arquivo_.fileName(), destino_);
        substituido_ = true;
    }

private:
    QString destino_;
    QFile arquivo_;
    bool vazio_ = true;
    bool substituido_ = false;
};

// Before anything is replaced: every file to be replaced or deleted can be.
// What stands in the way is not a file (a folder of that name) or a file of
// a folder that cannot be written.
void verificaSubstituivel(const QString &nome)
{
    for (const QString &caminho : {vek::system::besideProgram(nome), vek::system::besideProgramForWriting(nome)}) {
        const QFileInfo info(caminho);
        if (!info.exists() && !info.isSymLink())
            continue;
        if (info.isDir() && !info.isSymLink())
            falha(QStringLiteral("não foi possível apagar o arquivo %1. É uma pasta.").arg(caminho));
        if (!QFileInfo(info.absolutePath()).isWritable())
            falha(QStringLiteral("não foi possível apagar o arquivo %1. A pasta não permite gravação.").arg(caminho));
    }
}

} // namespace arquivoserros_detail

QString NomeArquivoErros(int quaId)
{
    return QStringLiteral("ERROS%1.txt").arg(quaId);
}

QString NomeArquivoJustificativas(int quaId)
{
    return QStringLiteral("ERROSJUST%1.txt").arg(quaId);
}

QString CampoArquivoEst(const QString &texto)
{
    QString r = texto;
    r.replace(QLatin1String("\r\n"), QLatin1String("|"));
    r.replace(QLatin1Char('\r'), QLatin1Char('|'));
    r.replace(QLatin1Char('\n'), QLatin1Char('|'));
    r.replace(QLatin1Char(';'), QLatin1Char(','));
    return r;
}

QString JustificativaGuardada(const QString &digitada)
{
    return CampoArquivoEst(digitada);
}

QString JustificativaDigitada(const QString &guardada)
{
    return QString(guardada).replace(QLatin1Char('|'), QLatin1Char('\n'));
}

QStringList ChaveJustificativaEst(const TErroEst &e)
{
    return {e.EntCodigo,          e.MesAnoRef, QString::number(e.QuaID), QString::number(e.RegID), e.Critica,
            QString::number(e.CmpID), e.Chave,  e.ValorEsq,                  e.ValorDir};
}

QByteArray LinhaErroEst(const TErroEst &e)
{
    return arquivoserros_detail::linha({e.EntCodigo, e.MesAnoRef, QStringLiteral("1"), QString::number(e.QuaID),
                                        QString::number(e.RegID), e.Critica, QString::number(e.CmpID), e.Chave,
                                        e.ValorEsq, e.ValorDir, e.Justificativa,
                                        e.TextoEsq + QLatin1Char(' ') + e.Operador + QLatin1Char(' ') + e.TextoDir});
}

QByteArray LinhaJustificativaEst(const TErroEst &e)
{
    return arquivoserros_detail::linha(ChaveJustificativaEst(e) << e.Justificativa);
}

const QHash<QString, QString> &TJustificativasEst::Tabela(int quaId)
{
    auto achada = tabelas_.constFind(quaId);
    if (achada != tabelas_.constEnd())
        return *achada;
    // Kept empty from here on, also when the file cannot be read.
    QHash<QString, QString> &tabela = tabelas_[quaId];
    const QString erros = vek::system::besideProgram(NomeArquivoErros(quaId));
    const QString justificativas = vek::system::besideProgram(NomeArquivoJustificativas(quaId));
    if (!QFileInfo(erros).isFile() || !QFileInfo(justificativas).isFile())
        return tabela;
    QFile arquivo(justificativas);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EVekError(QStringLiteral("Não foi possível ler o arquivo de justificativas %1: %2")
                            .arg(QDir::toNativeSeparators(justificativas), arquivo.errorString()));
    QHash<QString, QString> lidas;
    while (!arquivo.atEnd()) {
        QByteArray bytes = arquivo.readLine();
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        const QStringList campos = vek::text::fromCp1252(bytes).split(QLatin1Char(';'));
        if (campos.size() < 10)
            continue;
        const QString chave = campos.mid(0, 9).join(arquivoserros_detail::Separador);
        if (!lidas.contains(chave))
            lidas.insert(chave, campos.mid(9).join(arquivoserros_detail::Separador));
    }
    if (arquivo.error() != QFileDevice::NoError)
        throw EVekError(QStringLiteral("Não foi possível ler o arquivo de justificativas %1: %2")
                            .arg(QDir::toNativeSeparators(justificativas), arquivo.errorString()));
    tabela = std::move(lidas);
    return tabela;
}

QString TJustificativasEst::Busca(const TErroEst &e)
{
    return Tabela(e.QuaID).value(arquivoserros_detail::juntaCampos(ChaveJustificativaEst(e)));
}

QList<qsizetype> CriticasDaExecucaoEst(const TListaErrosEst &lista)
{
    QList<qsizetype> r;
    if (ModoProcessamentoEst == 1) {
        for (const QString &n : lista.IndicesJustificaveis())
            r << n.toLongLong();
        return r;
    }
    for (qsizetype i = 0; i < lista.Count(); ++i)
        if (lista[i].Justificavel)
            r << i;
    return r;
}

void GravaArquivosErrosEst(const TListaErrosEst &lista, const QList<qsizetype> &criticas,
                           const std::function<void()> &avanca)
{
    namespace d = arquivoserros_detail;
    // Each table's pair is written once, its lines in the order recorded,
    // whatever order the tables' criticisms come in.
    QList<int> tabelas;
    QHash<int, QList<qsizetype>> porTabela;
    for (const qsizetype i : criticas) {
        if (i < 0 || i >= lista.Count())
            continue;
        const int quaId = lista[i].QuaID;
        if (!porTabela.contains(quaId))
            tabelas << quaId;
        porTabela[quaId] << i;
    }

    // The new files are all written under temporary names before any old
    // one goes, and then replace the old ones as one: a failure anywhere
    // leaves every table's old pair as it was.
    std::vector<std::pair<int, std::unique_ptr<d::TArquivoSaida>>> novos;
    for (const int quaId : std::as_const(tabelas)) {
        auto erros = std::make_unique<d::TArquivoSaida>(NomeArquivoErros(quaId));
        auto justificativas = std::make_unique<d::TArquivoSaida>(NomeArquivoJustificativas(quaId));
        for (const qsizetype i : std::as_const(porTabela[quaId])) {
            const TErroEst &e = lista[i];
            if (avanca)
                avanca();
            erros->Escreve(LinhaErroEst(e));
            if (!e.Justificativa.isEmpty())
                justificativas->Escreve(LinhaJustificativaEst(e));
        }
        erros->Fecha();
        justificativas->Fecha();
        novos.emplace_back(quaId, std::move(erros));
        novos.emplace_back(-quaId - 1, std::move(justificativas));
    }

    // Every old pair of a table with a data file goes, or is replaced by the new one.
    QList<int> antigas;
    for (const TQuadrosEst &q : std::as_const(ListaQuadrosEst))
        if (!q.ArquivoDados.isEmpty() && !porTabela.contains(q.QuaId) && !antigas.contains(q.QuaId))
            antigas << q.QuaId;
    for (const int quaId : std::as_const(antigas) + tabelas) {
        d::verificaSubstituivel(NomeArquivoErros(quaId));
        d::verificaSubstituivel(NomeArquivoJustificativas(quaId));
    }
    // Declared after the new files: on a failure it puts the old files back
    // before their temporaries go.
    d::TTrocaArquivos troca;
    for (auto &[chave, arquivo] : novos)
        arquivo->Substitui(troca, chave >= 0 ? NomeArquivoErros(chave) : NomeArquivoJustificativas(-chave - 1));
    for (const int quaId : std::as_const(antigas)) {
        troca.Afasta(NomeArquivoJustificativas(quaId), false);
        troca.Afasta(NomeArquivoErros(quaId), false);
    }
    troca.Conclui();
    CarregaQuadrosEst();
}

void ApagaArquivosErrosEst()
{
    for (TQuadrosEst &q : ListaQuadrosEst) {
        arquivoserros_detail::apagaPar(q.QuaId);
        q.ArquivoJustificativas.clear();
    }
}

} // namespace est
