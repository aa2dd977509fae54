#include "fun/fun_assets.h"

#include "services/assets.h"

const Bytes& StrokeTable() {
  return AssetBytes("fun/stroke_table.txt");
}
const Bytes& ContactBadgePicture() {
  return AssetBytes("fun/contact_badge.gif");
}
const Bytes& StatusNotEnabledPicture() {
  return AssetBytes("fun/status_not_enabled.gif");
}
