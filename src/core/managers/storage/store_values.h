#pragma once

#include "binary_io.h"

#include <boost/json.hpp>

#include <optional>

namespace mirvex {

// Values in the store's encoding that the binary writer and reader leave to the adapters.

void writeTag(BinaryWriter& writer, StoreValueTag tag);
void writeBool(BinaryWriter& writer, const std::optional<bool>& value);
// A JSON value of any kind is kept as its JSON text; null stays null.
void writeJson(BinaryWriter& writer, const boost::json::value& value);

// Null when nothing was stored; throws StoreFormatError when the stored text is not JSON.
[[nodiscard]] boost::json::value readJson(BinaryReader& reader);
[[nodiscard]] std::optional<bool> storeValueAsBool(const StoreValue& value);

} // namespace mirvex
