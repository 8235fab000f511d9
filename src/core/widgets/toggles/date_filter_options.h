#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace mirvex {

// The one-week / one-month / three-month choice of the balance-performance page.
class DateFilterOptions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class Option
    {
        OneWeek,
        OneMonth,
        ThreeMonths,
    };
    Q_ENUM(Option)

    explicit DateFilterOptions(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] static QString name(Option option);
    [[nodiscard]] static std::optional<Option> fromName(const QString& name);

    // Translation key of the option's text.
    Q_INVOKABLE [[nodiscard]] static QString textKey(mirvex::DateFilterOptions::Option option);
    Q_INVOKABLE [[nodiscard]] static int periodDays(mirvex::DateFilterOptions::Option option);
    // The key of the period in the exchange's profit-and-loss answer.
    Q_INVOKABLE [[nodiscard]] static QString answerKey(mirvex::DateFilterOptions::Option option);
    Q_INVOKABLE [[nodiscard]] static QVariantList all();
};

} // namespace mirvex
