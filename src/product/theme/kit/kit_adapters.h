#pragma once

#include "core/managers/storage/record_fields.h"
#include "core/managers/storage/type_adapter.h"
#include "product/theme/kit/kits_response.h"

namespace mirvex {

// Box-store records of the kit: a count byte, then each entry's index byte and value. Sub-records with an id of
// their own go through their adapter; the others travel as their JSON text.
class ColorsResponseAdapter : public TypeAdapter<ColorsResponse>
{
public:
    [[nodiscard]] int typeId() const override { return 11; }
    void write(BinaryWriter& writer, const ColorsResponse& value) const override;
    [[nodiscard]] ColorsResponse read(BinaryReader& reader) const override;
    bool operator==(const ColorsResponseAdapter&) const { return true; }
};

template <> struct StoreTypeOf<Defaults>
{
    static constexpr int id = 12;
};
template <> struct StoreTypeOf<LanguageChanges>
{
    static constexpr int id = 13;
};
template <> struct StoreTypeOf<FeaturesConfig>
{
    static constexpr int id = 46;
};

// Driven by the records' field tables; the changes of a language (index 1) are required.
using DefaultsAdapter = RecordAdapter<Defaults>;
using LanguageChangesAdapter = RecordAdapter<LanguageChanges>;
using FeaturesConfigAdapter = RecordAdapter<FeaturesConfig>;

// 20 entries, driven by the kit's field table: indices 0 to 11, 13 to 19, and last 12, which repeats the
// stored date (read from 10 only). Palettes (4), per-language texts (8) and coin customisations (18) are required.
template <> struct StoreTypeOf<KitsResponse>
{
    static constexpr int id = 10;
};
using KitsResponseAdapter = RecordAdapter<KitsResponse>;

// Hands the kit's adapters (and the language adapter) to the store set-up.
void provideKitStoreAdapters();

} // namespace mirvex
