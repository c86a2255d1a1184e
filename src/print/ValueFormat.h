#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace print {

// Turns a column's value into the text a data-bound element prints. Null prints empty with
// every format.
using ValueFormat = std::function<QString(const QVariant&)>;

namespace formats {

ValueFormat money();     // "#,##0.00": 1.234,50
ValueFormat date();      // "dd/mm/yyyy"
ValueFormat dateTime();  // "dd/mm/yyyy hh:nn"
ValueFormat general();   // numbers in the general format, anything else as text

}  // namespace formats

// What a data-bound element prints without a format: texts as they are, numbers in the
// general format, dates as "dd/mm/yyyy" (with the time when it is not midnight).
QString defaultText(const QVariant& value);

}  // namespace print
