#pragma once

// Small builders shared by the dialogs: a named button, and the usual layout
// of fields over a row of buttons.

#include <QString>
#include <initializer_list>

class QFormLayout;
class QPushButton;
class QWidget;

namespace controles {
// A button with its component name, caption and hint; padrao: the default button.
QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica, bool padrao = false);
// The usual dialog: the rows of fields, then the buttons on the right. Returns the rows.
QFormLayout *Disposicao(QWidget *janela, std::initializer_list<QWidget *> botoes);
} // namespace controles
