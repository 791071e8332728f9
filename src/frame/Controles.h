#pragma once

// Small builders shared by the dialogs: a named button, a row of buttons, and
// the usual layout of fields over a row of buttons.

#include <QString>
#include <initializer_list>

class QFormLayout;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace controles {
// A button with its component name, caption and hint; padrao: the default button.
QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica, bool padrao = false);
// A row of buttons: those on the left, a stretch, those on the right.
QHBoxLayout *LinhaBotoes(std::initializer_list<QWidget *> esquerda, std::initializer_list<QWidget *> direita);
// The usual dialog: the rows of fields, then the buttons on the right. Returns the rows.
QFormLayout *Disposicao(QWidget *janela, std::initializer_list<QWidget *> botoes);
} // namespace controles
