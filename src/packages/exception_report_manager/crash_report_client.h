#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirvex {

// One recorded non-fatal error, as handed to the crash-report client.
struct CrashRecord
{
    QString error;
    std::optional<QString> stackTrace;
    QStringList information;
    QString reason;
    bool fatal = false;
};

// The cloud platform's crash-report client.
class ICrashReportClient
{
public:
    virtual ~ICrashReportClient() = default;
    virtual QCoro::Task<> setCollectionEnabled(bool enabled) = 0;
    // None while the client has no collection flag to give.
    [[nodiscard]] virtual std::optional<bool> isCollectionEnabled() const = 0;
    virtual QCoro::Task<> recordError(CrashRecord record) = 0;
};

// This desktop has no native crash-report side: records are kept in memory (the reporter logs what it
// would send) and nothing leaves the process.
class LocalCrashReportClient : public ICrashReportClient
{
public:
    QCoro::Task<> setCollectionEnabled(bool enabled) override;
    [[nodiscard]] std::optional<bool> isCollectionEnabled() const override { return m_enabled; }
    QCoro::Task<> recordError(CrashRecord record) override;

    [[nodiscard]] int recordedCount() const { return m_recorded; }
    [[nodiscard]] const std::optional<CrashRecord>& lastRecord() const { return m_last; }

private:
    std::optional<bool> m_enabled;
    int m_recorded = 0;
    std::optional<CrashRecord> m_last;
};

} // namespace mirvex
