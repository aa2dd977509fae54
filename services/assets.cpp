#include "services/assets.h"

#include <map>
#include <string>

namespace {

// Bytes copies of the embedded data, made on first use of each asset.
std::map<std::string, Bytes, std::less<>>& Cache() {
  static std::map<std::string, Bytes, std::less<>> cache;
  return cache;
}

const EmbeddedAsset* Find(std::string_view name) {
  for (int i = 0; i < kEmbeddedAssetCount; ++i)
    if (name == kEmbeddedAssets[i].name) return &kEmbeddedAssets[i];
  return nullptr;
}

}  // namespace

const Bytes& AssetBytes(std::string_view name) {
  static const Bytes kEmpty;
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const EmbeddedAsset* asset = Find(name);
  if (!asset) return kEmpty;
  return cache.emplace(std::string(name), Bytes(asset->begin, asset->end)).first->second;
}

bool HasAsset(std::string_view name) { return Find(name) != nullptr; }

std::vector<std::string_view> AssetNames() {
  std::vector<std::string_view> names;
  for (int i = 0; i < kEmbeddedAssetCount; ++i) names.emplace_back(kEmbeddedAssets[i].name);
  return names;
}
