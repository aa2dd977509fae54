// Placeholder until the help pages land; removed with them.
#include "shell/windows.h"

const Form& HelpHubWindow() {
  static const Form form{"HelpHubWindow", "有问题看这", 50, 50, 380, 250, {}};
  return form;
}
