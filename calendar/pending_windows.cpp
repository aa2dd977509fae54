// Placeholder until the lunar clock tool lands; removed with it.
#include "shell/windows.h"

const Form& LunarClockWindow() {
  static const Form form{"LunarClockWindow", "万年历", 50, 50, 400, 300, {}};
  return form;
}
