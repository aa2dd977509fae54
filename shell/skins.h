// Skins: the outside skin library gives every window of the program its look.
#pragma once

void EnsureSkinLibraryFile();
void ApplySkin(int skinNumber);
