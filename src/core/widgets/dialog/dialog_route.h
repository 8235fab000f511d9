#pragma once

#include <QQuickItem>
#include <QVariant>

#include "dialog_view_model.h"
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

#include <QCoro/QCoroTask>

namespace mirvex {

// One open dialog over the window: the barrier and the dialog view. It closes once, with or without a value,
// and then goes away.
class DialogRoute : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool barrierDismissible READ barrierDismissible WRITE setBarrierDismissible NOTIFY optionsChanged)
    Q_PROPERTY(bool backDismissible READ backDismissible WRITE setBackDismissible NOTIFY optionsChanged)
    Q_PROPERTY(bool isTopmost READ isTopmost NOTIFY isTopmostChanged)
    Q_PROPERTY(QUrl kindUrl READ kindUrl WRITE setKindUrl NOTIFY optionsChanged)
    Q_PROPERTY(QVariantMap kindProperties READ kindProperties WRITE setKindProperties NOTIFY optionsChanged)

public:
    using Work = std::function<QCoro::Task<>()>;

    explicit DialogRoute(QQuickItem* parent = nullptr);
    ~DialogRoute() override;

    [[nodiscard]] bool barrierDismissible() const { return m_barrierDismissible; }
    void setBarrierDismissible(bool value);
    [[nodiscard]] bool backDismissible() const { return m_backDismissible; }
    void setBackDismissible(bool value);
    [[nodiscard]] bool isTopmost() const { return m_topmost; }
    void setTopmost(bool value);
    [[nodiscard]] bool isOpen() const { return !m_finished; }
    [[nodiscard]] QUrl kindUrl() const { return m_kindUrl; }
    void setKindUrl(const QUrl& url);
    [[nodiscard]] QVariantMap kindProperties() const { return m_kindProperties; }
    void setKindProperties(const QVariantMap& properties);
    // The work the kind's confirm runs in C++ (the sign-out of the exit confirmation).
    void setConfirmWork(Work work) { m_confirmWork = std::move(work); }

    // Closes with the value.
    Q_INVOKABLE void close(const QVariant& value);
    // Closes without a value.
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void barrierTapped();
    // Runs the confirm work; the completer completes when it has ended, whichever way.
    Q_INVOKABLE mirvex::DialogCompleter* runConfirmWork();

Q_SIGNALS:
    void optionsChanged();
    void isTopmostChanged();
    // Exactly once: the value and whether there is one.
    void finished(const QVariant& value, bool hasValue);

private:
    void finish(const QVariant& value, bool hasValue);

    bool m_barrierDismissible = true;
    bool m_backDismissible = true;
    bool m_topmost = false;
    bool m_finished = false;
    QUrl m_kindUrl;
    QVariantMap m_kindProperties;
    Work m_confirmWork;
};

} // namespace mirvex
