// The toolkit where there is no GDI+ and no layered window (the native build,
// and Windows tests that must not start GDI+): the object only remembers what
// it was asked to do, for tests.
#include "pngwindow/toolkit_headless.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "pngwindow/toolkit.h"

class PngControl {
 public:
  std::uintptr_t window = 0;
};

PngControl* SplashPngControl = nullptr;

namespace {
ToolkitRecord g_record;
// The objects made so far; a test that stops before the exit routine leaves
// them here rather than leaking them.
std::vector<std::unique_ptr<PngControl>> g_objects;
}  // namespace

ToolkitRecord& RecordedToolkit() { return g_record; }

int InitToolkitModule() {
  ++g_record.startups;
  if (g_record.onStartup) g_record.onStartup();
  return 0;
}

void ShutDownToolkit() { ++g_record.shutdowns; }

PngControl* PngControl_Create() {
  ++g_record.created;
  g_objects.push_back(std::make_unique<PngControl>());
  return g_objects.back().get();
}

void PngControl_Destroy(PngControl* control) {
  auto it = std::find_if(g_objects.begin(), g_objects.end(), [&](auto& p) { return p.get() == control; });
  if (it == g_objects.end()) return;
  ++g_record.destroyed;
  g_objects.erase(it);
}

int PngControl_Attach(PngControl* control, std::uintptr_t windowHandle) {
  if (!control || !windowHandle) return 0;
  control->window = windowHandle;
  ++g_record.attached;
  return 1;
}

void PngControl_SubclassChildren(PngControl* control) {
  if (control && control->window) ++g_record.compositions;
}

int PngControl_SetBackImageFromBytes(PngControl* control, const Bytes& png) {
  if (!control || !control->window) return 0;
  g_record.backImages.push_back(png);
  ++g_record.compositions;
  return png.empty() ? 0 : 1;
}
