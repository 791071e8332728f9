/*
 * Keeps a small non-modal waiting window on the screen for as long as an AguardeEscopo object
 * lives.
 */
#include "frame/DlgAguarde.h"

#include "frame/Principal.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

TfrmdlgAguarde::TfrmdlgAguarde(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmdlgAguarde"));
    setWindowTitle(QStringLiteral("Aguarde ..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Label1 = new QLabel(QStringLiteral("Aguarde o processamento das informações..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(24, 18, 24, 18);
    l->addWidget(Label1);
}

AguardeEscopo::AguardeEscopo()
{
    janela_ = new TfrmdlgAguarde(JanelaPrincipal());
    // close() must not free the window, because the destructor deletes it itself right after.
    janela_->setAttribute(Qt::WA_DeleteOnClose, false);
    janela_->show();
    // The caller may go on to block this thread, so the window gets its chance to paint now.
    QCoreApplication::processEvents();
}

AguardeEscopo::~AguardeEscopo()
{
    janela_->close();
    delete janela_;
}
