#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

namespace mirvex {

class HistoryViewModel;

// The deposit status check: transaction id, coin, network where the coin has several, address and, for a coin that
// needs one, the tag; the deposits the exchange finds replace the history's deposit list. The form lives in the
// history view model; this dialog only shows it.
class DepositStatusForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList coinEntries READ coinEntries NOTIFY changed FINAL)
    Q_PROPERTY(int coinIndex READ coinIndex NOTIFY changed FINAL)
    Q_PROPERTY(QStringList networkLabels READ networkLabels NOTIFY changed FINAL)
    Q_PROPERTY(int networkIndex READ networkIndex NOTIFY changed FINAL)
    Q_PROPERTY(bool needsTag READ needsTag NOTIFY changed FINAL)
    Q_PROPERTY(QString checkError READ checkError NOTIFY changed FINAL)
    Q_PROPERTY(bool isActive READ isActive NOTIFY changed FINAL)

public:
    explicit DepositStatusForm(QObject* parent = nullptr);

    // True when a check found the deposit and closed the dialog. The form is emptied however it closes.
    static QCoro::Task<bool> checkDepositStatus();

    [[nodiscard]] QStringList coinEntries() const;
    [[nodiscard]] int coinIndex() const;
    [[nodiscard]] QStringList networkLabels() const;
    [[nodiscard]] int networkIndex() const;
    [[nodiscard]] bool needsTag() const;
    [[nodiscard]] QString checkError() const;
    [[nodiscard]] bool isActive() const;
    Q_INVOKABLE void setTransactionId(const QString& text);
    Q_INVOKABLE void setAddress(const QString& text);
    Q_INVOKABLE void setTag(const QString& text);
    Q_INVOKABLE void selectCoin(int index);
    Q_INVOKABLE void selectNetwork(int index);
    // Opens the dialog (the history page's "check deposit status" link).
    Q_INVOKABLE static void open();

Q_SIGNALS:
    void changed();

private:
    QPointer<HistoryViewModel> m_history;
    int m_coin = -1;
    int m_network = -1;
};

} // namespace mirvex
