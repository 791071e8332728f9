#pragma once

// A value the program put into an input (a stored number, a stored answer)
// and the text it shows it as. While the input shows exactly that text, the
// text stands for the value, however it came back to it (left untouched,
// typed again, undone): storing it writes back what was stored, to the last
// decimal. Any other text is the user's, read as it is shown. The number
// box (and so the value grid's rows) and the fixed questionnaire's cells
// keep their values in one.

#include <QString>
#include <QVariant>

class TValorMostrado {
public:
    // The program shows valor as texto.
    void Guarda(const QVariant &valor, const QString &texto)
    {
        valor_ = valor;
        texto_ = texto;
        tem_ = true;
    }
    // The same value shown by another text (formatted again).
    void Retexto(const QString &texto) { texto_ = texto; }
    // Nothing the program put in: every text is the user's.
    void Esquece()
    {
        valor_.clear();
        texto_.clear();
        tem_ = false;
    }
    // Whether texto is the text the program showed its value as.
    bool Mostra(const QString &texto) const { return tem_ && texto == texto_; }
    const QVariant &Valor() const { return valor_; }
    const QString &Texto() const { return texto_; }

private:
    QVariant valor_;
    QString texto_;
    bool tem_ = false;
};
