// The one entry point of our skin library, SkinH_EL.dll, exported
// undecorated as a standard-call function of six 32-bit arguments.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Gives every window of the calling process, those open now and those its
// threads create later, the look of the skin in data[0 .. length), a skin
// file as skinlib/skin_format.h describes it; a later call replaces the look
// and repaints every window at once. Returns 1; 0 when the bytes are no skin
// (data null, length 0 or less, or anything malformed), in which case the
// windows go back to the system's own look. `reserved` may be null; it and
// the three integers are reserved and ignored.
int __stdcall SkinH_AttachRes(const void* data, int length, const char* reserved, int reserved1,
                              int reserved2, int reserved3);

#ifdef __cplusplus
}
#endif
