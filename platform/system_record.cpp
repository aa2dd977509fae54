/*
 * Holds the process's single system record and its recording flag, initially off.
 */
#include "platform/system_record.h"

namespace {
SystemRecord g_record;
bool g_recording = false;
}  // namespace

SystemRecord& RecordedSystem() { return g_record; }
bool RecordingSystem() { return g_recording; }
void SetRecordingSystem(bool on) { g_recording = on; }
