#pragma once

#include "core/base/base_view_model.h"
#include "core/providers/provider_list.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace mirvex {

class IProviderSettings;

// The first-start introduction: its pages' texts from the environment file, the page position the controls
// follow, turning to the next page, and leaving for the sign-in or home.
class WalkThroughViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    Q_PROPERTY(QStringList titles READ titlesList CONSTANT FINAL)
    Q_PROPERTY(QStringList descriptions READ descriptionsList CONSTANT FINAL)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT FINAL)
    Q_PROPERTY(QString dashboardHost READ dashboardHostText CONSTANT FINAL)
    Q_PROPERTY(double position READ position NOTIFY positionChanged FINAL)
    Q_PROPERTY(bool lastPage READ isLastPage NOTIFY lastPageChanged FINAL)
    Q_PROPERTY(int pageTurnMs READ pageTurnMs CONSTANT FINAL)
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(WalkThroughViewModel)
public:
    // Without settings the app's settings box is used; without a token check, the stored sign-in token decides.
    explicit WalkThroughViewModel(QObject* parent, std::shared_ptr<IProviderSettings> settings = {},
                                  std::function<bool()> hasStoredToken = {}, int pageTurnMs = 450);

    // Read once from the environment file, then kept for the life of the process.
    [[nodiscard]] static const QStringList& titles();
    [[nodiscard]] static const QStringList& descriptions();
    // The web dashboard's host, linked from the last description.
    [[nodiscard]] static const QString& dashboardHost();
    // Tests: the next use reads the environment file again.
    static void resetTexts();

    [[nodiscard]] QStringList titlesList() const { return titles(); }
    [[nodiscard]] QStringList descriptionsList() const { return descriptions(); }
    [[nodiscard]] QString dashboardHostText() const { return dashboardHost(); }
    [[nodiscard]] int pageCount() const { return static_cast<int>(titles().size()); }
    [[nodiscard]] double position() const { return m_position; }
    [[nodiscard]] bool isLastPage() const { return isLastPageAt(m_position); }
    [[nodiscard]] bool isLastPageAt(double position) const;
    [[nodiscard]] int pageTurnMs() const { return m_pageTurnMs; }

    Q_INVOKABLE void initView() override;
    Q_INVOKABLE void disposeView() override;
    // The page view reports its position (fractional while it moves).
    Q_INVOKABLE void onScroll(double position);
    Q_INVOKABLE void next();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void openDashboard() const;

Q_SIGNALS:
    void positionChanged();
    void lastPageChanged();
    // The page view turns to `page` over `durationMs` with an ease-in-out curve.
    void animateToPage(int page, int durationMs);
    // A skip ended (navigated, or dropped for a newer press).
    void skipFinished();

protected:
    QCoro::Task<> initViewModel() override;

private:
    void setPosition(double position);
    QCoro::Task<void> runSkip(CancelTokenPtr token);

    std::shared_ptr<IProviderSettings> m_settings;
    std::function<bool()> m_hasStoredToken;
    int m_pageTurnMs;
    double m_position = 0;
};

} // namespace mirvex
