#pragma once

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

class DefaultsAdapter : public TypeAdapter<Defaults>
{
public:
    [[nodiscard]] int typeId() const override { return 12; }
    void write(BinaryWriter& writer, const Defaults& value) const override;
    [[nodiscard]] Defaults read(BinaryReader& reader) const override;
    bool operator==(const DefaultsAdapter&) const { return true; }
};

class LanguageChangesAdapter : public TypeAdapter<LanguageChanges>
{
public:
    [[nodiscard]] int typeId() const override { return 13; }
    void write(BinaryWriter& writer, const LanguageChanges& value) const override;
    // The changes (index 1) are required.
    [[nodiscard]] LanguageChanges read(BinaryReader& reader) const override;
    bool operator==(const LanguageChangesAdapter&) const { return true; }
};

class FeaturesConfigAdapter : public TypeAdapter<FeaturesConfig>
{
public:
    [[nodiscard]] int typeId() const override { return 46; }
    void write(BinaryWriter& writer, const FeaturesConfig& value) const override;
    [[nodiscard]] FeaturesConfig read(BinaryReader& reader) const override;
    bool operator==(const FeaturesConfigAdapter&) const { return true; }
};

// 20 entries: indices 0 to 11, 13 to 19, and last 12, which repeats the stored date (read from 10 only).
// Palettes (4), per-language texts (8) and coin customisations (18) are required.
class KitsResponseAdapter : public TypeAdapter<KitsResponse>
{
public:
    [[nodiscard]] int typeId() const override { return 10; }
    void write(BinaryWriter& writer, const KitsResponse& value) const override;
    [[nodiscard]] KitsResponse read(BinaryReader& reader) const override;
    bool operator==(const KitsResponseAdapter&) const { return true; }
};

} // namespace mirvex
