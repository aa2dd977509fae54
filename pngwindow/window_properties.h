// The toolkit keeps everything it knows about a window and its children in
// named window properties; these are all of them. A property holds one
// pointer-sized value, and an absent property reads as 0.
#pragma once

#include <windows.h>

#include <cstdint>

namespace prop {
// On the layered window.
inline constexpr const char* Time = "PngControl_Time";
inline constexpr const char* BackImage = "PngControl_BackImage";  // also on children of type 2 and 4
// On toolkit children.
inline constexpr const char* Type = "PngControl_Type";
inline constexpr const char* BackType = "PngControl_BackType";
inline constexpr const char* BackColor = "PngControl_BackColor";
inline constexpr const char* BackAlpha = "PngControl_BackAlpha";
inline constexpr const char* OrderColor = "PngControl_OrderColor";
inline constexpr const char* OrderAlpha = "PngControl_OrderAlpha";
inline constexpr const char* TextColor = "PngControl_TextColor";
inline constexpr const char* NormalImage = "PngControl_NormalImage";
inline constexpr const char* OverlImage = "PngControl_OverlImage";
inline constexpr const char* DownImage = "PngControl_DownImage";
inline constexpr const char* DisableImage = "PngControl_DisableImage";
inline constexpr const char* DrawState = "Zelkor_DrawState";
inline constexpr const char* WndProc = "PngControl_WndProc";
inline constexpr const char* ChildWndProc = "PngControl_ChildWndProc";
// On a loading dialog.
inline constexpr const char* ZelkorThread = "Zelkor_Thread";
inline constexpr const char* ZelkorImage = "Zelkor_Image";
inline constexpr const char* ZelkorStream = "Zelkor_Stream";
inline constexpr const char* ZelkorHitMove = "ZelkorHitMove";
}  // namespace prop

inline std::uintptr_t ReadProperty(HWND window, const char* name) {
  return reinterpret_cast<std::uintptr_t>(GetPropA(window, name));
}
// The low 32 bits, signed: colours compare with -1, states with small numbers.
inline std::int32_t ReadProperty32(HWND window, const char* name) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadProperty(window, name)));
}
inline void WriteProperty(HWND window, const char* name, std::uintptr_t value) {
  SetPropA(window, name, reinterpret_cast<HANDLE>(value));
}
template <typename T>
T* ReadPointerProperty(HWND window, const char* name) {
  return reinterpret_cast<T*>(ReadProperty(window, name));
}
