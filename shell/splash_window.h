// The opening window.
#pragma once

void SplashWindow_OnCreated();
void SplashWindow_OnTimer();
