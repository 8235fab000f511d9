/*
 * Holds the referral page's state, loads it from the service and reshapes the JSON into rows for
 * QML. Around a request the coroutines keep an AccountTicket and a QPointer to the view model, and
 * drop the answer if the account changed or the object is gone. Loaded data sits in optionals,
 * where none means not loaded or failed. The single-request loaders store without notifying, so
 * their callers emit changed. Creating a code and settling earnings clear the affected data and
 * reload it once the server accepts.
 */
#include "features/referral/view_model/referral_view_model.h"

#include "core/helpers/code_helpers.h"
#include "core/managers/network/failure_text.h"
#include "core/providers/theme_provider.h"
#include "features/home/store/account_ticket.h"
#include "features/referral/model/referral_records.h"
#include "features/referral/service/i_referral_service.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcReferral, "mirvex.referral")

namespace mirvex {

namespace {

constexpr int kRateStep = 10;

// The answer's list; none when the request failed.
std::optional<json::array> listAnswer(const ResponseModel<AnyModel>& response)
{
    if (response.error() || !response.data() || !response.data()->data)
        return std::nullopt;
    return ReferralRecords::listOf(*response.data()->data);
}

// A missing key, null, array or object gives an invalid QVariant, which QML sees as undefined;
// scalars keep their type.
QVariant member(const json::object& o, const char* key)
{
    const json::value* v = o.if_contains(key);
    if (!v || v->is_null())
        return {};
    if (v->is_string())
        return QString::fromUtf8(v->get_string().data(), static_cast<qsizetype>(v->get_string().size()));
    if (v->is_int64())
        return QVariant::fromValue(v->get_int64());
    if (v->is_uint64())
        return QVariant::fromValue(static_cast<qint64>(v->get_uint64()));
    if (v->is_double())
        return v->get_double();
    if (v->is_bool())
        return v->get_bool();
    return {};
}

// Accepts ISO 8601 text; a number or unreadable text gives an empty QVariant, which the page's
// date formatters show as "-".
QVariant dateMember(const json::object& o, const char* key)
{
    const QVariant text = member(o, key);
    if (text.typeId() != QMetaType::QString)
        return {};
    const QDateTime date = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    return date.isValid() ? QVariant(date) : QVariant();
}

QVariantList placeholders(int count)
{
    QVariantList rows;
    for (int i = 0; i < count; ++i)
        rows.append(QVariantMap{{QStringLiteral("placeholder"), true}, {QStringLiteral("row"), i + 1}});
    return rows;
}

} // namespace

ReferralViewModel::ReferralViewModel(Dependencies dependencies, QObject* parent)
    : BaseViewModel(parent), m_deps(std::move(dependencies))
{
    // Starting at the maximum means a discount of 0. The code is drawn in the body because
    // drawCode reads m_deps, which must be initialised first.
    m_earningRate = m_deps.maxEarningRate;
    m_code = drawCode();
}

int ReferralViewModel::kitMaxEarningRate()
{
    const std::shared_ptr<const KitsResponse> kits = ThemeProvider::kits();
    return kits ? kits->referralHistoryConfig.earningRate : 100;
}

// Looked up on first use and then kept, so the view model can be built before the service is
// registered.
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

void ReferralViewModel::setTabIndex(int index)
{
    // One signal covers nearly all properties, so an emit without a change would make QML rebuild
    // the rows for nothing.
    if (m_tabIndex == index)
        return;
    m_tabIndex = index;
    Q_EMIT changed();
}

QVariantList ReferralViewModel::codeRows() const
{
    if (!m_codes)
        return placeholders(kPlaceholderRows);
    QVariantList rows;
    int row = 0;
    for (const json::value& entry : *m_codes) {
        const json::object empty;
        // A non-object entry keeps its row and number but has empty cells, so the rows match
        // codeCount. Both branches are const lvalues, so the reference binds without copying.
        const json::object& o = entry.is_object() ? entry.get_object() : empty;
        rows.append(QVariantMap{{QStringLiteral("placeholder"), false},
                                {QStringLiteral("row"), ++row},
                                {QStringLiteral("createdAt"), dateMember(o, "created_at")},
                                {QStringLiteral("code"), member(o, "code")},
                                {QStringLiteral("referralCount"), member(o, "referral_count")},
                                {QStringLiteral("earningRate"), member(o, "earning_rate")},
                                {QStringLiteral("discount"), member(o, "discount")}});
    }
    return rows;
}

int ReferralViewModel::pageCount() const
{
    // Rounds up: 40 entries give 59 / 20 = 2 pages, 41 give 60 / 20 = 3, and none give 19 / 20 =
    // 0, which keeps canNext false.
    return (settledCount() + kPageSize - 1) / kPageSize;
}

QVariantList ReferralViewModel::settledRows() const
{
    if (!m_realized)
        return placeholders(kPlaceholderRows);
    QVariantList rows;
    // Page 3 of 45 entries covers indexes 40 to 44 and rows 41 to 45, as end is min(60, 45). On a
    // page past the end the loop does not run.
    const int first = (m_page - 1) * kPageSize;
    const int end = std::min(m_page * kPageSize, settledCount());
    for (int i = first; i < end; ++i) {
        const json::value& entry = m_realized->at(static_cast<std::size_t>(i));
        const json::object empty;
        const json::object& o = entry.is_object() ? entry.get_object() : empty;
        rows.append(QVariantMap{{QStringLiteral("placeholder"), false},
                                {QStringLiteral("row"), i + 1},
                                {QStringLiteral("lastSettled"), dateMember(o, "last_settled")},
                                {QStringLiteral("code"), member(o, "code")},
                                {QStringLiteral("fees"), member(o, "accumulated_fees")}});
    }
    return rows;
}

void ReferralViewModel::previousPage()
{
    if (!canPrevious())
        return;
    --m_page;
    Q_EMIT changed();
}

void ReferralViewModel::nextPage()
{
    if (!canNext())
        return;
    ++m_page;
    Q_EMIT changed();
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
    // A step that would leave the range is refused, not clamped. With a maximum of 100 the rate
    // goes 100, 90 and so on down to 10; with 35 it goes 35, 25, 15 and stops, as 5 is below 10.
    if (m_earningRate - kRateStep < kRateStep)
        return;
    m_earningRate -= kRateStep;
    Q_EMIT changed();
}

QCoro::Task<> ReferralViewModel::getInitialData()
{
    QPointer<ReferralViewModel> self(this);
    const AccountTicket ticket = AccountTicket::current();
    clearData();
    Q_EMIT changed();
    // All four at once; each keeps its answer as it comes.
    auto codes = loadCodeList(self);
    // QCoro tasks start when called, so the requests overlap; the awaits below just wait for their
    // ends, in whatever order the answers come.
    auto realized = loadRealized(self);
    auto unrealized = loadUnrealized(self);
    auto history = loadHistory(self);
    co_await std::move(codes);
    co_await std::move(realized);
    co_await std::move(unrealized);
    co_await std::move(history);
    // Members may be touched only after this check. The flag means the four requests ended, not
    // that they succeeded.
    if (!self || !ticket.holds())
        co_return;
    m_isDataLoaded = true;
    Q_EMIT changed();
}

void ReferralViewModel::loadInitialData()
{
    auto loading = getInitialData();
    Q_UNUSED(loading);
}

QCoro::Task<std::optional<QString>> ReferralViewModel::createCode()
{
    QPointer<ReferralViewModel> self(this);
    // Copied because m_code may change while the request runs, and createdLink must show the code
    // that was sent.
    const QString code = m_code;
    const ReferralCodeRequest request{discount(), m_earningRate, code};
    auto api = service();
    const AccountTicket ticket = AccountTicket::current();
    auto pending = api->createCode(request.toJson());
    const ResponseModel<AnyModel> response = co_await std::move(pending);
    // Dropped for another account: not a success, and nothing to tell the next user.
    if (!ticket.holds())
        co_return QString();
    if (response.error())
        co_return failureText(response.error());
    if (!self || !response.data())
        co_return std::nullopt;
    // The dialog after this one shows the code just registered; the next wizard starts with a fresh one.
    m_createdCode = code;
    m_code = drawCode();
    Q_EMIT changed();
    // The caller waits for the reload too, but a failure in it is not reported, since the
    // registration itself succeeded.
    auto reload = loadCodes();
    co_await std::move(reload);
    co_return std::nullopt;
}

QCoro::Task<> ReferralViewModel::loadCodes()
{
    QPointer<ReferralViewModel> self(this);
    m_codes.reset();
    Q_EMIT changed();
    auto loading = loadCodeList(self);
    co_await std::move(loading);
    if (self)
        Q_EMIT changed();
}

// Static, with a QPointer instead of this, because the object may be destroyed while the request
// is suspended. The ticket is taken before sending, so an account switch during the request voids
// the answer.
QCoro::Task<> ReferralViewModel::loadCodeList(QPointer<ReferralViewModel> self)
{
    if (!self)
        co_return;
    auto api = self->service();
    const AccountTicket ticket = AccountTicket::current();
    auto pending = api->getCodes();
    const ResponseModel<AnyModel> response = co_await std::move(pending);
    if (!self || !ticket.holds())
        co_return;
    self->m_codes = listAnswer(response);
}

QCoro::Task<> ReferralViewModel::loadUnrealized(QPointer<ReferralViewModel> self)
{
    if (!self)
        co_return;
    auto api = self->service();
    const AccountTicket ticket = AccountTicket::current();
    auto pending = api->getUnrealized();
    const ResponseModel<AnyModel> response = co_await std::move(pending);
    if (!self || !ticket.holds())
        co_return;
    const std::optional<json::array> entries = listAnswer(response);
    self->m_unrealized = entries ? std::optional(ReferralRecords::totalFees(*entries)) : std::nullopt;
}

QCoro::Task<> ReferralViewModel::loadRealized(QPointer<ReferralViewModel> self)
{
    if (!self)
        co_return;
    auto api = self->service();
    const AccountTicket ticket = AccountTicket::current();
    auto pending = api->getRealized();
    const ResponseModel<AnyModel> response = co_await std::move(pending);
    if (!self || !ticket.holds())
        co_return;
    self->m_realized = listAnswer(response);
}

QCoro::Task<> ReferralViewModel::loadHistory(QPointer<ReferralViewModel> self)
{
    if (!self)
        co_return;
    auto api = self->service();
    const AccountTicket ticket = AccountTicket::current();
    auto pending = api->getHistory();
    const ResponseModel<AnyModel> response = co_await std::move(pending);
    if (!self || !ticket.holds())
        co_return;
    // Checked here directly because total takes the whole answer, while listAnswer would reduce it
    // to its list.
    if (response.error() || !response.data() || !response.data()->data)
        self->m_historyTotal.reset();
    else
        self->m_historyTotal = ReferralRecords::total(*response.data()->data);
}

QCoro::Task<> ReferralViewModel::loadEarnings()
{
    QPointer<ReferralViewModel> self(this);
    // Both at the same time.
    auto unrealized = loadUnrealized(self);
    auto realized = loadRealized(self);
    co_await std::move(unrealized);
    co_await std::move(realized);
    if (self)
        Q_EMIT changed();
}

QCoro::Task<std::optional<QString>> ReferralViewModel::settleEarnings()
{
    QPointer<ReferralViewModel> self(this);
    auto api = service();
    const AccountTicket ticket = AccountTicket::current();
    auto pending = api->settleUnrealized();
    const ResponseModel<AnyModel> response = co_await std::move(pending);
    if (!ticket.holds())
        co_return QString();
    if (response.error())
        co_return failureText(response.error());
    if (!self || !response.data())
        co_return std::nullopt;
    // Only the open and the settled earnings move; the codes and the total earned stay until the next opening.
    m_unrealized.reset();
    m_realized.reset();
    // The emptied values are announced before the reload, so the settled amount no longer appears
    // as open while it runs. The page number is kept.
    Q_EMIT changed();
    auto reload = loadEarnings();
    co_await std::move(reload);
    co_return std::nullopt;
}

// Emits nothing; getInitialData and resetAccount do so afterwards. The page returns to 1 because
// the list it counted is gone.
void ReferralViewModel::clearData()
{
    m_codes.reset();
    m_realized.reset();
    m_unrealized.reset();
    m_historyTotal.reset();
    m_isDataLoaded = false;
    m_page = 1;
}

void ReferralViewModel::setDefault()
{
    m_tabIndex = 0;
    clearData();
}

void ReferralViewModel::resetAccount()
{
    setDefault();
    m_createdCode.clear();
    // Notifies once at the end, after the last code is cleared too, so QML does not read a
    // half-reset state.
    Q_EMIT changed();
}

} // namespace mirvex
