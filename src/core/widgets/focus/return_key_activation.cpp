#include "return_key_activation.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

namespace mirvex {

namespace {

bool isActivationKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

void ReturnKeyActivation::install()
{
    static ReturnKeyActivation* activation = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    if (activation || !app)
        return;
    activation = new ReturnKeyActivation;
    activation->setParent(app);
    app->installEventFilter(activation);
}

bool ReturnKeyActivation::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* item = qobject_cast<QQuickItem*>(watched);
    if (!item || !isActivationKey(key->key()) ||
        (key->modifiers() & ~Qt::KeypadModifier & ~Qt::ShiftModifier) != Qt::NoModifier)
        return QObject::eventFilter(watched, event);

    // A Qt button presses on Space's press and clicks on its release: Return and Enter reach it as Space. Any other
    // item gets the keypad's Enter as the Return it handles.
    const bool qtButton = item->inherits("QQuickAbstractButton");
    if (!qtButton && key->key() != Qt::Key_Enter)
        return QObject::eventFilter(watched, event);
    const int as = qtButton ? Qt::Key_Space : Qt::Key_Return;
    QKeyEvent mapped(type, as, key->modifiers() & ~Qt::KeypadModifier, qtButton ? QStringLiteral(" ") : key->text(),
                     key->isAutoRepeat(), ushort(key->count()));
    QCoreApplication::sendEvent(item, &mapped);
    key->setAccepted(mapped.isAccepted());
    return true;
}

} // namespace mirvex
