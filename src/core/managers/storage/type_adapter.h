#pragma once

#include "binary_io.h"

#include <QList>

#include <map>
#include <memory>

namespace mirvex {

// Encodes one stored model type under its fixed numeric type id.
class ITypeAdapter
{
public:
    virtual ~ITypeAdapter() = default;
    [[nodiscard]] virtual int typeId() const = 0;
    // Adapters of one class are equal; the hash code is the type id.
    [[nodiscard]] std::size_t hashCode() const { return static_cast<std::size_t>(typeId()); }
};

template <class T> class TypeAdapter : public ITypeAdapter
{
public:
    virtual void write(BinaryWriter& writer, const T& value) const = 0;
    [[nodiscard]] virtual T read(BinaryReader& reader) const = 0;
};

// The stored type id of a model type; models stored in a box specialise it.
template <class T> struct StoreTypeOf;

// The process-wide table of the box store's adapters.
class TypeAdapterRegistry
{
public:
    static TypeAdapterRegistry& instance();

    [[nodiscard]] bool isRegistered(int typeId) const { return m_adapters.count(typeId) > 0; }
    // Registers unless the id is taken; true when it was added.
    bool registerAdapter(std::shared_ptr<ITypeAdapter> adapter);
    [[nodiscard]] std::shared_ptr<ITypeAdapter> adapter(int typeId) const;
    // The ids in the order they were added (tests).
    [[nodiscard]] const QList<int>& registrationOrder() const { return m_order; }
    // Tests only.
    void reset();

private:
    std::map<int, std::shared_ptr<ITypeAdapter>> m_adapters;
    QList<int> m_order;
};

} // namespace mirvex
