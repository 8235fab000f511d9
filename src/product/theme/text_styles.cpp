/*
 * Turns a named text style into a size, typeface and palette colour key, for C++ and QML alike.
 * One constant table holds the facts of each style, and the enum value is the index into it. The
 * invokable methods take plain ints and clamp them before the lookup; the static ones take the
 * enum and look it up directly. Colours leave here as palette keys, not as values.
 */
#include "text_styles.h"

#include "core/decorations/fonts.h"
#include "core/responsiveness/responsiveness.h"

#include <QJSEngine>

#include <QMetaEnum>
#include <QtMath>

#include <algorithm>
#include <array>

namespace mirvex {

namespace {

struct StyleSpec
{
    const char* name;
    double factor;
    bool raleway;
    bool secondary;
};

// Rows must stay in the order of TextStyleTypes::Type, since lookups cast the enum to an index. A
// missing row would still compile, leaving a null name and a zero factor at the end.
constexpr std::array<StyleSpec, TextStyleTypes::count> kStyles{{
    {"smallLabel", 3.0, false, true},
    {"mediumLabel", 3.2, false, true},
    {"largeLabel", 3.5, false, true},
    {"smallBody", 3.9, false, true},
    {"mediumBody", 4.0, false, false},
    {"largeBody", 4.5, false, false},
    {"smallTitle", 4.7, false, false},
    {"mediumTitle", 5.1, false, false},
    {"largeTitle", 5.7, true, false},
    {"smallDisplay", 7.0, true, false},
    {"mediumDisplay", 8.2, true, false},
    {"largeDisplay", 9.0, true, false},
}};

const QString kMainColorKey = QStringLiteral("labels_important-active-labels-text-graphics");
const QString kSecondaryColorKey = QStringLiteral("labels_secondary-inactive-label-text-graphics");

} // namespace

QString TextStyleTypes::name(Type type)
{
    return QString::fromLatin1(kStyles.at(static_cast<size_t>(type)).name);
}

std::optional<TextStyleTypes::Type> TextStyleTypes::fromName(const QString& name)
{
    for (size_t i = 0; i < kStyles.size(); ++i) {
        if (name == QLatin1String(kStyles[i].name))
            return static_cast<Type>(i);
    }
    return std::nullopt;
}

TextStyles::TextStyles(QObject* parent) : QObject(parent)
{
    Fonts::ensureLoaded();
}

TextStyles* TextStyles::instance()
{
    static TextStyles styles;
    return &styles;
}

TextStyles* TextStyles::create(QQmlEngine*, QJSEngine*)
{
    // Without this the QML engine could claim the object and delete something that has static
    // storage.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

TextStyleTypes::Type TextStyles::clamp(int type)
{
    return static_cast<TextStyleTypes::Type>(std::clamp(type, 0, TextStyleTypes::count - 1));
}

double TextStyles::factor(TextStyleTypes::Type type)
{
    return kStyles.at(static_cast<size_t>(type)).factor;
}

bool TextStyles::isRaleway(TextStyleTypes::Type type)
{
    return kStyles.at(static_cast<size_t>(type)).raleway;
}

bool TextStyles::usesSecondaryColor(TextStyleTypes::Type type)
{
    return kStyles.at(static_cast<size_t>(type)).secondary;
}

double TextStyles::size(TextStyleTypes::Type type, double windowWidth, double windowHeight)
{
    const double f = factor(type);
    const QSizeF window(windowWidth, windowHeight);
    // For mediumBody (factor 4.0) this picks 4.0, 1.8 on desktop or 2.0 on tablet.
    const double k = ResponsiveValue::get<double>(window, f, 0.45 * f, 0.5 * f);
    double s = ResponsivenessExtensions::responsiveSize(window) * k;
    // The power lifts large sizes more than small ones: 10 becomes about 15.1, 20 about 34.3.
    if (ResponsivenessExtensions::isLandscape(window))
        s = std::pow(s, 1.18);
    return s;
}

QString TextStyles::raleway() const
{
    return Fonts::raleway();
}

QString TextStyles::openSans() const
{
    return Fonts::openSans();
}

double TextStyles::fontSize(int type, double windowWidth, double windowHeight) const
{
    return size(clamp(type), windowWidth, windowHeight);
}

QString TextStyles::family(int type) const
{
    return isRaleway(clamp(type)) ? Fonts::raleway() : Fonts::openSans();
}

QFont TextStyles::font(int type, double windowWidth, double windowHeight, int weight) const
{
    QFont f(family(type));
    // QFont accepts only pixel sizes above zero, so a size that rounds to 0 becomes 1.
    f.setPixelSize(std::max(1, qRound(fontSize(type, windowWidth, windowHeight))));
    if (weight > 0)
        f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

QString TextStyles::colorKey(int type) const
{
    return usesSecondaryColor(clamp(type)) ? kSecondaryColorKey : kMainColorKey;
}

int TextStyles::step(int type, int delta) const
{
    // From largeTitle (8) a delta of 5 asks for 13 and gets 11, largeDisplay.
    return clamp(type + delta);
}

} // namespace mirvex
