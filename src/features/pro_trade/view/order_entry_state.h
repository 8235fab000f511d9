#pragma once

#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace mirvex {

// The order entry panel's logic over the trading view model: what each row shows, when the submit button is
// enabled, the validation step, the arrow-key steps of the fields and the submit road (the order check dialog,
// or the order at once when the user turned the check off).
class OrderEntryState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(mirvex::ProTradeViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged FINAL)
    Q_PROPERTY(mirvex::HomeViewModel* home READ home WRITE setHome NOTIFY viewModelChanged FINAL)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY changed FINAL)
    Q_PROPERTY(bool balanceEnough READ balanceEnough NOTIFY changed FINAL)
    Q_PROPERTY(bool submitEnabled READ submitEnabled NOTIFY changed FINAL)
    Q_PROPERTY(bool statusVisible READ statusVisible NOTIFY changed FINAL)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed FINAL)
    Q_PROPERTY(QString orderPriceText READ orderPriceText NOTIFY changed FINAL)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY changed FINAL)
    Q_PROPERTY(QString baseCoinCode READ baseCoinCode NOTIFY changed FINAL)
    Q_PROPERTY(QString quoteCoinCode READ quoteCoinCode NOTIFY changed FINAL)
    Q_PROPERTY(int priceDecimals READ priceDecimals NOTIFY changed FINAL)
    Q_PROPERTY(int sizeDecimals READ sizeDecimals NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
    // Bumped on every change, and when the pair's last price moves a shown trigger message: bindings on the
    // invokable read-outs (field messages) depend on it.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged FINAL)
public:
    enum Field
    {
        TriggerPrice = 0,
        Price = 1,
        Size = 2
    };
    Q_ENUM(Field)

    explicit OrderEntryState(QObject* parent = nullptr);

    [[nodiscard]] ProTradeViewModel* viewModel() const { return m_vm; }
    void setViewModel(ProTradeViewModel* vm);
    [[nodiscard]] HomeViewModel* home() const { return m_home; }
    void setHome(HomeViewModel* home);

    [[nodiscard]] bool loggedIn() const;
    [[nodiscard]] bool balanceEnough() const;
    [[nodiscard]] bool submitEnabled() const;
    [[nodiscard]] bool statusVisible() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString orderPriceText() const;
    [[nodiscard]] QString submitLabel() const;
    [[nodiscard]] QString balanceText() const;
    [[nodiscard]] QString baseCoinCode() const;
    [[nodiscard]] QString quoteCoinCode() const;
    [[nodiscard]] int priceDecimals() const;
    [[nodiscard]] int sizeDecimals() const;
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] int revision() const { return m_revision; }

    // The panel was created: it starts on the limit tab with the price preset from the last close.
    Q_INVOKABLE void start();
    Q_INVOKABLE void setTab(int index);
    Q_INVOKABLE void setSide(bool buy);
    Q_INVOKABLE void pickOrderType(const QString& type);
    Q_INVOKABLE void setFieldText(int field, const QString& text);
    Q_INVOKABLE [[nodiscard]] QString fieldText(int field) const;
    // The field's message under it: the translated rule with its limit, or "". A field shows messages once the
    // user has edited it or the form has been validated; another pair starts the form afresh.
    Q_INVOKABLE [[nodiscard]] QString fieldMessage(int field) const;
    // One Up or Down press in a field.
    Q_INVOKABLE void step(int field, bool up);
    Q_INVOKABLE void sliderMoved(int position);
    Q_INVOKABLE void setPostOnly(bool on);
    // Runs after every change of a field, the order type, the side and the tab.
    Q_INVOKABLE void validate();
    // Presses the submit button: ignored while disabled or while an earlier press runs.
    Q_INVOKABLE void submit();
    // The fees page and the coin's information, for the window's shape.
    Q_INVOKABLE void openFees(bool desktop);
    Q_INVOKABLE void openCoin(bool desktop);

    // The order price as the shortest text that reads back to the same number: a whole number keeps ".0", very
    // small and very large numbers take the exponent form (1e-7, 1e+21).
    [[nodiscard]] static QString shortestText(double value);

Q_SIGNALS:
    void viewModelChanged();
    void changed();
    void busyChanged();
    void revisionChanged();
    // A press of the submit button has run to its end.
    void submitted();

private:
    QCoro::Task<> runSubmit();
    void setBusy(bool busy);
    [[nodiscard]] bool confirmationWanted() const;
    // A size, and a price on the limit tab.
    [[nodiscard]] bool fieldsComplete() const;
    void bumpRevision();
    // A trade moved the last price: only the trigger's message reads it.
    void followTicker();

    QPointer<ProTradeViewModel> m_vm;
    QPointer<HomeViewModel> m_home;
    QMetaObject::Connection m_vmConnection;
    QMetaObject::Connection m_fieldsConnection;
    QMetaObject::Connection m_tickerConnection;
    QMetaObject::Connection m_homeConnection;
    bool m_busy = false;
    int m_shownFields = 0; // bit per field
    int m_revision = 0;
    QString m_pairCode;
};

} // namespace mirvex
