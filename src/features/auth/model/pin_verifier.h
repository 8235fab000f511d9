#pragma once

#include <QString>

namespace mirvex::PinVerifier {

// A local PIN is four digits, nothing else.
[[nodiscard]] bool isPin(const QString& text);

// A salted Argon2id verifier of the PIN (the encoded hash with its salt and parameters); empty when hashing failed.
// Slow by design: run it off the UI thread.
[[nodiscard]] QString make(const QString& pin);

// Whether the PIN matches the verifier; a verifier that is not one of ours never matches. Slow like make().
[[nodiscard]] bool matches(const QString& verifier, const QString& pin);

// Whether the stored text looks like a verifier at all (an old or damaged entry counts as no PIN).
[[nodiscard]] bool isVerifier(const QString& stored);

} // namespace mirvex::PinVerifier
