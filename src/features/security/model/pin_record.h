#pragma once

#include <QString>

namespace mirvex::PinRecord {

// Four digits, nothing else ("0000" included).
[[nodiscard]] bool isPin(const QString& text);

// The stored form of a PIN: a salted Argon2id verifier (encoded hash with its salt and parameters), never the PIN.
// Empty when hashing failed. Slow by design: run it off the UI thread.
[[nodiscard]] QString make(const QString& pin);

} // namespace mirvex::PinRecord
