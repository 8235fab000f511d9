#pragma once

#include <QObject>

namespace mirvex {

// Return and Enter press the focused control, as Space does. Qt's own buttons (tabs, the file dialog's buttons, check
// boxes) answer Space only, and the kit's controls listen for Return alone: Enter from the keypad reaches them as
// Return, and a focused Qt button is clicked. It watches every key event before the item it is for.
class ReturnKeyActivation : public QObject
{
    Q_OBJECT
public:
    // Installed once for the application.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace mirvex
