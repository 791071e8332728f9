/*
 * Keeps a stack of pages indexed by name: CriaPagina registers each one, and Mostra and Mostrada
 * work by that name.
 */
#include "frame/Caderno.h"

#include <QLabel>
#include <QVBoxLayout>

TCaderno::TCaderno(QWidget *parent) : QStackedWidget(parent) {}

QWidget *TCaderno::CriaPagina(const QString &nome)
{
    auto *p = new QWidget(this);
    p->setObjectName(nome);
    addWidget(p);
    // The map serves Mostra, while Mostrada reads the objectName; both must hold the same name.
    paginas_.insert(nome, p);
    return p;
}

QWidget *TCaderno::PaginaAviso(const QString &nome, const QString &texto)
{
    QWidget *p = CriaPagina(nome);
    auto *l = new QLabel(texto, p);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    l->setFont(f);
    (new QVBoxLayout(p))->addWidget(l);
    return p;
}

void TCaderno::Mostra(const QString &nome)
{
    // An unknown name yields null, and the current page stays.
    if (QWidget *p = paginas_.value(nome))
        setCurrentWidget(p);
}

QString TCaderno::Mostrada() const
{
    return currentWidget() ? currentWidget()->objectName() : QString();
}
