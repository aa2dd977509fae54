// Embedded assets: every file under assets/ (and every generator output) is
// linked into the program and found by its name, such as "skins/skin24.she".
#pragma once

#include <string_view>
#include <vector>

#include "services/text.h"

// The bytes of the named asset; empty when there is none of that name.
const Bytes& AssetBytes(std::string_view name);
bool HasAsset(std::string_view name);
std::vector<std::string_view> AssetNames();

// One row of the table that the build generates.
struct EmbeddedAsset {
  const char* name;
  const unsigned char* begin;
  const unsigned char* end;
};
extern const EmbeddedAsset kEmbeddedAssets[];
extern const int kEmbeddedAssetCount;
