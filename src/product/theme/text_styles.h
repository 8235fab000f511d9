#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// The twelve named text styles, in ladder order (smallest first).
namespace TextStyleTypes {
Q_NAMESPACE
QML_ELEMENT
enum Type
{
    SmallLabel,
    MediumLabel,
    LargeLabel,
    SmallBody,
    MediumBody,
    LargeBody,
    SmallTitle,
    MediumTitle,
    LargeTitle,
    SmallDisplay,
    MediumDisplay,
    LargeDisplay,
};
Q_ENUM_NS(Type)

inline constexpr int count = 12;
[[nodiscard]] QString name(Type type);
[[nodiscard]] std::optional<Type> fromName(const QString& name);
} // namespace TextStyleTypes

// Sizes, typefaces and palette keys of the named text styles. Sizes follow the window: the responsive size times
// the style's factor (halved on tablet, 0.45 on desktop), raised to the power 1.18 in landscape windows.
class TextStyles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString raleway READ raleway CONSTANT FINAL)
    Q_PROPERTY(QString openSans READ openSans CONSTANT FINAL)
public:
    explicit TextStyles(QObject* parent = nullptr);
    static TextStyles* instance();
    static TextStyles* create(QQmlEngine*, QJSEngine*);

    [[nodiscard]] static double factor(TextStyleTypes::Type type);
    [[nodiscard]] static bool isRaleway(TextStyleTypes::Type type);
    // Labels and the small body use the secondary text colour; every other style the main one.
    [[nodiscard]] static bool usesSecondaryColor(TextStyleTypes::Type type);
    // Size for a window of the given logical size.
    [[nodiscard]] static double size(TextStyleTypes::Type type, double windowWidth, double windowHeight);

    [[nodiscard]] QString raleway() const;
    [[nodiscard]] QString openSans() const;

    Q_INVOKABLE [[nodiscard]] double fontSize(int type, double windowWidth, double windowHeight) const;
    Q_INVOKABLE [[nodiscard]] QString family(int type) const;
    // A font of the style for the window size; weight -1 keeps the style's normal weight.
    Q_INVOKABLE [[nodiscard]] QFont font(int type, double windowWidth, double windowHeight, int weight = -1) const;
    // The palette key of the style's colour.
    Q_INVOKABLE [[nodiscard]] QString colorKey(int type) const;
    Q_INVOKABLE [[nodiscard]] bool secondaryColor(int type) const { return usesSecondaryColor(clamp(type)); }
    // The style `delta` places up (positive) or down the ladder, stopping at the ends.
    Q_INVOKABLE [[nodiscard]] int step(int type, int delta) const;

private:
    static TextStyleTypes::Type clamp(int type);
};

} // namespace mirvex
