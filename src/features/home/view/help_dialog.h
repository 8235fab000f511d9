#pragma once

#include "features/home/view/i_help_dialog.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// Opens the help dialog over the current window through the app's dialog builder.
class HelpDialog : public IHelpDialog
{
public:
    QCoro::Task<> helpDialog() override;

    [[nodiscard]] static QUrl kindUrl();
};

// What the help dialog's rows and its confirm do. Links go through the URL launcher, which opens web and mail
// links only: the documentation link comes from the exchange's kit.
class HelpLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit HelpLinks(QObject* parent = nullptr) : QObject(parent) {}

    // The help desk.
    Q_INVOKABLE static bool openContactUs();
    // The kit's documentation link, else the community link of the current language.
    Q_INVOKABLE static bool openCommunity();
    // The walkthrough becomes the only page (the dialog closes with the pages under it).
    Q_INVOKABLE static void openWalkthrough();
    // "View a short tutorial on <app> {0}.".
    Q_INVOKABLE [[nodiscard]] static QString tutorialText();

    [[nodiscard]] static QString communityLink();
};

} // namespace mirvex
