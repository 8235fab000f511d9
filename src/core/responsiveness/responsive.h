#pragma once

#include "core/responsiveness/responsiveness.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace mirvex {

// The window's size and the responsive units for QML. The root window writes windowSize; every other property
// follows from it.
class Responsive : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowSizeChanged FINAL)
    Q_PROPERTY(double windowHeight READ windowHeight WRITE setWindowHeight NOTIFY windowSizeChanged FINAL)
    // Both sides at once: a window resized in both reports one change, never the new width with the old height.
    Q_PROPERTY(QSizeF windowSize READ windowSize WRITE setWindowSize NOTIFY windowSizeChanged FINAL)
    Q_PROPERTY(ScreenType screenType READ screenType NOTIFY windowSizeChanged FINAL)
    Q_PROPERTY(bool isMobile READ isMobile NOTIFY windowSizeChanged FINAL)
    Q_PROPERTY(bool isDesktop READ isDesktop NOTIFY windowSizeChanged FINAL)
    Q_PROPERTY(bool isLandscape READ isLandscape NOTIFY windowSizeChanged FINAL)
    Q_PROPERTY(double widthUnit READ widthUnit NOTIFY windowSizeChanged FINAL)
    Q_PROPERTY(double heightUnit READ heightUnit NOTIFY windowSizeChanged FINAL)
    Q_PROPERTY(double responsiveSize READ responsiveSize NOTIFY windowSizeChanged FINAL)

public:
    enum class ScreenType
    {
        Mobile,
        Tablet,
        Desktop
    };
    Q_ENUM(ScreenType)
    // The named spacing sizes, in their order.
    enum class Size
    {
        Zero,
        ExtremeLow,
        Low,
        LowMed,
        Med,
        MedHigh,
        High,
        ExtremeHigh
    };
    Q_ENUM(Size)

    // Not default-constructible on purpose: QML then takes the instance from create() instead of making its own.
    explicit Responsive(QSizeF window, QObject* parent = nullptr);

    // The process-wide instance (C++ owned); QML gets the same one.
    [[nodiscard]] static Responsive* instance();
    static Responsive* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    [[nodiscard]] double windowWidth() const { return m_window.width(); }
    [[nodiscard]] double windowHeight() const { return m_window.height(); }
    void setWindowWidth(double width);
    void setWindowHeight(double height);
    void setWindowSize(QSizeF size);
    [[nodiscard]] QSizeF windowSize() const { return m_window; }

    [[nodiscard]] ScreenType screenType() const;
    [[nodiscard]] bool isMobile() const { return ResponsivenessExtensions::isMobile(m_window); }
    [[nodiscard]] bool isDesktop() const { return ResponsivenessExtensions::isDesktop(m_window); }
    [[nodiscard]] bool isLandscape() const { return ResponsivenessExtensions::isLandscape(m_window); }
    [[nodiscard]] double widthUnit() const { return ResponsivenessExtensions::width(m_window); }
    [[nodiscard]] double heightUnit() const { return ResponsivenessExtensions::height(m_window); }
    [[nodiscard]] double responsiveSize() const { return ResponsivenessExtensions::responsiveSize(m_window); }

    // A value per screen type: tablet falls back to desktop, both to mobile. No default factors.
    Q_INVOKABLE [[nodiscard]] QVariant value(const QVariant& mobile, const QVariant& desktop = {},
                                             const QVariant& tablet = {}) const;
    // The real-number form: without a desktop (tablet) value the mobile value is scaled by the default factors.
    Q_INVOKABLE [[nodiscard]] double realValue(double mobile, const QVariant& desktop = {}, const QVariant& tablet = {},
                                               bool isHeight = false, bool useDefault = true) const;
    Q_INVOKABLE [[nodiscard]] double responsiveWidth(double x, const QVariant& desktop = {}) const;
    Q_INVOKABLE [[nodiscard]] double responsiveHeight(double x, const QVariant& desktop = {}) const;
    Q_INVOKABLE [[nodiscard]] double flatWidth(double mobile, double desktop) const;
    Q_INVOKABLE [[nodiscard]] double flatHeight(double x, const QVariant& desktop = {}) const;
    // Paddings of a named size: one side's width or height, and the all-sides value min(width, height).
    Q_INVOKABLE [[nodiscard]] double sizedWidth(mirvex::Responsive::Size size) const;
    Q_INVOKABLE [[nodiscard]] double sizedHeight(mirvex::Responsive::Size size) const;
    Q_INVOKABLE [[nodiscard]] double allPadding(mirvex::Responsive::Size size) const;
    // Whether a screen with a desktop layout uses it on this window.
    Q_INVOKABLE [[nodiscard]] bool useDesktopLayout(bool hasDesktopLayout) const;

Q_SIGNALS:
    void windowSizeChanged();

private:
    QSizeF m_window{0, 0};
};

} // namespace mirvex
