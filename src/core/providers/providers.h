#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// QML's view of the app-wide provider list: lookups by class name, and the generation that a restart bumps, so
// bindings that read `generation` look their object up again.
class Providers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int generation READ generation NOTIFY generationChanged FINAL)
public:
    static Providers* instance();
    static Providers* create(QQmlEngine*, QJSEngine*);

    // The entry's object (created now when needed); null when no entry has that class name.
    Q_INVOKABLE [[nodiscard]] QObject* get(const QString& className) const;
    [[nodiscard]] int generation() const;
    // Releases every view model and provider; the next lookups create fresh ones.
    void rebuild();

Q_SIGNALS:
    void generationChanged();

private:
    explicit Providers(QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace mirvex
