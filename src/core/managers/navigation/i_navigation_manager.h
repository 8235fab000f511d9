#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace mirvex {

class IDialogBuilder;

enum class ErrorScreenType
{
    server,
    maintenance,
    tooManyRequests,
    websocketConnectionIssue
};
enum class InvalidCodeType
{
    expired,
    alreadyUsed
};

[[nodiscard]] QString errorScreenTypeName(ErrorScreenType type);
// Matched without regard to case; nothing for an unknown name.
[[nodiscard]] std::optional<ErrorScreenType> errorScreenTypeFromName(const QString& name);
[[nodiscard]] QString invalidCodeTypeName(InvalidCodeType type);
[[nodiscard]] std::optional<InvalidCodeType> invalidCodeTypeFromName(const QString& name);

// One route: its path; the screen it shows is chosen from the path by the route table.
struct ScreenConfig
{
    QString path;

    static ScreenConfig home() { return {QStringLiteral("/")}; }
    static ScreenConfig login() { return {QStringLiteral("/login")}; }
    static ScreenConfig walkthrough() { return {QStringLiteral("/walkthrough")}; }
    // "/error-screen/<type>/<code>", the code "null" when there is none.
    static ScreenConfig errorScreen(std::optional<int> statusCode, ErrorScreenType type);
    // "/invalid-code/<type>".
    static ScreenConfig invalidCode(InvalidCodeType type);

    bool operator==(const ScreenConfig& other) const { return path == other.path; }
};

inline size_t qHash(const ScreenConfig& config, size_t seed = 0)
{
    return qHash(QStringList{config.path}, seed);
}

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
    // The dialog builder on the current view, or nothing while there is no view to open a dialog in.
    [[nodiscard]] virtual std::shared_ptr<IDialogBuilder> dialogBuilder() const { return nullptr; }
};

} // namespace mirvex
