#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

class HomeViewModel;

// What the invite and successful-referral overlays show: the user's referral link and the sign-ups through it.
class InviteOverlayState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString link READ link NOTIFY changed FINAL)
    // False while the affiliation answer is loading or failed to load.
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
    Q_PROPERTY(int count READ count NOTIFY changed FINAL)
    // {email, time} per entry of the answer, in its order; "-" for a missing value.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed FINAL)
public:
    explicit InviteOverlayState(QObject* parent = nullptr);
    explicit InviteOverlayState(HomeViewModel* home, QObject* parent = nullptr);

    [[nodiscard]] QString link() const;
    [[nodiscard]] bool loaded() const;
    [[nodiscard]] int count() const;
    [[nodiscard]] QVariantList entries() const;

    // The translated count text split at its placeholder: the part before the first "{" and the part after the
    // first "}". A text without both marks is all prefix.
    Q_INVOKABLE [[nodiscard]] static QStringList splitCountText(const QString& text);

Q_SIGNALS:
    void changed();

private:
    QPointer<HomeViewModel> m_home;
};

} // namespace mirvex
