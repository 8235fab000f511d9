/*
 * Gives QML the window-size rules through one shared object whose only state is the window's size.
 * Getters and invokables compute their result from that size on each call. Writes of one side or
 * of both meet in setWindowSize, whose signal makes bindings on the properties read again. The
 * numeric rules get optional QML arguments as std::optional, while value() hands its variants back
 * unconverted.
 */
#include "core/responsiveness/responsive.h"

namespace mirvex {

namespace {
// Undefined, null and text that is no number all become nullopt, so the rules see a value not
// given; a 0 stays a given value.
std::optional<double> optionalReal(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

bool given(const QVariant& v)
{
    return v.isValid() && !v.isNull();
}
} // namespace

Responsive::Responsive(QSizeF window, QObject* parent) : QObject(parent), m_window(window) {}

Responsive* Responsive::instance()
{
    static Responsive* s_instance = new Responsive(QSizeF(0, 0));
    return s_instance;
}

Responsive* Responsive::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine)
{
    Q_UNUSED(qmlEngine);
    Q_UNUSED(jsEngine);
    Responsive* r = instance();
    // Otherwise the engine could delete the object on its own shutdown while instance() still
    // hands it out.
    QJSEngine::setObjectOwnership(r, QJSEngine::CppOwnership);
    return r;
}

void Responsive::setWindowWidth(double width)
{
    setWindowSize({width, m_window.height()});
}

void Responsive::setWindowHeight(double height)
{
    setWindowSize({m_window.width(), height});
}

void Responsive::setWindowSize(QSizeF size)
{
    // QSizeF compares with a tolerance, so writing the same size back, or one off by rounding,
    // emits nothing.
    if (size == m_window)
        return;
    m_window = size;
    Q_EMIT windowSizeChanged();
}

Responsive::ScreenType Responsive::screenType() const
{
    switch (DeviceTypeExtensions::screenType(m_window)) {
    case DeviceScreenTypes::desktop:
        return ScreenType::Desktop;
    case DeviceScreenTypes::tablet:
        return ScreenType::Tablet;
    case DeviceScreenTypes::mobile:
        break;
    }
    return ScreenType::Mobile;
}

QVariant Responsive::value(const QVariant& mobile, const QVariant& desktop, const QVariant& tablet) const
{
    switch (DeviceTypeExtensions::screenType(m_window)) {
    case DeviceScreenTypes::desktop:
        return given(desktop) ? desktop : mobile;
    case DeviceScreenTypes::tablet:
        // Presence is tested, not truth: a tablet value of 0 or false is returned and does not
        // fall through to desktop.
        if (given(tablet))
            return tablet;
        return given(desktop) ? desktop : mobile;
    case DeviceScreenTypes::mobile:
        break;
    }
    return mobile;
}

double Responsive::realValue(double mobile, const QVariant& desktop, const QVariant& tablet, bool isHeight,
                             bool useDefault) const
{
    // A mobile value of 10 alone gives 6 on desktop, or 12 with isHeight; with useDefault false it
    // stays 10.
    return ResponsiveValue::get<double>(m_window, mobile, optionalReal(desktop), optionalReal(tablet), isHeight,
                                        useDefault);
}

double Responsive::responsiveWidth(double x, const QVariant& desktop) const
{
    return ResponsiveValue::responsiveWidth(m_window, x, optionalReal(desktop));
}

double Responsive::responsiveHeight(double x, const QVariant& desktop) const
{
    return ResponsiveValue::responsiveHeight(m_window, x, optionalReal(desktop));
}

double Responsive::flatWidth(double mobile, double desktop) const
{
    return ResponsiveValue::flatWidth(m_window, mobile, desktop);
}

double Responsive::flatHeight(double x, const QVariant& desktop) const
{
    return ResponsiveValue::flatHeight(m_window, x, optionalReal(desktop));
}

double Responsive::sizedWidth(Size size) const
{
    // The cast needs Size and Sizes to list the same names in the same order.
    return ResponsivenessExtensions::sizedValue(m_window, static_cast<Sizes>(size)).width();
}

double Responsive::sizedHeight(Size size) const
{
    return ResponsivenessExtensions::sizedValue(m_window, static_cast<Sizes>(size)).height();
}

double Responsive::allPadding(Size size) const
{
    return ResponsivenessExtensions::allPadding(m_window, static_cast<Sizes>(size)).left();
}

bool Responsive::useDesktopLayout(bool hasDesktopLayout) const
{
    return ScreenTypeLayout::useDesktopBuilder(DeviceTypeExtensions::screenType(m_window), hasDesktopLayout);
}

} // namespace mirvex
