/*
 * Stands between the order entry form and the trading and home view models. The field texts live
 * in the trading view model; kept here are which fields may show a message, whether an order is
 * being sent, and a revision number. An edit goes to the view model, whose fieldsEdited signal
 * leads to validate, and that stores the verdict which submitEnabled reads. submit checks the form
 * once more, then runSubmit goes through the check dialog or places the order directly, depending
 * on the user's setting.
 */
#include "features/pro_trade/view/order_entry_state.h"

#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "core/managers/localisation/translations.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/view/order_entry_ports.h"
#include "features/pro_trade/view/order_form_steps.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QTimer>

#include <cmath>

namespace mirvex {

Q_LOGGING_CATEGORY(lcOrderEntry, "mirvex.protrade.orderentry")

namespace {

QString entryTranslated(const QString& key)
{
    return Translations::instance()->tr(key);
}

// The panel as the screen an order came from: follow-ups run while it exists.
class PanelOrderScreen : public IOrderScreen
{
public:
    explicit PanelOrderScreen(QObject* panel) : m_panel(panel) {}
    // The weak pointer turns null when the panel object is destroyed, and from then on the screen
    // counts as gone.
    [[nodiscard]] bool isShown() const override { return !m_panel.isNull(); }
    void closeTopRoute() override {}
    QCoro::Task<bool> orderFilled(OrderResponseData order) override
    {
        std::shared_ptr<IOrderEntryDialogs> dialogs = DI::safeGetI<IOrderEntryDialogs>();
        if (!dialogs)
            co_return false;
        auto closing = dialogs->orderFilled(std::move(order));
        co_return co_await std::move(closing);
    }

private:
    QPointer<QObject> m_panel;
};

// Any other index counts as the size, in step with the default branches of fieldText and
// setFieldText. A new field has to be added in all three.
OrderTypeForms formOf(int field)
{
    switch (field) {
    case OrderEntryState::TriggerPrice:
        return OrderTypeForms::triggerPrice;
    case OrderEntryState::Price:
        return OrderTypeForms::price;
    default:
        return OrderTypeForms::size;
    }
}

} // namespace

OrderEntryState::OrderEntryState(QObject* parent) : QObject(parent)
{
    connect(Translations::instance(), &Translations::languageChanged, this, &OrderEntryState::changed);
    // Each changed signal therefore raises the revision too, while followTicker raises it alone
    // and spares the rest of the panel a price tick.
    connect(this, &OrderEntryState::changed, this, &OrderEntryState::bumpRevision);
}

void OrderEntryState::bumpRevision()
{
    ++m_revision;
    Q_EMIT revisionChanged();
}

void OrderEntryState::followTicker()
{
    // The trigger's bound is the last close; the other fields' messages and the rest of the panel do not read it.
    if (m_vm && m_vm->isStop() && (m_shownFields & (1 << TriggerPrice)))
        bumpRevision();
}

void OrderEntryState::start()
{
    if (!m_vm)
        return;
    m_vm->setTabIndex(1, false);
    // With no bit set, fieldMessage stays empty, so an untouched form opens without complaints.
    m_shownFields = 0;
    // After the first frame, as the panel's own first price.
    QTimer::singleShot(0, this, [this] {
        // The view model may have been taken away or destroyed between the scheduling and this
        // call. The timer itself is dropped if this object goes first.
        if (!m_vm)
            return;
        m_vm->setSelectedPrice(m_vm->selectedTicker().close);
        validate();
    });
}

void OrderEntryState::setViewModel(ProTradeViewModel* vm)
{
    if (vm == m_vm)
        return;
    // The old connections go before m_vm is swapped; otherwise the former view model could still
    // trigger handlers that read the new one.
    QObject::disconnect(m_vmConnection);
    QObject::disconnect(m_fieldsConnection);
    QObject::disconnect(m_tickerConnection);
    m_vm = vm;
    if (m_vm) {
        m_tickerConnection =
            connect(m_vm.data(), &ProTradeViewModel::tickerChanged, this, &OrderEntryState::followTicker);
        // Typing, a book tap, the slider, CLEAR and a pair change all validate the same way.
        m_fieldsConnection = connect(m_vm.data(), &ProTradeViewModel::fieldsEdited, this, &OrderEntryState::validate);
        // Set before connecting, so that the first changed signal is not mistaken for a change of
        // pair.
        m_pairCode = m_vm->selectedPair().code.value_or(QString());
        m_vmConnection = connect(m_vm.data(), &BaseViewModel::changed, this, [this] {
            const QString code = m_vm->selectedPair().code.value_or(QString());
            // Case is ignored, so the same code in other letters keeps the messages. A really
            // different pair hides them until its own fields are edited or validated.
            if (code.compare(m_pairCode, Qt::CaseInsensitive) != 0) {
                m_pairCode = code;
                m_shownFields = 0;
            }
            Q_EMIT changed();
        });
    }
    m_shownFields = 0;
    Q_EMIT viewModelChanged();
    Q_EMIT changed();
}

void OrderEntryState::setHome(HomeViewModel* home)
{
    if (home == m_home)
        return;
    QObject::disconnect(m_homeConnection);
    m_home = home;
    if (m_home)
        m_homeConnection = connect(m_home.data(), &BaseViewModel::changed, this, &OrderEntryState::changed);
    Q_EMIT viewModelChanged();
    Q_EMIT changed();
}

bool OrderEntryState::loggedIn() const
{
    return m_home && m_home->isLoggedIn();
}

bool OrderEntryState::balanceEnough() const
{
    return m_vm && m_vm->balanceEnough();
}

// isFormValid can lag behind the texts, because validate stores a complete form's verdict a turn
// of the event loop later. That is why submit does not rely on this alone.
bool OrderEntryState::submitEnabled() const
{
    return loggedIn() && m_vm && m_vm->isFormValid() && balanceEnough();
}

bool OrderEntryState::statusVisible() const
{
    if (!loggedIn() || !m_vm)
        return false;
    // Shown when the balance is short, the order is unfillable or an order error is set.
    return !(balanceEnough() && !m_vm->isUnfillable() && !m_vm->orderError());
}

// An order error comes first, then a short balance. The "not filled" text is what remains, so it
// has meaning only while statusVisible is true.
QString OrderEntryState::statusText() const
{
    if (!m_vm)
        return {};
    if (m_vm->orderError())
        return *m_vm->orderError();
    return balanceEnough() ? entryTranslated(QStringLiteral("QUICK_TRADE_ORDER_NOT_FILLED"))
                           : entryTranslated(QStringLiteral("VALIDATIONS_INSUFFICIENT_BALANCE"));
}

// Writes the fewest digits that still give back the same double: 5 becomes "5.0", 0.000001 stays
// plain, 0.00000025 becomes "2.5e-7" and 1e21 becomes "1e+21".
QString OrderEntryState::shortestText(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NaN")
                                 : (value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    const double magnitude = std::fabs(value);
    // Zero is excluded by hand, as it would otherwise fall under the lower limit and be written
    // with an exponent.
    if (value != 0 && (magnitude < 1e-6 || magnitude >= 1e21)) {
        QString text = QString::number(value, 'e', QLocale::FloatingPointShortest);
        // Qt writes "1e-07"; the exponent is shown without padding and with its sign.
        const qsizetype e = text.indexOf(u'e');
        QString mantissa = text.left(e);
        QString exponent = text.mid(e + 1);
        const QChar sign = exponent.at(0) == u'-' ? u'-' : u'+';
        if (exponent.at(0) == u'-' || exponent.at(0) == u'+')
            exponent.remove(0, 1);
        // Stops at one digit, so that an exponent is never emptied.
        while (exponent.size() > 1 && exponent.at(0) == u'0')
            exponent.remove(0, 1);
        return mantissa + u'e' + sign + exponent;
    }
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

QString OrderEntryState::orderPriceText() const
{
    if (!m_vm)
        return {};
    const std::optional<double> price = m_vm->orderPrice();
    if (!price)
        return entryTranslated(QStringLiteral("UP_TO_MARKET"));
    return shortestText(*price) + u' ' + m_vm->selectedPair().pair2.value_or(QString()).toUpper();
}

QString OrderEntryState::baseCoinCode() const
{
    return m_vm ? m_vm->selectedPair().pairBase.value_or(QString()).toUpper() : QString();
}

QString OrderEntryState::quoteCoinCode() const
{
    return m_vm ? m_vm->selectedPair().pair2.value_or(QString()).toUpper() : QString();
}

QString OrderEntryState::submitLabel() const
{
    if (!m_vm)
        return {};
    QString name;
    // Without a home view model or a matching coin the name stays empty and the label carries just
    // the side.
    if (m_home) {
        const QString base = baseCoinCode();
        for (const ConstantCoin& coin : m_home->catalogue().coins()) {
            if (coin.code && coin.code->compare(base, Qt::CaseInsensitive) == 0) {
                name = ConstantCoinExtension::fullname(coin).value_or(QString());
                break;
            }
        }
    }
    const QString side = entryTranslated(m_vm->isBuy() ? QStringLiteral("SIDES_buy") : QStringLiteral("SIDES_sell"));
    return (side + u' ' + name).toUpper();
}

QString OrderEntryState::balanceText() const
{
    if (!m_vm)
        return {};
    return entryTranslated(QStringLiteral("BALANCE_TEXT")) + QStringLiteral(": ") + m_vm->findBalanceText() + u' ' +
           m_vm->balanceCoinCode().value_or(QString()).toUpper();
}

int OrderEntryState::priceDecimals() const
{
    return m_vm ? OrderHelpers::digitNum(m_vm->selectedPair().incrementPrice) : 0;
}

int OrderEntryState::sizeDecimals() const
{
    return m_vm ? OrderHelpers::digitNum(m_vm->selectedPair().incrementSize) : 0;
}

// validate puts off the check of a complete form, so assignOrderPrice runs before that check. An
// incomplete form is marked invalid at once. setSide follows the same order.
void OrderEntryState::setTab(int index)
{
    if (!m_vm)
        return;
    m_vm->setTabIndex(index);
    validate();
    m_vm->assignOrderPrice();
}

void OrderEntryState::setSide(bool buy)
{
    if (!m_vm)
        return;
    m_vm->setIsBuy(buy);
    validate();
    m_vm->assignOrderPrice();
}

void OrderEntryState::pickOrderType(const QString& type)
{
    if (!m_vm)
        return;
    m_vm->setOrderType(type.toUpper());
    validate();
}

QString OrderEntryState::fieldText(int field) const
{
    if (!m_vm)
        return {};
    switch (field) {
    case TriggerPrice:
        return m_vm->triggerPriceText();
    case Price:
        return m_vm->priceText();
    default:
        return m_vm->sizeText();
    }
}

void OrderEntryState::setFieldText(int field, const QString& text)
{
    // An unchanged text returns early, so it neither counts as an edit nor brings up the field's
    // message.
    if (!m_vm || text == fieldText(field))
        return;
    switch (field) {
    case TriggerPrice:
        m_vm->setTriggerPriceText(text);
        break;
    case Price:
        m_vm->setPriceText(text);
        break;
    default:
        m_vm->setSizeText(text);
        break;
    }
    // One bit per field, set before the signal so that a message read in response to it is no
    // longer held back.
    m_shownFields |= 1 << field;
    Q_EMIT changed();
}

QString OrderEntryState::fieldMessage(int field) const
{
    if (!m_vm || !(m_shownFields & (1 << field)))
        return {};
    const std::optional<ValidationResult> result = m_vm->validator(fieldText(field), formOf(field));
    if (!result)
        return {};
    return entryTranslated(result->key).replace(QStringLiteral("{0}"), NumberExtensions::valueString(result->value));
}

// Both price fields move by the price increment, the size by its own. The result goes through
// setFieldText, so a step has the same effects as typing, and a step that leaves the text as it
// was does nothing.
void OrderEntryState::step(int field, bool up)
{
    if (!m_vm)
        return;
    const ConstantPair& pair = m_vm->selectedPair();
    const OrderTypeForms form = formOf(field);
    OrderFieldStep rule;
    rule.increment = form == OrderTypeForms::size ? pair.incrementSize : pair.incrementPrice;
    rule.min = m_vm->fieldMin(form);
    rule.max = m_vm->fieldMax(form);
    rule.sellTrigger = form == OrderTypeForms::triggerPrice && !m_vm->isBuy();
    setFieldText(field, OrderFormSteps::stepped(fieldText(field), rule, up));
}

void OrderEntryState::sliderMoved(int position)
{
    if (m_vm)
        m_vm->orderEntrySliderCallback(position);
}

void OrderEntryState::setPostOnly(bool on)
{
    if (m_vm)
        (void)m_vm->setIsAdvanced(on);
}

bool OrderEntryState::fieldsComplete() const
{
    // The price is required on tab 1 alone; on other tabs a size is enough.
    return m_vm && !m_vm->sizeText().isEmpty() && !(m_vm->tabIndex() == 1 && m_vm->priceText().isEmpty());
}

void OrderEntryState::validate()
{
    if (!m_vm)
        return;
    if (!fieldsComplete()) {
        // An incomplete form is invalid straight away, but no further field is opened for
        // messages, so a half-filled form does not complain about fields not yet reached.
        m_vm->updateValidation(false);
        return;
    }
    // After the current frame, as the fields' own messages do.
    QTimer::singleShot(0, this, [this] {
        if (!m_vm)
            return;
        // A complete form opens all three fields, including ones the user has not typed in. The
        // texts are read when this runs, so of several queued passes the last one sees the latest
        // input.
        m_shownFields = (1 << TriggerPrice) | (1 << Price) | (1 << Size);
        m_vm->updateValidation(m_vm->validateForm());
        Q_EMIT changed();
    });
}

// Each gap on the way to the setting, from a missing home view model to an unset value, means that
// the user is asked. Only a stored false skips the dialog.
bool OrderEntryState::confirmationWanted() const
{
    if (!m_home)
        return true;
    const std::optional<GetUserResponse>& user = m_home->account().user();
    if (!user || !user->settings || !user->settings->notification)
        return true;
    return user->settings->notification->popupOrderConfirmation.value_or(true);
}

void OrderEntryState::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void OrderEntryState::submit()
{
    // The deferred validation may not have run since the last change: the fields are checked now as well.
    if (m_busy || !submitEnabled() || !fieldsComplete() || !m_vm->validateForm())
        return;
    // The coroutine runs at once up to its first wait, so the busy flag is already set when this
    // returns and a second press stops at the check above.
    auto running = runSubmit();
    Q_UNUSED(running);
}

QCoro::Task<> OrderEntryState::runSubmit()
{
    // The panel state can be destroyed while a dialog is open or an order is under way, so members
    // are touched after the wait only if this pointer still holds.
    QPointer<OrderEntryState> self(this);
    setBusy(true);
    if (confirmationWanted()) {
        std::shared_ptr<IOrderEntryDialogs> dialogs = DI::safeGetI<IOrderEntryDialogs>();
        if (dialogs) {
            auto closing = dialogs->marketOrder(std::make_shared<PanelOrderScreen>(this));
            co_await std::move(closing);
        } else {
            // Without the check the user asked for, nothing is placed.
            qCWarning(lcOrderEntry) << "order check dialog not available; order not placed";
        }
    } else if (QPointer<ProTradeViewModel> vm = m_vm) {
        auto placing = vm->createOrderAndPopup(std::make_shared<PanelOrderScreen>(this), OrderPopupOptions{});
        co_await std::move(placing);
    }
    if (!self)
        co_return;
    setBusy(false);
    // Means that the attempt is over, not that an order was placed: it also follows a closed
    // dialog or a missing one. Busy is cleared first, so a receiver may submit again.
    Q_EMIT submitted();
}

void OrderEntryState::openFees(bool desktop)
{
    if (m_home)
        m_home->openFeesLimits(desktop);
}

void OrderEntryState::openCoin(bool desktop)
{
    if (m_home)
        m_home->openCoinInfo(baseCoinCode(), desktop);
}

} // namespace mirvex
