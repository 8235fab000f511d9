#pragma once

#include "features/home/view_model/home_view_model.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

namespace mirvex {

// The top bar's refresh of the selected pair's order book: resubscribes, then keeps turning for one to three more
// seconds. A press while it turns does nothing.
class TopBarRefresh : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool turning READ turning NOTIFY turningChanged FINAL)
    // The home view model whose selected pair is refreshed; the app's when none is set.
    Q_PROPERTY(mirvex::HomeViewModel* home READ home WRITE setHome NOTIFY homeChanged FINAL)
public:
    explicit TopBarRefresh(QObject* parent = nullptr);

    [[nodiscard]] bool turning() const { return m_turning; }
    [[nodiscard]] HomeViewModel* home() const;
    void setHome(HomeViewModel* home);

    Q_INVOKABLE void press();
    // The same, for whoever wants to wait for the turn's end.
    QCoro::Task<> run();

Q_SIGNALS:
    void turningChanged();
    void homeChanged();

private:
    void setTurning(bool turning);

    QPointer<HomeViewModel> m_home;
    bool m_turning = false;
};

} // namespace mirvex
