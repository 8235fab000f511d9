/*
 * Derives the state of each verification step from the user record and maps steps, views and
 * states to translation and icon keys. getVerifiedStatus is the centre: isVerified, the action
 * text and the verify button all build on it, and it hands the bank step to bankListStatus. The
 * functions keep no state, so a caller sees a new status as soon as it passes a newer user record.
 */
#include "features/verification/constants/verification_type.h"

#include "features/home/constants/home_constants.h"

namespace mirvex {

namespace VerificationTypeHelpers {

QString name(VerificationType type)
{
    // The switches over enums here have no default, which lets a compiler warn when a new value is
    // not handled; the return after each one serves values outside the enum.
    switch (type) {
    case VerificationType::email:
        return QStringLiteral("VerificationType.email");
    case VerificationType::phone:
        return QStringLiteral("VerificationType.phone");
    case VerificationType::identity:
        return QStringLiteral("VerificationType.identity");
    case VerificationType::bank:
        return QStringLiteral("VerificationType.bank");
    }
    return {};
}

// One verified account settles the result at once, while pending and rejected are only noted until
// the whole list is read. For example, rejected then pending gives Pending, and adding a verified
// account anywhere gives Verified. A missing list, an empty one, or one whose accounts all have no
// status gives Nothing.
VerifiedStatus bankListStatus(const std::optional<QList<BankAccount>>& accounts)
{
    if (!accounts)
        return VerifiedStatus::Nothing;
    bool pending = false;
    bool rejected = false;
    for (const BankAccount& account : *accounts) {
        switch (verifiedStatusOf(account.status)) {
        case VerifiedStatus::Verified:
            return VerifiedStatus::Verified;
        case VerifiedStatus::Pending:
            pending = true;
            break;
        case VerifiedStatus::Rejected:
            rejected = true;
            break;
        case VerifiedStatus::Nothing:
            break;
        }
    }
    if (pending)
        return VerifiedStatus::Pending;
    return rejected ? VerifiedStatus::Rejected : VerifiedStatus::Nothing;
}

VerifiedStatus getVerifiedStatus(VerificationType type, const std::optional<GetUserResponse>& user)
{
    switch (type) {
    case VerificationType::email:
        // Email has just two outcomes: a missing user or an unset flag counts as Rejected, not
        // Nothing. showsVerifyButton therefore returns false for this step.
        return user && user->emailVerified.value_or(false) ? VerifiedStatus::Verified : VerifiedStatus::Rejected;
    case VerificationType::phone:
        // A stored, non-empty number is itself the proof of verification; no separate flag is
        // read.
        return user && user->phoneNumber && !user->phoneNumber->isEmpty() ? VerifiedStatus::Verified
                                                                          : VerifiedStatus::Nothing;
    case VerificationType::identity:
        return user && user->idData ? verifiedStatusOf(user->idData->status) : VerifiedStatus::Nothing;
    case VerificationType::bank:
        return user ? bankListStatus(user->bankAccount) : VerifiedStatus::Nothing;
    }
    return VerifiedStatus::Nothing;
}

bool isVerified(VerificationType type, const std::optional<GetUserResponse>& user)
{
    return getVerifiedStatus(type, user) == VerifiedStatus::Verified;
}

bool identityAccepted(const std::optional<GetUserResponse>& user)
{
    return user && user->idData && (user->idData->status == 3 || user->idData->basicStatus == 3);
}

QString actionTextKey(VerificationType type, const std::optional<GetUserResponse>& user)
{
    switch (type) {
    case VerificationType::email:
        return QStringLiteral("USER_VERIFICATION_VERIFY_EMAIL");
    case VerificationType::phone:
        return QStringLiteral("USER_VERIFICATION_START_PHONE_VERIFICATION");
    case VerificationType::identity:
        return QStringLiteral("USER_VERIFICATION_START_IDENTITY_VERIFICATION");
    case VerificationType::bank:
        // The bank step depends on identity, so until identityAccepted holds its action leads to
        // the identity step. With status 1 and basicStatus 3 the identity check passes, and the
        // text then depends on whether a bank account is already verified.
        if (!identityAccepted(user))
            return QStringLiteral("USER_VERIFICATION_START_IDENTITY_VERIFICATION");
        return isVerified(VerificationType::bank, user) ? QStringLiteral("USER_VERIFICATION_ADD_ANOTHER_BANK_ACCOUNT")
                                                        : QStringLiteral("USER_VERIFICATION_START_BANK_VERIFICATION");
    }
    return {};
}

QString titleKey(VerificationType type)
{
    switch (type) {
    case VerificationType::email:
        return QStringLiteral("USER_VERIFICATION_TITLE_EMAIL");
    case VerificationType::phone:
        return QStringLiteral("USER_VERIFICATION_USER_DOCUMENTATION_FORM_INFORMATION_TITLE_PHONE");
    case VerificationType::identity:
        return QStringLiteral("USER_VERIFICATION_TITLE_IDENTITY");
    case VerificationType::bank:
        return QStringLiteral("USER_VERIFICATION_TITLE_BANK");
    }
    return {};
}

QString iconKey(VerificationType type)
{
    switch (type) {
    case VerificationType::email:
        return QStringLiteral("verificationEmail");
    case VerificationType::phone:
        return QStringLiteral("verificationPhone");
    case VerificationType::identity:
        return QStringLiteral("verificationIdentity");
    case VerificationType::bank:
        return QStringLiteral("verificationBank");
    }
    return {};
}

QString screenIconKey(VerificationScreenType type)
{
    switch (type) {
    case VerificationScreenType::general:
        return QStringLiteral("verifyTab");
    case VerificationScreenType::phone:
        return QStringLiteral("verificationPhone");
    case VerificationScreenType::bank:
        return QStringLiteral("verificationBank");
    }
    return {};
}

QString statusIconKey(VerifiedStatus status)
{
    switch (status) {
    case VerifiedStatus::Pending:
        return QStringLiteral("userEmailUnverifiedIcon");
    case VerifiedStatus::Verified:
        return QStringLiteral("userEmailVerifiedIcon");
    case VerifiedStatus::Rejected:
        return QStringLiteral("verificationAttention");
    case VerifiedStatus::Nothing:
        return QStringLiteral("verificationNothing");
    }
    return {};
}

QList<VerificationType> shownSteps()
{
    // Bank is the last value of the enum, so leaving it out keeps each remaining step's list
    // position equal to its enum value (0, 1, 2). A step dropped from the middle would break that
    // match for code that uses the index.
    if (HomeConstants::isParlune() || HomeConstants::isMirvex())
        return {VerificationType::email, VerificationType::phone, VerificationType::identity};
    return {VerificationType::email, VerificationType::phone, VerificationType::identity, VerificationType::bank};
}

bool showsVerifyButton(VerificationType type, const std::optional<GetUserResponse>& user)
{
    if (getVerifiedStatus(type, user) == VerifiedStatus::Nothing)
        return true;
    // A bank step without a user has status Nothing and has already returned true above; the test
    // for a missing user here keeps the dereference valid if that rule changes. A bank step that
    // is pending, rejected or verified shows the button only while canAddNew allows another
    // account.
    return type == VerificationType::bank && (!user || BankAccountListExtensions::canAddNew(user->bankAccount));
}

} // namespace VerificationTypeHelpers

} // namespace mirvex
