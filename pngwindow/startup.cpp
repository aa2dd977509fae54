#include "pngwindow/startup.h"

#include <objbase.h>

#include <algorithm>

#include "pngwindow/gdiplus_api.h"
#include "pngwindow/images.h"
#include "pngwindow/toolkit.h"
#include "pngwindow/window_properties.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

ULONG_PTR GdiPlusToken = 0;
Bytes FrameDimensionId;

// Every Text is code page 936, whatever the system's ANSI code page is, so
// the conversion names it rather than taking CP_ACP: text boxes then show
// their Chinese on Windows of any language.
Bytes AnsiToWide(const Text& text) {
  const int n = MultiByteToWideChar(TextCodePage, 0, text.c_str(), -1, nullptr, 0);
  if (n <= 0) return Bytes(2, 0);
  Bytes wide(static_cast<std::size_t>(n) * 2, 0);
  MultiByteToWideChar(TextCodePage, 0, text.c_str(), -1, reinterpret_cast<wchar_t*>(wide.data()), n);
  return wide;
}

int StartGdiPlus() {
  GdiplusStartupInput input;
  input.GdiplusVersion = 1;
  input.DebugEventCallback = nullptr;
  input.SuppressBackgroundThread = FALSE;
  input.SuppressExternalCodecs = FALSE;
  return GdiplusStartup(&GdiPlusToken, &input, nullptr);
}

namespace {

void MakeFrameDimensionId() {
  FrameDimensionId.assign(16, 0);
  Bytes wide = AnsiToWide("{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}");
  CLSIDFromString(reinterpret_cast<LPCOLESTR>(wide.data()),
                  reinterpret_cast<CLSID*>(FrameDimensionId.data()));
}

void RegisterLoadDialogClass() {
  static_assert(sizeof(WNDCLASSEXA) == 48);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_VREDRAW | CS_HREDRAW;
  wc.lpfnWndProc = &LoadDialogWindowProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hIcon = nullptr;
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = LoadDialogClassName;
  wc.hIconSm = nullptr;
  RegisterClassExA(&wc);
}

// A loading dialog's thread runs a message loop; WM_QUIT with code 0 ends it
// between two messages, never inside its work, so it holds no lock and no
// longer touches the image once it has ended. A thread that has not made its
// message queue yet cannot be posted to, so the post is tried again until it
// goes through or the thread ends. A thread that does not end in time is left
// running, and so are the image and the memory it may be using. While it
// waits, messages that the thread sends to our windows are answered, so a
// thread that reports to the dialog cannot stall its own end.
bool EndLoadDialogThread(HANDLE thread) {
  const DWORD id = GetThreadId(thread);
  if (id == GetCurrentThreadId()) return false;  // the dialog's own thread cannot wait for itself
  if (WaitForSingleObject(thread, 0) == WAIT_OBJECT_0) return true;
  const ULONGLONG deadline = GetTickCount64() + LoadDialogThreadWaitMs;
  bool posted = false;
  for (;;) {
    if (!posted) posted = PostThreadMessageW(id, WM_QUIT, 0, 0) != FALSE;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
    const ULONGLONG left = deadline - now;
    const DWORD wait = static_cast<DWORD>(posted ? left : std::min<ULONGLONG>(left, LoadDialogPostRetryMs));
    const DWORD woke = MsgWaitForMultipleObjects(1, &thread, FALSE, wait, QS_SENDMESSAGE);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke == WAIT_TIMEOUT) continue;
    if (woke != WAIT_OBJECT_0 + 1) return false;
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

LRESULT DestroyLoadDialog(HWND window, WPARAM wParam, LPARAM lParam) {
  bool threadEnded = true;
  if (const auto thread = reinterpret_cast<HANDLE>(ReadProperty(window, prop::ZelkorThread))) {
    threadEnded = EndLoadDialogThread(thread);
    CloseHandle(thread);
  }
  // The image stays alive while the thread may still use it, the memory
  // while the image may still read it.
  if (threadEnded) {
    if (const auto image = reinterpret_cast<GpImage*>(ReadProperty(window, prop::ZelkorImage)))
      GdipDisposeImage(image);
    if (const auto memory = reinterpret_cast<HGLOBAL>(ReadProperty(window, prop::ZelkorStream)))
      GlobalFree(memory);
  }
  return DefWindowProcA(window, WM_DESTROY, wParam, lParam);
}

}  // namespace

void StartToolkit() {
  StartGdiPlus();
  MakeFrameDimensionId();
  RegisterLoadDialogClass();
}

void InitToolkitModuleTail() {}

int InitToolkitModule() {
  StartToolkit();
  InitToolkitModuleTail();
  return 0;
}

void ShutDownToolkit() {
  if (!FrameDimensionId.empty()) Bytes().swap(FrameDimensionId);
  // Last: no GDI+ call may follow.
  if (GdiPlusToken != 0) {
    GdiplusShutdown(GdiPlusToken);
    GdiPlusToken = 0;
  }
}

LRESULT LoadDialogWindowProcBody(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      return DestroyLoadDialog(window, wParam, lParam);
    case WM_LBUTTONDOWN: {
      const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
      if (ReadProperty(window, prop::ZelkorHitMove) == 1) {
        // The system drags the window as if its caption had been grabbed.
        ReleaseCapture();
        SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      }
      return result;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK LoadDialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return LoadDialogWindowProcBody(window, message, wParam, lParam);
}
