#include "features/referral/view_model/referral_view_model.h"

#include "core/base/decimal.h"
#include "core/helpers/code_helpers.h"
#include "core/helpers/number_extensions.h"
#include "core/providers/theme_provider.h"
#include "features/referral/service/i_referral_service.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReferral, "mirvex.referral")

namespace mirvex {

namespace {

constexpr int kRateStep = 10;

QString errorText(const ErrorModel& error)
{
    return error.message().isEmpty() ? QStringLiteral("Undetermined Error Message") : error.message();
}

// The answer's "data" list; none when it holds none.
std::optional<json::array> dataList(const ResponseModel<AnyModel>& response)
{
    if (response.error() || !response.data() || !response.data()->data)
        return std::nullopt;
    const json::value* data = response.data()->data->if_contains("data");
    if (!data || !data->is_array())
        return std::nullopt;
    return data->get_array();
}

} // namespace

ReferralViewModel::ReferralViewModel(Dependencies dependencies, QObject* parent)
    : BaseViewModel(parent), m_deps(std::move(dependencies))
{
    m_code = drawCode();
    m_earningRate = m_deps.maxEarningRate;
}

int ReferralViewModel::kitMaxEarningRate()
{
    const std::shared_ptr<const KitsResponse> kits = ThemeProvider::kits();
    return kits ? kits->referralHistoryConfig.earningRate : 100;
}

std::shared_ptr<IReferralService> ReferralViewModel::service()
{
    if (!m_deps.service)
        m_deps.service = DI::getI<IReferralService>();
    return m_deps.service;
}

QString ReferralViewModel::drawCode() const
{
    return m_deps.codeSource ? m_deps.codeSource() : CodeHelpers::generateUniqueCode();
}

void ReferralViewModel::increaseEarningRate()
{
    if (m_earningRate + kRateStep > m_deps.maxEarningRate)
        return;
    m_earningRate += kRateStep;
    Q_EMIT changed();
}

void ReferralViewModel::decreaseEarningRate()
{
    if (m_earningRate - kRateStep < kRateStep)
        return;
    m_earningRate -= kRateStep;
    Q_EMIT changed();
}

QCoro::Task<std::optional<QString>> ReferralViewModel::createCode()
{
    QPointer<ReferralViewModel> self(this);
    const QString code = m_code;
    json::object body{{"discount", discount()}, {"earning_rate", m_earningRate}, {"code", code.toStdString()}};
    auto api = service();
    auto pending = api->createCode(std::move(body));
    const ResponseModel<AnyModel> response = co_await std::move(pending);
    if (response.error())
        co_return errorText(*response.error());
    if (!self || !response.data())
        co_return std::nullopt;
    m_createdCode = code;
    m_code = drawCode();
    Q_EMIT changed();
    auto reload = loadCodes();
    co_await std::move(reload);
    co_return std::nullopt;
}

QCoro::Task<> ReferralViewModel::loadCodes()
{
    QPointer<ReferralViewModel> self(this);
    m_codes.reset();
    Q_EMIT changed();
    auto api = service();
    auto pending = api->getCodes();
    const ResponseModel<AnyModel> response = co_await std::move(pending);
    if (!self)
        co_return;
    m_codes = dataList(response);
    Q_EMIT changed();
}

QCoro::Task<> ReferralViewModel::loadUnrealized(QPointer<ReferralViewModel> self)
{
    if (!self)
        co_return;
    auto api = self->service();
    auto pending = api->getUnrealized();
    const ResponseModel<AnyModel> response = co_await std::move(pending);
    if (!self)
        co_return;
    const std::optional<json::array> entries = dataList(response);
    if (entries) {
        // Summed exactly: the fees are amounts of money.
        Decimal total;
        for (const json::value& entry : *entries) {
            const json::value* fees = entry.is_object() ? entry.get_object().if_contains("accumulated_fees") : nullptr;
            if (fees && fees->is_number())
                total = total + NumberExtensions::toDecimal(fees->to_number<double>()).value_or(Decimal());
        }
        self->m_unrealized = NumberExtensions::toNearestDouble(total);
    } else {
        self->m_unrealized.reset();
    }
    Q_EMIT self->changed();
}

QCoro::Task<> ReferralViewModel::loadRealized(QPointer<ReferralViewModel> self)
{
    if (!self)
        co_return;
    auto api = self->service();
    auto pending = api->getRealized();
    const ResponseModel<AnyModel> response = co_await std::move(pending);
    if (!self)
        co_return;
    self->m_realized = dataList(response);
    Q_EMIT self->changed();
}

QCoro::Task<> ReferralViewModel::loadEarnings()
{
    // Both at the same time.
    auto unrealized = loadUnrealized(this);
    auto realized = loadRealized(this);
    co_await std::move(unrealized);
    co_await std::move(realized);
}

QCoro::Task<std::optional<QString>> ReferralViewModel::settleEarnings()
{
    QPointer<ReferralViewModel> self(this);
    auto api = service();
    auto pending = api->settleUnrealized();
    const ResponseModel<AnyModel> response = co_await std::move(pending);
    if (response.error())
        co_return errorText(*response.error());
    if (!self || !response.data())
        co_return std::nullopt;
    m_unrealized.reset();
    m_realized.reset();
    Q_EMIT changed();
    auto reload = loadEarnings();
    co_await std::move(reload);
    co_return std::nullopt;
}

void ReferralViewModel::setDefault()
{
    m_unrealized.reset();
    m_realized.reset();
    m_codes.reset();
    m_createdCode.clear();
    Q_EMIT changed();
}

} // namespace mirvex
