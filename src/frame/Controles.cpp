#include "frame/Controles.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace controles {

QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica, bool padrao)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setDefault(padrao);
    return b;
}

QFormLayout *Disposicao(QWidget *janela, std::initializer_list<QWidget *> botoes)
{
    auto *layout = new QVBoxLayout(janela);
    auto *campos = new QFormLayout;
    layout->addLayout(campos);
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    for (QWidget *b : botoes)
        linha->addWidget(b);
    layout->addLayout(linha);
    return campos;
}

} // namespace controles
