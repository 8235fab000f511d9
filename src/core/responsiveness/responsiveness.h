#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <type_traits>

namespace mirvex {

// Every size of every view is computed from the window's logical size through these rules; nothing is cached.

enum class DeviceScreenTypes
{
    mobile,
    tablet,
    desktop
};

// Handed to a responsive layout builder.
struct SizeInfo
{
    DeviceScreenTypes screenType = DeviceScreenTypes::mobile;
};

// The named spacing sizes; the order selects the factors.
enum class Sizes
{
    zero,
    extremeLow,
    low,
    lowMed,
    med,
    medHigh,
    high,
    extremeHigh
};

struct SizeFactors
{
    double kw = 0; // of the width unit (mobile) or responsive size (tablet, desktop)
    double kh = 0; // of the height unit (mobile) or responsive size
};

[[nodiscard]] SizeFactors sizeFactors(Sizes size);

class DeviceTypeExtensions
{
public:
    // By aspect ratio w / h: at least 1.5 desktop, at least 0.8 tablet, else mobile.
    [[nodiscard]] static DeviceScreenTypes screenType(QSizeF window);
};

class ResponsivenessExtensions
{
public:
    [[nodiscard]] static double width(QSizeF window) { return window.width() * 0.01; }
    [[nodiscard]] static double height(QSizeF window) { return window.height() * 0.01; }
    [[nodiscard]] static double maxPossibleWidth(QSizeF window) { return window.width(); }
    [[nodiscard]] static double maxPossibleHeight(QSizeF window) { return window.height(); }
    // Up to 5 % taller than wide still counts as landscape.
    [[nodiscard]] static bool isLandscape(QSizeF window);
    // min(16 height units, 9 width units) / 24 in landscape, / 12 otherwise.
    [[nodiscard]] static double responsiveSize(QSizeF window);
    [[nodiscard]] static bool isMobile(QSizeF window);
    // A tablet-shaped window counts as desktop here.
    [[nodiscard]] static bool isDesktop(QSizeF window) { return !isMobile(window); }

    // (width, height) of a named size: its factors through responsiveWidth / responsiveHeight.
    [[nodiscard]] static QSizeF sizedValue(QSizeF window, Sizes size);
    [[nodiscard]] static QMarginsF allPadding(QSizeF window, Sizes size);
    [[nodiscard]] static QMarginsF symmetricPadding(QSizeF window, Sizes horizontal, Sizes vertical);
    [[nodiscard]] static QMarginsF horizontalPadding(QSizeF window, Sizes size);
    [[nodiscard]] static QMarginsF verticalPadding(QSizeF window, Sizes size);
    [[nodiscard]] static QMarginsF leftPadding(QSizeF window, Sizes size);
    [[nodiscard]] static QMarginsF rightPadding(QSizeF window, Sizes size);
    [[nodiscard]] static QMarginsF topPadding(QSizeF window, Sizes size);
    [[nodiscard]] static QMarginsF bottomPadding(QSizeF window, Sizes size);

    // Spacer extents: f width (height) units on every screen type.
    [[nodiscard]] static double sizedW(QSizeF window, double factor) { return factor * width(window); }
    [[nodiscard]] static double sizedH(QSizeF window, double factor) { return factor * height(window); }
    [[nodiscard]] static double responsiveSizedW(QSizeF window, double x, std::optional<double> desktop = {});
    [[nodiscard]] static double responsiveSizedH(QSizeF window, double x, std::optional<double> desktop = {});
};

namespace detail {
template <class T> struct IsOptional : std::false_type
{};
template <class U> struct IsOptional<std::optional<U>> : std::true_type
{};
} // namespace detail

class ResponsiveValue
{
public:
    // The optional form of T for the desktop and tablet values (T itself when T already is optional).
    template <class T> using Choice = std::conditional_t<detail::IsOptional<T>::value, T, std::optional<T>>;

    // The value for the window's screen type. Only T = double gets the default factors when no desktop (tablet)
    // value is given: 0.6 (1.2 with isHeight) on desktop, 0.75 (1.1) on tablet. Every other T gives the mobile value.
    template <class T>
    [[nodiscard]] static T get(QSizeF window, T mobile, Choice<T> desktop = {}, Choice<T> tablet = {},
                               bool isHeight = false, bool useDefault = true)
    {
        [[maybe_unused]] const bool defaultFactor = useDefault && std::is_same_v<T, double>;
        (void)isHeight;
        switch (DeviceTypeExtensions::screenType(window)) {
        case DeviceScreenTypes::desktop:
            if (desktop)
                return T(*desktop);
            if constexpr (std::is_same_v<T, double>) {
                if (defaultFactor)
                    return mobile * (isHeight ? 1.2 : 0.6);
            }
            return mobile;
        case DeviceScreenTypes::tablet:
            if (tablet)
                return T(*tablet);
            if (desktop)
                return T(*desktop);
            if constexpr (std::is_same_v<T, double>) {
                if (defaultFactor)
                    return mobile * (isHeight ? 1.1 : 0.75);
            }
            return mobile;
        case DeviceScreenTypes::mobile:
            break;
        }
        return mobile;
    }

    // x width units on mobile; (desktop, else x) responsive sizes on tablet and desktop.
    [[nodiscard]] static double responsiveWidth(QSizeF window, double x, std::optional<double> desktop = {});
    [[nodiscard]] static double responsiveHeight(QSizeF window, double x, std::optional<double> desktop = {});
    // Always width (height) units: mobile on mobile, desktop on tablet and desktop.
    [[nodiscard]] static double flatWidth(QSizeF window, double mobile, double desktop);
    [[nodiscard]] static double flatHeight(QSizeF window, double x, std::optional<double> desktop = {});

private:
    [[nodiscard]] static double responsiveWidthFactor(QSizeF window);
    [[nodiscard]] static double responsiveHeightFactor(QSizeF window);
    // The number form of get: never a default factor.
    [[nodiscard]] static double number(QSizeF window, double x, std::optional<double> desktop);
};

class ScreenTypeLayout
{
public:
    // Whether the desktop layout is used: on desktop and tablet, when the view has one.
    [[nodiscard]] static bool useDesktopBuilder(DeviceScreenTypes screenType, bool hasDesktopBuilder);
};

// Room around a laid-out view, for menus that open below it or to its right. `box` is the view's rectangle in
// window coordinates (none when the view has no box); insets and paddings are logical pixels.
class RenderBoxExt
{
public:
    static constexpr double assumedKeyboardHeight = 346;

    [[nodiscard]] static double findBottomOffset(QSizeF window, std::optional<QRectF> box);
    // From the view's left edge: menus open there and may take the whole room to the right.
    [[nodiscard]] static double findRightOffset(QSizeF window, std::optional<QRectF> box);
    [[nodiscard]] static double keyboardHeight(QSizeF window, double bottomInset);
    [[nodiscard]] static double maxBottomHeight(QSizeF window, std::optional<QRectF> box, double bottomInset,
                                                QMarginsF safeArea);
    [[nodiscard]] static double maxRightWidth(QSizeF window, std::optional<QRectF> box, QMarginsF safeArea);
};

} // namespace mirvex
