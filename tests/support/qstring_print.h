#pragma once

#include <QString>
#include <ostream>

// GoogleTest finds this beside QString: failures show the texts, not their code units.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
