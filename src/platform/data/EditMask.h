#pragma once

#include <QChar>
#include <QString>
#include <vector>

namespace vek::data {

// An edit mask written as the data-entry windows write them, "mask;save;blank":
// "###.###.###-##;0;_" is a CPF whose dots and dash are shown but not stored,
// with "_" in the empty places. Mask characters: 0 digit, 9 optional digit,
// # optional digit or sign, L letter, l optional letter, A letter or digit,
// a optional one, C any character, c optional one, > upper case, < lower
// case, \ the next character is shown as it is; anything else is shown as it is.
class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString &mask);

    bool isEmpty() const { return input_.isEmpty(); }
    QString inputMask() const { return input_; }   // for QLineEdit::setInputMask
    bool savesLiterals() const { return saveLiterals_; }
    QChar blank() const { return blank_; }
    // The value behind a masked text (QLineEdit::displayText): without the
    // blanks and, unless they are saved, without the literals.
    QString value(const QString &displayText) const;

private:
    QString input_;
    bool saveLiterals_ = true;
    QChar blank_ = QLatin1Char('_');
    std::vector<bool> literal_;   // per shown position
};

} // namespace vek::data
