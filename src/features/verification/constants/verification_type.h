#pragma once

#include "features/home/model/user_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace mirvex {

// The verification steps, in the page's order; the page stores the selected one as its index.
enum class VerificationType
{
    email,
    phone,
    identity,
    bank
};

// Which view the verification page shows.
enum class VerificationScreenType
{
    general,
    phone,
    bank
};

// Every status is derived from the user record each time it is asked for; nothing here holds state.
namespace VerificationTypeHelpers {

[[nodiscard]] QString name(VerificationType type);
[[nodiscard]] VerifiedStatus getVerifiedStatus(VerificationType type, const std::optional<GetUserResponse>& user);
[[nodiscard]] bool isVerified(VerificationType type, const std::optional<GetUserResponse>& user);
// Verified outranks pending, pending outranks rejected.
[[nodiscard]] VerifiedStatus bankListStatus(const std::optional<QList<BankAccount>>& accounts);
// Identity status 3, or basic identity status 3, lets the bank step go ahead.
[[nodiscard]] bool identityAccepted(const std::optional<GetUserResponse>& user);
[[nodiscard]] QString actionTextKey(VerificationType type, const std::optional<GetUserResponse>& user);
[[nodiscard]] QString titleKey(VerificationType type);
// The icon key of a step (IconKeys names).
[[nodiscard]] QString iconKey(VerificationType type);
[[nodiscard]] QString screenIconKey(VerificationScreenType type);
[[nodiscard]] QString statusIconKey(VerifiedStatus status);
// The steps the edition offers: Parlune and Mirvex have no bank step.
[[nodiscard]] QList<VerificationType> shownSteps();
// The verify button shows for a step with nothing yet, and for the bank step while another account may be added.
[[nodiscard]] bool showsVerifyButton(VerificationType type, const std::optional<GetUserResponse>& user);

} // namespace VerificationTypeHelpers

} // namespace mirvex
