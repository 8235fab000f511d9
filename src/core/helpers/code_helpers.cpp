#include "core/helpers/code_helpers.h"

#include <sodium.h>

#include <stdexcept>

namespace mirvex {

QString CodeHelpers::generateUniqueCode()
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    // The system's generator: a code handed to other people must not be guessable from the ones before it.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
    QString code;
    for (int i = 0; i < 6; ++i)
        code.append(alphabet.at(static_cast<qsizetype>(randombytes_uniform(static_cast<uint32_t>(alphabet.size())))));
    return code;
}

} // namespace mirvex
