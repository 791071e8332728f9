#include "platform/ui/TypingLimit.h"

#include <QLineEdit>
#include <QVariant>
#include <algorithm>

namespace vek::ui {

namespace typinglimit_detail {

constexpr const char *Limite = "vekTypingLimit";
constexpr const char *Ligado = "vekTypingLimitConnected";
constexpr int SemLimite = 32767; // QLineEdit's own maximum

// Setting the maximum length sets the text again: the cursor and the
// selection are kept (the undo history goes, as it does there).
void defineMaximo(QLineEdit *edit, int maximo)
{
    if (edit->maxLength() == maximo)
        return;
    const int cursor = edit->cursorPosition();
    const int inicio = edit->selectionStart();
    const int tamanho = edit->selectedText().size();
    edit->setMaxLength(maximo);
    if (inicio >= 0 && tamanho > 0)
        edit->setSelection(cursor == inicio ? inicio + tamanho : inicio, cursor == inicio ? -tamanho : tamanho);
    else
        edit->setCursorPosition(cursor);
}

// The text typed into is within the bound again: the bound holds from now on.
void aperta(QLineEdit *edit)
{
    const int limite = edit->property(Limite).toInt();
    if (edit->inputMask().isEmpty() && edit->maxLength() > limite && edit->text().size() <= limite)
        defineMaximo(edit, limite);
}

} // namespace typinglimit_detail

void limitTyping(QLineEdit *edit, int limit)
{
    namespace d = typinglimit_detail;
    const int limite = limit > 0 ? limit : d::SemLimite;
    edit->setProperty(d::Limite, limite);
    if (edit->inputMask().isEmpty())
        d::defineMaximo(edit, std::max(limite, int(edit->text().size())));
    if (edit->property(d::Ligado).toBool())
        return;
    edit->setProperty(d::Ligado, true);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { d::aperta(edit); });
}

} // namespace vek::ui
