#include "ui/CnpjField.h"

#include <algorithm>

#include <QAction>
#include <QFontMetrics>
#include <QStyle>
#include <QValidator>

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isUpperLetter(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
bool isBaseCharacter(QChar c) { return isDigit(c) || isUpperLetter(c); }

// The mask's literals and the blank of a position not yet typed.
bool isMaskCharacter(QChar c) {
  return c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-') ||
         c == QLatin1Char(' ');
}

// Weights 2..9 from the right, starting again at 2 after 9; a character is worth its code
// minus 48, so digits keep their value and the old numbers their check digits.
int checkDigit(const QString& characters) {
  int sum = 0;
  int weight = 2;
  for (qsizetype i = characters.size() - 1; i >= 0; --i) {
    sum += (characters[i].unicode() - '0') * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  const int rest = sum % 11;
  return rest < 2 ? 0 : 11 - rest;
}

// The mask takes any letter or number of any script; the number takes only A-Z and 0-9, so
// anything else typed or pasted is refused as the mask refuses a misplaced letter.
class CnpjCharacters : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    for (const QChar c : input)
      if (!isMaskCharacter(c) && !isBaseCharacter(c.toUpper())) return Invalid;
    return Acceptable;
  }
};

}  // namespace

CnpjField::CnpjField(QWidget* parent) : MaskedField(QString::fromLatin1(kMask), parent) {
  setValidator(new CnpjCharacters(this));
  mark_ =
      addAction(style()->standardIcon(QStyle::SP_MessageBoxWarning), QLineEdit::TrailingPosition);
  mark_->setObjectName(QStringLiteral("MarcaCnpj"));
  mark_->setVisible(false);
  // A number put in from a record shows at once what leaving the field would show; while
  // the user types, the mark waits for the field to be left.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!hasFocus()) showValidity();
  });
  connect(this, &QLineEdit::textEdited, mark_, [this] { mark_->setVisible(false); });
}

QString CnpjField::characters() const {
  QString out;
  for (const QChar c : text())
    if (!isMaskCharacter(c)) out += c;
  return out;
}

QString CnpjField::checkDigits(const QString& twelve) {
  if (twelve.size() != 12) return {};
  for (const QChar c : twelve)
    if (!isBaseCharacter(c)) return {};
  const int first = checkDigit(twelve);
  const int second = checkDigit(twelve + QString::number(first));
  return QString::number(first) + QString::number(second);
}

bool CnpjField::isValidCnpj(const QString& text) {
  QString characters;
  for (const QChar c : text) {
    if (isMaskCharacter(c)) continue;
    if (!isBaseCharacter(c)) return false;
    characters += c;
  }
  if (characters.size() != 14) return false;
  return checkDigits(characters.left(12)) == characters.right(2);
}

QString CnpjField::problemOf(const QString& text) {
  QString characters;
  for (const QChar c : text)
    if (!isMaskCharacter(c)) characters += c;
  if (characters.isEmpty() || isValidCnpj(text)) return {};
  for (const QChar c : characters)
    if (!isBaseCharacter(c))
      return QStringLiteral("CNPJ inválido: só letras de A a Z e algarismos são aceitos.");
  if (characters.size() != 14)
    return QStringLiteral("CNPJ incompleto: o número tem 14 caracteres.");
  return QStringLiteral("CNPJ inválido: os dígitos verificadores não conferem.");
}

int CnpjField::extraWidth() const {
  // W is the widest capital; QLineEdit's own hint makes room for 17 x's and no mark.
  const QFontMetrics metrics = fontMetrics();
  const int widest = metrics.horizontalAdvance(QStringLiteral("WW.WWW.WWW/WWWW-00"));
  const int mark = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 12;
  return std::max(0, widest + mark - 17 * metrics.horizontalAdvance(QLatin1Char('x')));
}

QSize CnpjField::sizeHint() const { return MaskedField::sizeHint() + QSize(extraWidth(), 0); }

QSize CnpjField::minimumSizeHint() const {
  const QSize base = MaskedField::minimumSizeHint();
  return QSize(std::max(base.width(), MaskedField::sizeHint().width() + extraWidth()),
               base.height());
}

void CnpjField::focusOutEvent(QFocusEvent* event) {
  MaskedField::focusOutEvent(event);
  showValidity();
}

void CnpjField::showValidity() {
  const QString problem = problemOf(text());
  mark_->setToolTip(problem);
  mark_->setVisible(!problem.isEmpty());
  setToolTip(problem);
}
