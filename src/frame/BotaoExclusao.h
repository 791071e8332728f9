#pragma once

// Buttons that delete stored values at once ("Apagar", "Excluir", "Limpa"...).
// Such a button asks before it deletes, and the focus never lands on it by
// itself: not when its window is shown or becomes active again (a box or the
// validation window closed), not when the control that had the focus is
// disabled or hidden, not by Enter moving to the next control. The user still
// reaches it with the mouse, Tab or its shortcut. Where it would land by
// itself the focus goes back to the control of the window that had it last,
// or to the window's first field.

class QAbstractButton;
class QString;
class QWidget;

// Marks a button that deletes stored values at once.
void MarcaBotaoExclusao(QAbstractButton *botao);
bool EhBotaoExclusao(const QWidget *w);

// The question before a delete, "Sim" / "Não" with the window's title; true on "Sim".
bool ConfirmaExclusao(const QString &pergunta, QWidget *janela);

// The first control of janela's Tab chain that takes a value (an edit, a
// list, a check box...), else the first that is not a delete button; null
// when none can take the focus.
QWidget *PrimeiroCampo(QWidget *janela);
// The control of janela that had the focus last (not a delete button), while
// it can still take the focus; else PrimeiroCampo.
QWidget *FocoAnterior(QWidget *janela);
