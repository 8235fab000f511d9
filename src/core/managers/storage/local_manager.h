#pragma once

#include "box_store.h"
#include "core/base/signal_or_gone.h"
#include "storage_keys.h"
#include "store_codec.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <stdexcept>

namespace mirvex {

// Use of a manager before its initStorage.
class StorageNotInitialisedError : public std::logic_error
{
public:
    explicit StorageNotInitialisedError(const QString& box)
        : std::logic_error("The box " + box.toStdString() + " is not initialised; call initStorage first")
    {}
};

// Notifies whenever an entry under one of its keys is written or deleted.
class BoxListenable : public QObject
{
    Q_OBJECT
public:
    BoxListenable(Box* box, QStringList keys, QObject* parent = nullptr);

Q_SIGNALS:
    void changed();

private:
    QStringList m_keys;
};

// Signals of a manager's one-time opening, for callers that arrive while it runs.
class StorageInitGate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void finished();
};

// A typed view of one box: keys K, values V. All writes complete when the box file has them.
template <class K, class V> class ILocalManager
{
public:
    explicit ILocalManager(BoxStore& store = BoxStore::instance()) : m_store(store) {}
    virtual ~ILocalManager() = default;
    ILocalManager(const ILocalManager&) = delete;
    ILocalManager& operator=(const ILocalManager&) = delete;

    // Once per manager: registers the adapters and opens the box; later calls do nothing.
    QCoro::Task<void> initStorage()
    {
        if (m_initialised)
            co_return;
        // The manager may go while its box opens: then neither the opener nor a waiter touches it again.
        const std::string name = boxName().toStdString();
        const auto gone = [name] { return StoreOpenError("The box " + name + " went before it was opened"); };
        if (m_opening) {
            FirstSignalOrGone<StorageInitGate, decltype(&StorageInitGate::finished)> opened(&m_gate, {},
                                                                                            &StorageInitGate::finished);
            if (co_await opened == opened.kGone)
                throw gone();
            if (!m_initialised)
                throw StoreOpenError("The box " + name + " could not be opened");
            co_return;
        }
        m_opening = true;
        const QPointer<StorageInitGate> alive(&m_gate);
        std::shared_ptr<Box> box;
        std::exception_ptr failure;
        try {
            registerAdapters();
            QCoro::Task<std::shared_ptr<Box>> opening = openBox();
            box = co_await std::move(opening);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!alive)
            throw gone();
        m_box = std::move(box);
        m_initialised = m_box != nullptr;
        m_opening = false;
        Q_EMIT m_gate.finished();
        if (failure)
            std::rethrow_exception(failure);
    }

    [[nodiscard]] bool isInitialised() const { return m_initialised; }

    [[nodiscard]] std::optional<V> get(const K& key) const
    {
        const std::optional<StoredRecord> record = box().get(storeKey(key));
        if (!record)
            return std::nullopt;
        return StoreCodec<V>::decode(*record);
    }

    QCoro::Task<void> addOrUpdate(K key, V value)
    {
        std::shared_ptr<Box> b = boxPtr();
        // The call is made in its own statement: GCC mishandles temporaries across a suspension.
        QCoro::Task<void> pending = b->put(storeKey(key), StoreCodec<V>::encode(value));
        co_await std::move(pending);
    }

    QCoro::Task<void> removeItem(K key)
    {
        std::shared_ptr<Box> b = boxPtr();
        QCoro::Task<void> pending = b->remove(storeKey(key));
        co_await std::move(pending);
    }

    QCoro::Task<void> clearAll()
    {
        std::shared_ptr<Box> b = boxPtr();
        co_await b->clear();
    }

    [[nodiscard]] std::unique_ptr<BoxListenable> listen(const QList<K>& keys) const
    {
        QStringList names;
        for (const K& k : keys)
            names << storeKey(k);
        return std::make_unique<BoxListenable>(&box(), names);
    }

    [[nodiscard]] QList<V> allValues() const
    {
        QList<V> out;
        for (const StoredRecord& record : box().values()) {
            if (std::optional<V> v = StoreCodec<V>::decode(record))
                out << *v;
        }
        return out;
    }

    // The store key of a key object (`_key`).
    [[nodiscard]] static QString storeKey(const K& key) { return storeKeyOf(key); }

    [[nodiscard]] virtual QString boxName() const = 0;

protected:
    virtual void registerAdapters() {}
    virtual QCoro::Task<std::shared_ptr<Box>> openBox() { co_return m_store.openBox(boxName()); }

    BoxStore& store() const { return m_store; }
    // The open box, for a manager that keeps a few values of another type beside its own.
    [[nodiscard]] std::shared_ptr<Box> openedBox() const { return boxPtr(); }

private:
    Box& box() const { return *boxPtr(); }
    const std::shared_ptr<Box>& boxPtr() const
    {
        if (!m_initialised || !m_box)
            throw StorageNotInitialisedError(boxName());
        return m_box;
    }

    BoxStore& m_store;
    std::shared_ptr<Box> m_box;
    bool m_initialised = false;
    bool m_opening = false;
    StorageInitGate m_gate;
};

} // namespace mirvex
