/*
 * Turns kit, catalogue and date values into the texts and limits the referral page shows. The
 * functions read the current kit or catalogue on each call, so nothing is cached here and a later
 * change shows when QML calls again. A missing kit or an invalid date yields a neutral value
 * rather than an error.
 */
#include "features/referral/view/referral_screen_state.h"

#include "core/helpers/date_extensions.h"
#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/summary/view_model/summary_view_model.h"

#include <QJSEngine>

namespace mirvex {

ReferralScreenState* ReferralScreenState::create(QQmlEngine*, QJSEngine*)
{
    static ReferralScreenState* instance = new ReferralScreenState;
    // The engine would otherwise own the singleton and delete it on shutdown, leaving the static
    // pointer dangling for a later engine.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

QString ReferralScreenState::currency()
{
    const auto kits = ThemeProvider::kits();
    return kits ? kits->referralHistoryConfig.formattedCurrency() : QString();
}

double ReferralScreenState::minimumAmount()
{
    const auto kits = ThemeProvider::kits();
    return kits ? kits->referralHistoryConfig.minimumAmount : 0.0;
}

QString ReferralScreenState::amount(double value, bool withCoin)
{
    ValueStringOptions options;
    options.isRound = true;
    if (withCoin) {
        const auto catalogue = DI::safeGetI<CatalogueStore>();
        // With no catalogue or no matching coin the digits stay at their default; rounding applies
        // either way.
        if (const ConstantCoin* coin = catalogue ? CoinListHelper::findCoin(catalogue->coins(), currency()) : nullptr)
            options.coinDigit = ConstantCoinExtension::digit(*coin);
    }
    return NumberExtensions::valueString(value, options);
}

void ReferralScreenState::pageClosed()
{
    ProviderList& list = ProviderList::instance();
    if (!list.isDeclared<SummaryViewModel>())
        return;
    SummaryViewModel* summary = list.get<SummaryViewModel>();
    if (summary->summaryScreenType() == SummaryScreenTypes::Referral)
        summary->setSummaryScreenType(SummaryScreenTypes::Main, false, false);
}

QString ReferralScreenState::collectionStart()
{
    const auto kits = ThemeProvider::kits();
    return kits ? dMMMY(kits->referralHistoryConfig.enabledDate) : QString();
}

QString ReferralScreenState::creationDate(const QVariant& date)
{
    // A date that is absent or failed to parse arrives as an empty QVariant, which converts to an
    // invalid QDateTime.
    const QDateTime when = date.toDateTime();
    return when.isValid() ? yMd(when) : QStringLiteral("-");
}

QString ReferralScreenState::settlementTime(const QVariant& date)
{
    const QDateTime when = date.toDateTime();
    return when.isValid() ? convertDefault(when) : QStringLiteral("-");
}

} // namespace mirvex
