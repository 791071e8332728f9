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

QHBoxLayout *LinhaBotoes(std::initializer_list<QWidget *> esquerda, std::initializer_list<QWidget *> direita)
{
    auto *linha = new QHBoxLayout;
    for (QWidget *b : esquerda)
        linha->addWidget(b);
    linha->addStretch();
    for (QWidget *b : direita)
        linha->addWidget(b);
    return linha;
}

QFormLayout *Disposicao(QWidget *janela, std::initializer_list<QWidget *> botoes)
{
    auto *layout = new QVBoxLayout(janela);
    auto *campos = new QFormLayout;
    layout->addLayout(campos);
    layout->addLayout(LinhaBotoes({}, botoes));
    return campos;
}

} // namespace controles
