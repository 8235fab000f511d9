#include "core/helpers/code_helpers.h"

#include <QRandomGenerator>

namespace mirvex {

QString CodeHelpers::generateUniqueCode()
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QRandomGenerator generator(QRandomGenerator::global()->generate());
    QString code;
    for (int i = 0; i < 6; ++i)
        code.append(alphabet.at(static_cast<qsizetype>(generator.bounded(static_cast<quint32>(alphabet.size())))));
    return code;
}

} // namespace mirvex
