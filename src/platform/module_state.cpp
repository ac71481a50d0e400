#include "platform/module_state.h"

ModuleState* AfxGetModuleState() {
  static constinit ModuleState state;
  return &state;
}
