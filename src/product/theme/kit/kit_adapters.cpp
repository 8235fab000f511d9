/*
 * Reads and writes a palette as a binary box-store record and hands the store set-up one adapter
 * factory per kit type. Each entry carries its own index byte, so reading depends on the indices
 * and not on the order of the entries.
 */
#include "product/theme/kit/kit_adapters.h"

#include "core/managers/storage/store_configs.h"
#include "core/managers/storage/store_values.h"
#include "product/constants/languages.h"

#include <QSet>

#include <functional>

namespace mirvex {

namespace {

// Reads count entries, handing each index to the entry reader; returns the indices seen.
QSet<int> readEntries(BinaryReader& r, const std::function<void(int)>& entry)
{
    QSet<int> seen;
    const int count = r.readByte();
    for (int i = 0; i < count; ++i) {
        const int index = r.readByte();
        entry(index);
        seen.insert(index);
    }
    return seen;
}

} // namespace

void ColorsResponseAdapter::write(BinaryWriter& w, const ColorsResponse& value) const
{
    // The count is fixed at 17 because unset entries are written too, as null texts.
    w.writeByte(ColorsResponse::keyCount);
    for (int i = 0; i < ColorsResponse::keyCount; ++i) {
        w.writeByte(static_cast<std::uint8_t>(i));
        w.writeNullableText(value.text(static_cast<ColorsResponse::Key>(i)));
    }
}

ColorsResponse ColorsResponseAdapter::read(BinaryReader& r) const
{
    ColorsResponse out;
    readEntries(r, [&](int index) {
        // The value is read before the index is checked. An entry with an unknown index, say 17,
        // must still be consumed, or the next index byte would be taken from the middle of its
        // value.
        const auto text = storeValueAsText(r.readValue());
        if (index >= 0 && index < ColorsResponse::keyCount)
            out.setText(static_cast<ColorsResponse::Key>(index), text);
    });
    return out;
}

// Passes factories, so an adapter is created only when the store set-up calls for one.
void provideKitStoreAdapters()
{
    StoreConfigs::provideAdapter(StoreConfigs::languages, [] { return std::make_shared<LanguagesAdapter>(); });
    StoreConfigs::provideAdapter(StoreConfigs::kitsResponse, [] { return std::make_shared<KitsResponseAdapter>(); });
    StoreConfigs::provideAdapter(StoreConfigs::colorsResponse,
                                 [] { return std::make_shared<ColorsResponseAdapter>(); });
    StoreConfigs::provideAdapter(StoreConfigs::defaults, [] { return std::make_shared<DefaultsAdapter>(); });
    StoreConfigs::provideAdapter(StoreConfigs::languageChanges,
                                 [] { return std::make_shared<LanguageChangesAdapter>(); });
    StoreConfigs::provideAdapter(StoreConfigs::featuresConfig,
                                 [] { return std::make_shared<FeaturesConfigAdapter>(); });
}

} // namespace mirvex
