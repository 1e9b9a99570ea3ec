/*
 * Supplies the shared do-nothing service instances, each a function-local static built on first
 * use, and resolves a context's services.
 */
#include "engine/engine_ports.h"

#include "foundation/context.h"

namespace pz {

IView& nullView() {
  static IView v;
  return v;
}

ICardCounter& nullCardCounter() {
  static ICardCounter c;
  return c;
}

IUiState& nullUiState() {
  static IUiState u;
  return u;
}

IStats& nullStats() {
  static IStats s;
  return s;
}

IGameFlow& nullGameFlow() {
  static IGameFlow f;
  return f;
}

IFileDialogs& nullFileDialogs() {
  static IFileDialogs d;
  return d;
}

EngineServices& engineServices(GameContext& ctx) {
  static EngineServices none;
  // A context without engineSvc gets one shared static set whose pointers start at the do-nothing
  // instances.
  return ctx.engineSvc ? *ctx.engineSvc : none;
}

}  // namespace pz
