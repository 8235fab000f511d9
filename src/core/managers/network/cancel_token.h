#pragma once

#include <QObject>

namespace mirvex {

// Shared by a caller and its requests: cancelling aborts the replies in flight; later requests fail at once.
class CancelToken : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void cancel()
    {
        if (m_cancelled)
            return;
        m_cancelled = true;
        Q_EMIT cancelled();
    }
    [[nodiscard]] bool isCancelled() const { return m_cancelled; }

Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
};

} // namespace mirvex
