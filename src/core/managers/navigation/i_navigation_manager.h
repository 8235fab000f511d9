#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace mirvex {

enum class ErrorScreenType { server, maintenance, tooManyRequests, websocketConnectionIssue };
enum class InvalidCodeType { expired, alreadyUsed };

// One route: its path; the screen it shows is chosen from the path by the route table.
struct ScreenConfig
{
    QString path;

    static ScreenConfig home() { return {QStringLiteral("/")}; }
    static ScreenConfig login() { return {QStringLiteral("/login")}; }
    static ScreenConfig errorScreen(std::optional<int> statusCode, ErrorScreenType type);
    static ScreenConfig invalidCode(InvalidCodeType type);

    bool operator==(const ScreenConfig& other) const { return path == other.path; }
};

// The process-wide page stack.
class INavigationManager
{
public:
    virtual ~INavigationManager() = default;
    virtual void setNewRoutePath(const ScreenConfig& config) = 0;
    virtual void setInitialRoutePath(const ScreenConfig& config) = 0;
    virtual bool popUntil(const ScreenConfig& config) = 0;
    virtual QCoro::Task<bool> popRoute() = 0;
    [[nodiscard]] virtual std::optional<ScreenConfig> currentConfiguration() const = 0;
};

} // namespace mirvex
