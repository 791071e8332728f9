// Writes a statistics file for a company and a month: valid lines and, on
// demand, lines with defects (docs/statistics.md).
//
//   vekgeraest --quadro 302 --empresa 05432 --mes 200912 [--linhas 20]
//              [--semente 1] [--quebrar vazia,curta,...|todos] [--base VEK.MDB]
//              [--saida <folder or file>]
//
// Without --saida the file is EST<quadro>.txt in the current folder. With
// --base the file is one the rules of its table and month find nothing in:
// the plan codes and the group + line codes come from the company's
// database, the other side's codes from its register, and the claims and
// premium lines carry the month's quadro values, one line at least for each.
// Each defect breaks one line, at places drawn from the seed; the broken
// lines are listed on the standard output.
#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "statistics/GeradorEst.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

int uso()
{
    std::fprintf(stderr, "usage: vekgeraest --quadro <n> --empresa <code> --mes <yyyymm> [--linhas <n>] [--semente <n>]\n"
                         "                  [--quebrar <defect,...>|todos] [--base <database>] [--saida <folder or file>]\n"
                         "defects:");
    for (const est::TNomeDefeitoEst &d : est::DefeitosEst())
        std::fprintf(stderr, " %s", d.Nome);
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QMap<QString, QString> opcoes;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (!args[i].startsWith(QLatin1String("--")) || i + 1 >= args.size())
            return uso();
        opcoes.insert(args[i].mid(2), args[i + 1]);
        ++i;
    }
    bool ok = true;
    est::TPerfilEst perfil;
    perfil.Quadro = opcoes.value(QStringLiteral("quadro")).toInt(&ok);
    const QDate mes = QDate::fromString(opcoes.value(QStringLiteral("mes")), QStringLiteral("yyyyMM"));
    const QString empresa = opcoes.value(QStringLiteral("empresa"));
    bool okLinhas = true, okSemente = true;
    int linhas = opcoes.value(QStringLiteral("linhas"), QStringLiteral("20")).toInt(&okLinhas);
    const quint64 semente = opcoes.value(QStringLiteral("semente"), QStringLiteral("1")).toULongLong(&okSemente);
    if (!ok || !okLinhas || !okSemente || !mes.isValid() || empresa.isEmpty() || linhas < 1 || linhas > 999999)
        return uso();

    QList<est::DefeitoEst> defeitos;
    const QString quebrar = opcoes.value(QStringLiteral("quebrar"));
    if (quebrar == QLatin1String("todos")) {
        for (const est::TNomeDefeitoEst &d : est::DefeitosEst())
            defeitos << d.Defeito;
    } else if (!quebrar.isEmpty()) {
        for (const QString &nome : quebrar.split(QLatin1Char(','))) {
            const std::optional<est::DefeitoEst> d = est::DefeitoPorNomeEst(nome.trimmed());
            if (!d) {
                std::fprintf(stderr, "vekgeraest: defeito desconhecido: %s\n", qPrintable(nome));
                return uso();
            }
            defeitos << *d;
        }
    }
    if (defeitos.size() > linhas) {
        std::fprintf(stderr, "vekgeraest: mais defeitos (%d) que linhas (%d)\n", int(defeitos.size()), linhas);
        return 2;
    }

    try {
        if (opcoes.contains(QStringLiteral("base"))) {
            if (!QFileInfo::exists(opcoes.value(QStringLiteral("base")))) {
                std::fprintf(stderr, "vekgeraest: o banco de dados %s não existe\n",
                             qPrintable(opcoes.value(QStringLiteral("base"))));
                return 1;
            }
            vek::sql::Connection base;
            base.open(opcoes.value(QStringLiteral("base")));
            perfil = est::PerfilLimpoDaBaseEst(base, perfil.Quadro, empresa, mes, linhas);
            if (perfil.Linhas > linhas) {
                std::printf("%d linhas, uma para cada valor do quadro no mês\n", perfil.Linhas);
                linhas = perfil.Linhas;
            }
        } else {
            perfil.Empresa = empresa;
            perfil.Mes = mes;
        }
        est::TGeradorEst gerador(perfil, semente);

        // Each defect on its own line, the lines drawn from the seed.
        QList<int> livres;
        for (int n = 1; n <= linhas; ++n)
            livres << n;
        QMap<int, est::DefeitoEst> quebradas;
        for (est::DefeitoEst d : defeitos)
            quebradas.insert(livres.takeAt(qsizetype(gerador.Sorteia(uint64_t(livres.size())))), d);

        QString saida = opcoes.value(QStringLiteral("saida"), QStringLiteral("."));
        if (QFileInfo(saida).isDir())
            saida = QDir(saida).filePath(QStringLiteral("EST%1.txt").arg(perfil.Quadro));
        QByteArray conteudo;
        for (int n = 1; n <= linhas; ++n) {
            const auto d = quebradas.constFind(n);
            if (d == quebradas.cend()) {
                conteudo += gerador.Linha(n) + "\r\n";
                continue;
            }
            bool aplicado = true;
            conteudo += gerador.LinhaComDefeito(n, *d, &aplicado) + "\r\n";
            for (const est::TNomeDefeitoEst &nome : est::DefeitosEst())
                if (nome.Defeito == *d)
                    std::printf("linha %d: %s%s\n", n, nome.Nome, aplicado ? "" : " (o quadro não tem campo para ele)");
        }
        QFile f(saida);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size()) {
            std::fprintf(stderr, "vekgeraest: não foi possível gravar %s\n", qPrintable(saida));
            return 1;
        }
        std::printf("%s: %d linhas\n", qPrintable(QDir::toNativeSeparators(saida)), linhas);
    } catch (const EVek &e) {
        std::fprintf(stderr, "vekgeraest: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
