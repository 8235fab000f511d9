#pragma once

#include "features/verification/view_model/verification_view_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

namespace mirvex {

// What the verification page's links start: the helpful-resources dialog, and the question asked after the
// identity page was opened in the browser.
class VerificationPageActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static void openHelp();
    // "Did you complete the verification process?"; its button fetches the user record again.
    Q_INVOKABLE static void askIdentityQuestion(mirvex::VerificationViewModel* viewModel);

private:
    static QCoro::Task<> runIdentityQuestion(VerificationViewModel* viewModel);
};

} // namespace mirvex
